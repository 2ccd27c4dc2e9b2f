/*
 * Turns calendar days into text and back. Reading goes from the shape of the text to its year,
 * month and day, each step resting on the ones before it, and the first step that fails names the
 * error. Writing pads with zeros to the fixed width that reading asks for; the Chinese form is
 * written without padding.
 */
#include "core/date.h"

#include <cstddef>

namespace loan {
namespace {

constexpr std::size_t kDateTextSize = 10;  // YYYY-MM-DD

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number written by text[first, first + count), all digits.
int Digits(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// `value` as exactly `width` digits, zeros in front (a larger value keeps all its digits).
void AppendPadded(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

DateTextError ParseDate(std::string_view text, Date& date) {
    // The size is tested first, as text[4] and text[7] exist only in a text long enough.
    if (text.size() != kDateTextSize || text[4] != '-' || text[7] != '-') {
        return DateTextError::Form;
    }
    for (std::size_t i = 0; i < kDateTextSize; ++i) {
        if (i != 4 && i != 7 && !IsDigit(text[i])) {
            return DateTextError::Form;
        }
    }
    const Date parsed{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
    // Four digits cannot pass 9999, so 0000 is the one year refused and no test against kLastYear
    // is needed.
    if (parsed.year < kFirstYear) {
        return DateTextError::Year;
    }
    if (parsed.month < 1 || parsed.month > 12) {
        return DateTextError::Month;
    }
    // DaysInMonth looks up its table at month - 1, so the month has to be tested before the day.
    // 2027-02-30 comes this far and fails as 30 > 28.
    if (parsed.day < 1 || parsed.day > DaysInMonth(parsed.year, parsed.month)) {
        return DateTextError::Day;
    }
    date = parsed;
    return DateTextError::None;
}

const char* DateTextErrorText(DateTextError error) {
    switch (error) {
        case DateTextError::None:
            return "";
        case DateTextError::Form:
            return "日期应写成 YYYY-MM-DD，如 2027-01-20";
        case DateTextError::Year:
            return "年份应在 0001 到 9999 之间";
        case DateTextError::Month:
            return "月份应在 01 到 12 之间";
        case DateTextError::Day:
            return "这个月没有这一天";
    }
    return "";
}

std::string DateText(const Date& date) {
    std::string text;
    text.reserve(kDateTextSize);
    AppendPadded(text, date.year, 4);
    text += '-';
    AppendPadded(text, date.month, 2);
    text += '-';
    AppendPadded(text, date.day, 2);
    return text;
}

std::string ChineseDateText(const Date& date) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

}  // namespace loan

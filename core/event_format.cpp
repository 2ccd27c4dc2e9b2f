/*
 * Reads scenario events from text and writes them back. A text is cut at its separators into
 * trimmed views, lists into entries and entries into fields; the first field is read as a month or
 * a date, the second as the amount or rate, the rest as option words. The overloads differ only in
 * whether a date is taken and share one reader for each kind of event. Results are built in locals
 * and handed out last, so a refused event leaves the caller's values alone. Dates travel in a list
 * beside the events, matched by index.
 */
#include "core/event_format.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/loan_inputs.h"

namespace loan {
namespace {

constexpr char kFieldSeparator = ':';
constexpr char kListSeparator = ',';
constexpr char kEventSeparator = ';';
constexpr std::string_view kWhole = "all";
constexpr std::string_view kShorten = "shorten";
constexpr std::string_view kLower = "lower";
constexpr std::string_view kFund = "fund";
constexpr std::string_view kCommercial = "commercial";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word as typed in any letter case: "all", "ALL" and "All" are one word.
bool IsWordInAnyCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only `text` is folded, so `word` has to be in lower case, as kWhole is.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    // Only spaces and tabs are blanks; a line break stays in the field and makes it fail as a
    // number or a word.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The fields are views into `text`, which has to outlive them. There is one field more than there
// are separators: an empty text gives one empty field, and "6:" gives "6" and "", so a missing
// value shows up as an empty field.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(Trimmed(text.substr(0, at)));
        if (at == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(at + 1);
    }
}

// The number grammar, checked as a whole before ParseNumber reads it.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    // Steps over a run of digits and returns its length, so that 0 can be refused where a digit is
    // required.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (digits() == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    // Whatever the grammar did not take is still ahead of i: "1.5x" stops at the x and is refused.
    return i == text.size();
}

// `value` is already written when a negative number is refused, so callers pass a local they can
// drop. "-0" passes, as -0.0 >= 0 holds.
bool ParseNonNegative(std::string_view text, double& value) { return ParseDecimal(text, value) && value >= 0; }

// The optional words after the number: each of the given pairs at most once.
struct WordChoice {
    // With neither word given, secondChosen stays false, which reads as `first` unless the caller
    // looks at `seen`.
    std::string_view first, second;
    bool seen = false;
    bool secondChosen = false;
};

EventTextError ParseWords(const std::vector<std::string_view>& words, WordChoice* choices, std::size_t count) {
    for (const std::string_view word : words) {
        WordChoice* match = nullptr;
        // Each word is looked up in all the pairs, so the order is free: "fund:lower" reads as
        // "lower:fund" does.
        for (std::size_t c = 0; c < count; ++c) {
            if (word == choices[c].first || word == choices[c].second) {
                match = &choices[c];
            }
        }
        if (match == nullptr) {
            // An empty word is a field left blank, as after the last ':' in "6:1000:".
            return word.empty() ? EventTextError::Fields : EventTextError::Word;
        }
        // The pair, not the word, is used up: "shorten:lower" is refused just as "lower:lower" is.
        if (match->seen) {
            return EventTextError::Repeated;
        }
        match->seen = true;
        match->secondChosen = word == match->second;
    }
    return EventTextError::None;
}

std::string PartSuffix(LoanPart part) {
    return std::string(1, kFieldSeparator) + std::string(part == LoanPart::Fund ? kFund : kCommercial);
}

// An event's first field: a MONTH, or where dates are taken a date (month 0).
// Digits with a '-' are meant as a date; anything else as a month.
EventTextError ParseEventDay(std::string_view field, bool takesDate, int& month, std::optional<Date>& date) {
    if (field.empty()) {
        return EventTextError::Fields;
    }
    // A date cannot be taken for a month, as ParseMonth refuses the '-'.
    if (ParseMonth(field, month)) {
        date.reset();
        return EventTextError::None;
    }
    // This decides which error is given: "2028-6-20" is meant as a date and gives Date, while
    // "2028/06/20" and "-5" give Month.
    const bool meantAsDate = IsDigit(field.front()) && field.find('-') != std::string_view::npos;
    Date parsed;
    if (!takesDate || !meantAsDate) {
        return EventTextError::Month;
    }
    if (ParseDate(field, parsed) != DateTextError::None) {
        return EventTextError::Date;
    }
    // ParseMonth gives no 0, so month 0 marks an event whose day is in `date`.
    month = 0;
    date = parsed;
    return EventTextError::None;
}

std::string EventDayText(int month, const std::optional<Date>& date) {
    return date ? DateText(*date) : std::to_string(month);
}

EventTextError ReadPrepayment(std::string_view text, bool takesDate, Prepayment& prepayment,
                              std::optional<Date>& date) {
    const std::vector<std::string_view> fields = Split(text, kFieldSeparator);
    if (fields.size() < 2 || fields.size() > 4) {
        return EventTextError::Fields;
    }
    Prepayment parsed;
    std::optional<Date> parsedDate;
    const EventTextError day = ParseEventDay(fields[0], takesDate, parsed.month, parsedDate);
    if (day != EventTextError::None) {
        return day;
    }
    if (IsWordInAnyCase(fields[1], kWhole)) {
        parsed.wholeBalance = true;
    } else if (!ParseNonNegative(fields[1], parsed.amount)) {
        return fields[1].empty() ? EventTextError::Fields : EventTextError::Amount;
    }
    // The positions matter: the index and the order within a pair are both read below.
    WordChoice choices[] = {{kShorten, kLower}, {kCommercial, kFund}};
    // At least two fields are known here, so begin() + 2 is valid; with just two the range is
    // empty and ParseWords returns None.
    const EventTextError words = ParseWords({fields.begin() + 2, fields.end()}, choices, 2);
    if (words != EventTextError::None) {
        return words;
    }
    parsed.follow = choices[0].secondChosen ? PrepaymentFollow::LowerPayment : PrepaymentFollow::ShortenTerm;
    // Without a part word `part` is left as Prepayment sets it, not turned into Commercial.
    if (choices[1].seen) {
        parsed.part = choices[1].secondChosen ? LoanPart::Fund : LoanPart::Commercial;
    }
    prepayment = parsed;
    date = parsedDate;
    return EventTextError::None;
}

EventTextError ReadRateChange(std::string_view text, bool takesDate, RateChange& change, std::optional<Date>& date) {
    const std::vector<std::string_view> fields = Split(text, kFieldSeparator);
    if (fields.size() < 2 || fields.size() > 3) {
        return EventTextError::Fields;
    }
    RateChange parsed;
    std::optional<Date> parsedDate;
    const EventTextError day = ParseEventDay(fields[0], takesDate, parsed.month, parsedDate);
    if (day != EventTextError::None) {
        return day;
    }
    if (!ParseNonNegative(fields[1], parsed.annualRatePercent)) {
        return fields[1].empty() ? EventTextError::Fields : EventTextError::Rate;
    }
    WordChoice choices[] = {{kCommercial, kFund}};
    const EventTextError words = ParseWords({fields.begin() + 2, fields.end()}, choices, 1);
    if (words != EventTextError::None) {
        return words;
    }
    // Unlike in a prepayment, no part word means Commercial here, since secondChosen is then
    // false.
    parsed.part = choices[0].secondChosen ? LoanPart::Fund : LoanPart::Commercial;
    change = parsed;
    date = parsedDate;
    return EventTextError::None;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& value) {
    if (!IsDecimal(text)) {
        return false;
    }
    const double parsed = ParseNumber(text);
    // The grammar puts no limit on the exponent, so "1e999" passes it; this test keeps an infinite
    // result from reaching an event.
    if (!std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseMonth(std::string_view text, int& month) {
    // Zeros go before the length is measured, so "0000000012" is 12 despite its ten digits. The
    // last character stays, so "0" reads as 0 and is refused below.
    while (text.size() > 1 && text.front() == '0') {
        text.remove_prefix(1);
    }
    constexpr std::size_t kMaxDigits = 9;  // kMaxEventMonth's
    // Nine digits reach 999999999 at most, which a 32-bit int holds, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > kMaxDigits) {
        return false;
    }
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1) {
        return false;
    }
    month = value;
    return true;
}

EventTextError ParsePrepayment(std::string_view text, Prepayment& prepayment) {
    // With takesDate false this stays empty; it only fills the reader's parameter.
    std::optional<Date> date;
    return ReadPrepayment(text, false, prepayment, date);
}

EventTextError ParseRateChange(std::string_view text, RateChange& change) {
    std::optional<Date> date;
    return ReadRateChange(text, false, change, date);
}

EventTextError ParsePrepayment(std::string_view text, Prepayment& prepayment, std::optional<Date>& date) {
    return ReadPrepayment(text, true, prepayment, date);
}

EventTextError ParseRateChange(std::string_view text, RateChange& change, std::optional<Date>& date) {
    return ReadRateChange(text, true, change, date);
}

EventTextError ParseLprList(std::string_view text, std::vector<double>& lprPercent) {
    std::vector<double> parsed;
    // An empty text splits into one empty field, so an empty list is refused with Fields. One bad
    // rate refuses the whole list, unlike the event lists, which skip what does not read.
    for (const std::string_view field : Split(text, kListSeparator)) {
        double value = 0;
        if (field.empty()) {
            return EventTextError::Fields;
        }
        if (!ParseNonNegative(field, value)) {
            return EventTextError::Rate;
        }
        parsed.push_back(value);
    }
    lprPercent = std::move(parsed);
    return EventTextError::None;
}

namespace {

// The events' texts joined; text(i) writes the i-th.
template <typename Event, typename TextFn>
std::string JoinEvents(const std::vector<Event>& events, TextFn text) {
    std::string joined;
    for (std::size_t i = 0; i < events.size(); ++i) {
        joined += i == 0 ? "" : std::string(1, kEventSeparator);
        joined += text(i);
    }
    return joined;
}

// The entries that read, each with its date (none for a MONTH); parse(field,
// event, date) reads one.
template <typename Event, typename ParseFn>
std::vector<Event> SplitEvents(std::string_view text, std::vector<std::optional<Date>>& dates, ParseFn parse) {
    std::vector<Event> events;
    // Cleared before the early return, so a blank text leaves no dates of an earlier list behind.
    dates.clear();
    if (Trimmed(text).empty()) {
        return events;
    }
    for (const std::string_view field : Split(text, kEventSeparator)) {
        Event event;
        std::optional<Date> date;
        // Both lists grow together or not at all, so dates[i] belongs to events[i] even after an
        // entry is dropped: of "6:100;x;9:200" the third becomes index 1 in both.
        if (parse(field, event, date) == EventTextError::None) {
            events.push_back(event);
            dates.push_back(date);
        }
    }
    return events;
}

// Indexes past the end are allowed, so an empty list writes every event by its month.
std::optional<Date> DateAt(const std::vector<std::optional<Date>>& dates, std::size_t i) {
    return i < dates.size() ? dates[i] : std::nullopt;
}

}  // namespace

std::string PrepaymentListText(const std::vector<Prepayment>& prepayments) {
    return PrepaymentListText(prepayments, {});
}

std::string RateChangeListText(const std::vector<RateChange>& changes) { return RateChangeListText(changes, {}); }

std::vector<Prepayment> ParsePrepaymentList(std::string_view text) {
    std::vector<std::optional<Date>> dates;
    return SplitEvents<Prepayment>(text, dates, [](std::string_view field, Prepayment& p, std::optional<Date>& date) {
        return ReadPrepayment(field, false, p, date);
    });
}

std::vector<RateChange> ParseRateChangeList(std::string_view text) {
    std::vector<std::optional<Date>> dates;
    return SplitEvents<RateChange>(text, dates, [](std::string_view field, RateChange& c, std::optional<Date>& date) {
        return ReadRateChange(field, false, c, date);
    });
}

std::string PrepaymentListText(const std::vector<Prepayment>& prepayments,
                               const std::vector<std::optional<Date>>& dates) {
    return JoinEvents(prepayments, [&](std::size_t i) { return PrepaymentText(prepayments[i], DateAt(dates, i)); });
}

std::string RateChangeListText(const std::vector<RateChange>& changes, const std::vector<std::optional<Date>>& dates) {
    return JoinEvents(changes, [&](std::size_t i) { return RateChangeText(changes[i], DateAt(dates, i)); });
}

std::vector<Prepayment> ParsePrepaymentList(std::string_view text, std::vector<std::optional<Date>>& dates) {
    return SplitEvents<Prepayment>(text, dates, [](std::string_view field, Prepayment& p, std::optional<Date>& date) {
        return ReadPrepayment(field, true, p, date);
    });
}

std::vector<RateChange> ParseRateChangeList(std::string_view text, std::vector<std::optional<Date>>& dates) {
    return SplitEvents<RateChange>(text, dates, [](std::string_view field, RateChange& c, std::optional<Date>& date) {
        return ReadRateChange(field, true, c, date);
    });
}

std::string DecimalText(double value) {
    // The longest fixed text of a double: a sign, 309 digits, a point and the
    // 767 significant decimals of the smallest subnormal, with room to spare.
    std::array<char, 1100> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    // On an error the end is the start, which gives an empty text.
    return std::string(buffer.data(), result.ec == std::errc() ? result.ptr : buffer.data());
}

std::string PrepaymentText(const Prepayment& prepayment) { return PrepaymentText(prepayment, std::nullopt); }

std::string RateChangeText(const RateChange& change) { return RateChangeText(change, std::nullopt); }

std::string PrepaymentText(const Prepayment& p, const std::optional<Date>& date) {
    std::string text = EventDayText(p.month, date) + kFieldSeparator;
    text += p.wholeBalance ? std::string(kWhole) : DecimalText(p.amount);
    text += kFieldSeparator;
    // The follow word is written even for the default, while a part is written only when set:
    // month 6 and 1000 give "6:1000:shorten".
    text += p.follow == PrepaymentFollow::LowerPayment ? kLower : kShorten;
    if (p.part) {
        text += PartSuffix(*p.part);
    }
    return text;
}

// The part is always written, so month 13, 3.5 and Fund give "13:3.5:fund".
std::string RateChangeText(const RateChange& change, const std::optional<Date>& date) {
    return EventDayText(change.month, date) + kFieldSeparator + DecimalText(change.annualRatePercent) +
           PartSuffix(change.part);
}

std::string LprListText(const std::vector<double>& lprPercent) {
    std::string text;
    for (std::size_t i = 0; i < lprPercent.size(); ++i) {
        text += i == 0 ? "" : std::string(1, kListSeparator);
        text += DecimalText(lprPercent[i]);
    }
    return text;
}

}  // namespace loan

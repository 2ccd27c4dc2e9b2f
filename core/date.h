// Days of the calendar as plain values: a year, a month and a day of the
// Gregorian calendar, from 0001-01-01 to 9999-12-31. There is no clock here
// and no time zone; "today" is always the caller's.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace loan {

struct Date {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's last day

    // Year, then month, then day: the order of the calendar for valid dates.
    auto operator<=>(const Date&) const = default;
};

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The days of a month, 1 to 12.
constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A day of the calendar between 0001-01-01 and 9999-12-31.
constexpr bool IsValidDate(const Date& date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// The days from 0001-01-01 to the date (0 for that day itself), for the days
// between two dates. Meant for years from 1, past 9999 too.
constexpr int DayNumber(const Date& date) {
    constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int yearsBefore = date.year - 1;
    const int leapDaysBefore = yearsBefore / 4 - yearsBefore / 100 + yearsBefore / 400;
    const int leapDay = date.month > 2 && IsLeapYear(date.year) ? 1 : 0;
    return yearsBefore * 365 + leapDaysBefore + kDaysBeforeMonth[date.month - 1] + leapDay + date.day - 1;
}

// The days from one date to another: the first day counted, the last not
// (2026-12-10 to 2027-01-20 is 41 days). Below 0 when `to` comes first.
constexpr int DaysBetween(const Date& from, const Date& to) { return DayNumber(to) - DayNumber(from); }

// The months from one date's month to another's, the days not looked at
// (2027-01-31 to 2027-02-01 is 1).
constexpr int MonthsBetween(const Date& from, const Date& to) {
    return (to.year - from.year) * 12 + (to.month - from.month);
}

// The same day `months` months later (earlier for a negative count), or that
// month's last day when it is shorter: 2027-01-31 plus 1 is 2027-02-28, plus
// 3 is 2027-04-30. Counting again from the first date gives its day back
// (2027-01-31 plus 2 is 2027-03-31). The year may leave 0001 to 9999 (the
// caller checks with IsValidDate where it matters), within a million years.
// A plan asks it for every row's date: a day up to 28 needs no month length.
constexpr Date AddMonths(const Date& date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1;
    if (date.day <= 28) {
        return {year, month, date.day};
    }
    const int last = DaysInMonth(year, month);
    return {year, month, date.day < last ? date.day : last};
}

enum class DateTextError {
    None,
    Form,   // not YYYY-MM-DD: four digits, '-', two digits, '-', two digits
    Year,   // 0000
    Month,  // not 01 to 12
    Day,    // not a day of that month (2027-02-30, 2027-04-31, 2027-01-00)
};

// A date written YYYY-MM-DD, the whole text: no blanks, no other separator,
// every digit given ("2027-1-5" is refused). `date` is left alone on an error.
DateTextError ParseDate(std::string_view text, Date& date);

// A short Chinese reason for a refused date text; empty for None.
const char* DateTextErrorText(DateTextError error);

// "2027-01-20"; ParseDate reads it back for a valid date.
std::string DateText(const Date& date);

// "2027年1月20日", as the window writes a date in a sentence.
std::string ChineseDateText(const Date& date);

}  // namespace loan

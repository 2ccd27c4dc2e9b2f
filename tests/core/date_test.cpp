/*
 * Checks calendar arithmetic and date texts in two ways: tables of chosen cases pin the edges, and
 * seeded random dates test rules that must hold for dates in general. The random tests measure
 * DaysBetween, IsLeapYear and DaysInMonth against JulianDay, which shares no code with them, so a
 * mistake common to the functions under test still shows. AddMonths is checked together with
 * MonthsBetween, and ParseDate with DateText, each pair undoing the other.
 */
#include "core/date.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::RandomDate;

// The Julian day number by Fliegel and Van Flandern's formula: an
// independent count of the days. (<chrono>'s calendar would do, but it does
// not compile with the windows build's GBK literals.)
long JulianDay(const Date& d) {
    // 1 for January and February, 0 from March on. Those two months then count as the end of the
    // year before, which puts the leap day last in the counted year.
    const long a = (14 - d.month) / 12;
    const long y = d.year + 4800 - a;
    const long m = d.month + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m, with March as 0: m = 1 gives 31, m =
    // 2 gives 61. For 2000-01-01, a = 1, y = 6799 and m = 10, and the sum is 2451545.
    return d.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

TEST(DateTest, MonthsEndOnTheirLastDayAndComeBackToTheChosenDay) {
    struct Case {
        Date from;
        // Negative counts go back: -13 from January 2027 ends in December 2025.
        int months;
        Date to;
    };
    // clang-format off
    const Case cases[] = {
        {{2027, 1, 31},  1, {2027, 2, 28}},   // a common February
        {{2027, 1, 31},  2, {2027, 3, 31}},   // back to the 31st
        {{2027, 1, 31},  3, {2027, 4, 30}},
        {{2028, 1, 31},  1, {2028, 2, 29}},   // a leap February
        {{2027, 1, 30},  1, {2027, 2, 28}},
        {{2027, 1, 30},  2, {2027, 3, 30}},
        {{2028, 1, 30},  1, {2028, 2, 29}},
        {{2027, 1, 29},  1, {2027, 2, 28}},
        {{2028, 1, 29},  1, {2028, 2, 29}},
        {{2100, 1, 29},  1, {2100, 2, 28}},   // a century that is not a leap year
        {{2000, 1, 31},  1, {2000, 2, 29}},   // one that is
        {{2027, 12, 31}, 2, {2028, 2, 29}},   // over the year's end
        {{2028, 2, 29}, 12, {2029, 2, 28}},
        {{2028, 2, 29}, 48, {2032, 2, 29}},
        {{2027, 3, 31}, -1, {2027, 2, 28}},   // back a month
        {{2027, 1, 15}, -1, {2026, 12, 15}},
        {{2027, 1, 15}, -13, {2025, 12, 15}},
        {{2027, 5, 20},  0, {2027, 5, 20}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.from) + " + " + std::to_string(c.months));
        EXPECT_EQ(AddMonths(c.from, c.months), c.to);
        // A day cut to the month's end still counts as a whole month: January 31 to February 28 is
        // 1, not 0.
        EXPECT_EQ(MonthsBetween(c.from, c.to), c.months);
    }
}

TEST(DateTest, DaysBetweenCountTheFirstDayAndNotTheLast) {
    struct Case {
        Date from, to;
        // Negative when the second date is the earlier one.
        int days;
    };
    // clang-format off
    const Case cases[] = {
        {{2026, 12, 10}, {2027, 1, 20}, 41},   // 22 days of December, 19 of January
        {{2027, 2, 28},  {2027, 3, 1},  1},
        {{2028, 2, 28},  {2028, 3, 1},  2},
        {{2000, 2, 28},  {2000, 3, 1},  2},
        {{1900, 2, 28},  {1900, 3, 1},  1},
        {{2027, 1, 20},  {2026, 12, 10}, -41},
        {{2027, 1, 20},  {2027, 1, 20}, 0},
        {{2027, 1, 1},   {2028, 1, 1},  365},
        {{2028, 1, 1},   {2029, 1, 1},  366},
        {{1, 1, 1},      {9999, 12, 31}, 3652058},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.from) + " to " + DateText(c.to));
        EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
    }
    // Fixes where the count starts. DaysBetween cannot show this, as a shift common to both dates
    // cancels out in a difference.
    EXPECT_EQ(DayNumber({1, 1, 1}), 0);
}

// The days, the leap years and the months' lengths against Julian day numbers.
TEST(DateTest, DaysAndMonthsAgreeWithJulianDayNumbers) {
    std::mt19937 random(20270120);
    for (int i = 0; i < 20000; ++i) {
        const Date a = RandomDate(random);
        const Date b = RandomDate(random);
        // ASSERT ends the test at the first bad pair, where EXPECT could print thousands of
        // failures.
        ASSERT_EQ(DaysBetween(a, b), JulianDay(b) - JulianDay(a)) << DateText(a) << " " << DateText(b);
        ASSERT_EQ(a < b, JulianDay(a) < JulianDay(b));
        // February 28 and March 1 lie two days apart in a leap year, one day apart otherwise.
        ASSERT_EQ(IsLeapYear(a.year), JulianDay({a.year, 3, 1}) - JulianDay({a.year, 2, 28}) == 2) << a.year;
        // December has to roll into the next year. After year 9999 this gives 10000, which
        // JulianDay takes, since it only calculates.
        const Date nextMonth = a.month == 12 ? Date{a.year + 1, 1, 1} : Date{a.year, a.month + 1, 1};
        ASSERT_EQ(DaysInMonth(a.year, a.month), JulianDay(nextMonth) - JulianDay({a.year, a.month, 1}));
        ASSERT_TRUE(IsValidDate(a));
    }
}

TEST(DateTest, AddingMonthsKeepsTheDayOrTakesTheMonthsLast) {
    std::mt19937 random(7);
    // Up to 108 years either way, so steps can cross century years as well as plain year ends.
    std::uniform_int_distribution<int> months(-1300, 1300);
    for (int i = 0; i < 20000; ++i) {
        const Date from = RandomDate(random);
        const int n = months(random);
        const Date to = AddMonths(from, n);
        ASSERT_EQ(MonthsBetween(from, to), n);
        ASSERT_GE(to.month, 1);
        ASSERT_LE(to.month, 12);
        const int last = DaysInMonth(to.year, to.month);
        // From the 31st into a month of 30 days gives 30; from the 15th the day stays 15.
        ASSERT_EQ(to.day, from.day < last ? from.day : last) << DateText(from) << " + " << n;
    }
}

TEST(DateTest, TextsAreReadStrictly) {
    struct Case {
        const char* text;
        // No row has two bad numbers, so the table does not settle which fault is reported first.
        DateTextError error;
        Date date;
    };
    // clang-format off
    const Case cases[] = {
        {"2027-01-20",   DateTextError::None,  {2027, 1, 20}},
        {"2028-02-29",   DateTextError::None,  {2028, 2, 29}},
        {"2000-02-29",   DateTextError::None,  {2000, 2, 29}},
        {"0001-01-01",   DateTextError::None,  {1, 1, 1}},
        {"9999-12-31",   DateTextError::None,  {9999, 12, 31}},
        {"0000-01-01",   DateTextError::Year,  {}},
        {"2027-00-10",   DateTextError::Month, {}},
        {"2027-13-01",   DateTextError::Month, {}},
        {"2027-02-29",   DateTextError::Day,   {}},
        {"2027-02-30",   DateTextError::Day,   {}},
        {"2028-02-30",   DateTextError::Day,   {}},
        {"1900-02-29",   DateTextError::Day,   {}},
        {"2027-04-31",   DateTextError::Day,   {}},
        {"2027-01-00",   DateTextError::Day,   {}},
        {"2027-01-32",   DateTextError::Day,   {}},
        {"",             DateTextError::Form,  {}},
        {"today",        DateTextError::Form,  {}},
        {"2027-1-20",    DateTextError::Form,  {}},
        {"2027-01-2",    DateTextError::Form,  {}},
        {"2027/01/20",   DateTextError::Form,  {}},
        {"20270120",     DateTextError::Form,  {}},
        {" 2027-01-20",  DateTextError::Form,  {}},
        {"2027-01-20 ",  DateTextError::Form,  {}},
        {"2027-01-200",  DateTextError::Form,  {}},
        {"+027-01-20",   DateTextError::Form,  {}},
        {"2027-+1-20",   DateTextError::Form,  {}},
        {"2027-01-2x",   DateTextError::Form,  {}},
        {"12027-01-20",  DateTextError::Form,  {}},
        {"２０２７-01-20", DateTextError::Form, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A valid date that no row uses, so a failed read that writes to it is noticed.
        Date parsed{1234, 5, 6};
        EXPECT_EQ(ParseDate(c.text, parsed), c.error);
        if (c.error != DateTextError::None) {
            // The extra parentheses are needed: the preprocessor would otherwise split the macro's
            // arguments at the commas inside the braces.
            EXPECT_EQ(parsed, (Date{1234, 5, 6})) << "left alone";
            EXPECT_STRNE(DateTextErrorText(c.error), "");
            continue;
        }
        EXPECT_EQ(parsed, c.date);
        // Holds only if the zeros are put back: year 1 must be written as 0001.
        EXPECT_EQ(DateText(parsed), c.text);
    }
    EXPECT_STREQ(DateTextErrorText(DateTextError::None), "");
    // Unlike DateText, this form does not pad the month or day with zeros.
    EXPECT_EQ(ChineseDateText({2027, 1, 20}), "2027年1月20日");
    EXPECT_EQ(ChineseDateText({2028, 12, 5}), "2028年12月5日");
}

TEST(DateTest, EveryValidDateReadsBackFromItsText) {
    std::mt19937 random(9999);
    for (int i = 0; i < 20000; ++i) {
        const Date d = RandomDate(random);
        Date again;
        ASSERT_EQ(ParseDate(DateText(d), again), DateTextError::None) << DateText(d);
        ASSERT_EQ(again, d);
    }
}

}  // namespace
}  // namespace loan

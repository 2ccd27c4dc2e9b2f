/*
 * Holds the amount texts to exact expected strings, from single numbers up to the five-line
 * summary. FormatFixed and FormatInt are checked against hand-written tables, and FormatFixed also
 * against snprintf and std::to_chars on random doubles. The grouping functions are then compared
 * with compositions of those two, so a rounding error shows in the FormatFixed tests and not in
 * the grouping ones. The last tests pass ComputeEqualInstallment results through the payment and
 * summary texts. The generators have fixed seeds, so a failing value comes up again on the next
 * run.
 */
#include "core/amount_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/installment.h"

namespace loan {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FixedCase {
    double value;
    int decimals;
    int width;
    const char* text;
};

// The expected digits are those of the stored double, not of the literal: the double nearest 1e23
// is 99999999999999991611392. Width is a minimum, so 350000000.00 with its 12 characters overruns
// a width of 10 uncut. A value that rounds to zero keeps its minus sign.
const FixedCase kFixedCases[] = {
    {2507.5087, 2, 8, " 2507.51"},
    {0, 2, 10, "      0.00"},
    {350000000, 2, 10, "350000000.00"},
    {-0.0, 2, 0, "-0.00"},
    {-0.001, 2, 0, "-0.00"},
    {0.125, 2, 0, "0.12"},  // exact ties go to even
    {0.375, 2, 0, "0.38"},
    {2.675, 2, 0, "2.67"},  // the double lies below the tie
    {12.5, 0, 0, "12"},
    {13.5, 0, 0, "14"},
    {12.3, 0, 0, "12"},
    {-0.5, 0, 0, "-0"},
    {1e22, 2, 0, "10000000000000000000000.00"},
    {1e23, 0, 0, "99999999999999991611392"},
    {4.9406564584124654e-324, 2, 0, "0.00"},
    {kInf, 2, 0, "inf"},
    {-kInf, 2, 0, "-inf"},
    {kInf, 2, 8, "     inf"},
    {-kInf, 2, 10, "      -inf"},
    {kNaN, 2, 0, "nan"},
    {-kNaN, 2, 10, "       nan"},
    {kInf, 0, 0, "inf"},
};

TEST(FormatFixedTest, PrintsLikePrintf) {
    for (const auto& c : kFixedCases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width), c.text) << c.value << " " << c.decimals << " " << c.width;
    }
    // NaN of either sign, as 0 / 0 gives it.
    volatile double zero = 0;
    // The volatile operand makes the division happen at run time, so the NaN carries the sign the
    // processor gives it. Either sign must print as plain nan, here behind five spaces.
    EXPECT_EQ(FormatFixed(zero / zero, 2, 8), "     nan");
}

TEST(FormatFixedTest, ExactForEveryDoubleAsTheCLibraryPrints) {
    std::mt19937_64 rng(31);
    // Large enough for the longest text asked for: the largest double has 309 digits before the
    // point, plus a sign, the point and up to 3 decimals.
    char expected[1200];
    for (int i = 0; i < 20000; ++i) {
        // Random bits taken as a double spread the values evenly over the exponents, so tiny and
        // huge magnitudes come up as often as ordinary ones.
        double value = std::bit_cast<double>(rng());
        if (!std::isfinite(value)) {
            continue;
        }
        // fmod leaves the signed fraction, which is a signed zero for whole numbers, and ldexp
        // scales it by 2^0 to 2^79.
        if (i % 2 == 0) {
            value = std::ldexp(std::fmod(value, 1.0), static_cast<int>(rng() % 80));  // amounts of everyday size
        }
        const int decimals = static_cast<int>(rng() % 4);
        const int width = static_cast<int>(rng() % 14);
        // The two stars take the width first and the decimals second, the reverse of FormatFixed's
        // argument order.
        std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, value);
        ASSERT_EQ(FormatFixed(value, decimals, width), expected) << value;
    }
    std::snprintf(expected, sizeof expected, "%.0f", 1e300);
    EXPECT_EQ(FormatFixed(1e300, 0), expected);
    std::snprintf(expected, sizeof expected, "%.2f", -std::numeric_limits<double>::max());
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), 2), expected);
}

// The exact fixed text as the standard conversion prints it, padded as printf pads.
std::string ReferenceFixed(double value, int decimals, int width) {
    // With the at most 6 decimals asked for here, the longest text is a sign, 309 digits, the
    // point and the decimals: 317 characters.
    char buffer[400];
    std::string text;
    // NaN and the infinities are spelled out by hand because library spellings of them differ, for
    // example in a sign before nan.
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        // to_chars writes no terminating zero, so the text has to end at result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        text.assign(buffer, result.ptr);
    }
    // The width must not be negative: converted to size_t it would become a huge padding.
    if (text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

// value * 2^exponent for a random 53-bit significand: every magnitude the
// integer path and its limits meet, from far below 0.0005 to far above 2^64.
double RandomMagnitude(std::mt19937_64& rng, int lowestExponent, int highestExponent) {
    // The shift leaves 53 random bits and the OR sets the topmost, so the significand lies in
    // [2^52, 2^53) and converts to double without rounding. With exponent -52 the value therefore
    // falls in [1, 2), with -30 between 2^22 and 2^23.
    const std::uint64_t significand = (rng() >> 11) | (std::uint64_t{1} << 52);
    const int span = highestExponent - lowestExponent + 1;
    // Both ends of the exponent range can be drawn, hence the + 1 in the span.
    const int exponent = lowestExponent + static_cast<int>(rng() % static_cast<std::uint64_t>(span));
    const double value = std::ldexp(static_cast<double>(significand), exponent);
    return (rng() & 1) != 0 ? -value : value;
}

TEST(FormatFixedTest, ExactAcrossMagnitudesTiesAndTheirNeighbours) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 300000; ++i) {
        const int decimals = static_cast<int>(rng() % 5);  // 4 leaves the integer path
        const int width = static_cast<int>(rng() % 16);
        double value = 0;
        switch (i % 4) {
            case 0:
                value = RandomMagnitude(rng, -130, 20);  // shifts of 64 and more, and whole numbers up to 2^73
                break;
            case 1:
                value = RandomMagnitude(rng, -60, -30);  // everyday amounts, with cents
                break;
            default: {
                // A decimal tie: an odd multiple of 2^-(d+1) is exactly halfway
                // between two texts with d decimals; also the doubles either side.
                const int tieDecimals = static_cast<int>(rng() % 4);
                // Shifting by 11 to 62 leaves between 53 and 2 bits, which gives ties of many
                // sizes that still fit a double exactly. The OR makes the number odd; an even one
                // could cancel the halving and be no tie.
                const std::uint64_t odd = (rng() >> (11 + rng() % 52)) | 1;
                // With odd = 1 and 2 decimals this is 1 / 8 = 0.125, halfway between 0.12 and
                // 0.13.
                value = std::ldexp(static_cast<double>(odd), -(tieDecimals + 1));
                if (i % 4 == 3) {
                    // One step off the tie, the text must go to the nearer side instead of the
                    // even one. The value is still positive here, so a step towards 0.0 is a step
                    // down; the sign has to follow later.
                    value = std::nextafter(value, (rng() & 1) != 0 ? kInf : 0.0);
                }
                if ((rng() & 1) != 0) {
                    value = -value;
                }
                // Checked at the decimals where it is a tie; the check after the switch repeats
                // the value with unrelated decimals.
                ASSERT_EQ(FormatFixed(value, tieDecimals, width), ReferenceFixed(value, tieDecimals, width))
                    << std::hexfloat << value << " " << tieDecimals;
                break;
            }
        }
        ASSERT_EQ(FormatFixed(value, decimals, width), ReferenceFixed(value, decimals, width))
            << std::hexfloat << value << " " << decimals << " " << width;
    }
}

TEST(FormatFixedTest, TiesSignsAndTheEdgesOfSixtyFourBits) {
    // Near 2^52 the spacing of doubles reaches one half, so 4503599627370495.5 is the last value
    // with a fraction there. 9007199254740993 is 2^53 + 1, which no double holds, so the literal
    // itself becomes ...992. A negative number of decimals means six, as in printf.
    const FixedCase cases[] = {
        {0.125, 2, 0, "0.12"},
        {0.375, 2, 0, "0.38"},
        {0.0625, 3, 0, "0.062"},
        {0.1875, 3, 0, "0.188"},
        {0.25, 1, 0, "0.2"},
        {0.75, 1, 0, "0.8"},
        {2.5, 0, 0, "2"},
        {3.5, 0, 0, "4"},
        {-2.5, 0, 0, "-2"},
        {1e15 + 0.5, 0, 0, "1000000000000000"},
        {1e15 + 1.5, 0, 0, "1000000000000002"},
        {1e15 + 0.25, 1, 0, "1000000000000000.2"},
        {4503599627370495.5, 0, 0, "4503599627370496"},
        {4503599627370495.5, 1, 0, "4503599627370495.5"},
        {-0.0, 0, 0, "-0"},
        {-0.0, 3, 6, "-0.000"},
        {-0.004, 2, 0, "-0.00"},
        {-0.005, 2, 0, "-0.01"},  // the double lies above the tie
        {-1e-300, 2, 0, "-0.00"},
        {-4.9406564584124654e-324, 3, 0, "-0.000"},
        {0.0005, 3, 0, "0.001"},  // the double lies above the tie
        {0.0015, 3, 0, "0.002"},
        {9007199254740993.0, 1, 0, "9007199254740992.0"},
        {18446744073709549568.0, 3, 0, "18446744073709549568.000"},  // the largest double below 2^64
        {18446744073709551616.0, 2, 0, "18446744073709551616.00"},   // 2^64
        {-36893488147419103232.0, 0, 0, "-36893488147419103232"},    // 2^65
        {1e16, 3, 25, "    10000000000000000.000"},
        {123.456, 4, 0, "123.4560"},
        {123.456, -1, 0, "123.456000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width), c.text)
            << std::hexfloat << c.value << " " << c.decimals << " " << c.width;
        // The hand-written text is checked against the reference as well, so a slip in the table
        // cannot pass for a formatting error.
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width),
                  ReferenceFixed(c.value, c.decimals < 0 ? 6 : c.decimals, c.width));
    }
}

TEST(GroupedTextTest, TheOneStepTextsMatchTheirParts) {
    std::mt19937_64 rng(77);
    // Kept across the iterations on purpose: a leftover from a longer earlier line would show in
    // the comparison.
    std::string reused;
    for (int i = 0; i < 100000; ++i) {
        double value = i % 3 == 0 ? RandomMagnitude(rng, -60, 20) : RandomMagnitude(rng, -52, -30);
        if (i % 97 == 0) {
            // Every 97th round takes an infinity or a NaN in turn, starting with infinity at i =
            // 0.
            value = (i / 97) % 2 == 0 ? kInf : kNaN;
        }
        const int decimals = static_cast<int>(rng() % 5);
        ASSERT_EQ(GroupedFixed(value, decimals), GroupAmount(FormatFixed(value, decimals)))
            << std::hexfloat << value << " " << decimals;
        // Runs from -200 to 2199, so signs and numbers wider than the padding both occur.
        const int number = static_cast<int>(rng() % 2400) - 200;
        const int width = static_cast<int>(rng() % 20);
        const std::string expected = FormatInt(number, width) + "=" + GroupAmount(FormatFixed(value, 2)) + " 元";
        ASSERT_EQ(NumberedAmountText(number, width, value), expected)
            << number << " " << width << " " << std::hexfloat << value;
        // Written over whatever the last line left in the string, longer or shorter.
        NumberedAmountText(number, width, value, reused);
        ASSERT_EQ(reused, expected) << number << " " << width << " " << std::hexfloat << value;
    }
    // The smallest int has no positive counterpart in int, so code that simply negates it would
    // overflow.
    for (const int number : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1}) {
        EXPECT_EQ(NumberedAmountText(number, 3, -12345.678),
                  FormatInt(number, 3) + "=" + GroupAmount(FormatFixed(-12345.678, 2)) + " 元");
    }
    EXPECT_EQ(NumberedAmountText(7, 3, 1e300), "  7=" + GroupAmount(FormatFixed(1e300, 2)) + " 元");
    EXPECT_EQ(NumberedAmountText(7, 40, 12345.6), std::string(39, ' ') + "7=1,2345.60 元");
    EXPECT_EQ(GroupedFixed(-1234.5, 1), "-,1234.5");
    EXPECT_EQ(GroupedFixed(123456, 0), "123456");  // no point, no separator
    EXPECT_EQ(GroupedFixed(-kInf, 2), "-inf");
}

TEST(FormatIntTest, PrintsLikePrintf) {
    EXPECT_EQ(FormatInt(1, 3), "  1");
    EXPECT_EQ(FormatInt(12, 3), " 12");
    EXPECT_EQ(FormatInt(1212, 3), "1212");
    EXPECT_EQ(FormatInt(-5, 3), " -5");
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(std::numeric_limits<int>::min()), "-2147483648");
}

struct TextCase {
    const char* in;
    const char* out;
};

// The separator goes four characters left of the first point if more than that stand before it,
// and a sign counts as one: -1234.56 becomes -,1234.56. There is a single separator however long
// the number, and none without a point.
constexpr TextCase kGroupCases[] = {
    {"2098.43", "2098.43"},
    {"12345.67", "1,2345.67"},
    {" 500000.00", " 50,0000.00"},
    {"  10000.01", "  1,0000.01"},
    {"0.00", "0.00"},
    {"12345", "12345"},
    {"", ""},
    {"-1234.56", "-,1234.56"},
    {"123456789.00", "12345,6789.00"},
    {"12345.67.89", "1,2345.67.89"},
    {"     inf", "     inf"},
};

TEST(GroupAmountTest, InsertsOneSeparatorFourLeftOfThePoint) {
    for (const auto& c : kGroupCases) {
        EXPECT_EQ(GroupAmount(c.in), c.out) << '"' << c.in << '"';
    }
}

struct AmountCase {
    double amount;
    const char* text;
};

// Grouped or not, these texts come to 11 characters, except 350000000, which needs 13. The rounded
// text decides on grouping: 10000.004 reads 10000.00, which is not above ten thousand, and stays
// ungrouped. Negative amounts stay ungrouped too.
const AmountCase kSummaryAmounts[] = {
    {0, "       0.00"},       {10000, "   10000.00"},   {10000.004, "   10000.00"},   {10000.01, "  1,0000.01"},
    {7000, "    7000.00"},    {-307790, " -307790.00"}, {350000000, "35000,0000.00"}, {500000, " 50,0000.00"},
    {-350000, " -350000.00"}, {kInf, "        inf"},  // reads back as 0: not grouped
    {-kInf, "       -inf"},   {kNaN, "        nan"},
};

TEST(SummaryAmountTextTest, GroupsWhenTheTextReadsAboveTenThousand) {
    for (const auto& c : kSummaryAmounts) {
        EXPECT_EQ(SummaryAmountText(c.amount), c.text) << c.amount;
    }
}

// Here the amount itself decides, unlike in the summary: 10000.001 is above ten thousand and is
// grouped although it prints as 1,0000.00.
const AmountCase kPaymentEntries[] = {
    {2507.5087, " 2507.51 元"},   {10000, "10000.00 元"},    {10000.001, "1,0000.00 元"},
    {291666.67, "29,1666.67 元"}, {351750, "35,1750.00 元"}, {0, "    0.00 元"},
    {kInf, "     inf 元"},        {-kInf, "    -inf 元"},    {kNaN, "     nan 元"},
};

TEST(PaymentEntryTextTest, GroupsPaymentsAboveTenThousand) {
    for (const auto& c : kPaymentEntries) {
        EXPECT_EQ(PaymentEntryText(c.amount), c.text) << c.amount;
    }
}

TEST(SummaryTextTest, FiveLinesWithEmptyLinesBetween) {
    // The total comes from the unrounded payment: 240 x 2507.5087 = 601802.09, while 240 x 2507.51
    // would give 601802.40.
    const InstallmentResult r = ComputeEqualInstallment(350000, 6, 20);
    EXPECT_EQ(PaymentEntryText(r.monthlyPayment), " 2507.51 元");
    EXPECT_EQ(SummaryText(SummaryAmountText(500000), SummaryAmountText(150000), SummaryAmountText(350000),
                          SummaryAmountText(r.totalRepaid), SummaryAmountText(r.interest)),
              "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
              "实际还款: 60,1802.09 元\n\n支付利息: 25,1802.09 元");
    // The amounts are inserted as they come; the space after the colon in the text above is their
    // own padding.
    EXPECT_EQ(SummaryText("a", "b", "c", "d", "e"),
              "房子总价:a 元\n\n需要首付:b 元\n\n需要贷款:c 元\n\n实际还款:d 元\n\n支付利息:e 元");
}

TEST(SummaryTextTest, BasementFinancedAndShortTerm) {
    const InstallmentResult basement = ComputeEqualInstallment(392000, 6, 20);
    EXPECT_EQ(PaymentEntryText(basement.monthlyPayment), " 2808.41 元");
    EXPECT_EQ(SummaryAmountText(560000), " 56,0000.00");
    EXPECT_EQ(SummaryAmountText(168000), " 16,8000.00");
    EXPECT_EQ(SummaryAmountText(392000), " 39,2000.00");
    EXPECT_EQ(SummaryAmountText(basement.totalRepaid), " 67,4018.34");
    EXPECT_EQ(SummaryAmountText(basement.interest), " 28,2018.34");

    // 0.01 years are 0.12 months. The payment is the loan plus one month's interest, 350000 x
    // 1.005 = 351750, and the total is 351750 x 0.12 = 42210, so the interest comes out as 42210 -
    // 350000 = -307790.
    const InstallmentResult shortTerm = ComputeEqualInstallment(350000, 6, 0.01);
    EXPECT_EQ(SummaryAmountText(shortTerm.totalRepaid), "  4,2210.00");
    EXPECT_EQ(SummaryAmountText(shortTerm.interest), " -307790.00");
    EXPECT_EQ(PaymentEntryText(shortTerm.monthlyPayment), "35,1750.00 元");

    // Zero inputs lead to NaN results, which the texts must show as nan with the usual padding.
    const InstallmentResult empty = ComputeEqualInstallment(0, 0, 0);
    EXPECT_EQ(PaymentEntryText(empty.monthlyPayment), "     nan 元");
    EXPECT_EQ(SummaryAmountText(empty.totalRepaid), "        nan");
}

}  // namespace
}  // namespace loan

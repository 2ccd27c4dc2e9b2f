/*
 * Checks, down to the last bit, how typed loan texts become numbers and how those numbers become a
 * total price, a down payment and a loan. Tables of texts go through the two parsers, and further
 * tests cover signs of zero, cut-off views and digit strings far longer than a double can hold.
 * The amount tests then feed LoanInputs to ComputePurchaseAmounts, first with round figures and
 * then with inputs chosen so that the order of the operations shows. Results are mostly compared
 * through Bits, because == would take -0.0 for 0.0.
 */
#include "core/loan_inputs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::Bits;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    const char* text;
    double value;
};

// Text without a leading number gives 0, and so do the words for infinity and nan. "0x10" gives 0
// because reading stops at the x, and "1e+" gives 1 because an exponent without digits is not part
// of the number. At the lower end, 2.5e-324 lies above half of the smallest double and rounds up
// to it, while 2.4e-324 lies below half and becomes 0.
constexpr ParseCase kParseCases[] = {
    {"12abc", 12},
    {" 7", 7},
    {" \t\n\v\f\r7", 7},
    {"1e3", 1000},
    {"@Error@", 0},
    {"12,5", 12},
    {"1e2", 100},
    {"1E2", 100},
    {"", 0},
    {"   ", 0},
    {"inf", 0},
    {"-inf", 0},
    {"infinity", 0},
    {"nan", 0},
    {"NAN(123)", 0},
    {"0x10", 0},
    {"0X1p4", 0},
    {"+5", 5},
    {"-5", -5},
    {"-.5e1", -5},
    {".5", 0.5},
    {"5.", 5},
    {"5.e1", 50},
    {".", 0},
    {"-", 0},
    {"+", 0},
    {".e5", 0},
    {"e5", 0},
    {"+-5", 0},
    {"- 5", 0},
    {"1e", 1},
    {"1e+", 1},
    {"1e-", 1},
    {"1e+2", 100},
    {"1e-2", 0.01},
    {"1.5.3", 1.5},
    {"1 000", 1},
    {"00012", 12},
    {"0.1", 0.1},
    {"3.14159xyz", 3.14159},
    {"\xa0"
     "5",
     0},                  // not white space in the C locale
    {"\xef\xbc\x95", 0},  // a full-width digit
    {"2.2250738585072011e-308", 2.2250738585072011e-308},
    {"4e-320", 4e-320},
    {"2.5e-324", 4.9406564584124654e-324},
    {"2.4e-324", 0},
    {"1.7976931348623158e308", DBL_MAX},
    {"1.7976931348623159e308", kInf},
    {"1e999", kInf},
    {"-1e999", -kInf},
    {"1e-999", 0},
    {"1e99999999999999999999999999", kInf},
    {"0e99999999999999999999999999", 0},
    {"123e-330", 0},
    {"0.0001e312", 1e308},
    {"0.00001e314", kInf},
    {"1000000e303", kInf},
    {"100000e303", 1e308},
    {"9007199254740993", 9007199254740992.0},  // halfway: ties to even
    {"9007199254740995", 9007199254740996.0},
};

// The C library's atof also takes inf, nan and hexadecimal; the table wants 0 for these, so atof
// cannot stand in for ParseNumber.
TEST(ParseNumberTest, ReadsTheLongestNumberPrefixLikeAtof) {
    for (const auto& c : kParseCases) {
        EXPECT_EQ(Bits(ParseNumber(c.text)), Bits(c.value)) << '"' << c.text << '"';
    }
}

// The sign must outlast a value of zero, even one reached by underflow as in "-1e-999". Plain ==
// could not tell the two zeros apart.
TEST(ParseNumberTest, KeepsTheSignOfZero) {
    EXPECT_EQ(Bits(ParseNumber("-0")), Bits(-0.0));
    EXPECT_EQ(Bits(ParseNumber("-0.000")), Bits(-0.0));
    EXPECT_EQ(Bits(ParseNumber("-1e-999")), Bits(-0.0));
    EXPECT_EQ(Bits(ParseNumber("+0")), Bits(0.0));
}

// The characters after the view are still there in memory, so a parser that looked for a
// terminating null would read 123456 and 100000. Cut to "1e", the second text has lost its
// exponent digits and counts as 1.
TEST(ParseNumberTest, StopsAtTheEndOfTheView) {
    const std::string text = "123456";
    EXPECT_EQ(ParseNumber(std::string_view(text).substr(0, 3)), 123);
    EXPECT_EQ(ParseNumber(std::string_view("1e5").substr(0, 2)), 1);
}

TEST(ParseNumberTest, LongDigitStringsAreCorrectlyRounded) {
    // 1 followed by 299 zeros.
    EXPECT_EQ(Bits(ParseNumber(std::string(1, '1').append(299, '0'))), Bits(1e299));
    // 400 nines exceed the largest double.
    EXPECT_EQ(ParseNumber(std::string(400, '9')), kInf);
    EXPECT_EQ(ParseNumber(std::string(1, '-').append(400, '9')), -kInf);
    // Just above the halfway point between 2^53 and 2^53 + 2: only the last of
    // 300 digits decides that it rounds up.
    EXPECT_EQ(Bits(ParseNumber("9007199254740993." + std::string(300, '0') + "1")), Bits(9007199254740994.0));
    // Without the final 1 the value is exactly halfway, and the tie goes to the even neighbour,
    // ...992.
    EXPECT_EQ(Bits(ParseNumber("9007199254740993." + std::string(300, '0'))), Bits(9007199254740992.0));
    // Leading zeros of the fraction are weighed against the exponent.
    EXPECT_EQ(Bits(ParseNumber("0." + std::string(350, '0') + "1e400")), Bits(1e49));
    // The 1 stands at the 401st decimal place, so the value is 1e-401 times 1e100. Giving up at
    // the zeros, or at the exponent alone, would miss it.
    EXPECT_EQ(Bits(ParseNumber("0." + std::string(400, '0') + "1e100")), Bits(1e-301));
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1e-100"), 0);
    EXPECT_EQ(ParseNumber(std::string(400, '0') + "1e400"), kInf);
    // A long text is read whole, whatever its length.
    EXPECT_EQ(Bits(ParseNumber(std::string(100000, '0') + "2.5" + std::string(100000, '0'))), Bits(2.5));
}

struct IntCase {
    const char* text;
    std::int32_t value;
};

// An integer ends at the first character that is not a digit, so "1e9" is 1 and "12.9" is 12.
// Values past either end of the 32-bit range stick to that end.
constexpr IntCase kIntCases[] = {
    {"100", 100},
    {" 42abc", 42},
    {"\t-17", -17},
    {"+8", 8},
    {"", 0},
    {"abc", 0},
    {"- 5", 0},
    {"1e9", 1},
    {"12.9", 12},
    {"0x10", 0},
    {"2147483647", INT32_MAX},
    {"2147483648", INT32_MAX},
    {"99999999999999999999999999", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"-2147483649", INT32_MIN},
    {"-99999999999999999999999999", INT32_MIN},
};

// C leaves atoi undefined for values out of range; here the clamped result is part of the
// contract.
TEST(ParseLeadingIntTest, ReadsLikeAtoiAndSaturates) {
    for (const auto& c : kIntCases) {
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(PurchaseAmountsTest, OneHundredthIsTheNearestDouble) { EXPECT_EQ(Bits(kOneHundredth), 0x3F847AE147AE147Bu); }

struct AmountCase {
    double jiage, mianji, jiageDixiashi, mianjiDixiashi;
    bool financed;
    double shoufu;
    double total, down, loan;
};

// Second row: 5000 * 100 + 3000 * 20 = 560000, and 30 % of all of it is 168000. Third row, with
// the flag off: 30 % of 500000 is 150000, and the 60000 is paid in full on top, which makes 210000
// down.
constexpr AmountCase kAmountCases[] = {
    {5000, 100, 0, 0, false, 30, 500000, 150000, 350000},
    {5000, 100, 3000, 20, true, 30, 560000, 168000, 392000},
    {5000, 100, 3000, 20, false, 30, 560000, 210000, 350000},
    {5000, 100, 3000, 20, false, 100, 560000, 560000, 0},
    {0, 0, 0, 0, false, 0, 0, 0, 0},
    {0, 0, 0, 0, true, 0, 0, 0, 0},
};

TEST(PurchaseAmountsTest, WorkedExamples) {
    for (const auto& c : kAmountCases) {
        LoanInputs in;
        in.d_jiage = c.jiage;
        in.d_mianji = c.mianji;
        in.d_jiage_dixiashi = c.jiageDixiashi;
        in.d_mianji_dixiashi = c.mianjiDixiashi;
        in.bDixiashiDaikuan = c.financed;
        in.d_shoufu = c.shoufu;
        const PurchaseAmounts out = ComputePurchaseAmounts(in);
        EXPECT_EQ(Bits(out.totalPrice), Bits(c.total)) << c.jiage << " " << c.shoufu << " " << c.financed;
        EXPECT_EQ(Bits(out.downPayment), Bits(c.down)) << c.jiage << " " << c.shoufu << " " << c.financed;
        EXPECT_EQ(Bits(out.loanAmount), Bits(c.loan)) << c.jiage << " " << c.shoufu << " " << c.financed;
    }
}

TEST(PurchaseAmountsTest, RoundsInTheGivenOrder) {
    // Inputs for which other orders of the same operations, or a division by
    // 100, give other last bits.
    LoanInputs in;
    in.d_jiage = 5123.3;
    in.d_mianji = 91.1;
    in.d_shoufu = 20.1;
    in.d_jiage_dixiashi = 2345.6;
    in.d_mianji_dixiashi = 17.3;
    const double basement = 17.3 * 2345.6;
    const double house = 91.1 * 5123.3;
    const double total = house + basement;
    const double housePart = ((20.1 * 91.1) * 5123.3) * 0.01;
    // These two assertions guard the inputs: if another grouping gave the same bits, the checks
    // below would pass whichever order the code used.
    ASSERT_NE(Bits(housePart), Bits((20.1 * (91.1 * 5123.3)) * 0.01));
    ASSERT_NE(Bits(housePart), Bits(((20.1 * 91.1) * 5123.3) / 100));

    PurchaseAmounts out = ComputePurchaseAmounts(in);
    EXPECT_EQ(Bits(out.totalPrice), Bits(total));
    EXPECT_EQ(Bits(out.downPayment), Bits(housePart + basement));
    // The loan is what remains after the already rounded down payment, not a percentage worked out
    // on its own.
    EXPECT_EQ(Bits(out.loanAmount), Bits(total - (housePart + basement)));

    in.bDixiashiDaikuan = true;
    // With the flag on, the percentage applies to the total, multiplied first by 20.1 and then by
    // 0.01.
    const double financed = (total * 20.1) * 0.01;
    ASSERT_NE(Bits(financed), Bits(total * (20.1 * 0.01)));
    out = ComputePurchaseAmounts(in);
    EXPECT_EQ(Bits(out.downPayment), Bits(financed));
    EXPECT_EQ(Bits(out.loanAmount), Bits(total - financed));
}

}  // namespace
}  // namespace loan

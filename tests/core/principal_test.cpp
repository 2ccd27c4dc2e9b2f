/*
 * Checks the equal-principal schedule at two levels: doubles are compared bit by bit where the
 * order of floating-point operations matters, and as formatted text where only the shown amount
 * counts. Entries turns a computed schedule into its numbered payment lines, and PrincipalTable
 * feeds the schedule's monthly rate into the comparison rows, which a Recorder captures as text.
 * The cases start from a worked loan and move on to fractional, zero, negative, NaN and infinite
 * terms, so both the values and the bound on the month loop are covered.
 */
#include "core/principal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/comparison.h"
#include "core/installment.h"
#include "tests/core/test_support.h"
#include "tests/core/worked_example_table.h"

namespace loan {
namespace {

using testing::Bits;
using testing::Recorder;
using testing::Sig12;
using Rows = std::vector<std::array<std::string, 3>>;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::string> Entries(const EqualPrincipalSchedule& schedule) {
    std::vector<std::string> entries;
    int month = 1;
    for (const double payment : schedule.payments) {
        entries.push_back(ScheduleEntryText(month++, payment));
    }
    return entries;
}

// The rate is taken from the computed schedule, so the rows work with the very double that the
// payments use. ComparisonTerms decides the rows: a term of 0 gives six, a term such as 1e300
// gives seven.
Rows PrincipalTable(double loan, double rate, double term) {
    Recorder list;
    const double r = ComputeEqualPrincipal(loan, rate, term).monthlyRate;
    for (const double years : ComparisonTerms(term)) {
        AddPrincipalRow(list, years, loan, r);
    }
    return list.RowTexts();
}

TEST(EqualPrincipalTest, WorkedExampleSchedule) {
    const EqualPrincipalSchedule s = ComputeEqualPrincipal(350000, 6, 1);
    EXPECT_EQ(Bits(s.monthlyRate), Bits(0.005));
    EXPECT_EQ(s.months, 12);
    EXPECT_EQ(Bits(s.principalPart), Bits(29166.666666666668));
    EXPECT_EQ(Entries(s), (std::vector<std::string>(testing::kOneYearPrincipalEntries.begin(),
                                                    testing::kOneYearPrincipalEntries.end())));
    // The interest is 1750 x (12 + 11 + ... + 1) / 12 = 11375. Twelve significant digits are
    // compared because a sum of rounded doubles may miss the exact total in its last bits.
    EXPECT_EQ(Sig12(s.totalRepaid), Sig12(361375));
    EXPECT_EQ(Sig12(s.interest), Sig12(11375));
    EXPECT_EQ(SummaryAmountText(s.totalRepaid), " 36,1375.00");
    EXPECT_EQ(SummaryAmountText(s.interest), "  1,1375.00");
}

TEST(EqualPrincipalTest, PaymentsAreInterestOnTheBalancePlusThePrincipalPart) {
    // Rates whose monthly rate differs in the last bit between multiplying by
    // 1/1200 and dividing by 1200.
    for (const double rate : {4.5, 5.1, 7.47}) {
        const EqualPrincipalSchedule s = ComputeEqualPrincipal(987654.32, rate, 3);
        // Guards the choice of rates: if both ways gave the same bits, the next check could not
        // tell them apart.
        ASSERT_NE(Bits(s.monthlyRate), Bits(rate / 1200)) << rate;
        EXPECT_EQ(Bits(s.monthlyRate), Bits(rate * kOneTwelveHundredth)) << rate;
        ASSERT_EQ(s.payments.size(), 36u);
        const double P = 987654.32 / 36.0;
        double sum = 0;
        for (std::size_t k = 0; k < s.payments.size(); ++k) {
            // The balance comes from k principal parts multiplied out, not from repeated
            // subtraction; as bits are compared, regrouping this expression could fail the test.
            const double payment = ((987654.32 - P * static_cast<double>(k)) * s.monthlyRate) + P;
            EXPECT_EQ(Bits(s.payments[k]), Bits(payment)) << rate << " month " << k + 1;
            sum += payment;
        }
        EXPECT_EQ(Bits(s.totalRepaid), Bits(sum));
        EXPECT_EQ(Bits(s.interest), Bits(sum - 987654.32));
    }
}

TEST(EqualPrincipalTest, WorkedExampleRows) {
    EXPECT_EQ(PrincipalTable(350000, 6, 1), Rows(testing::RowsAs<Rows::value_type>(testing::kOneYearPrincipalRows)));
}

TEST(EqualPrincipalTest, RowSumsInterestBeforePrincipal) {
    // The row adds interest and principal part one after the other; for these
    // inputs that differs from adding whole payments.
    const double L = 987654.32;
    const double r = 7.47 * kOneTwelveHundredth;
    const double n = 3 * 12.0;
    const double P = L / n;
    double rowSum = 0;
    double paymentSum = 0;
    for (int k = 0; k < 36; ++k) {
        rowSum = (rowSum + (L - k * P) * r) + P;
        paymentSum = paymentSum + (((L - P * k) * r) + P);
    }
    // Without a difference between the two sums, the row check below would pass for either order
    // of adding.
    ASSERT_NE(Bits(rowSum), Bits(paymentSum));
    Recorder list;
    AddPrincipalRow(list, 3, L, r);
    EXPECT_EQ(list.log, (std::vector<std::string>{"AddRow(3||)", "SetCellText(0,1,-)",
                                                  "SetCellText(0,2," + GroupAmount(FormatFixed(rowSum - L, 2)) + ")"}));
}

TEST(EqualPrincipalTest, FinancedBasement) {
    const EqualPrincipalSchedule s = ComputeEqualPrincipal(378000, 6, 1);
    const std::vector<std::string> entries = Entries(s);
    ASSERT_EQ(entries.size(), 12u);
    // 378000 / 12 = 31500 of principal plus 1890 of interest gives 33390.00; the last month pays
    // interest on 31500 only, 157.50, so 31657.50.
    EXPECT_EQ(entries.front(), "  1=3,3390.00 元");
    EXPECT_EQ(entries.back(), " 12=3,1657.50 元");
    EXPECT_EQ(SummaryAmountText(s.totalRepaid), " 39,0285.00");
    EXPECT_EQ(SummaryAmountText(s.interest), "  1,2285.00");
    EXPECT_EQ(PrincipalTable(378000, 6, 1)[0][2], "34,1145.00");
}

// One term of the 350000 loan at 6 % with its expected texts; a null first or interest is not
// checked.
struct TermCase {
    double term;
    std::size_t count;
    const char* first;
    const char* last;
    const char* totalRepaid;
    const char* interest;
};

const TermCase kTermCases[] = {
    {2, 24, "  1=1,6333.33 元", " 24=1,4656.25 元", " 37,1875.00", "  2,1875.00"},
    {1.5, 18, "  1=2,1194.44 元", " 18=1,9541.67 元", " 36,6625.00", "  1,6625.00"},
    {1.05, 13, nullptr, " 13=2,7861.11 元", " 37,3027.78", nullptr},
};

TEST(EqualPrincipalTest, OtherTerms) {
    for (const auto& c : kTermCases) {
        // A term of 1.05 years is 12.6 months: the principal part is 350000 / 12.6 = 27777.78, and
        // a 13th pass runs for the started month, charging 83.33 on the 16666.67 still counted as
        // owed.
        const EqualPrincipalSchedule s = ComputeEqualPrincipal(350000, 6, c.term);
        const std::vector<std::string> entries = Entries(s);
        ASSERT_EQ(entries.size(), c.count) << c.term;
        if (c.first) {
            EXPECT_EQ(entries.front(), c.first) << c.term;
        }
        EXPECT_EQ(entries.back(), c.last) << c.term;
        EXPECT_EQ(SummaryAmountText(s.totalRepaid), c.totalRepaid) << c.term;
        if (c.interest) {
            EXPECT_EQ(SummaryAmountText(s.interest), c.interest) << c.term;
        }
    }
    EXPECT_EQ(Bits(ComputeEqualPrincipal(350000, 6, 1.05).months), Bits(12.600000000000001));
}

TEST(EqualPrincipalTest, NoMonthsForTermZeroOrLess) {
    // NaN compares false with everything, so it has to end up with no month passes just as 0 and
    // -1 do; the interest is then 0 - 350000.
    for (const double term : {0.0, -1.0, std::nan("")}) {
        const EqualPrincipalSchedule s = ComputeEqualPrincipal(350000, 6, term);
        EXPECT_TRUE(s.payments.empty()) << term;
        EXPECT_EQ(Bits(s.totalRepaid), Bits(0.0)) << term;
        EXPECT_EQ(s.interest, -350000) << term;
        EXPECT_EQ(SummaryAmountText(s.totalRepaid), "       0.00");
        EXPECT_EQ(SummaryAmountText(s.interest), " -350000.00");
    }
    EXPECT_EQ(ComputeEqualPrincipal(350000, 6, 0).principalPart, kInf);
    // The six fixed rows, each with its own interest.
    const Rows rows = PrincipalTable(350000, 6, 0);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::array<std::string, 3>{"30", "-", "31,5875.00"}));
    EXPECT_EQ(rows[5], (std::array<std::string, 3>{"5", "-", "5,3375.00"}));
}

TEST(EqualPrincipalTest, RateZeroRepaysThePrincipalPartOnly) {
    const EqualPrincipalSchedule s = ComputeEqualPrincipal(350000, 0, 1);
    const std::vector<std::string> entries = Entries(s);
    ASSERT_EQ(entries.size(), 12u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i], FormatInt(static_cast<int>(i) + 1, 3) + "=2,9166.67 元");
    }
    // Checked as text, since twelve rounded parts of 350000 / 12 need not add up to exactly
    // 350000.
    EXPECT_EQ(SummaryAmountText(s.interest), "       0.00");
}

TEST(EqualPrincipalTest, HugeTermCountsTheLimitOfMonths) {
    // 1e308 x 12 overflows to infinity, so this case meets the bound the same way as an infinite
    // term does.
    for (const double term : {1e9, 1e308, kInf}) {
        const EqualPrincipalSchedule s = ComputeEqualPrincipal(350000, 6, term);
        EXPECT_EQ(s.payments.size(), static_cast<std::size_t>(kMaxMonthPasses)) << term;
    }
    // Every term below 101 years is paid in full.
    EXPECT_EQ(ComputeEqualPrincipal(350000, 6, 100.99).payments.size(), 1212u);
    EXPECT_EQ(ComputeEqualPrincipal(350000, 6, 100).payments.size(), 1200u);
    EXPECT_EQ(PrincipalTable(350000, 6, 1e300).size(), 7u);
}

TEST(ScheduleEntryTextTest, MonthAndGroupedAmount) {
    struct Case {
        int month;
        double payment;
        const char* text;
    };
    // Grouping is by ten thousands, so 9999.99 has no comma while 30916.67 becomes 3,0916.67. The
    // month is padded to three places and simply widens at 1200.
    const Case cases[] = {
        {1, 30916.666666666668, "  1=3,0916.67 元"},
        {12, 9999.99, " 12=9999.99 元"},
        {1200, 1458.33, "1200=1458.33 元"},
        {3, -12345.6, "  3=-1,2345.60 元"},
        {4, kInf, "  4=inf 元"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScheduleEntryText(c.month, c.payment), c.text) << c.month;
    }
}

}  // namespace
}  // namespace loan

/*
 * Checks the comparison table of equal installments, from the choice of its terms to the colours
 * of its rows. InstallmentTable runs the steps in order: ComparisonTerms gives the terms,
 * AddInstallmentRow turns each into a row, and ShadeComparisonRows comes last because it works
 * from the number of rows already there. A Recorder plays the list, keeping the cells' texts and
 * colours and a log of the calls, so a test can compare either the finished rows or the exact
 * sequence of calls. Amounts are compared as text, with a comma before the last four whole digits.
 */
#include "core/comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/installment.h"
#include "tests/core/test_support.h"
#include "tests/core/worked_example_table.h"

namespace loan {
namespace {

using testing::Recorder;
using Rows = std::vector<std::array<std::string, 3>>;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct TermsCase {
    double term;
    std::vector<double> terms;
};

// Whether the own term gets a row depends on its cut to whole years: 20.5 cuts to 20, a multiple
// of 5, and is left out, while 12.3 cuts to 12 and goes in uncut between 15 and 10. The order
// stays descending, so 36 leads and -3 ends the list. NaN gets no row, though it too cuts to
// INT32_MIN.
const TermsCase kTermsCases[] = {
    {20, {30, 25, 20, 15, 10, 5}},
    {12.3, {30, 25, 20, 15, 12.3, 10, 5}},
    {3, {30, 25, 20, 15, 10, 5, 3}},
    {4.5, {30, 25, 20, 15, 10, 5, 4.5}},
    {32, {32, 30, 25, 20, 15, 10, 5}},
    {36, {36, 30, 25, 20, 15, 10, 5}},
    {35, {30, 25, 20, 15, 10, 5}},
    {35.5, {30, 25, 20, 15, 10, 5}},
    {20.5, {30, 25, 20, 15, 10, 5}},
    {40, {30, 25, 20, 15, 10, 5}},
    {100, {30, 25, 20, 15, 10, 5}},
    {30, {30, 25, 20, 15, 10, 5}},
    {5, {30, 25, 20, 15, 10, 5}},
    {0, {30, 25, 20, 15, 10, 5}},
    {0.99, {30, 25, 20, 15, 10, 5}},
    {-0.99, {30, 25, 20, 15, 10, 5}},
    {-3, {30, 25, 20, 15, 10, 5, -3}},
    {-5, {30, 25, 20, 15, 10, 5}},
    // Beyond 32 bits the cut gives INT32_MIN, which is no multiple of 5.
    {1e300, {1e300, 30, 25, 20, 15, 10, 5}},
    {kInf, {kInf, 30, 25, 20, 15, 10, 5}},
    {-kInf, {30, 25, 20, 15, 10, 5, -kInf}},
    {std::nan(""), {30, 25, 20, 15, 10, 5}},
};

TEST(ComparisonTermsTest, PlacesTheOwnTermAmongTheFixedTerms) {
    for (const auto& c : kTermsCases) {
        EXPECT_EQ(ComparisonTerms(c.term), c.terms) << c.term;
    }
}

TEST(ComparisonTermsTest, TruncateTermCutsTowardZeroWithinThirtyTwoBits) {
    struct Case {
        double years;
        std::int32_t whole;
    };
    // The cut comes before the range check: 2147483647.9 still fits as INT32_MAX, but 2147483648.0
    // does not and gives INT32_MIN, as do NaN and the infinities.
    const Case cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {-0.5, 0},
        {2147483647.9, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {1e300, INT32_MIN},
        {kInf, INT32_MIN},
        {-kInf, INT32_MIN},
        {std::nan(""), INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateTerm(c.years), c.whole) << c.years;
    }
}

Recorder InstallmentTable(double loan, double rate, double term) {
    Recorder list;
    // One monthly factor serves all rows; only the number of years differs between them.
    const double factor = ComputeEqualInstallment(loan, rate, term).monthlyFactor;
    list.DeleteAllRows();
    for (const double years : ComparisonTerms(term)) {
        AddInstallmentRow(list, years, loan, factor);
    }
    ShadeComparisonRows(list);
    return list;
}

struct TableCase {
    double loan, rate, term;
    Rows rows;
};

// The worked example's rows with a row of the user's own term at `at`.
Rows WorkedExampleWith(std::size_t at, const std::array<std::string, 3>& own) {
    // Position 4 puts the 12.3 years after 30, 25, 20 and 15. Its payment of 3352.45 is that of
    // 148 months, while its interest counts 147.6 such payments less the loan.
    Rows rows = testing::WorkedExampleRowsAs<std::array<std::string, 3>>();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), own);
    return rows;
}

const TableCase kTables[] = {
    {350000, 6, 20, testing::WorkedExampleRowsAs<std::array<std::string, 3>>()},
    {350000, 6, 12.3, WorkedExampleWith(4, {"12", "3352.45", "14,4822.33"})},
    {0,
     0,
     0,
     {{"30", "0.00", "0.00"},
      {"25", "0.00", "0.00"},
      {"20", "0.00", "0.00"},
      {"15", "0.00", "0.00"},
      {"10", "0.00", "0.00"},
      {"5", "0.00", "0.00"}}},
};

TEST(InstallmentRowsTest, RowsOfTheWorkedExamples) {
    for (const auto& c : kTables) {
        EXPECT_EQ(InstallmentTable(c.loan, c.rate, c.term).RowTexts(), c.rows) << c.term;
    }
}

TEST(InstallmentRowsTest, OwnTermRows) {
    const Rows three = InstallmentTable(350000, 6, 3).RowTexts();
    ASSERT_EQ(three.size(), 7u);
    EXPECT_EQ(three.back(), (std::array<std::string, 3>{"3", "1,0647.68", "3,3316.41"}));

    // 32 is above the longest fixed term, so its row comes first, where the 3 years came last.
    const Rows thirtyTwo = InstallmentTable(350000, 6, 32).RowTexts();
    ASSERT_EQ(thirtyTwo.size(), 7u);
    EXPECT_EQ(thirtyTwo.front(), (std::array<std::string, 3>{"32", "2052.33", "43,8094.17"}));

    // These terms all cut to multiples of 5, so no row is added and the table must equal the
    // worked example's.
    for (const double term : {35.0, 40.0, 100.0, 30.0, 0.0}) {
        EXPECT_EQ(InstallmentTable(350000, 6, term).RowTexts(), kTables[0].rows) << term;
    }
}

TEST(InstallmentRowsTest, NegativeRateGivesNegativeGroupedInterest) {
    // At a negative rate the payments add up to less than the loan: over 30 years 29,9976.31 of
    // 35,0000.00, hence -5,0023.69.
    const Rows rows = InstallmentTable(350000, -1, 20).RowTexts();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][2], "-5,0023.69");
    EXPECT_EQ(rows[5][2], "-,8822.91");
}

TEST(InstallmentRowsTest, NegativeOwnTermShowsWhatTheFormattingGives) {
    const Rows rows = InstallmentTable(350000, 6, -3).RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[6], (std::array<std::string, 3>{"-3", "inf", "-inf"}));
}

TEST(InstallmentRowsTest, HugeOwnTermCountsTheLimitOfMonths) {
    const Rows rows = InstallmentTable(350000, 6, 1e300).RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0][0], FormatFixed(1e300, 0));
    // 1.005 is the monthly factor of 6 %; the expected payment is computed here with the month
    // count at its limit.
    const double payment = AnnuityPayment(350000, 1.005, kMaxMonthPasses).ToDouble();
    EXPECT_EQ(rows[0][1], GroupAmount(FormatFixed(payment, 2)));
}

TEST(InstallmentRowsTest, RowIsAddedThenFilledCellByCell) {
    Recorder list;
    list.rows.resize(2, std::vector<testing::Cell>(3));  // an index other than 0 for the new row
    list.log.clear();
    AddInstallmentRow(list, 30, 350000, 1.005);
    // The interest comes from the unrounded payment: 360 times 2098.43 less the loan would give
    // 40,5434.80.
    EXPECT_EQ(list.log,
              (std::vector<std::string>{"AddRow(30||)", "SetCellText(2,1,2098.43)", "SetCellText(2,2,40,5433.66)"}));
}

TEST(InstallmentRowsTest, PaymentOfExactlyTenThousandIsGroupedInItsRow) {
    // 10000 per month over one year at no interest.
    Recorder list;
    AddInstallmentRow(list, 1, 120000, 1);
    EXPECT_EQ(list.RowTexts()[0], (std::array<std::string, 3>{"1", "1,0000.00", "0.00"}));
    // At exactly 10000 the two texts differ: the row groups the amount, the entry does not.
    EXPECT_EQ(PaymentEntryText(10000), "10000.00 元");
}

TEST(ShadeComparisonRowsTest, ColoursEverySecondRow) {
    for (const std::size_t count : {6u, 7u, 1u, 0u}) {
        Recorder list;
        for (std::size_t i = 0; i < count; ++i) {
            list.AddRow({"", "", ""});
        }
        list.log.clear();
        ShadeComparisonRows(list);
        // The row count is read once, even for an empty list; then rows 1, 3 and 5 are coloured
        // cell by cell, for six rows as for seven.
        std::vector<std::string> expected = {"GetRowCount"};
        for (std::size_t row = 1; row < count; row += 2) {
            for (int column = 0; column < 3; ++column) {
                expected.push_back("SetCellColors(" + std::to_string(row) + "," + std::to_string(column) +
                                   ",00FA0000,00C0C0C0)");
            }
        }
        EXPECT_EQ(list.log, expected) << count;
        for (std::size_t row = 0; row < count; ++row) {
            for (const auto& cell : list.rows[row]) {
                EXPECT_EQ(cell.textColour, row % 2 ? kShadedText : kDefaultColour) << row;
                EXPECT_EQ(cell.backColour, row % 2 ? kShadedBack : kDefaultColour) << row;
            }
        }
    }
    // The expected log spells the colours out as digits, so the constants are pinned to the same
    // values here.
    EXPECT_EQ(kShadedText, 0x00FA0000u);
    EXPECT_EQ(kShadedBack, 0x00C0C0C0u);
}

}  // namespace
}  // namespace loan

/*
 * Checks the month-by-month repayment plan, the rounding to 分 it rests on and the texts made from
 * its amounts and problems. Plans are held against fixed worked figures and against a second,
 * plain implementation of the same rules, which takes its installment from the calculator. That
 * second version is itself compared with the worked figures, so that it can then judge random
 * loans row by row. Plans count in whole 分, and what rounding leaves over falls on the last month.
 */
#include "core/plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/installment.h"
#include "core/recalculate.h"
#include "tests/core/plan_checks.h"
#include "tests/core/test_support.h"

namespace loan {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kInstallment = RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = RepaymentMethod::EqualPrincipal;

using testing::ExactNearest;
using testing::FirstDifference;
using testing::Int128;
using testing::PlanFault;
using testing::RowTexts;
using testing::Texts;

// The plan's rules written out once more, the plain way, for terms of at
// least a month and positive loans.
std::vector<PlanRow> ReferenceRows(RepaymentMethod method, double loanYuan, double ratePercent, double years) {
    // The loan is rounded to whole 分 first; the balances after it are integers, so subtracting
    // principal month by month adds no error.
    const auto loan = static_cast<Fen>(ExactNearest(loanYuan, 100));
    // From percent a year to a fraction a month: 6 becomes 0.005.
    const double monthlyRate = ratePercent * kOneTwelveHundredth;
    // A started month counts as a whole one, and the term ends at 1212 months, or 101 years. The
    // bound is applied while the number is still a double, so that a huge term never reaches the
    // conversion to an integer that could not hold it.
    const auto months = static_cast<Fen>(std::min(std::ceil(years * 12), 1212.0));
    // Without interest the installment method repays equal parts too, so both methods share one
    // path at a rate of 0.
    const bool installment = method == kInstallment && monthlyRate != 0;
    const double calculatorPayment =
        installment ? ComputeEqualInstallment(loanYuan, ratePercent, years).monthlyPayment : 0;
    // The calculator's payment is unrounded; the plan charges it in whole 分, and the difference
    // builds up until the last month settles it.
    const auto payment = static_cast<Fen>(ExactNearest(calculatorPayment, 100));
    // Loan divided by months, rounded to the nearest in integers by adding half the divisor. For
    // 35000000 分 over 240 months this is 70000240 / 480, cut to 145833, or 1458.33 元.
    const Fen part = (2 * loan + months) / (2 * months);

    std::vector<PlanRow> rows;
    Fen owed = loan;
    // Stops early once nothing is owed, so a tiny loan can have fewer rows than its term has
    // months.
    for (int month = 1; month <= months && owed != 0; ++month) {
        // Interest is due on the balance before this month's principal is taken off, and is
        // rounded each month by itself.
        const auto interest = static_cast<Fen>(ExactNearest(monthlyRate, owed));
        // When interest takes up the whole installment or more, principal stays at 0 instead of
        // turning negative, so the balance never grows.
        Fen principal = installment ? std::max<Fen>(payment - interest, 0) : part;
        // Two cases repay exactly what is owed: a part larger than the balance, which would
        // otherwise leave it negative, and the last month, which takes up whatever rounding left
        // over.
        if (principal > owed || month == months) {
            principal = owed;
        }
        owed -= principal;
        // The payment is put together from principal and interest instead of reusing the
        // installment, so it stays right in the last month: 2494.51 + 12.47 = 2506.98.
        rows.push_back({month, principal + interest, principal, interest, owed});
    }
    return rows;
}

// The row's texts are month, payment, principal, interest and balance, with principal before
// interest, unlike the columns of the plan table.
struct WorkedRow {
    RepaymentMethod method;
    RowTexts row;
};

// 35 万 at 6 % over 20 years. Equal installments pay the calculator's 2507.51;
// its last month pays the 53 分 that rounding the payment and the interest
// left over. Equal principal repays 1458.33 a month and 80 分 more at the end.
// clang-format off
const WorkedRow kWorkedExample[] = {
    {kInstallment, {1,   "2507.51", "757.51",  "1750.00", "349242.49"}},
    {kInstallment, {120, "2507.51", "1371.35", "1136.16", "225859.77"}},
    {kInstallment, {240, "2506.98", "2494.51", "12.47",   "0.00"}},
    {kPrincipal,   {1,   "3208.33", "1458.33", "1750.00", "348541.67"}},
    {kPrincipal,   {120, "2340.62", "1458.33", "882.29",  "175000.40"}},
    {kPrincipal,   {240, "1466.43", "1459.13", "7.30",    "0.00"}},
};
// Payments less interest give the loan back for both methods: 601801.87 - 251801.87 = 350000.00.
// Repaying equal principal costs 40926.36 less interest here.
struct WorkedTotals {
    RepaymentMethod method;
    const char* payments;
    const char* interest;
};
const WorkedTotals kWorkedTotals[] = {
    {kInstallment, "601801.87", "251801.87"},
    {kPrincipal,   "560875.51", "210875.51"},
};
// clang-format on

TEST(RepaymentPlanTest, WorkedExampleRowsAndTotals) {
    for (const WorkedTotals& expected : kWorkedTotals) {
        SCOPED_TRACE(static_cast<int>(expected.method));
        const RepaymentPlan plan = ComputeRepaymentPlan(expected.method, 350000, 6, 20);
        // The reference goes through the same worked rows as the plan, so an error in it shows up
        // here and not only as a puzzling difference among the random loans.
        const std::vector<PlanRow> reference = ReferenceRows(expected.method, 350000, 6, 20);
        EXPECT_EQ(PlanFault(plan), "");
        EXPECT_EQ(plan.loan, 35000000);
        EXPECT_EQ(plan.months, 240);
        // Both sizes are asserted, not just expected, because the rows are indexed up to 239
        // below.
        ASSERT_EQ(plan.rows.size(), 240u);
        ASSERT_EQ(reference.size(), 240u);
        for (const WorkedRow& w : kWorkedExample) {
            if (w.method == expected.method) {
                const auto index = static_cast<std::size_t>(w.row.month - 1);
                EXPECT_EQ(Texts(plan.rows[index]), w.row) << w.row.month;
                EXPECT_EQ(Texts(reference[index]), w.row) << w.row.month;
            }
        }
        EXPECT_EQ(FenText(plan.totals.payments), expected.payments);
        EXPECT_EQ(FenText(plan.totals.interest), expected.interest);
        EXPECT_EQ(FenText(plan.totals.principal), "350000.00");
        // The grouped text must match what the calculator's own grouping makes of the plain text,
        // so both show amounts alike.
        EXPECT_EQ(FenAmountText(plan.totals.payments), GroupAmount(expected.payments));
    }
}

TEST(RepaymentPlanTest, RandomLoansAddUpAndFollowTheRules) {
    // A fixed seed gives the same loans on every run of a build, so a failure can be repeated.
    std::mt19937_64 random(20240801);
    // The loan is drawn through an exponential, which spreads it evenly over orders of magnitude:
    // a draw of 0.5 gives about 31623 元, where a plain uniform draw would hardly ever give a small
    // loan.
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 3000; ++i) {
        // Loans from 1 元 to 10 亿, half of them in whole 分, the rest any double.
        double loan = std::exp(unit(random) * std::log(1e9));
        if (i % 2 == 0) {
            loan = std::round(loan * 100) / 100;
        }
        // A quarter interest-free, a few at extreme rates.
        const double rate = i % 4 == 0 ? 0 : i % 50 == 1 ? unit(random) * 2000 : unit(random) * 36;
        // Whole years, whole months, and any term from one month to beyond the bound.
        const double years = i % 3 == 0   ? std::ceil(unit(random) * 100)
                             : i % 3 == 1 ? std::ceil(unit(random) * 1200) / 12
                                          : 1.0 / 12 + unit(random) * 102;
        // The third kind of term above runs to just over 102 years, so some terms pass the bound
        // of 1212 months.
        const RepaymentMethod method = i % 2 == 0 ? kInstallment : kPrincipal;
        SCOPED_TRACE(testing::Sig12(loan) + " 元, " + testing::Sig12(rate) + " %, " + testing::Sig12(years) +
                     " years, method " + std::to_string(static_cast<int>(method)));

        const RepaymentPlan plan = ComputeRepaymentPlan(method, loan, rate, years);
        EXPECT_EQ(PlanFault(plan), "");
        // The term must be the number of months the calculator's loops run for the same years,
        // even where the plan itself ends sooner.
        EXPECT_EQ(plan.months, MonthPasses(years * 12));
        // Compares every row with the reference; 0 means that no row differs.
        EXPECT_EQ(FirstDifference(plan.rows, ReferenceRows(method, loan, rate, years)), 0u);
        if (rate == 0) {
            EXPECT_EQ(plan.totals.interest, 0);
        }
    }
}

// Some inputs could be blamed on more than one thing, and the table fixes which reason wins: a
// rate of minus infinity is not finite rather than negative. For the term only NaN is not finite:
// minus infinity is too short, and plus infinity is a valid term that gets bounded. The size limit
// covers the loan together with a month's interest: 2.25e13 元 is 2.25e15 分, still below 2^51, but
// half a percent of interest takes it beyond.
TEST(RepaymentPlanTest, BadInputsGiveAnEmptyPlanWithItsReason) {
    struct Case {
        double loan, rate, years;
        PlanProblem problem;
    };
    // clang-format off
    const Case cases[] = {
        {kNaN,   6,    20,   PlanProblem::NotFinite},
        {kInf,   6,    20,   PlanProblem::NotFinite},
        {-kInf,  6,    20,   PlanProblem::NotFinite},
        {350000, kInf, 20,   PlanProblem::NotFinite},
        {350000, kNaN, 20,   PlanProblem::NotFinite},
        {350000, 6,    kNaN, PlanProblem::NotFinite},
        {0,      6,    20,   PlanProblem::NoLoan},
        {-0.0,   6,    20,   PlanProblem::NoLoan},
        {-1000,  6,    20,   PlanProblem::NoLoan},
        {0.0049, 6,    20,   PlanProblem::NoLoan},     // rounds to 0.00
        {350000, -0.1, 20,   PlanProblem::NegativeRate},
        {350000, -kInf, 20,  PlanProblem::NotFinite},
        {350000, 6,    0,    PlanProblem::TermTooShort},
        {350000, 6,    -3,   PlanProblem::TermTooShort},
        {350000, 6,    -kInf, PlanProblem::TermTooShort},
        {350000, 6,    0.08, PlanProblem::TermTooShort},  // 0.96 months
        {350000, 6,    0.01, PlanProblem::TermTooShort},  // the calculator still shows one payment
        {2.25e13, 6,   20,   PlanProblem::TooLarge},   // with a month's interest just beyond 2^51 分
        {2.3e13, 0,    20,   PlanProblem::TooLarge},
        {1e6,    1e12, 20,   PlanProblem::TooLarge},   // the first month's interest alone
        {1e300,  6,    20,   PlanProblem::TooLarge},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const RepaymentMethod method : {kInstallment, kPrincipal}) {
            SCOPED_TRACE(testing::Sig12(c.loan) + " 元, " + testing::Sig12(c.rate) + " %, " + testing::Sig12(c.years) +
                         " years");
            const RepaymentPlan plan = ComputeRepaymentPlan(method, c.loan, c.rate, c.years);
            EXPECT_EQ(plan.problem, c.problem);
            // A plan with a problem carries nothing else: no rows, and loan, months and payments
            // at 0, so no half-computed figures are left in it.
            EXPECT_TRUE(plan.rows.empty());
            EXPECT_EQ(plan.loan, 0);
            EXPECT_EQ(plan.months, 0);
            EXPECT_EQ(plan.totals.payments, 0);
        }
    }
}

TEST(RepaymentPlanTest, ZeroRateRepaysEqualPartsWithoutInterest) {
    for (const RepaymentMethod method : {kInstallment, kPrincipal}) {
        SCOPED_TRACE(static_cast<int>(method));
        // A quarter of a year is three months: 10000 分 / 3 rounds to 3333, twice that leaves 3334,
        // and the last month pays it.
        const RepaymentPlan quarter = ComputeRepaymentPlan(method, 100, 0, 0.25);
        EXPECT_EQ(PlanFault(quarter), "");
        ASSERT_EQ(quarter.rows.size(), 3u);
        EXPECT_EQ(Texts(quarter.rows[0]), (RowTexts{1, "33.33", "33.33", "0.00", "66.67"}));
        EXPECT_EQ(Texts(quarter.rows[1]), (RowTexts{2, "33.33", "33.33", "0.00", "33.34"}));
        EXPECT_EQ(Texts(quarter.rows[2]), (RowTexts{3, "33.34", "33.34", "0.00", "0.00"}));

        // 350000 / 240 = 1458.333...: the last month takes the 80 分 the others left.
        const RepaymentPlan plan = ComputeRepaymentPlan(method, 350000, 0, 20);
        EXPECT_EQ(PlanFault(plan), "");
        ASSERT_EQ(plan.rows.size(), 240u);
        // 239 months of 1458.33 repay 348540.87, which leaves 1459.13 for month 240.
        EXPECT_EQ(FenText(plan.rows[0].payment), "1458.33");
        EXPECT_EQ(FenText(plan.rows[238].payment), "1458.33");
        EXPECT_EQ(FenText(plan.rows[239].payment), "1459.13");
        EXPECT_EQ(plan.totals.interest, 0);
        EXPECT_EQ(plan.totals.payments, 35000000);
    }
}

TEST(RepaymentPlanTest, LoansOfAFewYuanEndWhenNothingIsOwed) {
    // 18 分 over a year: the payment 1.55 分 rounds to 2, interest rounds to 0.
    const RepaymentPlan installment = ComputeRepaymentPlan(kInstallment, 0.18, 6, 1);
    EXPECT_EQ(PlanFault(installment), "");
    // The term stays at the 12 months asked for while the rows end at month 9, since nine payments
    // of 2 分 repay all 18. Code that walks the rows must therefore go by their number and not by
    // months.
    EXPECT_EQ(installment.months, 12);
    ASSERT_EQ(installment.rows.size(), 9u);
    EXPECT_EQ(Texts(installment.rows[8]), (RowTexts{9, "0.02", "0.02", "0.00", "0.00"}));

    // 1.80 元 over 240 months: a part of 0.75 分 rounds to 1, so 180 months repay it.
    const RepaymentPlan principal = ComputeRepaymentPlan(kPrincipal, 1.80, 6, 20);
    EXPECT_EQ(PlanFault(principal), "");
    EXPECT_EQ(principal.months, 240);
    ASSERT_EQ(principal.rows.size(), 180u);
    // Interest on 180 分 is 0.9 分 and rounds to 1, so the first payment is 2 分. By month 180 only 1
    // 分 is owed, its interest rounds to 0, and the payment is that last 分 alone.
    EXPECT_EQ(Texts(principal.rows[0]), (RowTexts{1, "0.02", "0.01", "0.01", "1.79"}));
    EXPECT_EQ(Texts(principal.rows[179]), (RowTexts{180, "0.01", "0.01", "0.00", "0.00"}));
}

// The term is rounded up to whole months and bounded at 1212, for both methods alike. An infinite
// term is accepted and ends at the same bound, unlike an infinite loan or rate.
TEST(RepaymentPlanTest, TermsInWholeMonths) {
    struct Case {
        double years;
        int months;
    };
    // clang-format off
    const Case cases[] = {
        {1.0 / 12, 1},    // a single month repays the loan with its interest
        {12.3,     148},  // 147.6 months, rounded up as the calculator's payment loop counts them
        {100,      1200},
        {100.99,   1212},
        {1e9,      1212}, // bounded as the calculator's month loops
        {kInf,     1212},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const RepaymentMethod method : {kInstallment, kPrincipal}) {
            SCOPED_TRACE(testing::Sig12(c.years) + " years, method " + std::to_string(static_cast<int>(method)));
            const RepaymentPlan plan = ComputeRepaymentPlan(method, 350000, 6, c.years);
            EXPECT_EQ(PlanFault(plan), "");
            EXPECT_EQ(plan.months, c.months);
            EXPECT_EQ(plan.rows.size(), static_cast<std::size_t>(c.months));
        }
    }
    // The only month is also the last, so it repays the full loan plus one month's interest of
    // 350000 x 0.005 = 1750.00.
    const RepaymentPlan single = ComputeRepaymentPlan(kInstallment, 350000, 6, 1.0 / 12);
    ASSERT_EQ(single.rows.size(), 1u);
    EXPECT_EQ(Texts(single.rows[0]), (RowTexts{1, "351750.00", "350000.00", "1750.00", "0.00"}));

    // The equal installment is the calculator's payment for the same term, rounded.
    const RepaymentPlan fractional = ComputeRepaymentPlan(kInstallment, 350000, 6, 12.3);
    // The plan's first payment and the calculator's figure shown with two decimals must read the
    // same, also for a term that is not in whole months.
    EXPECT_EQ(FenText(fractional.rows[0].payment), "3352.45");
    EXPECT_EQ(FormatFixed(ComputeEqualInstallment(350000, 6, 12.3).monthlyPayment, 2), "3352.45");
}

TEST(RepaymentPlanTest, InterestThatTakesTheWholeInstallmentRepaysNoPrincipalUntilTheEnd) {
    // At 1000 % a month's interest on 35 万 is 291666.67, the whole installment.
    const RepaymentPlan plan = ComputeRepaymentPlan(kInstallment, 350000, 1000, 100);
    EXPECT_EQ(PlanFault(plan), "");
    ASSERT_EQ(plan.rows.size(), 1200u);
    // The installment equals the interest to the 分, so the balance still stands at 350000.00 after
    // month 1199. The last month then has to repay the entire loan on top of its interest:
    // 350000.00 + 291666.67 = 641666.67.
    EXPECT_EQ(Texts(plan.rows[0]), (RowTexts{1, "291666.67", "0.00", "291666.67", "350000.00"}));
    EXPECT_EQ(Texts(plan.rows[1198]), (RowTexts{1199, "291666.67", "0.00", "291666.67", "350000.00"}));
    EXPECT_EQ(Texts(plan.rows[1199]), (RowTexts{1200, "641666.67", "350000.00", "291666.67", "0.00"}));
}

TEST(RepaymentPlanTest, TheLargestLoansStillAddUp) {
    for (const RepaymentMethod method : {kInstallment, kPrincipal}) {
        for (const double rate : {0.0, 6.0}) {
            // Just inside the size limit: 2.2e15 分 plus a month's interest of 1.1e13 at 6 % stays
            // below 2^51, about 2.25e15. A term of 101 years gives the most rows a plan can have,
            // and so the largest sums.
            const RepaymentPlan plan = ComputeRepaymentPlan(method, 2.2e13, rate, 101);
            EXPECT_EQ(PlanFault(plan), "");
            EXPECT_EQ(plan.rows.size(), 1212u);
            // The sum must stay below the largest value of a Fen. With installments at 6 % it
            // comes to about 1.3e16 分, against a maximum of about 9.2e18.
            EXPECT_LT(plan.totals.payments, std::numeric_limits<Fen>::max());
        }
    }
}

// A plan can be made straight from the outcome of a recalculation. It must equal the plan made
// from the method, loan, rate and term in that outcome, whatever term was typed: whole,
// fractional, zero or far too large.
TEST(RepaymentPlanTest, FromARecalculationAsFromItsNumbers) {
    for (const char* method : {"installment", "principal"}) {
        for (const char* term : {"20", "12.3", "0", "1e999"}) {
            SCOPED_TRACE(std::string(method) + ", " + term + " years");
            // The recorder plays the window: it holds the typed texts, the ticked box and the
            // chosen method, which Recalculate reads through the RecalcIo.
            testing::Recorder window;
            window.edits = {{Input::HousePrice, "5000"}, {Input::HouseArea, "100"},  {Input::BasementPrice, "3000"},
                            {Input::BasementArea, "20"}, {Input::DownPayment, "30"}, {Input::Rate, "4.9"},
                            {Input::Term, term}};
            window.checked = {Input::BasementFinanced};
            window.method = std::string(method) == "installment" ? RepaymentMethod::EqualInstallment
                                                                 : RepaymentMethod::EqualPrincipal;
            RecalcIo io = window.Io();
            const RecalcOutcome outcome = Recalculate(io);
            const RepaymentPlan fromOutcome = ComputeRepaymentPlan(outcome);
            const RepaymentPlan fromNumbers = ComputeRepaymentPlan(outcome.inputs.method, outcome.amounts.loanAmount,
                                                                   outcome.inputs.d_lilv, outcome.inputs.d_nianxian);
            EXPECT_EQ(fromOutcome.method, outcome.inputs.method);
            EXPECT_EQ(fromOutcome.problem, fromNumbers.problem);
            // Of the four terms only 0 has no plan; 1e999 still gives one.
            EXPECT_EQ(fromOutcome.problem == PlanProblem::None, std::string(term) != "0");
            EXPECT_EQ(fromOutcome.loan, fromNumbers.loan);
            EXPECT_EQ(fromOutcome.rows.size(), fromNumbers.rows.size());
            EXPECT_EQ(FirstDifference(fromOutcome.rows, fromNumbers.rows), 0u);
        }
    }
}

// The exact value of the double is rounded, not the product of the double and 100. For 2.675 that
// product comes out as 267.5 in floating point and would round to 268, while the double itself
// lies just below 2.675 and gives 267. Values outside the 64-bit range end at its limits, and NaN
// gives 0.
TEST(RoundToFenTest, NearestFenOfTheExactValueHalvesAwayFromZero) {
    struct Case {
        double yuan;
        Fen fen;
    };
    // clang-format off
    const Case cases[] = {
        {0,                     0},
        {-0.0,                  0},
        {0.125,                 13},    // exactly half a 分: away from zero
        {-0.125,                -13},
        {2.675,                 267},   // the double is 2.67499999999999982236431605997495353221893310546875
        {1.005,                 100},   // 1.00499999999999989341858963598497211933135986328125
        {2507.5087046695,       250751},
        {0.004999999999999999,  0},
        {0.005,                 1},     // 0.005000000000000000104...
        {5e-324,                0},
        {1e15,                  100000000000000000},
        {92233720368547758.07,  std::numeric_limits<Fen>::max()},  // beyond 64 bits of 分
        {-92233720368547758.08, std::numeric_limits<Fen>::min()},
        {1e300,                 std::numeric_limits<Fen>::max()},
        {-kInf,                 std::numeric_limits<Fen>::min()},
        {kNaN,                  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToFen(c.yuan), c.fen) << testing::Sig12(c.yuan);
    }
    // Just inside the 64-bit range: 2^62 分 exactly.
    EXPECT_EQ(RoundToFen(0x1p62 / 100 * 1.0), static_cast<Fen>(ExactNearest(0x1p62 / 100, 100)));
}

// FenText writes plain digits with two decimals. FenAmountText sets a comma before the last four
// digits of the whole 元, so 35000000 分 reads 35,0000.00, while 1234.56 is too short for one. The
// smallest Fen is included because it has no positive counterpart in 64 bits, so simply negating
// it would overflow.
TEST(FenTextTest, TwoDecimalsNoGroupingNoBlanks) {
    struct Case {
        Fen fen;
        const char* text;
        const char* amount;
    };
    // clang-format off
    const Case cases[] = {
        {0,                                "0.00",                  "0.00"},
        {5,                                "0.05",                  "0.05"},
        {-5,                               "-0.05",                 "-0.05"},
        {123456,                           "1234.56",               "1234.56"},
        {-123456,                          "-1234.56",              "-,1234.56"},
        {35000000,                         "350000.00",             "35,0000.00"},
        {1000000,                          "10000.00",              "1,0000.00"},
        {std::numeric_limits<Fen>::max(), "92233720368547758.07",  "9223372036854,7758.07"},
        {std::numeric_limits<Fen>::min(), "-92233720368547758.08", "-9223372036854,7758.08"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(FenText(c.fen), c.text);
        EXPECT_EQ(FenAmountText(c.fen), c.amount);
    }
}

// None gives an empty text, so a caller can tell from the text alone whether there is something to
// report.
TEST(PlanProblemTextTest, EveryProblemHasItsOwnReason) {
    EXPECT_STREQ(PlanProblemText(PlanProblem::None), "");
    EXPECT_STREQ(PlanProblemText(PlanProblem::TermTooShort), "贷款年限不足一个月");
    // A set keeps equal texts only once, so a size of five at the end shows that no two problems
    // share a reason.
    std::set<std::string> reasons;
    for (const PlanProblem problem : {PlanProblem::NotFinite, PlanProblem::NoLoan, PlanProblem::NegativeRate,
                                      PlanProblem::TermTooShort, PlanProblem::TooLarge}) {
        const std::string reason = PlanProblemText(problem);
        EXPECT_FALSE(reason.empty());
        reasons.insert(reason);
    }
    EXPECT_EQ(reasons.size(), 5u);
}

}  // namespace
}  // namespace loan

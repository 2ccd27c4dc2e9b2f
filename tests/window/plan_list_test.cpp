// The plan window's month list: its columns, its cells, the widest text of
// each column and the chart's years, for plain plans and scenarios.
#include "window/plan_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/scenario.h"

namespace {

using C = PlanListColumn;
using loan::LoanPart;
using loan::PrepaymentFollow;
using loan::RepaymentMethod;
using Row = std::vector<std::string>;

// Texts are gathered in the order of Columns(), so comparing the result with a whole Row checks
// the number and order of the columns as well as their contents.
Row RowTexts(const PlanListModel& list, std::size_t row) {
    Row texts;
    for (std::size_t c = 0; c < list.Columns().size(); ++c) {
        texts.push_back(list.CellText(row, c));
    }
    return texts;
}

std::vector<std::string> Headings(const PlanListModel& list) {
    std::vector<std::string> headings;
    for (const C c : list.Columns()) {
        headings.emplace_back(PlanListHeading(c));
    }
    return headings;
}

// The loan is 350000 in all at 6 % over 20 years, and the scenario's fund amount is a share of
// that total: with 100000 from the fund, 250000 stays commercial. The plan is a local that ends
// with this call, so the returned list has to work without it; a test that compares cells with the
// plan asks for its own copy through out.
PlanListModel ScenarioList(const loan::LoanScenario& s, loan::ScenarioPlan* out = nullptr) {
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    PlanListModel list;
    list.Show(plan.combined, plan, s);
    if (out != nullptr) {
        *out = plan;
    }
    return list;
}

TEST(PlanList, APlainPlansCellsAreTheCalculatorsAmountTexts) {
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    PlanListModel list;
    list.Show(plan);
    EXPECT_EQ(Headings(list), (std::vector<std::string>{"期数", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)"}));
    ASSERT_EQ(list.RowCount(), 240u);
    // Month 1 by hand: 350000 at 6 % a year is 1750.00 interest for the month, 2507.51 less that
    // is 757.51 principal, and 349242.49 is left. Amount texts group by four digits, hence
    // "34,9242.49".
    EXPECT_EQ(RowTexts(list, 0), (Row{"1", "2507.51", "757.51", "1750.00", "34,9242.49"}));
    // Rows count from 0 and months from 1, so row 239 is month 240, where the balance must reach
    // zero exactly.
    EXPECT_EQ(RowTexts(list, 239)[4], "0.00");
    EXPECT_EQ(list.WidestText(0), "240");
    EXPECT_EQ(list.WidestText(1), "2507.51");
    EXPECT_EQ(list.WidestText(4), "34,9242.49") << "the first month's balance";
    // Showing a second plan on the same list must replace the first one's rows and widest texts. A
    // loan of 0 has no rows, and the widest text of a column without cells is empty.
    list.Show(loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20));
    EXPECT_EQ(list.RowCount(), 0u);
    EXPECT_EQ(list.WidestText(1), "");
}

// The 月供 column keeps the regular payment; what the prepayment repaid is in
// its own column, and each part's payment beside them.
TEST(PlanList, APrepaymentHasItsOwnColumnAndThePaymentStaysTheRegularOne) {
    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    // The last field, left empty, names no part of the loan. The figures below show the whole
    // 50000 going to the commercial part.
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    loan::ScenarioPlan plan;
    const PlanListModel list = ScenarioList(s, &plan);
    EXPECT_EQ(Headings(list), (std::vector<std::string>{"期数", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)",
                                                        "提前还款(元)", "商贷月供(元)", "公积金月供(元)"}));
    // Month 12: 2338.20 as every month before, the 5 万 on its own; the
    // commercial part paid 1791.08 of it, the fund part 547.12.
    EXPECT_EQ(RowTexts(list, 11),
              (Row{"12", "2338.20", "889.40", "1448.80", "28,9561.13", "5,0000.00", "1791.08", "547.12"}));
    // A month without a prepayment has a blank cell, not "0.00".
    EXPECT_EQ(RowTexts(list, 10)[5], "") << "no prepayment that month";
    // Row 12 is month 13. The commercial payment falls from 1791.08 to 1423.04, the remaining
    // balance being spread over the 228 months left, while the fund part still pays 547.12.
    EXPECT_EQ(RowTexts(list, 12)[1], "1970.16") << "the commercial part's payment recomputed";
    // The plan's own rows count a prepayment in both payment and principal, so the list has to
    // take it out of each. Month 12 has 52338.20 in the plan, less 50000.00, which gives the
    // 2338.20 shown. The loop checks this for every row, including those where nothing was prepaid
    // and the subtraction changes nothing.
    for (std::size_t r = 0; r < list.RowCount(); ++r) {
        const loan::PlanRow& row = plan.combined.rows[r];
        const loan::Fen prepaid = plan.Prepaid(row.month);
        EXPECT_EQ(list.CellText(r, 1), loan::FenAmountText(row.payment - prepaid)) << r;
        EXPECT_EQ(list.CellText(r, 2), loan::FenAmountText(row.principal - prepaid)) << r;
    }
    EXPECT_EQ(list.WidestText(5), "5,0000.00");

    // The chart's year 1 shows the prepayment as its own segment.
    const std::vector<PlanChartYear> years = list.ChartYears();
    // Lowering the payment keeps the term, so the chart still has 20 years.
    ASSERT_EQ(years.size(), 20u);
    // Year 1 covers months 1 to 12, so a prepayment in month 12 still belongs to it. The chart's
    // amounts are in yuan, not fen.
    EXPECT_DOUBLE_EQ(years[0].prepaid, 50000);
    EXPECT_DOUBLE_EQ(years[1].prepaid, 0);
    double principal = 0;
    double prepaid = 0;
    for (const PlanChartYear& y : years) {
        principal += y.principal;
        prepaid += y.prepaid;
    }
    EXPECT_NEAR(principal + prepaid, 350000, 1e-6) << "regular and prepaid principal repay the loan";
}

// A rate column wherever the rate changes during the plan, each month the
// rate it was charged at; for a combined loan the part whose rate changes.
TEST(PlanList, ARateColumnWhereTheRateChanges) {
    // rates holds the rate columns expected, in their order; an empty list means that the plan
    // shows none.
    struct Case {
        loan::LoanScenario scenario;
        std::vector<C> rates;
    };
    loan::LoanScenario prepaymentOnly;
    prepaymentOnly.prepayments = {{12, 50000, false, PrepaymentFollow::ShortenTerm, {}}};
    loan::LoanScenario changed;
    changed.rateChanges = {{61, 4.9, LoanPart::Commercial}};
    loan::LoanScenario firstMonth;
    firstMonth.rateChanges = {{1, 4.9, LoanPart::Commercial}};
    loan::LoanScenario lpr;
    // Prices in percent, the spread in basis points, then the month of the first repricing. Months
    // 1 to 12 are charged 4.65 - 0.30 = 4.35 %, and from month 13 it is 4.3 - 0.30 = 4 %.
    lpr.lpr = {{4.65, 4.3}, -30, 13};
    loan::LoanScenario fundChanged;
    fundChanged.fundAmount = 100000;
    fundChanged.fundRatePercent = 2.85;
    fundChanged.rateChanges = {{25, 2.6, LoanPart::Fund}};
    // Starts from the fund change and adds the LPR pricing, so that both parts change their rate
    // and each needs its own column.
    loan::LoanScenario bothChanged = fundChanged;
    bothChanged.lpr = lpr.lpr;
    const Case kCases[] = {
        {prepaymentOnly, {}},
        {changed, {C::Rate}},
        {firstMonth, {}},  // the loan's own rate from the start: the heading says it
        {lpr, {C::Rate}},
        {fundChanged, {C::FundRate}},
        {bothChanged, {C::CommercialRate, C::FundRate}},
    };
    for (const Case& c : kCases) {
        const PlanListModel list = ScenarioList(c.scenario);
        // Only the rate columns are kept for the comparison, because a scenario with a fund part
        // or a prepayment brings further columns of its own.
        std::vector<C> rates;
        for (const C column : list.Columns()) {
            if (column == C::Rate || column == C::CommercialRate || column == C::FundRate) {
                rates.push_back(column);
            }
        }
        EXPECT_EQ(rates, c.rates);
    }
    const PlanListModel list = ScenarioList(changed);
    // The rate column is the last one here. Row 59 is month 60, the last at the old rate, and row
    // 60 is month 61, the first at the new one.
    const std::size_t rate = list.Columns().size() - 1;
    EXPECT_EQ(list.CellText(59, rate), "6");
    EXPECT_EQ(list.CellText(60, rate), "4.9") << "from month 61's interest on";
    EXPECT_EQ(list.CellText(239, rate), "4.9");
    EXPECT_EQ(std::string(PlanListHeading(C::Rate)), "年利率(%)");

    const PlanListModel both = ScenarioList(bothChanged);
    // The fund rate stands last and the commercial rate just before it, which is why the checks
    // below use fund - 1.
    const std::size_t fund = both.Columns().size() - 1;
    EXPECT_EQ(both.CellText(0, fund - 1), "4.35") << "4.65 % less 30 bp";
    // Month 13 takes the second price. Rates drop trailing zeros, so this is "4" and not "4.00".
    EXPECT_EQ(both.CellText(12, fund - 1), "4");
    EXPECT_EQ(both.CellText(23, fund), "2.85");
    EXPECT_EQ(both.CellText(24, fund), "2.6");
    EXPECT_EQ(both.WidestText(fund - 1), "4.35");
}

TEST(PlanList, ChartYearsSumTwelveMonthsEachAndKeepAShortLastYear) {
    // 20.5 years are 246 months: 20 full years and one of 6 months, which makes 21 chart years.
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 350000, 6, 20.5);
    ASSERT_EQ(plan.rows.size(), 246u);
    PlanListModel list;
    list.Show(plan);
    const std::vector<PlanChartYear> years = list.ChartYears();
    ASSERT_EQ(years.size(), 21u);
    // Summed as whole fen and divided by 100 once at the end, so the expected value gathers no
    // rounding error from adding fractions.
    loan::Fen firstYearInterest = 0;
    for (int i = 0; i < 12; ++i) {
        firstYearInterest += plan.rows[static_cast<size_t>(i)].interest;
    }
    EXPECT_DOUBLE_EQ(years[0].interest, static_cast<double>(firstYearInterest) / 100);
    // A year's balance is what remains after its last month, here month 12, and not a sum or an
    // average.
    EXPECT_DOUBLE_EQ(years[0].balance, static_cast<double>(plan.rows[11].balance) / 100);
    double principal = 0;
    for (const PlanChartYear& y : years) {
        principal += y.principal;
        EXPECT_EQ(y.prepaid, 0);
    }
    EXPECT_NEAR(principal, 350000, 1e-6);
    EXPECT_EQ(years.back().balance, 0);
}

}  // namespace

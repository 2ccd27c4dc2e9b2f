// The plan as a table of columns: what --csv and the plan window's export carry.
#include "core/plan_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plan.h"
#include "core/scenario.h"

namespace loan {
namespace {

using Column = PlanTableColumn;

// Keeps the order of the columns, so comparing with a list checks both which columns there are and
// where they stand.
std::vector<std::string> Names(const PlanTable& table) {
    std::vector<std::string> names;
    for (const Column c : table.columns) {
        names.emplace_back(PlanTableColumnName(c));
    }
    return names;
}

// The row counts from 0, so row 0 holds month 1 and row 239 the last month of a 20-year plan.
std::vector<std::string> RowTexts(const PlanTable& table, std::size_t row) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        cells.push_back(table.CellText(row, c));
    }
    return cells;
}

// The first row can be followed by hand: a month's interest on 350000 at 6 % is 1750.00, which
// leaves 2507.51 - 1750.00 = 757.51 of principal and a balance of 349242.49. Total gives no value,
// rather than 0, for a column whose sum means nothing.
TEST(PlanTable, APlainPlanHasFiveColumnsAndItsTotals) {
    const RepaymentPlan plan = ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    const PlanTable table = MakePlanTable(plan);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"month", "payment", "interest", "principal", "balance"}));
    ASSERT_EQ(table.rows.size(), 240u);
    EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"1", "2507.51", "1750.00", "757.51", "349242.49"}));
    EXPECT_EQ(RowTexts(table, 239).back(), "0.00");
    EXPECT_EQ(table.Total(0), std::nullopt) << "months do not add up";
    EXPECT_EQ(table.Total(1), plan.totals.payments);
    EXPECT_EQ(table.Total(2), plan.totals.interest);
    // Totals are in 分, so the 350000 元 repaid appear as 35000000.
    EXPECT_EQ(table.Total(3), 35000000);
    EXPECT_EQ(table.Total(4), std::nullopt) << "nor do balances";
    EXPECT_TRUE(MakePlanTable(ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20)).rows.empty());
}

// Columns are added as the scenario needs them: a prepayment brings one for the amount prepaid,
// and a fund loan brings four for each part.
TEST(PlanTable, AScenarioAddsWhatPrepaymentsRepaidAndEachPartsColumns) {
    LoanScenario s;
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    const ScenarioPlan one = ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    const PlanTable prepaid = MakePlanTable(one);
    EXPECT_EQ(Names(prepaid),
              (std::vector<std::string>{"month", "payment", "interest", "principal", "balance", "prepaid"}));
    // Row 11 is month 12, the month of the prepayment; the row after it shows 0.00, not an empty
    // cell.
    EXPECT_EQ(prepaid.CellText(11, 5), "50000.00");
    EXPECT_EQ(prepaid.CellText(12, 5), "0.00");
    EXPECT_EQ(prepaid.Total(5), 5000000);

    // The prepayment stays in the scenario, so its column keeps index 5 and the parts follow it:
    // commercial at 6 to 9, fund at 10 to 13.
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    const ScenarioPlan both = ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    const PlanTable table = MakePlanTable(both);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"month", "payment", "interest", "principal", "balance", "prepaid",
                                                      "commercial_payment", "commercial_interest",
                                                      "commercial_principal", "commercial_balance", "fund_payment",
                                                      "fund_interest", "fund_principal", "fund_balance"}));
    ASSERT_EQ(table.rows.size(), both.combined.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<Fen>& cells = table.rows[r];
        for (std::size_t amount = 1; amount <= 4; ++amount) {
            // Payment, interest, principal and balance stand in the same order in all three
            // groups, so the offsets 5 and 9 lead from a combined column to its parts: payment 1
            // is 6 + 10, balance 4 is 9 + 13.
            EXPECT_EQ(cells[amount], cells[5 + amount] + cells[9 + amount]) << "row " << r << ": the parts add up";
        }
    }
    // Starts after the month column, which has no total either although it is not a balance.
    for (std::size_t c = 1; c < table.columns.size(); ++c) {
        const bool balance = table.columns[c] == Column::Balance || table.columns[c] == Column::CommercialBalance ||
                             table.columns[c] == Column::FundBalance;
        EXPECT_EQ(table.Total(c).has_value(), !balance) << PlanTableColumnName(table.columns[c]);
    }
    EXPECT_EQ(*table.Total(1), both.combined.totals.payments);
    EXPECT_EQ(*table.Total(7), both.commercial.totals.interest);
}

}  // namespace
}  // namespace loan

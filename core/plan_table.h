// A repayment plan as a table of columns, for a spreadsheet: the command
// line's --csv and the plan window's export and copy take their columns, in
// this order, from here, so that the two cannot drift apart.
//
// A plain plan has five columns: the month, its payment, its interest, its
// principal and the balance left. A scenario's plan adds what prepayments
// repaid at the month's end (part of that month's payment and principal),
// and for a combined loan each part's four amount columns. A plan on the
// calendar has each payment's date after the month.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/scenario.h"

namespace loan {

enum class PlanTableColumn {
    Month,
    Date,  // the payment's date, on a plan with dates
    Payment,
    Interest,
    Principal,
    Balance,
    Prepaid,
    CommercialPayment,
    CommercialInterest,
    CommercialPrincipal,
    CommercialBalance,
    FundPayment,
    FundInterest,
    FundPrincipal,
    FundBalance,
};

// The column's name on the command line: "month", "commercial_payment".
const char* PlanTableColumnName(PlanTableColumn column);

struct PlanTable {
    std::vector<PlanTableColumn> columns;
    // One row per month, one cell per column: the month number, the date as
    // the number YYYYMMDD (20270120), else 分.
    std::vector<std::vector<Fen>> rows;

    // "1", "2027-01-20", "2507.51": a cell as the table writes it.
    std::string CellText(std::size_t row, std::size_t column) const;
    // The column's total where the column adds up (every amount but the
    // balances); nothing for the month, the date and the balances.
    std::optional<Fen> Total(std::size_t column) const;
};

// A part's row of a month of the combined plan; all zero once the part is repaid.
PlanRow PartRow(const RepaymentPlan& part, int month);

PlanTable MakePlanTable(const RepaymentPlan& plan);
PlanTable MakePlanTable(const ScenarioPlan& scenario);
// With the date column when the calendar has dates; otherwise the tables above.
PlanTable MakePlanTable(const RepaymentPlan& plan, const PlanCalendar& calendar);
PlanTable MakePlanTable(const ScenarioPlan& scenario, const PlanCalendar& calendar);

}  // namespace loan

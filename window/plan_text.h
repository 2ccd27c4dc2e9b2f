// What the plan window shows and hands on, as texts: its heading, its cells,
// the table for a spreadsheet, and the years its chart draws.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart.h"
#include "core/plan.h"
#include "core/scenario.h"

// The plan window's columns.
enum class PlanColumn { Month, Payment, Principal, Interest, Balance };
inline constexpr int kPlanColumns = 5;

// The headings of the columns, in the order of PlanColumn.
const char* PlanColumnHeading(int column);

// A cell of the list: the month number, or an amount in the calculator's
// grouped amount text ("35,0000.00").
std::string PlanCellText(const loan::PlanRow& row, int column);

// "6", "4.9", "3.25": the rate as typed, at most four decimals.
std::string PlanRateText(double annualRatePercent);

// "20 年 (240 期)", "20 年 6 个月 (246 期)", "8 个月 (8 期)".
std::string PlanTermText(int months);

// The lines above the list: the loan, the method, the rate and the term; the
// monthly payment (equal principal: the first month's, the monthly decrease
// and the last month's); the totals and the interest's share. For a plan that
// could not be made, why.
std::string PlanHeadingText(const loan::RepaymentPlan& plan);

// The same under a scenario, for its combined plan: the parts of a combined
// loan and their rates on the first line, and a fourth line comparing it
// with the plain plan (the interest saved, the months saved, how many events
// changed nothing). For a scenario that cannot be computed, why: the boxes'
// own problem (`inputProblem`, when not empty) or the core's reason.
std::string ScenarioHeadingText(const loan::ScenarioPlan& scenario, const std::string& inputProblem);

// The plan as a table for a spreadsheet: a heading line, one line per month
// and a totals line, the cells separated by `separator`, each line ended by
// CR LF. Amounts are plain two-decimal numbers (no grouping), so that a
// spreadsheet reads them as numbers. GBK, as every text of the program.
//
// Columns a scenario adds follow the plan's own: `extraHeadings`, and for row
// r and extra column c the text extraCell(r, c) (a plain number as well; the
// totals line leaves them empty).
struct TableExtras {
    std::vector<std::string> headings;
    std::function<std::string(std::size_t row, std::size_t column)> cell;
};
std::string PlanTableText(const loan::RepaymentPlan& plan, char separator, const TableExtras& extras = {});

// The plan's years for the chart: months 1-12, 13-24, ... (the last year may
// be short), in 元.
std::vector<PlanChartYear> PlanChartYears(const loan::RepaymentPlan& plan);

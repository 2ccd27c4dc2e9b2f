// What the plan window shows and hands on as texts: its heading, and the
// table for a spreadsheet.
#pragma once

#include <optional>
#include <string>

#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/plan_standing.h"
#include "core/plan_table.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"

// "6", "4.9", "3.25": the rate as typed, at most four decimals.
std::string PlanRateText(double annualRatePercent);

// "20 年 (240 期)", "20 年 6 个月 (246 期)", "8 个月 (8 期)".
std::string PlanTermText(int months);

// The lines above the list: the loan, the method and the rate; the term
// (and, for a plan opened from a comparison row, that row's term:
// `pinnedYears`); the monthly payment (equal principal: the first month's,
// the monthly decrease and the last month's); the totals and the interest's
// share. For a plan that could not be made, why. On a `calendar` whose
// first period is counted by days the first month's payment is told apart
// from the months after it.
std::string PlanHeadingText(const loan::RepaymentPlan& plan, std::optional<double> pinnedYears = std::nullopt,
                            const loan::PlanCalendar& calendar = {});

// The same under a scenario (`with`), for its combined plan: the parts of a combined
// loan and their rates (the first month's and the last month's where the
// rate changes), then each effect on a line of its own where it applies:
// the LPR pricing against the calculator's rate, the fund part against the
// loan all commercial, the prepayments and rate changes against the plan
// without them (interest and months saved, the new last month, how many
// changed nothing), the payment after a 减少月供 prepayment and each part's
// last month. For a scenario that cannot be computed, why: the boxes' own
// problem (`inputProblem`, when not empty) or the core's reason.
std::string ScenarioHeadingText(const loan::ScenarioPlan& scenario, const loan::LoanScenario& with,
                                const loan::ScenarioEffects& effects, const std::string& inputProblem,
                                std::optional<double> pinnedYears = std::nullopt,
                                const loan::PlanCalendar& calendar = {});

// The lines a plan on the calendar adds below the heading: its first payment
// date and loan date (with the first period's days), then where the loan
// stands (the standing's line in two: what was paid, then what is left).
// Empty for a calendar without dates.
std::string CalendarHeadingText(const loan::PlanCalendar& calendar, const loan::Standing& standing);

// A column's heading in the table for a spreadsheet: "期数", "还款额(元)".
const char* PlanTableHeading(loan::PlanTableColumn column);

// The table for a spreadsheet: a heading line, one line per month and with
// `totals` a 合计 line, the cells separated by `separator`, each line ended
// by `lineEnd`. Amounts are plain two-decimal numbers (no grouping), so that
// a spreadsheet reads them as numbers; the rows are the command line's
// (loancalc --csv), cell for cell. GBK, as every text of the program.
std::string PlanTableText(const loan::PlanTable& table, char separator, const char* lineEnd, bool totals);

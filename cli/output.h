// The three forms loancalc prints its results in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "core/plan_compare.h"

namespace cli {

// The summary, the payment entries and the comparison table as the window
// shows them. With colour, shaded rows are drawn blue on grey as in the window.
// Without a plan, the reason follows, as the plan window gives it.
std::string FormatText(const Calculation& calc, bool colour);

// "无法列出还款计划: " and the reason, as the plan window heads an empty plan.
std::string NoPlanText(loan::PlanProblem problem);

// One JSON object; see the keys in FormatJson's definition.
std::string FormatJson(const Calculation& calc);

// "month,payment,interest,principal,balance" and one line per month of the
// plan, amounts as two-decimal texts; the heading alone for an empty plan.
// On a calendar with dates, "date" after "month".
std::string FormatCsv(const loan::RepaymentPlan& plan, const loan::PlanCalendar& calendar = {});
// The same columns for a scenario's combined plan, then prepaid and, for a
// combined loan, each part's four columns (commercial_payment, ..., fund_balance).
std::string FormatScenarioCsv(const loan::ScenarioPlan& scenario, const loan::PlanCalendar& calendar = {});
// A short account after the text form: each part of a combined loan, the
// plain plan and the scenario's totals, what it saves, the ignored events
// (those `given` by date named by their date).
std::string FormatScenarioText(const loan::ScenarioPlan& scenario, const loan::LoanScenario& given = {});
// After those, for a plan on the calendar: where the loan stands; with
// `byYear` (or years computed) the totals of each year as a table.
std::string FormatCalendarText(const Calculation& calc, bool byYear);
// The note for an ignored event, by its date when it was given one.
std::string IgnoredNote(const loan::IgnoredEvent& event, const loan::LoanScenario& given);

// --compare: the comparison's table as the window shows it, its columns
// padded; one JSON object (see FormatComparisonJson's definition) of the
// plans read from `files`; the CSV is loan::ComparisonTableText's.
std::string FormatComparisonText(const loan::PlanComparison& comparison);
std::string FormatComparisonJson(const loan::PlanComparison& comparison, const std::vector<std::string>& files);

// Helpers the formats are built from.
std::string JsonString(std::string_view text);
std::string JsonNumber(double value);  // shortest round trip; null for a value that is not finite

}  // namespace cli

// The three forms loancalc prints its results in.
#pragma once

#include <string>
#include <string_view>

#include "cli/calculation.h"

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
std::string FormatCsv(const loan::RepaymentPlan& plan);
// The same columns for a scenario's combined plan, then prepaid and, for a
// combined loan, each part's four columns (commercial_payment, ..., fund_balance).
std::string FormatScenarioCsv(const loan::ScenarioPlan& scenario);
// A short account after the text form: each part of a combined loan, the
// plain plan and the scenario's totals, what it saves, the ignored events.
std::string FormatScenarioText(const loan::ScenarioPlan& scenario);
// The scenario object of FormatJson.
std::string JsonScenario(const loan::ScenarioPlan& scenario);

// Helpers the formats are built from.
std::string JsonString(std::string_view text);
std::string JsonNumber(double value);  // shortest round trip; null for a value that is not finite

}  // namespace cli

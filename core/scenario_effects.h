// What each part of a loan scenario does on its own. A scenario's plan is
// compared with the calculator's plain plan as a whole (ScenarioComparison);
// here the difference is told apart, one effect after the other:
//
//   pricing  the commercial rate at the LPR against the calculator's rate,
//            the whole loan commercial, without events;
//   fund     the provident-fund part: the combined loan against the same
//            loan all commercial (at the same pricing), both without events;
//   events   the prepayments and rate changes: the scenario against the same
//            loan (fund part and pricing as they are) without them.
//
// Each effect compares two plans, the second with the effect, and the steps
// follow one another, so the interest saved by the effects that apply adds
// up to the whole comparison's, to the 分.
#pragma once

#include <optional>

#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/scenario.h"

namespace loan {

struct RecalcOutcome;

struct PlanEffect {
    PlanTotals without;
    PlanTotals with;
    Fen interestSaved = 0;  // without's interest less with's; below 0 when the effect costs more
    int lastMonthWithout = 0;
    int lastMonth = 0;
    int monthsSaved = 0;

    bool operator==(const PlanEffect&) const = default;
};

// The regular payment after the last 减少月供 prepayment that leaves
// something owed: from the month after it, all parts together.
struct LoweredPayment {
    int month = 0;  // the first month that pays it
    Fen payment = 0;

    bool operator==(const LoweredPayment&) const = default;
};

struct ScenarioEffects {
    std::optional<PlanEffect> pricing;  // with an LPR pricing
    std::optional<PlanEffect> fund;     // with a fund part
    std::optional<PlanEffect> events;   // with prepayments or rate changes
    std::optional<LoweredPayment> lowered;
    // Each part's last month, for a combined loan (0 otherwise).
    int commercialLastMonth = 0;
    int fundLastMonth = 0;

    bool operator==(const ScenarioEffects&) const = default;
};

// The effects of `scenario`, whose plan `full` is (as ComputeScenarioPlan
// gives it for the same loan). Nothing for a scenario that cannot be
// computed; an effect whose plan without it cannot be made is left out.
ScenarioEffects ComputeScenarioEffects(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                       double termYears, const LoanScenario& scenario, const ScenarioPlan& full);
ScenarioEffects ComputeScenarioEffects(const RecalcOutcome& outcome, const LoanScenario& scenario,
                                       const ScenarioPlan& full);
// The same for a plan on the calendar (ComputeScenarioPlan over `dated`):
// the plans without an effect run on the same calendar, so that a first
// period counted by days is counted alike on both sides of each effect.
ScenarioEffects ComputeScenarioEffects(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                       double termYears, const DatedScenario& dated, const ScenarioPlan& full);
ScenarioEffects ComputeScenarioEffects(const RecalcOutcome& outcome, const DatedScenario& dated,
                                       const ScenarioPlan& full);

}  // namespace loan

/*
 * Splits the difference between the plain plan and a scenario's plan into pricing, fund and event
 * effects. MakeEffects walks a chain of plans: plain, all commercial at the scenario's pricing,
 * with the fund part, then with events. It reuses plans already in `full` and calls planOf just
 * for the missing links. The public overloads differ in how planOf reruns the loan.
 */
#include "core/scenario_effects.h"

#include "core/recalculate.h"

namespace loan {
namespace {

int LastMonth(const RepaymentPlan& plan) { return plan.rows.empty() ? 0 : plan.rows.back().month; }

// The order of the arguments sets the signs: savings are positive when `with` costs less interest
// or ends sooner.
PlanEffect Effect(const RepaymentPlan& without, const RepaymentPlan& with) {
    PlanEffect e;
    e.without = without.totals;
    e.with = with.totals;
    e.interestSaved = without.totals.interest - with.totals.interest;
    e.lastMonthWithout = LastMonth(without);
    e.lastMonth = LastMonth(with);
    e.monthsSaved = e.lastMonthWithout - e.lastMonth;
    return e;
}

// `s` must be the scenario `full` was made from, because the applied events' indexes point into
// its prepayments.
std::optional<LoweredPayment> Lowered(const LoanScenario& s, const ScenarioPlan& full) {
    std::optional<LoweredPayment> lowered;
    const std::vector<PlanRow>& rows = full.combined.rows;
    for (const AppliedEvent& e : full.applied) {
        if (e.kind != EventKind::Prepayment) {
            continue;
        }
        const Prepayment& p = s.prepayments[static_cast<std::size_t>(e.index)];
        // Rows count from 0 and months from 1, so a prepayment in month 12 finds month 13 at
        // rows[12].
        const auto next = static_cast<std::size_t>(e.month);  // the row of the month after
        if (p.wholeBalance || p.follow != PrepaymentFollow::LowerPayment || next >= rows.size()) {
            continue;
        }
        // Later matches overwrite earlier ones, so the last in applied order remains. Prepayments
        // made in that next month are taken off to leave the regular payment.
        lowered = LoweredPayment{e.month + 1, rows[next].payment - full.Prepaid(e.month + 1)};
    }
    return lowered;
}

// planOf(scenario) gives the scenario's plan over the same loan.
template <typename PlanOf>
ScenarioEffects MakeEffects(const LoanScenario& s, const ScenarioPlan& full, PlanOf planOf) {
    ScenarioEffects effects;
    if (full.fault.problem != ScenarioProblem::None) {
        return effects;
    }
    const bool hasEvents = !s.prepayments.empty() || !s.rateChanges.empty();
    const bool hasFund = full.HasFundPart();
    const bool hasPricing = !s.lpr.lprPercent.empty();

    // The same loan without the events: fund part and pricing as they are.
    LoanScenario withoutEvents = s;
    withoutEvents.prepayments.clear();
    withoutEvents.rateChanges.clear();
    // Owns the rerun plan that noEvents may point into, so it has to live until the effects are
    // computed.
    std::optional<ScenarioPlan> noEventsPlan;
    const RepaymentPlan* noEvents = &full.combined;
    if (hasEvents) {
        noEventsPlan = planOf(withoutEvents);
        // A null pointer marks a link that could not be computed; the effects on either side of it
        // are left out below.
        noEvents = noEventsPlan->fault.problem == ScenarioProblem::None ? &noEventsPlan->combined : nullptr;
    }
    // Then all of it commercial; without the pricing that is the plain plan.
    LoanScenario allCommercial = withoutEvents;
    allCommercial.fundAmount = 0;
    allCommercial.fundRatePercent = 0;
    std::optional<ScenarioPlan> commercialPlan;
    // With a fund but no pricing, the all-commercial link is the plain plan. Without a fund, the
    // plan without events is already all commercial, so the two links coincide.
    const RepaymentPlan* commercial = hasFund ? &full.plain : noEvents;
    if (hasFund && hasPricing) {
        commercialPlan = planOf(allCommercial);
        commercial = commercialPlan->fault.problem == ScenarioProblem::None ? &commercialPlan->combined : nullptr;
    }

    // Neighbouring effects share a plan, so the interest saved telescopes: plans costing 100, 90,
    // 80 and 60 give 10, 10 and 20, together the whole 40.
    if (hasPricing && commercial != nullptr) {
        effects.pricing = Effect(full.plain, *commercial);
    }
    if (hasFund && commercial != nullptr && noEvents != nullptr) {
        effects.fund = Effect(*commercial, *noEvents);
    }
    if (hasEvents && noEvents != nullptr) {
        effects.events = Effect(*noEvents, full.combined);
    }
    effects.lowered = Lowered(s, full);
    if (hasFund) {
        effects.commercialLastMonth = LastMonth(full.commercial);
        effects.fundLastMonth = LastMonth(full.fund);
    }
    return effects;
}

}  // namespace

ScenarioEffects ComputeScenarioEffects(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                       double termYears, const LoanScenario& scenario, const ScenarioPlan& full) {
    // `full` supplies the ends of the chain and this lambda the links between, so the loan
    // arguments must be those `full` was computed with.
    return MakeEffects(scenario, full, [&](const LoanScenario& s) {
        return ComputeScenarioPlan(method, loanAmount, annualRatePercent, termYears, s);
    });
}

ScenarioEffects ComputeScenarioEffects(const RecalcOutcome& outcome, const LoanScenario& scenario,
                                       const ScenarioPlan& full) {
    return MakeEffects(scenario, full, [&](const LoanScenario& s) { return ComputeScenarioPlan(outcome, s); });
}

ScenarioEffects ComputeScenarioEffects(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                       double termYears, const DatedScenario& dated, const ScenarioPlan& full) {
    return MakeEffects(dated.scenario, full, [&](const LoanScenario& s) {
        // The altered scenario is paired with the original calendar again, while the third member
        // starts empty and is not copied from `dated`.
        return ComputeScenarioPlan(method, loanAmount, annualRatePercent, termYears,
                                   DatedScenario{s, dated.calendar, {}});
    });
}

ScenarioEffects ComputeScenarioEffects(const RecalcOutcome& outcome, const DatedScenario& dated,
                                       const ScenarioPlan& full) {
    return MakeEffects(dated.scenario, full, [&](const LoanScenario& s) {
        return ComputeScenarioPlan(outcome, DatedScenario{s, dated.calendar, {}});
    });
}

}  // namespace loan

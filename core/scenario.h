// The plan of a loan scenario (core/scenario_types.h): the calculator's loan
// with an optional provident-fund part, prepayments and rate changes, in
// whole 分 as every plan.
//
// Each part of the loan is a plan of its own with its own rate, the same
// method and the same term; the combined plan adds the two month by month.
// Within a month the events apply in one order: rate changes first (from
// that month's interest on; LPR repricings before the rate changes given,
// each list in its own order), then the month's payment of each part, then
// the prepayments in the order given (at the month's end).
//
// What a scenario must be to run is scenario_checks.h; what its faults and
// ignored events say to the user, scenario_messages.h.
#pragma once

#include "core/loan_inputs.h"
#include "core/plan.h"
#include "core/scenario_types.h"

namespace loan {

struct RecalcOutcome;

// The plan of the calculator's loan (method, loan, rate and term as for
// ComputeRepaymentPlan) under a scenario. Without a fund part and events the
// combined plan is the plain plan, row by row.
//
// Payments that events recompute: equal installments pay the annuity of the
// balance over the months left at the rate in force, rounded to the nearest
// 分 (at a zero rate the balance / months left, as the plan does); equal
// principal repays the balance / months left after a 减少月供 prepayment and
// keeps its principal part through a rate change. The months left count to
// the loan's last month as it stands before the event: the term's end, or
// the sooner end a 缩短年限 prepayment brought.
ScenarioPlan ComputeScenarioPlan(RepaymentMethod method, double loanAmount, double annualRatePercent, double termYears,
                                 const LoanScenario& scenario);

// The same over what a recalculation computed, using its monthly payment.
ScenarioPlan ComputeScenarioPlan(const RecalcOutcome& outcome, const LoanScenario& scenario);

// The comparison ComputeScenarioPlan makes, for a caller that changed the
// plans after it (the first period counted by days).
ScenarioComparison CompareWithPlain(const RepaymentPlan& plain, const RepaymentPlan& scenario);

}  // namespace loan

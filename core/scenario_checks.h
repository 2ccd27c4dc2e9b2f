// What a scenario must be for its plan: the checks the run makes before it
// starts, and the rate an LPR value gives, which the checks and the run share.
#pragma once

#include <cstddef>

#include "core/scenario_types.h"

namespace loan {

// The first thing that makes the scenario unusable over a loan of `loan` 分,
// in the order the user gives it: the fund part, the prepayments, the rate
// changes, the LPR. No fault (ScenarioProblem::None) when there is none.
ScenarioFault CheckScenario(const LoanScenario& scenario, Fen loan);

// The LPR value's rate with the spread: the sum to the nearest 1e-10 %, so
// that 4.65 % less 30 bp is the double nearest 4.35, not the double sum
// 4.3500000000000005. Rates far beyond any loan's keep the sum.
double LprRate(const LprPricing& lpr, std::size_t value);

}  // namespace loan

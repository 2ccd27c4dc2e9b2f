// The plan window's boxes for the saved plan of tests/support/combined_plan_file.h:
// its fund part, its prepayment and its rate change as a user types them.
#pragma once

#include "tests/support/combined_plan_file.h"
#include "window/plan_scenario.h"

namespace combined_plan {

inline ScenarioInputs Scenario() {
    ScenarioInputs in;
    in.fundAmount = "10";
    in.fundRate = "2.85";
    in.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    in.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    return in;
}

}  // namespace combined_plan

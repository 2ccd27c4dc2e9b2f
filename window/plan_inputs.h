// What the plan window's scenario section holds: the texts its boxes hold and
// its events, and the scenario they give. The section (window/plan_scenario.h)
// and the stored values (window/plan_stored.h) both stand on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/plan_record.h"
#include "core/scenario_types.h"

// The boxes as typed: amounts in 万元, rates in percent, the spread in basis
// points. The events are kept as the core keeps them (amounts in 元).
struct ScenarioInputs {
    std::string fundAmount;  // 万元
    std::string fundRate;
    bool lprPriced = false;
    std::string lpr;  // "4.65,4.30,3.95"
    std::string spread;
    std::string reprice;  // empty: the 13th month
    std::vector<loan::Prepayment> prepayments;
    std::vector<loan::RateChange> rateChanges;

    bool operator==(const ScenarioInputs&) const = default;
};

using loan::kYuanPerWan;

// The section's boxes and events as a saved plan keeps them, and back.
loan::ScenarioTexts RecordScenario(const ScenarioInputs& in);
ScenarioInputs WindowScenario(const loan::ScenarioTexts& texts);

// The scenario the boxes give, by the core's reading of a saved plan's boxes
// (loan::SetUpScenario): boxes read as the calculator reads its own (a text
// that is not a number counts as 0); an LPR list that does not read gives
// its reason in `problem` and no LPR pricing.
loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem);

// The text without the blanks and tabs at its ends.
std::string_view Trimmed(std::string_view text);

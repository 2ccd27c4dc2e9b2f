// One run of the window's recalculation over the command line's texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/adapters.h"
#include "cli/options.h"
#include "core/plan.h"
#include "core/recalculate.h"
#include "core/scenario.h"

namespace cli {

struct Calculation {
    loan::RecalcOutcome outcome;
    std::string summary;
    std::vector<std::string> payments;
    std::vector<ListRow> comparison;
    // The month-by-month plan of the same recalculation; under a scenario its
    // combined plan (empty when the scenario cannot be computed).
    loan::RepaymentPlan plan;
    std::optional<loan::ScenarioPlan> scenario;  // when the options give one
};

// The term box's rule: a text whose leading whole number is above 100 is
// replaced by "100"; any other text stays as it is.
std::string TermBoxText(std::string text);

Calculation Calculate(const Options& options);

}  // namespace cli

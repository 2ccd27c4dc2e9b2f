// One run of the window's recalculation over the command line's texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/adapters.h"
#include "cli/options.h"
#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/plan_standing.h"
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
    // The plan on the calendar, when the options give dates: the dates it
    // runs on, or why they do not hold (then there is no plan at all).
    loan::PlanCalendar calendar;
    loan::DatesFault datesFault;
    // With a first payment date and a day (options.asOf): where the loan stands.
    std::optional<loan::Standing> standing;
    // With a first payment date or --by-year: the totals of each year.
    std::optional<std::vector<loan::YearTotals>> years;
    // The scenario as given, with its events' dates (the plan's has months).
    loan::LoanScenario given;
};

// The term box's rule: a text whose leading whole number is above 100 is
// replaced by "100"; any other text stays as it is.
std::string TermBoxText(std::string text);

Calculation Calculate(const Options& options);

}  // namespace cli

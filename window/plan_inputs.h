// What the plan window's scenario section holds: the texts its boxes hold and
// its events, and the scenario they give. The section (window/plan_scenario.h)
// and the stored values (window/plan_stored.h) both stand on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/scenario_types.h"

// The boxes as typed: amounts in 万元, rates in percent, the spread in basis
// points, dates YYYY-MM-DD. The events are kept as the core keeps them
// (amounts in 元; an event given by date has month 0 and its date beside it).
struct ScenarioInputs {
    std::string fundAmount;  // 万元
    std::string fundRate;
    bool lprPriced = false;
    std::string lpr;  // "4.65,4.30,3.95"
    std::string spread;
    std::string reprice;  // empty: the 13th month
    std::vector<loan::Prepayment> prepayments;
    std::vector<loan::RateChange> rateChanges;
    // The plan on the calendar: the first payment date (empty: a plan of
    // months), the loan date (empty: the first period a whole month), the
    // LPR's repricing day, and the dates of events given by date, at the
    // events' places (as in loan::LoanScenario: none past the list's end,
    // which holds no trailing none).
    std::string firstPayment;
    std::string loanDate;
    loan::RepricingDay repricing = loan::RepricingDay::ByMonth;
    std::vector<std::optional<loan::Date>> prepaymentDates;
    std::vector<std::optional<loan::Date>> rateChangeDates;

    bool operator==(const ScenarioInputs&) const = default;
};

inline constexpr double kYuanPerWan = 10000;

// The scenario the boxes give. Boxes read as the calculator reads its own
// (a text that is not a number counts as 0); an LPR list that does not read
// gives its reason in `problem` and no LPR pricing.
loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem);

// The date of an event at its place (ScenarioInputs::prepaymentDates or ::rateChangeDates).
std::optional<loan::Date> EventDateAt(const std::vector<std::optional<loan::Date>>& dates, std::size_t index);

// The text without the blanks and tabs at its ends.
std::string_view Trimmed(std::string_view text);

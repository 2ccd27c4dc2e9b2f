#include "window/plan_inputs.h"

#include <utility>

namespace {

// A list of dates beside events holds no none at its end (as the window keeps it).
std::vector<std::optional<loan::Date>> WithoutTrailingNone(std::vector<std::optional<loan::Date>> dates) {
    while (!dates.empty() && !dates.back()) {
        dates.pop_back();
    }
    return dates;
}

std::string DateBoxText(const std::optional<loan::Date>& date) { return date ? loan::DateText(*date) : std::string(); }

}  // namespace

loan::ScenarioTexts RecordScenario(const ScenarioInputs& in, const loan::PlanDates& dates) {
    loan::ScenarioTexts texts;
    texts.fundAmount = in.fundAmount;
    texts.fundRate = in.fundRate;
    texts.lprPriced = in.lprPriced;
    texts.lpr = in.lpr;
    texts.spread = in.spread;
    texts.reprice = in.reprice;
    texts.prepayments = in.prepayments;
    texts.rateChanges = in.rateChanges;
    texts.prepaymentDates = in.prepaymentDates;
    texts.rateChangeDates = in.rateChangeDates;
    texts.dates = dates;
    return texts;
}

ScenarioInputs WindowScenario(const loan::ScenarioTexts& texts) {
    ScenarioInputs in;
    in.fundAmount = texts.fundAmount;
    in.fundRate = texts.fundRate;
    in.lprPriced = texts.lprPriced;
    in.lpr = texts.lpr;
    in.spread = texts.spread;
    in.reprice = texts.reprice;
    in.prepayments = texts.prepayments;
    in.rateChanges = texts.rateChanges;
    in.prepaymentDates = WithoutTrailingNone(texts.prepaymentDates);
    in.rateChangeDates = WithoutTrailingNone(texts.rateChangeDates);
    // A dated event's month is its date's; the window keeps it as 0.
    for (std::size_t i = 0; i < in.prepaymentDates.size() && i < in.prepayments.size(); ++i) {
        in.prepayments[i].month = in.prepaymentDates[i] ? 0 : in.prepayments[i].month;
    }
    for (std::size_t i = 0; i < in.rateChangeDates.size() && i < in.rateChanges.size(); ++i) {
        in.rateChanges[i].month = in.rateChangeDates[i] ? 0 : in.rateChanges[i].month;
    }
    in.firstPayment = DateBoxText(texts.dates.firstPayment);
    in.loanDate = DateBoxText(texts.dates.loanDate);
    in.repricing = texts.dates.repricing;
    return in;
}

loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem) {
    loan::ScenarioSetup setup = loan::SetUpScenario(RecordScenario(in));
    if (problem != nullptr) {
        *problem = std::move(setup.problem);
    }
    return std::move(setup.scenario);
}

std::optional<loan::Date> EventDateAt(const std::vector<std::optional<loan::Date>>& dates, std::size_t index) {
    return index < dates.size() ? dates[index] : std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

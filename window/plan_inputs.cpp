#include "window/plan_inputs.h"

#include <utility>

loan::ScenarioTexts RecordScenario(const ScenarioInputs& in) {
    loan::ScenarioTexts texts;
    texts.fundAmount = in.fundAmount;
    texts.fundRate = in.fundRate;
    texts.lprPriced = in.lprPriced;
    texts.lpr = in.lpr;
    texts.spread = in.spread;
    texts.reprice = in.reprice;
    texts.prepayments = in.prepayments;
    texts.rateChanges = in.rateChanges;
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
    return in;
}

loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem) {
    loan::ScenarioSetup setup = loan::SetUpScenario(RecordScenario(in));
    if (problem != nullptr) {
        *problem = std::move(setup.problem);
    }
    return std::move(setup.scenario);
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

#include "cli/calculation.h"

namespace cli {

std::string TermBoxText(std::string text) {
    if (loan::ParseLeadingInt(text) > 100) {
        return "100";
    }
    return text;
}

Calculation Calculate(const Options& options) {
    TextInputs inputs;
    inputs.SetMethod(options.method);
    inputs.SetText(loan::Input::HousePrice, options.price);
    inputs.SetText(loan::Input::HouseArea, options.area);
    inputs.SetText(loan::Input::BasementPrice, options.basementPrice);
    inputs.SetText(loan::Input::BasementArea, options.basementArea);
    inputs.SetChecked(loan::Input::BasementFinanced, options.basementFinanced);
    inputs.SetText(loan::Input::DownPayment, options.down);
    inputs.SetText(loan::Input::Rate, options.rate);
    inputs.SetText(loan::Input::Term, TermBoxText(options.years));

    DiscardingSettings settings;
    CollectingPaymentBox payments;
    CollectingSummary summary;
    RowList comparison;
    loan::RecalcIo io{inputs, settings, payments, summary, comparison};

    Calculation result;
    result.outcome = loan::Recalculate(io);
    result.summary = summary.Text();
    result.payments = payments.Entries();
    result.comparison = comparison.Rows();
    if (options.HasScenario()) {
        result.scenario = loan::ComputeScenarioPlan(result.outcome, options.scenario);
        const bool loanFault = result.scenario->fault.problem == loan::ScenarioProblem::Loan;
        result.plan = loanFault ? result.scenario->plain : result.scenario->combined;
    } else {
        result.plan = loan::ComputeRepaymentPlan(result.outcome);
    }
    return result;
}

}  // namespace cli

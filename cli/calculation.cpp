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
    inputs.SetEditText(loan::kEditHousePrice, options.price);
    inputs.SetEditText(loan::kEditHouseArea, options.area);
    inputs.SetEditText(loan::kEditBasementPrice, options.basementPrice);
    inputs.SetEditText(loan::kEditBasementArea, options.basementArea);
    inputs.SetChecked(loan::kCheckBasement, options.basementFinanced);
    inputs.SetEditText(loan::kEditDownPayment, options.down);
    inputs.SetEditText(loan::kEditRate, options.rate);
    inputs.SetEditText(loan::kEditTerm, TermBoxText(options.years));
    inputs.SetChecked(loan::kRadioInstallment, options.method == loan::RepaymentMethod::EqualInstallment);
    inputs.SetChecked(loan::kRadioPrincipal, options.method == loan::RepaymentMethod::EqualPrincipal);

    DiscardingSettings settings;
    CollectingPaymentBox payments;
    CollectingSummary summary;
    RowList comparison;
    loan::RecalcIo io{inputs, settings, payments, summary, comparison};

    Calculation result;
    // Always ready: there is no loading phase to guard against.
    result.outcome = *loan::Recalculate(true, io);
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

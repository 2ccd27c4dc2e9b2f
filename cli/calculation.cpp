/*
 * Runs the window's recalculation on the option texts and gathers what the output needs into one
 * Calculation. The texts go into in-memory controls, Recalculate works on those, and their
 * contents are copied out. A plan or a scenario plan is then computed from the outcome, on a
 * calendar if dates were given, and the standing and yearly totals are taken from it last. Dates
 * that do not hold end the run before any plan is made.
 */
#include "cli/calculation.h"

namespace cli {

std::string TermBoxText(std::string text) {
    // The leading number alone decides: "101" and "250 years" both become "100", while "100" and
    // "30" come back unchanged.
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
    // The views are filled while Recalculate runs, so they are read after it and not before.
    result.summary = summary.Text();
    result.payments = payments.Entries();
    result.comparison = comparison.Rows();
    result.given = options.scenario;
    if (!options.HasDates()) {
        if (options.HasScenario()) {
            result.scenario = loan::ComputeScenarioPlan(result.outcome, options.scenario);
        } else {
            result.plan = loan::ComputeRepaymentPlan(result.outcome);
        }
    } else {
        const loan::DatedScenario dated = loan::ResolveDates(options.scenario, options.dates);
        result.datesFault = dated.fault;
        if (dated.fault.problem != loan::DatesProblem::None) {
            return result;
        }
        result.calendar = dated.calendar;
        if (options.HasScenario()) {
            result.scenario = loan::ComputeScenarioPlan(result.outcome, dated);
        } else {
            result.plan = loan::ComputeRepaymentPlan(result.outcome, dated.calendar);
        }
    }
    if (result.scenario) {
        const bool loanFault = result.scenario->fault.problem == loan::ScenarioProblem::Loan;
        // A fault in the loan itself takes the plain plan; otherwise the combined one is used,
        // even when the scenario has another fault.
        result.plan = loanFault ? result.scenario->plain : result.scenario->combined;
    }
    const loan::ScenarioPlan* scenario = result.scenario ? &*result.scenario : nullptr;
    if (result.calendar.HasDates() && options.asOf) {
        result.standing = scenario ? loan::StandingOn(*scenario, result.calendar, *options.asOf)
                                   : loan::StandingOn(result.plan, result.calendar, *options.asOf);
    }
    // Without dates, --by-year still gets its totals, from a calendar that holds none.
    if (result.calendar.HasDates() || options.byYear) {
        result.years = scenario ? loan::TotalsByYear(*scenario, result.calendar)
                                : loan::TotalsByYear(result.plan, result.calendar);
    }
    return result;
}

}  // namespace cli

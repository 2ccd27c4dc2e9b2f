// loancalc: the calculator's numbers on the command line.
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/plan.h"
#include "core/scenario_messages.h"

namespace {

// Standard output that took everything written to it; otherwise says so on
// standard error. The exit status for a failed write is 1.
bool Flushed() {
    std::cout.flush();
    if (std::cout) {
        return true;
    }
    std::cerr << "loancalc: cannot write to standard output\n";
    return false;
}

// The day on this machine's clock, in its time zone: the core keeps no clock.
loan::Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::CommandLine command = cli::ParseCommandLine(args);
    if (command.action == cli::CommandLine::Action::Fail) {
        std::cerr << command.error << '\n';
        return command.exitStatus;
    }
    if (command.action == cli::CommandLine::Action::Help || command.action == cli::CommandLine::Action::Version) {
        std::cout << (command.action == cli::CommandLine::Action::Help ? cli::UsageText() : cli::VersionText());
        return Flushed() ? 0 : 1;
    }

    cli::Options options = command.options;
    if (options.dates.firstPayment && !options.asOf) {
        options.asOf = Today();
    }
    const cli::Calculation calc = cli::Calculate(options);
    // Dates that do not hold together, and events that do not fit the loan
    // (a fund part larger than the loan, a rate at which no plan can be
    // made), are a bad command line too.
    if (calc.datesFault.problem != loan::DatesProblem::None) {
        std::cerr << cli::DatesFaultMessage(options, calc.datesFault) << '\n';
        return cli::kUsageError;
    }
    const loan::ScenarioPlan* scenario = calc.scenario ? &*calc.scenario : nullptr;
    const loan::ScenarioProblem fault = scenario ? scenario->fault.problem : loan::ScenarioProblem::None;
    if (fault != loan::ScenarioProblem::None && fault != loan::ScenarioProblem::Loan) {
        std::cerr << cli::ScenarioFaultMessage(options, scenario->fault) << '\n';
        return cli::kUsageError;
    }
    const bool usableScenario = scenario && fault == loan::ScenarioProblem::None;
    switch (options.output) {
        case cli::OutputMode::Text:
            std::cout << cli::FormatText(calc, isatty(STDOUT_FILENO) != 0);
            if (usableScenario) {
                std::cout << cli::FormatScenarioText(*scenario, calc.given);
            }
            std::cout << cli::FormatCalendarText(calc, options.byYear);
            break;
        case cli::OutputMode::Json:
            std::cout << cli::FormatJson(calc);
            break;
        case cli::OutputMode::Csv:
            std::cout << (scenario ? cli::FormatScenarioCsv(*scenario, calc.calendar)
                                   : cli::FormatCsv(calc.plan, calc.calendar));
            if (usableScenario) {
                for (const loan::IgnoredEvent& e : scenario->ignored) {
                    std::cerr << "loancalc: note: " << cli::IgnoredNote(e, calc.given) << '\n';
                }
            }
            break;
    }
    // A plan that cannot be made leaves the CSV a heading alone: say why, and
    // do not let a script take it for an empty but successful plan.
    const bool noPlan = options.output == cli::OutputMode::Csv && calc.plan.problem != loan::PlanProblem::None;
    if (noPlan) {
        std::cerr << "loancalc: " << cli::NoPlanText(calc.plan.problem) << '\n';
    }
    if (!Flushed()) {
        return 1;
    }
    return noPlan ? 1 : 0;
}

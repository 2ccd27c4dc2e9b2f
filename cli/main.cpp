// loancalc: the calculator's numbers on the command line.
#include <unistd.h>

#include <ctime>
#include <optional>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/saved_plans.h"
#include "core/plan.h"
#include "core/plan_compare.h"
#include "core/plan_file.h"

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

// --compare: the plan files side by side; a file that does not read is a bad
// command line, and nothing is printed.
int Compare(const cli::Options& options) {
    std::vector<loan::PlanRecord> records;
    for (const std::string& file : options.compareFiles) {
        loan::PlanFileRead read = cli::ReadPlanFileAt(file);
        if (!read.record) {
            std::cerr << "loancalc: --compare " << cli::Quoted(file) << ": " << read.error << '\n';
            return cli::kUsageError;
        }
        records.push_back(std::move(*read.record));
    }
    const loan::PlanComparison comparison = loan::ComparePlans(records);
    switch (options.output) {
        case cli::OutputMode::Text:
            std::cout << cli::FormatComparisonText(comparison);
            break;
        case cli::OutputMode::Json:
            std::cout << cli::FormatComparisonJson(comparison, options.compareFiles);
            break;
        case cli::OutputMode::Csv:
            std::cout << loan::ComparisonTableText(comparison, ',');
            break;
    }
    return Flushed() ? 0 : 1;
}

// --plan: the options the plan file and the command line make together, and
// their record (what --save writes); or the one-line reason they make none.
struct PlanStart {
    cli::Options options;
    loan::PlanRecord record;
    std::string error;
};

PlanStart StartFromPlanFile(const cli::Options& given) {
    PlanStart start;
    const std::string named = "loancalc: --plan " + cli::Quoted(given.planFile) + ": ";
    loan::PlanFileRead read = cli::ReadPlanFileAt(given.planFile);
    if (!read.record) {
        start.error = named + read.error;
        return start;
    }
    start.record = cli::Overridden(std::move(*read.record), given);
    std::string problem;
    start.options = cli::OptionsOf(start.record, given, &problem);
    if (!problem.empty()) {
        // An --lpr given is read as it is parsed: the list that does not read is the file's.
        start.error = named + problem;
        return start;
    }
    const std::string pairing = cli::PairingProblem(start.options);
    if (!pairing.empty()) {
        start.error = "loancalc: " + pairing;
    }
    return start;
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

    if (!command.options.compareFiles.empty()) {
        return Compare(command.options);
    }

    cli::Options options = command.options;
    std::optional<loan::PlanRecord> planRecord;
    if (!options.planFile.empty()) {
        PlanStart start = StartFromPlanFile(options);
        if (!start.error.empty()) {
            std::cerr << start.error << '\n';
            return cli::kUsageError;
        }
        options = std::move(start.options);
        planRecord = std::move(start.record);
    }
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
    // The plan is saved as given, whether or not a plan can be made of it
    // (the window saves its boxes as they are); a record the file cannot
    // hold is a bad command line, a file that cannot be written a failed write.
    if (!options.saveFile.empty()) {
        const loan::PlanFileWrite file = loan::WritePlanFile(planRecord ? *planRecord : cli::RecordOf(options));
        const std::string named = "loancalc: --save " + cli::Quoted(options.saveFile) + ": ";
        if (!file.error.empty()) {
            std::cerr << named << file.error << '\n';
            return cli::kUsageError;
        }
        const std::string error = cli::ReplaceFileWhole(options.saveFile, file.bytes);
        if (!error.empty()) {
            std::cerr << named << error << '\n';
            return 1;
        }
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

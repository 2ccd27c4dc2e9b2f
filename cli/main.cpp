// loancalc: the calculator's numbers on the command line.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/plan.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::CommandLine command = cli::ParseCommandLine(args);
    if (command.action == cli::CommandLine::Action::Fail) {
        std::cerr << command.error << '\n';
        return command.exitStatus;
    }
    if (command.action == cli::CommandLine::Action::Help) {
        std::cout << cli::UsageText() << std::flush;
        return std::cout ? 0 : 1;
    }

    const cli::Calculation calc = cli::Calculate(command.options);
    switch (command.options.output) {
        case cli::OutputMode::Text:
            std::cout << cli::FormatText(calc, isatty(STDOUT_FILENO) != 0);
            break;
        case cli::OutputMode::Json:
            std::cout << cli::FormatJson(calc);
            break;
        case cli::OutputMode::Csv:
            std::cout << cli::FormatCsv(cli::RepaymentPlan(calc.outcome));
            break;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "loancalc: cannot write the results\n";
        return 1;
    }
    return 0;
}

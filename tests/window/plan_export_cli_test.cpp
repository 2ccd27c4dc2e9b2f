// The plan window's export against the command line: for the calculator's
// inputs and a scenario typed into the window's section, the table the
// window writes is, below its Chinese heading, what loancalc --csv prints for
// the same inputs given as options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/plan_table.h"
#include "window/plan_scenario.h"
#include "window/plan_text.h"

namespace {

using loan::LoanPart;
using loan::PrepaymentFollow;

std::string Rows(const std::string& csv) { return csv.substr(csv.find('\n') + 1); }

cli::Calculation Loancalc(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const cli::CommandLine command = cli::ParseCommandLine(views);
    EXPECT_EQ(command.action, cli::CommandLine::Action::Run) << command.error;
    return cli::Calculate(command.options);
}

TEST(PlanExport, TheWindowsTableIsTheCommandLinesCsv) {
    struct Case {
        std::vector<std::string> calculator;  // as options, the texts typed into the calculator
        ScenarioInputs section;               // what the window's section holds
        std::vector<std::string> scenario;    // the same as options
    };
    const std::vector<std::string> worked = {"--price", "5000",   "--area", "100",     "--down",
                                             "30",      "--rate", "6",      "--years", "20"};
    const std::vector<std::string> home = {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30"};
    ScenarioInputs combined;
    combined.fundAmount = "10";
    combined.fundRate = "2.85";
    combined.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                            {60, 0, true, PrepaymentFollow::ShortenTerm, LoanPart::Fund}};
    combined.rateChanges = {{61, 4.9, LoanPart::Commercial}};
    ScenarioInputs lpr;
    lpr.lprPriced = true;
    lpr.lpr = "4.65,4.30,3.95";
    lpr.spread = "-30";
    ScenarioInputs fund;
    fund.fundAmount = "70";
    fund.fundRate = "2.6";
    fund.prepayments = {{24, 400000, false, PrepaymentFollow::LowerPayment, {}}};
    const Case kCases[] = {
        {worked, {}, {}},
        {worked,
         combined,
         {"--fund-amount", "100000", "--fund-rate", "2.85", "--prepay", "12:50000:lower", "--prepay", "60:all:fund",
          "--rate-change", "61:4.9"}},
        {home, lpr, {"--lpr", "4.65,4.30,3.95", "--spread-bp", "-30"}},
        {home, fund, {"--fund-amount", "700000", "--fund-rate", "2.6", "--prepay", "24:400000:lower"}},
        {[&] {
             std::vector<std::string> principal = worked;
             principal.insert(principal.end(), {"--method", "principal"});
             return principal;
         }(),
         combined,
         {"--fund-amount", "100000", "--fund-rate", "2.85", "--prepay", "12:50000:lower", "--prepay", "60:all:fund",
          "--rate-change", "61:4.9"}},
    };
    for (const Case& c : kCases) {
        std::string trace;
        for (const std::string& arg : c.scenario) trace += arg + " ";
        SCOPED_TRACE(trace);
        // The window: the calculator's recalculation, the section's scenario over it.
        const cli::Calculation calculator = Loancalc(c.calculator);
        std::string problem;
        const loan::LoanScenario scenario = ScenarioFromInputs(c.section, &problem);
        ASSERT_EQ(problem, "");
        const loan::PlanTable table =
            scenario.IsPlain() ? loan::MakePlanTable(loan::ComputeRepaymentPlan(calculator.outcome))
                               : loan::MakePlanTable(loan::ComputeScenarioPlan(calculator.outcome, scenario));
        const std::string window = PlanTableText(table, ',', "\n", false);

        // The command line, with the same inputs as options.
        std::vector<std::string> args = c.calculator;
        args.insert(args.end(), c.scenario.begin(), c.scenario.end());
        args.push_back("--csv");
        const cli::Calculation line = Loancalc(args);
        const std::string csv = line.scenario ? cli::FormatScenarioCsv(*line.scenario) : cli::FormatCsv(line.plan);

        ASSERT_GT(table.rows.size(), 100u);
        EXPECT_EQ(Rows(window), Rows(csv)) << "the rows, cell for cell";
        EXPECT_EQ(std::count(window.begin(), window.end(), '\n'), std::count(csv.begin(), csv.end(), '\n'));
    }
}

}  // namespace

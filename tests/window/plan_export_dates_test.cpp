// The plan window's export on the calendar against the command line: with
// the dates and the events by date typed into the window's section, the
// table the window writes is, below its Chinese heading, what loancalc
// --csv prints with the same dates given as options, the date column
// after the month.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/calendar_plan.h"
#include "core/plan_table.h"
#include "window/plan_scenario.h"
#include "window/plan_text.h"

namespace {

using loan::Date;
using loan::LoanPart;
using loan::PrepaymentFollow;

// Checks that the dates typed into the window's section give the same table as loancalc's date
// options. The section's texts become a scenario, ResolveDates places it on a calendar, and that
// calendar goes both into the plan's computation and into the table with its date column. The
// other side passes the calculator's options and the case's options through Loancalc together.
// Headings are checked separately on each side, the rest as one text, so each case's section and
// options must be kept in step.
cli::Calculation Loancalc(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const cli::CommandLine command = cli::ParseCommandLine(views);
    EXPECT_EQ(command.action, cli::CommandLine::Action::Run) << command.error;
    return cli::Calculate(command.options);
}

TEST(PlanExportDates, TheWindowsDatedTableIsTheCommandLinesCsv) {
    struct Case {
        ScenarioInputs section;
        std::vector<std::string> options;  // the same as options
    };
    const std::vector<std::string> home = {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30"};
    ScenarioInputs plain;
    plain.firstPayment = "2027-01-31";
    plain.loanDate = "2026-12-20";
    ScenarioInputs dated;
    dated.firstPayment = "2027-01-20";
    dated.loanDate = "2026-12-10";
    // In units of 万: 30 here is the 300000 元 of --fund-amount.
    dated.fundAmount = "30";
    dated.fundRate = "3.1";
    dated.lprPriced = true;
    dated.lpr = "4.2,3.95,3.85";
    dated.spread = "-20";
    dated.repricing = loan::RepricingDay::Anniversary;
    dated.prepayments = {{12, 50000, false, PrepaymentFollow::ShortenTerm, {}},
                         {0, 100000, false, PrepaymentFollow::LowerPayment, LoanPart::Commercial}};
    // Matched to prepayments by index, so the nullopt must stay: without it the date would move to
    // the first event, which goes by month 12. The second event has month 0 because its date
    // places it, as 2028-06-21:100000:lower:commercial does.
    dated.prepaymentDates = {std::nullopt, Date{2028, 6, 21}};
    dated.rateChanges = {{0, 2.85, LoanPart::Fund}};
    dated.rateChangeDates = {Date{2029, 1, 1}};
    const Case kCases[] = {
        {plain, {"--first-payment", "2027-01-31", "--loan-date", "2026-12-20"}},
        {dated, {"--first-payment", "2027-01-20",
                 "--loan-date",     "2026-12-10",
                 "--fund-amount",   "300000",
                 "--fund-rate",     "3.1",
                 "--lpr",           "4.2,3.95,3.85",
                 "--spread-bp",     "-20",
                 "--repricing",     "anniversary",
                 "--prepay",        "12:50000",
                 "--prepay",        "2028-06-21:100000:lower:commercial",
                 "--rate-change",   "2029-01-01:2.85:fund"}},
    };
    for (const Case& c : kCases) {
        std::string trace;
        for (const std::string& arg : c.options) trace += arg + " ";
        SCOPED_TRACE(trace);
        // The window: the calculator's recalculation, the section's scenario on its dates over it.
        const cli::Calculation calculator = Loancalc(home);
        // Shared by the reading of the scenario and of the dates; it must still be empty after
        // both before the results are used.
        std::string problem;
        const loan::LoanScenario scenario = ScenarioFromInputs(c.section, &problem);
        const loan::DatedScenario onDates = loan::ResolveDates(scenario, PlanDatesFromInputs(c.section, &problem));
        ASSERT_EQ(problem, "");
        ASSERT_EQ(onDates.fault.problem, loan::DatesProblem::None);
        // The branch follows the events and rates alone: the plain case has dates and still takes
        // the repayment plan, which gets the calendar as an argument. The scenario plan finds it
        // inside onDates.
        const loan::PlanTable table =
            scenario.IsPlain()
                ? loan::MakePlanTable(loan::ComputeRepaymentPlan(calculator.outcome, onDates.calendar),
                                      onDates.calendar)
                : loan::MakePlanTable(loan::ComputeScenarioPlan(calculator.outcome, onDates), onDates.calendar);
        const std::string window = PlanTableText(table, ',', "\n", false);
        EXPECT_EQ(window.substr(0, window.find(',', window.find(',') + 1)), "期数,还款日期");

        std::vector<std::string> args = home;
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("--csv");
        // The calculator's options are parsed a second time here, now with the case's own, so
        // nothing computed for the window's side is reused.
        const cli::Calculation line = Loancalc(args);
        const std::string csv = line.scenario ? cli::FormatScenarioCsv(*line.scenario, line.calendar)
                                              : cli::FormatCsv(line.plan, line.calendar);
        // 30 years times 12 payments, checked first so that the comparison below is known to cover
        // the full term.
        ASSERT_EQ(table.rows.size(), 360u);
        // The first 11 characters are month and date with their two commas, which puts the date
        // column second.
        EXPECT_EQ(csv.substr(0, 11), "month,date,");
        EXPECT_EQ(window.substr(window.find('\n')), csv.substr(csv.find('\n'))) << "the rows, cell for cell";
    }
}

}  // namespace

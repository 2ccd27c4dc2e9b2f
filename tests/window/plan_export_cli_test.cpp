// The plan window's export against the command line: for the calculator's
// inputs and a scenario typed into the window's section, the table the
// window writes is, below its Chinese heading, what loancalc --csv prints for
// the same inputs given as options; on the calendar too, the dates typed into
// the section given as loancalc's date options.
#include <gtest/gtest.h>

#include <algorithm>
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

// Runs each loan case along two paths and compares the resulting tables as text. On the window
// path the calculator's options go through Loancalc, ScenarioFromInputs turns the section's texts
// into a scenario, and PlanTableText writes the computed table. On the other path the same case,
// spelled as options with --csv, goes through Loancalc alone. Headings differ in language, so only
// what follows the first newline is compared. Every case therefore holds its scenario twice, as
// section inputs and as options, and the two must be edited together.
std::string Rows(const std::string& csv) { return csv.substr(csv.find('\n') + 1); }

// Parses and calculates in one step, as the views only point into args and must not outlive it. A
// parse failure is recorded with EXPECT, since a gtest ASSERT cannot be used in a function that
// returns a value; the calculation then still runs on the options as parsed.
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
    // The section takes the fund amount in units of 万, the option in 元: "10" here is --fund-amount
    // 100000 below, and "70" is 700000.
    ScenarioInputs combined;
    combined.fundAmount = "10";
    combined.fundRate = "2.85";
    // A prepayment of the whole balance carries amount 0 and the flag true, so the second entry is
    // spelled 60:all:fund as an option. The first, with no part chosen, is 12:50000:lower.
    combined.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                            {60, 0, true, PrepaymentFollow::ShortenTerm, LoanPart::Fund}};
    // The option 61:4.9 names no part, while the section's event says Commercial outright; the
    // case holds only if both mean the same part.
    combined.rateChanges = {{61, 4.9, LoanPart::Commercial}};
    ScenarioInputs lpr;
    lpr.lprPriced = true;
    // The texts match the options character for character, the trailing zero of 4.30 included. The
    // spread is in basis points: -30 takes 0.30 off, so 4.65 gives 4.35 percent.
    lpr.lpr = "4.65,4.30,3.95";
    lpr.spread = "-30";
    ScenarioInputs fund;
    fund.fundAmount = "70";
    fund.fundRate = "2.6";
    fund.prepayments = {{24, 400000, false, PrepaymentFollow::LowerPayment, {}}};
    // The first case has an empty section and no extra options, so it exercises the plain plan and
    // FormatCsv; the others bring a scenario and take the other branch on both sides.
    const Case kCases[] = {
        {worked, {}, {}},
        {worked,
         combined,
         {"--fund-amount", "100000", "--fund-rate", "2.85", "--prepay", "12:50000:lower", "--prepay", "60:all:fund",
          "--rate-change", "61:4.9"}},
        {home, lpr, {"--lpr", "4.65,4.30,3.95", "--spread-bp", "-30"}},
        {home, fund, {"--fund-amount", "700000", "--fund-rate", "2.6", "--prepay", "24:400000:lower"}},
        {[&] {
             // The repayment method belongs to the calculator and not to the section, so it is
             // added to a copy of the calculator's options. The scenario of this case is the
             // combined one again.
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
        // Names the failing case by its scenario options; the trace is empty for the plain case.
        SCOPED_TRACE(trace);
        // The window: the calculator's recalculation, the section's scenario over it.
        const cli::Calculation calculator = Loancalc(c.calculator);
        std::string problem;
        // A text that does not read is reported through problem, so the scenario is used only
        // after the check that it stayed empty. A failed ASSERT here leaves the whole test, and
        // later cases do not run.
        const loan::LoanScenario scenario = ScenarioFromInputs(c.section, &problem);
        ASSERT_EQ(problem, "");
        // A plain scenario takes the repayment plan without events, any other the scenario plan.
        // Both start from the calculator's outcome, as the section holds only what is laid over
        // it.
        const loan::PlanTable table =
            scenario.IsPlain() ? loan::MakePlanTable(loan::ComputeRepaymentPlan(calculator.outcome))
                               : loan::MakePlanTable(loan::ComputeScenarioPlan(calculator.outcome, scenario));
        const std::string window = PlanTableText(table, ',', "\n", false);

        // The command line, with the same inputs as options.
        std::vector<std::string> args = c.calculator;
        // The scenario's options follow the calculator's in one argument list, so this side
        // calculates everything in a single call.
        args.insert(args.end(), c.scenario.begin(), c.scenario.end());
        args.push_back("--csv");
        const cli::Calculation line = Loancalc(args);
        const std::string csv = line.scenario ? cli::FormatScenarioCsv(*line.scenario) : cli::FormatCsv(line.plan);

        // Guards the comparison below: two empty or very short tables would agree without proving
        // much.
        ASSERT_GT(table.rows.size(), 100u);
        EXPECT_EQ(Rows(window), Rows(csv)) << "the rows, cell for cell";
        // Counted over the whole texts, because Rows returns a text without a newline uncut and so
        // would not show a missing heading line.
        EXPECT_EQ(std::count(window.begin(), window.end(), '\n'), std::count(csv.begin(), csv.end(), '\n'));
    }
}

// With dates and events by date, the date column after the month.
TEST(PlanExportDates, TheWindowsDatedTableIsTheCommandLinesCsv) {
    struct Case {
        ScenarioInputs section;
        std::vector<std::string> options;  // the same as options
    };
    const std::vector<std::string> home = {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30"};
    ScenarioInputs plain;
    // A first payment on the 31st brings in months that have no such day, which both sides must
    // date alike.
    plain.firstPayment = "2027-01-31";
    plain.loanDate = "2026-12-20";
    ScenarioInputs dated;
    dated.firstPayment = "2027-01-20";
    dated.loanDate = "2026-12-10";
    dated.fundAmount = "30";
    dated.fundRate = "3.1";
    dated.lprPriced = true;
    dated.lpr = "4.2,3.95,3.85";
    dated.spread = "-20";
    dated.repricing = loan::RepricingDay::Anniversary;
    dated.prepayments = {{12, 50000, false, PrepaymentFollow::ShortenTerm, {}},
                         {0, 100000, false, PrepaymentFollow::LowerPayment, LoanPart::Commercial}};
    // Runs parallel to prepayments by index. The first event keeps its month number 12 and has no
    // date; the second has month 0 and is placed by its date, the day after the 20th on which
    // payments start.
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
        std::string problem;
        const loan::LoanScenario scenario = ScenarioFromInputs(c.section, &problem);
        // The dates are read before ResolveDates runs and report into the same problem string, so
        // the one check below covers the scenario's texts and the date boxes.
        const loan::DatedScenario onDates = loan::ResolveDates(scenario, PlanDatesFromInputs(c.section, &problem));
        ASSERT_EQ(problem, "");
        // Dates that read well can still fail to fit the loan, which is reported apart from
        // problem, in the fault.
        ASSERT_EQ(onDates.fault.problem, loan::DatesProblem::None);
        const loan::PlanTable table =
            scenario.IsPlain()
                ? loan::MakePlanTable(loan::ComputeRepaymentPlan(calculator.outcome, onDates.calendar),
                                      onDates.calendar)
                : loan::MakePlanTable(loan::ComputeScenarioPlan(calculator.outcome, onDates), onDates.calendar);
        const std::string window = PlanTableText(table, ',', "\n", false);
        // Cuts at the second comma, leaving the first two headings.
        EXPECT_EQ(window.substr(0, window.find(',', window.find(',') + 1)), "期数,还款日期");

        std::vector<std::string> args = home;
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("--csv");
        const cli::Calculation line = Loancalc(args);
        const std::string csv = line.scenario ? cli::FormatScenarioCsv(*line.scenario, line.calendar)
                                              : cli::FormatCsv(line.plan, line.calendar);
        // 30 years of 12 months give 360 rows, expected of the dated case too although one of its
        // prepayments follows ShortenTerm.
        ASSERT_EQ(table.rows.size(), 360u);
        EXPECT_EQ(csv.substr(0, 11), "month,date,");
        // Both texts are cut at the newline itself, which stays in; a text without one would make
        // substr throw instead of comparing equal.
        EXPECT_EQ(window.substr(window.find('\n')), csv.substr(csv.find('\n'))) << "the rows, cell for cell";
    }
}

}  // namespace

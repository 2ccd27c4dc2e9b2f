/*
 * Checks how cli::ParseCommandLine turns a list of arguments into an action, an exit status and
 * either options or an error text. The tests are tables of argument lists run through a loop.
 * Accepted lines are compared with a default cli::Options that the row itself has altered, and
 * refused lines with the exact message. Help and version have their own tests, since either one
 * ends the reading of the line.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::CommandLine;
using cli::OutputMode;
using loan::RepaymentMethod;

// The rows use lambdas without captures, the only kind that converts to a plain function pointer.
// The views in args point at string literals, which live for the whole run.
struct GoodCase {
    std::vector<std::string_view> args;
    void (*expect)(cli::Options&);  // turns the defaults into the expected options
};

// Comparing field by field makes a failure name the field that differs. A field added to
// cli::Options goes unchecked until it gets a line here.
void ExpectSameOptions(const cli::Options& o, const cli::Options& e) {
    EXPECT_EQ(o.price, e.price);
    EXPECT_EQ(o.area, e.area);
    EXPECT_EQ(o.basementPrice, e.basementPrice);
    EXPECT_EQ(o.basementArea, e.basementArea);
    EXPECT_EQ(o.basementFinanced, e.basementFinanced);
    EXPECT_EQ(o.down, e.down);
    EXPECT_EQ(o.rate, e.rate);
    EXPECT_EQ(o.years, e.years);
    EXPECT_EQ(o.method, e.method);
    EXPECT_EQ(o.output, e.output);
}

TEST(ParseCommandLine, ReadsEveryOptionInBothSpellings) {
    // The rows also fix some finer rules. A value is split off at the first equals sign, so
    // --years=1=2 gives "1=2". A repeated option takes its last value, kept as typed: " 7" keeps
    // its space. The empty price and area must equal the defaults, and so must the method after
    // --method=installment.
    const GoodCase cases[] = {
        {{}, [](cli::Options&) {}},
        {{"--price", "5000", "--area=100", "--basement-price", "3000", "--basement-area=20", "--basement-financed",
          "--down", "30", "--rate=6", "--years", "20"},
         [](cli::Options& o) {
             o.price = "5000";
             o.area = "100";
             o.basementPrice = "3000";
             o.basementArea = "20";
             o.basementFinanced = true;
             o.down = "30";
             o.rate = "6";
             o.years = "20";
         }},
        // A value is the next argument whatever it looks like.
        {{"--rate", "-1", "--down", "--json"},
         [](cli::Options& o) {
             o.rate = "-1";
             // The output mode is not set here, so the row also fails if --json is both taken as
             // the value and obeyed as an option.
             o.down = "--json";
         }},
        {{"--price=", "--years=1=2", "--area", ""}, [](cli::Options& o) { o.years = "1=2"; }},
        {{"--price", "12abc", "--price", " 7"}, [](cli::Options& o) { o.price = " 7"; }},
        {{"--method", "principal"}, [](cli::Options& o) { o.method = RepaymentMethod::EqualPrincipal; }},
        {{"--method=principal", "--method=installment"}, [](cli::Options&) {}},
        {{"--json"}, [](cli::Options& o) { o.output = OutputMode::Json; }},
        {{"--csv", "--method", "principal", "--csv"},
         [](cli::Options& o) {
             o.method = RepaymentMethod::EqualPrincipal;
             // Repeating --csv is accepted; only mixing it with --json is an error, as the table
             // of bad lines shows.
             o.output = OutputMode::Csv;
         }},
        // The term box rule applies when the inputs are read, not here.
        {{"--years", "150"}, [](cli::Options& o) { o.years = "150"; }},
    };
    for (const GoodCase& c : cases) {
        const CommandLine parsed = cli::ParseCommandLine(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A wrong action ends the whole test, because the options of a line that was not accepted
        // are not worth comparing. The error text is printed to show why.
        ASSERT_EQ(parsed.action, CommandLine::Action::Run) << parsed.error;
        EXPECT_EQ(parsed.exitStatus, 0);
        // Starting from fresh defaults for each row proves that options the row does not mention
        // were left alone.
        cli::Options expected;
        c.expect(expected);
        ExpectSameOptions(parsed.options, expected);
    }
}

TEST(ParseCommandLine, HelpWinsOverTheOptionsBeforeIt) {
    // The last row shows that reading stops at --help: the unknown option after it goes
    // unreported. With the order reversed, the unknown option wins, as a row of the bad cases
    // checks.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--help"}, {"-h"}, {"--price", "1", "--json", "--help"}, {"--help", "--bogus"}};
    for (const auto& args : cases) {
        const CommandLine parsed = cli::ParseCommandLine(args);
        EXPECT_EQ(parsed.action, CommandLine::Action::Help) << testing::PrintToString(args);
        EXPECT_EQ(parsed.exitStatus, 0);
    }
    // Only key fragments of the usage text are fixed, so the rest can be reworded without touching
    // this test.
    EXPECT_NE(cli::UsageText().find("Usage: loancalc"), std::string_view::npos);
    EXPECT_NE(cli::UsageText().find("--method installment|principal"), std::string_view::npos);
    EXPECT_NE(cli::UsageText().find("--version"), std::string_view::npos);
}

TEST(ParseCommandLine, VersionWinsOverTheOptionsBeforeIt) {
    // Between --version and --help the first one given decides, hence Version for the last row.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--version"}, {"--price", "1", "--csv", "--version"}, {"--version", "--bogus"}, {"--version", "--help"}};
    for (const auto& args : cases) {
        const CommandLine parsed = cli::ParseCommandLine(args);
        EXPECT_EQ(parsed.action, CommandLine::Action::Version) << testing::PrintToString(args);
        EXPECT_EQ(parsed.exitStatus, 0);
    }
}

struct BadCase {
    std::vector<std::string_view> args;
    const char* error;
};

TEST(ParseCommandLine, RejectsBadCommandLinesWithOneLineAndStatusTwo) {
    // Unknown options are reported by name without their value, so --bogus=1 shows '--bogus', and
    // names are case-sensitive. An empty value differs from a missing one: --method= is an unknown
    // method '', while a bare --method needs a value. The message for a clash names the two modes
    // in the order given.
    const BadCase cases[] = {
        {{"--bogus"}, "loancalc: unknown option '--bogus' (see loancalc --help)"},
        {{"--bogus=1"}, "loancalc: unknown option '--bogus' (see loancalc --help)"},
        {{"--Price", "1"}, "loancalc: unknown option '--Price' (see loancalc --help)"},
        {{"--bogus", "--help"}, "loancalc: unknown option '--bogus' (see loancalc --help)"},
        {{"5000"}, "loancalc: unexpected argument '5000' (see loancalc --help)"},
        {{"-p"}, "loancalc: unexpected argument '-p' (see loancalc --help)"},
        {{"--"}, "loancalc: unexpected argument '--' (see loancalc --help)"},
        {{"--price"}, "loancalc: option '--price' needs a value"},
        {{"--area", "1", "--years"}, "loancalc: option '--years' needs a value"},
        {{"--method"}, "loancalc: option '--method' needs a value"},
        {{"--method", "linear"}, "loancalc: unknown method 'linear' (use installment or principal)"},
        {{"--method="}, "loancalc: unknown method '' (use installment or principal)"},
        {{"--method", "Principal"}, "loancalc: unknown method 'Principal' (use installment or principal)"},
        {{"--json", "--csv"}, "loancalc: --json and --csv cannot be used together"},
        {{"--csv", "--price", "1", "--json"}, "loancalc: --csv and --json cannot be used together"},
        {{"--json=yes"}, "loancalc: option '--json' takes no value"},
        {{"--basement-financed=0"}, "loancalc: option '--basement-financed' takes no value"},
        {{"--help=1"}, "loancalc: option '--help' takes no value"},
        {{"--version=2"}, "loancalc: option '--version' takes no value"},
        // Control bytes in an argument keep the message on one line.
        {{"--bo\ngus\x1b"}, "loancalc: unknown option '--bo\\x0agus\\x1b' (see loancalc --help)"},
        {{"--method", "a\rb"}, "loancalc: unknown method 'a\\x0db' (use installment or principal)"},
    };
    for (const BadCase& c : cases) {
        const CommandLine parsed = cli::ParseCommandLine(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        // These checks do not stop the loop, so one run reports every row that fails.
        EXPECT_EQ(parsed.action, CommandLine::Action::Fail);
        EXPECT_EQ(parsed.exitStatus, 2);
        EXPECT_EQ(parsed.error, c.error);
        // The message must not end in a newline either.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

}  // namespace

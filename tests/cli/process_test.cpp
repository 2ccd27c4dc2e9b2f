// Runs the built loancalc as a process, the way a user or a script does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "tests/cli/process_run.h"

#ifndef LOANCALC_PROJECT_VERSION
#error LOANCALC_PROJECT_VERSION must be the version of the project() line
#endif

namespace {

using clitest::CommandCase;
using clitest::ProcessRun;
using clitest::RunLoancalc;

// The worked example (35 万 at 6 % over 20 years) and a loan of 100 万 at
// 3.05 % over 30 years, as the table's rows start.
const std::vector<std::string> kWorked = {"--price", "5000",   "--area", "100",     "--down",
                                          "30",      "--rate", "6",      "--years", "20"};
// 10000 × 100 makes a price of 1000000 元, and without --down the whole of it is the loan. The
// table relies on that amount: --fund-amount 1000000.01 is one 分 above it and must be refused.
const std::vector<std::string> kMillion = {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30"};
// With no options at all the run still ends with status 0 and gives the reason there is no plan,
// so a row that starts from this and expects 2 owes it to the options under test.
const std::vector<std::string> kNone = {};

// The option parser speaks English, as --help does; reasons that come from
// the calculation are the window's Chinese, after the option as typed.
// clang-format off
const CommandCase kCommandLines[] = {
    {kNone, {"--bogus"},                            2, "loancalc: unknown option '--bogus' (see loancalc --help)\n"},
    {kNone, {"--price"},                            2, "loancalc: option '--price' needs a value\n"},
    {kNone, {"--method", "annuity"},                2, "loancalc: unknown method 'annuity' (use installment or principal)\n"},
    {kNone, {"--json", "--csv"},                    2, "loancalc: --json and --csv cannot be used together\n"},
    {kNone, {"--rate", "6", "extra"},               2, "loancalc: unexpected argument 'extra' (see loancalc --help)\n"},
    {kMillion, {"--prepay", "12:abc", "--csv"},     2, "loancalc: bad --prepay '12:abc': the amount must be a number of 元 from 0, or all\n"},
    // The real bound of a month: nine digits.
    {kWorked, {"--prepay", "1234567890:100"},       2, "loancalc: bad --prepay '1234567890:100': the month must be a whole number from 1 to 999999999\n"},
    {kWorked, {"--rate-change", "0001234567890:5"}, 2, "loancalc: bad --rate-change '0001234567890:5': the month must be a whole number from 1 to 999999999\n"},
    {kWorked, {"--lpr", "4", "--reprice", "1234567890"}, 2, "loancalc: bad --reprice '1234567890': expected the month of the first repricing, from 2 to 999999999\n"},
    {kWorked, {"--prepay", "999999999:100"},        0, "", "第 1 笔提前还款（第 999999999 个月）在贷款还清之后，未计入\n"},
    // "all" in any letter case.
    {kWorked, {"--prepay", "60:ALL", "--csv"},      0, "", "\n60,299656.03,1490.83,298165.20,0.00,297148.52\n"},
    {kWorked, {"--prepay", "60:All:lower"},         0, "", "节省利息: 15,4202.75 元, 提前 180 个月还清\n"},
    // A part that does not exist is an error whether it is missing or 0, and
    // the message echoes the event as typed.
    {kWorked, {"--prepay", "12:1000:fund"},         2, "loancalc: --prepay '12:1000:fund': 第 1 笔提前还款指定了公积金贷款，但没有公积金贷款部分\n"},
    {kWorked, {"--fund-amount", "0", "--fund-rate", "2.6", "--prepay", "12:1000:fund"},
                                                    2, "loancalc: --prepay '12:1000:fund': 第 1 笔提前还款指定了公积金贷款，但没有公积金贷款部分\n"},
    {kMillion, {"--fund-amount", "0", "--fund-rate", "2.6", "--rate-change", "12:3:fund", "--csv"},
                                                    2, "loancalc: --rate-change '12:3:fund': 第 1 笔利率调整指定了公积金贷款，但没有公积金贷款部分\n"},
    {kWorked, {"--prepay", "1:5", "--rate-change", " 12 : 3 : fund "},
                                                    2, "loancalc: --rate-change ' 12 : 3 : fund ': 第 1 笔利率调整指定了公积金贷款，但没有公积金贷款部分\n"},
    {kWorked, {"--fund-amount", "350000", "--fund-rate", "2.6", "--prepay", "5:100:commercial"},
                                                    2, "loancalc: --prepay '5:100:commercial': 第 1 笔提前还款针对商业贷款，但没有商业贷款部分\n"},
    {kWorked, {"--fund-amount", "350000", "--fund-rate", "2.6", "--prepay", "5:100", "--rate-change=13:4.9"},
                                                    2, "loancalc: --rate-change '13:4.9': 第 1 笔利率调整针对商业贷款，但没有商业贷款部分\n"},
    {kWorked, {"--fund-amount", "350000", "--fund-rate", "2.6", "--lpr", "4.2,3.9"},
                                                    2, "loancalc: --lpr '4.2,3.9': LPR 定价针对商业贷款，但没有商业贷款部分\n"},
    {kWorked, {"--fund-amount", "350000", "--fund-rate", "2.6", "--prepay", "5:100"}, 0, "", "节省利息: "},
    {kMillion, {"--fund-amount", "1000000.01", "--fund-rate", "2.6", "--json"},
                                                    2, "loancalc: --fund-amount '1000000.01': 公积金贷款金额超过需要贷款\n"},
    {kMillion, {"--fund-amount", "100", "--fund-rate", "1e15"},
                                                    2, "loancalc: --fund-rate '1e15': 公积金贷款的利率过大，无法列出还款计划\n"},
    {kMillion, {"--lpr", "0.2", "--spread-bp", "-30"}, 2, "loancalc: --lpr '0.2': 第 1 个 LPR 值不是有效的数字，或加点后利率为负数\n"},
    {kMillion, {"--prepay", "400:1000", "--csv"},   0, "loancalc: note: 第 1 笔提前还款（第 400 个月）在贷款还清之后，未计入\n",
                                                       "month,payment,interest,principal,balance,prepaid\n1,4243.05,"},
    // A term with no plan: the figures as the window shows them, then the
    // reason; --csv has nothing to print and says so.
    {kNone, {},                                     0, "", "\n无法列出还款计划: 贷款金额为零或负数\n"},
    {kWorked, {"--years", "0"},                     0, "", "     inf 元\n"},
    {kWorked, {"--years", "0"},                     0, "", "\n无法列出还款计划: 贷款年限不足一个月\n"},
    {kWorked, {"--years", "-3", "--method", "principal"}, 0, "", "\n无法列出还款计划: 贷款年限不足一个月\n"},
    {kWorked, {"--years", "nan"},                   0, "", "\n无法列出还款计划: 贷款年限不足一个月\n"},
    {kWorked, {"--rate", "-1"},                     0, "", "\n无法列出还款计划: 利率不能为负数\n"},
    {kWorked, {"--price", "1e999"},                 0, "", "\n无法列出还款计划: 贷款金额、利率或年限不是有效的数字\n"},
    {kWorked, {"--years", "0", "--csv"},            1, "loancalc: 无法列出还款计划: 贷款年限不足一个月\n", "month,payment,interest,principal,balance\n"},
    {kWorked, {"--years", "0", "--prepay", "1:5"},  0, "", "\n无法列出还款计划: 贷款年限不足一个月\n"},
    {kWorked, {"--years", "0", "--json"},           0, "", "\"monthlyPayment\":null,\"monthlyPaymentProblem\":\"贷款年限不足一个月\""},
    // Output that cannot be written is said on standard error, status 1.
    {kNone, {"--help"},                             1, "loancalc: cannot write to standard output\n", "", "/dev/full"},
    {kNone, {"--version"},                          1, "loancalc: cannot write to standard output\n", "", "/dev/full"},
    {kWorked, {},                                   1, "loancalc: cannot write to standard output\n", "", "/dev/full"},
    {kWorked, {"--csv"},                            1, "loancalc: cannot write to standard output\n", "", "/dev/full"},
};
// clang-format on

TEST(LoancalcProcess, EachCommandLineGivesItsStatusAndMessage) {
    // The rows must run one after another: RunLoancalc names its output files by this process's
    // id, so two runs at once in here would share them. ExpectCommandLine uses EXPECT checks, so a
    // row that fails does not stop the later ones, and its trace shows the arguments.
    for (const CommandCase& c : kCommandLines) {
        // A row's args go after its loan options, so kWorked with --years 0 passes --years twice,
        // 20 and then 0, and the expected text holds only if the later one wins. With status 2 the
        // output must be empty; otherwise the row's text may stand anywhere in it. For the
        // /dev/full rows no output is read back, so they rest on the status and the message.
        clitest::ExpectCommandLine(c);
    }
}

// JSON and help must equal the library's own text in full. The CSV and the plain form are held to
// their opening lines, with figures that can be worked out by hand.
TEST(LoancalcProcess, PrintsWhatTheLibraryComputes) {
    // The area is written --area=100 and the other values as separate words, so both spellings
    // must parse alike. The vector has to outlive the string views made from it below.
    const std::vector<std::string> args = {"--price", "5000", "--area=100", "--down", "30",
                                           "--rate",  "6",    "--years",    "20",     "--json"};
    const ProcessRun json = RunLoancalc(args);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    // The library gets the very strings the child process got, so the two sides cannot differ
    // through a second spelling of the input.
    const cli::CommandLine parsed = cli::ParseCommandLine(std::vector<std::string_view>(args.begin(), args.end()));
    // The whole text is compared, so a stray byte before or after the JSON fails as well, a last
    // newline included.
    EXPECT_EQ(json.out, cli::FormatJson(cli::Calculate(parsed.options)));

    // Equal principal over one year: 350000 / 12 = 29166.67 of principal and 350000 × 0.06 / 12 =
    // 1750.00 of interest give the first month's 30916.67.
    const ProcessRun csv = RunLoancalc({"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years",
                                        "1", "--method", "principal", "--csv"});
    EXPECT_EQ(csv.status, 0);
    // rfind with position 0 can match only at the very start, which makes this a starts-with
    // check. It pins the header and the first month's payment and leaves the later columns open.
    EXPECT_EQ(csv.out.rfind("month,payment,interest,principal,balance\n1,30916.67,", 0), 0u) << csv.out;

    // Not a terminal: no colour codes in the plain form.
    const ProcessRun text =
        RunLoancalc({"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20"});
    EXPECT_EQ(text.status, 0);
    // 5000 × 100 = 500000 元, with the comma before the last four whole digits, so that 50 万 can be
    // read off, and not before the last three.
    EXPECT_EQ(text.out.rfind("房子总价: 50,0000.00 元\n", 0), 0u) << text.out;
    // ANSI colour sequences begin with the ESC byte, so one search over the whole output is
    // enough.
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos);

    // Help that was asked for is a result: standard output, status 0 and nothing on standard
    // error. The table's usage errors go the other way, with status 2 and no output.
    const ProcessRun help = RunLoancalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, cli::UsageText());
    EXPECT_EQ(help.err, "");
}

// --version takes over the whole run: neither the price before it nor the option after it may
// leave a trace in the output.
TEST(LoancalcProcess, VersionIsTheProjectsVersion) {
    // The last argument is first a second --version and then --json: a repeat is no error, and a
    // format option does not change the line.
    for (const char* option : {"--version", "--json"}) {
        const ProcessRun run = RunLoancalc({"--price", "5000", "--version", option});
        EXPECT_EQ(run.status, 0);
        // The macro is a string literal, joined to the text here. Equality allows this one line
        // and nothing else.
        EXPECT_EQ(run.out, std::string("loancalc ") + LOANCALC_PROJECT_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace

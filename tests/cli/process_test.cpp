// Runs the built loancalc as a process, the way a user or a script does.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"

#ifndef LOANCALC_BINARY
#error LOANCALC_BINARY must name the loancalc program
#endif
#ifndef LOANCALC_PROJECT_VERSION
#error LOANCALC_PROJECT_VERSION must be the version of the project() line
#endif

namespace {

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProcessRun RunLoancalc(const std::vector<std::string>& args) {
    // CTest runs the test cases as parallel processes: each needs files of its own.
    const std::string stem = testing::TempDir() + "loancalc_" + std::to_string(::getpid());
    const std::string outPath = stem + "_out.txt";
    const std::string errPath = stem + "_err.txt";
    std::string command = ShellQuoted(LOANCALC_BINARY);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    command += " </dev/null >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);
    const int raw = std::system(command.c_str());
    ProcessRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

TEST(LoancalcProcess, BadCommandLineExitsTwoWithOneLineOnStandardError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--price"}, {"--method", "annuity"}, {"--json", "--csv"}, {"--rate", "6", "extra"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ProcessRun run = RunLoancalc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.rfind("loancalc: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(LoancalcProcess, PrintsWhatTheLibraryComputes) {
    const std::vector<std::string> args = {"--price", "5000", "--area=100", "--down", "30",
                                           "--rate",  "6",    "--years",    "20",     "--json"};
    const ProcessRun json = RunLoancalc(args);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    const cli::CommandLine parsed = cli::ParseCommandLine(std::vector<std::string_view>(args.begin(), args.end()));
    EXPECT_EQ(json.out, cli::FormatJson(cli::Calculate(parsed.options)));

    const ProcessRun csv = RunLoancalc({"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years",
                                        "1", "--method", "principal", "--csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.rfind("month,payment,interest,principal,balance\n1,30916.67,", 0), 0u) << csv.out;

    // Not a terminal: no colour codes in the plain form.
    const ProcessRun text =
        RunLoancalc({"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out.rfind("房子总价: 50,0000.00 元\n", 0), 0u) << text.out;
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos);

    // A plan that cannot be made: the heading, the reason, and no success.
    const ProcessRun noPlan = RunLoancalc({"--price", "5000", "--area", "100", "--rate", "6", "--years", "0", "--csv"});
    EXPECT_EQ(noPlan.status, 1);
    EXPECT_EQ(noPlan.out, "month,payment,interest,principal,balance\n");
    EXPECT_EQ(noPlan.err, "loancalc: no repayment plan: 贷款年限不足一个月\n");
    const ProcessRun noPlanJson = RunLoancalc({"--price", "5000", "--area", "100", "--years", "0", "--json"});
    EXPECT_EQ(noPlanJson.status, 0);
    EXPECT_EQ(noPlanJson.err, "");

    const ProcessRun help = RunLoancalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, cli::UsageText());
    EXPECT_EQ(help.err, "");
}

TEST(LoancalcProcess, VersionIsTheProjectsVersion) {
    for (const char* option : {"--version", "--json"}) {
        const ProcessRun run = RunLoancalc({"--price", "5000", "--version", option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, std::string("loancalc ") + LOANCALC_PROJECT_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(LoancalcProcess, ScenarioEventsThatDoNotFitAreABadCommandLine) {
    const std::vector<std::string> loan = {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30"};
    struct Case {
        std::vector<std::string> scenario;
        const char* err;
    };
    const Case cases[] = {
        {{"--prepay", "12:abc", "--csv"},
         "loancalc: bad --prepay '12:abc': the amount must be a number of 元 from 0, or all\n"},
        {{"--fund-amount", "1000000.01", "--fund-rate", "2.6", "--json"}, "loancalc: 公积金贷款金额超过需要贷款\n"},
        {{"--lpr", "0.2", "--spread-bp", "-30"}, "loancalc: 第 1 个 LPR 值不是有效的数字，或加点后利率为负数\n"},
        {{"--fund-amount", "0", "--fund-rate", "2.6", "--rate-change", "12:3:fund", "--csv"},
         "loancalc: 第 1 笔利率调整指定了公积金贷款，但没有公积金贷款部分\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = loan;
        args.insert(args.end(), c.scenario.begin(), c.scenario.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const ProcessRun run = RunLoancalc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }

    // An event after the end is no error: the plan, and a note on standard error.
    std::vector<std::string> late = loan;
    late.insert(late.end(), {"--prepay", "400:1000", "--csv"});
    const ProcessRun run = RunLoancalc(late);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("month,payment,interest,principal,balance,prepaid\n1,4243.05,", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "loancalc: note: 第 1 笔提前还款（第 400 个月）在贷款还清之后，未计入\n");
}

}  // namespace

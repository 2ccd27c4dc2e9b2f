// Runs the built loancalc as a process, the way a user or a script does.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef LOANCALC_BINARY
#error LOANCALC_BINARY must name the loancalc program
#endif

namespace clitest {

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs loancalc with its standard output going to stdoutPath, or to a file
// of the test's own when that is empty.
inline ProcessRun RunLoancalc(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
    // CTest runs the test cases as parallel processes: each needs files of its own.
    const std::string stem = testing::TempDir() + "loancalc_" + std::to_string(::getpid());
    const std::string outPath = stdoutPath.empty() ? stem + "_out.txt" : stdoutPath;
    const std::string errPath = stem + "_err.txt";
    std::string command = ShellQuoted(LOANCALC_BINARY);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    command += " </dev/null >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);
    const int raw = std::system(command.c_str());
    ProcessRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (stdoutPath.empty()) {
        run.out = ReadFile(outPath);
        std::remove(outPath.c_str());
    }
    run.err = ReadFile(errPath);
    std::remove(errPath.c_str());
    return run;
}

// One command line of a table: the loan's options and the ones under test,
// the status and the whole standard error they give, and a part of the
// standard output (none at all when the status is 2).
struct CommandCase {
    std::vector<std::string> loan;
    std::vector<std::string> args;
    int status;
    const char* err;
    const char* out = "";
    const char* stdoutPath = "";  // where standard output goes; "" for a file of the test's own
};

inline void ExpectCommandLine(const CommandCase& c) {
    std::vector<std::string> args = c.loan;
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessRun run = RunLoancalc(args, c.stdoutPath);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.status == 2) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
}

}  // namespace clitest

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

}  // namespace clitest

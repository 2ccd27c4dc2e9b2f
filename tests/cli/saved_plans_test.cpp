// Saved plans (方案) on the command line, run as a user runs loancalc:
// --save writes the window's file, --plan computes from one with the options
// given beside it put over its values, --compare prints two to four side by
// side; a file that is not a plan file is said in one line naming the field,
// with status 2 and nothing printed or written.
#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/process_run.h"
#include "tests/support/combined_plan_file.h"

namespace {

using clitest::ProcessRun;
using clitest::RunLoancalc;
using Args = std::vector<std::string>;

// The process id keeps test processes that run in parallel apart. Within one process the same name
// gives the same path, so each use needs a name of its own, which is why the tests put prefixes
// such as "override-" or "compared-" before theirs.
std::string TempPath(const std::string& name) {
    return testing::TempDir() + "saved_plans_" + std::to_string(::getpid()) + "_" + name;
}

// Binary mode writes the bytes as given, which the cases with invalid UTF-8 need, and truncation
// drops what an older file held. The stream closes when the function returns, so a loancalc
// started afterwards reads the whole content.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// F_OK asks only whether the path is there, not whether it can be read.
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The first list is taken by value, so the constants passed in stay as they are. Order counts:
// what is in the second list comes later on the command line, so kWorked joined with --years 150
// holds --years 20 and then 150, and the later one is the one that applies.
Args Join(Args first, const Args& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The files a write left beside `path` (<path>.<pid>.tmp).
std::vector<std::string> LeftBeside(const std::string& path) {
    // The folder keeps its trailing slash, so cutting its length off the path below leaves the
    // bare file name.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // The added dot keeps other files out: "combined.fdplan." matches neither the saved file
    // itself nor anything beside "combined-again.fdplan".
    const std::string stem = path.substr(folder.size()) + ".";
    std::vector<std::string> left;
    // A folder that cannot be opened gives an empty list, the same as a folder with nothing left
    // in it.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // The name is copied because the next readdir call may reuse the entry's storage.
            const std::string name = entry->d_name;
            // The name must start with the stem and end in ".tmp", as
            // "saved_plans_812_combined.fdplan.813.tmp" does for the path
            // "saved_plans_812_combined.fdplan". The length check keeps size() - 4 from wrapping
            // below zero.
            if (name.rfind(stem, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
                left.push_back(name);
            }
        }
        ::closedir(dir);
    }
    return left;
}

// Runs loancalc and expects it to succeed quietly.
std::string Succeeds(const Args& args) {
    // The trace puts the command line into the message of a failing check. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value, so the caller gets the
    // output even after a failure.
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessRun run = RunLoancalc(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    return run.out;
}

// The saved plan of tests/support/combined_plan_file.h as loancalc's options:
// the same boxes' texts, the fund part's 10 万 in 元, the same events.
Args CombinedPlanOptions() {
    // The box texts are taken from the support header and not typed again, so the options follow
    // it when its values change. The fund part and the two events are spelled out below and have
    // to be kept in step with it by hand.
    const loan::CalculatorTexts c = combined_plan::Calculator();
    // --name and --note with their values must stay the last four entries: the save test cuts them
    // off with end() - 4.
    return {"--price",          c.housePrice,
            "--area",           c.houseArea,
            "--basement-price", c.basementPrice,
            "--basement-area",  c.basementArea,
            "--down",           c.downPayment,
            "--rate",           c.rate,
            "--years",          c.term,
            "--fund-amount",    "100000",
            "--fund-rate",      "2.85",
            "--prepay",         "12:50000:lower",
            "--rate-change",    "61:4.9",
            "--name",           combined_plan::kName,
            "--note",           combined_plan::kNote};
}

// 5000 × 100 = 500000 元, less 30 % down, leaves a loan of 350000 元.
const Args kWorked = {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20"};
// 100000 of the 350000 元 comes from the fund, which leaves 250000 commercial. The rate change
// names no part and so means the commercial one; a plan that loses that part can no longer be
// calculated.
const Args kCombined = Join(kWorked, {"--fund-amount", "100000", "--fund-rate", "2.85", "--prepay", "12:50000:lower",
                                      "--rate-change", "61:4.9"});
// A spread of -20 basis points takes 0.20 off each LPR value: 4.2 becomes 4.00 % and 3.95 becomes
// 3.75 %.
const Args kLpr = Join(kWorked, {"--lpr", "4.2,3.95", "--spread-bp", "-20", "--reprice", "7"});

TEST(SavedPlansOnTheCommandLine, SaveWritesTheWindowsFileForTheSameInputsWholeAndAgainFromIt) {
    const std::string path = TempPath("combined.fdplan");
    const std::string again = TempPath("combined-again.fdplan");
    // Whatever was at the path is removed first, so the bytes compared below can come only from
    // this run.
    std::remove(path.c_str());
    const std::string printed = Succeeds(Join(CombinedPlanOptions(), {"--save", path}));
    // Byte equality covers field order, spacing and number format as well as the values, so a
    // change to how a plan file is written has to be made in the support header too.
    EXPECT_EQ(clitest::ReadFile(path), combined_plan::FileBytes());
    EXPECT_EQ(LeftBeside(path), std::vector<std::string>{});
    // Saving prints what the same command line prints without it.
    const Args options = CombinedPlanOptions();
    // The name and the note have to go, as loancalc refuses either of them without --save.
    const Args withoutNames(options.begin(), options.end() - 4);
    EXPECT_EQ(printed, Succeeds(withoutNames));

    // From the file, saved again: the same bytes; a file there is replaced.
    WriteBytes(again, "older");
    // The output format says how the plan is printed and must leave no mark on the saved file, so
    // --csv here still gives the same bytes.
    Succeeds({"--plan", path, "--save", again, "--csv"});
    EXPECT_EQ(clitest::ReadFile(again), combined_plan::FileBytes());
    EXPECT_EQ(LeftBeside(again), std::vector<std::string>{});

    // A folder that does not exist: a failed write, nothing written.
    const std::string nowhere = TempPath("no-such-folder") + "/plan.fdplan";
    // A write that fails gives status 1, unlike the 2 of a wrong command line or a bad plan file.
    // The folder is never created, so the system's own reason, "No such file or directory", ends
    // the message.
    const ProcessRun failed = RunLoancalc(Join(kWorked, {"--save", nowhere}));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "loancalc: --save '" + nowhere + "': cannot write it: No such file or directory\n");
    EXPECT_FALSE(Exists(nowhere));
}

// CLI → file → CLI: the plan a command line gives and the plan its saved
// file gives are the same, every figure and every month to the 分.
TEST(SavedPlansOnTheCommandLine, APlanSavedAndReadBackIsTheSamePlan) {
    // Some of the lines hold texts that are not tidy numbers: a down payment of "abc", a rate of
    // "5,1", a term of 150 years. The plan read from the file must treat them just as the command
    // line does, so saving may not change what they mean.
    const std::vector<Args> commandLines = {
        kWorked,
        Join(kWorked, {"--method", "principal", "--years", "150"}),
        {"--price", "5000", "--area", "100", "--basement-price", "3000", "--basement-area", "20", "--basement-financed",
         "--down", "30", "--rate", "4.9", "--years", "25"},
        {"--price", "6000.5", "--area", "88.25", "--down", "abc", "--rate", "5,1", "--years", "7.5"},
        kCombined,
        Join(kLpr, {"--prepay", "100:all:commercial", "--rate-change", "37:3.1:fund", "--fund-amount", "123456.78",
                    "--fund-rate", "2.6"}),
        Join(kWorked, {"--first-payment", "2027-01-20", "--loan-date", "2026-12-05", "--prepay", "2028-06-20:100000",
                       "--rate-change", "30:4.9", "--as-of", "2030-01-01"}),
        Join(kWorked,
             {"--lpr", "4.2,3.95", "--first-payment", "2027-01-20", "--repricing", "jan1", "--as-of", "2031-05-01"}),
    };
    // The index gives each line a file of its own. With one shared path, a save that failed could
    // go unnoticed because the file of the line before would still be there.
    for (std::size_t i = 0; i < commandLines.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(commandLines[i]));
        const std::string path = TempPath("round-trip-" + std::to_string(i) + ".fdplan");
        // This run touches no file and is the reference for the two that follow.
        const std::string direct = Succeeds(Join(commandLines[i], {"--json"}));
        Succeeds(Join(commandLines[i], {"--save", path, "--json"}));
        // --as-of is the day the standing is told for, not part of the plan.
        Args fromFile = {"--plan", path, "--json"};
        // find gives end() for a line without --as-of, and nothing is added then. Otherwise the
        // option and the value after it, two entries, are passed on, so --as-of must be followed
        // by its value as a separate word.
        const auto asOf = std::find(commandLines[i].begin(), commandLines[i].end(), "--as-of");
        if (asOf != commandLines[i].end()) {
            fromFile.insert(fromFile.end(), asOf, asOf + 2);
        }
        const std::string read = Succeeds(fromFile);
        EXPECT_EQ(read, direct);
        // Two equal outputs without any months would also pass the comparison above, so the plan
        // must have rows, for the line with "abc" and "5,1" too.
        EXPECT_NE(nlohmann::json::parse(read)["plan"].size(), 0u);
        // The file's run gets no --as-of here while the direct one may have it, so this also holds
        // the CSV to being independent of that day.
        EXPECT_EQ(Succeeds({"--plan", path, "--csv"}), Succeeds(Join(commandLines[i], {"--csv"})));
    }
}

// An option beside --plan puts its value over the file's, as typing it into
// its box would: the result is the command line of the file's inputs with
// that option changed.
TEST(SavedPlansOnTheCommandLine, OptionsBesidePlanOverrideItsValues) {
    // Two starting files are needed: the combined one has no LPR pricing, and --spread-bp or
    // --reprice alone need a file that has it.
    const std::string combined = TempPath("override-combined.fdplan");
    const std::string lpr = TempPath("override-lpr.fdplan");
    Succeeds(Join(kCombined, {"--save", combined}));
    Succeeds(Join(kLpr, {"--save", lpr}));
    // Each case is run both ways: the file with the options beside it, and a full command line
    // with no file. The file is held by pointer, so the two path strings must outlive the table.
    struct Case {
        const std::string* file;
        Args beside;
        Args same;  // the command line that gives the same plan
    };
    const std::string price = "5000", area = "100", down = "30";
    // Rate and term are left out, so that a case which overrides one of them can spell out both.
    // In the case of 130 years the equal command line says 100, which holds the override to the
    // same upper limit on the term.
    const Args commonWorked = {"--price", price, "--area", area, "--down", down};
    const Args fund = {"--fund-amount", "100000", "--fund-rate", "2.85"};
    // The two event lists are overridden separately: a case that gives a new --prepay must still
    // show the file's --rate-change in its equal command line, and the other way round.
    const Args events = {"--prepay", "12:50000:lower", "--rate-change", "61:4.9"};
    // clang-format off
    const Case cases[] = {
        {&combined, {"--rate", "4.9"}, Join(commonWorked, Join({"--rate", "4.9", "--years", "20"}, Join(fund, events)))},
        {&combined, {"--years", "30", "--method", "principal"},
         Join(commonWorked, Join({"--rate", "6", "--years", "30", "--method", "principal"}, Join(fund, events)))},
        {&combined, {"--years", "130"}, Join(commonWorked, Join({"--rate", "6", "--years", "100"}, Join(fund, events)))},
        // A list given anew replaces the file's whole list, the other list stays.
        {&combined, {"--prepay", "24:all"},
         Join(kWorked, Join(fund, {"--prepay", "24:all", "--rate-change", "61:4.9"}))},
        {&combined, {"--rate-change", "13:5.5", "--rate-change", "25:3.3:fund"},
         Join(kWorked, Join(fund, {"--prepay", "12:50000:lower", "--rate-change", "13:5.5", "--rate-change", "25:3.3:fund"}))},
        // The fund part's amount alone: the file's rate stays.
        {&combined, {"--fund-amount", "200000"},
         Join(kWorked, Join({"--fund-amount", "200000", "--fund-rate", "2.85"}, events))},
        {&combined, {"--lpr", "4.2,3.95", "--spread-bp", "15"},
         Join(kCombined, {"--lpr", "4.2,3.95", "--spread-bp", "15"})},
        {&combined, {"--basement-price", "3000", "--basement-area", "20", "--basement-financed"},
         Join(kCombined, {"--basement-price", "3000", "--basement-area", "20", "--basement-financed"})},
        {&combined, {"--first-payment", "2027-01-20", "--prepay", "2028-06-20:100000", "--as-of", "2030-01-01"},
         Join(kWorked, Join(fund, {"--rate-change", "61:4.9", "--first-payment", "2027-01-20", "--prepay",
                                   "2028-06-20:100000", "--as-of", "2030-01-01"}))},
        // What needs LPR pricing, beside a file that has it.
        {&lpr, {"--spread-bp", "-50", "--reprice", "13"},
         Join(kWorked, {"--lpr", "4.2,3.95", "--spread-bp", "-50", "--reprice", "13"})},
        {&lpr, {"--first-payment", "2027-03-01", "--repricing", "anniversary", "--as-of", "2029-01-01"},
         Join(kWorked, {"--lpr", "4.2,3.95", "--spread-bp", "-20", "--first-payment", "2027-03-01", "--repricing",
                        "anniversary", "--as-of", "2029-01-01"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.beside));
        // The overriding options stand after --plan, and --json gives every figure of the plan to
        // compare.
        const std::string overridden = Succeeds(Join(Join({"--plan", *c.file}, c.beside), {"--json"}));
        EXPECT_EQ(overridden, Succeeds(Join(c.same, {"--json"})));
        // An option that was silently ignored would print the file's own plan. This check also
        // catches a case whose option happens to repeat a value the file already has, as such a
        // case would prove nothing.
        EXPECT_NE(overridden, Succeeds({"--plan", *c.file, "--json"})) << "the option changes the plan";
    }

    // The name and the note for --save, over the file's.
    const std::string renamed = TempPath("override-renamed.fdplan");
    // Three values are replaced and written to a new path, so the source file stays as it was.
    Succeeds({"--plan", combined, "--name", "三十年", "--note", "第二套", "--years", "30", "--save", renamed});
    const nlohmann::json saved = nlohmann::json::parse(clitest::ReadFile(renamed));
    EXPECT_EQ(saved["name"], "三十年");
    EXPECT_EQ(saved["note"], "第二套");
    // The term is saved as text, as the box holds it, not as a number.
    EXPECT_EQ(saved["calculator"]["term"], "30");
    // The fund rate was not given on this command line, so it can have come only from the file.
    EXPECT_EQ(saved["scenario"]["fundRate"], "2.85");
}

// Fields a later version wrote stay in a file read and saved again, but an
// event list given anew leaves its events' unknown fields behind.
TEST(SavedPlansOnTheCommandLine, UnknownFieldsAreKeptWhenSavedAgain) {
    // The ordered variant keeps the fields in the order of the file, so what is written below
    // differs from a real plan file only by the added fields.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(combined_plan::FileBytes());
    // The unknown fields sit at three depths: in the file's top object, in one of its sections and
    // inside a single event. Keeping one kind does not imply keeping the others.
    file["colour"] = "blue";
    file["calculator"]["rounding"] = 2;
    file["scenario"]["prepayments"][0]["reason"] = "年终奖";
    const std::string path = TempPath("kept.fdplan");
    const std::string again = TempPath("kept-again.fdplan");
    const std::string replaced = TempPath("kept-replaced.fdplan");
    WriteBytes(path, file.dump(2) + "\n");
    Succeeds({"--plan", path, "--save", again});
    // The results are parsed and read by field, so the place an unknown field takes in the saved
    // file is left open.
    const nlohmann::json kept = nlohmann::json::parse(clitest::ReadFile(again));
    EXPECT_EQ(kept["colour"], "blue");
    EXPECT_EQ(kept["calculator"]["rounding"], 2);
    EXPECT_EQ(kept["scenario"]["prepayments"][0]["reason"], "年终奖");
    // The prepayment typed here is the same as the one already in the file, month 12 and 50000 元
    // with the lower payment. Its unknown field must go all the same: the list is replaced, not
    // matched event by event.
    Succeeds({"--plan", path, "--prepay", "12:50000:lower", "--save", replaced});
    const nlohmann::json newList = nlohmann::json::parse(clitest::ReadFile(replaced));
    // Replacing a list touches nothing outside it, so the top-level field is still there.
    EXPECT_EQ(newList["colour"], "blue");
    EXPECT_FALSE(newList["scenario"]["prepayments"][0].contains("reason"));
}

// A file that is not a plan file this version reads: one line naming the
// field, status 2, nothing printed, nothing saved; the same in a comparison.
TEST(SavedPlansOnTheCommandLine, ABadFileIsOneLineNamingTheFieldAndStatus2) {
    const std::string good = combined_plan::FileBytes();
    // Changes the first occurrence only. A text that is not found fails the test and returns the
    // good bytes as they are, since replace at npos would throw. The check matters when the file's
    // layout changes: without it a case would quietly test a good file.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    // Starts from the events the file has and adds copies of the first until there are count of
    // them.
    const auto withEvents = [&good](std::size_t count) {
        nlohmann::ordered_json file = nlohmann::ordered_json::parse(good);
        nlohmann::ordered_json& list = file["scenario"]["prepayments"];
        // A copy, not a reference: push_back may move the list's elements while it grows.
        const nlohmann::ordered_json one = list[0];
        while (list.size() < count) {
            list.push_back(one);
        }
        return file.dump();
    };
    // The brackets balance, 5000 opened and 5000 closed, so this is well-formed JSON and only its
    // depth can be the reason to refuse it.
    const std::string deep =
        "{\"format\":\"loancalc-plan\",\"version\":1,\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // The message is searched for within the error line, so a case may give the whole reason or
    // just the field's name.
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // the reason after the file's name
    };
    // Each case spoils one thing in a good file, so the reason given must be about that thing. The
    // limits are crossed in different ways: 1e400 does not fit a double, 99999999999999999999 does
    // not fit 64 bits, and 1000000000 fits but has ten digits. The last case adds 1048576 spaces,
    // which JSON allows after the object, so only the size is wrong.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "方案文件不完整"},
        {"empty", "", "方案文件是空的"},
        {"a list, not an object", "[1, 2]", "方案文件不是 JSON 对象"},
        {"not JSON", "format = loancalc-plan", "不是正确的 JSON"},
        {"text after the object", good + "garbage", "不是正确的 JSON"},
        {"another program's file", replaced("\"loancalc-plan\"", "\"spreadsheet\""),
         "这不是房贷计算器的方案文件 (format 应为 \"loancalc-plan\")"},
        {"a later version", replaced("\"version\": 1", "\"version\": 2"), "方案文件的版本 2 不受支持"},
        {"the version as text", replaced("\"version\": 1", "\"version\": \"1\""), "version"},
        {"a number for a box's text", replaced("\"rate\": \"6\"", "\"rate\": 6"),
         "方案文件的 calculator.rate 不是文本"},
        {"a text for an amount", replaced("\"amount\": 50000.0", "\"amount\": \"50000\""),
         "方案文件的 scenario.prepayments[0].amount 不是数字"},
        {"a text for a tick", replaced("\"basementFinanced\": false", "\"basementFinanced\": \"no\""),
         "calculator.basementFinanced"},
        {"a null for a box", replaced("\"houseArea\": \"100\"", "\"houseArea\": null"), "calculator.houseArea"},
        {"a box missing", replaced("    \"downPayment\": \"30\",\n", ""), "方案文件缺少 calculator.downPayment"},
        {"the scenario missing", replaced("\"scenario\"", "\"scenery\""), "scenario"},
        {"an unknown method", replaced("\"installment\"", "\"monthly\""), "calculator.method"},
        {"an unknown follow-up", replaced("\"lower\"", "\"sideways\""), "scenario.prepayments[0].follow"},
        {"a huge amount", replaced("50000.0", "1e400"), "scenario.prepayments[0].amount 超出范围"},
        {"a negative amount", replaced("50000.0", "-5"), "scenario.prepayments[0].amount"},
        {"a huge month", replaced("\"month\": 61", "\"month\": 99999999999999999999"), "scenario.rateChanges[0].month"},
        {"a month past nine digits", replaced("\"month\": 61", "\"month\": 1000000000"),
         "scenario.rateChanges[0].month 超出范围"},
        {"month 0", replaced("\"month\": 12", "\"month\": 0"), "scenario.prepayments[0].month 超出范围"},
        {"a month with a fraction", replaced("\"month\": 12", "\"month\": 12.5"), "scenario.prepayments[0].month"},
        {"a day that does not exist", replaced("\"firstPaymentDate\": null", "\"firstPaymentDate\": \"2026-02-30\""),
         "方案文件的 scenario.firstPaymentDate 不是日期"},
        {"10,000 events", withEvents(10000), "方案文件的提前还款和利率调整多于 1000 笔"},
        {"deep nesting", deep, "方案文件嵌套太深"},
        {"invalid UTF-8", replaced(combined_plan::kName, "\xff\xfe"), "方案文件的 name 不是有效的 UTF-8 文本"},
        // 组合 in GBK.
        {"a GBK text", replaced(combined_plan::kName, "\xd7\xe9\xba\xcf"), "方案文件的 name 不是有效的 UTF-8 文本"},
        {"a field twice", replaced("\"version\": 1,", "\"version\": 1, \"version\": 1,"),
         "方案文件的 version 出现了不止一次"},
        {"larger than a plan file may be", good + std::string(std::size_t{1} << 20, ' '), "方案文件太大"},
    };
    const std::string goodPath = TempPath("good.fdplan");
    WriteBytes(goodPath, good);
    // One path serves all the cases and is never created, so the check below finds a save by any
    // of them.
    const std::string saved = TempPath("never-saved.fdplan");
    std::vector<std::pair<std::string, std::string>> files;  // each case's path and message
    // The files are added in the order of the cases, so files[i] belongs to cases[i] and the loop
    // below can use one index for both.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        files.emplace_back(TempPath("bad-" + std::to_string(i) + ".fdplan"), cases[i].message);
        WriteBytes(files.back().first, cases[i].bytes);
    }
    // Two paths without a case follow: a file that does not exist and a folder. For the folder
    // only the first words of the message are checked, not the system's reason.
    files.emplace_back(TempPath("missing.fdplan"), "cannot read it: No such file or directory");
    files.emplace_back(testing::TempDir(), "cannot read it");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].first;
        // Past the last case there is no description to show, so the path stands in for it.
        SCOPED_TRACE(i < std::size(cases) ? cases[i].what : path);
        // Shared by both commands, which must report a bad file in the same form and differ only
        // in the option they name. It takes path and i by reference, so it is valid only within
        // this turn of the loop.
        const auto expectOneLine = [&](const ProcessRun& run, const std::string& option) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            const std::string start = "loancalc: " + option + " '" + path + "': ";
            EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
            // The search begins after the option and the path, so a message such as "version" has
            // to be found in the reason and cannot be met by the file's own name.
            EXPECT_NE(run.err.find(files[i].second, start.size()), std::string::npos) << run.err;
            // The first newline must be the last character, which makes the error one complete
            // line. An empty text is already caught by the check on its start.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        };
        // Reading has to succeed before anything is saved, so --save beside a bad plan must leave
        // no file behind.
        expectOneLine(RunLoancalc({"--plan", path, "--save", saved}), "--plan");
        EXPECT_FALSE(Exists(saved)) << "nothing of a bad file is saved";
        // The good file comes first, so the message must pick out the second one, and the plan
        // that could be read may not be printed.
        expectOneLine(RunLoancalc({"--compare", goodPath, path, "--json"}), "--compare");
    }
}

// These cases are about how the options combine, with a file that is good in itself. In the one
// with --fund-amount 350000 the fund takes the whole loan, so the file's own rate change in month
// 61 loses the commercial part it is for, and the message names --plan because that event came
// from the file.
TEST(SavedPlansOnTheCommandLine, CommandLinesAroundPlanFilesGiveTheirStatusAndMessage) {
    const std::string combined = TempPath("lines-combined.fdplan");
    // This file has neither LPR values nor a first payment date, which is what makes --spread-bp,
    // --loan-date and a dated --prepay fail beside it.
    Succeeds(Join(kCombined, {"--save", combined}));
    struct Case {
        Args args;
        int status;
        std::string err;
    };
    // clang-format off
    const Case cases[] = {
        {{"--plan"},                                       2, "loancalc: option '--plan' needs a value\n"},
        {{"--plan", ""},                                   2, "loancalc: option '--plan' needs a file\n"},
        {Join(kWorked, {"--save="}),                       2, "loancalc: option '--save' needs a file\n"},
        {Join(kWorked, {"--name", "三十年"}),              2, "loancalc: --name needs --save\n"},
        {{"--plan", combined, "--note", "x"},              2, "loancalc: --note needs --save\n"},
        {{"--compare"},                                    2, "loancalc: --compare needs two to four plan files\n"},
        {{"--compare", combined},                          2, "loancalc: --compare needs two to four plan files\n"},
        {{"--compare", combined, combined, combined, combined, combined},
                                                           2, "loancalc: --compare takes at most four plan files, not '" + combined + "'\n"},
        {{"--compare", combined, combined, "--price", "5000"},
                                                           2, "loancalc: --compare cannot be used with --price\n"},
        {{"--compare", combined, combined, "--plan", combined},
                                                           2, "loancalc: --compare cannot be used with --plan\n"},
        {{"--compare", combined, combined, "--json", "--csv"},
                                                           2, "loancalc: --json and --csv cannot be used together\n"},
        // Beside a file, what an option needs may come from it; here it does not.
        {{"--plan", combined, "--spread-bp", "10"},        2, "loancalc: --spread-bp needs --lpr\n"},
        {{"--plan", combined, "--loan-date", "2026-12-01"}, 2, "loancalc: --loan-date needs --first-payment\n"},
        {{"--plan", combined, "--prepay", "2028-06-20:1000"},
                                                           2, "loancalc: --prepay '2028-06-20:1000' gives a date: it needs --first-payment\n"},
        // A value of the file the calculation refuses names the file, one typed beside it its option.
        {{"--plan", combined, "--prepay", "12:1000:fund", "--fund-amount", "0", "--fund-rate", "0"},
                                                           2, "loancalc: --prepay '12:1000:fund': 第 1 笔提前还款指定了公积金贷款，但没有公积金贷款部分\n"},
        {{"--plan", combined, "--fund-amount", "350000"},  2, "loancalc: --plan '" + combined + "': 第 1 笔利率调整针对商业贷款，但没有商业贷款部分\n"},
        {{"--plan", combined, "--compare", combined},      2, "loancalc: --compare needs two to four plan files\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ProcessRun run = RunLoancalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // A refused command line prints nothing on standard output, so a script cannot take part
        // of a plan for a result.
        EXPECT_EQ(run.out, "");
    }
}

// Takes an amount written as text or as a number, so figures from both outputs can be compared as
// whole 分. A null or a text that does not start with a number throws, which fails the test.
loan::Fen FenOf(const nlohmann::json& value) {
    const double yuan = value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
    // Rounding is needed because most amounts have no exact double: 4243.05 × 100 may land just
    // below 424305, and a plain cast would then lose one 分.
    return static_cast<loan::Fen>(std::llround(yuan * 100));
}

// --compare's figures against each plan's own loancalc --json: the same plan,
// the same 分; the marks on the plans the figures make cheapest.
TEST(SavedPlansOnTheCommandLine, ComparisonFiguresAreEachPlansOwnJson) {
    // The four plans differ in kind: two loan parts with events, equal principal over 30 years,
    // LPR pricing paid off in month 36, and calendar dates. The third has no --name and is the one
    // that must appear as 当前方案 in the text below.
    const std::vector<Args> plans = {
        Join(kCombined, {"--name", "组合贷款"}),
        Join(kWorked, {"--years", "30", "--method", "principal", "--name", "三十年 等额本金"}),
        Join(kLpr, {"--prepay", "36:all", "--fund-amount", "50000", "--fund-rate", "2.6", "--years", "10"}),
        Join(kWorked, {"--first-payment", "2027-01-20", "--prepay", "2028-06-20:100000", "--name", "日历"}),
    };
    std::vector<std::string> files;
    std::vector<nlohmann::json> own;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        files.push_back(TempPath("compared-" + std::to_string(p) + ".fdplan"));
        Succeeds(Join(plans[p], {"--save", files.back()}));
        // The plan is computed from the saved file, the same input --compare gets, so a difference
        // below lies in the comparison and not in the saving.
        own.push_back(nlohmann::json::parse(Succeeds({"--plan", files.back(), "--json"})));
    }
    const nlohmann::json compared = nlohmann::json::parse(Succeeds(Join({"--compare"}, Join(files, {"--json"}))));
    // ASSERT stops the test here, as the loop below indexes the compared plans by the number of
    // files.
    ASSERT_EQ(compared["plans"].size(), plans.size());
    // Both marks start at plan 0 and move only to a strictly smaller figure, so of equal plans the
    // first keeps the mark.
    std::size_t leastInterest = 0;
    std::size_t lowestFirst = 0;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        SCOPED_TRACE(p);
        const nlohmann::json& c = compared["plans"][p];
        const nlohmann::json& json = own[p];
        const nlohmann::json& rows = json["plan"];
        EXPECT_EQ(c["file"], files[p]);
        EXPECT_EQ(c["problem"], nullptr);
        EXPECT_EQ(c["method"], json["method"]);
        EXPECT_EQ(FenOf(c["loan"]), FenOf(json["loanAmount"]));
        EXPECT_EQ(FenOf(c["firstPayment"]), FenOf(rows.front()["payment"]));
        EXPECT_EQ(FenOf(c["lastPayment"]), FenOf(rows.back()["payment"]));
        EXPECT_EQ(c["lastMonth"], rows.back()["month"]);
        // Rows have a date only in a plan with calendar dates; for the others the comparison must
        // give an explicit null.
        EXPECT_EQ(c["lastDate"], rows.back().contains("date") ? rows.back()["date"] : nlohmann::json(nullptr));
        EXPECT_EQ(FenOf(c["totalRepaid"]), FenOf(json["planTotals"]["payments"]));
        EXPECT_EQ(FenOf(c["interest"]), FenOf(json["planTotals"]["interest"]));
        EXPECT_EQ(FenOf(c["principal"]), FenOf(json["planTotals"]["principal"]));
        // Neither figure is in the plan's own output, so both are built up from its rows.
        loan::Fen highest = 0;
        loan::Fen prepaid = 0;
        for (const nlohmann::json& row : rows) {
            // A plan without prepayments may have rows without this field, which then count as 0.
            const loan::Fen rowPrepaid = row.contains("prepaid") ? FenOf(row["prepaid"]) : 0;
            // A row's payment includes what was prepaid in that month, so it is taken off first.
            // With a payment of 52000.00 of which 50000.00 was prepaid, the month counts as
            // 2000.00; otherwise the prepayment would pass for the highest payment.
            highest = std::max(highest, FenOf(row["payment"]) - rowPrepaid);
            prepaid += rowPrepaid;
        }
        EXPECT_EQ(FenOf(c["highestPayment"]), highest);
        EXPECT_EQ(FenOf(c["prepaid"]), prepaid);
        // Only with two parts is the second one the fund's; with fewer, the fund loan must be 0
        // and the commercial loan the whole amount.
        const bool twoParts = json.contains("scenario") && json["scenario"]["parts"].size() == 2;
        EXPECT_EQ(FenOf(c["fundLoan"]), twoParts ? FenOf(json["scenario"]["parts"][1]["loan"]) : 0);
        EXPECT_EQ(FenOf(c["commercialLoan"]) + FenOf(c["fundLoan"]), FenOf(c["loan"]));
        if (FenOf(c["interest"]) < FenOf(compared["plans"][leastInterest]["interest"])) {
            leastInterest = p;
        }
        if (FenOf(c["firstPayment"]) < FenOf(compared["plans"][lowestFirst]["firstPayment"])) {
            lowestFirst = p;
        }
    }
    // The marks are positions in the list of plans, counted from 0 in the order the files were
    // given.
    EXPECT_EQ(compared["leastInterest"], leastInterest);
    EXPECT_EQ(compared["lowestFirstPayment"], lowestFirst);
    // This checks the choice of plans, not loancalc: if one plan had both marks, a program that
    // mixed them up would still pass.
    EXPECT_NE(leastInterest, lowestFirst) << "the plans are chosen so that the marks fall apart";

    // The text and the CSV carry the same figures: each plan's interest in its column.
    const std::string text = Succeeds(Join({"--compare"}, files));
    const std::string csv = Succeeds(Join({"--compare"}, Join(files, {"--csv"})));
    // The expected CSV row is the label, the first plan's interest, and then for every further
    // plan its interest and the difference from the first. Interests of 100.00 and 90.00 would
    // give "支付利息,100.00,90.00,-10.00".
    std::string interestLine = "支付利息";
    for (std::size_t p = 0; p < plans.size(); ++p) {
        // The conversion to a string works only if the comparison gives its amounts as text; a
        // JSON number would throw here. The text goes into the row unchanged, so JSON and CSV must
        // write the amount alike.
        const std::string interest = compared["plans"][p]["interest"];
        interestLine += "," + interest;
        if (p > 0) {
            // Subtracting whole 分 keeps the difference exact; it becomes 元 only for printing, and
            // is negative where the plan costs less than the first.
            const loan::Fen difference = FenOf(interest) - FenOf(compared["plans"][0]["interest"]);
            char cell[32];
            std::snprintf(cell, sizeof cell, "%.2f", static_cast<double>(difference) / 100);
            interestLine += std::string(",") + cell;
        }
    }
    // With the line ends on both sides the match must be a whole row, so an extra column fails.
    // The CSV ends its lines with CR LF.
    EXPECT_NE(csv.find("\r\n" + interestLine + "\r\n"), std::string::npos) << csv;
    // For the text form it is enough that the plans' names, the interest row's label and both
    // marks are present; their layout is left open.
    for (const char* name :
         {"组合贷款", "三十年 等额本金", "当前方案", "日历", "支付利息", "利息最少", "首月还款最低"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    }
}

}  // namespace

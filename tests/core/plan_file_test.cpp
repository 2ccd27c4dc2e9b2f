/*
 * Checks that a plan record survives the trip through WritePlanFile and ReadPlanFile, and that
 * both refuse what breaks the format with a one-line message in Chinese. One documented file, held
 * as UTF-8 bytes, and the record that matches it are the fixed points: good cases compare the two,
 * and bad cases alter one of them. Written and Read expect no error, so tests can chain them into
 * round trips, while ReadError expects a refusal. Many messages carry exact lines, columns or list
 * positions, so a change to the documented text means working those figures out again.
 */
#include "core/plan_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gbk_utf8.h"
#include "tests/core/plan_records.h"

namespace loan {
namespace {

using Json = nlohmann::ordered_json;
using testing::Day;
using testing::FullRecord;
using testing::MillionRecord;
using testing::PrepaymentOf;
using testing::WholeBalanceOf;
using testing::WorkedExampleRecord;

// In C++20 a u8 literal is made of char8_t, which std::string does not take; the cast passes the
// bytes on unchanged. Plain Chinese literals are in the encoding of the program's texts, which may
// be GBK, so Chinese text that belongs in a file or in kept JSON comes through here instead.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The file as the README describes it, typed out field by field.
const std::string kDocumentedFile = Utf8(
    u8R"({
  "format": "loancalc-plan",
  "version": 1,
  "name": "30年商贷",
  "note": "先还10万",
  "calculator": {
    "housePrice": "5000",
    "houseArea": "100",
    "basementPrice": "0",
    "basementArea": "0",
    "basementFinanced": false,
    "downPayment": "30",
    "rate": "6",
    "term": "20",
    "method": "installment"
  },
  "scenario": {
    "fundAmount": "",
    "fundRate": "",
    "lprPriced": false,
    "lpr": "",
    "spreadBp": "",
    "firstRepricingMonth": "",
    "firstPaymentDate": "2027-01-20",
    "loanDate": null,
    "repricingDay": "month",
    "prepayments": [
      {
        "month": 12,
        "amount": 100000.0,
        "wholeBalance": false,
        "follow": "shorten",
        "part": null
      }
    ],
    "rateChanges": [
      {
        "date": "2029-01-01",
        "rate": 4.9,
        "part": "commercial"
      }
    ]
  }
}
)");

// Has to be kept in step with kDocumentedFile, since the two are compared in both directions. The
// name and note are plain literals here because a record holds the program's encoding, not the
// file's.
PlanRecord DocumentedRecord() {
    PlanRecord r = WorkedExampleRecord();
    r.name = "30年商贷";
    r.note = "先还10万";
    r.scenario.dates.firstPayment = Day(2027, 1, 20);
    r.scenario.prepayments = {PrepaymentOf(12, 100000)};
    // The month is 0 because the date at the same position in rateChangeDates places this event.
    // The file therefore gives it a "date" and no "month", while the prepayment, which has no date
    // entry, is written with "month": 12.
    r.scenario.rateChanges = {{0, 4.9, LoanPart::Commercial}};
    r.scenario.rateChangeDates = {Day(2029, 1, 1)};
    return r;
}

std::string Written(const PlanRecord& record) {
    const PlanFileWrite written = WritePlanFile(record);
    // A failed check only marks the test as failed and lets it run on, so callers still get the
    // bytes, whatever they are, and report their own mismatch as well.
    EXPECT_EQ(written.error, "");
    return written.bytes;
}

PlanRecord Read(const std::string& bytes) {
    const PlanFileRead read = ReadPlanFile(bytes);
    EXPECT_EQ(read.error, "");
    // The check above does not stop the test, so value_or is needed: without it a refused file
    // would mean reading an empty optional. The caller then compares with a default record and
    // fails there too.
    return read.record.value_or(PlanRecord{});
}

std::string ReadError(const std::string& bytes) {
    const PlanFileRead read = ReadPlanFile(bytes);
    // Only the first 200 bytes go into the failure message, because some cases build files of a
    // million bytes or more.
    EXPECT_FALSE(read.record.has_value()) << bytes.substr(0, 200);
    return read.error;
}

TEST(PlanFile, WritesTheDocumentedFormat) {
    // Compared byte by byte, so the order of the fields, the two-space indent, 100000.0 with its
    // decimal and the final line feed are all part of the format. The next line takes the same
    // bytes the other way, which catches a writer and a reader that share one mistake.
    EXPECT_EQ(Written(DocumentedRecord()), kDocumentedFile);
    EXPECT_EQ(Read(kDocumentedFile), DocumentedRecord());
}

TEST(PlanFile, ARecordComesBackWholeAndGivesTheSamePlanToTheFen) {
    PlanRecord kept = WorkedExampleRecord();
    // A kept field is a pair of its name and its value as JSON text, which is why the quotes of
    // the string "me" are inside the literal.
    kept.kept.file = {{"author", "\"me\""}};
    // Kept texts are the file's JSON, in UTF-8 whatever the program's texts are.
    kept.kept.rateChanges = {{}, {{"source", Utf8(u8"{\"bank\":\"工行\"}")}}};
    // Kept fields belong to events by position. The first entry of kept.rateChanges is empty and
    // the second holds "source", so two rate changes are needed for the field to have an event to
    // be written in.
    kept.scenario.rateChanges = {{13, 4.9, LoanPart::Commercial}, {25, 4.5, LoanPart::Commercial}};
    PlanRecord odd = WorkedExampleRecord(RepaymentMethod::EqualPrincipal);
    // Box texts are stored as typed and not as numbers, so an error text, a leading space, "-0" or
    // "4.9abc" must come back character for character.
    odd.calculator = {"@Error@", " 12,5", "1e3", "-0", true, "30%", "4.9abc", "150", RepaymentMethod::EqualPrincipal};
    odd.scenario.fundAmount = "abc";
    // Values at the edges: 999999999 is the largest month a file may hold, 0.1 has no exact binary
    // form and 1e300 is near the top of the double range. The rates below add 0, which is allowed,
    // and 5e-324, the smallest double above 0. They come back equal only if the writer gives
    // enough digits.
    odd.scenario.prepayments = {PrepaymentOf(1, 0.1), PrepaymentOf(999999999, 1e300), WholeBalanceOf(5)};
    odd.scenario.rateChanges = {{3, 0, LoanPart::Fund}, {4, 5e-324, LoanPart::Commercial}};

    const std::vector<std::pair<const char*, PlanRecord>> records = {{"empty", PlanRecord{}},
                                                                     {"worked example", WorkedExampleRecord()},
                                                                     {"documented", DocumentedRecord()},
                                                                     {"full", FullRecord()},
                                                                     {"kept fields", kept},
                                                                     {"odd texts and values", odd}};
    for (const auto& [what, record] : records) {
        const std::string bytes = Written(record);
        const PlanRecord back = Read(bytes);
        EXPECT_EQ(back, record) << what;
        // Writing what was read must give the first bytes again; otherwise opening and saving a
        // plan would change its file although nothing in it was edited.
        EXPECT_EQ(Written(back), bytes) << what;
        const ComputedPlan before = ComputePlan(record);
        const ComputedPlan after = ComputePlan(back);
        // Records that cannot be computed, such as the empty one, are compared too: both sides
        // must then give the same problem text.
        EXPECT_EQ(after.problem, before.problem) << what;
        EXPECT_EQ(after.plan.rows, before.plan.rows) << what;
        EXPECT_EQ(after.plan.totals, before.plan.totals) << what;
    }
    // Two plans without rows would also pass the comparisons in the loop. This makes sure that at
    // least the full record has rows to compare.
    EXPECT_FALSE(ComputePlan(FullRecord()).plan.rows.empty());
}

TEST(PlanFile, TheSameRecordGivesTheSameBytes) {
    const PlanRecord full = FullRecord();
    EXPECT_EQ(Written(full), Written(full));
    // The same plan made another way: dates for every event, extra entries
    // past the events' end.
    PlanRecord same = full;
    // The added entries are empty and say nothing new. Equality ignores them, so the writer has to
    // as well, or two equal records would give different files.
    same.scenario.prepaymentDates.resize(3);
    same.scenario.rateChangeDates.resize(5);
    same.kept.prepayments.resize(2);
    EXPECT_EQ(same, full);
    EXPECT_EQ(Written(same), Written(full));
}

TEST(PlanFile, ReadsTextsAsUtf8IntoTheProgramsTexts) {
    const PlanRecord record = Read(kDocumentedFile);
    EXPECT_EQ(record.name, "30年商贷");
    // A byte order mark, as Notepad writes one, is allowed; so are escapes.
    EXPECT_EQ(Read("\xEF\xBB\xBF" + kDocumentedFile), record);
    std::string escaped = kDocumentedFile;
    escaped.replace(escaped.find(Utf8(u8"30年商贷")), std::string(Utf8(u8"30年商贷")).size(),
                    "30\\u5e74\\u5546\\u8d37");
    EXPECT_EQ(Read(escaped).name, "30年商贷");
}

// A bad file made from the documented one: its JSON changed, or its bytes.
struct BadFile {
    const char* what;
    // A function and not a string, so that each file is built only when the loop reaches its case
    // and several large ones are not held in memory at once.
    std::function<std::string()> bytes;
    // The whole expected message, compared exactly. An empty one marks a file that must be
    // accepted, which puts the last allowed value beside the first refused one in the same table.
    std::string message;
};

// Goes through ordered_json, so fields that are not changed keep their places. An indent of -1
// writes the file on one line. The case of 10000 events needs that: indented, an event takes about
// 143 bytes and the file would pass the limit of 1024 KB, giving the wrong message; on one line it
// takes about 80 and the event count is what gets refused.
std::string Changed(const std::function<void(Json&)>& change, int indent = 2) {
    Json file = Json::parse(kDocumentedFile);
    change(file);
    return file.dump(indent);
}

// Wraps 0 in the given number of lists, so a depth of 2 gives [[0]]. The file's own object is one
// level more: Nested(18) has 19 levels and is read, Nested(20) has 21 and is refused, the limit
// being 20.
std::string Nested(int depth) {
    std::string inner = "0";
    for (int i = 0; i < depth; ++i) {
        inner = "[" + inner + "]";
    }
    return Changed([&](Json& f) { f["extra"] = Json::parse(inner); });
}

// Makes valid prepayments, so that only their number or one field altered afterwards can be at
// fault. The limit counts both kinds of event together: 1000 of these are read once the documented
// rate change is removed, but are refused with it still there, as 1001.
Json Events(std::size_t count) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // The months run from 1 to 240 and start again, so they stay in range for any count; event
        // 999, the last of 1000, gets month 40.
        list.push_back({{"month", 1 + i % 240},
                        {"amount", 1000},
                        {"wholeBalance", false},
                        {"follow", "shorten"},
                        {"part", nullptr}});
    }
    return list;
}

// Edits the bytes directly, for files that a JSON value cannot hold: a name given twice, 1e400, or
// bytes that are no UTF-8. Only the first match is replaced, and a text that is not in the file
// makes replace throw, so a case cannot pass on an unchanged file.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string bytes = kDocumentedFile;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

TEST(PlanFile, RefusesABadFileWithOneLineNamingTheField) {
    const std::string prepayment0 = "方案文件的 scenario.prepayments[0]";
    // clang-format off
    const std::vector<BadFile> cases = {
        {"empty", [] { return std::string(); }, "方案文件是空的"},
        {"blanks", [] { return std::string(" \r\n\t"); }, "方案文件是空的"},
        {"truncated", [] { return kDocumentedFile.substr(0, 300); }, "方案文件不完整 (在第 14 行第 12 列中断)"},  // after "term":
        {"not JSON", [] { return std::string("方案: 30年"); }, "方案文件在第 1 行第 1 列不是正确的 JSON"},
        {"a comment", [] { return "// plan\n" + kDocumentedFile; }, "方案文件在第 1 行第 1 列不是正确的 JSON"},
        {"two objects", [] { return kDocumentedFile + "{}"; }, "方案文件在第 45 行第 1 列不是正确的 JSON"},
        {"a list", [] { return std::string("[1, 2]"); }, "方案文件不是 JSON 对象"},
        {"another format", [] { return Changed([](Json& f) { f["format"] = "loancalc-settings"; }); },
         "这不是房贷计算器的方案文件 (format 应为 \"loancalc-plan\")"},
        {"no format", [] { return std::string("{\"version\": 1}"); },
         "这不是房贷计算器的方案文件 (format 应为 \"loancalc-plan\")"},
        {"a later version", [] { return Changed([](Json& f) { f["version"] = 2; }); },
         "方案文件的版本 2 不受支持 (本程序读取版本 1)"},
        {"version 0", [] { return Changed([](Json& f) { f["version"] = 0; }); },
         "方案文件的版本 0 不受支持 (本程序读取版本 1)"},
        {"version as text", [] { return Changed([](Json& f) { f["version"] = "1"; }); }, "方案文件的 version 不是整数"},
        {"version 1.0", [] { return Changed([](Json& f) { f["version"] = 1.0; }); }, "方案文件的 version 不是整数"},
        {"no version", [] { return Changed([](Json& f) { f.erase("version"); }); }, "方案文件缺少 version"},
        {"no name", [] { return Changed([](Json& f) { f.erase("name"); }); }, "方案文件缺少 name"},
        {"no rate", [] { return Changed([](Json& f) { f["calculator"].erase("rate"); }); },
         "方案文件缺少 calculator.rate"},
        {"no scenario", [] { return Changed([](Json& f) { f.erase("scenario"); }); }, "方案文件缺少 scenario"},
        {"no part", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0].erase("part"); }); },
         "方案文件缺少 scenario.prepayments[0].part"},
        {"the rate as a number", [] { return Changed([](Json& f) { f["calculator"]["rate"] = 6; }); },
         "方案文件的 calculator.rate 不是文本"},
        {"the box ticked as text", [] { return Changed([](Json& f) { f["calculator"]["basementFinanced"] = "yes"; }); },
         "方案文件的 calculator.basementFinanced 不是 true 或 false"},
        {"another method", [] { return Changed([](Json& f) { f["calculator"]["method"] = "annuity"; }); },
         "方案文件的 calculator.method 应为 installment 或 principal"},
        {"the calculator as a list", [] { return Changed([](Json& f) { f["calculator"] = Json::array(); }); },
         "方案文件的 calculator 不是对象"},
        {"the events as an object", [] { return Changed([](Json& f) { f["scenario"]["prepayments"] = Json::object(); }); },
         "方案文件的 scenario.prepayments 不是列表"},
        {"an event as a number", [] { return Changed([](Json& f) { f["scenario"]["rateChanges"][0] = 5; }); },
         "方案文件的 scenario.rateChanges[0] 不是对象"},
        {"an amount as text",
         [] { return Changed([](Json& f) { f["scenario"]["prepayments"] = Events(4); f["scenario"]["prepayments"][3]["amount"] = "100000"; }); },
         "方案文件的 scenario.prepayments[3].amount 不是数字"},
        {"a month of 12.0", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["month"] = 12.0; }); },
         prepayment0 + ".month 不是整数"},
        {"month 0", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["month"] = 0; }); },
         prepayment0 + ".month 超出范围 (应为 1 到 999999999)"},
        {"a ten-digit month", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["month"] = 1000000000; }); },
         prepayment0 + ".month 超出范围 (应为 1 到 999999999)"},
        {"a month below 0", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["month"] = -12; }); },
         prepayment0 + ".month 超出范围 (应为 1 到 999999999)"},
        {"a month past 64 bits", [] { return Replaced("\"month\": 12", "\"month\": 123456789012345678901234567890"); },
         prepayment0 + ".month 不是整数"},
        {"a huge amount", [] { return Replaced("100000.0", "1e400"); }, prepayment0 + ".amount 超出范围"},
        {"a huge version", [] { return Replaced("\"version\": 1", "\"version\": 1e999"); }, "方案文件的 version 超出范围"},
        {"an amount below 0", [] { return Replaced("100000.0", "-100000"); },
         prepayment0 + ".amount 超出范围 (应不小于 0)"},
        {"a rate below 0", [] { return Replaced("4.9", "-0.1"); },
         "方案文件的 scenario.rateChanges[0].rate 超出范围 (应不小于 0)"},
        {"another part", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["part"] = "both"; }); },
         prepayment0 + ".part 应为 null、commercial 或 fund"},
        {"a rate change without a part", [] { return Changed([](Json& f) { f["scenario"]["rateChanges"][0]["part"] = nullptr; }); },
         "方案文件的 scenario.rateChanges[0].part 应为 commercial 或 fund"},
        {"another repricing day", [] { return Changed([](Json& f) { f["scenario"]["repricingDay"] = "monthly"; }); },
         "方案文件的 scenario.repricingDay 应为 month、january1 或 anniversary"},
        {"a month and a date", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0]["date"] = "2028-01-20"; }); },
         prepayment0 + " 只能有 month 或 date 之一"},
        {"neither", [] { return Changed([](Json& f) { f["scenario"]["prepayments"][0].erase("month"); }); },
         prepayment0 + " 缺少 month 或 date"},
        {"a day February has not", [] { return Replaced("2029-01-01", "2027-02-30"); },
         "方案文件的 scenario.rateChanges[0].date 不是日期: 这个月没有这一天"},
        {"a date written short", [] { return Replaced("2027-01-20", "2027-1-20"); },
         "方案文件的 scenario.firstPaymentDate 不是日期: 日期应写成 YYYY-MM-DD，如 2027-01-20"},
        {"a date as a number", [] { return Changed([](Json& f) { f["scenario"]["loanDate"] = 20261210; }); },
         "方案文件的 scenario.loanDate 不是日期文本"},
        {"a name twice", [] { return Replaced("\"note\"", "\"name\""); }, "方案文件的 name 出现了不止一次"},
        // A name from the file, shown on one line in ASCII and cut.
        {"an odd name twice", [] { return Replaced("\"version\": 1,", "\"version\": 1, \"a\\nb\": 1, \"a\\nb\": 2,"); },
         "方案文件的 \"a\\nb\" 出现了不止一次"},
        {"a long name twice", [] { return Replaced("\"rate\": \"6\",", "\"rate\": \"6\", \"" + Utf8(u8"字") + std::string(40, 'x') + "\": 1, \"" + Utf8(u8"字") + std::string(40, 'x') + "\": 1,"); },
         "方案文件的 calculator.\"\\u5b57" + std::string(31, 'x') + "\"... 出现了不止一次"},
        {"1000 events", [] { return Changed([](Json& f) { f["scenario"]["prepayments"] = Events(1000); f["scenario"]["rateChanges"] = Json::array(); }); },
         ""},
        {"1001 events", [] { return Changed([](Json& f) { f["scenario"]["prepayments"] = Events(1000); }); },
         "方案文件的提前还款和利率调整多于 1000 笔"},
        {"10000 events", [] { return Changed([](Json& f) { f["scenario"]["prepayments"] = Events(10000); }, -1); },
         "方案文件的提前还款和利率调整多于 1000 笔"},
        {"19 levels", [] { return Nested(18); }, ""},
        {"21 levels", [] { return Nested(20); }, "方案文件嵌套太深 (超过 20 层)"},
        {"a million levels", [] { return std::string(1000000, '['); }, "方案文件嵌套太深 (超过 20 层)"},
        {"too large", [] { return kDocumentedFile + std::string(kMaxPlanFileBytes, ' '); }, "方案文件太大 (超过 1024 KB)"},
        {"bytes that are no UTF-8", [] { return Replaced(Utf8(u8"30年商贷"), "30\xFF"); },
         "方案文件的 name 不是有效的 UTF-8 文本 (第 4 行第 14 列)"},
        {"a file saved in GBK", [] { return GbkFromUtf8(kDocumentedFile).text; },
         "方案文件的 name 不是有效的 UTF-8 文本 (第 4 行第 14 列); 文件像是以 GBK 保存的, 方案文件应为 UTF-8"},
        {"a GBK text in a UTF-8 file", [] { return Replaced(Utf8(u8"先还10万"), "\xCF\xC8\xBB\xB9" "10\xCD\xF2"); },
         "方案文件的 note 不是有效的 UTF-8 文本 (第 5 行第 12 列)"},
        {"no UTF-8 in a field's name", [] { return Replaced("\"lpr\"", "\"lpr\xC0\""); },
         "方案文件的 scenario 不是有效的 UTF-8 文本 (第 21 行第 9 列)"},
        // Noticed at the quote where the escape of the other half should be.
        {"a lone surrogate", [] { return Replaced(Utf8(u8"30年商贷"), "\\ud800"); },
         "方案文件的 name 不是有效的 UTF-8 文本 (第 4 行第 18 列)"},
        {"a character GBK has not", [] { return Replaced(Utf8(u8"30年商贷"), Utf8(u8"30年😀")); },
         "方案文件的 name 含有 GBK 中没有的字符 U+1F600"},
        {"the same, escaped", [] { return Replaced(Utf8(u8"先还10万"), "\\ud83d\\ude00"); },
         "方案文件的 note 含有 GBK 中没有的字符 U+1F600"},
        {"a NUL in a text", [] { return Replaced("\"5000\"", "\"50\\u000000\""); }, "方案文件的 calculator.housePrice 含有空字符"},
        {"a name too long", [] { return Changed([](Json& f) { f["name"] = std::string(kMaxPlanTextBytes + 1, 'x'); }); },
         "方案文件的 name 太长 (最多 1024 字节)"},
        {"a note as long as it may be", [] { return Changed([](Json& f) { f["note"] = std::string(kMaxPlanNoteBytes, 'x'); }); },
         ""},
        {"a box text too long", [] { return Changed([](Json& f) { f["scenario"]["lpr"] = std::string(1025, '4'); }); },
         "方案文件的 scenario.lpr 太长 (最多 1024 字节)"},
    };
    // clang-format on
    for (const BadFile& c : cases) {
        const std::string bytes = c.bytes();
        if (c.message.empty()) {
            // Calls ReadPlanFile itself, because ReadError expects that there is no record and
            // would fail a file that is meant to be read.
            EXPECT_EQ(ReadPlanFile(bytes).error, "") << c.what;
            continue;
        }
        EXPECT_EQ(ReadError(bytes), c.message) << c.what;
    }
}

// Puts an unknown field at each level that can hold one: the file, the calculator, the scenario, a
// prepayment and a rate change. A file with fields this program does not use thus loses nothing
// when it is opened, edited and saved.
TEST(PlanFile, FieldsItDoesNotKnowAreWrittenBackWhereTheyStood) {
    const std::string bytes = Changed([](Json& f) {
        f["savedBy"] = {{"program", "loancalc"}, {"build", 8.1225}, {"tags", {"a", nullptr, true}}};
        f["calculator"]["currency"] = "CNY";
        f["scenario"]["bank"] = Utf8(u8"工商银行");
        f["scenario"]["prepayments"][0]["label"] = Utf8(u8"年终奖");
        f["scenario"]["rateChanges"][0]["source"] = {{"lpr", 3.95}};
    });
    PlanRecord record = Read(bytes);
    EXPECT_FALSE(record.kept.empty());
    // Changed in the program and saved again: the rate, a new event.
    record.calculator.rate = "4.9";
    // The new event goes to the end, so the first prepayment keeps its position and with it its
    // label. Kept fields are matched by position, and the new event must not get a label of its
    // own, as checked below.
    record.scenario.prepayments.push_back(PrepaymentOf(24, 50000));
    const Json written = Json::parse(Written(record));
    // ordered_json compares the members of an object in order. The expected text has build before
    // program, although the file had program first, so the names inside a kept value come back in
    // alphabetical order here.
    EXPECT_EQ(written["savedBy"], Json::parse(R"({"build":8.1225,"program":"loancalc","tags":["a",null,true]})"));
    EXPECT_EQ(written["calculator"]["currency"], "CNY");
    EXPECT_EQ(written["calculator"]["rate"], "4.9");
    EXPECT_EQ(written["scenario"]["bank"], Utf8(u8"工商银行"));
    EXPECT_EQ(written["scenario"]["prepayments"][0]["label"], Utf8(u8"年终奖"));
    EXPECT_FALSE(written["scenario"]["prepayments"][1].contains("label"));
    EXPECT_EQ(written["scenario"]["rateChanges"][0]["source"], Json::parse(R"({"lpr":3.95})"));
    // The program's own fields come first, in their order, the kept ones after them.
    EXPECT_EQ(written.begin().key(), "format");
    EXPECT_EQ(std::prev(written.end()).key(), "savedBy");
    // dump() without an indent gives one line, so this also shows that the layout has no effect on
    // what is read.
    EXPECT_EQ(Read(written.dump()), record);
}

// The writer applies the reader's limits before it gives out any bytes, so a saved plan can be
// opened again. Its messages begin with the plan and not the plan file. The event limit is met
// here with 600 prepayments and 401 rate changes, 1001 in all, neither list being too long by
// itself.
TEST(PlanFile, RefusesToWriteWhatItCouldNotReadBack) {
    const std::string notOurText = "\xFF\xFE";  // no GBK (a lead byte at the end) and no UTF-8
    // Which encoding the message names depends on how the program's texts are held in this build,
    // so the expected words have to follow it.
    const std::string notOurs = kProgramTextsAreGbk ? "不是 GBK 文本" : "不是 UTF-8 文本";
    struct Case {
        const char* what;
        // Spoils one thing in an otherwise good record. The text with a NUL is built with its
        // length of 3, since a std::string made from the bare literal would end before the NUL.
        std::function<void(PlanRecord&)> change;
        std::string message;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a name the program cannot hold", [&](PlanRecord& r) { r.name = notOurText; }, "方案的 name " + notOurs},
        {"a box the same", [&](PlanRecord& r) { r.scenario.fundRate = notOurText; }, "方案的 scenario.fundRate " + notOurs},
        {"a NUL", [](PlanRecord& r) { r.note = std::string("a\0b", 3); }, "方案的 note 含有空字符"},
        {"a long text", [](PlanRecord& r) { r.calculator.term = std::string(kMaxPlanTextBytes + 1, '1'); },
         "方案的 calculator.term 太长 (最多 1024 字节)"},
        {"an amount that is no number", [](PlanRecord& r) { r.scenario.prepayments = {PrepaymentOf(12, std::nan(""))}; },
         "方案的 scenario.prepayments[0].amount 不是 0 或以上的数字"},
        {"a rate below 0", [](PlanRecord& r) { r.scenario.rateChanges = {{}, {13, -1, LoanPart::Fund}}; },
         "方案的 scenario.rateChanges[1].rate 不是 0 或以上的数字"},
        {"a month 0 without a date", [](PlanRecord& r) { r.scenario.prepayments = {PrepaymentOf(0, 1)}; },
         "方案的 scenario.prepayments[0].month 超出范围 (应为 1 到 999999999)"},
        {"a day of no calendar", [](PlanRecord& r) { r.scenario.dates.loanDate = Day(2027, 2, 30); },
         "方案的 scenario.loanDate 不是有效的日期"},
        {"too many events", [](PlanRecord& r) { r.scenario.prepayments.assign(600, PrepaymentOf(1, 1)); r.scenario.rateChanges.assign(401, {}); },
         "方案的提前还款和利率调整多于 1000 笔"},
        {"a kept field named as ours", [](PlanRecord& r) { r.kept.calculator = {{"rate", "\"7\""}}; },
         "方案的 calculator.rate 与本版本的字段同名"},
        {"a kept field that is no JSON", [](PlanRecord& r) { r.kept.file = {{"x", "{"}}; }, "方案的 x 不是 JSON"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case starts from a fresh documented record, so a fault from one case cannot hide
        // that of the next.
        PlanRecord record = DocumentedRecord();
        c.change(record);
        const PlanFileWrite written = WritePlanFile(record);
        EXPECT_EQ(written.error, c.message) << c.what;
        // A refusal gives no bytes at all, so a caller cannot save half a file by mistake.
        EXPECT_EQ(written.bytes, "") << c.what;
    }
    // GBK has no code for the emoji, so a GBK build cannot hold such a name in the first place.
    // With UTF-8 texts it can, and the writer must refuse it because the reader refuses the same
    // character in a file.
    if (!kProgramTextsAreGbk) {
        PlanRecord emoji = DocumentedRecord();
        emoji.name = Utf8(u8"方案😀");
        EXPECT_EQ(WritePlanFile(emoji).error, "方案的 name 含有 GBK 中没有的字符 U+1F600");
    }
}

}  // namespace
}  // namespace loan

// Saved plans (方案) in the plan window, driven as a user drives them: the
// 方案 button's menu, the name dialog, the system's open and save dialogs,
// the message box about a bad file; and the calculator started on a file.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gbk_utf8.h"
#include "core/plan.h"
#include "core/plan_file.h"
#include "core/plan_record.h"
#include "core/event_format.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/combined_plan.h"
#include "tests/window/saved_plans_support.h"
#include "tests/window/window_test.h"
#include "window/plan_files.h"

namespace window_test {
namespace {

// Drives the real calculator dialog and its plan window through saving and opening plan files. A
// test first fills the store and writes any input files, then RunCalculator hands the dialog to a
// callback that opens the plan window. Inside it, the answers to coming dialogs are set up before
// PlanFilesCommand, because a modal dialog would otherwise hold the command. Files and remembered
// values are checked after the run, against what the core reads, writes and computes for the same
// plan.
class PlanFilesTest : public CalculatorTest {};

// Tests pair this list by index with their expected texts, so the order matters. The basement
// check box and the method's radio buttons are no edits and are checked on their own.
constexpr int kCalculatorEdits[] = {
    IDC_HOUSE_PRICE, IDC_HOUSE_AREA, IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA, IDC_DOWN_PAYMENT, IDC_RATE, IDC_TERM};

// A plan unlike the worked example in every input the file holds.
loan::PlanRecord AnotherPlan() {
    loan::PlanRecord r;
    r.name = "三十年 等额本金";
    r.note = "第二套\r\n利率上浮";
    // The texts stand in the order of the calculator's edits, with the basement flag after the
    // basement's area. The method is set to EqualPrincipal because a start of the calculator shows
    // EqualInstallment, so an opened file visibly changes it.
    r.calculator = {"6000", "120", "3000", "20", true, "25", "4.9", "30", loan::RepaymentMethod::EqualPrincipal};
    r.scenario.fundAmount = "20";
    r.scenario.fundRate = "3.1";
    r.scenario.lprPriced = true;
    r.scenario.lpr = "4.2,3.95";
    r.scenario.spread = "-20";
    r.scenario.prepayments = {{36, 100000, false, loan::PrepaymentFollow::ShortenTerm, {}}};
    r.scenario.rateChanges = {{100, 2.85, loan::LoanPart::Fund}};
    return r;
}

// The column of the plan list headed `heading`.
int ColumnOf(HWND plan, const char* heading) {
    // Found by its heading, so callers do not depend on the column's position; -1 when the list
    // has no such column.
    const std::vector<std::string> headings = ListHeadings(::GetDlgItem(plan, IDC_PLAN_LIST));
    const auto found = std::find(headings.begin(), headings.end(), heading);
    return found == headings.end() ? -1 : static_cast<int>(found - headings.begin());
}

// The plan the window lists is the core's plan of the record, month for
// month, to the 分.
void ExpectThePlanOf(HWND plan, const loan::PlanRecord& record) {
    // The ASSERTs here end only this helper, not the test that called it, so a caller goes on
    // after a failure.
    const loan::ComputedPlan computed = loan::ComputePlan(record);
    ASSERT_TRUE(computed.HasPlan()) << computed.problem;
    const std::vector<Row> rows = AllRows(::GetDlgItem(plan, IDC_PLAN_LIST));
    // The loop reads both row lists by the same index, so their lengths must agree first.
    ASSERT_EQ(rows.size(), computed.plan.rows.size());
    const int interest = ColumnOf(plan, "利息(元)");
    const int balance = ColumnOf(plan, "剩余本金(元)");
    // ColumnOf gives -1 for a missing heading, which the cast below would turn into a huge index.
    ASSERT_GE(interest, 0);
    ASSERT_GE(balance, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const loan::PlanRow& row = computed.plan.rows[r];
        ASSERT_EQ(rows[r][0], std::to_string(row.month)) << r;
        // Compared as formatted text, since the list holds only text; the core's amount goes
        // through FenAmountText to match it to the 分.
        ASSERT_EQ(rows[r][static_cast<std::size_t>(interest)], loan::FenAmountText(row.interest))
            << "month " << row.month;
        ASSERT_EQ(rows[r][static_cast<std::size_t>(balance)], loan::FenAmountText(row.balance))
            << "month " << row.month;
    }
}

// The files beside `path` that a write left behind.
std::vector<std::string> LeftBeside(const std::string& path) {
    std::vector<std::string> left;
    WIN32_FIND_DATAW found{};
    // The pattern looks for the full file name followed by a dot, anything, and .tmp, such as
    // 组合贷款.fdplan.1.tmp.
    const HANDLE search = ::FindFirstFileW(Wide936(path + ".*.tmp").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // FindFirstFileW has already filled in the first match, so it is taken before asking for
        // the next. With no match the handle is invalid and must not be closed.
        do {
            left.push_back(Gbk936(found.cFileName));
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    return left;
}

// Covers a completed save and a second one that is cancelled at the name dialog, in the same run
// of the window.
TEST_F(PlanFilesTest, SaveAsksForTheNameAndWritesTheDocumentedFileOfWhatTheWindowHolds) {
    StoreInputs(kWorkedExample);
    StoreScenario(combined_plan::Scenario());
    // A file left by an earlier run is deleted, so that the bytes read at the end can only come
    // from this save.
    const std::string path = SavedPlanPath("组合贷款.fdplan");
    ::DeleteFileW(Wide936(path).c_str());
    // Holds a text no dialog would offer, so that a second name dialog that never came up shows as
    // a failure.
    std::string offeredName = "unset";
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        AnswerPlanName(combined_plan::kName, combined_plan::kNote);
        AnswerFileDialog(path);
        PlanFilesCommand(plan, PlanFileCommand::Save);
        // Saved again: the dialog starts with the name given; 取消 writes nothing.
        WhenDialog([](HWND wnd) { return ::GetDlgItem(wnd, IDC_PLAN_SAVE_NAME) != nullptr; },
                   [&](HWND wnd) {
                       ASSERT_NE(wnd, nullptr);
                       // Read before the cancel is posted, as the box goes away with its dialog.
                       offeredName = ItemText(wnd, IDC_PLAN_SAVE_NAME);
                       ::PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
                   });
        // Only the name dialog has an answer waiting this time: cancelling it must end the save
        // before a file dialog is asked for.
        PlanFilesCommand(plan, PlanFileCommand::Save);
    });
    // The bytes are compared after the second, cancelled save, so they also show that it left the
    // file alone.
    EXPECT_EQ(FileBytes(path), combined_plan::FileBytes());
    EXPECT_EQ(LeftBeside(path), std::vector<std::string>{}) << "written whole, nothing left beside it";
    EXPECT_EQ(offeredName, combined_plan::kName);
    ExpectStoredInputs(kWorkedExample);
}

TEST_F(PlanFilesTest, OpeningSetsTheCalculatorAndTheScenarioAsTypedAndTheyAreRemembered) {
    const loan::PlanRecord record = AnotherPlan();
    const std::string path = SavedPlanPath("三十年.fdplan");
    WriteFileBytes(path, loan::WritePlanFile(record).bytes);
    StoreInputs(kWorkedExample);
    // In the order of kCalculatorEdits; the record's basement flag is left out here and checked
    // through its box.
    const std::vector<std::string> texts = {"6000", "120", "3000", "20", "25", "4.9", "30"};
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        AnswerFileDialog(path);
        PlanFilesCommand(plan, PlanFileCommand::Open);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(ItemText(dlg, kCalculatorEdits[i]), texts[i]) << kCalculatorEdits[i];
        }
        EXPECT_TRUE(IsItemChecked(dlg, IDC_CHECK_BASEMENT));
        EXPECT_TRUE(IsItemChecked(dlg, IDC_RADIO_PRINCIPAL));
        EXPECT_FALSE(IsItemChecked(dlg, IDC_RADIO_INSTALLMENT));
        const PlanWindowLook look = LookAtPlan(plan);
        EXPECT_EQ(look.boxes, (std::vector<std::string>{"20", "3.1", "4.2,3.95", "-20", "", "LPR"}));
        // One prepayment and one rate change: the events list holds both kinds together, month 36
        // before month 100.
        ASSERT_EQ(look.events.size(), 2u);
        EXPECT_EQ(look.events[0][0], "36");
        EXPECT_EQ(look.events[1][0], "100");
        EXPECT_TRUE(look.heading.find("还款方式: 等额本金") != std::string::npos) << look.heading;
        ExpectThePlanOf(plan, record);
    });
    // Remembered as typed: the calculator's eight values and the section's.
    ExpectStoredInputs({"6000", "120", "3000", "20", "1", "25", "4.9", "30"});
    EXPECT_EQ(Stored("plan_fund_amount"), "20");
    EXPECT_EQ(Stored("plan_lpr_on"), "1");
    EXPECT_EQ(Stored("plan_lpr"), "4.2,3.95");
    EXPECT_EQ(Stored("plan_prepayment_count"), "1");
    // Stored events are numbered from 1, the record's vectors from 0.
    EXPECT_EQ(Stored("plan_prepayment_1"), loan::PrepaymentText(record.scenario.prepayments[0]));
    EXPECT_EQ(Stored("plan_rate_change_1"), loan::RateChangeText(record.scenario.rateChanges[0]));

    // The next start shows them again; the method, which the calculator
    // never stores, is 等额本息 as at every start.
    RunCalculator([&](HWND dlg) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(ItemText(dlg, kCalculatorEdits[i]), texts[i]);
        }
        EXPECT_TRUE(IsItemChecked(dlg, IDC_RADIO_INSTALLMENT));
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(LookAtPlan(plan).boxes, (std::vector<std::string>{"20", "3.1", "4.2,3.95", "-20", "", "LPR"}));
        // The method is not remembered, so the second start computes the same inputs with equal
        // installments; the plan of the unchanged record would not match.
        loan::PlanRecord installment = record;
        installment.calculator.method = loan::RepaymentMethod::EqualInstallment;
        ExpectThePlanOf(plan, installment);
    });
}

// Saved and opened again after other inputs were typed: the same plan to
// the 分, and saved once more, the same bytes; a field this version does not
// know comes back in the file.
TEST_F(PlanFilesTest, WindowToFileToWindowGivesTheSamePlanAndTheSameFile) {
    StoredInputs in = kWorkedExample;
    // The term, unlike the worked example's 20 years; the file is later checked to hold 25.
    in.nianxian = "25";
    StoreInputs(in);
    ScenarioInputs scenario;
    scenario.lprPriced = true;
    scenario.lpr = "4.65,4.3,3.95";
    scenario.spread = "-30";
    scenario.reprice = "13";
    // The second prepayment repays everything in month 60, so the list must end after 60 rows
    // instead of 300.
    scenario.prepayments = {{24, 50000, false, loan::PrepaymentFollow::LowerPayment, {}},
                            {60, 0, true, loan::PrepaymentFollow::ShortenTerm, {}}};
    StoreScenario(scenario);
    const std::string first = SavedPlanPath("往返一.fdplan");
    const std::string second = SavedPlanPath("往返二.fdplan");
    const std::string kept = SavedPlanPath("保留字段.fdplan");
    const std::string keptAgain = SavedPlanPath("保留字段二.fdplan");
    // A file of a newer program: a field of its own in the file and in an event.
    std::string newer = combined_plan::FileBytes();
    // 13 is the length of the replaced text, the version with its comma, which is put back with
    // the new field after it.
    newer.replace(newer.find("\"version\": 1,"), 13, "\"version\": 1,\n  \"madeBy\": \"loancalc 9\",");
    // find stops at the first match, so just one event gets the extra field; 12 is the length of
    // the text replaced.
    newer.replace(newer.find("\"part\": null"), 12, "\"part\": null,\n        \"bonus\": [1, 2]");
    WriteFileBytes(kept, newer);
    // All the files this test expects the window to write are removed first; kept is an input and
    // has just been written.
    for (const std::string& path : {first, second, keptAgain}) {
        ::DeleteFileW(Wide936(path).c_str());
    }
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        const Screen calculator = Look(dlg);
        const PlanWindowLook before = LookAtPlan(plan);
        ASSERT_EQ(before.rows.size(), 60u) << "repaid whole after month 60";
        AnswerPlanName("往返", "");
        AnswerFileDialog(first);
        PlanFilesCommand(plan, PlanFileCommand::Save);

        // Changes a calculator text and a section text, and the click turns off the LPR pricing
        // that the scenario had on, so opening has to restore edits and a check box.
        SetItemText(dlg, IDC_RATE, "3");
        SetItemText(plan, IDC_PLAN_LPR, "3.5");
        ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_LPR_ON), BM_CLICK, 0, 0);
        // Without a visible change, the comparison after opening would pass even if nothing had
        // been loaded.
        ASSERT_NE(LookAtPlan(plan), before);
        AnswerFileDialog(first);
        PlanFilesCommand(plan, PlanFileCommand::Open);
        EXPECT_TRUE(Look(dlg) == calculator) << "the calculator as it was saved";
        EXPECT_EQ(LookAtPlan(plan), before) << "the plan as it was saved, every row, to the 分";

        // The same name and empty note as in the first save, since both are part of the file and
        // the two files must be equal byte for byte.
        AnswerPlanName("往返", "");
        AnswerFileDialog(second);
        PlanFilesCommand(plan, PlanFileCommand::Save);

        AnswerFileDialog(kept);
        PlanFilesCommand(plan, PlanFileCommand::Open);
        // The same name and note that the opened file has, so that the save differs from the
        // core's own rewrite in nothing the test typed.
        AnswerPlanName(combined_plan::kName, combined_plan::kNote);
        AnswerFileDialog(keptAgain);
        PlanFilesCommand(plan, PlanFileCommand::Save);
    });
    // A file that was not written reads as empty, and two empty ones would be equal.
    EXPECT_FALSE(FileBytes(first).empty());
    EXPECT_EQ(FileBytes(second), FileBytes(first));
    const loan::PlanFileRead read = loan::ReadPlanFile(FileBytes(first));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->calculator.term, "25");
    EXPECT_EQ(WindowScenario(read.record->scenario), scenario);
    // The newer program's fields written back, as the core writes back what it read.
    const loan::PlanFileRead newerRead = loan::ReadPlanFile(newer);
    ASSERT_TRUE(newerRead.record) << newerRead.error;
    const std::string written = FileBytes(keptAgain);
    // Expected is the core's own writing of what it read, not the edited text, whose layout was
    // made by hand and need not be what the writer produces.
    EXPECT_EQ(written, loan::WritePlanFile(*newerRead.record).bytes);
    EXPECT_NE(written.find("\"madeBy\": \"loancalc 9\""), std::string::npos) << written;
    EXPECT_NE(written.find("\"bonus\""), std::string::npos) << written;
}

// A plan on the calendar: its date boxes, its repricing day and its events
// by date shown as a user types them, the plan the core gives on that
// calendar; saved again, the same file. A date box that does not read is
// said when saving, and nothing is written.
TEST_F(PlanFilesTest, APlanOnTheCalendarOpensWithItsDatesAndSavesThemBack) {
    loan::PlanRecord record;
    record.name = "日历";
    record.calculator = combined_plan::Calculator();
    record.scenario.lprPriced = true;
    record.scenario.lpr = "4.65,4.3";
    record.scenario.spread = "-30";
    record.scenario.dates = {loan::Date{2027, 1, 20}, loan::Date{2026, 12, 10}, loan::RepricingDay::January1};
    // The month is 0 because the event goes by its date, held at the same index of
    // prepaymentDates.
    record.scenario.prepayments = {{0, 100000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    record.scenario.prepaymentDates = {loan::Date{2028, 6, 20}};
    const std::string bytes = loan::WritePlanFile(record).bytes;
    const std::string path = SavedPlanPath("日历.fdplan");
    const std::string again = SavedPlanPath("日历二.fdplan");
    const std::string never = SavedPlanPath("日历三.fdplan");
    WriteFileBytes(path, bytes);
    ::DeleteFileW(Wide936(again).c_str());
    ::DeleteFileW(Wide936(never).c_str());
    StoreInputs(kWorkedExample);
    std::string said;
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        AnswerFileDialog(path);
        PlanFilesCommand(plan, PlanFileCommand::Open);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FIRST_PAYMENT), "2027-01-20");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_LOAN_DATE), "2026-12-10");
        // Index 1 is the entry for January 1, so the order of the combo box's entries matters
        // here.
        EXPECT_EQ(::SendDlgItemMessageW(plan, IDC_PLAN_REPRICING, CB_GETCURSEL, 0, 0), 1) << "每年1月1日";
        const std::vector<Row> events = AllRows(::GetDlgItem(plan, IDC_PLAN_EVENTS));
        ASSERT_EQ(events.size(), 1u);
        // An event placed by date shows that date in the first column, where others show the month
        // number.
        EXPECT_EQ(events[0][0], "2028-06-20");
        ExpectThePlanOf(plan, record);

        // The record has this name and no note; both must be given again for the saved bytes to
        // equal the opened ones.
        AnswerPlanName("日历", "");
        AnswerFileDialog(again);
        PlanFilesCommand(plan, PlanFileCommand::Save);

        // February has no 30th. No name or file answer is set up for this save, since the refusal
        // is expected as a message box instead.
        SetItemText(plan, IDC_PLAN_LOAN_DATE, "2026-02-30");
        CatchMessageBox("保存方案", said);
        PlanFilesCommand(plan, PlanFileCommand::Save);
    });
    EXPECT_EQ(FileBytes(again), bytes);
    // rfind with start 0 tests the beginning only: the refusal names the box at fault, and the
    // wording after it is left open.
    EXPECT_EQ(said.rfind("无法保存方案:\n放款日: ", 0), 0u) << said;
    EXPECT_TRUE(FileBytes(never).empty());
}

TEST_F(PlanFilesTest, ABadFileIsSaidInOneLineAndNothingOfItIsLoaded) {
    const std::string good = combined_plan::FileBytes();
    std::string wrongType = good;
    // The same value without its quotes is still valid JSON, so the refusal comes from the type.
    // 11 is the length of the quoted form.
    wrongType.replace(wrongType.find("\"rate\": \"6\""), 11, "\"rate\": 6");
    const loan::TextConversion gbkName = loan::GbkFromUtf8(reinterpret_cast<const char*>(u8"组合贷款"));
    std::string gbk = good;
    // The four characters take 12 bytes in UTF-8, three each. Their GBK bytes go in unconverted,
    // which leaves a file that is not valid UTF-8.
    gbk.replace(gbk.find(reinterpret_cast<const char*>(u8"组合贷款")), 12, gbkName.text);
    loan::PlanRecord many = AnotherPlan();
    // One more than the 50 prepayments the window takes. The writer and the reader accept the
    // record, so this case is refused by WindowRefusal and not by the reader.
    many.scenario.prepayments.assign(51, loan::Prepayment{12, 1000, false, {}, {}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case kCases[] = {
        {"truncated", good.substr(0, 300)},
        {"a number for a text", wrongType},
        {"a GBK text in a UTF-8 file", gbk},
        {"more events than the window keeps", loan::WritePlanFile(many).bytes},
        {"not a plan file", "{\"format\": \"something else\"}"},
        {"empty", ""},
    };
    const std::string path = SavedPlanPath("坏文件.fdplan");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh store, so that nothing remembered from the case before can
        // hide a change.
        ClearStore();
        StoreInputs(kWorkedExample);
        StoreScenario(combined_plan::Scenario());
        WriteFileBytes(path, c.bytes);
        const loan::PlanFileRead read = loan::ReadPlanFile(c.bytes);
        // The expected reason comes from the reader when it fails, otherwise from the window's own
        // refusal. If both accept the file, the reason is empty and the case is no bad file.
        const std::string reason = read.record ? WindowRefusal(*read.record) : read.error;
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
        std::string said;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            // Taken before the file is tried, so that the later comparison shows a file loaded
            // only in part as well as one loaded whole.
            const Screen calculator = Look(dlg);
            const PlanWindowLook before = LookAtPlan(plan);
            // Set up before the command, as the message box would hold it until answered.
            CatchMessageBox("打开方案", said);
            AnswerFileDialog(path);
            PlanFilesCommand(plan, PlanFileCommand::Open);
            EXPECT_TRUE(Look(dlg) == calculator);
            EXPECT_EQ(LookAtPlan(plan), before);
        });
        EXPECT_EQ(said, CannotOpenText(path, reason));
        ExpectStoredInputs(kWorkedExample);
        // The stored scenario must survive too: the combined plan's fund amount and its single
        // prepayment are still there.
        EXPECT_EQ(Stored("plan_fund_amount"), "10");
        EXPECT_EQ(Stored("plan_prepayment_count"), "1");
    }
}

TEST_F(PlanFilesTest, AFileGivenAtTheStartOpensTheCalculatorOnItAndABadOneIsSaid) {
    const std::string path = SavedPlanPath("启动 组合贷款.fdplan");
    WriteFileBytes(path, combined_plan::FileBytes());
    StoredInputs in = kWorkedExample;
    // Rate 4 and 10 years differ from the file's 6 and 20, so the edits show which of the two
    // sources was used.
    in.lilv = "4";
    in.nianxian = "10";
    StoreInputs(in);
    RunCalculatorOn(path, [&](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, IDC_RATE), "6");
        EXPECT_EQ(ItemText(dlg, IDC_TERM), "20");
        // The test opens no menu here; the window must already be up when the callback runs.
        const HWND plan = FindThreadDialog("还款计划表");
        ASSERT_NE(plan, nullptr) << "the plan window opens on the file";
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FUND_AMOUNT), "10");
        // The combined plan's one prepayment and one rate change.
        EXPECT_EQ(AllRows(::GetDlgItem(plan, IDC_PLAN_EVENTS)).size(), 2u);
        // Built from the shared scenario and not read back from the file, so a reading error
        // cannot hide on both sides.
        loan::PlanRecord record;
        record.calculator = combined_plan::Calculator();
        record.scenario = RecordScenario(combined_plan::Scenario());
        ExpectThePlanOf(plan, record);
    });
    // The store began with rate 4 and 10 years; after the run it holds the file's inputs, which
    // are the worked example's.
    ExpectStoredInputs(kWorkedExample);

    ClearStore();
    StoreInputs(in);
    const std::string missing = SavedPlanPath("没有这个文件.fdplan");
    std::string said;
    // Set up before the calculator starts, since the file is opened as part of the start and the
    // message may come at any moment after it.
    CatchMessageBox("打开方案", said);
    RunCalculatorOn(missing, [&](HWND dlg) {
        // The message can arrive after the callback has begun, so messages are pumped in steps of
        // 50 ms until it is caught, for at most 3000 ms. Checking at once could miss it.
        for (int waited = 0; said.empty() && waited < 3000; waited += 50) {
            PumpMessagesFor(50);
        }
        EXPECT_EQ(ItemText(dlg, IDC_RATE), "4") << "the calculator as it was";
        EXPECT_EQ(FindThreadDialog("还款计划表"), nullptr);
    });
    EXPECT_EQ(said, CannotOpenText(missing, kUnreadableFile));
    // A file that cannot be read must not change the remembered inputs either.
    ExpectStoredInputs(in);
}

}  // namespace
}  // namespace window_test

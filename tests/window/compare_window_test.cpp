// The comparison window (方案对比) driven in-process through its real
// controls: opened from the calculator's system menu and from the plan
// window, plans added from the calculator, from files and as variants, the
// table against the core's comparison, the marks and the chart as painted,
// export and copy against the core's table, what it remembers, how it
// follows the calculator and how it lays itself out at the display's scale.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/compare_chart/compare_chart.h"
#include "core/plan_compare.h"
#include "core/plan_file.h"
#include "base/codepage.h"
#include "framework/dpi.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/combined_plan.h"
#include "tests/window/saved_plans_support.h"
#include "tests/window/window_test.h"
#include "window/compare_model.h"
#include "window/compare_plans_dlg.h"
#include "window/plan_files.h"

namespace window_test {
namespace {

// Adds nothing to CalculatorTest but a suite name of its own. Each test stores inputs, runs the
// calculator, opens the comparison from inside the body, works its controls through the helpers
// below, and compares what they show with a comparison computed by the core from the same records.
// What the window remembers is checked after the run, once everything has closed.
class CompareWindowTest : public CalculatorTest {};

constexpr const char* kCompareCaption = "方案对比";

// The command is sent, so the window is there when the lookup follows; without one the result is
// null, which callers assert against. Calling it again while the window is open must not make a
// second one.
HWND OpenComparison(HWND dlg) {
    ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_COMPAREBOX, 0);
    return FindThreadDialog(kCompareCaption);
}

std::vector<Row> PlanRows(HWND compare) { return AllRows(::GetDlgItem(compare, IDC_COMPARE_PLANS)); }

// The table as shown: its headings and its rows.
struct TableLook {
    std::vector<std::string> headings;
    std::vector<Row> rows;
};
TableLook TableOf(HWND compare) {
    const HWND table = ::GetDlgItem(compare, IDC_COMPARE_TABLE);
    return {ListHeadings(table), AllRows(table)};
}

// Expects the window's table to equal the screen table built from a comparison the test computed.
// The number of rows is asserted before the loop because look.rows is indexed by the expected
// rows. A difference is reported with its row's heading. The assertion leaves only this helper,
// and the calling test goes on.
void ExpectTheTableOf(HWND compare, const loan::PlanComparison& expected) {
    const ComparisonScreen screen = ComparisonScreenTable(expected);
    const TableLook look = TableOf(compare);
    EXPECT_EQ(look.headings, screen.headings);
    ASSERT_EQ(look.rows.size(), screen.rows.size());
    for (std::size_t r = 0; r < screen.rows.size(); ++r) {
        EXPECT_EQ(look.rows[r], screen.rows[r]) << screen.rows[r][0];
    }
}

// The calculator's plan as the stored inputs and scenario give it.
loan::PlanRecord CurrentOf(const StoredInputs& in, const ScenarioInputs& scenario) {
    loan::PlanRecord record;
    // Same field order as the record in the file's plan below. The method is set to equal
    // installment here and not taken from the inputs, and the record stays unnamed, so the window
    // has to call it the current plan.
    record.calculator = {in.jiage,
                         in.mianji,
                         in.jiageDixiashi,
                         in.mianjiDixiashi,
                         std::string(in.daikuan) == "1",
                         in.shoufu,
                         in.lilv,
                         in.nianxian,
                         loan::RepaymentMethod::EqualInstallment};
    record.scenario = RecordScenario(scenario);
    return record;
}

// A plan saved as a file: 30 years by equal principal, all commercial.
loan::PlanRecord ThirtyYears() {
    // Differs from the worked example in rate, term and method, so a column filled from the wrong
    // plan shows up. The record's name, not the file's, is expected in the list of plans.
    loan::PlanRecord r;
    r.name = "三十年等额本金";
    r.calculator = {"5000", "100", "0", "0", false, "30", "5.2", "30", loan::RepaymentMethod::EqualPrincipal};
    return r;
}

// Rows count from 0. Selection and focus are set together, as a click would do, and the mask
// leaves the row's other state bits alone. Removing, moving to the front and adding a variant act
// on the row chosen here.
void SelectPlan(HWND compare, int row) {
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageW(compare, IDC_COMPARE_PLANS, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&state));
}

// The answer is set up first, since the click is what brings up the file dialog.
void AddFile(HWND compare, const std::string& path) {
    AnswerFileDialog(path);
    Click(compare, IDC_COMPARE_ADD_FILE);
}

// 添加变化方案 and the variant `entry` of its menu (0: the other method,
// 1: 5 years longer, 2: 5 years shorter, 3: without prepayments).
void AddVariant(HWND compare, int entry) {
    // The menu helper counts from 1, so entry 2, five years shorter, is the third entry. The
    // variant is made from the plan selected in the list, so SelectPlan comes first.
    ChooseMenuEntry(entry + 1);
    Click(compare, IDC_COMPARE_ADD_VARIANT);
}

bool Enabled(HWND compare, int id) { return ::IsWindowEnabled(::GetDlgItem(compare, id)) != FALSE; }

// The background of a table cell as painted: the colour found most often in it.
COLORREF CellBack(HWND compare, int row, int column) {
    // Works on what is really painted: the table is redrawn at once, then captured. Text pixels
    // and their smoothed edges are fewer than those of the background, so the commonest colour is
    // the background.
    const HWND table = ::GetDlgItem(compare, IDC_COMPARE_TABLE);
    ::RedrawWindow(table, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rc{};
    // LVM_GETSUBITEMRECT reads its question from the rectangle it fills: top holds the column and
    // left the kind of rectangle. Ask for columns from 1 on, because for column 0 LVIR_BOUNDS
    // gives the whole row.
    rc.top = column;
    rc.left = LVIR_BOUNDS;
    ::SendMessageW(table, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    const WindowCapture image(table);
    std::vector<std::pair<COLORREF, int>> counts;
    // Two pixels on each side are left out, which keeps grid lines and borders from being counted.
    for (int y = rc.top + 2; y < rc.bottom - 2; ++y) {
        for (int x = rc.left + 2; x < rc.right - 2; ++x) {
            const COLORREF c = image.At(x, y);
            auto found = std::find_if(counts.begin(), counts.end(), [c](const auto& p) { return p.first == c; });
            if (found == counts.end()) {
                counts.emplace_back(c, 1);
            } else {
                ++found->second;
            }
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // A cell too small to leave a pixel inside the margin gives CLR_INVALID, which matches no
    // painted colour.
    return most == counts.end() ? CLR_INVALID : most->first;
}

TEST_F(CompareWindowTest, OpensFromTheSystemMenuAndThePlanWindowOnTheCurrentPlanAndItsOtherMethod) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        // Compared again once the comparison is open, to show that opening it changes nothing in
        // the calculator.
        const Screen before = Look(dlg);
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        EXPECT_EQ(::GetWindow(compare, GW_OWNER), dlg);
        EXPECT_TRUE(::IsWindowEnabled(dlg)) << "modeless: the calculator stays usable";
        EXPECT_TRUE(before == Look(dlg));
        EXPECT_EQ(PlanRows(compare),
                  (std::vector<Row>{{"当前方案", "计算器的当前输入"}, {"当前方案换成等额本金", "计算器的当前输入"}}));
        // No scenario was stored, so an empty one describes the current plan.
        const loan::PlanRecord current = CurrentOf(kWorkedExample, {});
        ExpectTheTableOf(compare, loan::ComparePlans({current, loan::WithOtherMethod(current)}));
        EXPECT_EQ(TableOf(compare).rows[9][1], "25,1801.87") << "the plan's interest, to the 分";

        ::SendMessageW(compare, WM_COMMAND, IDCANCEL, 0);
        // Closed before the second way in is tried; otherwise the window found afterwards could be
        // the first one.
        EXPECT_EQ(FindThreadDialog(kCompareCaption), nullptr);
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        PlanFilesCommand(plan, PlanFileCommand::Compare);
        EXPECT_NE(FindThreadDialog(kCompareCaption), nullptr) << "from the plan window's 方案 menu";
        OpenComparison(dlg);
        // The window was already open when the menu command came again, so the dialogs of the
        // thread are counted by caption to find a duplicate.
        int windows = 0;
        for (HWND wnd : ThreadDialogs()) {
            windows += WindowText(wnd) == kCompareCaption ? 1 : 0;
        }
        EXPECT_EQ(windows, 1) << "the open window comes to the front";
    });
    EXPECT_EQ(FindThreadDialog(kCompareCaption), nullptr) << "it closes with the calculator";
    // Remembered although the user added nothing: the default pair is stored like a chosen list,
    // in the texts the model reads back.
    EXPECT_EQ(Stored("compare_plan_count"), "2");
    EXPECT_EQ(Stored("compare_plan_1"), "plan current");
    EXPECT_EQ(Stored("compare_plan_2"), "other-method current");
    ExpectStoredInputs(kWorkedExample);
}

TEST_F(CompareWindowTest, ThreePlansSideBySideWithTheirMarksAndTheirLines) {
    StoreInputs(kWorkedExample);
    // Gives the current plan a fund part, a prepayment and a rate change, so its other-method
    // variant and the file's plan differ in more than the method.
    StoreScenario(combined_plan::Scenario());
    const std::string path = SavedPlanPath("三十年等额本金.fdplan");
    WriteFileBytes(path, loan::WritePlanFile(ThirtyYears()).bytes);
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        AddFile(compare, path);
        const loan::PlanRecord current = CurrentOf(kWorkedExample, combined_plan::Scenario());
        const loan::PlanComparison expected =
            loan::ComparePlans({current, loan::WithOtherMethod(current), ThirtyYears()});
        ASSERT_EQ(PlanRows(compare).size(), 3u);
        // The list shows the name inside the file with the full path beside it.
        EXPECT_EQ(PlanRows(compare)[2], (Row{"三十年等额本金", path}));
        ExpectTheTableOf(compare, expected);

        // The marks: the 标记 row, and the marked cells painted apart.
        const ComparisonScreen screen = ComparisonScreenTable(expected);
        // One mark for the least interest and one for the lowest first payment.
        ASSERT_EQ(screen.marked.size(), 2u);
        for (const ComparisonScreen::Cell& cell : screen.marked) {
            EXPECT_EQ(CellBack(compare, cell.row, cell.column), CComparePlansDlg::kMarkedBack)
                << screen.rows[static_cast<std::size_t>(cell.row)][0];
            // A plan column other than the marked one in the same row: a mark in column 4 is held
            // against column 1, a mark in column 1 against column 2. This shows that the colour
            // belongs to the cell and not to the row.
            const int other = cell.column == PlanColumn(0) ? PlanColumn(1) : PlanColumn(0);
            EXPECT_NE(CellBack(compare, cell.row, other), CComparePlansDlg::kMarkedBack);
        }
        EXPECT_EQ(TableOf(compare).rows[loan::kComparisonRows.size()][0], "标记");

        // The chart: each plan's colour in both panels.
        const HWND chart = ::GetDlgItem(compare, IDC_COMPARE_CHART);
        ASSERT_TRUE(::IsWindowVisible(chart));
        ::RedrawWindow(chart, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const WindowCapture picture(chart);
        // FromHandlePermanent returns only an object already attached to the window, and the cast
        // gives null for any other class, so the assertion proves that the dialog made this
        // control.
        auto* control = dynamic_cast<CCompareChart*>(CWnd::FromHandlePermanent(chart));
        ASSERT_NE(control, nullptr);
        const CompareChartLayout layout = control->GetLayout();
        for (std::size_t p = 0; p < 3; ++p) {
            for (const auto& panel : layout.panels) {
                ASSERT_FALSE(panel.plot.IsEmpty());
                // Counts the pixels in exactly the plan's colour. A line across the plot covers
                // about one pixel in each column, but other lines and smoothing may hide part of
                // it, so more than a quarter of the width is enough: 51 pixels in a plot 200 wide.
                int seen = 0;
                for (int y = panel.plot.top; y <= panel.plot.bottom; ++y) {
                    for (int x = panel.plot.left; x <= panel.plot.right; ++x) {
                        seen += picture.At(x, y) == ComparePlanColour(p) ? 1 : 0;
                    }
                }
                EXPECT_GT(seen, panel.plot.Width() / 4) << "plan " << p;
            }
        }
        EXPECT_EQ(control->GetNames(), expected.names);

        // A variant of the file's plan: five years shorter; then four plans, no more.
        SelectPlan(compare, 2);
        // The selected row is the file's plan, so the new one has 30 - 5 = 25 years and keeps the
        // file plan's name in front.
        AddVariant(compare, 2);
        ASSERT_EQ(PlanRows(compare).size(), 4u);
        EXPECT_EQ(PlanRows(compare)[3][0], "三十年等额本金年限改为 25 年");
        ExpectTheTableOf(compare, loan::ComparePlans({current, loan::WithOtherMethod(current), ThirtyYears(),
                                                      *loan::WithTermChangedBy(ThirtyYears(), -5)}));
        // With four plans, the three ways of adding one must all be disabled.
        for (const int id : {IDC_COMPARE_ADD_CURRENT, IDC_COMPARE_ADD_FILE, IDC_COMPARE_ADD_VARIANT}) {
            EXPECT_FALSE(Enabled(compare, id)) << id;
        }
        // Down to two, no fewer.
        SelectPlan(compare, 0);
        // The second click follows without selecting again, so the selection has to stay on the
        // first row after a removal. Taking the first row twice removes the current plan and its
        // other method, which leaves the file's plan in front.
        Click(compare, IDC_COMPARE_REMOVE);
        Click(compare, IDC_COMPARE_REMOVE);
        EXPECT_EQ(PlanRows(compare).size(), 2u);
        EXPECT_FALSE(Enabled(compare, IDC_COMPARE_REMOVE));
        EXPECT_TRUE(Enabled(compare, IDC_COMPARE_ADD_CURRENT));
        EXPECT_EQ(PlanRows(compare)[0][0], "三十年等额本金");
    });
}

TEST_F(CompareWindowTest, ExportAndCopyCarryTheCoresTable) {
    StoreInputs(kWorkedExample);
    const std::string plan = SavedPlanPath("三十年.fdplan");
    WriteFileBytes(plan, loan::WritePlanFile(ThirtyYears()).bytes);
    // An export left by an earlier run is deleted next, so the bytes read at the end can only come
    // from this one.
    const std::string path = SavedPlanPath("方案对比.csv");
    ::DeleteFileW(Wide936(path).c_str());
    std::wstring clipboard;
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        AddFile(compare, plan);
        // This answer is for the export's dialog; the one given in AddFile was used up by opening
        // the plan.
        AnswerFileDialog(path);
        Click(compare, IDC_COMPARE_EXPORT);
        Click(compare, IDC_COMPARE_COPY);
        // Read while the window is still open, and compared after the run.
        clipboard = ClipboardText();
    });
    const loan::PlanRecord current = CurrentOf(kWorkedExample, {});
    const loan::PlanComparison expected = loan::ComparePlans({current, loan::WithOtherMethod(current), ThirtyYears()});
    // The file is the core's comma table converted from GBK to UTF-8 behind a byte order mark. The
    // clipboard carries the same table with tabs. Comparing whole texts also covers line ends and
    // empty cells.
    EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBF" + AfxUtf8FromGbk(loan::ComparisonTableText(expected, ',')));
    EXPECT_EQ(Gbk936(clipboard), loan::ComparisonTableText(expected, '\t'));
}

TEST_F(CompareWindowTest, ThePlansComparedAreRememberedAndAFileGoneIsSaid) {
    StoreInputs(kWorkedExample);
    const std::string path = SavedPlanPath("记住的方案.fdplan");
    WriteFileBytes(path, loan::WritePlanFile(ThirtyYears()).bytes);
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        AddFile(compare, path);
        // The file's plan moves from the third place to the first, which makes the current plan
        // row 1. The variant is then made from that row: 20 + 5 = 25 years.
        SelectPlan(compare, 2);
        Click(compare, IDC_COMPARE_FIRST);
        SelectPlan(compare, 1);
        AddVariant(compare, 1);  // the current plan five years longer
        EXPECT_EQ(PlanRows(compare).size(), 4u);
    });
    EXPECT_EQ(Stored("compare_plan_count"), "4");
    // The order stored is the order shown, with the moved file first and the new variant last.
    EXPECT_EQ(Stored("compare_plan_1"), "plan file " + path);
    EXPECT_EQ(Stored("compare_plan_4"), "term+5 current");
    std::vector<Row> again;
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        again = PlanRows(compare);
        // The note stays empty as long as every remembered plan could be opened.
        EXPECT_EQ(ItemText(compare, IDC_COMPARE_NOTE), "");
    });
    EXPECT_EQ(again, (std::vector<Row>{{"三十年等额本金", path},
                                       {"当前方案", "计算器的当前输入"},
                                       {"当前方案换成等额本金", "计算器的当前输入"},
                                       {"当前方案年限改为 25 年", "计算器的当前输入"}}));

    // The file gone: said, and the rest compared as before.
    ::DeleteFileW(Wide936(path).c_str());
    // The third run starts from the list of four stored by the run before, with the first plan's
    // file deleted in between.
    std::string note;
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        again = PlanRows(compare);
        note = ItemText(compare, IDC_COMPARE_NOTE);
    });
    // The three plans that come from the calculator remain. The note names the file and the
    // reason, so the shorter list is explained to the user.
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(note, "方案文件 " + path + " 无法打开, 已去掉: " + kUnreadableFile);
    // The shortened list is stored as well: the count falls to 3 and the fourth value is emptied,
    // so nothing of the old list is left behind.
    EXPECT_EQ(Stored("compare_plan_count"), "3");
    EXPECT_EQ(Stored("compare_plan_4"), "");
}

TEST_F(CompareWindowTest, TheCurrentPlanFollowsTheCalculatorAndThePlanWindow) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        // Typed while the comparison is open. The table must follow without being reopened, and
        // the expected record is the worked example with this one field changed.
        SetItemText(dlg, IDC_RATE, "4.9");
        StoredInputs typed = kWorkedExample;
        typed.lilv = "4.9";
        loan::PlanRecord current = CurrentOf(typed, {});
        ExpectTheTableOf(compare, loan::ComparePlans({current, loan::WithOtherMethod(current)}));

        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        // The same two values are put into a ScenarioInputs below. The rate typed before stays in
        // force, so the expected record carries both changes.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        ScenarioInputs fund;
        fund.fundAmount = "10";
        fund.fundRate = "2.85";
        current = CurrentOf(typed, fund);
        ExpectTheTableOf(compare, loan::ComparePlans({current, loan::WithOtherMethod(current)}));
        // The box counts in units of ten thousand: 10 typed there is 10,0000.00 in the table,
        // whose amounts are grouped by four digits.
        EXPECT_EQ(TableOf(compare).rows[2][1], "10,0000.00") << "其中公积金";
    });
}

TEST_F(CompareWindowTest, EveryPartInPlaceWithItsTextWholeAndAMnemonicEachAtTheWindowsDpi) {
    StoreInputs(kWorkedExample);
    StoreScenario(combined_plan::Scenario());
    RunCalculator([&](HWND dlg) {
        const HWND compare = OpenComparison(dlg);
        ASSERT_NE(compare, nullptr);
        const UINT dpi = AfxGetWindowDpi(compare);
        EXPECT_EQ(dpi, TheRunsDpi());
        // The room expected between text and edge, 3 pixels at 96 DPI and 6 at 192. It is taken
        // twice, once for each side.
        const int px3 = AfxScaleForDpi(3, dpi);
        RECT client{};
        ::GetClientRect(compare, &client);
        std::vector<std::pair<HWND, RECT>> parts;
        std::string letters;
        // Walks the direct children, and in one pass checks that each lies inside the client area,
        // overlaps none seen before it, and has a label that fits.
        for (HWND child = ::GetWindow(compare, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Reads the child's own style bit, since IsWindowVisible would also depend on the
            // windows above it. Hidden children may lie anywhere.
            if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) {
                continue;
            }
            RECT r{};
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, compare, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << WindowText(child);
            // Each child is held against those already collected, so every pair is tested once.
            // IntersectRect finds nothing where edges merely touch.
            for (const auto& [other, o] : parts) {
                RECT overlap{};
                EXPECT_FALSE(::IntersectRect(&overlap, &r, &o)) << WindowText(child) << " over " << WindowText(other);
            }
            parts.emplace_back(child, r);
            const std::string text = WindowText(child);
            const std::string cls = ClassOf(child);
            // A static without text, such as the empty note, needs no mnemonic.
            if (cls == "Button" || (cls == "Static" && !text.empty())) {
                const std::size_t at = text.find('&');
                ASSERT_NE(at, std::string::npos) << text;
                // Letters are compared in upper case, because Alt with a letter does not tell the
                // cases apart; &a and &A would clash.
                const char letter = static_cast<char>(std::toupper(text[at + 1]));
                EXPECT_EQ(letters.find(letter), std::string::npos) << text << ": " << letter << " twice";
                letters += letter;
                RECT inside{};
                ::GetClientRect(child, &inside);
                // The text is measured as it is shown and in the child's own font. A button also
                // needs room for its edges, a static does not.
                EXPECT_LE(TextExtent(child, Shown(text)).cx, inside.right - (cls == "Button" ? 2 * px3 : 0)) << text;
            }
        }
        // Nine parts carry a letter. A button or label added to the window has to be counted here
        // too.
        EXPECT_EQ(letters.size(), 9u) << letters;
        // Every column of the table whole, without a horizontal scroll bar, at the first size.
        const HWND table = ::GetDlgItem(compare, IDC_COMPARE_TABLE);
        const TableLook look = TableOf(compare);
        const HWND header = reinterpret_cast<HWND>(::SendMessageW(table, LVM_GETHEADER, 0, 0));
        int total = 0;
        for (std::size_t c = 0; c < look.headings.size(); ++c) {
            const int width = static_cast<int>(::SendMessageW(table, LVM_GETCOLUMNWIDTH, c, 0));
            total += width;
            // The header and the table are measured separately, since each text has to fit in the
            // font of the window that draws it. The widest cell decides whether the column is wide
            // enough.
            EXPECT_LE(TextExtent(header, look.headings[c]).cx + 2 * px3, width) << look.headings[c];
            for (const Row& row : look.rows) {
                EXPECT_LE(TextExtent(table, row[c]).cx + 2 * px3, width) << row[c];
            }
        }
        RECT tableClient{};
        ::GetClientRect(table, &tableClient);
        // The column widths together must fit the client area, which already leaves out a vertical
        // scroll bar. The style bit checked next shows that the list itself agrees.
        EXPECT_LE(total, tableClient.right);
        EXPECT_EQ(::GetWindowLongW(table, GWL_STYLE) & WS_HSCROLL, 0);
        // All rows in view.
        EXPECT_EQ(::SendMessageW(table, LVM_GETCOUNTPERPAGE, 0, 0) >= static_cast<LRESULT>(look.rows.size()), TRUE);
        auto* chart = dynamic_cast<CCompareChart*>(CWnd::FromHandlePermanent(::GetDlgItem(compare, IDC_COMPARE_CHART)));
        ASSERT_NE(chart, nullptr);
        // The chart draws itself, so it has to have been told the window's scale; a control left
        // at 96 would draw too small on a scaled display.
        EXPECT_EQ(chart->GetDpi(), dpi);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(compare, IDC_COMPARE_CHART))) << "the first size shows the chart";
    });
}

}  // namespace
}  // namespace window_test

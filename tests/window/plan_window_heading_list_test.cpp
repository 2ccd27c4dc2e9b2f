// The repayment plan window opened as a user opens it (the system menu, a
// comparison row): its heading and its month list following the calculator,
// its chart's bars.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plan_chart/plan_chart.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"
#include "window/loan_dlg.h"

namespace window_test {
namespace {

// The popup menu of this thread that is open now, or null.
HMENU OpenPopupMenu() {
    // "#32768" is the system's window class for popup menus. That window answers MN_GETHMENU with
    // the handle of the menu it shows, which is how the caller gets at the entry's text.
    const HWND popup = ::FindWindowA("#32768", nullptr);
    return popup ? reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
}

TEST_F(PlanWindowTest, OpensFromTheSystemMenuAndFollowsEveryKeystroke) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        // Taken before the menu is used, so that the comparison below covers the opening of the
        // plan and nothing else.
        const Screen before = Look(dlg);
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        // Windows keeps an owned window above its owner and destroys it along with the owner,
        // while the owner can still take input.
        EXPECT_EQ(::GetWindow(plan, GW_OWNER), dlg);
        EXPECT_TRUE(::IsWindowEnabled(dlg)) << "modeless: the calculator stays usable";
        EXPECT_TRUE(before == Look(dlg)) << "opening the plan changes nothing in the calculator";

        const std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        // Amounts are grouped by four digits, so 35,0000.00 is 350000.
        EXPECT_TRUE(Contains(heading, "贷款金额: 35,0000.00 元")) << heading;
        EXPECT_TRUE(Contains(heading, "期限: 20 年 (240 期)")) << heading;
        EXPECT_TRUE(Contains(heading, "每月还款: 2507.51 元")) << heading;
        ASSERT_EQ(PlanRowCount(plan), 240);
        // The columns are month, payment, principal, interest and balance. The first month's
        // interest is 350000 * 6 % / 12 = 1750.00, which leaves 2507.51 - 1750.00 = 757.51 of
        // principal and a balance of 349242.49.
        EXPECT_EQ(PlanRowTexts(plan, 0), (Row{"1", "2507.51", "757.51", "1750.00", "34,9242.49"}));
        EXPECT_EQ(PlanRowTexts(plan, 239)[4], "0.00");

        // One keystroke in the term box: "200" is clamped to 100 years.
        TypeChar(dlg, IDC_TERM, '0');
        EXPECT_EQ(ItemText(dlg, IDC_TERM), "100");
        EXPECT_EQ(PlanRowCount(plan), 1200);
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "期限: 100 年 (1200 期)"));
        EXPECT_EQ(PlanRowTexts(plan, 1199)[0], "1200");

        Click(dlg, IDC_RADIO_PRINCIPAL);
        const std::string principal = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(principal, "还款方式: 等额本金")) << principal;
        EXPECT_TRUE(Contains(principal, "每月递减")) << principal;
        // The term is still the 100 years set above. Equal principal repays the same share each
        // month: 350000 / 1200 = 291.666..., shown as 291.67.
        EXPECT_EQ(PlanRowTexts(plan, 0)[2], "291.67") << "350000 / 1200 months";

        // A price of 0 leaves nothing to repay: the heading gives a message instead of figures,
        // the list empties, and export and copy are disabled for want of rows.
        SetItemText(dlg, IDC_HOUSE_PRICE, "0");
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "无法列出还款计划"));
        EXPECT_EQ(PlanRowCount(plan), 0);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EXPORT)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_COPY)));

        // The menu entry again brings the open window forward instead of a second one.
        OpenPlanFromSystemMenu(dlg);
        // Counts the thread's dialogs by caption, because a single window handle could not reveal
        // a second plan.
        int plans = 0;
        for (HWND wnd : ThreadDialogs()) {
            plans += WindowText(wnd) == kPlanCaption ? 1 : 0;
        }
        EXPECT_EQ(plans, 1);
    });
    EXPECT_EQ(PlanWindow(), nullptr) << "the plan window closes with the calculator";
}

// An open menu runs its own message loop, so the steps are scheduled with Later: one callback
// picks the entry, a later one reads the plan and closes the calculator. The results go into
// locals that are checked after RunCalculator returns.
TEST_F(PlanWindowTest, RightClickOrMenuKeyOnATableRowOpensThePlanForThatRowsTerm) {
    struct Case {
        const char* term;     // the calculator's
        const char* rowText;  // the row clicked: the nth with this term text
        // Counted from 0 among the rows with the same text. A term of 24.6 years gives two rows
        // reading "25": number 0 is the fixed 300 months, number 1 the calculator's own 24.6 * 12
        // = 295.2 months, expected as 296.
        int nth;
        int months;
        const char* heading;
        bool keyboard;  // the menu key on the selected row instead of a click
    };
    // clang-format off
    const Case kCases[] = {
        {"20", "10", 0, 120, "期限: 10 年 (120 期)", false},
        {"24.6", "25", 0, 300, "期限: 25 年 (300 期)", false},         // the fixed 25 years
        {"24.6", "25", 1, 296, "期限: 24 年 8 个月 (296 期)", false},  // the calculator's own term, shown as "25"
        {"20", "30", 0, 360, "期限: 30 年 (360 期)", true},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // Each case starts from an emptied store, so nothing saved by the case before can affect
        // it.
        ClearStore();
        StoredInputs in = kWorkedExample;
        in.nianxian = c.term;
        StoreInputs(in);
        std::string menuText;
        // Stays -1 if no plan window is found, which matches no expected row count. These locals
        // are declared outside RunCalculator because the delayed callbacks write to them by
        // reference.
        int planRows = -1;
        std::string heading;
        std::string rateHeading;
        std::string termAfter;
        // Chooses the menu's entry once it is up (from inside the menu's own loop).
        std::function<void(HWND, int)> choose = [&](HWND dlg, int triesLeft) {
            // dlg and triesLeft are copied because this call of choose has returned by the time
            // the callback runs. The rest is captured by reference and has to outlive it, choose
            // itself included.
            Later(
                [&, dlg, triesLeft] {
                    const HMENU menu = OpenPopupMenu();
                    if (menu == nullptr) {
                        if (triesLeft > 0) {
                            // Looks again after another short delay. When the tries run out
                            // menuText stays empty, and the check of the menu's text fails.
                            choose(dlg, triesLeft - 1);
                        }
                        return;
                    }
                    wchar_t text[128] = {};
                    ::GetMenuStringW(menu, 0, text, 128, MF_BYPOSITION);
                    // Read before the keys are posted, since choosing the entry closes the menu.
                    menuText = Gbk936(text);
                    PostKey(dlg, VK_DOWN);
                    PostKey(dlg, VK_RETURN);
                },
                10);
        };
        RunCalculator(
            [&](HWND dlg) {
                const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
                const std::vector<Row> rows = ListRows(dlg);
                int row = -1;
                for (size_t i = 0, seen = 0; i < rows.size() && row < 0; ++i) {
                    // The && advances seen on rows whose text matches and no others. For "25" with
                    // nth 1, the first match compares 0 with 1 and goes on; the second compares 1
                    // with 1 and is taken.
                    if (rows[i][0] == c.rowText && static_cast<int>(seen++) == c.nth) {
                        row = static_cast<int>(i);
                    }
                }
                ASSERT_GE(row, 0) << c.term;
                RECT rc{};
                // LVM_GETITEMRECT reads from rc.left which part of the row is wanted, then
                // overwrites rc with that part's rectangle.
                rc.left = LVIR_LABEL;
                ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
                // Started before the menu is asked for. The messages below are posted, not sent,
                // so this lambda returns before they are handled.
                choose(dlg, 300);
                if (c.keyboard) {
                    // The menu key sends WM_CONTEXTMENU with the point (-1, -1), which names no
                    // row, so the row has to be selected and focused first.
                    LVITEMW selected{};
                    selected.stateMask = selected.state = LVIS_SELECTED | LVIS_FOCUSED;
                    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(&selected));
                    ::SetFocus(list);
                    ::PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
                } else {
                    // Wherever the cursor is: the click's own point names the row.
                    const LPARAM point = MAKELPARAM(rc.left + 10, (rc.top + rc.bottom) / 2);
                    ::PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, point);
                    ::PostMessageW(list, WM_RBUTTONUP, 0, point);
                }
                Later(
                    [&, dlg] {
                        // Without a plan window the results keep their starting values and the
                        // checks below fail, but the calculator is still closed.
                        if (const HWND plan = PlanWindow()) {
                            planRows = PlanRowCount(plan);
                            heading = ItemText(plan, IDC_PLAN_HEADING);
                            // The row's term stays while the calculator changes its rate.
                            SetItemText(dlg, IDC_RATE, "5");
                            rateHeading = ItemText(plan, IDC_PLAN_HEADING);
                        }
                        termAfter = ItemText(dlg, IDC_TERM);
                        ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                    },
                    1500);
            },
            RunOptions{false});
        // Both "25" rows expect the same menu text; the row count and the heading tell them apart.
        EXPECT_EQ(menuText, std::string("查看 ") + c.rowText + " 年还款计划") << c.term;
        EXPECT_EQ(planRows, c.months) << c.term;
        EXPECT_TRUE(Contains(heading, c.heading)) << heading;
        EXPECT_TRUE(Contains(rateHeading, "年利率: 5 %")) << rateHeading;
        EXPECT_TRUE(Contains(rateHeading, c.heading)) << rateHeading;
        EXPECT_EQ(termAfter, c.term) << "the calculator's own term is left alone";
    }
}

// A plan opened from a comparison row names that row's term, and a button
// returns it to following the calculator's term.
TEST_F(PlanWindowTest, APlanFromAComparisonRowSaysSoAndCanFollowTheCalculatorAgain) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        auto* calculator = dynamic_cast<CLoanDlg*>(CWnd::FromHandlePermanent(dlg));
        ASSERT_NE(calculator, nullptr);
        // Opens the plan directly with a term in years, without the menu that the test above goes
        // through.
        calculator->OpenPlan(10.0);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        const HWND follow = ::GetDlgItem(plan, IDC_PLAN_FOLLOW);
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "期限: 10 年 (120 期), 按对比栏 10 年"))
            << ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(::IsWindowVisible(follow));
        EXPECT_EQ(PlanRowCount(plan), 120);
        SetItemText(dlg, IDC_TERM, "25");
        EXPECT_EQ(PlanRowCount(plan), 120) << "the row's term stays";
        // The term became 25 while the plan held its 10 years, so 25 * 12 = 300 rows show that the
        // button takes the calculator's present term, not the 20 years it had when the plan
        // opened.
        Click(plan, IDC_PLAN_FOLLOW);
        EXPECT_EQ(PlanRowCount(plan), 300) << "the calculator's 25 years";
        EXPECT_FALSE(Contains(ItemText(plan, IDC_PLAN_HEADING), "按对比栏"));
        EXPECT_FALSE(::IsWindowVisible(follow));
        // A second change shows that the plan goes on following, and did not just copy the term
        // once: 20 * 12 = 240.
        SetItemText(dlg, IDC_TERM, "20");
        EXPECT_EQ(PlanRowCount(plan), 240) << "and follows it again";
    });
}

TEST_F(PlanWindowTest, ChartPaintsEachYearsBarsAndTheListScrollsThroughTwelveHundredRows) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND dlg, HWND plan) {
        const HWND chartWnd = ::GetDlgItem(plan, IDC_PLAN_CHART);
        auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(chartWnd));
        ASSERT_NE(chart, nullptr);
        ::RedrawWindow(chartWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const PlanChartLayout layout = chart->GetLayout();
        ASSERT_EQ(layout.years.size(), 20u);
        const std::vector<PlanChartYear>& years = chart->GetYears();
        // Interest is charged on a falling balance, so within a constant payment its share shrinks
        // and the principal's grows.
        EXPECT_LT(years[0].principal, years[19].principal) << "equal installments repay more principal later";
        EXPECT_GT(years[0].interest, years[19].interest);
        const HDC dc = ::GetDC(chartWnd);
        for (const size_t year : {size_t{0}, size_t{9}, size_t{19}}) {
            const auto& bar = layout.years[year];
            const int x = bar.principal.left + 1;
            // Sampled just above the base, which is inside the segment even in the first year,
            // when the principal is smallest.
            EXPECT_EQ(::GetPixel(dc, x, bar.principal.bottom - 2), kChartPrincipal) << year;
            EXPECT_EQ(::GetPixel(dc, x, (bar.interest.top + bar.interest.bottom) / 2), kChartInterest) << year;
        }
        ::ReleaseDC(chartWnd, dc);

        SetItemText(dlg, IDC_TERM, "100");
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        ASSERT_EQ(PlanRowCount(plan), 1200);
        ::SetFocus(list);
        ::SendMessageW(list, WM_KEYDOWN, VK_END, 0);
        ::UpdateWindow(list);
        const int top = static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
        const int perPage = static_cast<int>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
        // End scrolls the last row into view. With 20 whole rows to a page, for example, the top
        // index would be 1180, and 1180 + 20 = 1200.
        EXPECT_EQ(top + perPage, 1200);
        EXPECT_EQ(PlanRowTexts(plan, 1199)[0], "1200");
        EXPECT_EQ(PlanRowTexts(plan, 1199)[4], "0.00");
        ::SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    });
}

}  // namespace
}  // namespace window_test

// The repayment plan window driven in-process through its real controls,
// opened from the calculator as a user opens it: what it shows, what it
// stores, what it exports, how it lays itself out and where it opens.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "base/file.h"
#include "controls/plan_chart/plan_chart.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "framework/dpi.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"
#include "window/loan_dlg.h"
#include "window/plan_text.h"

namespace window_test {
namespace {

class PlanWindowTest : public CalculatorTest {};

// ---- the repayment plan window ---------------------------------------------

constexpr const char* kPlanCaption = "还款计划表";

int PlanRowCount(HWND plan) {
    return static_cast<int>(::SendDlgItemMessageW(plan, IDC_PLAN_LIST, LVM_GETITEMCOUNT, 0, 0));
}

Row PlanRowTexts(HWND plan, int row) { return ListRowTexts(::GetDlgItem(plan, IDC_PLAN_LIST), row, 5); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The plan window this thread has open (the modeless window is found
// whether or not a modal loop is running).
HWND PlanWindow() { return FindThreadDialog(kPlanCaption); }

void OpenPlanFromSystemMenu(HWND dlg) { ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0); }

// Opens the calculator, then the plan window from its system menu, and runs
// body with both inside the calculator's modal loop.
void WithPlanWindow(const std::function<void(HWND dlg, HWND plan)>& body) {
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        body(dlg, plan);
    });
}

const char* CPlanDlgPlaceName(size_t i) {
    constexpr const char* kNames[4] = {"plan_left", "plan_top", "plan_right", "plan_bottom"};
    return kNames[i];
}

TEST_F(PlanWindowTest, OpensFromTheSystemMenuAndFollowsEveryKeystroke) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const Screen before = Look(dlg);
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(::GetWindow(plan, GW_OWNER), dlg);
        EXPECT_TRUE(::IsWindowEnabled(dlg)) << "modeless: the calculator stays usable";
        EXPECT_TRUE(before == Look(dlg)) << "opening the plan changes nothing in the calculator";

        const std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "贷款金额: 35,0000.00 元")) << heading;
        EXPECT_TRUE(Contains(heading, "期限: 20 年 (240 期)")) << heading;
        EXPECT_TRUE(Contains(heading, "每月还款: 2507.51 元")) << heading;
        ASSERT_EQ(PlanRowCount(plan), 240);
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
        EXPECT_EQ(PlanRowTexts(plan, 0)[2], "291.67") << "350000 / 1200 months";

        SetItemText(dlg, IDC_HOUSE_PRICE, "0");
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "无法列出还款计划"));
        EXPECT_EQ(PlanRowCount(plan), 0);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EXPORT)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_COPY)));

        // The menu entry again brings the open window forward instead of a second one.
        OpenPlanFromSystemMenu(dlg);
        int plans = 0;
        for (HWND wnd : ThreadDialogs()) {
            plans += WindowText(wnd) == kPlanCaption ? 1 : 0;
        }
        EXPECT_EQ(plans, 1);
    });
    EXPECT_EQ(PlanWindow(), nullptr) << "the plan window closes with the calculator";
}

// The popup menu of this thread that is open now, or null.
HMENU OpenPopupMenu() {
    const HWND popup = ::FindWindowA("#32768", nullptr);
    return popup ? reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
}

TEST_F(PlanWindowTest, RightClickOrMenuKeyOnATableRowOpensThePlanForThatRowsTerm) {
    struct Case {
        const char* term;     // the calculator's
        const char* rowText;  // the row clicked: the nth with this term text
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
        ClearStore();
        StoredInputs in = kWorkedExample;
        in.nianxian = c.term;
        StoreInputs(in);
        std::string menuText;
        int planRows = -1;
        std::string heading;
        std::string rateHeading;
        std::string termAfter;
        // Chooses the menu's entry once it is up (from inside the menu's own loop).
        std::function<void(HWND, int)> choose = [&](HWND dlg, int triesLeft) {
            Later(
                [&, dlg, triesLeft] {
                    const HMENU menu = OpenPopupMenu();
                    if (menu == nullptr) {
                        if (triesLeft > 0) {
                            choose(dlg, triesLeft - 1);
                        }
                        return;
                    }
                    wchar_t text[128] = {};
                    ::GetMenuStringW(menu, 0, text, 128, MF_BYPOSITION);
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
                    if (rows[i][0] == c.rowText && static_cast<int>(seen++) == c.nth) {
                        row = static_cast<int>(i);
                    }
                }
                ASSERT_GE(row, 0) << c.term;
                RECT rc{};
                rc.left = LVIR_LABEL;
                ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
                choose(dlg, 300);
                if (c.keyboard) {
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
        EXPECT_EQ(menuText, std::string("查看 ") + c.rowText + " 年还款计划") << c.term;
        EXPECT_EQ(planRows, c.months) << c.term;
        EXPECT_TRUE(Contains(heading, c.heading)) << heading;
        EXPECT_TRUE(Contains(rateHeading, "年利率: 5 %")) << rateHeading;
        EXPECT_TRUE(Contains(rateHeading, c.heading)) << rateHeading;
        EXPECT_EQ(termAfter, c.term) << "the calculator's own term is left alone";
    }
}

std::string FileBytes(const std::string& path) { return AfxReadWholeFile(AfxWideFromGbk(path).c_str()).value_or(""); }

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The section's values as the window stores them: the boxes, and each event
// in a value of its own.
struct StoredSection {
    const char* fundAmount = "";
    const char* fundRate = "";
    const char* lprOn = "0";
    const char* lpr = "";
    const char* spread = "";
    std::vector<std::string> prepayments;
    std::vector<std::string> rateChanges;
};

void StoreSection(const StoredSection& s) {
    Store("plan_fund_amount", s.fundAmount);
    Store("plan_fund_rate", s.fundRate);
    Store("plan_lpr_on", s.lprOn);
    Store("plan_lpr", s.lpr);
    Store("plan_spread_bp", s.spread);
    Store("plan_prepayment_count", std::to_string(s.prepayments.size()));
    for (size_t i = 0; i < s.prepayments.size(); ++i) {
        Store(("plan_prepayment_" + std::to_string(i + 1)).c_str(), s.prepayments[i]);
    }
    Store("plan_rate_change_count", std::to_string(s.rateChanges.size()));
    for (size_t i = 0; i < s.rateChanges.size(); ++i) {
        Store(("plan_rate_change_" + std::to_string(i + 1)).c_str(), s.rateChanges[i]);
    }
}

std::string TempPath(const char* name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

// 导出 CSV... through the save dialog, the file named as a user types it;
// whether the dialog showed.
bool ExportThroughTheSaveDialog(HWND dlg, HWND plan, const std::string& path) {
    ::DeleteFileA(path.c_str());
    bool shown = false;
    // The save dialog is the thread's newest dialog that is neither window.
    Later(
        [&, dlg, plan] {
            for (HWND wnd : ThreadDialogs()) {
                if (wnd != dlg && wnd != plan) {
                    shown = true;
                    for (int id : {0x47C, 0x480}) {
                        if (HWND box = ::GetDlgItem(wnd, id)) {
                            ::SetWindowTextW(box, Wide936(path).c_str());
                        }
                    }
                    ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
                    break;
                }
            }
        },
        500);
    ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_EXPORT), BM_CLICK, 0, 0);  // returns when the dialog has closed
    return shown;
}

std::wstring ClipboardText() {
    std::wstring text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t at = text.find(end, from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        from = at == std::string::npos ? text.size() : at + end.size();
    }
    return lines;
}

// The export carries the command line's table (loancalc --csv): the same
// columns in the same order, row for row, below a Chinese heading; the copy
// the same, tab-separated, with a 合计 line.
TEST_F(PlanWindowTest, ExportAndCopyCarryTheCommandLinesTable) {
    struct Case {
        const char* what;  // the command line that prints the same rows
        StoredSection section;
        loan::LoanScenario scenario;
    };
    loan::LoanScenario combined;
    combined.fundAmount = 100000;
    combined.fundRatePercent = 2.85;
    combined.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    combined.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    loan::LoanScenario lpr;
    lpr.lpr = {{4.65, 4.3}, -30, 13};
    const Case kCases[] = {
        {"loancalc $W --csv", {}, {}},
        {"loancalc $W --fund-amount 100000 --fund-rate 2.85 --prepay 12:50000:lower --rate-change 61:4.9 --csv",
         {"10", "2.85", "0", "", "", {"12:50000:lower"}, {"61:4.9:commercial"}},
         combined},
        {"loancalc $W --lpr 4.65,4.3 --spread-bp -30 --csv", {"", "", "1", "4.65,4.3", "-30", {}, {}}, lpr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ClearStore();
        StoreInputs(kWorkedExample);
        StoreSection(c.section);
        const std::string path = TempPath("plan-export-test.csv");
        bool saveShown = false;
        std::wstring clipboard;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            saveShown = ExportThroughTheSaveDialog(dlg, plan, path);
            Click(plan, IDC_PLAN_COPY);
            clipboard = ClipboardText();
        });
        EXPECT_TRUE(saveShown);
        const std::string bytes = FileBytes(path);
        ::DeleteFileA(path.c_str());

        const bool plain = c.scenario.IsPlain();
        const loan::ScenarioPlan scenario =
            loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, c.scenario);
        const loan::PlanTable table = plain ? loan::MakePlanTable(scenario.plain) : loan::MakePlanTable(scenario);
        // The heading in Chinese, each column the command line's, in its order.
        std::string heading;
        for (size_t column = 0; column < table.columns.size(); ++column) {
            heading += (column == 0 ? "" : ",") + std::string(PlanTableHeading(table.columns[column]));
        }
        ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with a byte-order mark";
        const std::vector<std::string> lines = SplitLines(bytes.substr(3), "\n");
        ASSERT_EQ(lines.size(), table.rows.size() + 1) << "the heading and a line a month, no more";
        EXPECT_EQ(lines[0], AfxUtf8FromGbk(heading));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            std::string row;
            for (size_t column = 0; column < table.columns.size(); ++column) {
                row += (column == 0 ? "" : ",") + table.CellText(r, column);
            }
            ASSERT_EQ(lines[r + 1], row) << "row " << r;
        }
        if (plain) {
            EXPECT_EQ(lines[1], "1,2507.51,1750.00,757.51,349242.49") << "month, payment, interest, principal, balance";
        } else {
            EXPECT_EQ(lines[0].find(Utf8(u8"期数,还款额(元),利息(元),本金(元),剩余本金(元),其中提前还款(元)")), 0u);
        }

        const std::vector<std::string> copied = SplitLines(Gbk936(clipboard), "\r\n");
        ASSERT_EQ(copied.size(), table.rows.size() + 2) << "the heading, a line a month and the totals";
        std::string tabbed = lines[12];
        std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
        EXPECT_EQ(copied[12], tabbed);
        EXPECT_EQ(copied.back().substr(0, copied.back().find('\t')), "合计");
        EXPECT_NE(copied.back().find("\t" + loan::FenText(*table.Total(1)) + "\t"), std::string::npos)
            << "the payments' total";
    }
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
        EXPECT_LT(years[0].principal, years[19].principal) << "equal installments repay more principal later";
        EXPECT_GT(years[0].interest, years[19].interest);
        const HDC dc = ::GetDC(chartWnd);
        for (const size_t year : {size_t{0}, size_t{9}, size_t{19}}) {
            const auto& bar = layout.years[year];
            const int x = bar.principal.left + 1;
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
        EXPECT_EQ(top + perPage, 1200);
        EXPECT_EQ(PlanRowTexts(plan, 1199)[0], "1200");
        EXPECT_EQ(PlanRowTexts(plan, 1199)[4], "0.00");
        ::SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    });
}

TEST_F(PlanWindowTest, EscClosesThePlanWhichOpensAgainWhereItWas) {
    StoreInputs(kWorkedExample);
    RECT reopened{}, moved{};
    RunCalculator(
        [&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            // A little larger than it opened, so never below its smallest size
            // at any display scale, and at the screen's top left.
            RECT opened{};
            ::GetWindowRect(plan, &opened);
            ::MoveWindow(plan, 50, 60, opened.right - opened.left + 10, opened.bottom - opened.top + 10, TRUE);
            // As large as the screen lets it be.
            ::GetWindowRect(plan, &moved);
            const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
            ::SetFocus(list);
            PostKey(list, VK_ESCAPE);
            Later(
                [&, dlg] {
                    EXPECT_EQ(PlanWindow(), nullptr) << "Esc closes the plan window";
                    EXPECT_TRUE(::IsWindow(dlg)) << "and only the plan window";
                    OpenPlanFromSystemMenu(dlg);
                    if (const HWND again = PlanWindow()) {
                        ::GetWindowRect(again, &reopened);
                    }
                    ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                },
                200);
        },
        RunOptions{false});
    EXPECT_EQ(Stored("plan_left"), "50");
    EXPECT_EQ(Stored("plan_top"), "60");
    EXPECT_EQ(Stored("plan_right"), std::to_string(moved.right));
    EXPECT_EQ(Stored("plan_bottom"), std::to_string(moved.bottom));
    EXPECT_EQ(reopened.left, 50);
    EXPECT_EQ(reopened.top, 60);
    EXPECT_EQ(reopened.right, moved.right);
    EXPECT_EQ(reopened.bottom, moved.bottom);
    // The calculator's eight values are the ones it always stores.
    ExpectStoredInputs(kWorkedExample);
}

// Opens the plan with the places stored (none for an empty text) and gives
// the rectangle it opened at.
RECT OpenedAt(const std::vector<std::string>& stored) {
    ClearStore();
    StoreInputs(kWorkedExample);
    for (size_t i = 0; i < stored.size(); ++i) {
        Store(CPlanDlgPlaceName(i), stored[i]);
    }
    RECT placed{};
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        if (const HWND plan = PlanWindow()) {
            ::GetWindowRect(plan, &placed);
        }
    });
    return placed;
}

// A stored place is used only where the caption can be grabbed on the work
// area and the window fits it; otherwise the window opens where it opens
// without one, beside the calculator.
TEST_F(PlanWindowTest, AStoredPlaceIsUsedOnlyWhereItsCaptionCanBeGrabbed) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT first = OpenedAt({});
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    EXPECT_NE(::MonitorFromRect(&first, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_GE(first.left, work.left);
    EXPECT_LE(first.right, work.right) << "the first place is on the work area";
    EXPECT_LE(first.bottom, work.bottom);
    const auto text = [](LONG v) { return std::to_string(v); };
    struct Case {
        std::vector<std::string> stored;
        const char* why;
    };
    const Case kCases[] = {
        {{"20000", "20000", "20700", "20500"}, "a monitor that has gone"},
        {{"50", "60", "60", "70"}, "too small to use"},
        {{"50", "60", "40", "560"}, "inside out"},
        {{"x", "", "-", "9999999999"}, "not numbers"},
        {{text(work.right - 14), text(work.bottom - 8), text(work.right - 14 + width), text(work.bottom - 8 + height)},
         "14 x 8 pixels of it on the screen"},
        {{text(work.left + 20), text(work.top - 10), text(work.left + 20 + width), text(work.top - 10 + height)},
         "its caption above the work area"},
        {{"0", "0", "16000", "16000"}, "larger than the screen"},
        {{text(work.left - width * 2 / 3 - 1), "40", text(work.left - width * 2 / 3 - 1 + width), text(40 + height)},
         "less than a third of its width on the screen"},
    };
    for (const Case& c : kCases) {
        const RECT placed = OpenedAt(c.stored);
        EXPECT_TRUE(::EqualRect(&placed, &first)) << c.why << ": " << placed.left << "," << placed.top;
    }
    // A third of its width on the screen, the caption whole: used as stored.
    const std::vector<std::string> third = {text(work.left - width * 2 / 3), "40",
                                            text(work.left - width * 2 / 3 + width), text(40 + height)};
    const RECT placed = OpenedAt(third);
    EXPECT_EQ(placed.left, work.left - width * 2 / 3);
    EXPECT_EQ(placed.top, 40);
}

// ---- the plan window's scenario section -------------------------------------

// A choice in a drop-down list, with the notification a mouse choice sends.
void Choose(HWND dlg, int id, int index) {
    const HWND combo = ::GetDlgItem(dlg, id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int EventCount(HWND plan) {
    return static_cast<int>(::SendDlgItemMessageW(plan, IDC_PLAN_EVENTS, LVM_GETITEMCOUNT, 0, 0));
}

void SelectEvent(HWND plan, int row) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageW(plan, IDC_PLAN_EVENTS, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&state));
}

// The editor filled as a user would, then 添加.
void AddEvent(HWND plan, int kind, const char* month, const char* value, int way, int part) {
    Choose(plan, IDC_PLAN_EVENT_KIND, kind);
    SetItemText(plan, IDC_PLAN_EVENT_MONTH, month);
    SetItemText(plan, IDC_PLAN_EVENT_VALUE, value);
    if (kind == 0) {
        Choose(plan, IDC_PLAN_EVENT_WAY, way);
    }
    Choose(plan, IDC_PLAN_EVENT_PART, part);
    Click(plan, IDC_PLAN_EVENT_ADD);
}

// Whether the chart, as painted now, has a pixel of this colour.
bool ChartShows(HWND plan, COLORREF colour) {
    const HWND chart = ::GetDlgItem(plan, IDC_PLAN_CHART);
    ::RedrawWindow(chart, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r{};
    ::GetClientRect(chart, &r);
    const HDC dc = ::GetDC(chart);
    bool found = false;
    for (int y = 0; y < r.bottom && !found; ++y) {
        for (int x = 0; x < r.right && !found; ++x) {
            found = ::GetPixel(dc, x, y) == colour;
        }
    }
    ::ReleaseDC(chart, dc);
    return found;
}

TEST_F(PlanWindowTest, ScenarioACombinedLoanAndAPrepaymentAddedAndRemoved) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND dlg, HWND plan) {
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        EXPECT_EQ(ListHeadings(list).size(), 5u) << "no scenario: the plain plan's columns";
        EXPECT_EQ(EventCount(plan), 0);

        // 10 万 of the 35 万 from the provident fund at 2.85 %, typed into the section.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "贷款金额: 35,0000.00 元 (商贷 25,0000.00 元, 公积金 10,0000.00 元)")) << heading;
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 6 %, 公积金 2.85 %")) << heading;
        EXPECT_TRUE(Contains(heading, "每月还款: 2338.20 元")) << heading;
        // The fund part's saving against the same loan all commercial: the
        // plain plan's 25,1801.87 of interest less the combined loan's.
        EXPECT_TRUE(Contains(heading, "\n公积金贷款: 比全部为商贷节省利息 4,0635.30 元")) << heading;
        EXPECT_FALSE(Contains(heading, "提前还款")) << "no prepayment, no saving of its own";
        EXPECT_EQ(ListHeadings(list),
                  (Row{"期数", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)", "商贷月供(元)", "公积金月供(元)"}));
        EXPECT_EQ(ListRowTexts(list, 0, 7),
                  (Row{"1", "2338.20", "850.70", "1487.50", "34,9149.30", "1791.08", "547.12"}));

        // 5 万 prepaid after the 12th month, 减少月供, the commercial part first.
        AddEvent(plan, 0, "12", "5", 1, 0);
        ASSERT_EQ(EventCount(plan), 1);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5),
                  (Row{"12", "提前还款", "5 万元", "减少月供", "先还商贷"}));
        heading = ItemText(plan, IDC_PLAN_HEADING);
        // Together 7,4549.00 less than the plain plan: the fund part's share and the prepayment's own.
        EXPECT_TRUE(
            Contains(heading, "\n公积金贷款: 比全部为商贷节省利息 4,0635.30 元\n提前还款: 节省利息 3,3913.70 元"))
            << heading;
        EXPECT_TRUE(Contains(heading, "减少月供后第 13 期起月供 1970.16 元")) << heading;
        EXPECT_TRUE(Contains(heading, "商贷第 240 期还清, 公积金第 240 期还清")) << heading;
        EXPECT_EQ(ListHeadings(list)[5], "提前还款(元)");
        // Month 12 pays its 2338.20 as before; the 5 万 is in its own column.
        EXPECT_EQ(ListRowTexts(list, 11, 8),
                  (Row{"12", "2338.20", "889.40", "1448.80", "28,9561.13", "5,0000.00", "1791.08", "547.12"}));
        EXPECT_EQ(ListRowTexts(list, 12, 8)[1], "1970.16") << "the commercial part's payment recomputed";
        EXPECT_TRUE(ChartShows(plan, kChartPrepayment)) << "the chart marks the prepayment";
        auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(::GetDlgItem(plan, IDC_PLAN_CHART)));
        ASSERT_NE(chart, nullptr);
        ASSERT_GE(chart->GetYears().size(), 1u);
        EXPECT_DOUBLE_EQ(chart->GetYears()[0].prepaid, 50000) << "the first year's bar has the prepayment as a segment";

        // 复制 gives the command line's columns: with the fund part, fourteen.
        Click(plan, IDC_PLAN_COPY);
        const std::wstring clipboard = ClipboardText();
        const std::wstring heading0 = clipboard.substr(0, clipboard.find(L'\r'));
        EXPECT_EQ(std::count(heading0.begin(), heading0.end(), L'\t'), 13);
        EXPECT_NE(clipboard.find(L"\r\n12\t52338.20\t1448.80\t50889.40\t289561.13\t50000.00\t"), std::wstring::npos);

        // The calculator still leads: a keystroke recomputes the scenario too.
        TypeChar(dlg, IDC_TERM, '5');
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "提前还款: 节省利息")) << "205 years is clamped to 100";
        EXPECT_EQ(PlanRowCount(plan), 1200);
        SetItemText(dlg, IDC_TERM, "20");

        // Selecting the event fills the editor; 删除 takes it away.
        SelectEvent(plan, 0);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "5");
        Click(plan, IDC_PLAN_EVENT_REMOVE);
        EXPECT_EQ(EventCount(plan), 0);
        heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "节省利息 4,0635.30 元")) << heading;
        EXPECT_FALSE(Contains(heading, "提前还款")) << heading;
        EXPECT_EQ(ListHeadings(list).size(), 7u);
        EXPECT_FALSE(ChartShows(plan, kChartPrepayment));

        // Emptied again, the section leaves the plain plan.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "");
        EXPECT_EQ(ListHeadings(list).size(), 5u);
        EXPECT_FALSE(Contains(ItemText(plan, IDC_PLAN_HEADING), "公积金"));
        EXPECT_EQ(PlanRowTexts(plan, 0), (Row{"1", "2507.51", "757.51", "1750.00", "34,9242.49"}));
    });
    ExpectStoredInputs(kWorkedExample);
}

TEST_F(PlanWindowTest, ScenarioRateChangesLprAndReasonsAndItIsRememberedAcrossARestart) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        AddEvent(plan, 0, "12", "5", 1, 0);
        AddEvent(plan, 1, "13", "4.9", 0, 0);  // 4.9 % for the commercial part from month 13
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5),
                  (Row{"13", "利率调整", "4.9 %", "", "商业贷款"}));
        std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        // 10,1547.95 less than the plain plan in all, 4,0635.30 of it the fund part's.
        EXPECT_TRUE(Contains(heading, "\n提前还款和利率调整: 节省利息 6,0912.65 元")) << heading;
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 首月 6 %、末月 4.9 %, 公积金 2.85 %")) << heading;
        EXPECT_TRUE(ChartShows(plan, kChartRateChange)) << "the chart marks the rate change";
        // The rate each month was charged at, where it changes.
        const Row headings = ListHeadings(list);
        ASSERT_EQ(headings.back(), "商贷利率(%)");
        EXPECT_EQ(ListRowTexts(list, 11, static_cast<int>(headings.size())).back(), "6");
        EXPECT_EQ(ListRowTexts(list, 12, static_cast<int>(headings.size())).back(), "4.9");

        // 修改: the selected rate change becomes 5.5 %.
        SelectEvent(plan, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "4.9");
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "5.5");
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5)[2], "5.5 %");

        // A month before the first is refused at 添加, with the reason beside
        // the editor; the list and the plan stay as they were.
        AddEvent(plan, 0, "0", "1", 0, 2);
        EXPECT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "月份应为 1 至 240 的整数");
        EXPECT_EQ(PlanRowCount(plan), 240);

        Click(plan, IDC_PLAN_LPR_ON);
        SetItemText(plan, IDC_PLAN_LPR, "4.2,,3.9");
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "LPR 应为以逗号分隔的年利率"))
            << ItemText(plan, IDC_PLAN_HEADING);
        SetItemText(plan, IDC_PLAN_LPR, "6.3,5.8");
        SetItemText(plan, IDC_PLAN_SPREAD, "-30");
        heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 首月 6 %、末月 5.5 %, 公积金 2.85 %"))
            << "6.3 % less 30 bp: " << heading;
        EXPECT_TRUE(Contains(heading, "\n按 LPR 定价: 比按年利率 6 % ")) << heading;
        ::SendMessageW(plan, WM_COMMAND, IDCANCEL, 0);
    });

    // Stored beside the window's place, an event to a value; the calculator's eight values as ever.
    EXPECT_EQ(Stored("plan_fund_amount"), "10");
    EXPECT_EQ(Stored("plan_fund_rate"), "2.85");
    EXPECT_EQ(Stored("plan_lpr_on"), "1");
    EXPECT_EQ(Stored("plan_lpr"), "6.3,5.8");
    EXPECT_EQ(Stored("plan_spread_bp"), "-30");
    EXPECT_EQ(Stored("plan_prepayment_count"), "1");
    EXPECT_EQ(Stored("plan_prepayment_1"), "12:50000:lower");
    EXPECT_EQ(Stored("plan_rate_change_count"), "1");
    EXPECT_EQ(Stored("plan_rate_change_1"), "13:5.5:commercial");
    EXPECT_EQ(Stored("plan_prepayments"), std::nullopt) << "the joined lists are not written any more";
    ExpectStoredInputs(kWorkedExample);

    std::string heading;
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FUND_AMOUNT), "10");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FUND_RATE), "2.85");
        EXPECT_TRUE(IsItemChecked(plan, IDC_PLAN_LPR_ON));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_LPR), "6.3,5.8");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_SPREAD), "-30");
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5),
                  (Row{"12", "提前还款", "5 万元", "减少月供", "先还商贷"}));
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5),
                  (Row{"13", "利率调整", "5.5 %", "", "商业贷款"}));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "");
        heading = ItemText(plan, IDC_PLAN_HEADING);
    });
    const loan::LoanScenario expected = [] {
        loan::LoanScenario s;
        s.fundAmount = 100000;
        s.fundRatePercent = 2.85;
        s.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
        s.rateChanges = {{13, 5.5, loan::LoanPart::Commercial}};
        s.lpr = {{6.3, 5.8}, -30, 13};
        return s;
    }();
    const loan::ScenarioPlan plan =
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, expected);
    const loan::ScenarioEffects effects =
        loan::ComputeScenarioEffects(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, expected, plan);
    EXPECT_EQ(heading, ScenarioHeadingText(plan, expected, effects, "")) << "the plan the stored scenario gives";
}

std::vector<int> ColumnWidths(HWND list) {
    std::vector<int> widths;
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) widths.push_back(int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0)));
    return widths;
}

// The plan window moved to a monitor of a quarter more scale and back (more
// would not fit the tests' screen): it takes the place Windows suggests,
// scaled as Windows scales it; its lists' columns and its chart follow.
TEST_F(PlanWindowTest, FollowsADpiChange) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        const UINT dpi = AfxGetWindowDpi(plan);
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        const auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(::GetDlgItem(plan, IDC_PLAN_CHART)));
        ASSERT_NE(chart, nullptr);
        const std::vector<int> listBefore = ColumnWidths(list), eventsBefore = ColumnWidths(events);
        ASSERT_FALSE(listBefore.empty());
        ASSERT_FALSE(eventsBefore.empty());
        RECT window{};
        ::GetWindowRect(plan, &window);
        const UINT more = dpi + dpi / 4;
        const auto scaled = [&](int pixels) { return ::MulDiv(pixels, int(more), int(dpi)); };
        // No higher than the screen lets a window be.
        RECT suggested{0, 0, scaled(window.right - window.left),
                       std::min(scaled(window.bottom - window.top), ::GetSystemMetrics(SM_CYMAXTRACK))};
        ::SendMessageA(plan, WM_DPICHANGED, MAKEWPARAM(more, more), reinterpret_cast<LPARAM>(&suggested));
        RECT moved{};
        ::GetWindowRect(plan, &moved);
        EXPECT_TRUE(::EqualRect(&moved, &suggested)) << moved.right << "," << moved.bottom;
        std::vector<int> larger;
        for (int w : listBefore) larger.push_back(scaled(w));
        EXPECT_EQ(ColumnWidths(list), larger);
        larger.clear();
        for (int w : eventsBefore) larger.push_back(scaled(w));
        EXPECT_EQ(ColumnWidths(events), larger);
        EXPECT_EQ(chart->GetDpi(), more);

        ::SendMessageA(plan, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
        EXPECT_EQ(ColumnWidths(list), listBefore);
        EXPECT_EQ(ColumnWidths(events), eventsBefore);
        EXPECT_EQ(chart->GetDpi(), dpi);
        ::GetWindowRect(plan, &moved);
        EXPECT_TRUE(::EqualRect(&moved, &window));
    });
}

// ---- the events kept across a restart -----------------------------------------

// The rows of the event list, each as its five texts.
std::vector<Row> EventRowTexts(HWND plan) {
    std::vector<Row> rows;
    for (int r = 0; r < EventCount(plan); ++r) {
        rows.push_back(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), r, 5));
    }
    return rows;
}

// loancalc.ini beside the test program while it lives, with the worked
// example's inputs: the calculator's store keeps every value in its
// [Brackwell] section, none in the registry.
class PortableFile {
public:
    // `more`: further lines of the section.
    explicit PortableFile(const std::string& more = "") {
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        m_path = exe;
        m_path = m_path.substr(0, m_path.find_last_of(L'\\') + 1) + L"loancalc.ini";
        AfxWriteWholeFile(m_path.c_str(),
                          "[Brackwell]\r\nd_jiage=5000\r\nd_mianji=100\r\nd_jiage_dixiashi=0\r\nd_mianji_dixiashi=0\r\n"
                          "bDixiashiDaikuan=0\r\nd_shoufu=30\r\nd_lilv=6\r\nd_nianxian=20\r\n" +
                              more);
    }
    ~PortableFile() { ::DeleteFileW(m_path.c_str()); }
    PortableFile(const PortableFile&) = delete;
    PortableFile& operator=(const PortableFile&) = delete;

    std::string Bytes() const { return AfxReadWholeFile(m_path.c_str()).value_or(""); }

private:
    std::wstring m_path;
};

// Thirty events typed into the editor: twenty prepayments, amounts with
// decimals, each way and part, and ten rate changes of either part; far
// more than one stored text of 256 bytes holds.
void AddThirtyEvents(HWND plan) {
    for (int i = 1; i <= 20; ++i) {
        const std::string month = std::to_string(6 * i);
        const std::string amount = std::to_string(i) + ".57";
        AddEvent(plan, 0, month.c_str(), amount.c_str(), i % 2, i % 3);
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string month = std::to_string(7 * i + 1);
        const std::string rate = "4." + std::to_string(i + 10);
        AddEvent(plan, 1, month.c_str(), rate.c_str(), 0, i % 2);
    }
}

TEST_F(PlanWindowTest, ThirtyEventsSurviveARestartInTheRegistryAndInPortableMode) {
    for (const bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : "registry");
        ClearStore();
        std::optional<PortableFile> file;
        if (portable) {
            file.emplace();
        }
        StoreInputs(kWorkedExample);
        std::vector<Row> entered;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
            SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
            AddThirtyEvents(plan);
            entered = EventRowTexts(plan);
            EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "") << "every event taken";
        });
        ASSERT_EQ(entered.size(), 30u);
        if (portable) {
            EXPECT_EQ(Stored("plan_fund_amount"), std::nullopt) << "nothing in the registry";
            EXPECT_NE(file->Bytes().find("plan_fund_amount=10"), std::string::npos);
        }
        std::vector<Row> reopened;
        std::string note;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            reopened = EventRowTexts(plan);
            note = ItemText(plan, IDC_PLAN_EVENT_NOTE);
        });
        EXPECT_EQ(reopened, entered) << "every event back, each as it was entered";
        EXPECT_EQ(note, "");
    }
}

// A list stored whole in the old joined form, then one that the store cut at
// 256 bytes in the middle of its last event ("...;200:1000" of 200:100000):
// the events that read whole come back, the cut one is not made into a
// prepayment of 1000 元, and the window says one was dropped.
TEST_F(PlanWindowTest, AnOldListThatWasCutKeepsItsWholeEventsAndSaysTheRestWereDropped) {
    std::string whole;
    std::vector<std::string> months;
    for (int month = 12; whole.size() < 246; month += 12) {
        whole += (whole.empty() ? "" : ";") + std::to_string(month) + ":15700:lower";
        months.push_back(std::to_string(month));
    }
    const std::string cut = (whole + ";200:100000:shorten").substr(0, 256);
    ASSERT_EQ(cut.substr(whole.size()), ";200:1000") << "a cut that still reads as an event";
    struct Case {
        std::string stored;
        size_t events;
        bool dropped;
    };
    const Case kCases[] = {{whole, months.size(), false}, {cut, months.size(), true}};
    for (const bool portable : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(portable ? "portable" : "registry");
            ClearStore();
            std::optional<PortableFile> file;
            if (portable) {
                file.emplace("plan_prepayments=" + c.stored + "\r\nplan_rate_changes=61:4.9:commercial;xx;121:5.1\r\n");
            } else {
                StoreInputs(kWorkedExample);
                Store("plan_prepayments", c.stored);
                Store("plan_rate_changes", "61:4.9:commercial;xx;121:5.1");
            }
            std::vector<Row> rows;
            std::string note;
            RunCalculator([&](HWND dlg) {
                OpenPlanFromSystemMenu(dlg);
                const HWND plan = PlanWindow();
                ASSERT_NE(plan, nullptr);
                rows = EventRowTexts(plan);
                note = ItemText(plan, IDC_PLAN_EVENT_NOTE);
            });
            SCOPED_TRACE(c.stored);
            ASSERT_EQ(rows.size(), c.events + 2) << "the prepayments read whole and the two rate changes";
            size_t prepayment = 0;
            for (const Row& row : rows) {
                if (row[1] == "提前还款") {
                    ASSERT_LT(prepayment, months.size());
                    EXPECT_EQ(row, (Row{months[prepayment++], "提前还款", "1.57 万元", "减少月供", "先还商贷"}));
                }
            }
            EXPECT_EQ(prepayment, c.events);
            // "xx" is dropped in either case; the cut event as well in the second.
            const std::string expected = std::to_string(c.dropped ? 2 : 1);
            EXPECT_NE(note.find(expected + " 项"), std::string::npos) << note;
            EXPECT_NE(note.find("舍弃"), std::string::npos) << note;
        }
    }
}

// ---- the event editor ---------------------------------------------------------

// After 删除 the editor shows the event the list selects, and 修改 changes that
// one; a click on the selected row shows it again after the editor was changed.
TEST_F(PlanWindowTest, DeleteThenModifyChangesOnlyTheSelectedEvent) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        AddEvent(plan, 0, "12", "5", 0, 0);
        AddEvent(plan, 1, "61", "4.9", 0, 0);
        ASSERT_EQ(EventCount(plan), 2);
        SelectEvent(plan, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "61");
        Click(plan, IDC_PLAN_EVENT_REMOVE);
        ASSERT_EQ(EventCount(plan), 1);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5)[1], "提前还款");
        // The list selects the prepayment: the editor shows it, not the rate change removed.
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "5");
        EXPECT_EQ(::SendDlgItemMessageW(plan, IDC_PLAN_EVENT_KIND, CB_GETCURSEL, 0, 0), 0);
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        EXPECT_EQ(EventRowTexts(plan), (std::vector<Row>{{"12", "提前还款", "5 万元", "缩短年限", "先还商贷"}}))
            << "修改 without a change leaves the event as it was";
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "6");
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        EXPECT_EQ(EventRowTexts(plan), (std::vector<Row>{{"12", "提前还款", "6 万元", "缩短年限", "先还商贷"}}));

        // A click on the row already selected brings its event back into the editor.
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "99");
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        RECT row{};
        row.left = LVIR_LABEL;
        ::SendMessageW(events, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        const LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
        ::SendMessageW(events, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(events, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
    });
}

// What the editor cannot take is refused at 添加 and 修改 with a short reason
// beside it, and the list stays as it was; the editor never turns an amount
// into a rate, takes no amount for 一次还清, and the Delete key removes the
// selected event.
TEST_F(PlanWindowTest, RefusedMonthsAndValuesLeaveTheListUnchanged) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        AddEvent(plan, 0, "12", "5", 0, 0);
        ASSERT_EQ(EventCount(plan), 1);
        const std::vector<Row> before = EventRowTexts(plan);
        const std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        struct Case {
            int kind;
            const char* month;
            const char* value;
            const char* note;
        };
        // clang-format off
        const Case kCases[] = {
            {0, "0", "5", "月份应为 1 至 240 的整数"},
            {0, "241", "5", "月份应为 1 至 240 的整数"},
            {1, "", "4.9", "月份应为 1 至 240 的整数"},
            {0, "24", "", "请填写金额"},
            {1, "24", "", "请填写利率"},
            {0, "24", "abc", "金额应为数字"},
            {1, "24", "4,9", "利率应为数字"},
            {0, "24", "-5", "金额不能为负数"},
        };
        // clang-format on
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.month) + " / " + c.value);
            for (const int button : {IDC_PLAN_EVENT_ADD, IDC_PLAN_EVENT_CHANGE}) {
                SelectEvent(plan, 0);
                Choose(plan, IDC_PLAN_EVENT_KIND, c.kind);
                SetItemText(plan, IDC_PLAN_EVENT_MONTH, c.month);
                SetItemText(plan, IDC_PLAN_EVENT_VALUE, c.value);
                Click(plan, button);
                EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), c.note);
                EXPECT_EQ(EventRowTexts(plan), before);
                EXPECT_EQ(ItemText(plan, IDC_PLAN_HEADING), heading) << "the plan as it was";
            }
        }
        // A good event clears the reason.
        AddEvent(plan, 0, "24", "1", 0, 0);
        EXPECT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "");

        // 提前还款 ↔ 利率调整 starts the value afresh: 10 万 does not become 10 %.
        Choose(plan, IDC_PLAN_EVENT_KIND, 0);
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "10");
        Choose(plan, IDC_PLAN_EVENT_KIND, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_UNIT), "利率(%)(&U)");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_WAY))) << "a rate change has no way";
        Choose(plan, IDC_PLAN_EVENT_KIND, 0);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_UNIT), "金额(万元)(&U)");
        // 一次还清 takes no amount.
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "3");
        Choose(plan, IDC_PLAN_EVENT_WAY, 2);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_VALUE)));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "");
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "200");
        Click(plan, IDC_PLAN_EVENT_ADD);
        ASSERT_EQ(EventCount(plan), 3);
        EXPECT_EQ(EventRowTexts(plan)[2], (Row{"200", "提前还款", "全部", "一次还清", "先还商贷"}));
        Choose(plan, IDC_PLAN_EVENT_WAY, 0);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_VALUE)));

        // The Delete key in the list removes the selected event; with none
        // selected 修改 and 删除 are disabled.
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        SelectEvent(plan, 1);
        ::SetFocus(events);
        ::SendMessageW(events, WM_KEYDOWN, VK_DELETE, 0);
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(EventRowTexts(plan)[1][0], "200") << "the 24th month's event went";
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED;
        ::SendMessageW(events, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_CHANGE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_REMOVE)));
        SelectEvent(plan, 0);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_CHANGE)));
    });
}

// The window keeps a bounded number of events, and says so when the bound is reached.
TEST_F(PlanWindowTest, TheEventsBoundIsSaidWhenReached) {
    StoreInputs(kWorkedExample);
    StoredSection section;
    for (int i = 1; i <= 50; ++i) {
        section.prepayments.push_back(std::to_string(i) + ":100");
    }
    StoreSection(section);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        ASSERT_EQ(EventCount(plan), 50);
        AddEvent(plan, 0, "60", "1", 0, 0);
        EXPECT_EQ(EventCount(plan), 50);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "提前还款最多 50 笔, 不能再添加");
        AddEvent(plan, 1, "60", "4.9", 0, 0);
        EXPECT_EQ(EventCount(plan), 51) << "a rate change still fits";
    });
}

// ---- the layout ----------------------------------------------------------------

// The scenario with the most columns: a combined loan, a prepayment, both
// parts' rates changing (the commercial part's at the LPR).
StoredSection WidestSection() {
    return {"10", "2.85", "1", "4.65,4.3,3.95", "-30", {"12:50000:lower", "60:20000"}, {"25:2.6:fund"}};
}

int ColumnsWidth(HWND list) {
    int sum = 0;
    for (const int w : ColumnWidths(list)) sum += w;
    return sum;
}

// At the size it opens at, every column of the plan in view shows without a
// horizontal scroll bar and the chart beside it, at every scale; columns that
// come later widen the window; its least size is less than that, and holds
// the section and a list of use.
TEST_F(PlanWindowTest, EveryColumnShowsWithoutAHorizontalScrollBarAtTheFirstSize) {
    StoreInputs(kWorkedExample);
    StoreSection(WidestSection());
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        ASSERT_EQ(ListHeadings(list).size(), 10u) << "a combined loan, its prepayments and both parts' rates";
        ::UpdateWindow(plan);
        RECT client{};
        ::GetClientRect(list, &client);
        EXPECT_EQ(::GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0) << "no horizontal scroll bar";
        EXPECT_LE(ColumnsWidth(list), client.right);
        const HWND chart = ::GetDlgItem(plan, IDC_PLAN_CHART);
        EXPECT_TRUE(::IsWindowVisible(chart));
        RECT chartRect{}, listRect{}, window{}, work{};
        ::GetWindowRect(chart, &chartRect);
        ::GetWindowRect(list, &listRect);
        ::GetWindowRect(plan, &window);
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(chartRect.left, listRect.right) << "the chart beside the list";
        EXPECT_GE(window.left, work.left);
        EXPECT_LE(window.right, work.right) << "on the work area";

        MINMAXINFO limits{};
        ::SendMessageW(plan, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_LT(limits.ptMinTrackSize.x, window.right - window.left) << "the least size is less than the first";
        // At the least size the section is whole and the buttons are apart.
        ::SetWindowPos(plan, nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT planClient{};
        ::GetClientRect(plan, &planClient);
        for (HWND child = ::GetWindow(plan, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child) || child == chart)
                continue;
            RECT r{};
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, plan, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_LE(r.right, planClient.right) << ClassOf(child) << " " << WindowText(child);
            EXPECT_LE(r.bottom, planClient.bottom) << ClassOf(child) << " " << WindowText(child);
        }
        ::GetClientRect(list, &client);
        EXPECT_GT(client.bottom, 3 * AfxScaleForDpi(16, AfxGetWindowDpi(plan))) << "a list of use";
    });

    // A plain plan first: the columns a scenario adds widen the window.
    ClearStore();
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        AddEvent(plan, 0, "12", "5", 1, 0);
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        ASSERT_EQ(ListHeadings(list).size(), 8u);
        RECT client{};
        ::GetClientRect(list, &client);
        EXPECT_EQ(::GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0);
        EXPECT_LE(ColumnsWidth(list), client.right);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(plan, IDC_PLAN_CHART)));
    });
}

// Share of a control's pixels in its face colour, and whether it has any
// pixel as dark as a caption's: a control that was moved but not painted
// shows what was there before.
struct ButtonLook {
    double face;
    bool ink;
};

ButtonLook LookOf(HWND button) {
    const WindowCapture image(button);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const std::vector<COLORREF> pixels = image.Pixels();
    int faced = 0;
    bool ink = false;
    for (const COLORREF c : pixels) {
        faced += c == face ? 1 : 0;
        ink = ink || (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200);
    }
    return {pixels.empty() ? 0 : double(faced) / double(pixels.size()), ink};
}

TEST_F(PlanWindowTest, EveryControlIsPaintedAfterMaximiseRestoreAndResize) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        PumpMessagesFor(100);
        RECT normal{};
        ::GetWindowRect(plan, &normal);
        const std::function<void()> steps[] = {
            [&] { ::ShowWindow(plan, SW_MAXIMIZE); },
            [&] { ::ShowWindow(plan, SW_RESTORE); },
            [&] {
                // Larger, within the screen.
                ::SetWindowPos(plan, nullptr, 0, 0, normal.right - normal.left + 120, normal.bottom - normal.top - 40,
                               SWP_NOZORDER);
            },
        };
        const char* names[] = {"maximised", "restored", "resized"};
        for (size_t step = 0; step < std::size(steps); ++step) {
            SCOPED_TRACE(names[step]);
            steps[step]();
            PumpMessagesFor(150);
            for (const int id : {IDC_PLAN_EXPORT, IDC_PLAN_COPY, IDCANCEL, IDC_PLAN_EVENT_ADD}) {
                const ButtonLook look = LookOf(::GetDlgItem(plan, id));
                EXPECT_GT(look.face, 0.5) << WindowText(::GetDlgItem(plan, id)) << ": its face";
                EXPECT_TRUE(look.ink) << WindowText(::GetDlgItem(plan, id)) << ": its caption";
            }
            const HWND chart = ::GetDlgItem(plan, IDC_PLAN_CHART);
            const auto* planChart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(chart));
            ASSERT_NE(planChart, nullptr);
            const PlanChartLayout layout = const_cast<CPlanChart*>(planChart)->GetLayout();
            if (!layout.years.empty()) {
                const WindowCapture image(chart);
                const LayoutRect& bar = layout.years[0].principal;
                EXPECT_EQ(image.At(bar.left + 1, bar.bottom - 2), kChartPrincipal) << "the chart at its new size";
            }
        }
    });
}

// A text as a static, a button or a check box draws it: the mnemonic's
// marker is not drawn.
std::string Shown(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// The letter after a mnemonic's marker, or 0.
char Mnemonic(const std::string& text) {
    const size_t at = text.find('&');
    return at != std::string::npos && at + 1 < text.size() ? static_cast<char>(std::toupper(text[at + 1])) : 0;
}

bool IsStatic(HWND wnd) { return ClassOf(wnd) == "Static"; }

// A mnemonic on every label and button, none twice; the arrow keys never
// move the focus onto a label; the focus starts in the month list; the
// window has the program's icon.
TEST_F(PlanWindowTest, MnemonicsArrowKeysFocusAndIcon) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        PumpMessagesFor(50);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(plan, IDC_PLAN_LIST)) << "the focus starts in the month list";
        EXPECT_NE(::SendMessageW(plan, WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_NE(::SendMessageW(plan, WM_GETICON, ICON_SMALL, 0), 0);

        std::string letters;
        std::vector<HWND> focusable;
        for (HWND child = ::GetWindow(plan, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            const std::string cls = ClassOf(child);
            const int id = ::GetDlgCtrlID(child);
            const bool label = cls == "Static" && id != IDC_PLAN_HEADING && id != IDC_PLAN_EVENT_NOTE &&
                               id != IDC_PLAN_CHART && !WindowText(child).empty();
            if (label || cls == "Button") {
                const char letter = Mnemonic(WindowText(child));
                EXPECT_NE(letter, 0) << WindowText(child);
                EXPECT_EQ(letters.find(letter), std::string::npos) << WindowText(child) << ": " << letter << " twice";
                letters += letter;
            }
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE)) {
                focusable.push_back(child);
            }
        }
        EXPECT_GE(letters.size(), 15u) << "the labels and buttons were found";
        for (HWND control : focusable) {
            if (!::IsWindowEnabled(control))
                continue;
            for (const UINT key : {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
                ::SetFocus(control);
                PostKey(::GetFocus(), key);
                PumpMessagesFor(10);
                const HWND focus = ::GetFocus();
                EXPECT_FALSE(focus != nullptr && IsStatic(focus))
                    << "from " << ClassOf(control) << " " << WindowText(control) << " onto " << WindowText(focus);
            }
        }
        // A label's mnemonic goes to the box after it.
        ::SetFocus(::GetDlgItem(plan, IDC_PLAN_LIST));
        ::SendMessageW(::GetFocus(), WM_SYSKEYDOWN, 'G', 1 << 29);
        ::SendMessageW(::GetFocus(), WM_SYSCHAR, 'g', 1 << 29);
        PumpMessagesFor(10);
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_SYSCHAR;
        msg.wParam = 'g';
        msg.lParam = 1 << 29;
        ::IsDialogMessageW(plan, &msg);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(plan, IDC_PLAN_FUND_AMOUNT)) << "公积金贷款(万元)(&G) names its box";
    });
}

// A plan opened from a comparison row names that row's term, and a button
// returns it to following the calculator's term.
TEST_F(PlanWindowTest, APlanFromAComparisonRowSaysSoAndCanFollowTheCalculatorAgain) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        auto* calculator = dynamic_cast<CLoanDlg*>(CWnd::FromHandlePermanent(dlg));
        ASSERT_NE(calculator, nullptr);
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
        Click(plan, IDC_PLAN_FOLLOW);
        EXPECT_EQ(PlanRowCount(plan), 300) << "the calculator's 25 years";
        EXPECT_FALSE(Contains(ItemText(plan, IDC_PLAN_HEADING), "按对比栏"));
        EXPECT_FALSE(::IsWindowVisible(follow));
        SetItemText(dlg, IDC_TERM, "20");
        EXPECT_EQ(PlanRowCount(plan), 240) << "and follows it again";
    });
}

// Every label, box, button and list cell of the plan window at this scale
// shows its whole text (measured in the control's own font against the room
// the control gives it), with the longest heading, typical texts typed into
// its boxes and its widest columns; its chart draws at the window's DPI.
TEST_F(PlanWindowTest, ShowsItsTextsWholeAndDrawsItsChartAtTheWindowsDpi) {
    StoreInputs(kWorkedExample);
    StoredSection section = WidestSection();
    section.rateChanges.push_back("200:3.85:commercial");
    StoreSection(section);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        const UINT dpi = AfxGetWindowDpi(plan);
        EXPECT_EQ(dpi, TheRunsDpi());
        const int px3 = AfxScaleForDpi(3, dpi);
        // Texts as a buyer types them.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10.55");
        SetItemText(plan, IDC_PLAN_SPREAD, "-30");
        SetItemText(plan, IDC_PLAN_REPRICE, "13");
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "120");
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "12.57");
        Click(plan, IDC_PLAN_EVENT_ADD);
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "0");
        Click(plan, IDC_PLAN_EVENT_ADD);  // a reason beside the editor
        ::UpdateWindow(plan);

        const HWND heading = ::GetDlgItem(plan, IDC_PLAN_HEADING);
        const std::string text = WindowText(heading);
        RECT client{};
        ::GetClientRect(heading, &client);
        int lines = 0;
        for (size_t from = 0, to; from < text.size(); from = to + 1) {
            to = std::min(text.find('\n', from), text.size());
            EXPECT_LE(TextExtent(heading, text.substr(from, to - from)).cx, client.right)
                << text.substr(from, to - from);
            ++lines;
        }
        EXPECT_GE(lines, 8) << "the pricing's, the fund part's and the events' lines: " << text;
        EXPECT_LE(TextExtent(heading, text, client.right).cy, client.bottom) << "the heading's last line";

        int measured = 0;
        for (HWND child = ::GetWindow(plan, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::string cls = ClassOf(child);
            const std::string shown = Shown(WindowText(child));
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            if (!(style & WS_VISIBLE) || child == heading || ::GetDlgCtrlID(child) == IDC_PLAN_CHART)
                continue;
            ::GetClientRect(child, &client);
            SCOPED_TRACE(cls + " \"" + shown + "\" at " + std::to_string(dpi));
            if (cls == "ComboBox") {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                ASSERT_TRUE(::GetComboBoxInfo(child, &info));
                const int count = int(::SendMessageW(child, CB_GETCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    wchar_t entry[64] = {};
                    ::SendMessageW(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
                    EXPECT_LE(TextExtent(child, Gbk936(entry)).cx, info.rcItem.right - info.rcItem.left) << i;
                }
                ++measured;
                continue;
            }
            if (cls == "SysListView32") {
                const HWND header = reinterpret_cast<HWND>(::SendMessageW(child, LVM_GETHEADER, 0, 0));
                const std::vector<std::string> headings = ListHeadings(child);
                const std::vector<int> widths = ColumnWidths(child);
                const int rows = std::min(int(::SendMessageW(child, LVM_GETITEMCOUNT, 0, 0)), 24);
                for (size_t c = 0; c < headings.size(); ++c) {
                    EXPECT_LE(TextExtent(header, headings[c]).cx + 2 * px3, widths[c]) << headings[c];
                    for (int r = 0; r < rows; ++r) {
                        const std::string cell = ListRowTexts(child, r, int(headings.size()))[c];
                        EXPECT_LE(TextExtent(child, cell).cx + 2 * px3, widths[c]) << headings[c] << " " << cell;
                    }
                }
                ++measured;
                continue;
            }
            if (shown.empty())
                continue;
            int room = client.right;
            const int kind = style & 0x0F;
            if (cls == "Button" && kind == BS_AUTOCHECKBOX) {
                room -= ::GetSystemMetrics(SM_CXMENUCHECK) + px3;  // the box and its gap
            } else if (cls == "Button") {
                room -= 2 * px3;
            } else if (cls == "Edit") {
                const DWORD margins = DWORD(::SendMessageW(child, EM_GETMARGINS, 0, 0));
                room -= LOWORD(margins) + HIWORD(margins) + AfxScaleForDpi(1, dpi);
            }
            EXPECT_LE(TextExtent(child, shown).cx, room);
            EXPECT_LE(TextExtent(child, shown).cy, client.bottom);
            ++measured;
        }
        EXPECT_GT(measured, 25) << "the labels, boxes, buttons and lists were measured";
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "月份应为 1 至 240 的整数");

        const auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(::GetDlgItem(plan, IDC_PLAN_CHART)));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetDpi(), dpi);
    });
}

}  // namespace
}  // namespace window_test

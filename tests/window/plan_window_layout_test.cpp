// The plan window's layout: every column in view at the first size, every
// control painted after a maximise, restore and resize, the mnemonics, the
// arrow keys and the focus.
#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plan_chart/plan_chart.h"
#include "framework/dpi.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

int ColumnsWidth(HWND list) {
    int sum = 0;
    for (const int w : ColumnWidths(list)) sum += w;
    return sum;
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

// The letter after a mnemonic's marker, or 0.
char Mnemonic(const std::string& text) {
    const size_t at = text.find('&');
    return at != std::string::npos && at + 1 < text.size() ? static_cast<char>(std::toupper(text[at + 1])) : 0;
}

bool IsStatic(HWND wnd) { return ClassOf(wnd) == "Static"; }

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

}  // namespace
}  // namespace window_test

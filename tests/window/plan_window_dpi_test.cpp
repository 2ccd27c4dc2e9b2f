// The plan window at the display's scale (the suite runs at 96, 144 and 192
// DPI): a DPI change followed, every text whole, the chart at the window's
// DPI.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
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

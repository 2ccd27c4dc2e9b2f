// The calculator's comparison table: its columns, headings and widths, and
// sorting by a clicked heading with the mark at its scaled place.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dpi.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// The term column is 40 pixels at 96 DPI, scaled to the window's; the two
// amounts share the rest (at 96 DPI: half the list less 20 pixels each).
TEST_F(CalculatorTest, ColumnsAreHeadedAndSizedToTheList) {
    std::vector<std::pair<std::string, int>> columns;
    int listWidth = 0;
    UINT dpi = 0;
    RunCalculator([&](HWND dlg) {
        dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        RECT rc{};
        ::GetClientRect(list, &rc);
        listWidth = rc.right - rc.left;
        for (int i = 0;; ++i) {
            wchar_t buffer[64] = {};
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = buffer;
            column.cchTextMax = 64;
            if (!::SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column))) {
                break;
            }
            columns.emplace_back(Gbk936(buffer), column.cx);
        }
    });
    const int term = AfxScaleForDpi(40, dpi);
    const int half = (listWidth - term) / 2;
    if (dpi == 96) {
        EXPECT_EQ(half, listWidth / 2 - 20);
    }
    EXPECT_EQ(columns,
              (std::vector<std::pair<std::string, int>>{{"年数", term}, {"月付(元)", half}, {"利息(元)", half}}));
    EXPECT_LE(term + 2 * half, listWidth) << "no horizontal scroll bar";
}

// A click on the interest heading sorts the table and marks the heading: the
// mark in the heading's right end, its size from the header's height, its
// lines one pixel at 96 DPI scaled.
TEST_F(CalculatorTest, TheSortMarkStandsAtItsScaledPlaceInTheClickedHeading) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const UINT dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        RECT item{};
        ASSERT_TRUE(::SendMessageA(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(header, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(ListRows(dlg).front()[0], "10") << "sorted by the interest as text: 11,6286.11 first";
        ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const WindowCapture image(header);
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
        RECT mark{item.right, item.bottom, item.left, item.top};
        for (int y = item.top; y < item.bottom; ++y) {
            for (int x = (item.left + item.right) / 2; x < item.right - 2; ++x) {
                const COLORREF c = image.At(x, y);
                if (c != light && c != dark)
                    continue;
                mark.left = std::min<LONG>(mark.left, x);
                mark.right = std::max<LONG>(mark.right, x + 1);
                mark.top = std::min<LONG>(mark.top, y);
                mark.bottom = std::max<LONG>(mark.bottom, y + 1);
            }
        }
        ASSERT_LT(mark.left, mark.right) << "a mark in the heading";
        const int o = (item.bottom - item.top) / 4, p = AfxScaleForDpi(1, dpi);
        EXPECT_LE(mark.right, item.right - o + p);
        EXPECT_GE(mark.left, item.right - 3 * o - 3 * p);
        EXPECT_GE(mark.right - mark.left, 2 * o);
        // Ascending: the bottom edge is light, p pixels thick.
        int thickness = 0;
        for (int y = (item.top + item.bottom) / 2; y < item.bottom; ++y)
            thickness += image.At((mark.left + mark.right) / 2, y) == light;
        EXPECT_EQ(thickness, p);
    });
}

}  // namespace
}  // namespace window_test

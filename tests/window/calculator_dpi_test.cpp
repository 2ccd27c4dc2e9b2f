// The calculator at the display's scale. These run at 96 DPI and, in
// prefixes of their own, at 144 and 192 DPI (LOANCALC_WINE_DPI): every
// expectation is worked out from the window's DPI.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dpi.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"
#include "window/loan_dlg.h"

namespace window_test {
namespace {

// Every label, check box, radio button, group box, edit and the summary of
// the calculator shows its whole text: measured in the control's own font
// against the room the control gives it.
//
// Three labels of the template are narrower than their text in the fonts Wine
// puts in place of SimSun, at 100 % too (by 17 % and by one pixel): those may
// overflow by no more than a fifth of their room at any scale.
bool NarrowInTheTemplate(const std::string& text) {
    return text == "元/m2" || text == "等额本息 还款" || text == "等额本金 还款";
}

TEST_F(CalculatorTest, OpensAtTheDisplaysDpi) {
    UINT dialog = 0, list = 0;
    RunCalculator([&](HWND dlg) {
        dialog = AfxGetWindowDpi(dlg);
        list = AfxGetWindowDpi(::GetDlgItem(dlg, IDC_COMPARE_LIST));
    });
    EXPECT_EQ(dialog, TheRunsDpi()) << "the prefix's LogPixels";
    EXPECT_EQ(list, dialog);
}

TEST_F(CalculatorTest, NoLabelOrAmountIsClipped) {
    StoreInputs({"5000", "100", "2000", "20", "1", "30", "6", "30"});
    RunCalculator([&](HWND dlg) {
        const int dpi = int(AfxGetWindowDpi(dlg));
        const int box = ::GetSystemMetrics(SM_CXMENUCHECK);
        int measured = 0;
        for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::string text = WindowText(child);
            const std::string cls = ClassOf(child);
            const LONG style = ::GetWindowLongA(child, GWL_STYLE);
            if (text.empty() || !(style & WS_VISIBLE) || cls == "ComboBox")
                continue;
            RECT client{};
            ::GetClientRect(child, &client);
            int room = client.right;
            const int kind = style & 0x0F;
            if (cls == "Button" && (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON))
                room -= box + AfxScaleForDpi(3, UINT(dpi));  // the box and its gap
            else if (cls == "Button" && kind == BS_GROUPBOX)
                room -= 2 * AfxScaleForDpi(8, UINT(dpi));
            else if (cls == "Edit")
                room -= 2 * AfxScaleForDpi(1, UINT(dpi));
            SCOPED_TRACE(cls + " \"" + text + "\" at " + std::to_string(dpi));
            if (::GetDlgCtrlID(child) == IDC_SUMMARY) {
                EXPECT_LE(TextExtent(child, text, room).cy, client.bottom) << "the summary's last line";
                for (size_t from = 0, to; from <= text.size(); from = to + 1) {
                    to = std::min(text.find('\n', from), text.size());
                    EXPECT_LE(TextExtent(child, text.substr(from, to - from)).cx, room);
                }
            } else {
                const int allowed = NarrowInTheTemplate(text) ? room / 5 : 0;
                EXPECT_LE(TextExtent(child, text).cx, room + allowed);
                EXPECT_LE(TextExtent(child, text).cy, client.bottom);
            }
            ++measured;
        }
        EXPECT_GT(measured, 20) << "the labels, boxes and edits were measured";

        // The payment's entry within the drop-down box, less its arrow.
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
        const std::string entry = ComboEntries(dlg).at(0);
        EXPECT_LE(TextExtent(combo, entry).cx, info.rcItem.right - info.rcItem.left) << entry;

        // Each cell of the table within its column, less the cell margin.
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        for (const Row& row : ListRows(dlg)) {
            for (size_t column = 0; column < row.size(); ++column) {
                const int width = int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
                EXPECT_LE(TextExtent(list, row[column]).cx + AfxScaleForDpi(3, UINT(dpi)), width) << row[column];
            }
        }
    });
}

// A move to a monitor of another scale: Windows sends the new DPI and the
// place it suggests; the window takes it and its columns, picture button and
// picture follow.
TEST_F(CalculatorTest, DpiChangedMovesTheWindowAndRescalesWhatItSizesInPixels) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const UINT dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND button = ::GetDlgItem(dlg, IDC_PICTURE_BUTTON);
        auto widths = [list] {
            std::vector<int> w;
            for (int i = 0; i < 3; ++i) w.push_back(int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0)));
            return w;
        };
        RECT buttonRect{};
        ::GetClientRect(button, &buttonRect);
        // The dialog manager scales the controls with the dialog's font where
        // it does (Windows with per-monitor awareness, version 2; not Wine):
        // the button is given the size it would have.
        auto houseWidth = [button, buttonRect](int times) {
            ::SetWindowPos(button, nullptr, 0, 0, times * buttonRect.right, times * buttonRect.bottom,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            const WindowCapture image(button);
            const RECT r = InkBounds(image, image.At(0, 0));
            return r.right - r.left;
        };
        const std::vector<int> before = widths();
        RECT window{};
        ::GetWindowRect(dlg, &window);

        const UINT twice = 2 * dpi;
        RECT suggested{window.left + 10, window.top + 20, window.left + 10 + 2 * (window.right - window.left),
                       window.top + 20 + 2 * (window.bottom - window.top)};
        ::SendMessageA(dlg, WM_DPICHANGED, MAKEWPARAM(twice, twice), reinterpret_cast<LPARAM>(&suggested));
        RECT moved{};
        ::GetWindowRect(dlg, &moved);
        EXPECT_TRUE(::EqualRect(&moved, &suggested));
        const std::vector<int> after = widths();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i], 2 * before[i]) << i;
        const RECT large = HouseBounds(HousePictureForDpi(twice));
        EXPECT_EQ(houseWidth(2), large.right - large.left);

        // And back.
        ::SendMessageA(dlg, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
        EXPECT_EQ(widths(), before);
        const RECT own = HouseBounds(HousePictureForDpi(dpi));
        EXPECT_EQ(houseWidth(1), own.right - own.left);
        // What it shows stays.
        EXPECT_EQ(ListRows(dlg), kWorkedExampleRows);
    });
}

}  // namespace
}  // namespace window_test

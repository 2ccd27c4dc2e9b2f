// Menus and the list, combo and button wrappers against real controls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/controls.h"
#include "framework/handlemap.h"
#include "test_window.h"

namespace {

// Drives the wrappers and then checks both what they return and what the real control holds. The
// control tests put children into a TestWindow and bind a wrapper to each with SubclassWindow
// before any operation, while the menu tests mostly create their own handles. Wrappers handed out
// as temporaries, such as a system menu or a sub-menu, are dropped with AfxDeleteTempMaps once
// they are no longer used. The last two tests turn to GBK text: how it reaches UTF-16 controls and
// comes back, where it is cut, and how amounts sort.
TEST(CMenu, SystemMenuTakesAppendedEntriesAndReadsThemBack) {
    TestWindow window;
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(window.hwnd()));
    // With FALSE Windows hands out this window's own copy of the system menu, so the entries
    // appended below stay with this window.
    CMenu* system = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(system, nullptr);
    const int before = system->GetMenuItemCount();
    ASSERT_GT(before, 0);
    EXPECT_TRUE(system->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(system->AppendMenu(MF_STRING, 0x10, "关于 Tovarin(&A)..."));
    EXPECT_EQ(system->GetMenuItemCount(), before + 2);
    // Positions count from zero: with 7 entries before, the separator lands at 7 and the text
    // entry at 8, which is before + 1.
    EXPECT_EQ(system->GetMenuItemID(before + 1), 0x10u);
    CString text;
    const int length = system->GetMenuString(0x10, text, MF_BYCOMMAND);
    EXPECT_EQ(length, text.GetLength());
    EXPECT_EQ(text, "关于 Tovarin(&A)...");
    // The window belongs to TestWindow; the wrapper lets go of the handle before either of them
    // leaves scope.
    wnd.Detach();
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsMenu(::GetSystemMenu(window.hwnd(), FALSE)));  // the temporary released nothing
}

TEST(CMenu, OwnsTheMenuItCreatedAndGivesPopupsAsTemporaries) {
    HMENU handle;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreateMenu());
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        popup.AppendMenu(MF_STRING, 7, "seven");
        // A menu appended with MF_POPUP belongs to its parent and is destroyed with it. Detach
        // takes the handle away from popup, so that it does not have two owners.
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "popup"));
        // The raw handle is kept to ask Windows about the menu after its wrapper has gone.
        handle = menu.m_hMenu;
        CMenu* sub = menu.GetSubMenu(0);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetMenuItemID(0), 7u);
        // There is one entry, so position 5 has no sub-menu; the answer is a null pointer and not
        // a wrapper around a null handle.
        EXPECT_EQ(menu.GetSubMenu(5), nullptr);
    }
    EXPECT_FALSE(::IsMenu(handle));
    AfxDeleteTempMaps();
}

// Column, cell and header calls need the report view, hence LVS_REPORT. The two columns get
// different widths and alignments, so that an answer taken from the wrong column shows up.
TEST(CListCtrl, ItemTextDataAndRectangles) {
    TestWindow window(WS_OVERLAPPEDWINDOW, 400, 300);
    CListCtrl list;
    ASSERT_TRUE(list.SubclassWindow(window.AddChild(WC_LISTVIEWA, "", LVS_REPORT, 3, RECT{0, 0, 300, 200})));
    ASSERT_EQ(list.InsertColumn(0, "a", LVCFMT_LEFT, 50), 0);
    ASSERT_EQ(list.InsertColumn(1, "b", LVCFMT_RIGHT, 70), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 70);
    ASSERT_EQ(list.InsertItem(0, "first"), 0);
    ASSERT_EQ(list.InsertItem(1, "second"), 1);
    EXPECT_EQ(list.GetItemCount(), 2);

    // Long enough that the CString overload has to cope with more than a short buffer's worth of
    // text without cutting it.
    const std::string longText(700, 'y');
    EXPECT_TRUE(list.SetItemText(1, 1, longText.c_str()));
    EXPECT_EQ(list.GetItemText(1, 1).GetLength(), 700);
    EXPECT_EQ(list.GetItemText(0, 0), "first");
    char buffer[16];
    // The result counts the characters copied and not the terminator: 6 for "second".
    EXPECT_EQ(list.GetItemText(1, 0, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "second");

    EXPECT_TRUE(list.SetItemData(1, 0xABCDEF));
    EXPECT_EQ(list.GetItemData(1), 0xABCDEFu);
    // Item 0 was never given data and must still read as zero after its neighbour was set.
    EXPECT_EQ(list.GetItemData(0), 0u);

    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);

    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.Width(), 70);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, row, LVIR_BOUNDS));
    EXPECT_EQ(cell.top, row.top);
    // Five pixels in from the left is inside the first column, 50 wide, and the row's vertical
    // centre keeps clear of its neighbours, so the hit must be item 1.
    EXPECT_EQ(list.HitTest(CPoint(row.left + 5, row.CenterPoint().y)), 1);

    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header->GetItem(1, &item));
    // The format also carries bits that have nothing to do with alignment, so only the
    // justification bits are compared. Column 1 was inserted with LVCFMT_RIGHT.
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);

    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    AfxDeleteTempMaps();
}

TEST(CComboBoxAndCButton, ThinOperations) {
    TestWindow window;
    CComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(window.AddChild("COMBOBOX", "", CBS_DROPDOWNLIST, 4, RECT{0, 0, 100, 150})));
    EXPECT_EQ(combo.AddString(" 2507.51 元"), 0);
    // Inserting at 0 moves the amount to index 1, which is why the selection and the reads below
    // use 1.
    EXPECT_EQ(combo.InsertString(0, "第1月"), 0);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, " 2507.51 元");
    EXPECT_EQ(combo.GetLBTextLen(1), text.GetLength());
    // Index 7 does not exist. The string still holds the entry read before, so this also shows
    // that a failed read empties it.
    combo.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    // The result is the number of entries left, not the index removed: 2 - 1 = 1.
    EXPECT_EQ(combo.DeleteString(0), 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);

    CButton check;
    ASSERT_TRUE(check.SubclassWindow(window.AddChild("BUTTON", "c", BS_AUTOCHECKBOX, 5)));
    // The low four bits of the style hold the kind of button; the mask removes the other style
    // bits.
    EXPECT_EQ(check.GetButtonStyle() & 0x0F, static_cast<UINT>(BS_AUTOCHECKBOX));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetButtonStyle(BS_OWNERDRAW, FALSE);
    EXPECT_EQ(check.GetButtonStyle() & 0x0F, static_cast<UINT>(BS_OWNERDRAW));
}

}  // namespace

// Every control holds a GBK text given to it as the characters themselves (in
// UTF-16, code page 936) and gives it back as GBK; a text read into a buffer
// too small for it keeps whole characters only, as the ANSI functions of a
// code page 936 system do.
TEST(GbkTexts, ReachTheControlsAsTheirCharactersAndComeBackWhole) {
    TestWindow window(WS_OVERLAPPEDWINDOW, 400, 300);
    const std::string text = "月付(元)";  // 8 bytes: 月付 (4), "(", 元 (2), ")"
    const std::wstring wide = Wide936(text);
    // Checks the helper first, because later comparisons rely on it: the 8 GBK bytes become 5
    // UTF-16 units.
    ASSERT_EQ(wide, L"\x6708\x4ED8(\x5143)");

    CListCtrl list;
    ASSERT_TRUE(list.SubclassWindow(window.AddChild(WC_LISTVIEWA, "", LVS_REPORT, 3, RECT{0, 0, 300, 200})));
    ASSERT_EQ(list.InsertColumn(0, text.c_str(), LVCFMT_LEFT, 80), 0);
    ASSERT_EQ(list.InsertItem(0, text.c_str()), 0);
    // Asks the control directly with the wide message, so the check does not depend on the
    // wrapper's own conversion back to GBK.
    wchar_t held[32] = {};
    LVITEMW item{};
    item.pszText = held;
    item.cchTextMax = 32;
    ::SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(held), wide);
    EXPECT_EQ(list.GetItemText(0, 0), CString(text));
    struct Cut {
        // Size passed for the buffer in bytes, terminator included.
        int room;
        const char* kept;
    };
    // One byte of the room goes to the terminator. Room 8 leaves 7 bytes, just enough for 月付(元.
    // Room 7 leaves 6, which would split 元, so 5 bytes are kept. Room 2 leaves a single byte, half
    // of 月, so the result is empty.
    for (const Cut& c : {Cut{9, "月付(元)"}, Cut{8, "月付(元"}, Cut{7, "月付("}, Cut{6, "月付("}, Cut{5, "月付"},
                         Cut{4, "月"}, Cut{2, ""}, Cut{1, ""}}) {
        char buffer[16];
        // Filled with a visible character so that a missing terminator cannot pass unnoticed.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(list.GetItemText(0, 0, buffer, c.room), static_cast<int>(std::strlen(c.kept))) << c.room;
        EXPECT_STREQ(buffer, c.kept) << c.room;
    }
    char heading[16] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.GetColumn(0, &column));
    EXPECT_STREQ(heading, text.c_str());
    HDITEMA headerItem{};
    headerItem.mask = HDI_TEXT;
    headerItem.pszText = heading;
    // Room for 4 bytes and the terminator, which is exactly 月付. The buffer still holds the full
    // heading from the call above, so a read that wrote nothing would fail the check.
    headerItem.cchTextMax = 5;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(0, &headerItem));
    EXPECT_STREQ(heading, "月付");

    CComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(window.AddChild("COMBOBOX", "", CBS_DROPDOWNLIST, 4, RECT{0, 210, 200, 300})));
    ASSERT_EQ(combo.AddString(" 2507.51 元"), 0);
    // Counted in GBK bytes: a space, 7 for the number, a space and 2 for 元 make 11.
    EXPECT_EQ(combo.GetLBTextLen(0), 11);
    CString entry;
    combo.GetLBText(0, entry);
    EXPECT_EQ(entry, " 2507.51 元");
    EXPECT_EQ(combo.FindStringExact(-1, " 2507.51 元"), 0);

    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(window.hwnd()));
    wnd.SetWindowText("房 贷 计 算 器");
    EXPECT_EQ(WindowTextGbk(window.hwnd()), "房 贷 计 算 器");
    EXPECT_EQ(wnd.GetWindowTextLength(), 14);
    char caption[8];
    // Of the 8 bytes 7 can hold text: 房, a space, 贷 and a space take 6, and 计 would need two more.
    EXPECT_EQ(wnd.GetWindowText(caption, sizeof caption), 6);
    EXPECT_STREQ(caption, "房 贷 ");

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 5, "查看还款计划(&P)..."));
    wchar_t menuText[32] = {};
    ::GetMenuStringW(menu, 5, menuText, 32, MF_BYCOMMAND);
    EXPECT_EQ(Gbk936(menuText), "查看还款计划(&P)...");
    char cut[6];
    // Five bytes are free for text; 查看 takes 4 and the first half of 还 is left out.
    EXPECT_EQ(menu.GetMenuString(5, cut, sizeof cut, MF_BYCOMMAND), 4);
    EXPECT_STREQ(cut, "查看");
    wnd.UnsubclassWindow();
}

// Amount texts sort as on a Simplified Chinese system, whatever the locale.
TEST(GbkTexts, CompareInTheOrderOfASimplifiedChineseSystem) {
    // Only the sign of a comparison is stated, since its size carries no meaning.
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The order is that of text and not of amounts: "30" comes before "5" because 3 sorts before
    // 5, and an empty text comes before "0".
    constexpr Case kCases[] = {
        {"1,0000.00", "999.00", -1},
        {"2098.43", "2098.43", 0},
        {"30", "5", -1},
        {"40,5433.66", "5,5988.83", -1},
        {"", "0", -1},
    };
    for (const Case& c : kCases) {
        const int result = AfxCompareGbk(c.a, c.b);
        // Folds the result to -1, 0 or 1: a result of -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(-AfxCompareGbk(c.b, c.a) > 0, c.sign > 0) << c.b << " / " << c.a;
    }
}

// CListCtrl as a virtual list: a count, and the cells asked of the parent
// through LVN_GETDISPINFO for the rows on screen only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/controls.h"
#include "test_window.h"

namespace {

// The message map matches on this id, so the list must be created with it for its text requests to
// reach OnGetDispInfo.
constexpr int kListId = 300;
constexpr int kRows = 1200;

class CCellSource : public CWnd {
public:
    // The bounds start inverted, so the first request sets both: row 7 gives lowest 7 and highest
    // 7.
    int lowest = kRows;
    int highest = -1;
    void OnGetDispInfo(NMHDR* header, LRESULT* result) {
        // A Unicode window's list asks in UTF-16.
        const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
        lowest = std::min(lowest, item.iItem);
        highest = std::max(highest, item.iItem);
        char text[32];
        std::snprintf(text, sizeof text, "r%d c%d", item.iItem, item.iSubItem);
        AfxSetDispInfoText(header, text);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCellSource, CWnd)
ON_NOTIFY(LVN_GETDISPINFOW, kListId, &CCellSource::OnGetDispInfo)
END_MESSAGE_MAP()

TEST(VirtualList, AsksForTheCellsOnScreenOnlyAndScrollsThroughAllRows) {
    TestWindow window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    CCellSource parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    CListCtrl list;
    ASSERT_TRUE(list.SubclassWindow(
        window.AddChild(WC_LISTVIEWA, "", LVS_REPORT | LVS_OWNERDATA, kListId, RECT{0, 0, 380, 250})));
    list.InsertColumn(0, "a", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "b", LVCFMT_LEFT, 100);

    EXPECT_TRUE(list.SetItemCountEx(kRows));
    EXPECT_EQ(list.GetItemCount(), kRows);
    list.UpdateWindow();
    const int perPage = list.GetCountPerPage();
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
    // Rows count from 0: with 12 per page the full rows are 0 to 11, and the bound of 13 leaves
    // room for a partly shown row.
    EXPECT_LE(parent.highest, perPage + 1) << "painting asked for rows below the page";

    // This asks the parent for an off-screen row and raises highest to 1199, so it has to come
    // after the check above.
    EXPECT_EQ(list.GetItemText(1199, 1), CString("r1199 c1"));

    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    // Scroll takes pixels in report view, hence the row height times 600.
    EXPECT_TRUE(list.Scroll(CSize(0, row.Height() * 600)));
    EXPECT_EQ(list.GetTopIndex(), 600);
    EXPECT_TRUE(list.EnsureVisible(kRows - 1, FALSE));
    EXPECT_EQ(list.GetTopIndex() + perPage, kRows);
    // The first paint already brought lowest down to 0; without this reset the check below would
    // see that old value.
    parent.lowest = kRows;
    list.Invalidate();
    list.UpdateWindow();
    EXPECT_GE(parent.lowest, kRows - perPage - 1) << "painting the last page asked for rows above it";

    // Fewer rows: the list follows without asking for the rows that went.
    EXPECT_TRUE(list.SetItemCountEx(10, 0));
    EXPECT_EQ(list.GetItemCount(), 10);
    EXPECT_EQ(list.GetTopIndex(), 0);
    // The list goes first, while its parent is still subclassed to handle its notifications.
    list.DestroyWindow();
    parent.UnsubclassWindow();
}

}  // namespace

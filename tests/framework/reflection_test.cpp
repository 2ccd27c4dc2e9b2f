// Notifications reflected from the parent to the control's own object.
#include <gtest/gtest.h>

#include <vector>

#include "framework/controls.h"
#include "test_window.h"

namespace {

// The ids tie the parent's map entries to the child controls. The tests create the children with
// the same ids, so a notification that is not reflected does reach a counter.
constexpr int kButtonId = 100;
constexpr int kListId = 101;

// The parent: counts what reaches its own map.
class CParentWnd : public CWnd {
public:
    int clicks = 0;
    int columnClicks = 0;
    int customDraws = 0;
    int drawItems = 0;
    void OnButtonClicked() { ++clicks; }
    void OnColumnClick(NMHDR*, LRESULT*) { ++columnClicks; }
    void OnCustomDraw(NMHDR*, LRESULT*) { ++customDraws; }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { ++drawItems; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_BN_CLICKED(kButtonId, &CParentWnd::OnButtonClicked)
ON_NOTIFY(LVN_COLUMNCLICK, kListId, &CParentWnd::OnColumnClick)
ON_NOTIFY(NM_CUSTOMDRAW, kListId, &CParentWnd::OnCustomDraw)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class CReflectExButton : public CButton {
public:
    // The value OnClicked returns: TRUE ends the handling at the control, FALSE lets the click go
    // on to the parent's map.
    BOOL answer = FALSE;
    int reflected = 0;
    BOOL OnClicked() {
        ++reflected;
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectExButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectExButton::OnClicked)
END_MESSAGE_MAP()

class CReflectButton : public CButton {
public:
    int reflected = 0;
    // This form of handler returns nothing, so unlike the EX form it has no way to pass the click
    // on.
    void OnClicked() { ++reflected; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CReflectButton::OnClicked)
END_MESSAGE_MAP()

LRESULT SendClick(HWND parent, HWND button) {
    // Builds the message a button sends its parent: the id in the low word, the notification code
    // in the high word and the control's handle in lParam. The handle is what marks it as coming
    // from a control and not from a menu.
    return ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

TEST(Reflection, ControlReflectExLetsTheParentSeeTheClickOnlyWhenItReturnsFalse) {
    TestWindow window;
    HWND button = window.AddChild("BUTTON", "b", BS_PUSHBUTTON, kButtonId);
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    CReflectExButton control;
    ASSERT_TRUE(control.SubclassWindow(button));

    struct Case {
        BOOL answer;
        int parentClicks;
    };
    const Case cases[] = {{FALSE, 1}, {TRUE, 0}};
    // Both cases run on the same objects, so the counters are reset each time. The control must
    // see the click in both cases; the parent sees it for FALSE and not for TRUE.
    for (const Case& c : cases) {
        parent.clicks = 0;
        control.reflected = 0;
        control.answer = c.answer;
        SendClick(window.hwnd(), button);
        EXPECT_EQ(control.reflected, 1) << c.answer;
        EXPECT_EQ(parent.clicks, c.parentClicks) << c.answer;
    }
}

TEST(Reflection, ControlReflectKeepsTheClickFromTheParent) {
    TestWindow window;
    HWND button = window.AddChild("BUTTON", "b", BS_PUSHBUTTON, kButtonId);
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    CReflectButton control;
    ASSERT_TRUE(control.SubclassWindow(button));
    SendClick(window.hwnd(), button);
    EXPECT_EQ(control.reflected, 1);
    EXPECT_EQ(parent.clicks, 0);

    // A control without an object (or whose map has no entry) leaves it to the parent.
    control.UnsubclassWindow();
    SendClick(window.hwnd(), button);
    EXPECT_EQ(parent.clicks, 1);
}

TEST(Reflection, ARealClickReachesTheButtonFirstThenTheParent) {
    TestWindow window;
    HWND button = window.AddChild("BUTTON", "b", BS_PUSHBUTTON, kButtonId);
    ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    // The answer stays at its initial FALSE, which is why the parent is expected to count the
    // click as well.
    CReflectExButton control;
    ASSERT_TRUE(control.SubclassWindow(button));
    ::SendMessageW(button, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(control.reflected, 1);
    EXPECT_EQ(parent.clicks, 1);
}

// A report list that handles its own column clicks and custom drawing.
class CDrawnList : public CListCtrl {
public:
    std::vector<int> columnClicks;
    std::vector<DWORD> stages;
    void OnColumnClick(NMHDR* hdr, LRESULT* result) {
        // For a column click iSubItem holds the column's index, while iItem is -1 because no row
        // is involved.
        columnClicks.push_back(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
        *result = 0;
    }
    void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
        // The cast is valid for NM_CUSTOMDRAW from a list view, whose structure begins with the
        // NMHDR.
        NMLVCUSTOMDRAW* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        // The stages are logged in the order they arrive. Answering CDDS_PREPAINT with
        // CDRF_NOTIFYITEMDRAW makes the list send a further notification for each row; other
        // stages get default drawing.
        stages.push_back(cd->nmcd.dwDrawStage);
        *result = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawnList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CDrawnList::OnColumnClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CDrawnList::OnCustomDraw)
END_MESSAGE_MAP()

TEST(Reflection, ListNotificationsReachTheListAndNotTheParent) {
    TestWindow window(WS_OVERLAPPEDWINDOW, 400, 300);
    HWND list = window.AddChild(WC_LISTVIEWA, "", LVS_REPORT, kListId, RECT{10, 10, 310, 210});
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    CDrawnList control;
    ASSERT_TRUE(control.SubclassWindow(list));
    ASSERT_EQ(control.InsertColumn(0, "年数", LVCFMT_LEFT, 60), 0);
    ASSERT_EQ(control.InsertColumn(1, "月付(元)", LVCFMT_LEFT, 80), 1);
    ASSERT_EQ(control.InsertItem(0, "30"), 0);
    ASSERT_EQ(control.InsertItem(1, "25"), 1);

    // Filled in by hand as the list would send it for a click on the second column, so the test
    // needs no mouse input.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = kListId;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = 1;
    ::SendMessageW(window.hwnd(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
    // One element with the value 1: a single click, on column 1.
    EXPECT_EQ(control.columnClicks, std::vector<int>{1});
    // The parent's map has an entry for this code and id, so a count of 0 shows that the control's
    // object took the notification.
    EXPECT_EQ(parent.columnClicks, 0);

    // Painting: the list asks its parent; the answer to the first stage must
    // come back through the parent for the list to ask about each item.
    ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    ::InvalidateRect(list, nullptr, TRUE);
    ::UpdateWindow(list);
    PumpMessages();
    ASSERT_FALSE(control.stages.empty());
    EXPECT_EQ(control.stages.front(), static_cast<DWORD>(CDDS_PREPAINT));
    int itemStages = 0;
    // The comparison adds 1 for a row stage and 0 for the others.
    for (DWORD stage : control.stages) itemStages += stage == CDDS_ITEMPREPAINT;
    // Two rows were inserted. More stages are allowed because the list may paint more than once.
    EXPECT_GE(itemStages, 2);
    EXPECT_EQ(parent.customDraws, 0);
}

// Owner-drawn controls get the parent's WM_DRAWITEM as DrawItem.
class COwnerButton : public CButton {
public:
    std::vector<UINT> drawnIds;
    COLORREF painted = RGB(0, 128, 255);
    // DrawItem is a virtual function, so the class gets the reflected message without a map of its
    // own.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawnIds.push_back(dis->CtlID);
        CDCHandle dc(dis->hDC);
        dc.FillSolidRect(&dis->rcItem, painted);
    }
};

class COwnerHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawnItems;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawnItems.push_back(dis->itemID); }
};

TEST(Reflection, DrawItemReachesTheOwnerDrawnButton) {
    TestWindow window;
    HWND button = window.AddChild("BUTTON", "", BS_OWNERDRAW, kButtonId);
    ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    COwnerButton control;
    ASSERT_TRUE(control.SubclassWindow(button));
    // Painting caused by showing the window is finished first and its log cleared, so the checks
    // below see the repaint the test asks for.
    PumpMessages();
    control.drawnIds.clear();

    ::InvalidateRect(button, nullptr, TRUE);
    ::UpdateWindow(button);
    ASSERT_FALSE(control.drawnIds.empty());
    EXPECT_EQ(control.drawnIds.front(), static_cast<UINT>(kButtonId));
    EXPECT_EQ(parent.drawItems, 0);

    // Without an object for the button the parent's own handler draws it.
    control.UnsubclassWindow();
    ::InvalidateRect(button, nullptr, TRUE);
    ::UpdateWindow(button);
    // At least one, since the number of repaints is not fixed. The count was 0 while the button
    // had an object.
    EXPECT_GE(parent.drawItems, 1);
}

TEST(Reflection, DrawItemOfAHeaderItemReachesTheHeaderThroughTheList) {
    TestWindow window(WS_OVERLAPPEDWINDOW, 400, 300);
    HWND list = window.AddChild(WC_LISTVIEWA, "", LVS_REPORT, kListId, RECT{10, 10, 310, 210});
    ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    CListCtrl control;
    ASSERT_TRUE(control.SubclassWindow(list));
    control.InsertColumn(0, "a", LVCFMT_LEFT, 60);
    control.InsertColumn(1, "b", LVCFMT_LEFT, 60);
    COwnerHeader header;
    // The header is a child of the list and sends WM_DRAWITEM there. The list therefore needs an
    // object too, as the one that reflects the message to the header.
    ASSERT_TRUE(header.SubclassWindow(control.GetHeaderCtrl()->GetSafeHwnd()));
    // Once the header has an object of its own, the list returns that object and not a temporary
    // wrapper.
    EXPECT_EQ(control.GetHeaderCtrl(), &header);
    EXPECT_EQ(header.GetItemCount(), 2);

    HDITEMA item{};
    // The mask limits both the read and the write to the format. The current format is read first,
    // so adding the owner-draw flag keeps the column's alignment.
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header.GetItem(1, &item));
    item.fmt |= HDF_OWNERDRAW;
    ASSERT_TRUE(header.SetItem(1, &item));
    PumpMessages();
    header.drawnItems.clear();
    header.Invalidate();
    header.UpdateWindow();
    // Only item 1 carries the owner-draw flag. The header draws item 0 itself, so the log holds
    // the single value 1.
    EXPECT_EQ(header.drawnItems, std::vector<UINT>{1});
}

// A control's reflected WM_CTLCOLORxxx answer replaces the parent's.
class CColoredStatic : public CStatic {
public:
    // A member and not a local, because the caller uses the returned brush handle after CtlColor
    // has ended. The brush has to live as long as the control.
    CBrush brush{RGB(10, 20, 30)};
    // 99 is no CTLCOLOR_ value, so it shows when the handler has not run.
    UINT kind = 99;
    HBRUSH CtlColor(CDC*, UINT ctlColor) {
        kind = ctlColor;
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(Reflection, CtlColorReflectAnswersForTheControl) {
    TestWindow window;
    HWND text = window.AddChild("STATIC", "x", SS_LEFT, 7);
    CParentWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    CColoredStatic control;
    ASSERT_TRUE(control.SubclassWindow(text));
    HDC dc = ::GetDC(text);
    // Sent to the parent, as a static control does before it paints, with its DC in wParam and its
    // own handle in lParam. The returned value must be the control's brush.
    const LRESULT answer =
        ::SendMessageW(window.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text));
    ::ReleaseDC(text, dc);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), static_cast<HBRUSH>(control.brush));
    EXPECT_EQ(control.kind, static_cast<UINT>(CTLCOLOR_STATIC));
}

// Owner-drawn variable-height combo boxes ask their parent to measure each
// item; the control's object answers.
class CMeasuredCombo : public CComboBox {
public:
    std::vector<UINT> measured;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        // The height depends on the index, so the items differ: item 0 gets 20 and item 1 gets 21.
        // The CB_GETITEMHEIGHT check relies on this to tell that the combo took this answer.
        mis->itemHeight = 20 + mis->itemID;
    }
};

class CMeasuringParent : public CWnd {
public:
    int parentMeasures = 0;
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { ++parentMeasures; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMeasuringParent, CWnd)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

TEST(Reflection, MeasureItemReachesTheOwnerDrawnCombo) {
    TestWindow window;
    // Subclassed before the combo is created, so that measuring requests made during creation are
    // counted by the parent. Later requests must leave that count unchanged.
    CMeasuringParent parent;
    ASSERT_TRUE(parent.SubclassWindow(window.hwnd()));
    HWND combo = window.AddChild("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 9,
                                 RECT{10, 10, 110, 200});
    const int measuredAtCreation = parent.parentMeasures;  // no object for the combo yet
    CMeasuredCombo control;
    ASSERT_TRUE(control.SubclassWindow(combo));
    EXPECT_EQ(control.AddString("一"), 0);
    EXPECT_EQ(control.AddString("二"), 1);
    // With variable heights the combo asks once for each string added. It is not sorted, so the
    // indexes come in the order of adding.
    EXPECT_EQ(control.measured, (std::vector<UINT>{0, 1}));
    EXPECT_EQ(parent.parentMeasures, measuredAtCreation);
    EXPECT_EQ(control.SendMessage(CB_GETITEMHEIGHT, 1), 21);
    CString text;
    // CBS_HASSTRINGS makes an owner-drawn combo keep the text itself, which is why it can be read
    // back.
    control.GetLBText(1, text);
    EXPECT_EQ(text, "二");
}

}  // namespace

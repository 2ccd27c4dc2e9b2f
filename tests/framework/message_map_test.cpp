// Message-map dispatch, subclassing, Default() and the handle maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/handlemap.h"
#include "framework/wnd.h"
#include "test_window.h"

namespace {

// Messages from WM_APP up are left to applications by Windows, so the system neither sends these
// itself nor gives them a meaning of its own.
constexpr UINT kBaseOnly = WM_APP + 1;
constexpr UINT kBoth = WM_APP + 2;
constexpr UINT kNeither = WM_APP + 3;

// Handlers append their name to calls, which CDerivedWnd inherits. A test can therefore see which
// class's handler ran and whether it ran once.
class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;
    LRESULT OnBaseOnly(WPARAM w, LPARAM) {
        calls.push_back("base-only");
        // The result is built from wParam, so one check covers both directions: a wParam of 7 must
        // come back as 107.
        return static_cast<LRESULT>(w) + 100;
    }
    LRESULT OnBothInBase(WPARAM, LPARAM) {
        calls.push_back("both-in-base");
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

// The second argument names the map that is searched when this one has no entry for a message.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_MESSAGE(kBaseOnly, &CBaseWnd::OnBaseOnly)
ON_MESSAGE(kBoth, &CBaseWnd::OnBothInBase)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    UINT lastFlags = 0;
    CPoint lastPoint;
    UINT lastSysCommand = 0;
    // 99 is none of the WA_ states (0 to 2), so a handler that never ran cannot look like one that
    // did.
    UINT lastActivateState = 99;
    CWnd* lastActivateOther = nullptr;
    BOOL lastMinimized = -1;
    int commands = 0;

    LRESULT OnBothInDerived(WPARAM, LPARAM) {
        calls.push_back("both-in-derived");
        return 2;
    }
    void OnLButtonDown(UINT flags, CPoint point) {
        lastFlags = flags;
        lastPoint = point;
    }
    void OnSysCommand(UINT id, LPARAM) { lastSysCommand = id; }
    void OnActivate(UINT state, CWnd* other, BOOL minimized) {
        lastActivateState = state;
        lastActivateOther = other;
        lastMinimized = minimized;
    }
    void OnMenuCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

// kBoth is also in the base map, and the entry here must win. kBaseOnly is missing here, so its
// lookup has to go on to CBaseWnd.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_MESSAGE(kBoth, &CDerivedWnd::OnBothInDerived)
ON_WM_LBUTTONDOWN()
ON_WM_SYSCOMMAND()
ON_WM_ACTIVATE()
ON_COMMAND(40001, &CDerivedWnd::OnMenuCommand)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesComeFirstThenTheBaseMap) {
    // The window is declared before the object and so is destroyed after it. The object's
    // destructor destroys the window it is still attached to, and TestWindow then finds the handle
    // gone and leaves it alone.
    TestWindow window;
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(window.hwnd()));

    struct Case {
        UINT message;
        LRESULT result;
        const char* handler;
    };
    const Case cases[] = {
        {kBoth, 2, "both-in-derived"},
        {kBaseOnly, 107, "base-only"},
        {kNeither, 0, nullptr},  // DefWindowProcA answers 0 for an application message
    };
    for (const Case& c : cases) {
        wnd.calls.clear();
        // SendMessageW returns after the handler has run, so calls can be checked at once.
        EXPECT_EQ(::SendMessageW(window.hwnd(), c.message, 7, 0), c.result) << c.message;
        if (c.handler) {
            // Exactly one call shows that the derived handler for kBoth did not also run the base
            // one. It also guards the index below.
            ASSERT_EQ(wnd.calls.size(), 1u);
            EXPECT_EQ(wnd.calls[0], c.handler);
        } else {
            EXPECT_TRUE(wnd.calls.empty());
        }
    }
}

TEST(MessageMap, AdaptersDecodeTheMessageParameters) {
    TestWindow window;
    TestWindow other;
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(window.hwnd()));

    // Client coordinates are signed 16-bit halves of lParam.
    ::SendMessageW(window.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 300));
    EXPECT_EQ(wnd.lastFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    // -5 travels as the low word 0xFFFB. Read without its sign it would arrive as 65531.
    EXPECT_EQ(wnd.lastPoint, CPoint(-5, 300));

    // Handled without default processing: SC_CLOSE would otherwise close the window.
    ::SendMessageW(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(wnd.lastSysCommand, static_cast<UINT>(SC_CLOSE));
    EXPECT_TRUE(::IsWindow(window.hwnd()));

    ::SendMessageW(window.hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), reinterpret_cast<LPARAM>(other.hwnd()));
    // WM_ACTIVATE packs two values into wParam: the state in the low word and the minimized flag
    // in the high word.
    EXPECT_EQ(wnd.lastActivateState, static_cast<UINT>(WA_CLICKACTIVE));
    ASSERT_NE(wnd.lastActivateOther, nullptr);
    // No object is attached to the other window, so the test compares the handle inside the
    // wrapper and not the pointer.
    EXPECT_EQ(wnd.lastActivateOther->m_hWnd, other.hwnd());
    EXPECT_TRUE(wnd.lastMinimized);

    // A menu command (no control) and a click notification of control 40001 both are commands.
    ::SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(40001, 0), 0);
    ::SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(40001, 1), 0);  // accelerator
    ::SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(40002, 0), 0);
    // Both messages for 40001 count, whatever their high word. 40002 has no entry in the map and
    // adds nothing.
    EXPECT_EQ(wnd.commands, 2);
}

// Records what it sees of its own window while PreSubclassWindow runs.
class CSubclassProbe : public CWnd {
public:
    bool sawAttached = false;
    WNDPROC procDuringPreSubclass = nullptr;
    bool postNcDestroyed = false;
    void PreSubclassWindow() override {
        // The permanent map gives this object only if it was attached before the hook was called.
        sawAttached = FromHandlePermanent(m_hWnd) == this;
        // The procedure is read while the hook runs, so the test can tell whether the replacement
        // had already happened.
        procDuringPreSubclass = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    }
    void PostNcDestroy() override { postNcDestroyed = true; }
};

TEST(Subclassing, PreSubclassWindowRunsAttachedBeforeTheProcedureIsReplaced) {
    TestWindow window;
    // Read before subclassing, as the reference for three later checks: what the hook saw, what
    // GetSuperWndProc keeps and what UnsubclassWindow puts back.
    const WNDPROC original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC));
    CSubclassProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(window.hwnd()));
    EXPECT_TRUE(probe.sawAttached);
    EXPECT_EQ(probe.procDuringPreSubclass, original);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC)), &AfxWndProc);
    EXPECT_EQ(probe.GetSuperWndProc(), original);

    // A window has at most one object.
    CWnd second;
    EXPECT_FALSE(second.SubclassWindow(window.hwnd()));

    // Unsubclassing hands the handle back and leaves the window alive, so here TestWindow is the
    // one that destroys it.
    EXPECT_EQ(probe.UnsubclassWindow(), window.hwnd());
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC)), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(window.hwnd()), nullptr);
    EXPECT_EQ(probe.m_hWnd, nullptr);
}

TEST(Subclassing, DestroyingTheWindowDetachesTheObject) {
    TestWindow window;
    HWND h = window.hwnd();
    CSubclassProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(h));
    ::DestroyWindow(h);
    // DestroyWindow delivers WM_NCDESTROY before it returns, so the detached state can be checked
    // without pumping messages.
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_TRUE(probe.postNcDestroyed);
}

TEST(Subclassing, AnObjectDestroysTheWindowItIsStillAttachedTo) {
    TestWindow window;
    HWND h = window.hwnd();
    {
        // The inner scope ends the object's life while the window still exists, which leaves the
        // destruction to the object's destructor.
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(h));
    }
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

// An edit control whose WM_SETTEXT handler sends itself another message before
// it lets the control do the default: Default() must still use WM_SETTEXT and
// its own text, not the nested message's.
class CDefaultProbe : public CWnd {
public:
    // -1 cannot be a text length, so it marks a handler that has not run.
    int nestedLength = -1;
    LRESULT OnSetText(WPARAM, LPARAM) {
        // The nested message passes through this same object and calls Default() in
        // OnGetTextLength. When it returns, WM_SETTEXT has to be the current message again, or the
        // Default() below would forward the wrong one.
        nestedLength = static_cast<int>(SendMessage(WM_GETTEXTLENGTH));
        return Default();
    }
    LRESULT OnGetTextLength(WPARAM, LPARAM) { return Default(); }
    // The flag is added to the control's own answer, so the keys the edit already asks for are
    // kept.
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTTAB; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDefaultProbe, CWnd)
ON_MESSAGE(WM_SETTEXT, &CDefaultProbe::OnSetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CDefaultProbe::OnGetTextLength)
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

TEST(Default, PassesTheCurrentMessageWithItsOwnArgumentsToTheOldProcedure) {
    TestWindow window;
    HWND edit = window.AddChild("EDIT", "abc", ES_AUTOHSCROLL, 5);
    // Asked before subclassing, so this is the edit's own answer, against which the extra flag is
    // checked at the end.
    const UINT plainCode = static_cast<UINT>(::SendMessageW(edit, WM_GETDLGCODE, 0, 0));
    CDefaultProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(edit));

    EXPECT_TRUE(::SetWindowTextA(edit, "hello world"));
    EXPECT_EQ(probe.nestedLength, 3);  // still the old text inside the handler
    char text[32] = {};
    ::GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "hello world");

    EXPECT_EQ(static_cast<UINT>(::SendMessageW(edit, WM_GETDLGCODE, 0, 0)), plainCode | DLGC_WANTTAB);
}

TEST(HandleMaps, TemporaryWrappersLiveUntilTheMapsAreCleared) {
    // Wrappers left by earlier code would spoil the exact counts below, so the test starts from
    // empty maps.
    AfxDeleteTempMaps();
    TestWindow window;
    CWnd* temp = CWnd::FromHandle(window.hwnd());
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, window.hwnd());
    EXPECT_EQ(CWnd::FromHandle(window.hwnd()), temp);  // one wrapper per handle
    EXPECT_EQ(CWnd::FromHandlePermanent(window.hwnd()), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    HBRUSH stock = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(CBrush::FromHandle(stock), nullptr);
    CPen* tempPen = CPen::FromHandle(pen);
    EXPECT_EQ(tempPen->m_hObject, pen);
    // One wrapper each for the window, the brush and the pen. The repeated lookup reused the first
    // wrapper, and the null handle made none.
    EXPECT_EQ(AfxTempObjectCount(), 3u);

    // Clearing the maps releases none of the handles.
    AfxDeleteTempMaps();
    EXPECT_EQ(AfxTempObjectCount(), 0u);
    EXPECT_TRUE(::IsWindow(window.hwnd()));
    EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    ::DeleteObject(pen);

    // A window with an object is given as that object.
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(window.hwnd()));
    EXPECT_EQ(CWnd::FromHandle(window.hwnd()), &wnd);
    EXPECT_EQ(AfxTempObjectCount(), 0u);
    // Detached before wnd goes out of scope, so that the window is left for TestWindow to destroy.
    wnd.Detach();
}

TEST(CWndOperations, TextStyleAndDialogItems) {
    TestWindow window;
    window.AddChild("EDIT", "初始", 0, 21);
    window.AddChild("BUTTON", "check", BS_AUTOCHECKBOX, 22);
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(window.hwnd()));

    CString text;
    // Lengths count bytes, not characters: two Chinese characters of two bytes each give 4.
    EXPECT_EQ(wnd.GetDlgItemText(21, text), 4);
    EXPECT_EQ(text, "初始");
    wnd.SetDlgItemText(21, "@Error@");
    EXPECT_EQ(wnd.GetDlgItemText(21, text), 7);
    EXPECT_EQ(text, "@Error@");
    // A failed read also empties the string, so the text of the previous call does not survive it.
    EXPECT_EQ(wnd.GetDlgItemText(99, text), 0);  // no such item
    EXPECT_TRUE(text.IsEmpty());

    wnd.CheckDlgButton(22, BST_CHECKED);
    EXPECT_EQ(wnd.IsDlgButtonChecked(22), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(wnd.GetDlgItem(22)->GetDlgCtrlID(), 22);
    // The parent has an attached object, so GetParent gives that object and not a temporary
    // wrapper.
    EXPECT_EQ(wnd.GetDlgItem(22)->GetParent(), &wnd);

    wnd.SetWindowText("标题");
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "标题");
    EXPECT_EQ(wnd.GetWindowTextLength(), 4);

    // The arguments are the styles to remove, then those to add. TestWindow's default
    // WS_OVERLAPPEDWINDOW contains WS_MAXIMIZEBOX, so this first call has something to remove.
    EXPECT_TRUE(wnd.ModifyStyle(WS_MAXIMIZEBOX, 0, SWP_FRAMECHANGED));
    EXPECT_EQ(wnd.GetStyle() & WS_MAXIMIZEBOX, 0u);
    EXPECT_FALSE(wnd.ModifyStyle(WS_MAXIMIZEBOX, 0));  // nothing left to change

    CRect client;
    wnd.GetClientRect(client);
    CRect screen = client;
    wnd.ClientToScreen(screen);
    wnd.ScreenToClient(screen);
    // The screen position depends on where the window was placed, so the test checks the round
    // trip and no fixed coordinates.
    EXPECT_EQ(screen, client);
}

}  // namespace

// CDialog: the modal loop, the commands that end it, data exchange, nesting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/dialog_items.h"
#include "framework/handlemap.h"
#include "test_res.h"
#include "test_window.h"

namespace {

// Runs real modal dialogs and lets them drive themselves. A script passed to the dialog runs at
// the end of OnInitDialog and usually posts messages; these wait in the queue until the loop
// inside DoModal dispatches them, and one of them ends the dialog. The test then reads the
// counters and flags left in the dialog object, which outlives its window. Later classes do the
// same with a timer, templates built in memory and a dialog that reports its position, and the
// last test covers the look-up of child windows by id.
constexpr UINT kProbe = WM_APP + 10;
constexpr UINT kOpenInner = WM_APP + 11;
// Its wParam becomes the result of DoModal.
constexpr UINT kFinish = WM_APP + 12;

// Events in the order they happened, written by both the dialog and its edit. Every CTestDialog
// adds "init", so a test that compares the trace must clear it first.
std::vector<std::string> g_trace;

// A subclassed child that records the messages the loop pre-translates for it.
class CTracedEdit : public CEdit {
public:
    // When set, PreTranslateMessage claims the probe and the loop does not dispatch it, so OnProbe
    // is not reached.
    BOOL swallow = FALSE;
    int probes = 0;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == kProbe)
            g_trace.push_back("edit");
        return msg->message == kProbe && swallow;
    }
    LRESULT OnProbe(WPARAM, LPARAM) {
        ++probes;
        g_trace.push_back("dispatched");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTracedEdit, CEdit)
ON_MESSAGE(kProbe, &CTracedEdit::OnProbe)
END_MESSAGE_MAP()

class CTestDialog : public CDialog {
public:
    using Script = void (*)(CTestDialog&);
    // Script is a plain function pointer and accepts only lambdas without captures. Tests that
    // need to pass a value in therefore go through a static local.
    explicit CTestDialog(Script onInit, CWnd* parent = nullptr) : CDialog(IDD_TEST, parent), m_script(onInit) {}

    CTracedEdit m_edit;
    CButton m_button;
    int exchanges = 0;
    int oks = 0;
    int cancels = 0;
    // Starts as TRUE so that the FALSE expected by the nesting test can only come from the inner
    // dialog's report.
    BOOL ownerEnabledDuringInner = TRUE;
    INT_PTR innerResult = 0;
    int buttonClicks = 0;

    // Runs again on each UpdateData and on OK, so the bindings made here must survive being asked
    // for a second time.
    void DoDataExchange(CDataExchange* dx) override {
        ++exchanges;
        DDX_Control(dx, IDC_EDIT, m_edit);
        DDX_Control(dx, IDC_BUTTON, m_button);
    }
    BOOL OnInitDialog() override {
        // The base call performs the exchange that binds m_edit and m_button; it must come before
        // the script, which uses both.
        CDialog::OnInitDialog();
        g_trace.push_back("init");
        if (m_script)
            m_script(*this);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == kProbe)
            g_trace.push_back("dialog");
        // Only records the probe; FALSE lets the message go on to be dispatched.
        return FALSE;
    }
    void OnOK() override {
        ++oks;
        // The base class exchanges the data once more and ends the dialog with IDOK.
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
    LRESULT OnOpenInner(WPARAM, LPARAM);
    LRESULT OnFinish(WPARAM code, LPARAM) {
        EndDialog(static_cast<int>(code));
        return 0;
    }
    void OnButton() { ++buttonClicks; }

private:
    Script m_script;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_MESSAGE(kOpenInner, &CTestDialog::OnOpenInner)
ON_MESSAGE(kFinish, &CTestDialog::OnFinish)
ON_BN_CLICKED(IDC_BUTTON, &CTestDialog::OnButton)
END_MESSAGE_MAP()

class CInnerDialog : public CDialog {
public:
    explicit CInnerDialog(CWnd* owner) : CDialog(IDD_INNER, owner) {}
    HWND ownerAtInit = nullptr;
    // Starts as TRUE, so a reading that never took place cannot look like a disabled owner.
    BOOL ownerEnabledAtInit = TRUE;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Asks Windows for the real owner instead of relying on the pointer given to the
        // constructor.
        ownerAtInit = ::GetWindow(m_hWnd, GW_OWNER);
        ownerEnabledAtInit = ::IsWindowEnabled(ownerAtInit);
        // Posted and not sent, so the cancel arrives once the inner loop is running.
        PostMessage(WM_COMMAND, IDCANCEL);
        return TRUE;
    }
};

// Runs a second modal loop inside a handler of the first, so DoModal returns here only after the
// inner dialog has ended. What the test needs is copied out because inner is a local, and the
// posted kFinish then ends the outer dialog with 42 from its own loop.
LRESULT CTestDialog::OnOpenInner(WPARAM, LPARAM) {
    CInnerDialog inner(this);
    innerResult = inner.DoModal();
    ownerEnabledDuringInner = inner.ownerEnabledAtInit;
    EXPECT_EQ(inner.ownerAtInit, m_hWnd);
    EXPECT_TRUE(IsWindowEnabled());  // given back when the inner dialog ended
    // Activation must come back as well: an owner still disabled while the inner window is
    // destroyed could lose it to another window.
    EXPECT_EQ(::GetActiveWindow(), m_hWnd);
    EXPECT_EQ(inner.m_hWnd, nullptr);
    PostMessage(kFinish, 42);
    return 0;
}

// The finish message is posted during OnInitDialog, so it is handled by the loop, and its wParam
// of 1234 travels through OnFinish and EndDialog to the caller.
TEST(Dialog, EndDialogResultComesBackFromDoModalAndTheWindowIsGone) {
    CTestDialog dlg([](CTestDialog& d) { d.PostMessage(kFinish, 1234); });
    EXPECT_EQ(dlg.DoModal(), 1234);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);  // the children were detached as they went
    EXPECT_EQ(dlg.exchanges, 1);            // OnInitDialog exchanged once
}

TEST(Dialog, OkAndCancelCommandsGoToOnOkAndOnCancel) {
    struct Case {
        UINT key;
        INT_PTR result;
        int oks;
        int cancels;
        int exchanges;  // OnOK exchanges a second time
    };
    // Return gives two exchanges, one from OnInitDialog and one from OnOK; Escape gives only the
    // first, since cancelling takes no data from the controls.
    const Case cases[] = {{VK_RETURN, IDOK, 1, 0, 2}, {VK_ESCAPE, IDCANCEL, 0, 1, 1}};
    for (const Case& c : cases) {
        // Static so that the lambda can read it without a capture. It is assigned on a line of its
        // own because a static's initialiser would run only for the first case.
        static UINT key;
        key = c.key;
        // The key goes to the focused edit; the dialog manager turns it into the command.
        CTestDialog dlg([](CTestDialog& d) {
            d.m_edit.PostMessage(WM_KEYDOWN, key, 0);
            // Bits 30 and 31 are set as in any real key release: the key was down before and is
            // now going up.
            d.m_edit.PostMessage(WM_KEYUP, key, 0xC0000000);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
        EXPECT_EQ(dlg.oks, c.oks);
        EXPECT_EQ(dlg.cancels, c.cancels);
        EXPECT_EQ(dlg.exchanges, c.exchanges);
    }
}

TEST(Dialog, TheCloseBoxCancels) {
    // The close box arrives as a system command and must end in the same OnCancel as Escape,
    // called once.
    CTestDialog dlg([](CTestDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.cancels, 1);
}

TEST(Dialog, PreTranslateMessageRunsFromTheMessagesWindowUpToTheDialog) {
    struct Case {
        BOOL editSwallows;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {FALSE, {"init", "edit", "dialog", "dispatched"}},
        {TRUE, {"init", "edit"}},
    };
    for (const Case& c : cases) {
        // Removes what earlier dialogs recorded.
        g_trace.clear();
        static BOOL swallow;
        swallow = c.editSwallows;
        CTestDialog dlg([](CTestDialog& d) {
            d.m_edit.swallow = swallow;
            // Posted messages keep their order, so the probe has been through the loop, and the
            // trace is complete, before kFinish ends the dialog.
            d.m_edit.PostMessage(kProbe);
            d.PostMessage(kFinish, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(g_trace, c.trace) << c.editSwallows;
    }
}

TEST(Dialog, NestedDoModalDisablesTheOwnerAndGivesItBack) {
    TestWindow owner;
    CWnd ownerWnd;
    ASSERT_TRUE(ownerWnd.Attach(owner.hwnd()));
    // Three levels deep: the test window owns dlg, and dlg owns the inner dialog opened by
    // kOpenInner. The 42 expected below is the code OnOpenInner posts once the inner dialog has
    // returned.
    CTestDialog dlg([](CTestDialog& d) { d.PostMessage(kOpenInner); }, &ownerWnd);
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.innerResult, IDCANCEL);
    EXPECT_FALSE(dlg.ownerEnabledDuringInner);
    EXPECT_TRUE(::IsWindowEnabled(owner.hwnd()));
    // The window is TestWindow's to destroy, so the wrapper gives up the handle.
    ownerWnd.Detach();
}

TEST(Dialog, ControlsBoundByDataExchangeAreSubclassedOnceAndNotifyTheDialog) {
    CTestDialog dlg([](CTestDialog& d) {
        // The permanent map holds only real wrapper objects, so finding m_edit there shows that
        // the exchange bound the member itself and made no temporary.
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDC_EDIT)), &d.m_edit);
        EXPECT_EQ(d.GetDlgItem(IDC_BUTTON), &d.m_button);
        d.UpdateData(FALSE);  // a second exchange keeps the same binding
        EXPECT_EQ(d.GetDlgItem(IDC_BUTTON), &d.m_button);
        // The click is handled before the finish message behind it, so the dialog has had its
        // notification by the time it closes.
        d.m_button.PostMessage(BM_CLICK);
        d.PostMessage(kFinish, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.buttonClicks, 1);
}

// The result is set before the loop starts. With nothing posted to end it, a loop entered all the
// same would leave the test hanging.
TEST(Dialog, EndDialogInOnInitDialogNeverEntersTheLoop) {
    CTestDialog dlg([](CTestDialog& d) { d.EndDialog(7); });
    EXPECT_EQ(dlg.DoModal(), 7);
}

TEST(Dialog, QuitEndsTheLoopAndIsPostedAgain) {
    CTestDialog dlg([](CTestDialog&) { ::PostQuitMessage(3); });
    EXPECT_EQ(dlg.DoModal(), -1);
    MSG msg;
    // The quit is put back so that an outer loop would end too. Here it has to be taken out of the
    // queue, or it would end the loop of the next dialog test.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(Dialog, AMissingTemplateFails) {
    // No such resource is expected, so no window can be made and DoModal reports -1 without
    // running a loop.
    CDialog dlg(9999u);
    EXPECT_EQ(dlg.DoModal(), -1);
}

// A dialog made without WS_VISIBLE shows once its loop first goes idle.
class CTickingDialog : public CDialog {
public:
    CTickingDialog() : CDialog(IDD_INNER) {}
    // Counts timer messages and serves as the limit that ends the dialog if it never shows.
    int ticks = 0;
    BOOL shown = FALSE;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(1, 10);
        return TRUE;
    }
    void OnTimer(UINT_PTR) {
        ++ticks;
        shown = IsWindowVisible();
        // Ends as soon as the window is visible. After 200 ticks of 10 ms, about two seconds, it
        // gives up, so a dialog that stays hidden fails the check on shown instead of hanging the
        // run.
        if (shown || ticks == 200)
            EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTickingDialog, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Dialog, AHiddenDialogShowsOnceItsLoopIsIdle) {
    CTickingDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.shown) << dlg.ticks << " ticks";
}

// A template made in memory: no controls, just a caption.
struct alignas(4) MemoryTemplate {
    // Windows reads the fields after the header as one run of 16-bit words, so their order is
    // fixed, and the template has to start on a 4-byte boundary.
    DLGTEMPLATE header;
    // A zero word here means no menu; the one after it chooses the standard dialog class.
    WORD menu = 0;
    WORD windowClass = 0;
    WCHAR title[5] = {L'm', L'e', L'm', L'o', 0};
};

TEST(Dialog, RunsFromAnInMemoryTemplate) {
    // Clears the header, and with it the count of controls, while the members with initialisers
    // keep theirs.
    MemoryTemplate t{};
    t.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    t.header.cx = 80;
    t.header.cy = 40;
    class CMemoryDialog : public CDialog {
    public:
        explicit CMemoryDialog(LPCDLGTEMPLATEA tmpl) : CDialog(tmpl) {}
        CString caption;
        BOOL OnInitDialog() override {
            // The caption is read while the window exists; the test compares the copy after
            // DoModal has returned.
            GetWindowText(caption);
            PostMessage(WM_COMMAND, IDOK);
            return TRUE;
        }
    } dlg(&t.header);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.caption, "memo");
}

// Where a dialog from an in-memory template stands once its loop runs.
class CPlacedDialog : public CDialog {
public:
    CPlacedDialog(LPCDLGTEMPLATEA dialogTemplate, CWnd* owner, bool moveWhileOpening)
        : CDialog(dialogTemplate, owner), m_move(moveWhileOpening) {}
    RECT opened{};  // as OnInitDialog leaves it
    RECT running{};

    BOOL OnInitDialog() override {
        // Moves the window before the loop runs. The dialog must then be left at 7, 5, although
        // its template sits at the origin and would otherwise have it centred.
        if (m_move)
            SetWindowPos(nullptr, 7, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(&opened);
        // Waits in the queue until the loop runs, so the second measurement is made after any
        // placing done on the way there.
        PostMessage(kProbe);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kProbe)
            return CDialog::WindowProc(message, wParam, lParam);
        // Measured before EndDialog, while the dialog is still up.
        GetWindowRect(&running);
        EndDialog(IDOK);
        return 0;
    }

private:
    bool m_move;
};

// Whole-number halves: edges at 150 and 650 give 400, and an odd sum loses its half pixel.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(Dialog, ATemplateAtItsOwnersOriginIsCentredOnTheOwner) {
    TestWindow owner(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400);
    ::SetWindowPos(owner.hwnd(), nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Read after the move above, since the expected centre is worked out from it.
    RECT ownerRect{};
    ::GetWindowRect(owner.hwnd(), &ownerRect);
    MONITORINFO monitor{};
    // GetMonitorInfo fails unless the size of the structure is filled in first.
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoA(::MonitorFromWindow(owner.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);

    enum class Where { OwnersCentre, WorkAreasCentre, WhereItOpened };
    // The first two cases are centred, on the owner or, without one, on the monitor's work area.
    // Each of the others changes one thing that must switch the centring off: a position in the
    // template, WS_VISIBLE, DS_CENTER, or a move during OnInitDialog.
    struct Case {
        const char* what;
        // In dialog units, as the template has them, not pixels.
        short x, y;
        DWORD style;  // beyond a popup with a caption
        bool owned;
        bool moveWhileOpening;
        Where where;
    };
    // clang-format off
    const Case cases[] = {
        {"at the owner's origin",           0,  0,  0,          true,  false, Where::OwnersCentre},
        {"without an owner",                0,  0,  0,          false, false, Where::WorkAreasCentre},
        {"placed by its template",          20, 10, 0,          true,  false, Where::WhereItOpened},
        {"shown at once",                   0,  0,  WS_VISIBLE, true,  false, Where::WhereItOpened},
        {"centred by the dialog manager",   0,  0,  DS_CENTER,  true,  false, Where::WhereItOpened},
        {"moved while it opens",            0,  0,  0,          true,  true,  Where::WhereItOpened},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTemplate t{};
        t.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | c.style;
        t.header.x = c.x;
        t.header.y = c.y;
        t.header.cx = 80;
        t.header.cy = 40;
        // FromHandle gives a temporary wrapper, which has to last until DoModal returns; the
        // temporaries are dropped only after the loop over the cases.
        CPlacedDialog dlg(&t.header, c.owned ? CWnd::FromHandle(owner.hwnd()) : nullptr, c.moveWhileOpening);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const POINT centre = Centre(dlg.running);
        switch (c.where) {
            case Where::OwnersCentre:
            case Where::WorkAreasCentre: {
                const POINT expected = Centre(c.where == Where::OwnersCentre ? ownerRect : monitor.rcWork);
                // Halving sizes and positions in whole numbers can put the two centres one pixel
                // apart.
                EXPECT_LE(std::abs(centre.x - expected.x), 1) << centre.x << " vs " << expected.x;
                EXPECT_LE(std::abs(centre.y - expected.y), 1) << centre.y << " vs " << expected.y;
                break;
            }
            case Where::WhereItOpened:
                EXPECT_EQ(dlg.running.left, dlg.opened.left);
                EXPECT_EQ(dlg.running.top, dlg.opened.top);
                break;
        }
    }
    AfxDeleteTempMaps();
}

// CDialogItems remembers a child under its id after the first successful look-up. A look-up that
// finds nothing is not remembered, and Reset drops what was found, so a caller must reset it when
// children are replaced or renumbered.
TEST(DialogItems, FindsEachChildOnceAndForgetsThemOnReset) {
    TestWindow parent;
    const HWND first = parent.AddChild("STATIC", "first", 0, 41);
    CDialogItems items;
    items.Reset(parent.hwnd());
    EXPECT_EQ(items.Get(41), first);
    EXPECT_EQ(items.Get(42), nullptr);
    // A child made after a look-up that found nothing is found.
    const HWND second = parent.AddChild("STATIC", "second", 0, 42);
    EXPECT_EQ(items.Get(42), second);
    // Found once: the id now answering with another window changes nothing.
    ::SetWindowLongPtrW(first, GWLP_ID, 43);
    ::SetWindowLongPtrW(second, GWLP_ID, 41);
    EXPECT_EQ(items.Get(41), first);
    items.Reset(parent.hwnd());
    // After the reset the id is looked up afresh, and 41 now belongs to the second child.
    EXPECT_EQ(items.Get(41), second);
}

}  // namespace

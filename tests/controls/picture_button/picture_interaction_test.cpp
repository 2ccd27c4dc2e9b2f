// The button's messages: hover, clicks, focus, dialog codes, check state,
// cursor, tooltip and the drop-down menu, driven with real window messages.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "picture_test_res.h"
#include "test_support.h"

namespace {

// Drives a real button in a real parent window with sent and posted messages, then checks its
// fields, the focus, the parent's recorded notifications and the commands left in the queue. Sent
// messages take effect at once, while repaints wait until the queue is pumped; tests that count
// drawings therefore pump, reset drawCount, act and pump again. A click on a button with a menu
// does not return until the menu closes, so the keys or timer that close it must be queued first.
// The last tests check what the button's destruction releases and how BCMenu keeps track of its
// menus.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// SendMessageW returns only after the button has handled the message, so the click's effects,
// including a whole menu session, are over when this returns.
void Click(HWND button, UINT down = WM_LBUTTONDOWN) {
    ::SendMessageW(button, down, MK_LBUTTON, At(30, 30));
    ::SendMessageW(button, WM_LBUTTONUP, 0, At(30, 30));
}

// Leaves the pointer well away from the button and lets any hover end.
void PointerAway(Harness& h) {
    ::SetCursorPos(5, 5);
    // Moving the pointer queues real mouse messages, which must be handled first. The leave
    // message is then sent outright, for the case that no real one came, and the last pump
    // finishes any repaint before the caller resets drawCount.
    PumpMessagesFor(50);
    h.button.SendMessage(WM_MOUSELEAVE);
    PumpMessages();
}

TEST(PictureHover, EntersAndLeavesWithOneRepaintEach) {
    Harness h;
    PointerAway(h);
    ASSERT_FALSE(h.button.m_hovering);
    h.button.drawCount = 0;

    const POINT inside = h.ScreenPoint(40, 40);
    ::SetCursorPos(inside.x, inside.y);
    // The real pointer was moved to the same spot beforehand: leave tracking follows the real
    // pointer, and with it elsewhere the hover would end again during the pump.
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(40, 40));
    EXPECT_TRUE(h.button.m_hovering);
    PumpMessagesFor(50);
    EXPECT_TRUE(h.button.m_hovering);
    // Hover is switched on during the sent message, but the repaint it asks for is counted only
    // after the pump.
    EXPECT_EQ(h.button.drawCount, 1);

    for (int i = 0; i < 5; ++i) h.button.SendMessage(WM_MOUSEMOVE, 0, At(41 + i, 40 + 2 * i));
    PumpMessagesFor(50);
    EXPECT_TRUE(h.button.m_hovering);
    EXPECT_EQ(h.button.drawCount, 1) << "moves inside repaint nothing";

    // The pointer goes away: the leave notification asked for ends the hover.
    ::SetCursorPos(5, 5);
    // Waits up to 100 rounds of 10 ms, about a second, and stops as soon as the hover ends, since
    // the time the leave message takes is not fixed.
    for (int i = 0; i < 100 && h.button.m_hovering; ++i) PumpMessagesFor(10);
    EXPECT_FALSE(h.button.m_hovering);
    PumpMessagesFor(50);
    // One repaint for entering and one for leaving; the count was not reset between them.
    EXPECT_EQ(h.button.drawCount, 2);
}

TEST(PictureHover, EndsOnEveryLeavingEvent) {
    Harness h;
    const POINT inside = h.ScreenPoint(40, 40);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"mouse leave", WM_MOUSELEAVE, 0},   {"focus lost", WM_KILLFOCUS, 0},
        {"cancel mode", WM_CANCELMODE, 0},   {"deactivated", WM_ACTIVATE, WA_INACTIVE},
        {"move elsewhere", WM_MOUSEMOVE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetCursorPos(inside.x, inside.y);
        h.button.SendMessage(WM_MOUSEMOVE, 0, At(40, 40));
        ASSERT_TRUE(h.button.m_hovering);
        // Completes the repaint for entering, so that the update region checked below can come
        // only from the leaving event.
        PumpMessagesFor(20);
        h.button.drawCount = 0;
        // A move whose point lies outside the button finds another window there.
        h.button.SendMessage(c.message, c.wParam, c.message == WM_MOUSEMOVE ? At(-15, -15) : 0);
        EXPECT_FALSE(h.button.m_hovering);
        // Must be asked before the pump, which paints and so empties the update region. The FALSE
        // keeps this query from erasing the background.
        EXPECT_TRUE(::GetUpdateRect(h.button.m_hWnd, nullptr, FALSE)) << "the button is to be repainted";
        PumpMessages();
        EXPECT_GE(h.button.drawCount, 1);
    }
    // Activation itself keeps the hover look.
    ::SetCursorPos(inside.x, inside.y);
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(40, 40));
    // The counterpart of the WA_INACTIVE case: the same message with WA_ACTIVE must not end the
    // hover.
    h.button.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(h.button.m_hovering);
    PointerAway(h);
}

TEST(PictureHover, DragFromOutsideDoesNotStartHover) {
    Harness h;
    PointerAway(h);
    h.button.drawCount = 0;
    // MK_LBUTTON says that the button is held during the move, as in a drag that began in another
    // window.
    h.button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(40, 40));
    h.button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(45, 45));
    EXPECT_FALSE(h.button.m_hovering);
    PumpMessages();
    EXPECT_EQ(h.button.drawCount, 0);
    // Released, the next move starts it.
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(46, 46));
    EXPECT_TRUE(h.button.m_hovering);
    PointerAway(h);
}

TEST(PictureHover, NoHoverIn3DLookOrWhileInactiveWhenAskedSo) {
    Harness h;
    PointerAway(h);
    const POINT inside = h.ScreenPoint(40, 40);
    ::SetCursorPos(inside.x, inside.y);

    h.button.SetFlatLook(FALSE, FALSE);
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(40, 40));
    EXPECT_FALSE(h.button.m_hovering);
    h.button.SetFlatLook(TRUE, FALSE);

    // Not tracking while inactive: with another thread's window in front the
    // application has no active window, and the pointer starts no hover.
    h.button.SetTrackWhenInactive(FALSE);
    // Shared between the two threads, hence atomic. They are declared before the thread and
    // outlive it, because the test joins it before they go out of scope.
    std::atomic<HWND> front{nullptr};
    std::atomic<bool> done{false};
    const DWORD testThread = ::GetCurrentThreadId();
    // Between here and the join the checks are EXPECT and not ASSERT: an ASSERT would return from
    // the test, and destroying a std::thread that is still joinable ends the program.
    std::thread other([&] {
        // On the test's desktop, so that its window is in front of the button's.
        ::SetThreadDesktop(::GetThreadDesktop(testThread));
        HWND w = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
        ::SetForegroundWindow(w);
        // Stored only after the window was put in front, so the waiting test thread does not go on
        // too early.
        front = w;
        // A window's messages reach only the thread that created it, so this thread has to keep
        // pumping while the test sends the button its moves. DestroyWindow must also run on this
        // thread.
        while (!done) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
            ::Sleep(5);
        }
        ::DestroyWindow(w);
    });
    while (front == nullptr) ::Sleep(5);
    PumpMessagesFor(50);
    // GetActiveWindow answers for the calling thread only, so it gives null once a window of the
    // other thread is active.
    EXPECT_EQ(::GetActiveWindow(), nullptr);
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(40, 40));
    EXPECT_FALSE(h.button.m_hovering);
    // Tracking while inactive (the default) hovers all the same.
    h.button.SetTrackWhenInactive(TRUE);
    h.button.SendMessage(WM_MOUSEMOVE, 0, At(41, 41));
    EXPECT_TRUE(h.button.m_hovering);
    // The flag must be set before the join, or the other thread's loop would never end and the
    // join would wait forever.
    done = true;
    other.join();
    ::SetForegroundWindow(h.parent.m_hWnd);
    ::SetActiveWindow(h.parent.m_hWnd);
    PointerAway(h);
}

TEST(PictureClick, DoubleClickCountsAsTwoClicks) {
    Harness h;
    h.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    h.button.SendMessage(WM_LBUTTONUP, 0, At(30, 30));
    // Windows sends this message in place of the second press. The button has to treat it as an
    // ordinary press, so that fast clicking loses no click.
    h.button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(30, 30));
    h.button.SendMessage(WM_LBUTTONUP, 0, At(30, 30));
    PumpMessages();
    EXPECT_EQ(h.parent.Count(BN_CLICKED), 2);
    EXPECT_EQ(h.parent.Count(BN_DOUBLECLICKED), 0);
}

TEST(PictureClick, ClickGivesTheFocusThenOneClickNotification) {
    Harness h;
    ::SetFocus(h.other);
    ASSERT_EQ(::GetFocus(), h.other);
    Click(h.button.m_hWnd);
    PumpMessages();
    ASSERT_EQ(h.parent.notes.size(), 1u);
    EXPECT_EQ(h.parent.notes[0].code, UINT(BN_CLICKED));
    // Recorded by the parent when the notification arrived, so it proves the order: focus first,
    // then the click.
    EXPECT_TRUE(h.parent.notes[0].buttonHadFocus);

    // A click notification that comes without a press (the keyboard, a
    // program) also moves the focus before the parent sees it.
    ::SetFocus(h.other);
    // Sent straight to the parent, so the button sees no mouse press; the focus can move only
    // through the handling of the notification itself.
    h.parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(h.button.m_hWnd));
    ASSERT_EQ(h.parent.notes.size(), 2u);
    EXPECT_TRUE(h.parent.notes[1].buttonHadFocus);
    EXPECT_EQ(::GetFocus(), h.button.m_hWnd);
}

TEST(PictureClick, CheckBoxClickRepaintsButKeepsTheCheckState) {
    Harness h(BS_AUTOCHECKBOX);
    h.button.SendMessage(BM_SETCHECK, BST_CHECKED);
    PumpMessages();
    // Set to zero after the pump, so the repaint for BM_SETCHECK is not counted.
    h.button.drawCount = 0;
    h.parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(h.button.m_hWnd));
    PumpMessages();
    EXPECT_GE(h.button.drawCount, 1);
    // Only the notification was sent, without a press, so the state must still be 1. Toggling it
    // here as well would undo the change that a real click has already made.
    EXPECT_EQ(h.button.GetCheckState(), 1);
    EXPECT_EQ(h.parent.Count(BN_CLICKED), 1);
}

TEST(PictureClick, LinkThatCannotBeOpenedIsSilent) {
    Harness h;
    h.button.SetLinkTarget("C:\\no such folder\\no such file.loancalc-test");
    Click(h.button.m_hWnd);
    PumpMessages();
    EXPECT_EQ(h.parent.Count(BN_CLICKED), 1);
    // No error window came up for the thread.
    EXPECT_EQ(::GetActiveWindow(), h.parent.m_hWnd);
}

TEST(PictureDialog, DefaultStyleAnswersAsDefaultButtonAndStaysOwnerDrawn) {
    Harness h;
    // The answer is a set of flags, so single bits are tested and others may be set too.
    EXPECT_TRUE(h.button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(h.button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);

    h.button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(h.button.m_isDefault);
    EXPECT_TRUE(h.button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    // The low bits of the style hold the button type. Storing BS_DEFPUSHBUTTON there would replace
    // BS_OWNERDRAW, and Windows would stop asking the parent to have the button drawn; the default
    // state is therefore kept in m_isDefault.
    EXPECT_EQ(DWORD(::GetWindowLongW(h.button.m_hWnd, GWL_STYLE)) & 0x1F, DWORD(BS_OWNERDRAW));

    // Another type leaves the default state; the push button type clears it.
    h.button.SendMessage(BM_SETSTYLE, BS_CHECKBOX, TRUE);
    // Only the two push button types change the default state: BS_CHECKBOX leaves it set, and
    // BS_PUSHBUTTON below clears it.
    EXPECT_TRUE(h.button.m_isDefault);
    h.button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(h.button.m_isDefault);
    EXPECT_TRUE(h.button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(DWORD(::GetWindowLongW(h.button.m_hWnd, GWL_STYLE)) & 0x1F, DWORD(BS_OWNERDRAW));
}

TEST(PictureDialog, DisablingMovesTheFocusToTheNextTabStopOrTheParent) {
    {
        Harness h;
        ::SetFocus(h.button.m_hWnd);
        ::EnableWindow(h.button.m_hWnd, FALSE);
        EXPECT_EQ(::GetFocus(), h.other);

        // Whether or not the button had the focus; and the look follows the state.
        ::EnableWindow(h.button.m_hWnd, TRUE);
        ::SetFocus(h.parent.m_hWnd);
        // Finishes the repaints for enabling and for the focus change, so that the count below
        // covers the disabling alone.
        PumpMessages();
        h.button.drawCount = 0;
        ::EnableWindow(h.button.m_hWnd, FALSE);
        EXPECT_EQ(::GetFocus(), h.other);
        PumpMessages();
        EXPECT_EQ(h.button.drawCount, 1);
        // lastState is the item state of the latest drawing, so this shows that the repaint
        // already saw the disabled window.
        EXPECT_TRUE(h.button.lastState & ODS_DISABLED);
        ::EnableWindow(h.button.m_hWnd, TRUE);
        PumpMessages();
        EXPECT_EQ(h.button.drawCount, 2);
        EXPECT_FALSE(h.button.lastState & ODS_DISABLED);
    }
    {
        Harness alone(BS_PUSHBUTTON, "", 135, 130, false);
        ::SetFocus(alone.button.m_hWnd);
        ::EnableWindow(alone.button.m_hWnd, FALSE);
        // Here the focus goes to the parent itself, not to another control.
        EXPECT_EQ(::GetFocus(), alone.parent.m_hWnd);
    }
}

TEST(PictureDialog, ParentColourQuestionGetsTheHollowBrush) {
    Harness h;
    HDC dc = ::GetDC(h.button.m_hWnd);
    const LRESULT brush =
        h.parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h.button.m_hWnd));
    ::ReleaseDC(h.button.m_hWnd, dc);
    // The hollow brush paints nothing, so the background is left to the button's own drawing. It
    // is a stock object and is not deleted.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
}

TEST(PictureCursor, OwnCursorIsShownOverTheButton) {
    Harness h;
    // The button destroys the cursor it is given, as the next test shows, so it gets a copy and
    // not the shared system cursor. CopyIcon also takes cursors.
    HCURSOR cursor = reinterpret_cast<HCURSOR>(
        ::CopyIcon(reinterpret_cast<HICON>(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)))));  // the hand
    ASSERT_NE(cursor, nullptr);
    h.button.SetPictureCursor(cursor);
    // The low word says that the pointer is over the client area, the high word which mouse
    // message caused the question. TRUE stops further handling, which could set another cursor.
    EXPECT_EQ(h.button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(h.button.m_hWnd),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), cursor);
}

TEST(PictureCursor, ANewCursorDestroysTheOldOneAndTheSameOneIsKept) {
    Harness h;
    const auto copyOfHand = [] {
        return reinterpret_cast<HCURSOR>(
            ::CopyIcon(reinterpret_cast<HICON>(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)))));
    };
    const auto alive = [](HCURSOR cursor) {
        ICONINFO info{};
        // GetIconInfo fails for a destroyed handle. When it succeeds it creates two bitmaps that
        // belong to the caller, so they are deleted here.
        if (!::GetIconInfo(reinterpret_cast<HICON>(cursor), &info))
            return false;
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        return true;
    };
    HCURSOR first = copyOfHand();
    // Both copies exist before the first is destroyed, so the second cannot be given the first
    // one's handle value and make it look alive.
    HCURSOR second = copyOfHand();
    ASSERT_TRUE(alive(first));
    h.button.SetPictureCursor(first);
    // Setting the same cursor again must not destroy it, or the button would be left holding a
    // dead handle.
    h.button.SetPictureCursor(first);
    EXPECT_TRUE(alive(first));
    h.button.SetPictureCursor(second);
    EXPECT_FALSE(alive(first));
    EXPECT_TRUE(alive(second));
    // Null takes the cursor away and destroys the one held.
    h.button.SetPictureCursor(nullptr);
    EXPECT_FALSE(alive(second));
}

TEST(PictureToolTip, CreatedOnceByTheFirstPreTranslatedMessage) {
    Harness h;
    EXPECT_EQ(h.button.m_toolTip.m_hWnd, nullptr);
    // A message built by hand, since the tooltip is created in PreTranslateMessage, which a plain
    // SendMessage does not pass through.
    MSG msg{h.button.m_hWnd, WM_MOUSEMOVE, 0, At(10, 10), 0, {0, 0}};
    // FALSE lets the message go on to its normal dispatch.
    EXPECT_FALSE(h.button.PreTranslateMessage(&msg));
    HWND tip = h.button.m_toolTip.m_hWnd;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 400);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowVisible(tip));
    // The second call must find the existing window; a new handle would mean a second tooltip.
    h.button.PreTranslateMessage(&msg);
    EXPECT_EQ(h.button.m_toolTip.m_hWnd, tip);
}

// ---- the drop-down menu -------------------------------------------------------------

constexpr UINT kAlpha = 501;
constexpr UINT kBeta = 502;
constexpr UINT kGamma = 503;

// The positions in the popup matter to the tests: Alpha is 0, Beta 1, the separator 2 and Gamma 3.
// The popup belongs to the menu it was appended to and is destroyed with it, so callers do not
// destroy it.
HMENU BuildMenu(BCMenu& menu) {
    menu.CreateMenu();
    HMENU popup = menu.AppendPopup("&Drop");
    menu.AppendItem(popup, 0, kAlpha, "&Alpha");
    menu.AppendItem(popup, 0, kBeta, "&Beta\tCtrl+B");
    menu.AppendItem(popup, MF_SEPARATOR, 0, nullptr);
    menu.AppendItem(popup, 0, kGamma, "Fish && &Chips");
    return popup;
}

// Takes the WM_COMMAND messages waiting for `target`.
std::vector<WPARAM> TakeCommands(HWND target, LPARAM* lastLParam = nullptr) {
    std::vector<WPARAM> commands;
    MSG msg;
    // The messages are removed without being dispatched, so no window acts on them. Tests also
    // call this before a click to clear out older commands.
    while (::PeekMessageW(&msg, target, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        commands.push_back(msg.wParam);
        // With several commands the last one's value stays; with none the caller's value is
        // untouched.
        if (lastLParam)
            *lastLParam = msg.lParam;
    }
    return commands;
}

// Keys for the menu's own loop, queued before the click that opens it.
void QueueKeys(HWND button, std::initializer_list<WPARAM> keys) {
    // The menu's loop reads the same thread's queue and takes these keys as typed. The value 1 is
    // the repeat count; a release also has the two top bits set, for a key that was down and is
    // going up.
    for (WPARAM key : keys) {
        ::PostMessageW(button, WM_KEYDOWN, key, 1);
        ::PostMessageW(button, WM_KEYUP, key, 0xC0000001);
    }
}

// Watches the button from inside the menu's loop.
ProbeButton* g_watched = nullptr;
// Globals, because a timer procedure is given no pointer of the caller's.
bool g_sawDroppedAndPressed = false;
// Runs once, dispatched by the menu's own loop: it stops its timer, draws the button so that the
// pressed look is worked out for the open menu, stores the result, and posts Escape. Without the
// Escape the menu would stay open and the click would not return.
void CALLBACK WatchMenu(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    DibCanvas canvas(135, 130, RGB(255, 0, 255));
    g_watched->DrawInto(canvas, 0);
    g_sawDroppedAndPressed = g_watched->m_menuDropped && g_watched->m_pushedLook;
    ::PostMessageW(g_watched->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
}

TEST(PictureMenu, ClosedWithoutAChoicePostsNothing) {
    Harness h;
    BuildMenu(h.button.GetDropMenu());
    TakeCommands(h.parent.m_hWnd);
    QueueKeys(h.button.m_hWnd, {VK_ESCAPE});
    // Returns only when the menu's loop has read the queued Escape.
    Click(h.button.m_hWnd);
    PumpMessages();
    EXPECT_TRUE(TakeCommands(h.parent.m_hWnd).empty());
    EXPECT_FALSE(h.button.m_menuDropped);
    // The click is still reported when the menu is closed without a choice.
    EXPECT_EQ(h.parent.Count(BN_CLICKED), 1);
}

TEST(PictureMenu, ChoicePostsItsCommandToTheParentOrTheTarget) {
    Harness h;
    BuildMenu(h.button.GetDropMenu());
    TakeCommands(h.parent.m_hWnd);
    // The first Down selects Alpha and the second Beta; Return then chooses it.
    QueueKeys(h.button.m_hWnd, {VK_DOWN, VK_DOWN, VK_RETURN});
    Click(h.button.m_hWnd);
    EXPECT_EQ(h.parent.Count(BN_CLICKED), 1);
    // Starts at -1, so that the 0 checked below must come from a message and not from the initial
    // value.
    LPARAM lParam = -1;
    const auto commands = TakeCommands(h.parent.m_hWnd, &lParam);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], kBeta);
    EXPECT_EQ(lParam, 0);

    // With a target of its own the command goes there.
    h.button.SetMenuTarget(h.other);
    QueueKeys(h.button.m_hWnd, {VK_DOWN, VK_RETURN});
    Click(h.button.m_hWnd);
    // (A filter on the parent would also take its children's messages.)
    const auto targeted = TakeCommands(h.other);
    ASSERT_EQ(targeted.size(), 1u);
    EXPECT_EQ(targeted[0], kAlpha);
    EXPECT_TRUE(TakeCommands(h.parent.m_hWnd).empty());
}

TEST(PictureMenu, ButtonLooksPressedWhileTheMenuIsOpen) {
    Harness h;
    BuildMenu(h.button.GetDropMenu());
    g_watched = &h.button;
    g_sawDroppedAndPressed = false;
    ::SetTimer(nullptr, 0, 20, WatchMenu);
    Click(h.button.m_hWnd);
    // The button is destroyed at the end of the test, so the global must not keep pointing to it.
    g_watched = nullptr;
    EXPECT_TRUE(g_sawDroppedAndPressed);
    EXPECT_FALSE(h.button.m_menuDropped);
    TakeCommands(h.parent.m_hWnd);
}

TEST(PictureMenu, MenuCharacterFindsTheMnemonicOfKitPopups) {
    Harness h;
    HMENU popup = BuildMenu(h.button.GetDropMenu());
    struct Case {
        UINT ch;
        UINT flags;
        LRESULT answer;
    };
    // The answer holds the item's position in the low word and MNC_EXECUTE in the high word. The
    // separator counts as a position, so Chips is 3 and not 2. Upper and lower case match alike,
    // and 0 means that no item was found.
    const Case cases[] = {
        {'a', MF_POPUP, MAKELRESULT(0, MNC_EXECUTE)},
        {'B', MF_POPUP, MAKELRESULT(1, MNC_EXECUTE)},
        {'b', MF_POPUP, MAKELRESULT(1, MNC_EXECUTE)},
        {'c', MF_POPUP, MAKELRESULT(3, MNC_EXECUTE)},
        {'f', MF_POPUP, 0},  // "Fish && ..." has no mnemonic F
        {'z', MF_POPUP, 0},
        {'a', 0, 0},  // not a popup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        // The low word of wParam is the typed character, the high word the menu's flags, and
        // lParam the menu that was open.
        EXPECT_EQ(h.button.SendMessage(WM_MENUCHAR, MAKEWPARAM(c.ch, c.flags), reinterpret_cast<LPARAM>(popup)),
                  c.answer);
    }
    // A menu the kit does not manage gets the default answer.
    HMENU plain = ::CreatePopupMenu();
    ::AppendMenuA(plain, MF_STRING, 900, "&Alpha");
    // Only the high word is checked: 0 there tells Windows to ignore the character, although this
    // menu has an item with the mnemonic A.
    EXPECT_EQ(HIWORD(h.button.SendMessage(WM_MENUCHAR, MAKEWPARAM('a', MF_POPUP), reinterpret_cast<LPARAM>(plain))), 0);
    ::DestroyMenu(plain);
}

TEST(PictureMenu, MnemonicTypedInTheOpenMenuChoosesItsItem) {
    Harness h;
    BuildMenu(h.button.GetDropMenu());
    TakeCommands(h.parent.m_hWnd);
    ::PostMessageW(h.button.m_hWnd, WM_CHAR, 'c', 1);
    // The character was posted before the click, so the menu's loop finds it waiting. Of the
    // mnemonics A, B and C it picks the third item, Gamma.
    Click(h.button.m_hWnd);
    const auto commands = TakeCommands(h.parent.m_hWnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], kGamma);
}

TEST(PictureMenu, MeasureItemFillsInKitItemsOnly) {
    Harness h;
    BCMenu& menu = h.button.GetDropMenu();
    HMENU popup = BuildMenu(menu);
    auto dataOf = [](HMENU m, UINT pos) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        ::GetMenuItemInfoA(m, pos, TRUE, &info);
        // Checks in passing that the item is owner drawn; without that Windows would not ask for
        // its size.
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
        return info.dwItemData;
    };
    auto measure = [&](UINT itemId, ULONG_PTR data) {
        // Width and height start with odd values, so that a handler that leaves them alone can be
        // told from one that fills them in.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, itemId, 0xDEAD, 0xBEEF, data};
        h.button.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        return mis;
    };
    const int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    // The popup's own entry: its item id is the popup's handle.
    const MEASUREITEMSTRUCT top = measure(UINT(reinterpret_cast<UINT_PTR>(popup)), dataOf(menu.m_hMenu, 0));
    EXPECT_GT(top.itemWidth, 10u);
    // Below the starting value of 57005, so the width was really written.
    EXPECT_LT(top.itemWidth, 0xDEADu);
    EXPECT_GE(int(top.itemHeight), menuHeight);
    // Command items of the dropped popup.
    const MEASUREITEMSTRUCT alpha = measure(kAlpha, dataOf(popup, 0));
    const MEASUREITEMSTRUCT beta = measure(kBeta, dataOf(popup, 1));
    const MEASUREITEMSTRUCT separator = measure(0, dataOf(popup, 2));
    EXPECT_GT(beta.itemWidth, alpha.itemWidth);  // the longer text
    EXPECT_GE(int(alpha.itemHeight), menuHeight);
    EXPECT_LT(int(separator.itemHeight), menuHeight);
    // A record for some other item is left alone.
    const MEASUREITEMSTRUCT foreign = measure(77, 0x1234);
    EXPECT_EQ(foreign.itemWidth, 0xDEADu);
    EXPECT_EQ(foreign.itemHeight, 0xBEEFu);
}

TEST(PictureMenu, ButtonDrawsTheItemsOfItsMenu) {
    Harness h;
    HMENU popup = BuildMenu(h.button.GetDropMenu());
    // Builds the request that Windows would send for one item, with the canvas as the target and
    // the whole of it as the item's rectangle. For menus, hwndItem carries the menu handle.
    auto draw = [&](DibCanvas& canvas, UINT pos, UINT state) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_ID;
        ::GetMenuItemInfoA(popup, pos, TRUE, &info);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = info.wID;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = reinterpret_cast<HWND>(popup);
        dis.hDC = canvas.Dc();
        dis.rcItem = RECT{0, 0, canvas.Width(), canvas.Height()};
        dis.itemData = info.dwItemData;
        h.button.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        ::GdiFlush();
    };
    const COLORREF magenta = RGB(255, 0, 255);
    DibCanvas normal(120, 20, magenta);
    draw(normal, 0, 0);
    EXPECT_EQ(normal.At(1, 1), ::GetSysColor(COLOR_MENU));
    EXPECT_GT(normal.Count(::GetSysColor(COLOR_MENUTEXT)), 10) << "the text";
    // No pixel of the canvas colour is left, so the item's background was filled over its whole
    // rectangle.
    EXPECT_EQ(normal.Count(magenta), 0);

    DibCanvas selected(120, 20, magenta);
    draw(selected, 1, ODS_SELECTED);
    EXPECT_EQ(selected.At(1, 1), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(selected.Count(::GetSysColor(COLOR_HIGHLIGHTTEXT)), 10);

    DibCanvas grayed(120, 20, magenta);
    draw(grayed, 3, ODS_GRAYED);
    EXPECT_GT(grayed.Count(::GetSysColor(COLOR_GRAYTEXT)), 10);
}

TEST(PictureMenu, LoadedMenuResourceBecomesAKitMenu) {
    Harness h;
    // The second argument is the window that receives the chosen commands, which is why they are
    // collected from it below.
    ASSERT_TRUE(h.button.LoadDropMenu(IDM_TEST_DROP, h.other));
    BCMenu& menu = h.button.GetDropMenu();
    HMENU drop = ::GetSubMenu(menu.m_hMenu, 0);
    HMENU more = ::GetSubMenu(drop, 2);
    ASSERT_NE(more, nullptr);
    // The bar, its popup and the nested popup must all be taken over, since a menu the kit does
    // not manage gets no mnemonic answers.
    for (HMENU m : {menu.m_hMenu, drop, more}) {
        EXPECT_TRUE(BCMenu::IsMenu(m));
        for (int i = 0; i < ::GetMenuItemCount(m); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            ::GetMenuItemInfoA(m, UINT(i), TRUE, &info);
            EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << i;
            EXPECT_TRUE(BCMenu::IsKitItem(info.dwItemData)) << i;
        }
    }
    EXPECT_EQ(h.button.SendMessage(WM_MENUCHAR, MAKEWPARAM('o', MF_POPUP), reinterpret_cast<LPARAM>(drop)),
              MAKELRESULT(0, MNC_EXECUTE));
    // The mnemonic of an item that opens a popup is found as well, at its position, 2.
    EXPECT_EQ(h.button.SendMessage(WM_MENUCHAR, MAKEWPARAM('M', MF_POPUP), reinterpret_cast<LPARAM>(drop)),
              MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(h.button.SendMessage(WM_MENUCHAR, MAKEWPARAM('d', MF_POPUP), reinterpret_cast<LPARAM>(more)),
              MAKELRESULT(0, MNC_EXECUTE));

    TakeCommands(h.other);
    QueueKeys(h.button.m_hWnd, {VK_DOWN, VK_RETURN});
    Click(h.button.m_hWnd);
    const auto commands = TakeCommands(h.other);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], WPARAM(IDC_TEST_OPEN));

    // A menu that cannot be loaded leaves the button without one.
    EXPECT_FALSE(h.button.LoadDropMenu(4999, nullptr));
    // The reference taken earlier is still valid, as it refers to the button's own menu object.
    // The failed load has already destroyed the old menu, so its popup is no longer managed
    // either.
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_FALSE(BCMenu::IsMenu(drop));
}

TEST(PictureLifetime, DestructionReleasesEverythingTheButtonOwns) {
    HBITMAP in = CreatePatternBitmap(20, 20);
    HBITMAP out = CreatePatternBitmap(20, 20);
    HBITMAP inMask = nullptr;
    HMENU menu = nullptr;
    // Copies again, because the button destroys its icon and cursor, and the system's shared ones
    // must not be destroyed.
    HICON icon = ::CopyIcon(::LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
    HCURSOR cursor =
        reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)))));
    {
        Harness h;
        h.button.AttachPictureBitmaps(in, RGB(255, 255, 255), out, RGB(255, 255, 255));
        h.button.SetPictureIcons(icon, nullptr);
        h.button.SetPictureCursor(cursor);
        BuildMenu(h.button.GetDropMenu());
        menu = h.button.GetDropMenu().m_hMenu;
        // The raw handle is noted while the button lives, only to ask afterwards whether the mask
        // still exists.
        inMask = h.button.m_pictures.bitmaps[0].hMask.get();
        h.button.SetParentBackground(TRUE, FALSE);
        DibCanvas canvas(135, 130, RGB(0, 0, 0));
        h.button.DrawInto(canvas, 0);  // takes the background copy
        // Shows that the handles were alive inside the block, so that the failures after it prove
        // a release and not handles that were bad from the start.
        ASSERT_TRUE(BitmapAlive(in));
        ASSERT_TRUE(::IsMenu(menu));
    }
    EXPECT_FALSE(BitmapAlive(in));
    EXPECT_FALSE(BitmapAlive(out));
    EXPECT_FALSE(BitmapAlive(inMask));
    ICONINFO info{};
    EXPECT_FALSE(::GetIconInfo(icon, &info));
    EXPECT_FALSE(::GetIconInfo(reinterpret_cast<HICON>(cursor), &info));
    EXPECT_FALSE(::IsMenu(menu));
    // The kit's own record must go together with the window menu; a stale entry could later match
    // a new menu given the same handle value.
    EXPECT_FALSE(BCMenu::IsMenu(menu));
}

TEST(MenuKit, ManagesExactlyTheMenusItBuiltUntilDestroyed) {
    HMENU top = nullptr;
    HMENU popup = nullptr;
    {
        BCMenu menu;
        EXPECT_EQ(menu.m_hMenu, nullptr);
        popup = BuildMenu(menu);
        top = menu.m_hMenu;
        EXPECT_TRUE(BCMenu::IsMenu(top));
        EXPECT_TRUE(BCMenu::IsMenu(popup));
        // The overload for CMenu pointers must agree with the one for handles, and both must
        // answer false for null.
        EXPECT_TRUE(BCMenu::IsMenu(CMenu::FromHandle(popup)));
        HMENU plain = ::CreatePopupMenu();
        EXPECT_FALSE(BCMenu::IsMenu(plain));
        EXPECT_FALSE(BCMenu::IsMenu(static_cast<HMENU>(nullptr)));
        EXPECT_FALSE(BCMenu::IsMenu(static_cast<CMenu*>(nullptr)));
        ::DestroyMenu(plain);

        // Destroying the top menu also destroys its popup, and neither handle is managed any
        // longer.
        EXPECT_TRUE(menu.DestroyMenu());
        EXPECT_EQ(menu.m_hMenu, nullptr);
        EXPECT_FALSE(BCMenu::IsMenu(top));
        EXPECT_FALSE(BCMenu::IsMenu(popup));
        EXPECT_FALSE(::IsMenu(top));
        EXPECT_FALSE(::IsMenu(popup));

        // The object can be used again after DestroyMenu. This second menu is left for the
        // destructor.
        popup = BuildMenu(menu);
        top = menu.m_hMenu;
    }
    // The destructor releases the menu it holds.
    EXPECT_FALSE(BCMenu::IsMenu(top));
    EXPECT_FALSE(::IsMenu(top));
    EXPECT_FALSE(::IsMenu(popup));
}

TEST(MenuKit, MnemonicOfMenuTexts) {
    struct Case {
        const char* text;
        char mnemonic;
    };
    // A mnemonic is the character after a single ampersand. In "Fish && &Chips" the pair is
    // skipped as a literal ampersand and C is found; an ampersand at the end has nothing after it
    // and gives 0. In the last text the bytes of the non-ASCII characters must not disturb the
    // search.
    for (const Case c : {Case{"&Open", 'O'}, Case{"Save &As", 'A'}, Case{"Fish && &Chips", 'C'}, Case{"No mnemonic", 0},
                         Case{"Ends with &", 0}, Case{"&&", 0}, Case{"关于(&A)", 'A'}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BCMenu::MnemonicOf(c.text), c.mnemonic);
    }
}

}  // namespace

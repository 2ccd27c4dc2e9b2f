/*
 * Holds a picture button's settings and turns window messages into state changes followed by an
 * invalidation, leaving the drawing to the paint pass. Binding to a control reads the original
 * button type into mode flags and then makes the control owner-drawn, so those flags are the
 * record of what it was. Hovering starts in OnMouseMove and ends through EndHover, which several
 * handlers share. A click takes the focus and then does one of three things: repaint in check
 * mode, drop the menu, or open the link. While the menu is open its measure, draw and mnemonic
 * messages arrive here and are passed to BCMenu.
 */
#include "controls/picture_button/picture_button.h"

#include <cstring>
#include <utility>

#include "base/gbk_text.h"
#include "framework/shell.h"

namespace {

// The button type sits in the low bits of the window style: 0x50010001 & 0x1F gives 1,
// BS_DEFPUSHBUTTON.
constexpr UINT kButtonTypeMask = 0x1F;
// TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD
constexpr UINT kDropMenuFlags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD;
// 0x2 + 0x80 + 0x100, left alignment being 0. OnClicked depends on TPM_RETURNCMD, which makes
// TrackPopupMenu return the chosen command.
static_assert(kDropMenuFlags == 0x0182);
// One less than the size of m_linkTarget, leaving room for the terminator.
constexpr size_t kLinkTargetMax = 259;

}  // namespace

BEGIN_MESSAGE_MAP(CPictureButton, CButton)
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_SYSCOLORCHANGE()
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CPictureButton::OnClicked)
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_CANCELMODE()
ON_WM_GETDLGCODE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_MENUCHAR()
ON_WM_MEASUREITEM()
ON_MESSAGE(BM_SETSTYLE, &CPictureButton::OnSetStyle)
ON_MESSAGE(WM_MOUSELEAVE, &CPictureButton::OnMouseLeave)
ON_MESSAGE(BM_SETCHECK, &CPictureButton::OnSetCheck)
ON_MESSAGE(BM_GETCHECK, &CPictureButton::OnGetCheck)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CPictureButton::CPictureButton() {
    ResetStateColors(FALSE);
    SetLinkTarget(nullptr);
}

CPictureButton::~CPictureButton() = default;

// ---- configuration -----------------------------------------------------------

void CPictureButton::InvalidateButton() {
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

DWORD CPictureButton::ShowFlatBorder(BOOL show, BOOL repaint) {
    m_flatBorder = show;
    if (repaint)
        InvalidateButton();
    return 0;
}

DWORD CPictureButton::ResetStateColors(BOOL repaint) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    for (auto& row : m_stateColors) {
        row[0] = face;
        row[1] = text;
    }
    if (repaint)
        InvalidateButton();
    return 0;
}

DWORD CPictureButton::SetStateColor(int row, COLORREF background, COLORREF text, BOOL repaint) {
    // The row indexes m_stateColors directly, so one outside the table is refused with 1 and
    // nothing is changed or repainted.
    if (row < StateIn || row > StateFocus)
        return 1;
    m_stateColors[row][0] = background;
    m_stateColors[row][1] = text;
    if (repaint)
        InvalidateButton();
    return 0;
}

void CPictureButton::SetFlatLook(BOOL flat, BOOL repaint) {
    m_flatLook = flat;
    // EndHover acts only while the flat look is on, so a hover left set here could not be cleared
    // by it afterwards.
    if (!flat)
        m_hovering = FALSE;  // the 3-D look has no hover state
    if (repaint)
        InvalidateButton();
}

void CPictureButton::SetParentBackground(BOOL on, BOOL repaint) {
    m_parentBackground = on;
    if (repaint)
        InvalidateButton();
}

void CPictureButton::SetGrayDisabledPicture(BOOL on, BOOL repaint) {
    m_grayDisabledPicture = on;
    if (repaint)
        InvalidateButton();
}

void CPictureButton::SetPictureAlign(unsigned char align, BOOL repaint) {
    m_pictureAlign = align;
    if (repaint)
        InvalidateButton();
}

void CPictureButton::SetFlatFocusMark(BOOL on, BOOL repaint) {
    m_flatFocusMark = on;
    if (repaint)
        InvalidateButton();
}

void CPictureButton::SetPictureCursor(HCURSOR cursor) {
    // Resetting to the handle already held would destroy the cursor that is meant to stay in use.
    if (m_cursor.get() != cursor)
        m_cursor.reset(cursor);
}

DWORD CPictureButton::SetCheckState(int check, BOOL repaint) {
    // Outside check mode the call is ignored, though it still returns 0. In check mode any nonzero
    // value is stored as 1.
    if (!m_checkMode)
        return 0;
    m_checkState = check != 0 ? 1 : 0;
    if (repaint)
        InvalidateButton();
    return 0;
}

DWORD CPictureButton::SetLinkTarget(LPCSTR text) {
    std::memset(m_linkTarget, 0, sizeof(m_linkTarget));
    if (text == nullptr)
        return 0;
    // Whole characters only, so that a cut never leaves half of a double-byte
    // character before the terminator.
    const size_t length = AfxWholeCharacterLength(text, kLinkTargetMax);
    // memcpy brings no terminator; the memset above supplies it. At most 259 bytes are copied, so
    // m_linkTarget[259] stays 0.
    std::memcpy(m_linkTarget, text, length);
    return 0;
}

BOOL CPictureButton::LoadDropMenu(UINT id, HWND target) {
    // BCMenu::LoadMenu refuses while a menu is held, so the old one goes first. If the load then
    // fails, the button has no drop menu and a click falls through to the link.
    if (m_dropMenu.m_hMenu != nullptr)
        m_dropMenu.DestroyMenu();
    m_menuTarget = target;
    return m_dropMenu.LoadMenu(id);
}

// ---- pictures ------------------------------------------------------------------

HBITMAP CPictureButton::LoadPictureResource(WORD id) { return LoadPictureBitmap(id); }

HBITMAP CPictureButton::CreateTransparencyMask(HBITMAP bitmap, int width, int height, COLORREF transparent) {
    return CreatePictureMask(bitmap, width, height, transparent);
}

DWORD CPictureButton::LoadPictureBitmaps(WORD inId, COLORREF inTransparent, WORD outId, COLORREF outTransparent) {
    return AttachBitmaps(OwnedBitmap(LoadPictureResource(inId)), inTransparent,
                         OwnedBitmap(outId != 0 ? LoadPictureResource(outId) : nullptr), outTransparent);
}

DWORD CPictureButton::AttachPictureBitmaps(HBITMAP in, COLORREF inTransparent, HBITMAP out, COLORREF outTransparent) {
    // Wrapping both handles before anything can fail is what makes ownership pass to the button on
    // every path.
    return AttachBitmaps(OwnedBitmap(in), inTransparent, OwnedBitmap(out), outTransparent);
}

DWORD CPictureButton::AttachBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap out, COLORREF outTransparent) {
    // The masks are made through this callback so that a derived class's CreateTransparencyMask is
    // used, although the work is driven from m_pictures.
    const auto makeMask = [this](HBITMAP bitmap, int width, int height, COLORREF transparent) {
        return CreateTransparencyMask(bitmap, width, height, transparent);
    };
    const DWORD result =
        m_pictures.AttachBitmaps(std::move(in), inTransparent, std::move(out), outTransparent, makeMask);
    if (result == 0)
        InvalidateButton();
    return result;
}

DWORD CPictureButton::SetPictureIcons(HICON in, HICON out) {
    const DWORD result = m_pictures.SetIcons(OwnedIcon(in), OwnedIcon(out));
    InvalidateButton();
    return result;
}

// ---- attaching and the window procedure --------------------------------------

void CPictureButton::PreSubclassWindow() {
    // Must be read before ModifyStyle replaces it. BS_OWNERDRAW is 0xB and contains bit 0x2, so a
    // later read would turn check mode on for every button.
    const UINT type = GetStyle() & kButtonTypeMask;
    // One bit of the type, whatever the type's name (see kCheckModeTypeBit).
    if (type & kCheckModeTypeBit)
        m_checkMode = TRUE;
    if (type == BS_DEFPUSHBUTTON)
        m_isDefault = TRUE;
    ModifyStyle(kButtonTypeMask, BS_OWNERDRAW, SWP_FRAMECHANGED);
    m_nDpi = AfxGetWindowDpi(m_hWnd);
    CButton::PreSubclassWindow();
}

void CPictureButton::SetDpi(UINT dpi, BOOL repaint) {
    // A DPI of 0 selects the default, so the stored scale is never zero.
    m_nDpi = dpi != 0 ? dpi : kAfxDefaultDpi;
    if (repaint)
        InvalidateButton();
}

BOOL CPictureButton::PreTranslateMessage(MSG* msg) {
    // The tip window is created by the first message that passes through here, since RelayEvent
    // needs it to exist.
    EnsureToolTip();
    m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

LRESULT CPictureButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A quick second click presses the button again (a second BN_CLICKED)
    // instead of making a double click.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CPictureButton::EnsureToolTip() {
    if (m_toolTip.m_hWnd != nullptr)
        return;
    m_toolTip.Create(this, 0);
    // The tip starts inactive, so relayed mouse messages show nothing until it is activated.
    m_toolTip.Activate(FALSE);
    // Setting a maximum width also lets a tooltip break its text into several lines.
    m_toolTip.SetMaxTipWidth(400);
}

void CPictureButton::EndHover() {
    // Repaints only when a hover really ends, so handlers can call this freely without causing
    // flicker.
    if (m_flatLook && m_hovering) {
        m_hovering = FALSE;
        InvalidateButton();
    }
}

// ---- message handlers ------------------------------------------------------------

BOOL CPictureButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_cursor != nullptr) {
        ::SetCursor(m_cursor.get());
        // TRUE stops further processing, which would otherwise put the class cursor back.
        return TRUE;
    }
    return CButton::OnSetCursor(wnd, hitTest, message);
}

void CPictureButton::OnKillFocus(CWnd* newWnd) {
    CButton::OnKillFocus(newWnd);
    EndHover();
}

void CPictureButton::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    // While the mouse is captured, moves arrive even with the pointer outside the button, so the
    // window under it is looked up; WindowFromPoint wants screen coordinates. Dragging out of a
    // hovering button therefore ends the hover, and dragging back in with the button held does not
    // restart it.
    HWND under = ::WindowFromPoint(screen);
    // Dragging in with the left button held does not start the hover look.
    if ((flags & MK_LBUTTON) && !m_hovering)
        return;
    if (!m_flatLook)
        return;
    // GetActiveWindow sees only this thread's windows and returns null when none of them is
    // active; m_trackWhenInactive lifts that condition.
    const bool active = m_trackWhenInactive || ::GetActiveWindow() != nullptr;
    if (under == m_hWnd && active) {
        if (m_hovering)
            return;
        m_hovering = TRUE;
        InvalidateButton();
        // TME_LEAVE delivers a single WM_MOUSELEAVE and then lapses, so it is requested again at
        // the start of each hover.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::_TrackMouseEvent(&track);
    } else {
        EndHover();
    }
}

void CPictureButton::OnSysColorChange() {
    CButton::OnSysColorChange();
    // The saved copy of the parent's pixels still shows the old colours.
    ForgetParentBackground();
}

BOOL CPictureButton::OnClicked() {
    SetFocus();
    if (m_checkMode) {
        // Only BM_SETCHECK changes the check state.
        InvalidateButton();
        return FALSE;
    }
    if (m_dropMenu.m_hMenu != nullptr) {
        // TrackPopupMenu takes screen coordinates, as GetWindowRect returns them; left and bottom
        // place the menu directly under the button.
        CRect window;
        GetWindowRect(&window);
        // TrackPopupMenu does not return until the menu closes, so the flag covers exactly that
        // time. The repaint on each side lets the button's look follow it.
        m_menuDropped = TRUE;
        InvalidateButton();
        // The loaded menu is a bar, and its first popup is what drops. Without one the command
        // stays 0, as it does when the user dismisses the menu.
        CMenu* popup = m_dropMenu.GetSubMenu(0);
        const UINT command =
            popup ? UINT(popup->TrackPopupMenu(kDropMenuFlags, window.left, window.bottom, this, nullptr)) : 0;
        m_menuDropped = FALSE;
        InvalidateButton();
        if (command != 0) {
            // The command is posted, not sent, so this handler does not wait for the target to
            // process it. The high word of wParam is 0, as for a command chosen from a menu.
            HWND target = m_menuTarget != nullptr ? m_menuTarget : ::GetParent(m_hWnd);
            ::PostMessageW(target, WM_COMMAND, LOWORD(command), 0);
        }
    } else if (m_linkTarget[0] != '\0') {
        AfxShellOpen(m_linkTarget, SW_SHOWMAXIMIZED);
    }
    return FALSE;  // the parent gets BN_CLICKED as well
}

void CPictureButton::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CButton::OnActivate(state, other, minimized);
    // Only losing activation matters; becoming active starts no hover by itself.
    if (state == WA_INACTIVE)
        EndHover();
}

void CPictureButton::OnEnable(BOOL enable) {
    // The look changes with the state; the default processing is not used.
    InvalidateButton();
    if (enable)
        return;
    HWND parent = ::GetParent(m_hWnd);
    // GetNextDlgTabItem can return the button itself when there is no other tab stop; the parent
    // then takes the focus, so keystrokes do not go to a disabled window.
    HWND next = parent ? ::GetNextDlgTabItem(parent, m_hWnd, FALSE) : nullptr;
    if (next == nullptr || next == m_hWnd)
        next = parent;
    if (next != nullptr)
        ::SetFocus(next);
    EndHover();
}

void CPictureButton::OnCancelMode() {
    CButton::OnCancelMode();
    EndHover();
}

UINT CPictureButton::OnGetDlgCode() {
    UINT code = CButton::OnGetDlgCode();
    // The style now says only BS_OWNERDRAW, so the dialog manager learns from this code whether
    // the button is the default. It changes that with BM_SETSTYLE, which OnSetStyle records.
    code |= m_isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return code;
}

// A null brush paints nothing, so no background is filled in behind the button's own drawing.
HBRUSH CPictureButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

LRESULT CPictureButton::OnMenuChar(UINT ch, UINT flags, CMenu* menu) {
    if (BCMenu::IsMenu(menu))
        return BCMenu::FindKeyboardShortcut(ch, flags, menu);
    return CButton::OnMenuChar(ch, flags, menu);
}

void CPictureButton::OnMeasureItem(int ctlId, LPMEASUREITEMSTRUCT mis) {
    if (mis->CtlType == ODT_MENU) {
        // For an item that opens a popup, itemID carries the popup's handle instead of a command
        // id, so it is tested as a menu. Plain commands are recognised by their item data.
        HMENU asMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(mis->itemID));
        if ((::IsMenu(asMenu) && BCMenu::IsMenu(asMenu)) || BCMenu::IsKitItem(mis->itemData)) {
            m_dropMenu.MeasureItem(mis);
            return;
        }
    }
    CButton::OnMeasureItem(ctlId, mis);
}

void CPictureButton::OnDrawItem(int ctlId, LPDRAWITEMSTRUCT dis) {
    // The items of the dropped menu: the button owns the menu while it is open.
    if (dis->CtlType == ODT_MENU && BCMenu::IsKitItem(dis->itemData)) {
        // The record is found through the item data, so m_dropMenu can draw an item even if
        // another BCMenu built it.
        m_dropMenu.DrawItem(dis);
        return;
    }
    CButton::OnDrawItem(ctlId, dis);
}

LRESULT CPictureButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT type = UINT(wParam) & kButtonTypeMask;
    // Only these two types move the default flag; others leave it alone. A request for type 1 sets
    // it and is passed on as 0xB.
    if (type == BS_DEFPUSHBUTTON)
        m_isDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_isDefault = FALSE;
    // Whatever type the dialog manager sets, the button stays owner-drawn.
    return DefWindowProc(BM_SETSTYLE, (wParam & ~WPARAM(kButtonTypeMask)) | BS_OWNERDRAW, lParam);
}

LRESULT CPictureButton::OnMouseLeave(WPARAM, LPARAM) {
    // Clearing the flag lets the next OnMouseMove start a hover and request tracking again.
    EndHover();
    return 0;
}

LRESULT CPictureButton::OnSetCheck(WPARAM wParam, LPARAM) {
    // There is no third state: BST_INDETERMINATE (2) is stored as 1, so BM_GETCHECK answers 0 or
    // 1.
    SetCheckState((wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0, TRUE);
    return 0;
}

LRESULT CPictureButton::OnGetCheck(WPARAM, LPARAM) { return GetCheckState(); }

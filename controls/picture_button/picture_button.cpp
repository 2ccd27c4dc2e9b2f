#include "controls/picture_button/picture_button.h"

#include <algorithm>
#include <cstring>

#include "framework/gbk_text.h"
#include "framework/module.h"
#include "framework/shell.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr UINT kButtonTypeMask = 0x1F;
// TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD
constexpr UINT kDropMenuFlags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD;
static_assert(kDropMenuFlags == 0x0182);
constexpr size_t kLinkTargetMax = 259;

// One side pair of the 3-D edge: an upright band and a lying one in one
// colour, as thick as the rectangles are.
void EdgeBands(CDC& dc, int colorIndex, const RECT& upright, const RECT& lying) {
    const COLORREF colour = ::GetSysColor(colorIndex);
    dc.FillSolidRect(&upright, colour);
    dc.FillSolidRect(&lying, colour);
}

// `rect`'s frame, `width` pixels thick, drawn inwards.
void FrameBands(CDC& dc, CRect rect, int width, CBrush* brush) {
    for (int i = 0; i < width && !rect.IsRectEmpty(); ++i) {
        dc.FrameRect(&rect, brush);
        rect.DeflateRect(1, 1);
    }
}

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
    ReleasePictures(FALSE);
    ResetStateColors(FALSE);
    SetLinkTarget(nullptr);
}

CPictureButton::~CPictureButton() {
    m_backgroundSelected.reset();
    ReleasePictures(TRUE);
    if (m_cursor != nullptr)
        ::DestroyCursor(m_cursor);
    if (m_dropMenu.m_hMenu != nullptr)
        m_dropMenu.DestroyMenu();
}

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
    if (m_cursor != nullptr && m_cursor != cursor)
        ::DestroyCursor(m_cursor);
    m_cursor = cursor;
}

DWORD CPictureButton::SetCheckState(int check, BOOL repaint) {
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
    std::memcpy(m_linkTarget, text, length);
    return 0;
}

BOOL CPictureButton::LoadDropMenu(UINT id, HWND target) {
    if (m_dropMenu.m_hMenu != nullptr)
        m_dropMenu.DestroyMenu();
    m_menuTarget = target;
    return m_dropMenu.LoadMenu(id);
}

// ---- pictures ------------------------------------------------------------------

void CPictureButton::ReleasePictures(BOOL destroy) {
    for (PictureIcon& icon : m_icons) {
        if (!destroy)
            (void)icon.hIcon.release();
        icon = PictureIcon{};
    }
    for (PictureBitmap& bitmap : m_bitmaps) {
        if (!destroy) {
            (void)bitmap.hBitmap.release();
            (void)bitmap.hMask.release();
        }
        bitmap = PictureBitmap{};
    }
}

HBITMAP CPictureButton::CreateTransparencyMask(HBITMAP bitmap, int width, int height, COLORREF transparent) {
    HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
    if (mask == nullptr)
        return nullptr;
    CDC source;
    CDC maskDC;
    source.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CScopedSelect sourceSelected(source, bitmap);
    CScopedSelect maskSelected(maskDC, mask);

    // Colour to monochrome: the transparent colour becomes 1, all else 0.
    const COLORREF oldBk = source.SetBkColor(transparent);
    maskDC.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    // Monochrome back onto the picture: 1 turns black, 0 keeps the pixel.
    source.SetTextColor(kWhite);
    source.SetBkColor(kBlack);
    source.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);

    source.SetBkColor(oldBk);
    return mask;
}

HBITMAP CPictureButton::LoadPictureResource(WORD id) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_BITMAP);
    return static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

DWORD CPictureButton::LoadPictureBitmaps(WORD inId, COLORREF inTransparent, WORD outId, COLORREF outTransparent) {
    OwnedBitmap in(LoadPictureResource(inId));
    OwnedBitmap out(outId != 0 ? LoadPictureResource(outId) : nullptr);
    // Both were loaded here: an out bitmap the button does not take (no in
    // bitmap, or the in bitmap failed) is freed with `out`.
    return AttachOwnedBitmaps(std::move(in), inTransparent, out, outTransparent);
}

DWORD CPictureButton::AttachPictureBitmaps(HBITMAP in, COLORREF inTransparent, HBITMAP out, COLORREF outTransparent) {
    OwnedBitmap outOwned(out);
    const DWORD result = AttachOwnedBitmaps(OwnedBitmap(in), inTransparent, outOwned, outTransparent);
    // An out bitmap the call did not reach is still the caller's.
    (void)outOwned.release();
    return result;
}

DWORD CPictureButton::AttachOwnedBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap& out,
                                         COLORREF outTransparent) {
    ReleasePictures(TRUE);
    if (in != nullptr) {
        DWORD result = StorePictureBitmap(m_bitmaps[0], std::move(in), inTransparent);
        if (result == 0 && out != nullptr)
            result = StorePictureBitmap(m_bitmaps[1], std::move(out), outTransparent);
        if (result != 0) {
            ReleasePictures(TRUE);
            return result;
        }
    }
    InvalidateButton();
    return 0;
}

DWORD CPictureButton::StorePictureBitmap(PictureBitmap& entry, OwnedBitmap bitmap, COLORREF transparent) {
    entry.hBitmap = std::move(bitmap);
    entry.transparent = transparent;
    BITMAP info{};
    if (::GetObjectW(entry.hBitmap.get(), sizeof(info), &info) == 0)
        return 1;
    entry.width = info.bmWidth;
    entry.height = info.bmHeight;
    entry.hMask.reset(CreateTransparencyMask(entry.hBitmap.get(), entry.width, entry.height, entry.transparent));
    return entry.hMask != nullptr ? 0 : 2;
}

DWORD CPictureButton::SetPictureIcons(HICON in, HICON out) {
    for (PictureIcon& icon : m_icons) icon = PictureIcon{};
    // Both pass to the button, whatever happens: one that is not stored goes
    // with its owner here.
    OwnedIcon given[2] = {OwnedIcon(in), OwnedIcon(out)};
    for (int i = 0; i < 2 && given[i] != nullptr; ++i) {
        PictureIcon& entry = m_icons[i];
        entry.hIcon = std::move(given[i]);
        ICONINFO info{};
        if (!::GetIconInfo(entry.hIcon.get(), &info)) {
            SetPictureIcons(nullptr, nullptr);
            return 1;
        }
        const OwnedBitmap color(info.hbmColor);
        const OwnedBitmap mask(info.hbmMask);
        BITMAP bits{};
        ::GetObjectW(color ? color.get() : mask.get(), sizeof(bits), &bits);
        entry.width = bits.bmWidth;
        // A monochrome icon keeps its image and mask one above the other.
        entry.height = color ? bits.bmHeight : bits.bmHeight / 2;
    }
    InvalidateButton();
    return 0;
}

int CPictureButton::ChooseEntry(bool outPresent, BOOL pushed) const {
    const bool in = m_checkMode ? pushed != FALSE : (pushed || m_hovering);
    if (in)
        return 0;
    return outPresent ? 1 : 0;
}

CRect CPictureButton::PlacePicture(BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, int width,
                                   int height) const {
    CRect client = item;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    PicturePlacement placement{
        m_pictureAlign, captionPresent != FALSE, pushed != FALSE, m_checkMode != FALSE, width, height, client.right,
        m_nDpi};
    return CRect(PlacePictureRect(placement, item, caption));
}

void CPictureButton::DrawPictureBitmap(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed,
                                       BOOL disabled) {
    const PictureBitmap& entry = m_bitmaps[ChooseEntry(m_bitmaps[1].hBitmap != nullptr, pushed)];
    const int w = entry.width;
    const int h = entry.height;
    const CRect pic = PlacePicture(captionPresent, item, caption, pushed, w, h);

    CDC pictureDC;
    pictureDC.CreateCompatibleDC(dc);
    CScopedSelect pictureSelected(pictureDC, entry.hBitmap.get());
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    CScopedSelect maskSelected(maskDC, entry.hMask.get());

    if (disabled && m_grayDisabledPicture) {
        CBitmap work;
        work.CreateCompatibleBitmap(dc, w, h);
        {
            CDC workDC;
            workDC.CreateCompatibleDC(dc);
            CScopedSelect workSelected(workDC, work);
            // The whole work bitmap starts white, so that the transparent area
            // stays white (and so invisible to the embossing) however the
            // picture is placed.
            const CRect white(0, 0, std::max<LONG>(pic.right + 1, w), std::max<LONG>(pic.bottom + 1, h));
            CBrush whiteBrush(kWhite);
            workDC.FillRect(&white, &whiteBrush);
            const COLORREF oldBk = workDC.SetBkColor(kWhite);
            workDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, SRCAND);
            workDC.BitBlt(0, 0, w, h, &pictureDC, 0, 0, SRCPAINT);
            workDC.SetBkColor(oldBk);
        }
        dc->DrawState(CPoint(pic.left, pic.top), CSize(w, h), static_cast<HBITMAP>(work), DSS_DISABLED);
    } else {
        // The caller has set the background colour to white and the text
        // colour is black: the mask's transparent pixels keep the face.
        dc->BitBlt(pic.left, pic.top, w, h, &maskDC, 0, 0, SRCAND);
        dc->BitBlt(pic.left, pic.top, w, h, &pictureDC, 0, 0, SRCPAINT);
    }
}

void CPictureButton::DrawPictureIcon(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed,
                                     BOOL disabled) {
    const PictureIcon& entry = m_icons[ChooseEntry(m_icons[1].hIcon != nullptr, pushed)];
    const CRect pic = PlacePicture(captionPresent, item, caption, pushed, entry.width, entry.height);
    // The icon keeps its own size, its top-left corner at the picture's place.
    dc->DrawState(CPoint(pic.left, pic.top), CSize(entry.width, entry.height), entry.hIcon.get(),
                  disabled ? UINT(DSS_DISABLED) : 0u);
}

// ---- drawing -------------------------------------------------------------------

PictureButtonState CPictureButton::StateOf(UINT itemState) const {
    PictureButtonState s;
    s.checkMode = m_checkMode != FALSE;
    s.selected = (itemState & ODS_SELECTED) != 0;
    s.checked = m_checkState == 1;
    s.menuDropped = m_dropMenu.m_hMenu != nullptr && m_menuDropped;
    s.focus = (itemState & ODS_FOCUS) != 0;
    s.noFocusRect = (itemState & ODS_NOFOCUSRECT) != 0;
    s.isDefault = m_isDefault != FALSE;
    s.flatLook = m_flatLook != FALSE;
    s.flatBorder = m_flatBorder != FALSE;
    s.hovering = m_hovering != FALSE;
    s.parentBackground = m_parentBackground != FALSE;
    s.flatFocusMark = m_flatFocusMark != FALSE;
    return s;
}

void CPictureButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    const CRect item(dis->rcItem);
    const PictureButtonLook look = ChoosePictureLook(StateOf(dis->itemState));
    m_pushedLook = look.pushed;
    m_hasFocus = dis->itemState & ODS_FOCUS;
    m_grayed = dis->itemState & ODS_DISABLED;

    const int line = AfxScaleForDpi(1, m_nDpi);
    dc.SetBkMode(TRANSPARENT);
    CRect face = item;
    if (look.blackFrame) {
        CBrush black(kBlack);
        FrameBands(dc, face, line, &black);
        face.DeflateRect(line, line);
    }
    if (look.parentFace)
        CopyParentBackground(&dc);
    else
        PaintFace(&dc, face);
    DrawEdge(dc, face, look.edge);

    CString caption;
    if (m_hWnd != nullptr)
        GetWindowText(caption);
    CRect text = item;
    DrawPictures(dc, !caption.IsEmpty(), item, text);
    if (!caption.IsEmpty())
        DrawCaption(dc, caption, text, look);

    if (look.focusMark) {
        CRect focus = face;
        const int inset = AfxScaleForDpi(3, m_nDpi);
        focus.DeflateRect(inset, inset);
        for (int i = 0; i < line && !focus.IsRectEmpty(); ++i) {
            ::DrawFocusRect(dc, &focus);
            focus.DeflateRect(1, 1);
        }
    }
}

void CPictureButton::DrawEdge(CDC& dc, const CRect& face, PictureEdge edge) {
    switch (edge) {
        case PictureEdge::None:
            break;
        case PictureEdge::Flat:
            PaintEdge(&dc, face);
            break;
        case PictureEdge::ShadowFrame: {
            CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
            FrameBands(dc, face, AfxScaleForDpi(1, m_nDpi), &shadow);
            break;
        }
        case PictureEdge::ThreeD: {
            // Two bands of a raised edge, each one pixel at 96 DPI: light top
            // and left outside, lighter inside; dark bottom and right.
            const LONG l = face.left, t = face.top, r = face.right, b = face.bottom;
            const LONG w = AfxScaleForDpi(1, m_nDpi);
            EdgeBands(dc, COLOR_BTNHIGHLIGHT, {l, t, l + w, b}, {l, t, r, t + w});
            EdgeBands(dc, COLOR_3DLIGHT, {l + w, t + w, l + 2 * w, b}, {l + w, t + w, r, t + 2 * w});
            EdgeBands(dc, COLOR_3DDKSHADOW, {r - w, t, r, b}, {l, b - w, r - w, b});
            EdgeBands(dc, COLOR_BTNSHADOW, {r - 2 * w, t + w, r - w, b - w}, {l + w, b - 2 * w, r - 2 * w, b - w});
            break;
        }
    }
}

void CPictureButton::DrawPictures(CDC& dc, BOOL captionPresent, const CRect& item, CRect& caption) {
    if (m_icons[0].hIcon != nullptr)
        DrawPictureIcon(&dc, captionPresent, item, caption, m_pushedLook, m_grayed);
    if (m_bitmaps[0].hBitmap != nullptr) {
        dc.SetBkColor(kWhite);
        DrawPictureBitmap(&dc, captionPresent, item, caption, m_pushedLook, m_grayed);
    }
}

void CPictureButton::DrawCaption(CDC& dc, const CString& caption, CRect& text, const PictureButtonLook& look) {
    const int shift = AfxScaleForDpi(1, m_nDpi);
    if (look.shifted)
        text.OffsetRect(shift, shift);
    const CRect room = text;
    // Beside a picture on the right the caption stands against the picture;
    // everywhere else it is centred in the room left to it.
    const bool right = m_pictureAlign == PictureRight;
    const UINT align = right ? DT_RIGHT : DT_CENTER;
    dc.DrawText(caption, &text, DT_CALCRECT | DT_WORDBREAK | align);
    const int dx = right ? room.Width() - text.Width() : (room.Width() - text.Width()) / 2;
    text.OffsetRect(dx, (room.Height() - text.Height()) / 2);
    dc.SetBkMode(TRANSPARENT);
    if (m_grayed) {
        text.OffsetRect(shift, shift);
        dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
        text.OffsetRect(-shift, -shift);
        dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
    } else {
        dc.SetTextColor(m_stateColors[look.captionRow][1]);
        dc.SetBkColor(m_stateColors[look.captionRow][0]);
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
    }
}

DWORD CPictureButton::PaintFace(CDC* dc, const CRect& rect) {
    CBrush brush(m_stateColors[PictureFaceRow(m_hovering, m_pushedLook, m_hasFocus)][0]);
    dc->FillRect(&rect, &brush);
    return 0;
}

DWORD CPictureButton::PaintEdge(CDC* dc, const CRect& rect) {
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF topLeft = m_pushedLook ? shadow : highlight;
    const COLORREF bottomRight = m_pushedLook ? highlight : shadow;
    CRect band = rect;
    for (int i = 0; i < AfxScaleForDpi(1, m_nDpi) && !band.IsRectEmpty(); ++i) {
        dc->Draw3dRect(&band, topLeft, bottomRight);
        band.DeflateRect(1, 1);
    }
    return 0;
}

void CPictureButton::CopyParentBackground(CDC* dc) {
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    CClientDC parentDC(parent);
    CRect client;
    GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    parent->ScreenToClient(&window);
    const int w = client.Width();
    const int h = client.Height();
    if (m_backgroundDC.m_hDC == nullptr) {
        m_backgroundDC.CreateCompatibleDC(&parentDC);
        m_backgroundBitmap.CreateCompatibleBitmap(&parentDC, w, h);
        m_backgroundSelected.emplace(m_backgroundDC, m_backgroundBitmap);
        m_backgroundDC.BitBlt(0, 0, w, h, &parentDC, window.left, window.top, SRCCOPY);
    }
    dc->BitBlt(0, 0, w, h, &m_backgroundDC, 0, 0, SRCCOPY);
}

// ---- attaching and the window procedure ----------------------------------------

void CPictureButton::PreSubclassWindow() {
    const UINT lowByte = GetStyle() & 0xFF;
    const UINT type = lowByte & kButtonTypeMask;
    if (lowByte & 2)
        m_checkMode = TRUE;
    if (type == BS_DEFPUSHBUTTON)
        m_isDefault = TRUE;
    ModifyStyle(kButtonTypeMask, BS_OWNERDRAW, SWP_FRAMECHANGED);
    m_nDpi = AfxGetWindowDpi(m_hWnd);
    CButton::PreSubclassWindow();
}

void CPictureButton::SetDpi(UINT dpi, BOOL repaint) {
    m_nDpi = dpi != 0 ? dpi : kAfxDefaultDpi;
    if (repaint)
        InvalidateButton();
}

BOOL CPictureButton::PreTranslateMessage(MSG* msg) {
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
    m_toolTip.Activate(FALSE);
    m_toolTip.SetMaxTipWidth(400);
}

void CPictureButton::EndHover() {
    if (m_flatLook && m_hovering) {
        m_hovering = FALSE;
        InvalidateButton();
    }
}

// ---- message handlers ------------------------------------------------------------

BOOL CPictureButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_cursor != nullptr) {
        ::SetCursor(m_cursor);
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
    HWND under = ::WindowFromPoint(screen);
    // Dragging in with the left button held does not start the hover look.
    if ((flags & MK_LBUTTON) && !m_hovering)
        return;
    if (!m_flatLook)
        return;
    const bool active = m_trackWhenInactive || ::GetActiveWindow() != nullptr;
    if (under == m_hWnd && active) {
        if (m_hovering)
            return;
        m_hovering = TRUE;
        InvalidateButton();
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
    m_backgroundSelected.reset();
    m_backgroundDC.DeleteDC();
    m_backgroundBitmap.DeleteObject();
}

BOOL CPictureButton::OnClicked() {
    SetFocus();
    if (m_checkMode) {
        // Only BM_SETCHECK changes the check state.
        InvalidateButton();
        return FALSE;
    }
    if (m_dropMenu.m_hMenu != nullptr) {
        CRect window;
        GetWindowRect(&window);
        m_menuDropped = TRUE;
        InvalidateButton();
        CMenu* popup = m_dropMenu.GetSubMenu(0);
        const UINT command =
            popup ? UINT(popup->TrackPopupMenu(kDropMenuFlags, window.left, window.bottom, this, nullptr)) : 0;
        m_menuDropped = FALSE;
        InvalidateButton();
        if (command != 0) {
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
    if (state == WA_INACTIVE)
        EndHover();
}

void CPictureButton::OnEnable(BOOL enable) {
    // The look changes with the state; the default processing is not used.
    InvalidateButton();
    if (enable)
        return;
    HWND parent = ::GetParent(m_hWnd);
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
    code |= m_isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return code;
}

HBRUSH CPictureButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

LRESULT CPictureButton::OnMenuChar(UINT ch, UINT flags, CMenu* menu) {
    if (BCMenu::IsMenu(menu))
        return BCMenu::FindKeyboardShortcut(ch, flags, menu);
    return CButton::OnMenuChar(ch, flags, menu);
}

void CPictureButton::OnMeasureItem(int ctlId, LPMEASUREITEMSTRUCT mis) {
    if (mis->CtlType == ODT_MENU) {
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
        m_dropMenu.DrawItem(dis);
        return;
    }
    CButton::OnDrawItem(ctlId, dis);
}

LRESULT CPictureButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT type = UINT(wParam) & kButtonTypeMask;
    if (type == BS_DEFPUSHBUTTON)
        m_isDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_isDefault = FALSE;
    // Whatever type the dialog manager sets, the button stays owner-drawn.
    return DefWindowProc(BM_SETSTYLE, (wParam & ~WPARAM(kButtonTypeMask)) | BS_OWNERDRAW, lParam);
}

LRESULT CPictureButton::OnMouseLeave(WPARAM, LPARAM) {
    EndHover();
    return 0;
}

LRESULT CPictureButton::OnSetCheck(WPARAM wParam, LPARAM) {
    SetCheckState((wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0, TRUE);
    return 0;
}

LRESULT CPictureButton::OnGetCheck(WPARAM, LPARAM) { return GetCheckState(); }

/*
 * Paints one owner-draw request. DrawItem turns the request's state bits and the button's own
 * settings into a look, and keeps the pressed, focus and grayed parts of it in members, because
 * PaintFace, PaintEdge and DrawCaption read those members instead of taking the look as a
 * parameter. The drawing order matters, since each layer covers the one before. The pictures also
 * come before the caption because placing them cuts down the rectangle that the caption is then
 * laid out in. A copy of the parent's pixels is the one drawing result kept from pass to pass,
 * until ForgetParentBackground drops it.
 */
#include "controls/picture_button/picture_button.h"

#include <algorithm>

// The drawing pass of CPictureButton: the look is worked out from the state
// (picture_look), then drawn layer by layer: the frame, the face, the edge,
// the picture (picture_place says where), the caption and the focus mark.

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One side pair of the 3-D edge: an upright band and a lying one in one
// colour, as thick as the rectangles are.
void EdgeBands(CDC& dc, int colorIndex, const RECT& upright, const RECT& lying) {
    const COLORREF colour = ::GetSysColor(colorIndex);
    dc.FillSolidRect(&upright, colour);
    dc.FillSolidRect(&lying, colour);
}

// `rect`'s frame, `width` pixels thick, drawn inwards.
void FrameBands(CDC& dc, CRect rect, int width, CBrush* brush) {
    // FrameRect draws a frame one unit thick, so a thicker one is built from nested frames. `rect`
    // is a copy, and the loop ends early once a small rectangle is used up.
    for (int i = 0; i < width && !rect.IsRectEmpty(); ++i) {
        dc.FrameRect(&rect, brush);
        rect.DeflateRect(1, 1);
    }
}

}  // namespace

PictureButtonState CPictureButton::StateOf(UINT itemState) const {
    PictureButtonState s;
    s.checkMode = m_checkMode != FALSE;
    s.selected = (itemState & ODS_SELECTED) != 0;
    // Only check state 1 counts as checked; any other value leaves a check box looking unpressed
    // unless it is being held down.
    s.checked = m_checkState == 1;
    // The flag alone is not enough: without a menu attached the button does not look dropped.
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
    // These three have to be set before any layer is drawn: PaintFace and PaintEdge read the
    // first, PaintFace the second and DrawCaption the third.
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
    // Pictures and caption are laid out in the whole item, not in the face, so they stay where
    // they are when the focus adds the black frame and shrinks the face.
    CRect text = item;
    // Called without a caption too; `text` comes back without the room that the pictures take.
    DrawPictures(dc, !caption.IsEmpty(), item, text);
    if (!caption.IsEmpty())
        DrawCaption(dc, caption, text, look);

    if (look.focusMark) {
        CRect focus = face;
        const int inset = AfxScaleForDpi(3, m_nDpi);
        focus.DeflateRect(inset, inset);
        // DrawFocusRect inverts pixels, so drawing the same rectangle twice would erase it. Each
        // pass is therefore one pixel further in than the last.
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
            // The dark bands are drawn last and so win the shared corners. For a face of 0,0 to
            // 100,30 and w = 1, the highlight covers row 0 up to x = 100, then the dark shadow at
            // x = 99 takes the top right corner and the one in row 29 takes the bottom left.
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
    // Icons and bitmaps can both be present, since SetIcons keeps the bitmaps. The icon is then
    // drawn first, and each of the two takes its own room from `caption`.
    if (m_pictures.icons[0].hIcon != nullptr)
        DrawPictureIcon(&dc, captionPresent, item, caption, m_pushedLook, m_grayed);
    if (m_pictures.bitmaps[0].hBitmap != nullptr) {
        // Blitting a monochrome mask to a colour DC turns its 1 bits into the background colour.
        // DrawPictureBitmap relies on that being white, so that the transparent pixels survive its
        // SRCAND step.
        dc.SetBkColor(kWhite);
        DrawPictureBitmap(&dc, captionPresent, item, caption, m_pushedLook, m_grayed);
    }
}

// Picks entry 0 or 1 of a picture pair. Hovering counts for a push button only: an unchecked check
// box under the pointer still shows entry 1. Without an "out" picture entry 0 serves every state.
int CPictureButton::ChooseEntry(bool outPresent, BOOL pushed) const {
    const bool in = m_checkMode ? pushed != FALSE : (pushed || m_hovering);
    if (in)
        return 0;
    return outPresent ? 1 : 0;
}

CRect CPictureButton::PlacePicture(BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, int width,
                                   int height) const {
    // Only the client's right edge is used, to place a picture on the right; without a window the
    // item's right edge stands in for it.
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
    // A kept bitmap always has its mask, because AttachBitmaps drops all pictures when one cannot
    // be made. The drawing below also needs the bitmap's transparent pixels to be black already,
    // as CreatePictureMask leaves them; a button's own mask maker has to do the same.
    const PictureBitmap& entry = m_pictures.bitmaps[ChooseEntry(m_pictures.bitmaps[1].hBitmap != nullptr, pushed)];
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
            // The inner block ends the selection before DrawState gets the bitmap, as a bitmap can
            // be selected into only one DC at a time.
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
            // SRCAND keeps the white where the mask is 1 and clears the rest to black; SRCPAINT
            // then adds the picture. A transparent pixel ends as white OR black = white, an opaque
            // one as black OR its colour = its colour.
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
    const PictureIcon& entry = m_pictures.icons[ChooseEntry(m_pictures.icons[1].hIcon != nullptr, pushed)];
    const CRect pic = PlacePicture(captionPresent, item, caption, pushed, entry.width, entry.height);
    // The icon keeps its own size, its top-left corner at the picture's place.
    dc->DrawState(CPoint(pic.left, pic.top), CSize(entry.width, entry.height), entry.hIcon.get(),
                  disabled ? UINT(DSS_DISABLED) : 0u);
}

void CPictureButton::DrawCaption(CDC& dc, const CString& caption, CRect& text, const PictureButtonLook& look) {
    const int shift = AfxScaleForDpi(1, m_nDpi);
    if (look.shifted)
        text.OffsetRect(shift, shift);
    // DT_CALCRECT overwrites `text` with the measured size, so the available room is kept for the
    // alignment below. It is taken after the pressed shift and so moves with it.
    const CRect room = text;
    // Beside a picture on the right the caption stands against the picture;
    // everywhere else it is centred in the room left to it.
    const bool right = m_pictureAlign == PictureRight;
    const UINT align = right ? DT_RIGHT : DT_CENTER;
    dc.DrawText(caption, &text, DT_CALCRECT | DT_WORDBREAK | align);
    // In a room 80 wide and 30 high, a text of 50 by 16 moves right by 15 when centred or by 30
    // when set against the picture, and down by 7 in both cases.
    const int dx = right ? room.Width() - text.Width() : (room.Width() - text.Width()) / 2;
    text.OffsetRect(dx, (room.Height() - text.Height()) / 2);
    dc.SetBkMode(TRANSPARENT);
    if (m_grayed) {
        // The embossed look is two copies of the text: a light one shifted right and down, then
        // the shadow-coloured one over it at the true place. In the other order the light copy
        // would cover the dark one.
        text.OffsetRect(shift, shift);
        dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
        text.OffsetRect(-shift, -shift);
        dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
    } else {
        // Column 1 of a colour row is the text colour; column 0 is the one that PaintFace fills
        // the face with.
        dc.SetTextColor(m_stateColors[look.captionRow][1]);
        dc.SetBkColor(m_stateColors[look.captionRow][0]);
        dc.DrawText(caption, &text, DT_WORDBREAK | align);
    }
}

DWORD CPictureButton::PaintFace(CDC* dc, const CRect& rect) {
    // The row is worked out again from the members, so m_pushedLook and m_hasFocus must belong to
    // the current pass.
    CBrush brush(m_stateColors[PictureFaceRow(m_hovering, m_pushedLook, m_hasFocus)][0]);
    dc->FillRect(&rect, &brush);
    return 0;
}

DWORD CPictureButton::PaintEdge(CDC* dc, const CRect& rect) {
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Swapping the two colours is what makes the edge look sunken instead of raised.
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
    // The button's window rectangle comes in screen coordinates, while the parent's DC is read in
    // the parent's client coordinates.
    parent->ScreenToClient(&window);
    const int w = client.Width();
    const int h = client.Height();
    // The parent is read once and later passes reuse the copy. It keeps the size and content of
    // that first time, so after a change to either, ForgetParentBackground has to run before the
    // next drawing.
    if (m_backgroundDC.m_hDC == nullptr) {
        m_backgroundDC.CreateCompatibleDC(&parentDC);
        m_backgroundBitmap.CreateCompatibleBitmap(&parentDC, w, h);
        m_backgroundSelected.emplace(m_backgroundDC, m_backgroundBitmap);
        m_backgroundDC.BitBlt(0, 0, w, h, &parentDC, window.left, window.top, SRCCOPY);
    }
    dc->BitBlt(0, 0, w, h, &m_backgroundDC, 0, 0, SRCCOPY);
}

void CPictureButton::ForgetParentBackground() {
    // The order matters: the selection needs a living DC to put the old bitmap back, and a bitmap
    // cannot be deleted while it is still selected. An empty DC then makes CopyParentBackground
    // take a new copy.
    m_backgroundSelected.reset();
    m_backgroundDC.DeleteDC();
    m_backgroundBitmap.DeleteObject();
}

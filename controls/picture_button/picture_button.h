// CPictureButton: an owner-drawn push button that shows a picture (a bitmap
// with one transparent colour, or an icon) and an optional caption, looks flat
// or 3-D, follows the mouse pointer, and on a click can drop a menu or open a
// link before its parent gets the usual BN_CLICKED.
//
// Attach it to a button control (DDX_Control or SubclassWindow): whatever the
// control's type, it becomes BS_OWNERDRAW, and BS_DEFPUSHBUTTON makes it the
// default button. Check-box mode follows one bit of the type, bit 1 (0x2,
// kCheckModeTypeBit), not the check-box types as such: BS_CHECKBOX,
// BS_AUTOCHECKBOX and BS_AUTO3STATE turn it on, and so do BS_GROUPBOX,
// BS_PUSHBOX, BS_OWNERDRAW and the command links; BS_3STATE and the radio
// buttons do not.
//
// The button's job is split by file: picture_button.cpp its settings and its
// behaviour (the messages), picture_paint.cpp its drawing pass, picture_look
// and picture_place the pure decisions that pass takes, picture_images the
// pictures it owns.
#pragma once

#include <optional>

#include "controls/menu_kit/bcmenu.h"
#include "controls/picture_button/picture_images.h"
#include "controls/picture_button/picture_look.h"
#include "controls/picture_button/picture_place.h"
#include "framework/controls.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

// The bit of a button control's type that turns check-box mode on.
constexpr UINT kCheckModeTypeBit = 0x2;

class CPictureButton : public CButton {
public:
    // The rows of the colour table.
    enum StateRow { StateIn = ColorRowIn, StateOut = ColorRowOut, StateFocus = ColorRowFocus };

    CPictureButton();
    ~CPictureButton() override;

    // ---- pictures
    // Loads bitmap resources `inId` and (when not 0) `outId` and attaches them.
    DWORD LoadPictureBitmaps(WORD inId, COLORREF inTransparent, WORD outId, COLORREF outTransparent);
    // Takes the bitmaps: both pass to the button, whatever happens (the out
    // bitmap, which may be null, is used only beside an in bitmap). Every
    // earlier picture, icons included, is destroyed first; then the masks are
    // built and the button repaints. 0 done (a null in bitmap leaves no
    // picture); 1 a bitmap's information cannot be read; 2 no mask; on a
    // failure the button keeps no picture.
    DWORD AttachPictureBitmaps(HBITMAP in, COLORREF inTransparent, HBITMAP out, COLORREF outTransparent);
    // Takes the icons: both pass to the button, whatever happens (`out` may be
    // null), in place of the earlier icons; bitmaps are kept. 0 done; 1 an
    // icon cannot be read.
    DWORD SetPictureIcons(HICON in, HICON out);

    // ---- looks and modes; with repaint, the button is invalidated
    DWORD ShowFlatBorder(BOOL show, BOOL repaint);
    DWORD ResetStateColors(BOOL repaint);
    DWORD SetStateColor(int row, COLORREF background, COLORREF text, BOOL repaint);
    COLORREF GetStateBackground(int row) const { return m_stateColors[row][0]; }
    COLORREF GetStateText(int row) const { return m_stateColors[row][1]; }
    void SetFlatLook(BOOL flat, BOOL repaint);
    void SetParentBackground(BOOL on, BOOL repaint);
    void SetGrayDisabledPicture(BOOL on, BOOL repaint);
    void SetPictureAlign(unsigned char align, BOOL repaint);
    void SetFlatFocusMark(BOOL on, BOOL repaint);
    void SetTrackWhenInactive(BOOL on) { m_trackWhenInactive = on; }
    // The button takes the cursor and destroys it (and any earlier one).
    void SetPictureCursor(HCURSOR cursor);

    // ---- scale
    // The DPI the button draws at: the window's when it is bound, then what
    // SetDpi gives (a move to a monitor of another scale). Its edges, frames,
    // focus mark and gaps are given at 96 DPI and scale with it; pictures are
    // drawn at their own size, never stretched: give it pictures for its DPI.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi, BOOL repaint);

    // ---- check state (check-box mode only)
    DWORD SetCheckState(int check, BOOL repaint);
    int GetCheckState() const { return m_checkState; }

    // ---- click actions
    // The text the click opens; null clears it. At most 259 bytes are kept,
    // never half of a double-byte character.
    DWORD SetLinkTarget(LPCSTR text);
    LPCSTR GetLinkTarget() const { return m_linkTarget; }
    // The drop-down menu: build it here (BCMenu::LoadMenu or CreateMenu with
    // AppendPopup/AppendItem); the click drops its first popup.
    BCMenu& GetDropMenu() { return m_dropMenu; }
    // Loads menu resource `id` as the drop-down menu; TRUE when loaded.
    BOOL LoadDropMenu(UINT id, HWND target);
    // Where the chosen command goes; null means the button's parent.
    void SetMenuTarget(HWND target) { m_menuTarget = target; }

    // ---- overrides
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    // Fills the face; a derived class may replace it. Always 0.
    virtual DWORD PaintFace(CDC* dc, const CRect& rect);
    // Draws the flat-look edge (raised, sunken while pressed). Always 0.
    virtual DWORD PaintEdge(CDC* dc, const CRect& rect);

    // ---- pictures (picture_button.cpp; what they own: picture_images.h)
    // Where LoadPictureBitmaps gets a bitmap resource (LoadPictureBitmap).
    // Null when there is none.
    virtual HBITMAP LoadPictureResource(WORD id);
    // The mask AttachPictureBitmaps builds for a bitmap (CreatePictureMask).
    virtual HBITMAP CreateTransparencyMask(HBITMAP bitmap, int width, int height, COLORREF transparent);
    // Takes both bitmaps into the pictures and repaints when that worked.
    DWORD AttachBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap out, COLORREF outTransparent);

    // ---- the drawing pass (picture_paint.cpp): the look is chosen, then
    // drawn layer by layer
    PictureButtonState StateOf(UINT itemState) const;
    // Entry 0 (In) or 1 (Out) of a pair, for the pressed look `pushed`.
    int ChooseEntry(bool outPresent, BOOL pushed) const;
    CRect PlacePicture(BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, int width,
                       int height) const;
    void DrawEdge(CDC& dc, const CRect& face, PictureEdge edge);
    void DrawPictures(CDC& dc, BOOL captionPresent, const CRect& item, CRect& caption);
    void DrawPictureBitmap(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, BOOL disabled);
    void DrawPictureIcon(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, BOOL disabled);
    void DrawCaption(CDC& dc, const CString& caption, CRect& text, const PictureButtonLook& look);
    void CopyParentBackground(CDC* dc);
    // Forgets the copy of the parent's pixels (the colours changed).
    void ForgetParentBackground();

    // ---- behaviour (picture_button.cpp)
    // InvalidateRect of the whole button with erase, once it has a window.
    void InvalidateButton();
    void EndHover();
    void EnsureToolTip();

    // ---- message handlers
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnClicked();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnCancelMode();
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    afx_msg void OnMeasureItem(int ctlId, LPMEASUREITEMSTRUCT mis);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDrawItem(int ctlId, LPDRAWITEMSTRUCT dis);
    DECLARE_MESSAGE_MAP()

    BOOL m_parentBackground = FALSE;
    BOOL m_flatLook = TRUE;
    BOOL m_checkMode = FALSE;
    BOOL m_grayDisabledPicture = TRUE;
    BOOL m_hovering = FALSE;
    BOOL m_pushedLook = FALSE;
    UINT m_hasFocus = 0;
    UINT m_grayed = 0;
    BOOL m_isDefault = FALSE;
    unsigned char m_pictureAlign = PictureLeft;
    BOOL m_flatBorder = TRUE;
    BOOL m_flatFocusMark = FALSE;
    COLORREF m_stateColors[3][2] = {};  // per row: background, text
    HWND m_menuTarget = nullptr;
    BOOL m_menuDropped = FALSE;
    BCMenu m_dropMenu;
    OwnedCursor m_cursor;
    CToolTipCtrl m_toolTip;
    // The parent's pixels behind the button, copied once: the bitmap stays
    // selected into the DC until either goes.
    CDC m_backgroundDC;
    CBitmap m_backgroundBitmap;
    std::optional<CScopedSelect> m_backgroundSelected;
    BOOL m_trackWhenInactive = TRUE;
    UINT m_nDpi = kAfxDefaultDpi;
    int m_checkState = 0;
    char m_linkTarget[260] = {};
    PictureImages m_pictures;
};

// CPictureButton: an owner-drawn push button that shows a picture (a bitmap
// with one transparent colour, or an icon) and an optional caption, looks flat
// or 3-D, follows the mouse pointer, and on a click can drop a menu or open a
// link before its parent gets the usual BN_CLICKED.
//
// Attach it to a button control (DDX_Control or SubclassWindow): whatever the
// control's type, it becomes BS_OWNERDRAW; a check-box style turns check-box
// mode on and BS_DEFPUSHBUTTON makes it the default button.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "controls/menu_kit/bcmenu.h"
#include "controls/picture_button/picture_look.h"
#include "controls/picture_button/picture_place.h"
#include "framework/controls.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

class CPictureButton : public CButton {
public:
    // The rows of the colour table.
    enum StateRow { StateIn = ColorRowIn, StateOut = ColorRowOut, StateFocus = ColorRowFocus };

    CPictureButton();
    ~CPictureButton() override;

    // ---- pictures
    // Loads bitmap resources `inId` and (when not 0) `outId` and attaches them.
    DWORD LoadPictureBitmaps(WORD inId, COLORREF inTransparent, WORD outId, COLORREF outTransparent);
    // Takes the bitmaps (they pass to the button), builds their masks and
    // repaints. 0 done; 1 a bitmap's information cannot be read; 2 no mask.
    // Every earlier picture, icons included, is destroyed first.
    DWORD AttachPictureBitmaps(HBITMAP in, COLORREF inTransparent, HBITMAP out, COLORREF outTransparent);
    // Takes the icons (they pass to the button; `out` may be null) in place of
    // the earlier icons; bitmaps are kept. 0 done; 1 an icon cannot be read.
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

    // The button's pictures own their handles: each is freed when its entry
    // is emptied or the button goes.
    struct FreeBitmap {
        void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
    };
    struct FreeIcon {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, FreeBitmap>;
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, FreeIcon>;

    struct PictureIcon {
        OwnedIcon hIcon;
        int width = 0;
        int height = 0;
    };
    struct PictureBitmap {
        OwnedBitmap hBitmap;
        int width = 0;
        int height = 0;
        OwnedBitmap hMask;
        COLORREF transparent = 0;
    };

    // Empties every picture entry, freeing the handles when `destroy` is set
    // (and forgetting them otherwise).
    void ReleasePictures(BOOL destroy);
    // Where LoadPictureBitmaps gets a bitmap resource: LoadImage from the
    // module that holds it. Null when there is none.
    virtual HBITMAP LoadPictureResource(WORD id);
    // The monochrome mask of `bitmap` (1 where it has the transparent colour),
    // which also turns those pixels of the bitmap black. Null when it cannot
    // be made.
    virtual HBITMAP CreateTransparencyMask(HBITMAP bitmap, int width, int height, COLORREF transparent);
    // Takes `in` and, once `in` is stored, `out`: an out bitmap the call does
    // not reach stays with `out`. Returns as AttachPictureBitmaps.
    DWORD AttachOwnedBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap& out, COLORREF outTransparent);
    // Stores `bitmap` in `entry` and builds its mask: 0, or 1 when its
    // information cannot be read, 2 when it gets no mask.
    DWORD StorePictureBitmap(PictureBitmap& entry, OwnedBitmap bitmap, COLORREF transparent);
    // Entry 0 (In) or 1 (Out) of a pair, for the pressed look `pushed`.
    int ChooseEntry(bool outPresent, BOOL pushed) const;
    // InvalidateRect of the whole button with erase, once it has a window.
    void InvalidateButton();
    CRect PlacePicture(BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, int width,
                       int height) const;
    void DrawPictureBitmap(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, BOOL disabled);
    void DrawPictureIcon(CDC* dc, BOOL captionPresent, const CRect& item, CRect& caption, BOOL pushed, BOOL disabled);
    // The drawing pass, layer by layer, after the look is chosen.
    PictureButtonState StateOf(UINT itemState) const;
    void DrawEdge(CDC& dc, const CRect& face, PictureEdge edge);
    void DrawPictures(CDC& dc, BOOL captionPresent, const CRect& item, CRect& caption);
    void DrawCaption(CDC& dc, const CString& caption, CRect& text, const PictureButtonLook& look);
    void CopyParentBackground(CDC* dc);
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
    HCURSOR m_cursor = nullptr;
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
    PictureIcon m_icons[2];
    PictureBitmap m_bitmaps[2];
};

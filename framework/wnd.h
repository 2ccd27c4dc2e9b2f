// CWnd: a window and its object (attaching, subclassing, the framework's window
// procedure, message routing and reflection, the thin operations), and the
// device contexts of a window (CPaintDC, CClientDC, CWindowDC). The maps a
// window's messages go through are in message_map.h; the handle maps that
// find a window's object, and the temporaries, in handlemap.h.
#pragma once

#include <cassert>

#include "base/codepage.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/message_map.h"
#include "framework/platform.h"
#include "framework/string.h"
#include "framework/types.h"

class CDataExchange;

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    // A window still attached is destroyed with its object.
    ~CWnd() override;

    // Null while no window is attached. An optional window is tested by its
    // pointer first (`wnd ? wnd->m_hWnd : nullptr`): no member is called
    // through a null pointer.
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // ---- handle maps and subclassing
    static CWnd* FromHandlePermanent(HWND h);
    static CWnd* FromHandle(HWND h);
    BOOL Attach(HWND h);
    HWND Detach();
    // Attaches, calls PreSubclassWindow, then puts the framework's window
    // procedure in place, keeping the old one for DefWindowProc.
    BOOL SubclassWindow(HWND h);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Puts the old window procedure back and detaches.
    HWND UnsubclassWindow();
    // CreateWindowExW (a Unicode window), then SubclassWindow. The messages of creation itself
    // (WM_NCCREATE, WM_CREATE) go to the class's procedure only.
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id);
    WNDPROC GetSuperWndProc() const { return m_pfnSuper; }

    // ---- message processing
    virtual void PreSubclassWindow() {}
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    // The message map first, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The original window procedure, or ::DefWindowProcW.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Reflection: the parent offers a child's notification to the child's object.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Looks the reflected message up in this object's map.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers a notification that this window received to the sender's object.
    static BOOL ReflectLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called after WM_NCDESTROY, once the object is detached.
    virtual void PostNcDestroy() {}
    // Default processing of the message being handled on this thread.
    LRESULT Default();
    // The message being handled on this thread.
    static const MSG* GetCurrentMessage();
    // Gives the objects of the windows from msg->hwnd up to `stop` (or to the
    // first window that is not a child) their PreTranslateMessage, until one
    // returns TRUE: TRUE then.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // ---- dialog data exchange
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // ---- thin operations
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(ValidHwnd(), id)); }
    int GetDlgItemText(int id, CString& text) const;
    // At most maxCount - 1 bytes of whole characters and a terminator.
    int GetDlgItemText(int id, LPSTR text, int maxCount) const;
    void SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextW(ValidHwnd(), id, CWideText(text)); }
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const {
        return ::GetDlgItemInt(ValidHwnd(), id, translated, isSigned);
    }
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(ValidHwnd(), id, value, isSigned); }
    // A message without text (see SendMessage).
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageW(ValidHwnd(), id, message, wParam, lParam);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(ValidHwnd(), id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(ValidHwnd(), id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(ValidHwnd()); }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const {
        return FromHandle(::GetNextDlgTabItem(ValidHwnd(), control ? control->m_hWnd : nullptr, previous));
    }

    void GetWindowText(CString& text) const;
    // At most maxCount - 1 bytes of whole characters and a terminator.
    int GetWindowText(LPSTR text, int maxCount) const;
    void SetWindowText(LPCSTR text) { ::SetWindowTextW(ValidHwnd(), CWideText(text)); }
    // In GBK bytes.
    int GetWindowTextLength() const;

    void GetClientRect(LPRECT rect) const { ::GetClientRect(ValidHwnd(), rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(ValidHwnd(), rect); }
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(ValidHwnd(), p); }
    void ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, ValidHwnd(), reinterpret_cast<LPPOINT>(r), 2); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(ValidHwnd(), p); }
    void ClientToScreen(LPRECT r) const { ::MapWindowPoints(ValidHwnd(), nullptr, reinterpret_cast<LPPOINT>(r), 2); }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(ValidHwnd(), insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
    }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(ValidHwnd(), x, y, width, height, repaint);
    }
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK) {
        return ::MessageBoxW(ValidHwnd(), CWideText(text), CWideText(caption), type);
    }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const {
        placement->length = sizeof(WINDOWPLACEMENT);
        return ::GetWindowPlacement(ValidHwnd(), placement);
    }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(ValidHwnd(), placement); }
    // Centres a child window in its parent's client area, a popup over its
    // owner (or `alternateOwner`), or over the work area when it has none or
    // the owner is hidden or minimised; a popup stays within the work area.
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
        ::MoveWindow(ValidHwnd(), r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
    }

    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(ValidHwnd(), nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(ValidHwnd(), rect, erase); }
    void UpdateWindow() { ::UpdateWindow(ValidHwnd()); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(ValidHwnd(), rect, region, flags);
    }
    // WM_SETREDRAW: a control draws nothing while it is off. What turning it
    // on repaints is the control's: nothing (DefWindowProc), or all of it.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }
    CDC* GetDC() { return CDC::FromHandle(::GetDC(ValidHwnd())); }
    int ReleaseDC(CDC* dc) { return ::ReleaseDC(ValidHwnd(), dc ? dc->m_hDC : nullptr); }

    // The window is a Unicode window: a message that carries text carries
    // UTF-16. Texts go through the operations that take GBK (SetWindowText,
    // the controls' AddString, SetItemText, ...), never through SendMessage.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(ValidHwnd(), message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(ValidHwnd(), message, wParam, lParam);
    }

    CWnd* GetParent() const { return FromHandle(::GetParent(ValidHwnd())); }
    CWnd* GetOwner() const { return FromHandle(::GetWindow(ValidHwnd(), GW_OWNER)); }
    CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(ValidHwnd(), GA_ROOT)); }
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(ValidHwnd(), cmd)); }
    // The system menu as a temporary wrapper, or null.
    CMenu* GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(ValidHwnd(), revert)); }
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HICON GetIcon(BOOL big) const {
        return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL));
    }
    void SetFont(CFont* font, BOOL redraw = TRUE) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
    }
    CFont* GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(ValidHwnd()); }
    BOOL IsZoomed() const { return ::IsZoomed(ValidHwnd()); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(ValidHwnd()); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(ValidHwnd()); }
    BOOL IsChild(const CWnd* wnd) const { return ::IsChild(ValidHwnd(), wnd ? wnd->m_hWnd : nullptr); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(ValidHwnd(), enable); }
    BOOL ShowWindow(int cmdShow) { return ::ShowWindow(ValidHwnd(), cmdShow); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(ValidHwnd())); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static CWnd* WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(ValidHwnd())); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(ValidHwnd())); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) {
        return ::SetTimer(ValidHwnd(), id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(ValidHwnd(), id); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(ValidHwnd(), GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(ValidHwnd(), GWL_EXSTYLE)); }
    // Changes the style bits; with swpFlags, SetWindowPos with those flags
    // (plus no size, move, z-order or activation change). FALSE when nothing changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) {
        return ModifyLong(GWL_STYLE, remove, add, swpFlags);
    }
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0) {
        return ModifyLong(GWL_EXSTYLE, remove, add, swpFlags);
    }
    virtual BOOL DestroyWindow();

    // ---- default handlers: the window's default processing (Default()).
    void OnPaint() { Default(); }
    void OnDestroy() { Default(); }
    void OnNcDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnSysColorChange() { Default(); }
    void OnCancelMode() { Default(); }
    void OnMouseLeave() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnRButtonDblClk(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnEnable(BOOL) { Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    LRESULT OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

    DECLARE_MESSAGE_MAP()

protected:
    // The handle for a thin operation: in debug builds it must name a window
    // that exists, or the operation would act on nothing (or on whatever
    // window reuses the handle).
    HWND ValidHwnd() const {
        assert(::IsWindow(m_hWnd));
        return m_hWnd;
    }

private:
    BOOL ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags);
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);

    WNDPROC m_pfnSuper = nullptr;
};

// The text of any window (of none for a null handle: empty); its length.
int AfxGetWindowText(HWND wnd, CString& text);
// Sets any window's text (GBK).
inline BOOL AfxSetWindowText(HWND wnd, LPCSTR text) { return ::SetWindowTextW(wnd, CWideText(text)); }

// The framework's window procedure: routes a message to the window's object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the device contexts of a window -------------------------------------------

// BeginPaint / EndPaint of a window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// GetDC / ReleaseDC of a window's client area (a null window: the screen's).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC / ReleaseDC of a whole window.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

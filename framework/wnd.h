// CCmdTarget, CWnd and the message maps.
//
// Handle maps: a window with a C++ object is in the thread's permanent map from
// Attach/SubclassWindow until Detach or its WM_NCDESTROY. FromHandle of a window
// (menu, DC, GDI object) nobody owns gives a temporary wrapper; temporaries are
// deleted when the outermost message loop goes idle (AfxDeleteTempMaps), so a
// pointer to one must not be kept across messages.
//
// Message maps: BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP() define a
// static table whose entries are looked up in order, then the base class's
// table. Every entry is made by a template adapter from the member function
// pointer, so a handler of the wrong signature does not compile.
#pragma once

#include <cassert>

#include "framework/codepage.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/platform.h"
#include "framework/string.h"
#include "framework/types.h"

class CCmdTarget;
class CWnd;
class CDataExchange;

// Calls one handler: TRUE when the message counts as handled, the message's
// result in *result.
using AFX_PMSGTHUNK = BOOL (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // the message; WM_REFLECT_BASE + message for reflected entries; 0 ends the table
    UINT nCode;     // notification code (WM_COMMAND, WM_NOTIFY and their reflections)
    UINT nID;       // first control id (WM_COMMAND, WM_NOTIFY)
    UINT nLastID;   // last control id
    AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry of `map` (or of its bases) for the message: WM_COMMAND and
// WM_NOTIFY entries match by code and by id (`id` ignored for their reflections).
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Deletes the thread's temporary wrappers (windows, menus, DCs, GDI objects).
void AfxDeleteTempMaps();

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    // A WM_COMMAND (code, id) through this object's map: TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static_assert(sizeof(ThisClass) > 0, "an empty map names its class too");     \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// What an ON_WM_CTLCOLOR entry is given: the control and the CTLCOLOR_xxx kind.
struct AFX_CTLCOLOR {
    HWND hWnd;
    UINT nCtlType;
};

// ---- the adapters ----------------------------------------------------------

namespace afx_thunk {

// The handler as a member of T with exactly the signature Sig; fails to compile
// for any other signature.
template <class Sig, auto Fn>
inline constexpr Sig kHandler = Fn;

template <class T>
T* Target(CCmdTarget* t) {
    return static_cast<T*>(t);
}
inline CPoint PointOf(LPARAM l) { return CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))); }
CWnd* WndOf(WPARAM w);
CWnd* WndOfL(LPARAM l);
CDC* DcOf(WPARAM w);
CMenu* MenuOf(LPARAM l);

template <class T, auto Fn>
BOOL Void(CCmdTarget* t, WPARAM, LPARAM, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(), Fn>)();
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL BoolVoid(CCmdTarget* t, WPARAM, LPARAM, LRESULT* r) {
    *r = 0;
    return (Target<T>(t)->*kHandler<BOOL (T::*)(), Fn>)();
}
template <class T, auto Fn>
BOOL Message(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<LRESULT (T::*)(WPARAM, LPARAM), Fn>)(w, l);
    return TRUE;
}
template <class T, auto Fn>
BOOL Notify(CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) {
    *r = 0;
    (Target<T>(t)->*kHandler<void (T::*)(NMHDR*, LRESULT*), Fn>)(reinterpret_cast<NMHDR*>(l), r);
    return TRUE;
}
template <class T, auto Fn>
BOOL NotifyEx(CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) {
    *r = 0;
    return (Target<T>(t)->*kHandler<BOOL (T::*)(NMHDR*, LRESULT*), Fn>)(reinterpret_cast<NMHDR*>(l), r);
}
template <class T, auto Fn>
BOOL SysCommand(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, LPARAM), Fn>)(static_cast<UINT>(w), l);
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL QueryDragIcon(CCmdTarget* t, WPARAM, LPARAM, LRESULT* r) {
    *r = reinterpret_cast<LRESULT>((Target<T>(t)->*kHandler<HCURSOR (T::*)(), Fn>)());
    return TRUE;
}
template <class T, auto Fn>
BOOL Mouse(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, CPoint), Fn>)(static_cast<UINT>(w), PointOf(l));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL SetCursor(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<BOOL (T::*)(CWnd*, UINT, UINT), Fn>)(WndOf(w), LOWORD(l), HIWORD(l));
    return TRUE;
}
template <class T, auto Fn>
BOOL Focus(CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(CWnd*), Fn>)(WndOf(w));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Activate(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, CWnd*, BOOL), Fn>)(LOWORD(w), WndOfL(l), HIWORD(w));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Bool(CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(BOOL), Fn>)(static_cast<BOOL>(w));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL GetDlgCode(CCmdTarget* t, WPARAM, LPARAM, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<UINT (T::*)(), Fn>)();
    return TRUE;
}
template <class T, auto Fn>
BOOL MenuChar(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<LRESULT (T::*)(UINT, UINT, CMenu*), Fn>)(LOWORD(w), HIWORD(w), MenuOf(l));
    return TRUE;
}
template <class T, auto Fn>
BOOL MeasureItem(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(int, LPMEASUREITEMSTRUCT), Fn>)(static_cast<int>(w),
                                                                         reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
    *r = TRUE;
    return TRUE;
}
template <class T, auto Fn>
BOOL DrawItem(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(int, LPDRAWITEMSTRUCT), Fn>)(static_cast<int>(w),
                                                                      reinterpret_cast<LPDRAWITEMSTRUCT>(l));
    *r = TRUE;
    return TRUE;
}
template <class T, auto Fn>
BOOL EraseBkgnd(CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<BOOL (T::*)(CDC*), Fn>)(DcOf(w));
    return TRUE;
}
// Reflected WM_CTLCOLORxxx: wParam the DC, lParam the CTLCOLOR_xxx kind. A null
// brush leaves the message to the parent.
template <class T, auto Fn>
BOOL CtlColorReflect(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    HBRUSH brush = (Target<T>(t)->*kHandler<HBRUSH (T::*)(CDC*, UINT), Fn>)(DcOf(w), static_cast<UINT>(l));
    *r = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
}
// Parent side WM_CTLCOLORxxx: wParam the DC, lParam an AFX_CTLCOLOR.
template <class T, auto Fn>
BOOL CtlColor(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    const AFX_CTLCOLOR* c = reinterpret_cast<const AFX_CTLCOLOR*>(l);
    HBRUSH brush =
        (Target<T>(t)->*kHandler<HBRUSH (T::*)(CDC*, CWnd*, UINT), Fn>)(DcOf(w),
                                                                        WndOfL(reinterpret_cast<LPARAM>(c->hWnd)),
                                                                        c->nCtlType);
    *r = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}
template <class T, auto Fn>
BOOL Size(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, int, int), Fn>)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)),
                                                               static_cast<short>(HIWORD(l)));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Timer(CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT_PTR), Fn>)(static_cast<UINT_PTR>(w));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Key(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, UINT, UINT), Fn>)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL ContextMenu(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(CWnd*, CPoint), Fn>)(WndOf(w), PointOf(l));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Create(CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) {
    *r = (Target<T>(t)->*kHandler<int (T::*)(LPCREATESTRUCT), Fn>)(reinterpret_cast<LPCREATESTRUCT>(l));
    return TRUE;
}
template <class T, auto Fn>
BOOL ShowWindow(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(BOOL, UINT), Fn>)(static_cast<BOOL>(w), static_cast<UINT>(l));
    *r = 0;
    return TRUE;
}

template <class T, auto Fn>
BOOL GetMinMaxInfo(CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(MINMAXINFO*), Fn>)(reinterpret_cast<MINMAXINFO*>(l));
    *r = 0;
    return TRUE;
}

}  // namespace afx_thunk

#define AFX_MSG_ENTRY(msg, thunk, fn) {static_cast<UINT>(msg), 0, 0, 0, &afx_thunk::thunk<ThisClass, fn>},

#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, Void, &ThisClass::OnPaint)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, Void, &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, Void, &ThisClass::OnNcDestroy)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, Void, &ThisClass::OnClose)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, Void, &ThisClass::OnSysColorChange)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, Void, &ThisClass::OnCancelMode)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, Void, &ThisClass::OnMouseLeave)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, SysCommand, &ThisClass::OnSysCommand)
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, QueryDragIcon, &ThisClass::OnQueryDragIcon)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, Mouse, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, Mouse, &ThisClass::OnLButtonDblClk)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, Mouse, &ThisClass::OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, Mouse, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, Mouse, &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, Mouse, &ThisClass::OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, Mouse, &ThisClass::OnMouseMove)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, SetCursor, &ThisClass::OnSetCursor)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, Focus, &ThisClass::OnKillFocus)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, Focus, &ThisClass::OnSetFocus)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, Activate, &ThisClass::OnActivate)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, Bool, &ThisClass::OnEnable)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, GetDlgCode, &ThisClass::OnGetDlgCode)
#define ON_WM_MENUCHAR() AFX_MSG_ENTRY(WM_MENUCHAR, MenuChar, &ThisClass::OnMenuChar)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, MeasureItem, &ThisClass::OnMeasureItem)
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, DrawItem, &ThisClass::OnDrawItem)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, EraseBkgnd, &ThisClass::OnEraseBkgnd)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, Size, &ThisClass::OnSize)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, Timer, &ThisClass::OnTimer)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, Key, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, Key, &ThisClass::OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, Key, &ThisClass::OnChar)
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, ContextMenu, &ThisClass::OnContextMenu)
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, Create, &ThisClass::OnCreate)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, ShowWindow, &ThisClass::OnShowWindow)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, GetMinMaxInfo, &ThisClass::OnGetMinMaxInfo)
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) for every WM_CTLCOLORxxx.
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, CtlColor, &ThisClass::OnCtlColor)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor), the control's answer to its parent's WM_CTLCOLORxxx.
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColorReflect, &ThisClass::CtlColor)

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, Message, fn)

// void fn(): a command (menu, accelerator, or a control's notification `code`).
#define ON_CONTROL(code, id, fn)                                                        \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx_thunk::Void<ThisClass, fn>},
#define ON_CONTROL_RANGE(code, first, last, fn)                                              \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), \
     &afx_thunk::Void<ThisClass, fn>},
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
#define ON_COMMAND_RANGE(first, last, fn) ON_CONTROL_RANGE(0, first, last, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)

// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, fn)                                                        \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx_thunk::Notify<ThisClass, fn>},
#define ON_NOTIFY_RANGE(code, first, last, fn)                                              \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), \
     &afx_thunk::Notify<ThisClass, fn>},

// The control's own notifications, reflected from its parent. The plain forms
// keep the notification from the parent; the _EX forms let it through when the
// handler returns FALSE.
#define ON_CONTROL_REFLECT(code, fn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &afx_thunk::Void<ThisClass, fn>},
#define ON_CONTROL_REFLECT_EX(code, fn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &afx_thunk::BoolVoid<ThisClass, fn>},
#define ON_NOTIFY_REFLECT(code, fn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &afx_thunk::Notify<ThisClass, fn>},
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &afx_thunk::NotifyEx<ThisClass, fn>},

// ---- CWnd --------------------------------------------------------------------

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

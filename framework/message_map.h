// Message maps: BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP() define a
// static table whose entries are looked up in order, then the base class's
// table. Every entry is made by a template adapter (a thunk) from the member
// function pointer, so a handler of the wrong signature does not compile.
// CCmdTarget is the root of every class with a map.
#pragma once

#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/platform.h"
#include "framework/types.h"

class CCmdTarget;
class CWnd;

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
    // The one way a message reaches a handler: the first entry of this
    // object's map for (message, code, id), called with wParam and lParam.
    // TRUE when a handler took it; its result is then in *result (when given),
    // which is left alone otherwise.
    BOOL CallMapEntry(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result);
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
// The object of a window handle the message carries (permanent or temporary),
// found through the handler's class T, a CWnd: so the maps need not know CWnd.
template <class T>
CWnd* WndOf(WPARAM w) {
    return T::FromHandle(reinterpret_cast<HWND>(w));
}
template <class T>
CWnd* WndOfL(LPARAM l) {
    return T::FromHandle(reinterpret_cast<HWND>(l));
}
inline CDC* DcOf(WPARAM w) { return CDC::FromHandle(reinterpret_cast<HDC>(w)); }
inline CMenu* MenuOf(LPARAM l) { return CMenu::FromHandle(reinterpret_cast<HMENU>(l)); }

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
    *r = (Target<T>(t)->*kHandler<BOOL (T::*)(CWnd*, UINT, UINT), Fn>)(WndOf<T>(w), LOWORD(l), HIWORD(l));
    return TRUE;
}
template <class T, auto Fn>
BOOL Focus(CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(CWnd*), Fn>)(WndOf<T>(w));
    *r = 0;
    return TRUE;
}
template <class T, auto Fn>
BOOL Activate(CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) {
    (Target<T>(t)->*kHandler<void (T::*)(UINT, CWnd*, BOOL), Fn>)(LOWORD(w), WndOfL<T>(l), HIWORD(w));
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
                                                                        WndOfL<T>(reinterpret_cast<LPARAM>(c->hWnd)),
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
    (Target<T>(t)->*kHandler<void (T::*)(CWnd*, CPoint), Fn>)(WndOf<T>(w), PointOf(l));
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

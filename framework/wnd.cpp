/*
 * Ties window handles to CWnd objects through the thread's map of permanent windows and routes
 * each window message to its object. SubclassWindow enters the object in that map and installs
 * AfxWndProc. From then on a message goes from AfxWndProc to WindowProc, then OnWndMsg and the
 * message map, and if unhandled to the procedure the window had before. Notifications from a
 * control are first offered to the control's own object, then to the parent's map. WM_NCDESTROY
 * ends the tie, and PostNcDestroy is the last call made on the object.
 */
#include "framework/wnd.h"

#include <algorithm>

#include "framework/data_exchange.h"
#include "framework/handlemap.h"
#include "framework/module.h"

namespace {

using TempWnds = AfxTempMap<CWnd, HWND, &CWnd::m_hWnd>;

// The message being handled, kept for Default() and restored on the way out.
class CurrentMessage {
public:
    // Saves the outer message by value, because handlers nest: if a WM_SIZE handler sends
    // WM_SETFONT to another framework window, Default() called after that send must again see
    // WM_SIZE.
    CurrentMessage(HWND h, UINT message, WPARAM w, LPARAM l) : m_saved(AfxGetThreadState().lastSentMsg) {
        MSG& cur = AfxGetThreadState().lastSentMsg;
        cur.hwnd = h;
        cur.message = message;
        cur.wParam = w;
        cur.lParam = l;
    }
    ~CurrentMessage() { AfxGetThreadState().lastSentMsg = m_saved; }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    MSG m_saved;
};

// Relies on the seven WM_CTLCOLOR* values being consecutive, 0x0132 to 0x0138.
bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

// ---- handle maps -------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND h) {
    if (h == nullptr)
        return nullptr;
    auto& map = AfxGetThreadState().permanentWindows;
    auto it = map.find(h);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND h) {
    // The permanent object wins, so callers get the derived object whose overrides and state
    // belong to the window; a temporary is made only for a window without one.
    if (CWnd* w = FromHandlePermanent(h))
        return w;
    return TempWnds::FromHandle(h);
}

BOOL CWnd::Attach(HWND h) {
    // Keeps the map one to one: an object holds at most one window and a window has at most one
    // object. A refusal changes nothing.
    if (h == nullptr || m_hWnd != nullptr || FromHandlePermanent(h) != nullptr)
        return FALSE;
    AfxGetThreadState().permanentWindows[h] = this;
    m_hWnd = h;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h != nullptr) {
        auto& map = AfxGetThreadState().permanentWindows;
        auto it = map.find(h);
        // Another object's entry for the same handle stays, so detaching an object that merely
        // carries the handle can't cut off the real owner.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND h) {
    if (!Attach(h))
        return FALSE;
    // The derived class sees the window while its own procedure still runs it.
    PreSubclassWindow();
    WNDPROC old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Zero means that the procedure was not replaced, so the attachment is undone and the caller
    // finds the object as it was before the call.
    if (old == nullptr) {
        Detach();
        return FALSE;
    }
    // AfxWndProc is not kept as the old procedure: DefWindowProc would call it, it would find this
    // same object, and the message would circle without end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND item = ::GetDlgItem(parent ? parent->m_hWnd : nullptr, static_cast<int>(id));
    return item != nullptr && SubclassWindow(item);
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd == nullptr)
        return nullptr;
    // The procedure goes back before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
    // For a child window this parameter of CreateWindowExW carries the control id; for other
    // windows it is a menu handle, so `id` is ignored there.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    HWND h = ::CreateWindowExW(exStyle, CWideText(className), CWideText(windowName), style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                               menuOrId, AfxGetInstanceHandle(), nullptr);
    if (h == nullptr)
        return FALSE;
    // A window that no object could take over would be left without an owner, so it is destroyed.
    if (!SubclassWindow(h)) {
        ::DestroyWindow(h);
        return FALSE;
    }
    return TRUE;
}

CWnd::~CWnd() {
    // An object that carries a handle without being its entry in the map does not own the window
    // and leaves it alone. The derived part is already gone here, so messages sent during
    // destruction reach only CWnd's versions of the virtual methods.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // WM_NCDESTROY detaches the object.
        ::DestroyWindow(m_hWnd);
        // Still set when WM_NCDESTROY did not come through AfxWndProc, for example because the
        // destruction failed. The map must not keep a pointer to a dead object.
        if (m_hWnd != nullptr)
            UnsubclassWindow();
    }
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    const HWND self = ValidHwnd();
    const bool child = (GetStyle() & WS_CHILD) != 0;
    const HWND parent = child ? ::GetParent(self) : nullptr;
    HWND over = alternateOwner != nullptr ? alternateOwner->m_hWnd : child ? parent : ::GetWindow(self, GW_OWNER);

    // The area to stay within and the rectangle to centre over, in the
    // coordinates the window is placed in.
    RECT area{};
    // Client coordinates start at 0,0 and are what SetWindowPos expects for a child.
    if (child) {
        ::GetClientRect(parent, &area);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(over != nullptr ? over : self, MONITOR_DEFAULTTONEAREST), &monitor);
        area = monitor.rcWork;
        // Tested after the monitor is chosen, so a hidden or minimised owner still decides which
        // monitor the window appears on.
        if (over != nullptr && (!::IsWindowVisible(over) || ::IsIconic(over)))
            over = nullptr;
    }
    RECT centre = area;
    // When `over` is the parent itself, `area` already holds its client rectangle, and the window
    // rectangle would wrongly add the frame.
    if (over != nullptr && over != parent) {
        ::GetWindowRect(over, &centre);
        if (child)
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&centre), 2);
    }

    RECT rect{};
    ::GetWindowRect(self, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // With centre from 0 to 800 and a width of 200, x is (0 + 800 - 200) / 2 = 300.
    int x = (centre.left + centre.right - width) / 2;
    int y = (centre.top + centre.bottom - height) / 2;
    if (!child) {
        // The left and top limits are applied last, so a window too big for the work area keeps
        // its top left corner visible: area 0 to 1000 and width 1200 give min(-100, -200) = -200,
        // then max(0, -200) = 0.
        x = std::max(static_cast<int>(area.left), std::min(x, static_cast<int>(area.right) - width));
        y = std::max(static_cast<int>(area.top), std::min(y, static_cast<int>(area.bottom) - height));
    }
    ::SetWindowPos(self, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(ValidHwnd(), index));
    // Removal comes first, so a bit named in both masks ends up set: 0x5 with remove 0x1 and add
    // 0x3 gives 0x7.
    const DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(m_hWnd, index, static_cast<LONG>(newStyle));
    // Some style changes, such as those to the frame, show only after SetWindowPos with
    // SWP_FRAMECHANGED.
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

// ---- the window procedure ----------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    LRESULT result;
    {
        // The inner block ends before the cleanup below, so the outer message is current again by
        // the time PostNcDestroy runs.
        CurrentMessage current(hWnd, message, wParam, lParam);
        result = wnd->WindowProc(message, wParam, lParam);
    }
    // If a handler has already detached the object, the cleanup is skipped. The object must
    // outlive its WM_NCDESTROY handler, since it is read here; PostNcDestroy may delete it, as
    // nothing touches it afterwards.
    if (message == WM_NCDESTROY && wnd->m_hWnd == hWnd) {
        // The window is gone: put the old procedure back for any late message,
        // release the object from the window, and let it finish.
        WNDPROC super = wnd->m_pfnSuper;
        // If someone subclassed the window later, their procedure is on top, and overwriting it
        // would cut it out of the chain.
        if (super != nullptr && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &AfxWndProc)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        wnd->m_pfnSuper = nullptr;
        wnd->Detach();
        AfxForgetMainWnd(wnd);
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // CallWindowProcW is required because the stored value may be a system handle for a procedure
    // of the other character set, not a callable address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Passes on the parameters as they arrived, so changes a handler made to its own arguments
    // have no effect. The message goes to this object's window, whatever cur.hwnd says, so call it
    // only from a handler of this object.
    const MSG& cur = AfxGetThreadState().lastSentMsg;
    return DefWindowProc(cur.message, cur.wParam, cur.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &AfxGetThreadState().lastSentMsg; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND h = msg->hwnd; h != nullptr;) {
        // Windows without an object are passed over and the walk goes on to their parent.
        CWnd* wnd = FromHandlePermanent(h);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the offer, so `stop` itself is asked too. The style test matters because
        // GetParent returns the owner of a popup, and the walk must not cross into it.
        if (h == stop || !(::GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
            break;
        h = ::GetParent(h);
    }
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // A null handle or a window without a permanent object gives FALSE, and the parent handles the
    // notification itself.
    CWnd* wnd = FromHandlePermanent(child);
    return wnd != nullptr && wnd->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT reflected = WM_REFLECT_BASE + message;
    UINT code = 0;
    WPARAM w = wParam;
    LPARAM l = lParam;
    if (message == WM_COMMAND) {
        // The notification code is the high word: wParam 0x030003E9 is code 0x0300 (EN_CHANGE)
        // from control 1001.
        code = HIWORD(wParam);
    } else if (message == WM_NOTIFY) {
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    } else if (IsCtlColor(message)) {
        // All seven colour messages share one map entry, and lParam carries the kind instead of
        // the control's handle: WM_CTLCOLORSTATIC gives 0x0138 - 0x0132 = 6. wParam remains the
        // device context.
        reflected = WM_REFLECT_BASE + WM_CTLCOLOR;
        l = static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX);
    }
    return CallMapEntry(reflected, code, 0, w, l, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && ReflectLastMsg(control, WM_COMMAND, wParam, lParam, result))
        return TRUE;
    // Menu items and accelerators (no control) are commands with code 0.
    const int code = control != nullptr ? HIWORD(wParam) : 0;
    return OnCmdMsg(LOWORD(wParam), code, wParam, lParam, result);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    // FALSE sends the message on to DefWindowProc.
    if (hdr == nullptr)
        return FALSE;
    if (ReflectLastMsg(hdr->hwndFrom, WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    return CallMapEntry(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom), wParam, lParam, result);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_COMMAND:
            return OnCommand(wParam, lParam, result);
        case WM_NOTIFY:
            return OnNotify(wParam, lParam, result);
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // For a menu, hwndItem holds a menu handle, which must not be looked up as a window.
            if (dis != nullptr && dis->CtlType != ODT_MENU &&
                ReflectLastMsg(dis->hwndItem, message, wParam, lParam, result))
                return TRUE;
            break;
        }
        case WM_MEASUREITEM: {
            const MEASUREITEMSTRUCT* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            if (mis != nullptr && mis->CtlType != ODT_MENU) {
                // This structure has no window handle, so the control is found by its id.
                HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
                if (item != nullptr && ReflectLastMsg(item, message, wParam, lParam, result))
                    return TRUE;
            }
            break;
        }
        default:
            if (IsCtlColor(message)) {
                HWND control = reinterpret_cast<HWND>(lParam);
                if (ReflectLastMsg(control, message, wParam, lParam, result))
                    return TRUE;
                // Lives on the stack for this call only, so a handler must not keep its address.
                // If no entry takes it, WindowProc passes on the original message, not this
                // repacked one.
                AFX_CTLCOLOR info{control, message - WM_CTLCOLORMSGBOX};
                return CallMapEntry(WM_CTLCOLOR, 0, 0, wParam, reinterpret_cast<LPARAM>(&info), result);
            }
            break;
    }
    return CallMapEntry(message, 0, 0, wParam, lParam, result);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// ---- thin operations with a buffer -------------------------------------------

namespace {

// The window's text as the system holds it, in UTF-16.
std::wstring WideWindowText(HWND wnd) {
    const int length = wnd != nullptr ? ::GetWindowTextLengthW(wnd) : 0;
    if (length <= 0)
        return std::wstring();
    // One extra unit for the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(wnd, text.data(), length + 1);
    // The announced length may exceed what was copied, so the string is cut to the real count,
    // which also drops the terminator.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

}  // namespace

int AfxGetWindowText(HWND wnd, CString& text) {
    text = CString(AfxGbkFromWide(WideWindowText(wnd)));
    return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPSTR text, int maxCount) const {
    // A missing control gives a null handle and is read as empty text.
    return AfxCopyGbk(AfxGbkFromWide(WideWindowText(::GetDlgItem(ValidHwnd(), id))), text, maxCount);
}

int CWnd::GetWindowText(LPSTR text, int maxCount) const {
    return AfxCopyGbk(AfxGbkFromWide(WideWindowText(ValidHwnd())), text, maxCount);
}

// The text has to be converted to be measured, since UTF-16 units and GBK bytes differ: one Latin
// letter and one Chinese character are 2 units but 3 bytes.
int CWnd::GetWindowTextLength() const { return static_cast<int>(AfxGbkFromWide(WideWindowText(ValidHwnd())).size()); }

int CWnd::GetDlgItemText(int id, CString& text) const { return AfxGetWindowText(::GetDlgItem(ValidHwnd(), id), text); }

void CWnd::GetWindowText(CString& text) const { AfxGetWindowText(ValidHwnd(), text); }

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // The direction travels in `dx`: the same override serves both reading the controls and
    // filling them.
    DoDataExchange(&dx);
    return TRUE;
}

// ---- the device contexts of a window -------------------------------------------

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has released the context, so the handle is cleared before the base destructor runs.
    m_hDC = nullptr;
}

// The handle is copied so that the destructor releases against the same window even if `wnd` has
// been detached or destroyed by then.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() {
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetWindowDC(m_hWnd); }

CWindowDC::~CWindowDC() {
    // A context from GetWindowDC is given back with ReleaseDC, not deleted; Detach takes it from
    // the base class first.
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

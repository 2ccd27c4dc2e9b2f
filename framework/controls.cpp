#include "framework/controls.h"

#include <vector>

#include "framework/app.h"
#include "framework/handlemap.h"

namespace {

// Owner drawing and measuring reach the control's virtuals; everything else
// goes through its reflected message map.
template <class Control>
BOOL DrawOrReflect(Control* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return TRUE;
    }
    return control->ReflectChildNotify(message, wParam, lParam, result);
}

}  // namespace

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawOrReflect(this, message, wParam, lParam, result);
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawOrReflect(this, message, wParam, lParam, result);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawOrReflect(this, message, wParam, lParam, result);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return TRUE;
    }
    return DrawOrReflect(this, message, wParam, lParam, result);
}

void CComboBox::GetLBText(int index, CString& text) const {
    // CB_GETLBTEXT copies the whole entry and its terminator, however long.
    AfxReadText(text, GetLBTextLen(index), [this, index](LPSTR buffer, int) { return GetLBText(index, buffer); });
}

// ---- CListCtrl ---------------------------------------------------------------

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.fmt = format;
    info.pszText = const_cast<LPSTR>(heading);
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

int CListCtrl::InsertItem(int item, LPCSTR text) {
    LVITEMA info{};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = const_cast<LPSTR>(text);
    return InsertItem(&info);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
    LVITEMA info{};
    info.iSubItem = subItem;
    info.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR text, int length) const {
    LVITEMA info{};
    info.iSubItem = subItem;
    info.pszText = text;
    info.cchTextMax = length;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // The list cuts the text to the buffer: grow until it fits. One zero byte
    // more than the list is told of, as a cut text may come back unterminated.
    for (int size = 256;; size *= 2) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
        const int got = GetItemText(item, subItem, buffer.data(), size);
        if (got < size - 1)
            return CString(buffer.data(), got > 0 ? got : 0);
    }
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMA info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    if (!GetItem(&info))
        return 0;
    return static_cast<DWORD_PTR>(info.lParam);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    LVITEMA info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return SetItem(&info);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA info{};
    info.state = state;
    info.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
    rect.top = subItem;
    rect.left = code;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item),
                                         reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header == nullptr)
        return nullptr;
    if (CHeaderCtrl* own = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(header)))
        return own;
    return AfxTempMap<CHeaderCtrl, HWND, &CHeaderCtrl::m_hWnd>::FromHandle(header);
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

// ---- CToolTipCtrl ------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // A tooltip places and sizes itself whenever it shows.
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect, UINT_PTR toolId) {
    TOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = rect ? wnd->m_hWnd : ::GetParent(wnd->m_hWnd);
    info.uFlags = rect ? 0 : TTF_IDISHWND | TTF_SUBCLASS;
    info.uId = rect ? toolId : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    if (rect)
        info.rect = *rect;
    info.hinst = AfxGetResourceHandle();
    info.lpszText = const_cast<LPSTR>(text ? text : LPSTR_TEXTCALLBACKA);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    TOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = toolId ? wnd->m_hWnd : ::GetParent(wnd->m_hWnd);
    info.uId = toolId ? toolId : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

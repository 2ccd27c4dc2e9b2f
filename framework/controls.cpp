/*
 * Carries GBK text between callers and Windows controls that are driven through their wide (W)
 * messages. Outgoing calls copy the caller's A structure into its W twin, swap in a UTF-16 text
 * and send it. Incoming calls lend the control a temporary UTF-16 buffer, then convert the result
 * into the caller's own buffer. The combo box, list and tooltip methods that build their own
 * structures follow the same pattern by hand. Separately, owner-draw messages reflected from the
 * parent are routed to each control's virtual DrawItem or MeasureItem.
 */
#include "framework/controls.h"

#include <cstring>
#include <vector>

#include "base/codepage.h"
#include "framework/handlemap.h"
#include "framework/module.h"

namespace {

// The wide form of a control's item structure: the same layout, the text
// pointer aside (LVITEMA and LVITEMW, HDITEMA and HDITEMW, ...).
template <class Wide, class Narrow>
Wide WideLayout(const Narrow& narrow) {
    // Equal size is what makes the byte copy below valid. The copied pszText still points at text
    // of the other width, so callers must replace or ignore it.
    static_assert(sizeof(Wide) == sizeof(Narrow), "the A and W structures differ beyond their text");
    Wide wide;
    std::memcpy(&wide, &narrow, sizeof(wide));
    return wide;
}

// A GBK item text handed to a control in UTF-16 for one call; the text
// callback marker passes as the wide one.
class ItemText {
public:
    // The callback marker is a special pointer value, not a string, so it must never be converted.
    // m_callback has to stay declared before m_wide, because m_wide's initializer reads it.
    explicit ItemText(LPCSTR gbk) : m_callback(gbk == LPSTR_TEXTCALLBACKA), m_wide(m_callback ? nullptr : gbk) {}
    // The pointer belongs to this object and is good only while it lives. The const_cast serves
    // structures whose pszText is not const; the receiver must only read through it.
    LPWSTR Get() { return m_callback ? LPSTR_TEXTCALLBACKW : const_cast<LPWSTR>(static_cast<LPCWSTR>(m_wide)); }

private:
    bool m_callback;
    CWideText m_wide;
};

// Room for an item text read back into a caller's buffer of `bytes` GBK
// bytes: a GBK character is at least as many bytes as UTF-16 units.
std::vector<wchar_t> WideRoom(int bytes) {
    // One unit is added for the terminator, so 8 bytes give 9 units. A zero or negative size still
    // gives one unit, which keeps data() writable.
    return std::vector<wchar_t>(static_cast<size_t>(bytes > 0 ? bytes : 0) + 1, L'\0');
}

// Copies the text the control left at `wide` into the caller's GBK buffer.
int CopyBack(LPCWSTR wide, LPSTR buffer, int bytes) {
    // An item whose text is supplied on demand can report the callback marker instead of a string.
    // Reading through it would crash, so it counts as empty text.
    if (wide == nullptr || wide == LPSTR_TEXTCALLBACKW)
        return AfxCopyGbk(std::string_view(), buffer, bytes);
    return AfxCopyGbk(AfxGbkFromWide(wide), buffer, bytes);
}

// Sends `message` with the wide form of `narrow`; its text, when it has one,
// converted for the call.
template <class Wide, class Narrow>
LRESULT SendWithText(const CWnd& wnd, UINT message, WPARAM wParam, const Narrow& narrow, bool hasText) {
    Wide wide = WideLayout<Wide>(narrow);
    // Declared outside the if so that the converted text outlives SendMessage. Without the text
    // flag in the mask, pszText may be uninitialized in the caller's structure and is not looked
    // at.
    ItemText text(hasText ? narrow.pszText : nullptr);
    if (hasText)
        wide.pszText = text.Get();
    return wnd.SendMessage(message, wParam, reinterpret_cast<LPARAM>(&wide));
}

// Sends `message` to fill the wide form of `*narrow`, and copies what it got
// back; the text, when asked for, in GBK into the caller's own buffer. The
// control may point pszText at its own copy instead of filling the room.
template <class Wide, class Narrow>
LRESULT ReceiveWithText(const CWnd& wnd, UINT message, WPARAM wParam, Narrow* narrow, bool hasText) {
    // The copy carries the request in as well: the mask and, for list items, the item and subitem
    // indexes.
    Wide wide = WideLayout<Wide>(*narrow);
    std::vector<wchar_t> room;
    if (hasText) {
        room = WideRoom(narrow->cchTextMax);
        wide.pszText = room.data();
        wide.cchTextMax = static_cast<int>(room.size());
    }
    const LRESULT got = wnd.SendMessage(message, wParam, reinterpret_cast<LPARAM>(&wide));
    // The caller's pointer and size are saved because the copy back overwrites the whole
    // structure. Otherwise pszText would be left pointing into `room`, which is freed on return.
    LPSTR text = narrow->pszText;
    const int textMax = narrow->cchTextMax;
    *narrow = WideLayout<Narrow>(wide);
    narrow->pszText = text;
    narrow->cchTextMax = textMax;
    // When the message fails, the caller's text buffer is left untouched, though the other fields
    // have already been copied back.
    if (got && hasText)
        CopyBack(wide.pszText, text, textMax);
    return got;
}

// Owner drawing and measuring reach the control's virtuals; everything else
// goes through its reflected message map.
template <class Control>
BOOL DrawOrReflect(Control* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // A template because each control class declares its own DrawItem; CWnd is not relied on to
    // have one. TRUE tells the caller that the message was handled, and `result` may be null.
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
    // Handled before the shared helper, which knows only WM_DRAWITEM and would send measuring to
    // the message map.
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return TRUE;
    }
    return DrawOrReflect(this, message, wParam, lParam, result);
}

std::wstring CComboBox::WideEntry(int index) const {
    // The length is in UTF-16 units. CB_ERR is negative, so a bad index and an empty entry both
    // come back as an empty string.
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (length <= 0)
        return std::wstring();
    // CB_GETLBTEXT copies the whole entry and its terminator, however long.
    std::wstring entry(static_cast<size_t>(length) + 1, L'\0');
    const int got =
        static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data())));
    // Drops the terminator's slot, and turns a failed read into an empty string.
    entry.resize(static_cast<size_t>(got > 0 ? got : 0));
    return entry;
}

int CComboBox::GetLBTextLen(int index) const {
    // Zero and CB_ERR pass straight through. Other lengths need the real text, since UTF-16 units
    // do not give GBK bytes: two Chinese characters are 2 units but 4 bytes.
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (length <= 0)
        return length;
    return static_cast<int>(AfxGbkFromWide(WideEntry(index)).size());
}

int CComboBox::GetLBText(int index, LPSTR text) const {
    // Asked first because WideEntry returns an empty string for a bad index too, and the caller
    // must be able to tell that from an empty entry, which returns 0.
    if (static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))) == CB_ERR)
        return CB_ERR;
    const std::string entry = AfxGbkFromWide(WideEntry(index));
    std::memcpy(text, entry.c_str(), entry.size() + 1);
    return static_cast<int>(entry.size());
}

void CComboBox::GetLBText(int index, CString& text) const { text = CString(AfxGbkFromWide(WideEntry(index))); }

// ---- CHeaderCtrl -------------------------------------------------------------

BOOL CHeaderCtrl::GetItem(int index, HDITEMA* item) const {
    return static_cast<BOOL>(
        ReceiveWithText<HDITEMW>(*this, HDM_GETITEMW, static_cast<WPARAM>(index), item, item->mask & HDI_TEXT));
}

BOOL CHeaderCtrl::SetItem(int index, HDITEMA* item) {
    return static_cast<BOOL>(
        SendWithText<HDITEMW>(*this, HDM_SETITEMW, static_cast<WPARAM>(index), *item, item->mask & HDI_TEXT));
}

// ---- CListCtrl ---------------------------------------------------------------

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.fmt = format;
    info.pszText = const_cast<LPSTR>(heading);
    // -1 means not given: the mask flag stays off, so the control ignores the field and uses its
    // own default.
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

int CListCtrl::InsertColumn(int column, const LVCOLUMNA* info) {
    return static_cast<int>(
        SendWithText<LVCOLUMNW>(*this, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), *info, info->mask & LVCF_TEXT));
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMNA* info) const {
    return static_cast<BOOL>(
        ReceiveWithText<LVCOLUMNW>(*this, LVM_GETCOLUMNW, static_cast<WPARAM>(column), info, info->mask & LVCF_TEXT));
}

int CListCtrl::InsertItem(const LVITEMA* item) {
    // wParam is 0 because the position travels in the structure's iItem, unlike columns, whose
    // index goes in wParam.
    return static_cast<int>(SendWithText<LVITEMW>(*this, LVM_INSERTITEMW, 0, *item, item->mask & LVIF_TEXT));
}

BOOL CListCtrl::SetItem(const LVITEMA* item) {
    return static_cast<BOOL>(SendWithText<LVITEMW>(*this, LVM_SETITEMW, 0, *item, item->mask & LVIF_TEXT));
}

BOOL CListCtrl::GetItem(LVITEMA* item) const {
    return static_cast<BOOL>(ReceiveWithText<LVITEMW>(*this, LVM_GETITEMW, 0, item, item->mask & LVIF_TEXT));
}

int CListCtrl::InsertItem(int item, LPCSTR text) {
    LVITEMA info{};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = const_cast<LPSTR>(text);
    return InsertItem(&info);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
    ItemText wide(text);
    LVITEMW info{};
    info.iSubItem = subItem;
    info.pszText = wide.Get();
    // This message takes the item from wParam and reads only iSubItem and pszText, so no mask or
    // iItem is set.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR text, int length) const {
    if (text == nullptr || length <= 0)
        return 0;
    std::vector<wchar_t> room = WideRoom(length);
    LVITEMW info{};
    info.iSubItem = subItem;
    info.pszText = room.data();
    info.cchTextMax = static_cast<int>(room.size());
    const int got =
        static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
    // `got` counts UTF-16 units while `length` and the return value count GBK bytes, so the text
    // is converted before it is cut to the buffer.
    const size_t units = got > 0 ? static_cast<size_t>(got) : 0;
    return AfxCopyGbk(AfxGbkFromWide(std::wstring_view(info.pszText, units)), text, length);
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // The list cuts the text to the buffer: grow until it fits. One zero byte
    // more than the list is told of, as a cut text may come back unterminated.
    for (int size = 256;; size *= 2) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
        const int got = GetItemText(item, subItem, buffer.data(), size);
        // A result that fills the buffer may have been cut. With size 256, 255 bytes cause another
        // pass with 512, even if the text was exactly that long; 254 or fewer are accepted.
        if (got < size - 1)
            return CString(buffer.data(), got > 0 ? got : 0);
    }
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMA info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    // A failed read returns 0, which callers cannot tell from a stored value of 0.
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
    // The A structure can be sent as it is: the message uses only state and stateMask, and no text
    // is involved. Only the bits set in `mask` change.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
    // The rectangle is input as well as output: the message reads the subitem from top and the
    // code from left, then overwrites both with the result.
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
    // The permanent object is used only if it really is a CHeaderCtrl. With none attached, or one
    // of another class, the temporary map supplies the wrapper.
    if (CHeaderCtrl* own = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(header)))
        return own;
    return AfxTempMap<CHeaderCtrl, HWND, &CHeaderCtrl::m_hWnd>::FromHandle(header);
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = HitTest(&info);
    // Filled in on a miss too, when the item is -1, so the caller can see where the point fell.
    if (flags)
        *flags = info.flags;
    return item;
}

// ---- CToolTipCtrl ------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // A tooltip places and sizes itself whenever it shows.
    return CreateEx(0, "tooltips_class32", nullptr, WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect, UINT_PTR toolId) {
    // A null text becomes the callback marker, so the tooltip asks the window in `hwnd` for the
    // text when it needs it.
    ItemText wide(text ? text : LPSTR_TEXTCALLBACKA);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = rect ? wnd->m_hWnd : ::GetParent(wnd->m_hWnd);
    // A whole-window tool is identified by its parent plus its own handle, and TTF_SUBCLASS lets
    // the tooltip watch the mouse itself. A rectangle tool has no such flag, so its mouse messages
    // must be passed on through RelayEvent.
    info.uFlags = rect ? 0 : TTF_IDISHWND | TTF_SUBCLASS;
    info.uId = rect ? toolId : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    if (rect)
        info.rect = *rect;
    info.hinst = AfxGetResourceHandle();
    info.lpszText = wide.Get();
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    // The tooltip finds a tool by hwnd and uId together, so these must match what AddTool
    // registered. A toolId of 0 selects the whole-window tool.
    info.hwnd = toolId ? wnd->m_hWnd : ::GetParent(wnd->m_hWnd);
    info.uId = toolId ? toolId : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL AfxSetDispInfoText(NMHDR* dispInfo, std::string_view gbk) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(dispInfo)->item;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return FALSE;
    // Whole characters that fit the list's room, cut as the ANSI list cuts.
    const std::wstring wide = AfxWideFromGbk(gbk);
    // One unit is kept for the terminator. With room for 10, a 9-unit text fits whole and a
    // 12-unit text is cut to 9.
    const size_t units =
        wide.size() < static_cast<size_t>(item.cchTextMax) ? wide.size() : static_cast<size_t>(item.cchTextMax - 1);
    size_t cut = units;
    // A cut must not split a surrogate pair: if the last unit kept is the first half of one, it is
    // dropped too, so 9 becomes 8.
    if (cut < wide.size() && cut > 0 && IS_HIGH_SURROGATE(wide[cut - 1]))
        --cut;
    std::memcpy(item.pszText, wide.data(), cut * sizeof(wchar_t));
    item.pszText[cut] = L'\0';
    return TRUE;
}

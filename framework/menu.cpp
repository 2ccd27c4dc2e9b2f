/*
 * Passes menu text between the program's GBK strings and the wide Win32 menu calls. Text going in
 * is wrapped in a MenuText temporary, which lives until the menu call has returned, so the pointer
 * it hands over stays good for that long. Text coming out is read whole in UTF-16 by
 * WideMenuString and only then turned into GBK.
 */
#include "framework/menu.h"

#include "base/codepage.h"
#include "framework/handlemap.h"
#include "framework/module.h"

CMenu* CMenu::FromHandle(HMENU h) { return AfxTempMap<CMenu, HMENU, &CMenu::m_hMenu>::FromHandle(h); }

BOOL CMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }

BOOL CMenu::LoadMenu(LPCSTR name) { return Attach(::LoadMenuW(AfxFindResourceHandle(name, RT_MENU), CWideText(name))); }

namespace {

// An item's text in UTF-16 for one call, or its data passed through.
class MenuText {
public:
    // Item data and bitmap handles are not strings, so m_wide is given null for them instead of a
    // value it would try to convert.
    MenuText(UINT flags, LPCSTR text)
        : m_data((flags & (MF_OWNERDRAW | MF_BITMAP)) != 0), m_wide(m_data ? nullptr : text), m_text(text) {}
    operator LPCWSTR() const { return m_data ? reinterpret_cast<LPCWSTR>(m_text) : static_cast<LPCWSTR>(m_wide); }

private:
    // Must stay declared before m_wide, whose initializer reads it.
    bool m_data;
    CWideText m_wide;
    LPCSTR m_text;
};

std::wstring WideMenuString(HMENU menu, UINT item, UINT flags) {
    const int length = ::GetMenuStringW(menu, item, nullptr, 0, flags);
    if (length <= 0)
        return std::wstring();
    // The maximum passed below counts the terminator: a text of 4 characters needs 5 elements and
    // is then cut back to 4.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = ::GetMenuStringW(menu, item, text.data(), length + 1, flags);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

}  // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
    return ::AppendMenuW(m_hMenu, flags, id, MenuText(flags, text));
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    return ::InsertMenuW(m_hMenu, position, flags, id, MenuText(flags, text));
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    return ::ModifyMenuW(m_hMenu, position, flags, id, MenuText(flags, text));
}

int CMenu::GetMenuString(UINT item, LPSTR text, int maxCount, UINT flags) const {
    const std::string gbk = AfxGbkFromWide(WideMenuString(m_hMenu, item, flags));
    // Without a buffer the result is the full length in GBK bytes, terminator not counted.
    if (text == nullptr || maxCount <= 0)
        return static_cast<int>(gbk.size());
    return AfxCopyGbk(gbk, text, maxCount);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    text = CString(AfxGbkFromWide(WideMenuString(m_hMenu, item, flags)));
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
}

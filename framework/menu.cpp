#include "framework/menu.h"

#include "framework/app.h"
#include "framework/handlemap.h"
#include "framework/wnd.h"

CMenu* CMenu::FromHandle(HMENU h) { return AfxTempMap<CMenu, HMENU, &CMenu::m_hMenu>::FromHandle(h); }

BOOL CMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }

BOOL CMenu::LoadMenu(LPCSTR name) { return Attach(::LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name)); }

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    const int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
    return AfxReadText(text, length, [this, item, flags](LPSTR buffer, int size) {
        return ::GetMenuStringA(m_hMenu, item, buffer, size, flags);
    });
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

// CMenu: a menu handle; destroys the menu it holds when it is destroyed.
#pragma once

#include "framework/platform.h"
#include "framework/string.h"

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu() { CMenu::DestroyMenu(); }

    // Temporary wrapper (see handlemap.h); null for a null handle.
    static CMenu* FromHandle(HMENU h);

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    BOOL Attach(HMENU h) {
        if (m_hMenu != nullptr || h == nullptr)
            return FALSE;
        m_hMenu = h;
        return TRUE;
    }
    HMENU Detach() {
        HMENU h = m_hMenu;
        m_hMenu = nullptr;
        return h;
    }

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the resource module (AfxGetResourceHandle).
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCSTR name);
    virtual BOOL DestroyMenu() {
        if (m_hMenu == nullptr)
            return FALSE;
        return ::DestroyMenu(Detach());
    }

    // `text` is a GBK string, or the item's data with MF_OWNERDRAW (a bitmap
    // handle with MF_BITMAP), passed on as it is.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    // At most maxCount - 1 bytes of whole characters and a terminator.
    int GetMenuString(UINT item, LPSTR text, int maxCount, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // The popup at `position` as a temporary wrapper, or null.
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

    // Runs the popup for `owner`'s window, which gets its messages; with
    // TPM_RETURNCMD the result is the chosen command id (0 for none).
    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner, LPCRECT rect = nullptr);
    // The same for a window object (a CWnd, or null). A template so that the
    // menus, which windows use, need not know CWnd.
    template <class Wnd>
    BOOL TrackPopupMenu(UINT flags, int x, int y, const Wnd* owner, LPCRECT rect = nullptr) {
        return TrackPopupMenu(flags, x, y, owner ? owner->GetSafeHwnd() : nullptr, rect);
    }

    // Owner-drawn items; the base draws and measures nothing.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

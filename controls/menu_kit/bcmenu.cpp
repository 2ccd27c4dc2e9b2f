/*
 * Owner-drawn menus are built here, each item paired with a heap record of its text and kind whose
 * address travels as the menu item's data. When Windows asks for a size, a drawing or a mnemonic,
 * that address is looked up among the records of the live BCMenu objects, so one object can
 * measure or draw items built by another. CreateMenu or LoadMenu has to succeed before popups or
 * items can be appended. Handles and records live together until DestroyMenu, which the destructor
 * also calls.
 */
#include "controls/menu_kit/bcmenu.h"

#include <algorithm>

#include "base/gbk_text.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

namespace {

// Every live BCMenu; the IsMenu tests search the menus each one built.
std::vector<BCMenu*>& LiveMenus() {
    // Being a function-local static, the list is constructed on first use, so a BCMenu with static
    // storage in another source file can register itself at any point of start-up.
    static std::vector<BCMenu*> live;
    return live;
}

// Space around an item's text, in pixels.
constexpr int kTextMarginX = 8;
constexpr int kTextMarginY = 3;

// Returns a new font on each call, which the caller has to release, or null when the system
// metrics cannot be read.
HFONT CreateMenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return nullptr;
    return ::CreateFontIndirectW(&metrics.lfMenuFont);
}

// The menus' windows are Unicode windows: a key comes as a UTF-16 unit.
UINT FoldCase(UINT ch) {
    // CharUpperW treats its argument as a single character only when the bits above the low 16 are
    // zero; otherwise it would follow it as a string pointer. The mask guarantees that: 0x66 ('f')
    // comes back as 0x46 ('F').
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(ch & 0xFFFF)))));
}

}  // namespace

BCMenu::BCMenu() { LiveMenus().push_back(this); }

BCMenu::~BCMenu() {
    // The menu has to go while m_items still exists, because its items hold the addresses of those
    // records.
    BCMenu::DestroyMenu();
    auto& live = LiveMenus();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

BOOL BCMenu::CreateMenu() {
    // Taking a second handle would lose the first, so a menu already held must be destroyed before
    // another is created.
    if (m_hMenu != nullptr)
        return FALSE;
    return TakeMenu(::CreateMenu());
}

BOOL BCMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }

BOOL BCMenu::LoadMenu(LPCSTR name) {
    if (m_hMenu != nullptr)
        return FALSE;
    CMenu loaded;
    loaded.LoadMenu(name);
    // Detach takes the handle away from the local CMenu, which would otherwise still own it at the
    // end of this function. After a failed load TakeMenu receives null and refuses it.
    HMENU menu = loaded.Detach();
    if (!TakeMenu(menu))
        return FALSE;
    // A failure half way leaves some items converted and some not, so the whole menu is dropped
    // together with the records made so far.
    if (!MakeOwnerDrawn(menu)) {
        DestroyMenu();
        return FALSE;
    }
    return TRUE;
}

// Takes over the handle in either outcome: it is kept in m_menus, or destroyed when Attach refuses
// it, so callers never clean up after a FALSE.
BOOL BCMenu::TakeMenu(HMENU menu) {
    if (menu == nullptr)
        return FALSE;
    if (!Attach(menu)) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    m_menus.push_back(menu);
    return TRUE;
}

// Turns every item of `menu` (and, recursively, of its popups) into an
// owner-drawn item whose data is the kit's copy of its text.
BOOL BCMenu::MakeOwnerDrawn(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(menu, UINT(i), TRUE, &info))
            return FALSE;
        CString text;
        // The text is read while the item is still in its loaded form; after the type change
        // below, the kit's record is what supplies it.
        CMenu::FromHandle(menu)->GetMenuString(UINT(i), text, MF_BYPOSITION);
        UINT kind = (info.fType & MFT_SEPARATOR) ? MF_SEPARATOR : 0;
        if (info.hSubMenu != nullptr) {
            kind = MF_POPUP;
            // The popup is listed before the recursion, so parents come before their children in
            // m_menus.
            m_menus.push_back(info.hSubMenu);
            if (!MakeOwnerDrawn(info.hSubMenu))
                return FALSE;
        }
        Item* item = NewItem(kind == MF_SEPARATOR ? "" : text.GetString(), kind);
        MENUITEMINFOW change{};
        change.cbSize = sizeof(change);
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        // Other type bits survive: a separator's 0x800 becomes 0x900 with MFT_OWNERDRAW's 0x100.
        // The state and the command id are not in fMask, so check marks, graying and ids stay as
        // loaded.
        change.fType = (info.fType & ~UINT(MFT_STRING)) | MFT_OWNERDRAW;
        change.dwItemData = reinterpret_cast<ULONG_PTR>(item);
        if (!::SetMenuItemInfoW(menu, UINT(i), TRUE, &change))
            return FALSE;
    }
    return TRUE;
}

HMENU BCMenu::AppendPopup(LPCSTR text, HMENU parent) {
    if (parent == nullptr)
        parent = m_hMenu;
    if (parent == nullptr || !OwnsMenu(parent))
        return nullptr;
    HMENU popup = ::CreatePopupMenu();
    if (popup == nullptr)
        return nullptr;
    Item* item = NewItem(text, MF_POPUP);
    // With MF_OWNERDRAW the last argument is not read as text; Windows stores it as the item data,
    // which later leads back to the record.
    if (!CMenu::FromHandle(parent)->AppendMenu(MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                                               reinterpret_cast<LPCSTR>(item))) {
        ::DestroyMenu(popup);
        // NewItem put the record at the end and nothing was added since, so pop_back removes
        // exactly that one.
        m_items.pop_back();
        return nullptr;
    }
    // Listed only once the parent holds it, since from then on destroying the parent destroys the
    // popup too.
    m_menus.push_back(popup);
    return popup;
}

BOOL BCMenu::AppendItem(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    // MF_POPUP would make Windows read `id` as a menu handle, and the kit itself decides the
    // owner-draw flag and what the last argument means, so these flags are turned away.
    if (menu == nullptr || !OwnsMenu(menu) || (flags & (MF_POPUP | MF_BITMAP | MF_OWNERDRAW)))
        return FALSE;
    // The record keeps only the separator bit. For MF_GRAYED it stores 0, while Windows gets 0x1 |
    // 0x100 = 0x101 and tracks the state itself.
    Item* item = NewItem((flags & MF_SEPARATOR) ? "" : text, flags & MF_SEPARATOR);
    if (!CMenu::FromHandle(menu)->AppendMenu(flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(item))) {
        m_items.pop_back();
        return FALSE;
    }
    return TRUE;
}

BOOL BCMenu::DestroyMenu() {
    // Popups go with the menu that holds them.
    m_menus.clear();
    const BOOL done = CMenu::DestroyMenu();
    // Released after the menu, whose items point at these records until it is destroyed.
    m_items.clear();
    return done;
}

BCMenu::Item* BCMenu::NewItem(LPCSTR text, UINT flags) {
    auto item = std::make_unique<Item>();
    item->text = text ? text : "";
    item->flags = flags;
    // The vector may reallocate as it grows, but each record stays at its own heap address, so the
    // item data already given to Windows remains valid.
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

BOOL BCMenu::OwnsMenu(HMENU menu) const { return std::find(m_menus.begin(), m_menus.end(), menu) != m_menus.end(); }

const BCMenu::Item* BCMenu::FindItem(ULONG_PTR data) const {
    for (const auto& item : m_items) {
        // Only addresses are compared. `data` may come from a foreign menu and hold any value, so
        // it is never dereferenced.
        if (reinterpret_cast<ULONG_PTR>(item.get()) == data)
            return item.get();
    }
    return nullptr;
}

const BCMenu::Item* BCMenu::FindKitItem(ULONG_PTR data) {
    if (data == 0)
        return nullptr;
    for (const BCMenu* kit : LiveMenus()) {
        if (const Item* item = kit->FindItem(data))
            return item;
    }
    return nullptr;
}

BOOL BCMenu::IsKitItem(ULONG_PTR data) { return FindKitItem(data) != nullptr; }

BCMenu* BCMenu::OwnerOf(HMENU menu) {
    if (menu == nullptr)
        return nullptr;
    for (BCMenu* kit : LiveMenus()) {
        if (kit->OwnsMenu(menu))
            return kit;
    }
    return nullptr;
}

BOOL BCMenu::IsMenu(CMenu* menu) { return menu != nullptr && OwnerOf(menu->m_hMenu) != nullptr; }

BOOL BCMenu::IsMenu(HMENU menu) { return OwnerOf(menu) != nullptr; }

char BCMenu::MnemonicOf(const std::string& text) {
    // Writing the bound as i + 1 < size keeps an empty text from wrapping around and means a
    // trailing '&' yields nothing. "A&&B&C" skips the pair at 1 and 2 and returns 'C'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            if (text[i + 1] != '&')
                return text[i + 1];
            ++i;  // "&&"
        } else if (AfxIsGbkLeadByte(c)) {
            ++i;  // a trail byte is never an ampersand marker
        }
    }
    return 0;
}

LRESULT BCMenu::FindKeyboardShortcut(UINT ch, UINT flags, CMenu* menu) {
    if (!(flags & MF_POPUP) || menu == nullptr)
        return 0;
    const BCMenu* kit = OwnerOf(menu->m_hMenu);
    if (kit == nullptr)
        return 0;
    const UINT wanted = FoldCase(ch);
    const int count = ::GetMenuItemCount(menu->m_hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (!::GetMenuItemInfoW(menu->m_hMenu, UINT(i), TRUE, &info))
            continue;
        const Item* item = kit->FindItem(info.dwItemData);
        if (item == nullptr)
            continue;
        const char mnemonic = MnemonicOf(item->text);
        // The first match wins. A match at position 3 returns 0x00020003, MNC_EXECUTE being 2; the
        // plain 0 returned elsewhere has MNC_IGNORE in its high word.
        if (mnemonic != 0 && FoldCase(static_cast<unsigned char>(mnemonic)) == wanted)
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    return 0;
}

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (mis == nullptr || mis->CtlType != ODT_MENU)
        return;
    const Item* item = FindKitItem(mis->itemData);
    if (item == nullptr)
        return;
    const int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    if (item->flags & MF_SEPARATOR) {
        mis->itemWidth = 0;
        // Half a menu row, but at least 3 pixels: with SM_CYMENU at 20 the separator is 10 high.
        mis->itemHeight = UINT(std::max(menuHeight / 2, 3));
        return;
    }
    RECT extent{0, 0, 0, 0};
    {
        CClientDC screen(nullptr);
        // Declaration order matters: destruction runs backwards, so the font is deselected before
        // it is released, and the screen DC goes last.
        CFont font;
        font.Attach(CreateMenuFont());
        CScopedSelect selected(screen, font);
        screen.DrawText(item->text.c_str(), int(item->text.size()), &extent,
                        DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    }
    // The system adds the width of a check mark itself.
    mis->itemWidth = UINT(extent.right - extent.left + 2 * kTextMarginX);
    // A text 16 high needs 16 + 6 = 22; one 12 high needs 18 and is raised to SM_CYMENU when that
    // is 20.
    mis->itemHeight = UINT(std::max<LONG>(extent.bottom - extent.top + 2 * kTextMarginY, menuHeight));
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (dis == nullptr || dis->CtlType != ODT_MENU)
        return;
    const Item* item = FindKitItem(dis->itemData);
    if (item == nullptr)
        return;
    HDC dc = dis->hDC;
    RECT rc = dis->rcItem;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool grayed = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    if (item->flags & MF_SEPARATOR) {
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_MENU));
        RECT line = rc;
        line.top += (rc.bottom - rc.top) / 2;
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    ::FillRect(dc, &rc, ::GetSysColorBrush(selected && !grayed ? COLOR_HIGHLIGHT : COLOR_MENU));
    const int checkWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    if (dis->itemState & ODS_CHECKED) {
        // Centres a square of checkWidth: in a row 22 high with a 15 pixel mark, the top lies (22
        // - 15) / 2 = 3 below the row's top.
        RECT mark{rc.left + 2, rc.top + (rc.bottom - rc.top - checkWidth) / 2, rc.left + 2 + checkWidth, 0};
        mark.bottom = mark.top + checkWidth;
        ::DrawFrameControl(dc, &mark, DFC_MENU, DFCS_MENUCHECK);
    }
    CFont font;
    font.Attach(CreateMenuFont());
    CScopedSelect fontSelected(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF textColor = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // Graying overrides selection, matching the fill above, which leaves a grayed item on the
    // plain menu colour even when selected.
    if (grayed)
        textColor = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF oldColor = ::SetTextColor(dc, textColor);
    RECT textRect = rc;
    // The left side reserves the check mark column, whose width Windows added to the measured
    // width, plus one margin; the other margin goes on the right.
    textRect.left += checkWidth + kTextMarginX;
    textRect.right -= kTextMarginX;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_EXPANDTABS;
    // Windows sets ODS_NOACCEL while keyboard cues are hidden; the prefix is then still parsed but
    // not underlined.
    if (dis->itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;
    CDCHandle(dc).DrawText(item->text.c_str(), int(item->text.size()), &textRect, format);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

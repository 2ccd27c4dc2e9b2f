// BCMenu: a small owner-drawn menu kit. A BCMenu builds a menu whose items are
// all owner-drawn, keeps the text of every item as the item's data, measures
// and draws the items, and answers the menu-character question for them (the
// system cannot see the mnemonics of owner-drawn items).
//
// Every menu and popup a BCMenu builds is entered in the kit's list of managed
// menus until the BCMenu destroys it; the static IsMenu tests answer from that
// list. Everything runs on the thread that owns the menus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/menu.h"

class BCMenu : public CMenu {
public:
    BCMenu();
    ~BCMenu() override;

    // Builds an empty menu (the top level; the button drops its first popup).
    BOOL CreateMenu();
    // Loads a menu resource (found with AfxFindResourceHandle) and makes every
    // item of it and of its popups owner-drawn. FALSE when the object already
    // holds a menu or the resource cannot be loaded.
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCSTR name);
    // Appends a new popup named `text` to `parent` (this menu when null);
    // returns the popup, or null when `parent` is not one of this object's menus.
    HMENU AppendPopup(LPCSTR text, HMENU parent = nullptr);
    // Appends an owner-drawn command item (MF_SEPARATOR for a separator;
    // MF_GRAYED, MF_CHECKED and the like pass through) to `menu`, which must be
    // this menu or one of its popups.
    BOOL AppendItem(HMENU menu, UINT flags, UINT id, LPCSTR text);

    // Destroys the menu with its popups and the item data, and leaves the
    // object without a handle. FALSE when it held none.
    BOOL DestroyMenu() override;

    // Is the menu one the kit manages (built by a BCMenu and not yet destroyed)?
    static BOOL IsMenu(CMenu* menu);
    static BOOL IsMenu(HMENU menu);

    // The WM_MENUCHAR answer for a kit menu: for a popup (MF_POPUP in
    // `flags`), the position of the first item whose mnemonic is `ch`, case
    // ignored, with MNC_EXECUTE in the high word; otherwise 0.
    static LRESULT FindKeyboardShortcut(UINT ch, UINT flags, CMenu* menu);

    // Is `data` the item data of an item some BCMenu built?
    static BOOL IsKitItem(ULONG_PTR data);

    // Measure and draw an item of any kit menu (the record's item data says
    // which); records of other items are left alone.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    // The mnemonic of a menu text: the character after a single '&' ("&&" is
    // a literal ampersand), or 0.
    static char MnemonicOf(const std::string& text);

private:
    struct Item {
        std::string text;
        UINT flags = 0;  // MF_SEPARATOR / MF_POPUP as built
    };

    BOOL TakeMenu(HMENU menu);
    BOOL MakeOwnerDrawn(HMENU menu);
    BOOL OwnsMenu(HMENU menu) const;
    const Item* FindItem(ULONG_PTR data) const;
    static const Item* FindKitItem(ULONG_PTR data);
    Item* NewItem(LPCSTR text, UINT flags);
    static BCMenu* OwnerOf(HMENU menu);

    std::vector<HMENU> m_menus;  // the top level first, then every popup
    std::vector<std::unique_ptr<Item>> m_items;
};

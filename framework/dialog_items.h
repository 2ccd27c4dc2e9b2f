// A dialog's child windows by id, each looked up once.
#pragma once

#include <utility>
#include <vector>

#include "framework/platform.h"

// ::GetDlgItem walks the dialog's children in the window server every time; a
// dialog that reads the same controls at every keystroke asks this instead.
class CDialogItems {
public:
    // Forgets every item: the children of `dlg` are looked up anew.
    void Reset(HWND dlg) {
        m_hDlg = dlg;
        m_items.clear();
    }
    // The child with `id`, or null when there is none (not kept, so a child
    // made later is found).
    HWND Get(int id);

private:
    HWND m_hDlg = nullptr;
    std::vector<std::pair<int, HWND>> m_items;
};

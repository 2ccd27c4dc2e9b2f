/*
 * Scans a short list of found controls first, and stores only the lookups that succeed.
 */
#include "framework/dialog_items.h"

HWND CDialogItems::Get(int id) {
    for (const auto& [itemId, item] : m_items) {
        if (itemId == id) {
            return item;
        }
    }
    HWND item = ::GetDlgItem(m_hDlg, id);
    if (item != nullptr) {
        m_items.emplace_back(id, item);
    }
    return item;
}

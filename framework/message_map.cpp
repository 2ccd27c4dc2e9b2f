/*
 * Finds and runs the handler for a message. A command enters at OnCmdMsg, CallMapEntry looks up an
 * entry starting from the object's own table, and the entry's thunk unpacks the parameters and
 * calls the member function. Base tables are searched after the derived one, so a derived entry
 * wins over a base entry for the same message.
 */
#include "framework/message_map.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    const bool byCode = message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
                        message == WM_REFLECT_BASE + WM_NOTIFY;
    // Reflected entries carry the id range 0 to 0, so testing it would turn away controls with any
    // other id.
    const bool byId = message == WM_COMMAND || message == WM_NOTIFY;
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != 0; ++e) {
            if (e->nMessage != message)
                continue;
            if (byCode && e->nCode != code)
                continue;
            if (byId && (id < e->nID || id > e->nLastID))
                continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::CallMapEntry(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), message, code, id);
    if (e == nullptr)
        return FALSE;
    LRESULT r = 0;
    // A handler that declines ends the search: later entries and base tables are not tried.
    if (!e->pfnThunk(this, wParam, lParam, &r))
        return FALSE;
    if (result != nullptr)
        *result = r;
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return CallMapEntry(WM_COMMAND, static_cast<UINT>(code), id, wParam, lParam, result);
}

#include "framework/clipboard.h"

#include <cstring>
#include <string>

#include "framework/codepage.h"

BOOL AfxSetClipboardText(CWnd* owner, std::string_view gbkText) {
    const std::wstring wide = AfxWideFromGbk(gbkText);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return FALSE;
    void* target = ::GlobalLock(memory);
    if (target == nullptr) {
        ::GlobalFree(memory);
        return FALSE;
    }
    std::memcpy(target, wide.c_str(), bytes);
    ::GlobalUnlock(memory);

    CClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !clipboard.Empty() || clipboard.SetData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
        return FALSE;
    }
    return TRUE;
}

/*
 * Converts the text and fills a global memory block before opening the clipboard, so a failed
 * allocation leaves the old contents alone.
 */
#include "framework/clipboard.h"

#include <cstring>
#include <string>

#include "base/codepage.h"
#include "framework/global_memory.h"

BOOL AfxSetClipboardText(CWnd* owner, std::string_view gbkText) {
    const std::wstring wide = AfxWideFromGbk(gbkText);
    // CF_UNICODETEXT ends at a NUL, hence one extra unit.
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    CGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (memory.Get() == nullptr)
        return FALSE;
    {
        const CGlobalLock<wchar_t> locked(memory.Get());
        if (!locked)
            return FALSE;
        std::memcpy(locked.Get(), wide.c_str(), bytes);
    }

    CClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !clipboard.Empty() || clipboard.SetData(CF_UNICODETEXT, memory.Get()) == nullptr)
        return FALSE;
    // Reached only once SetData has succeeded; on earlier returns memory keeps the handle.
    memory.Release();  // the clipboard's now
    return TRUE;
}

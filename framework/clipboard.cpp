#include "framework/clipboard.h"

#include <cstring>
#include <string>

#include "base/codepage.h"

namespace {

// Moveable global memory, freed on every path unless handed on with Release.
class CGlobalMemory {
public:
    explicit CGlobalMemory(size_t bytes) : m_hMemory(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~CGlobalMemory() {
        if (m_hMemory != nullptr)
            ::GlobalFree(m_hMemory);
    }
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;

    HGLOBAL Get() const { return m_hMemory; }
    // The memory has a new owner (the clipboard): this object frees nothing.
    void Release() { m_hMemory = nullptr; }

private:
    HGLOBAL m_hMemory;
};

// The memory locked for writing while the object lives.
class CGlobalLock {
public:
    explicit CGlobalLock(HGLOBAL memory) : m_hMemory(memory), m_pData(::GlobalLock(memory)) {}
    ~CGlobalLock() {
        if (m_pData != nullptr)
            ::GlobalUnlock(m_hMemory);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    void* Data() const { return m_pData; }

private:
    HGLOBAL m_hMemory;
    void* m_pData;
};

}  // namespace

BOOL AfxSetClipboardText(CWnd* owner, std::string_view gbkText) {
    const std::wstring wide = AfxWideFromGbk(gbkText);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    CGlobalMemory memory(bytes);
    if (memory.Get() == nullptr)
        return FALSE;
    {
        const CGlobalLock locked(memory.Get());
        if (locked.Data() == nullptr)
            return FALSE;
        std::memcpy(locked.Data(), wide.c_str(), bytes);
    }

    CClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !clipboard.Empty() || clipboard.SetData(CF_UNICODETEXT, memory.Get()) == nullptr)
        return FALSE;
    memory.Release();  // the clipboard's now
    return TRUE;
}

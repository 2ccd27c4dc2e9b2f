// The clipboard: open for as long as a CClipboard lives.
#pragma once

#include <string_view>

#include "framework/platform.h"
#include "framework/wnd.h"

class CClipboard {
public:
    // Opens the clipboard for `owner` (null: for this task); IsOpen tells
    // whether that worked (another program may hold it).
    explicit CClipboard(CWnd* owner) : m_bOpen(::OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr)) {}
    ~CClipboard() {
        if (m_bOpen)
            ::CloseClipboard();
    }
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    BOOL IsOpen() const { return m_bOpen; }
    BOOL Empty() { return ::EmptyClipboard(); }
    // Hands `data` (moveable global memory) to the clipboard, which owns it
    // from then on when this succeeds.
    HANDLE SetData(UINT format, HGLOBAL data) { return ::SetClipboardData(format, data); }
    HANDLE GetData(UINT format) const { return ::GetClipboardData(format); }

private:
    BOOL m_bOpen;
};

// Replaces what the clipboard holds with a GBK text, as Unicode text
// (converted from code page 936). FALSE when the clipboard could not be
// opened or the text not placed.
BOOL AfxSetClipboardText(CWnd* owner, std::string_view gbkText);

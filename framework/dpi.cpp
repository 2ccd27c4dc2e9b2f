/*
 * Asks user32 for a window's DPI at run time and falls back to the screen's.
 */
#include "framework/dpi.h"

#include "framework/wnd.h"

UINT AfxGetWindowDpi(HWND hWnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once: the call is missing before Windows 10 1607.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && hWnd != nullptr) {
        if (const UINT dpi = getDpiForWindow(hWnd); dpi != 0)
            return dpi;
    }
    // Reached too for a null window or a reply of 0, which GetDpiForWindow gives for an invalid
    // handle.
    const CClientDC screen(nullptr);
    const int dpi = screen.m_hDC != nullptr ? screen.GetDeviceCaps(LOGPIXELSX) : 0;
    return dpi > 0 ? UINT(dpi) : kAfxDefaultDpi;
}

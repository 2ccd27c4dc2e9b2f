#include "test_window.h"

#include "framework/app.h"

namespace {
const char kClassName[] = "FrameworkTestWindow";

void RegisterOnce() {
    static const bool registered = [] {
        AfxInitCommonControls();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return ::RegisterClassA(&wc) != 0;
    }();
    (void)registered;
}
}  // namespace

TestWindow::TestWindow(DWORD style, int width, int height) {
    RegisterOnce();
    m_hWnd = ::CreateWindowExA(0, kClassName, "test", style, 0, 0, width, height, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND TestWindow::AddChild(LPCSTR className, LPCSTR text, DWORD style, int id, RECT rect) {
    return ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

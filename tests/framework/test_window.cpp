/*
 * Creates a real top-level window, adds child controls to it on request, and destroys it at the
 * end if it still exists. Children are destroyed along with it, so callers need not clean them up.
 */
#include "test_window.h"

#include "framework/win_app.h"

TestWindow::TestWindow(DWORD style, int width, int height) {
    // Registers common control classes before a test adds such a child.
    AfxInitCommonControls();
    m_hWnd = CreateTestWindow("FrameworkTestWindow", 0, COLOR_WINDOW, "test", style, RECT{0, 0, width, height});
}

TestWindow::~TestWindow() {
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND TestWindow::AddChild(LPCSTR className, LPCSTR text, DWORD style, int id, RECT rect) {
    // A Unicode window, as the program's own are; its GBK text in code page 936.
    return ::CreateWindowExW(0, Wide936(className).c_str(), Wide936(text ? text : "").c_str(),
                             WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

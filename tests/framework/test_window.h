// Plain Win32 windows for the framework tests to attach objects to.
#pragma once

#include "framework/wnd.h"
#include "tests/support/gui_support.h"

// A top-level window of a class whose procedure is DefWindowProcA; destroyed
// with the helper unless an object already destroyed it.
class TestWindow {
public:
    explicit TestWindow(DWORD style = WS_OVERLAPPEDWINDOW, int width = 300, int height = 200);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }
    // A child control of `className` with `id`.
    HWND AddChild(LPCSTR className, LPCSTR text, DWORD style, int id, RECT rect = {10, 10, 110, 40});

private:
    HWND m_hWnd;
};

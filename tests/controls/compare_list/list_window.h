// A real report-view list in a real top-level window, attached to a
// CCompareList as the calculator attaches it.
#pragma once

#include <string>
#include <vector>

#include "controls/compare_list/compare_list.h"
#include "framework/wnd.h"
#include "res/resource.h"

inline constexpr int kListId = IDC_COMPARE_LIST;

// The list's parent: counts the notifications that reach it.
class TestFrame : public CWnd {
public:
    // One frame for the whole test program: Wine takes seconds to take a
    // top-level window off a display without a window manager.
    static TestFrame& Shared();

    int columnClicks = 0;
    int clicks = 0;
    int doubleClicks = 0;

protected:
    void OnColumnClick(NMHDR*, LRESULT*) { ++columnClicks; }
    void OnClick(NMHDR*, LRESULT*) { ++clicks; }
    void OnDoubleClick(NMHDR*, LRESULT*) { ++doubleClicks; }
    DECLARE_MESSAGE_MAP()
};

class ListWindow {
public:
    // `style` is added to WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT.
    // `under`, when given, becomes the list's window procedure below the
    // CCompareList, with the list's own procedure in s_listProc.
    explicit ListWindow(DWORD style = 0, WNDPROC under = nullptr);
    ~ListWindow();
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // The calculator's three columns.
    void AddCalculatorColumns();
    // The rows of loan 350000 at 6 % with the user's term, every second one shaded.
    void FillCalculatorRows(double userTerm = 20);

    std::vector<std::string> RowTexts(int row) const;
    // Column 0 of every row, top to bottom.
    std::vector<std::string> Column(int column) const;

    // A left press and release at the centre of heading `item`, posted to the
    // header window and pumped.
    void ClickHeading(int item);

    TestFrame& frame;
    CCompareList list;
    static WNDPROC s_listProc;
};

// Dispatches every queued message of this thread.
void PumpMessages();

// The window's client area as it shows on the screen, one COLORREF a pixel.
class Capture {
public:
    explicit Capture(HWND window);
    COLORREF At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// A 32-bit memory bitmap selected into a memory DC, filled with `fill`.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const DWORD* m_bits = nullptr;
};

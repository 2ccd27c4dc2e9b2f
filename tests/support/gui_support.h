// What the tests of windows and drawing share: pumping the thread's messages,
// top-level windows of the tests' own classes, and memory canvases, also as
// pictures of a window's client area.
#pragma once

#include <string>

#include <windows.h>

#include <vector>

// Dispatches every message waiting in this thread's queue.
// Code page 936 both ways, done here apart from the framework's own
// conversion: what the tests read from or hand to the windows (in UTF-16)
// against the program's GBK texts.
std::wstring Wide936(const std::string& gbk);
std::string Gbk936(const std::wstring& wide);
// A window's text in GBK, read through the wide function.
std::string WindowTextGbk(HWND wnd);

void PumpMessages();
// Pumps for about `ms` milliseconds.
void PumpMessagesFor(int ms);

// A top-level window of class `className`, registered on first use with
// DefWindowProcA as its procedure, the arrow cursor, `classStyle` and the
// system colour `background` behind it; for a framework object to subclass.
HWND CreateTestWindow(LPCSTR className, UINT classStyle, int background, LPCSTR caption, DWORD style, const RECT& rect);

// The header of a top-down DIB of `bitCount` bits a pixel without a palette.
BITMAPINFO TopDownDibInfo(int width, int height, WORD bitCount);

// A 32-bit top-down DIB section selected into a memory DC, filled with one
// colour; pixels read back as COLORREF.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // Every pixel, row by row.
    std::vector<COLORREF> Pixels() const;
    // The smallest rectangle holding every pixel of `color` (empty when none).
    RECT BoundsOf(COLORREF color) const;
    int Count(COLORREF color) const;

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const DWORD* m_bits = nullptr;
};

// The window's client area as it shows on the screen now.
class WindowCapture : public DibCanvas {
public:
    explicit WindowCapture(HWND window);

private:
    static SIZE ClientSize(HWND window);
    WindowCapture(HWND window, SIZE size);
};

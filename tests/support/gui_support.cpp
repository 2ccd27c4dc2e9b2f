/*
 * Converts between code page 936 and UTF-16, pumps messages, creates plain test windows and reads
 * drawn pixels back from memory. DibCanvas owns a memory DC with a DIB section selected into it,
 * and its pixel searches go through At, which flushes GDI before it reads the bits. WindowCapture
 * fills such a canvas from a window once, at construction, so later painting in the window does
 * not reach it.
 */
#include "tests/support/gui_support.h"

#include <algorithm>
#include <set>
#include <string>

std::wstring Wide936(const std::string& gbk) {
    const int size = static_cast<int>(gbk.size());
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // two Chinese characters, four bytes in GBK, give 2 units. An empty text skips both calls,
    // because a length of 0 is an error to MultiByteToWideChar.
    const int units = size > 0 ? ::MultiByteToWideChar(936, 0, gbk.data(), size, nullptr, 0) : 0;
    std::wstring wide(static_cast<size_t>(units), L'\0');
    if (units > 0)
        ::MultiByteToWideChar(936, 0, gbk.data(), size, wide.data(), units);
    return wide;
}

std::string Gbk936(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    const int bytes = size > 0 ? ::WideCharToMultiByte(936, 0, wide.data(), size, nullptr, 0, nullptr, nullptr) : 0;
    std::string gbk(static_cast<size_t>(bytes), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(936, 0, wide.data(), size, gbk.data(), bytes, nullptr, nullptr);
    return gbk;
}

std::string WindowTextGbk(HWND wnd) {
    // One unit more than the text for the terminator that GetWindowTextW writes; the count it
    // returns then trims the string to what was copied.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return Gbk936(text);
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PumpMessagesFor(int ms) {
    const DWORD end = ::GetTickCount() + DWORD(ms);
    // The signed difference survives the tick count's wrap to 0: with end at 0x00000010 and the
    // count at 0xFFFFFFF0, 32 ms remain.
    while (int(end - ::GetTickCount()) > 0) {
        PumpMessages();
        ::Sleep(5);
    }
    // Takes what arrived during the last sleep, and pumps once even when ms is 0.
    PumpMessages();
}

HWND CreateTestWindow(LPCSTR className, UINT classStyle, int background, LPCSTR caption, DWORD style,
                      const RECT& rect) {
    static std::set<std::string> registered;
    // Only a name not seen before is registered. A later call with the same name gets the class as
    // first registered, whatever style and background it passes.
    if (registered.insert(className).second) {
        const std::wstring wideClass = Wide936(className);
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        // A system colour stands in for a brush as its index plus one, which keeps index 0 apart
        // from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
        wc.lpszClassName = wideClass.c_str();
        ::RegisterClassW(&wc);
    }
    // Unicode windows, as the program's own are.
    return ::CreateWindowExW(0, Wide936(className).c_str(), caption ? Wide936(caption).c_str() : nullptr, style,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// ---- DibCanvas ------------------------------------------------------------------

BITMAPINFO TopDownDibInfo(int width, int height, WORD bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
    const BITMAPINFO info = TopDownDibInfo(width, height, 32);
    void* bits = nullptr;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    // The DC's first bitmap is kept for the destructor, which must select it back before deleting
    // this one: GDI does not delete a bitmap that is selected into a DC.
    m_old = ::SelectObject(m_dc, m_bitmap);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

DibCanvas::~DibCanvas() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF DibCanvas::At(int x, int y) const {
    ::GdiFlush();
    // At 32 bits a pixel the rows have no padding, so in a canvas 10 wide the pixel (3, 2) is
    // entry 23. COLORREF keeps red in its low byte, so the channels change places: 0x00FF8000 here
    // becomes 0x000080FF.
    const DWORD bgr = m_bits[y * m_width + x];  // 0x00RRGGBB in memory order B, G, R
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

std::vector<COLORREF> DibCanvas::Pixels() const {
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<size_t>(m_width * m_height));
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
}

RECT DibCanvas::BoundsOf(COLORREF color) const {
    // Starts inside out, so that the first match sets all four sides. Right and bottom are
    // exclusive: a single match at (3, 2) gives {3, 2, 4, 3}.
    RECT r{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == color) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    // Any match makes right at least 1, so 0 means that the colour was not found.
    if (r.right == 0)
        r = RECT{0, 0, 0, 0};
    return r;
}

int DibCanvas::Count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) n += At(x, y) == color;
    }
    return n;
}

// ---- WindowCapture --------------------------------------------------------------

SIZE WindowCapture::ClientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

WindowCapture::WindowCapture(HWND window) : WindowCapture(window, ClientSize(window)) {}

WindowCapture::WindowCapture(HWND window, SIZE size) : DibCanvas(size.cx, size.cy, 0x00FF00FF) {
    HDC windowDc = ::GetDC(window);
    ::BitBlt(Dc(), 0, 0, size.cx, size.cy, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, windowDc);
    ::GdiFlush();
}

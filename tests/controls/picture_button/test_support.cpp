/*
 * Supplies the bitmaps and windows that the picture button tests run on. Pictures come from a
 * pattern computed per pixel, so a test can work out the colour expected at a position and compare
 * it with DIB memory or a mask. One parent window is made on first use and kept, while each
 * Harness makes and destroys its own buttons inside it. Constructing a Harness clears the shared
 * parent's notes and replaces its button handle, so two must not exist at once.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

COLORREF PatternPixel(int x, int y, int width, int height) {
    if (PatternIsTransparent(x, y, width, height))
        return RGB(255, 255, 255);
    // Red and green wrap at 256: red is 254 at x 117 and 0 at x 118. The fixed blue keeps a
    // wrapped colour from ever matching the transparent white.
    return RGB((20 + 2 * x) & 0xFF, (40 + 3 * y) & 0xFF, 0x80);
}

bool PatternIsTransparent(int x, int y, int width, int height) {
    if (x < 6 || y < 6 || x >= width - 6 || y >= height - 6)
        return true;
    // The strict comparison takes 9 pixels either side of the centre: at width 135 the centre is
    // 67 and the hole spans x 58 to 76.
    return std::abs(x - width / 2) < 10 && std::abs(y - height / 2) < 10;
}

HBITMAP CreateDib(int width, int height, BYTE** bits) {
    const BITMAPINFO info = TopDownDibInfo(width, height, 24);
    void* memory = nullptr;
    // The pixel memory belongs to the bitmap, so the pointer handed out is valid only until the
    // caller deletes the bitmap.
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (bits)
        *bits = static_cast<BYTE*>(memory);
    return bitmap;
}

namespace {
// Rows of a 24-bit DIB are padded to a multiple of 4 bytes: width 135 needs 405 bytes and takes
// 408.
int Stride(int width) { return (width * 3 + 3) & ~3; }
}  // namespace

COLORREF DibPixel(const BYTE* bits, int width, int x, int y) {
    const BYTE* p = bits + y * Stride(width) + x * 3;
    return RGB(p[2], p[1], p[0]);
}

HBITMAP CreatePatternBitmap(int width, int height, BYTE** bitsOut) {
    BYTE* bits = nullptr;
    HBITMAP bitmap = CreateDib(width, height, &bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = PatternPixel(x, y, width, height);
            BYTE* p = bits + y * Stride(width) + x * 3;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    if (bitsOut)
        *bitsOut = bits;
    return bitmap;
}

std::vector<bool> MonoPixels(HBITMAP mono, int width, int height) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    const int stride = ((width + 31) / 32) * 4;
    std::vector<BYTE> bytes(static_cast<size_t>(stride * height));
    HDC dc = ::GetDC(nullptr);
    ::GetDIBits(dc, mono, 0, UINT(height), bytes.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    // Colour index 1 is the brighter entry of the palette GetDIBits returns.
    const bool oneIsWhite = info.colors[1].rgbRed > info.colors[0].rgbRed;
    std::vector<bool> white(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x 10 is bit 5 of byte 1.
            // Comparing with oneIsWhite makes the result independent of the palette's order.
            const bool bit = (bytes[static_cast<size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
            white[static_cast<size_t>(y * width + x)] = bit == oneIsWhite;
        }
    }
    return white;
}

bool BitmapAlive(HBITMAP bitmap) {
    BITMAP info{};
    return ::GetObjectA(bitmap, sizeof(info), &info) != 0;
}

// ---- ProbeButton --------------------------------------------------------------

void ProbeButton::DrawInto(DibCanvas& canvas, UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = kButtonId;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = m_hWnd;
    dis.hDC = canvas.Dc();
    dis.rcItem = RECT{0, 0, canvas.Width(), canvas.Height()};
    // This runs the override, so the pass also updates drawCount and lastState. The flush after it
    // completes batched GDI output before a test reads the canvas's memory.
    DrawItem(&dis);
    ::GdiFlush();
}

// ---- ParentWindow -------------------------------------------------------------

BEGIN_MESSAGE_MAP(ParentWindow, CWnd)
ON_BN_CLICKED(kButtonId, &ParentWindow::OnClicked)
ON_BN_DOUBLECLICKED(kButtonId, &ParentWindow::OnDoubleClicked)
END_MESSAGE_MAP()

void ParentWindow::OnClicked() { notes.push_back({BN_CLICKED, ::GetFocus() == button}); }
// Focus is read while the notification is being handled, so the note keeps its state at that
// moment.
void ParentWindow::OnDoubleClicked() { notes.push_back({BN_DOUBLECLICKED, ::GetFocus() == button}); }

int ParentWindow::Count(UINT code) const {
    int n = 0;
    for (const Note& note : notes) n += note.code == code;
    return n;
}

// ---- Harness ------------------------------------------------------------------

namespace {

ParentWindow& SharedParent() {
    static ParentWindow* parent = nullptr;
    if (parent == nullptr) {
        HWND top = CreateTestWindow("PictureButtonTestParent", CS_DBLCLKS, COLOR_BTNFACE, "picture button test",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
        parent = new ParentWindow;  // lives as long as the test program
        parent->SubclassWindow(top);
    }
    return *parent;
}

}  // namespace

Harness::Harness(DWORD buttonStyle, LPCSTR caption, int width, int height, bool withOther) : parent(SharedParent()) {
    HWND top = parent.m_hWnd;
    parent.notes.clear();
    HWND child =
        ::CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | buttonStyle, 20, 20, width, height,
                          top, reinterpret_cast<HMENU>(UINT_PTR(kButtonId)), ::GetModuleHandleA(nullptr), nullptr);
    button.SubclassWindow(child);
    parent.button = child;
    if (withOther) {
        other =
            ::CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 200, 20, 80, 30,
                              top, reinterpret_cast<HMENU>(UINT_PTR(kOtherId)), ::GetModuleHandleA(nullptr), nullptr);
    }
    ::SetForegroundWindow(top);
    ::SetActiveWindow(top);
    PumpMessages();
}

Harness::~Harness() {
    if (other != nullptr)
        ::DestroyWindow(other);
    // The window has to go while the member button still exists, because a subclassed window sends
    // its messages to that object.
    if (button.m_hWnd != nullptr)
        ::DestroyWindow(button.m_hWnd);
    parent.button = nullptr;
    PumpMessages();
}

POINT Harness::ScreenPoint(int x, int y) const {
    POINT p{x, y};
    ::ClientToScreen(button.m_hWnd, &p);
    return p;
}

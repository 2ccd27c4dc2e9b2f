// Test helpers for the picture button: pattern bitmaps, a memory canvas to draw
// into, a parent window that records the notifications it gets, and a button
// class that lets the tests see the state the drawing and the handlers keep.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "controls/picture_button/picture_button.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"

// The calculator's id for its picture button.
constexpr int kButtonId = IDC_PICTURE_BUTTON;
constexpr int kOtherId = 1011;

// The test picture: a 6-pixel white (transparent) border, a white square hole
// of 20 x 20 in the middle, and everywhere else a colour with blue 0x80 (never
// white) that changes with x and y.
COLORREF PatternPixel(int x, int y, int width, int height);
bool PatternIsTransparent(int x, int y, int width, int height);

// A 24-bit top-down DIB section; `bits` (optional) receives its pixel memory.
HBITMAP CreateDib(int width, int height, BYTE** bits = nullptr);
// A DIB section holding the test picture.
HBITMAP CreatePatternBitmap(int width, int height, BYTE** bits = nullptr);
// A pixel of a 24-bit top-down DIB's memory.
COLORREF DibPixel(const BYTE* bits, int width, int x, int y);
// A pixel of a monochrome bitmap (1 white, 0 black), read through GetDIBits.
std::vector<bool> MonoPixels(HBITMAP mono, int width, int height);
// Is the GDI object still alive?
bool BitmapAlive(HBITMAP bitmap);

// Exposes what the button keeps, and counts its drawing passes.
class ProbeButton : public CPictureButton {
public:
    using CPictureButton::ChooseEntry;
    using CPictureButton::m_backgroundDC;
    using CPictureButton::m_checkMode;
    using CPictureButton::m_hovering;
    using CPictureButton::m_isDefault;
    using CPictureButton::m_menuDropped;
    using CPictureButton::m_pictures;
    using CPictureButton::m_pushedLook;
    using CPictureButton::m_toolTip;

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++drawCount;
        lastState = dis->itemState;
        CPictureButton::DrawItem(dis);
    }
    // One drawing pass into `canvas` with the given owner-draw state bits.
    void DrawInto(DibCanvas& canvas, UINT state);

    // Bitmaps that LoadPictureBitmaps gets for these resource ids instead of
    // loading them; any other id loads the resource.
    std::map<WORD, HBITMAP> pictureResources;
    // No mask can be made while this is set.
    bool failMasks = false;
    HBITMAP LoadPictureResource(WORD id) override {
        const auto found = pictureResources.find(id);
        return found != pictureResources.end() ? found->second : CPictureButton::LoadPictureResource(id);
    }
    HBITMAP CreateTransparencyMask(HBITMAP bitmap, int width, int height, COLORREF transparent) override {
        return failMasks ? nullptr : CPictureButton::CreateTransparencyMask(bitmap, width, height, transparent);
    }

    int drawCount = 0;
    UINT lastState = 0;
};

// A top-level window with a framework object, recording its button notifications.
class ParentWindow : public CWnd {
public:
    struct Note {
        UINT code;
        bool buttonHadFocus;
    };
    std::vector<Note> notes;
    HWND button = nullptr;

    int Count(UINT code) const;

protected:
    void OnClicked();
    void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()
};

// The picture button (control kButtonId) and, optionally, another tab-stop button
// after it (1011), in a top-level parent window that all tests share (making
// and destroying top-level windows is slow under Wine without a window manager).
struct Harness {
    explicit Harness(DWORD buttonStyle = BS_PUSHBUTTON, LPCSTR caption = "", int width = 135, int height = 130,
                     bool withOther = true);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    POINT ScreenPoint(int x, int y) const;

    ParentWindow& parent;
    ProbeButton button;
    HWND other = nullptr;
};

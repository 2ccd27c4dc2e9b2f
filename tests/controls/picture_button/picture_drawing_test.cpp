// The drawing pass, checked on the pixels of a memory canvas.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Draws the button with DrawInto into memory canvases and compares single pixels with the pattern
// picture, the face colour and the system edge colours. The PictureDrawing fixture attaches a 115
// x 118 pattern and turns the flat border off; its tests then set a look, draw with an item state
// and read the canvas. The check box, icon, caption and background tests set up a button of their
// own. Hover and default state are written straight into the button's fields, so no real pointer
// or dialog is needed. Each drawing gets a fresh canvas, which keeps one state's pixels out of the
// next check.
constexpr int kPicW = 115;
constexpr int kPicH = 118;
// A pixel the drawing misses keeps this colour, so it differs from the face colour and fails the
// comparison.
constexpr COLORREF kCanvas = RGB(255, 0, 255);  // never drawn by the button

COLORREF Sys(int index) { return ::GetSysColor(index); }

// Every pixel of the canvas: the picture at (left, top) where it is not
// transparent, the face colour everywhere else.
::testing::AssertionResult ShowsPictureAt(const DibCanvas& canvas, int left, int top, COLORREF face) {
    // Stops at the first wrong pixel in row order, so the message names the topmost one and not
    // thousands of followers.
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Converts canvas to picture coordinates. With left = 10, canvas column 10 is picture
            // column 0; with left = -7, canvas column 0 is picture column 7. Negative results lie
            // outside the picture.
            const int px = x - left;
            const int py = y - top;
            COLORREF want = face;
            // The range tests come first, so the pattern functions are asked only about
            // coordinates inside the picture.
            if (px >= 0 && py >= 0 && px < kPicW && py < kPicH && !PatternIsTransparent(px, py, kPicW, kPicH))
                want = PatternPixel(px, py, kPicW, kPicH);
            if (canvas.At(x, y) != want) {
                // std::hex stays in force for what follows it, so the coordinates print in decimal
                // and both colours in hexadecimal. A COLORREF has red in its lowest byte: pure red
                // prints as ff.
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                     << canvas.At(x, y) << ", want 0x" << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class PictureDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        face = h.button.GetStateBackground(CPictureButton::StateOut);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test draws without its
        // picture.
        ASSERT_EQ(h.button.AttachPictureBitmaps(CreatePatternBitmap(kPicW, kPicH), RGB(255, 255, 255), nullptr, 0), 0u);
        // As the calculator configures its button.
        h.button.ShowFlatBorder(FALSE, TRUE);
    }
    // gtest builds a new fixture object for each test, so fields such as m_hovering or m_isDefault
    // that a test leaves set do not reach the next one.
    Harness h;
    COLORREF face = 0;
};

// The resting place is half the spare room: (135 - 115) / 2 = 10 and (130 - 118) / 2 = 6. Pressing
// adds one pixel each way, which gives (11, 7).
TEST_F(PictureDrawing, CalculatorButtonCentresItsPictureAndShiftsItWhenPressed) {
    DibCanvas rest(135, 130, kCanvas);
    h.button.DrawInto(rest, 0);
    EXPECT_TRUE(ShowsPictureAt(rest, 10, 6, face));

    DibCanvas pressed(135, 130, kCanvas);
    h.button.DrawInto(pressed, ODS_SELECTED);
    EXPECT_TRUE(ShowsPictureAt(pressed, 11, 7, face));

    // Focused or hovered, the flat button without its border still draws no edge.
    h.button.m_hovering = TRUE;
    DibCanvas hovered(135, 130, kCanvas);
    h.button.DrawInto(hovered, ODS_FOCUS);
    EXPECT_TRUE(ShowsPictureAt(hovered, 10, 6, face));
}

TEST_F(PictureDrawing, PictureWiderThanTheItemStartsLeftOfIt) {
    DibCanvas narrow(100, 130, kCanvas);
    h.button.DrawInto(narrow, 0);
    // The spare room is 100 - 115 = -15, and integer division rounds toward zero, so the picture
    // starts at -7 and not -8. Canvas columns 0 to 99 then show picture columns 7 to 106.
    EXPECT_TRUE(ShowsPictureAt(narrow, -7, 6, face));
}

TEST_F(PictureDrawing, FlatBorderIsRaisedOnHoverAndSunkenWhenPressed) {
    h.button.ShowFlatBorder(TRUE, FALSE);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = Sys(COLOR_BTNSHADOW);
    struct Case {
        const char* name;
        BOOL hovering;
        UINT state;
        COLORREF topLeft, bottomRight;
    };
    // The last case fixes the precedence: with both hovering and pressed set, the sunken edge wins
    // over the raised one.
    const Case cases[] = {
        {"at rest: no edge", FALSE, 0, face, face},
        {"hovering: raised", TRUE, 0, light, dark},
        {"pressed: sunken", FALSE, ODS_SELECTED, dark, light},
        {"hovering and pressed: sunken", TRUE, ODS_SELECTED, dark, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.button.m_hovering = c.hovering;
        DibCanvas canvas(135, 130, kCanvas);
        h.button.DrawInto(canvas, c.state);
        // The samples lie near the middle of each side, away from the corners where light and dark
        // lines meet. The last row and column are 129 and 134.
        EXPECT_EQ(canvas.At(60, 0), c.topLeft);
        EXPECT_EQ(canvas.At(0, 60), c.topLeft);
        EXPECT_EQ(canvas.At(60, 129), c.bottomRight);
        EXPECT_EQ(canvas.At(134, 60), c.bottomRight);
        EXPECT_EQ(canvas.At(1, 1), face);  // one pixel wide
    }
}

TEST_F(PictureDrawing, ThreeDLookFramesAndDrawsFourEdgeLines) {
    h.button.SetFlatLook(FALSE, FALSE);
    const COLORREF black = RGB(0, 0, 0);
    // Focused: the black frame, then the four lines one pixel inside it.
    DibCanvas focused(135, 130, kCanvas);
    h.button.DrawInto(focused, ODS_FOCUS);
    // Steps of 7 sample the frame along its whole length, from corner column 0 to column 133.
    for (int x = 0; x < 135; x += 7) {
        EXPECT_EQ(focused.At(x, 0), black) << x;
        EXPECT_EQ(focused.At(x, 129), black) << x;
    }
    for (int y = 0; y < 130; y += 7) {
        EXPECT_EQ(focused.At(0, y), black) << y;
        EXPECT_EQ(focused.At(134, y), black) << y;
    }
    // F is (1, 1)-(134, 129): L = 1, T0 = 1, R = 134, B = 129.
    for (int x = 2; x < 132; x += 5) {
        // Outer lines lie on F's border, rows 1 and 128, and inner lines one pixel further in,
        // rows 2 and 127. The range keeps clear of the corners, where the side lines cross; the
        // inner lines are sampled one column later because they start one column later.
        EXPECT_EQ(focused.At(x, 1), Sys(COLOR_BTNHIGHLIGHT)) << x;
        EXPECT_EQ(focused.At(x + 1, 2), Sys(COLOR_3DLIGHT)) << x;
        EXPECT_EQ(focused.At(x, 128), Sys(COLOR_3DDKSHADOW)) << x;
        EXPECT_EQ(focused.At(x + 1, 127), Sys(COLOR_BTNSHADOW)) << x;
    }
    // Rows 3 to 123 lie below the two top lines and above the two bottom ones, so only the side
    // lines are read.
    for (int y = 3; y < 126; y += 5) {
        EXPECT_EQ(focused.At(1, y), Sys(COLOR_BTNHIGHLIGHT)) << y;
        EXPECT_EQ(focused.At(2, y), Sys(COLOR_3DLIGHT)) << y;
        EXPECT_EQ(focused.At(133, y), Sys(COLOR_3DDKSHADOW)) << y;
        EXPECT_EQ(focused.At(132, y), Sys(COLOR_BTNSHADOW)) << y;
    }
    // The focus mark: a dotted rectangle three pixels inside F, over the face.
    int marked = 0;
    // Adds 1 for each pixel that is not the face colour. Row 4 is F's top, 1, plus 3, and the
    // picture begins only at row 6, so nothing but the mark can count. The dots leave gaps, so the
    // test asks for more than 30 of 125 columns instead of a fixed dot pattern.
    for (int x = 5; x < 130; ++x) marked += focused.At(x, 4) != face;
    EXPECT_GT(marked, 30);

    // Neither focused nor default: no frame, the lines start at the item's edge.
    DibCanvas plain(135, 130, kCanvas);
    h.button.DrawInto(plain, 0);
    // Without the frame the same four lines move out by one pixel: the top one from row 1 to row
    // 0, the bottom one from row 128 to row 129.
    EXPECT_EQ(plain.At(60, 0), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(plain.At(0, 60), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(plain.At(60, 129), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(plain.At(60, 128), Sys(COLOR_BTNSHADOW));
    for (int x = 5; x < 130; ++x) ASSERT_EQ(plain.At(x, 4), face) << "no focus mark without the focus, x = " << x;

    // Pressed and default: black frame, shadow frame inside it, no four lines;
    // the picture moves by one pixel.
    h.button.m_isDefault = TRUE;
    DibCanvas pressed(135, 130, kCanvas);
    h.button.DrawInto(pressed, ODS_SELECTED);
    // The item state holds no ODS_FOCUS here, so the black frame comes from m_isDefault alone.
    EXPECT_EQ(pressed.At(60, 0), black);
    EXPECT_EQ(pressed.At(60, 1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(pressed.At(1, 60), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(pressed.At(60, 128), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(pressed.At(133, 60), Sys(COLOR_BTNSHADOW));
    // The face directly inside the shadow line shows that the line is one pixel thick and that no
    // second edge line follows it.
    EXPECT_EQ(pressed.At(60, 2), face);
    EXPECT_EQ(pressed.At(132, 60), face);
    // The pressed picture starts at (11, 7), so picture pixel (50, 30) lands on (61, 37).
    EXPECT_EQ(pressed.At(11 + 50, 7 + 30), PatternPixel(50, 30, kPicW, kPicH));
}

// At 150 % and 200 % every line of the frame, the edge and the focus mark is
// one pixel at 96 DPI scaled (2 pixels), and so are the gaps and the pressed
// shift; the picture itself keeps its size.
TEST_F(PictureDrawing, FramesEdgesFocusMarkAndShiftScaleWithTheDpi) {
    h.button.SetFlatLook(FALSE, FALSE);
    const COLORREF black = RGB(0, 0, 0);
    for (const UINT dpi : {144u, 192u}) {
        SCOPED_TRACE(dpi);
        h.button.SetDpi(dpi, FALSE);
        const int w = AfxScaleForDpi(1, dpi);
        const int W = AfxScaleForDpi(135, dpi), H = AfxScaleForDpi(130, dpi);
        // Keeps the frame dependent on the focus alone.
        h.button.m_isDefault = FALSE;
        DibCanvas focused(W, H, kCanvas);
        h.button.DrawInto(focused, ODS_FOCUS);
        // A third of the way along each side is clear of the corners. At 192 DPI the canvas is 270
        // x 260 and the samples are column 90 and row 86.
        const int x = W / 3, y = H / 3;
        for (int i = 0; i < w; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(focused.At(x, i), black);
            EXPECT_EQ(focused.At(i, y), black);
            EXPECT_EQ(focused.At(x, H - 1 - i), black);
            // The bands follow one another inward. At 192 DPI rows 0 and 1 are black, 2 and 3
            // highlight, 4 and 5 light; from the bottom, 259 and 258 are black, 257 and 256 dark
            // shadow, 255 and 254 shadow.
            EXPECT_EQ(focused.At(x, w + i), Sys(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(focused.At(w + i, y), Sys(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(focused.At(x, 2 * w + i), Sys(COLOR_3DLIGHT));
            EXPECT_EQ(focused.At(2 * w + i, y), Sys(COLOR_3DLIGHT));
            EXPECT_EQ(focused.At(x, H - 1 - w - i), Sys(COLOR_3DDKSHADOW));
            EXPECT_EQ(focused.At(W - 1 - w - i, y), Sys(COLOR_3DDKSHADOW));
            EXPECT_EQ(focused.At(x, H - 1 - 2 * w - i), Sys(COLOR_BTNSHADOW));
            EXPECT_EQ(focused.At(W - 1 - 2 * w - i, y), Sys(COLOR_BTNSHADOW));
            // The focus mark's rows, three scaled pixels inside the face.
            const int row = w + AfxScaleForDpi(3, dpi) + i;
            int marked = 0;
            // Counts in the middle half of the row, away from the mark's corners. At 192 DPI that
            // is columns 67 to 201, 135 in all, of which more than 33 must differ from the face.
            for (int mx = W / 4; mx < W * 3 / 4; ++mx) marked += focused.At(mx, row) != face;
            EXPECT_GT(marked, W / 8);
        }
        // Inside the mark the face again.
        EXPECT_EQ(focused.At(x, w + AfxScaleForDpi(3, dpi) + w), face);

        DibCanvas rest(W, H, kCanvas);
        h.button.DrawInto(rest, 0);
        DibCanvas pressed(W, H, kCanvas);
        h.button.DrawInto(pressed, ODS_SELECTED);
        // The picture size is not scaled, only the room around it: at 192 DPI it starts at ((270 -
        // 115) / 2, (260 - 118) / 2) = (77, 71).
        const int left = (W - kPicW) / 2, top = (H - kPicH) / 2;
        EXPECT_EQ(rest.At(left + 50, top + 30), PatternPixel(50, 30, kPicW, kPicH));
        EXPECT_EQ(pressed.At(left + w + 50, top + w + 30), PatternPixel(50, 30, kPicW, kPicH));
        // The picture's bottom right pixel must move by the same distance as pixel (50, 30), which
        // would fail if the picture were stretched.
        EXPECT_EQ(pressed.At(left + w + kPicW - 1, top + w + kPicH - 1), rest.At(left + kPicW - 1, top + kPicH - 1));
    }
}

TEST_F(PictureDrawing, FlatFocusMarkOnlyWhenAskedFor) {
    DibCanvas without(135, 130, kCanvas);
    h.button.DrawInto(without, ODS_FOCUS);
    EXPECT_TRUE(ShowsPictureAt(without, 10, 6, face));

    h.button.SetFlatFocusMark(TRUE, FALSE);
    DibCanvas with(135, 130, kCanvas);
    h.button.DrawInto(with, ODS_FOCUS);
    int marked = 0;
    // The flat look has no black frame, so the mark lies three pixels inside the item itself, on
    // row 3 instead of row 4. The picture starts at row 6 and cannot add to the count.
    for (int x = 3; x < 132; ++x) marked += with.At(x, 3) != face;
    EXPECT_GT(marked, 30);
}

TEST(PictureDrawingCheckBox, CheckedLooksPressedButThePictureStays) {
    Harness h(BS_AUTOCHECKBOX);
    ASSERT_TRUE(h.button.m_checkMode);
    const COLORREF face = h.button.GetStateBackground(CPictureButton::StateOut);
    // ShowFlatBorder is not called here, unlike in the fixture, so the button keeps the border it
    // starts with and the edge colours can be checked.
    h.button.AttachPictureBitmaps(CreatePatternBitmap(kPicW, kPicH), RGB(255, 255, 255), nullptr, 0);
    h.button.SetCheckState(1, FALSE);
    DibCanvas canvas(135, 130, kCanvas);
    h.button.DrawInto(canvas, 0);
    // The item state passed to DrawInto is 0, so the pressed look can come only from the check
    // state. The field is read after the drawing.
    EXPECT_TRUE(h.button.m_pushedLook);
    // The flat border shows the sunken edge of the pressed look ...
    EXPECT_EQ(canvas.At(60, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(60, 129), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // ... while the picture stays where it is at rest.
    for (int y = 1; y < 129; ++y) {
        // Leaves out the outermost pixel on each side, because the sunken edge covers it.
        for (int x = 1; x < 134; ++x) {
            const int px = x - 10, py = y - 6;
            COLORREF want = face;
            if (px >= 0 && py >= 0 && px < kPicW && py < kPicH && !PatternIsTransparent(px, py, kPicW, kPicH))
                want = PatternPixel(px, py, kPicW, kPicH);
            ASSERT_EQ(canvas.At(x, y), want) << x << ", " << y;
        }
    }
}

TEST_F(PictureDrawing, DisabledPictureIsEmbossedWithoutASolidBlock) {
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
    // Two widths cover both placings: the picture starts at column 10 in the wide item and at -7,
    // cut off on both sides, in the narrow one.
    for (const int width : {135, 100}) {
        SCOPED_TRACE(width);
        DibCanvas canvas(width, 130, kCanvas);
        h.button.DrawInto(canvas, ODS_DISABLED);
        const int left = (width - kPicW) / 2;
        int darkPixels = 0;
        for (int y = 0; y < 130; ++y) {
            for (int x = 0; x < width; ++x) {
                const int px = x - left, py = y - 6;
                const COLORREF got = canvas.At(x, y);
                const bool opaque =
                    px >= 0 && py >= 0 && px < kPicW && py < kPicH && !PatternIsTransparent(px, py, kPicW, kPicH);
                // The highlight copy lies one pixel right of and below the shadow.
                const bool opaqueUpLeft = px >= 1 && py >= 1 && px - 1 < kPicW && py - 1 < kPicH &&
                                          !PatternIsTransparent(px - 1, py - 1, kPicW, kPicH);
                // The shadow is tested before the highlight because it lies on top: where both
                // copies cover a pixel, the shadow colour must show. The highlight is visible only
                // where the shadow copy is transparent, and the remaining area must be the face
                // colour.
                if (opaque) {
                    ASSERT_EQ(got, dark) << x << ", " << y;
                    ++darkPixels;
                } else if (opaqueUpLeft) {
                    ASSERT_EQ(got, light) << x << ", " << y;
                } else {
                    ASSERT_EQ(got, face) << "transparent area at " << x << ", " << y;
                }
            }
        }
        // Makes sure the loop met opaque pixels at all; otherwise a wholly transparent pattern
        // would pass.
        EXPECT_GT(darkPixels, 1000);
    }

    // Without the grey picture a disabled button shows the picture as it is.
    h.button.SetGrayDisabledPicture(FALSE, FALSE);
    DibCanvas plain(135, 130, kCanvas);
    h.button.DrawInto(plain, ODS_DISABLED);
    EXPECT_TRUE(ShowsPictureAt(plain, 10, 6, face));
}

TEST(PictureDrawingIcon, IconAtItsOwnSizeAndGreyWhenDisabled) {
    Harness h;
    const COLORREF face = h.button.GetStateBackground(CPictureButton::StateOut);
    // A 32 x 32 icon: opaque red square of 20 x 20 in the middle.
    BYTE* bits = nullptr;
    HBITMAP color = CreateDib(32, 32, &bits);
    // One bit per pixel makes 4 bytes per row. A set bit means transparent, so the icon starts out
    // fully transparent.
    std::vector<BYTE> maskBits(32 * 4, 0xFF);
    for (int y = 6; y < 26; ++y) {
        for (int x = 6; x < 26; ++x) {
            // A row of 32 pixels at 3 bytes takes 96 bytes, already a multiple of 4, so there is
            // no padding. Bytes are in blue, green, red order. The square covers rows 6 to 25,
            // which is symmetrical, so it does not matter whether rows run up or down.
            BYTE* p = bits + y * 96 + x * 3;
            p[0] = 0;
            p[1] = 0;
            p[2] = 200;
            // Clears the pixel's mask bit, leftmost pixel in the highest bit. For (6, 6) that is
            // byte 24 and bit 0x02.
            maskBits[size_t(y * 4 + x / 8)] &= BYTE(~(0x80 >> (x % 8)));
        }
    }
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, maskBits.data());
    ICONINFO info{TRUE, 0, 0, mask, color};
    // CreateIconIndirect copies both bitmaps, so they are deleted right after it.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(color);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(h.button.SetPictureIcons(icon, nullptr), 0u);
    EXPECT_EQ(h.button.m_pictures.icons[0].width, 32);
    EXPECT_EQ(h.button.m_pictures.icons[0].height, 32);

    DibCanvas canvas(100, 80, kCanvas);
    h.button.DrawInto(canvas, 0);
    // Centred: (34, 24); the opaque square from (40, 30) to (60, 50).
    const RECT red = canvas.BoundsOf(RGB(200, 0, 0));
    EXPECT_EQ(red.left, 40);
    EXPECT_EQ(red.top, 30);
    EXPECT_EQ(red.right, 60);
    EXPECT_EQ(red.bottom, 50);
    // This point lies inside the icon but in its transparent margin, so the face must show
    // through.
    EXPECT_EQ(canvas.At(35, 25), face);
    EXPECT_EQ(canvas.At(99, 79), face);

    DibCanvas disabled(100, 80, kCanvas);
    h.button.DrawInto(disabled, ODS_DISABLED);
    EXPECT_EQ(disabled.Count(RGB(200, 0, 0)), 0);
    EXPECT_GT(disabled.Count(::GetSysColor(COLOR_BTNSHADOW)), 100);
    EXPECT_EQ(disabled.At(99, 79), face);
}

// ---- the caption ------------------------------------------------------------------

TEST(PictureDrawingCaption, EnabledCaptionIsCentredInTheStateTextColour) {
    Harness h(BS_PUSHBUTTON, "Hello", 120, 40);
    h.button.SetStateColor(CPictureButton::StateOut, RGB(10, 20, 30), RGB(0, 0, 250), FALSE);
    h.button.SetStateColor(CPictureButton::StateIn, RGB(30, 20, 10), RGB(250, 0, 0), FALSE);
    DibCanvas rest(120, 40, kCanvas);
    h.button.DrawInto(rest, 0);
    EXPECT_EQ(rest.At(1, 1), RGB(10, 20, 30));
    // Looks for pixels of exactly the caption colour. The assertion after it stops the test when
    // no text was drawn, before its place is compared.
    const RECT text = rest.BoundsOf(RGB(0, 0, 250));
    ASSERT_LT(text.left, text.right);
    // The sum of both sides is twice the centre, so a tolerance of 3 allows the caption to be 1.5
    // pixels off the middle.
    EXPECT_LE(std::abs((text.left + text.right) - 120), 3);
    EXPECT_LE(std::abs((text.top + text.bottom) - 40), 4);

    // Hovering: row In for the face and the caption.
    h.button.m_hovering = TRUE;
    DibCanvas hovered(120, 40, kCanvas);
    h.button.DrawInto(hovered, 0);
    EXPECT_EQ(hovered.At(1, 1), RGB(30, 20, 10));
    EXPECT_EQ(hovered.Count(RGB(0, 0, 250)), 0);
    const RECT hot = hovered.BoundsOf(RGB(250, 0, 0));
    EXPECT_EQ(hot.left, text.left);
    EXPECT_EQ(hot.top, text.top);

    // Pressed: the caption moves one pixel right and down.
    h.button.m_hovering = FALSE;
    DibCanvas pressed(120, 40, kCanvas);
    h.button.DrawInto(pressed, ODS_SELECTED);
    // The pressed caption is searched for in the StateIn colour although m_hovering is off:
    // pressing alone selects that row.
    const RECT down = pressed.BoundsOf(RGB(250, 0, 0));
    EXPECT_EQ(down.left, text.left + 1);
    EXPECT_EQ(down.top, text.top + 1);
}

TEST(PictureDrawingCaption, DisabledCaptionIsEmbossed) {
    Harness h(BS_PUSHBUTTON, "Hello", 120, 40);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
    DibCanvas enabled(120, 40, kCanvas);
    h.button.DrawInto(enabled, 0);
    const RECT normal = enabled.BoundsOf(h.button.GetStateText(CPictureButton::StateOut));

    DibCanvas canvas(120, 40, kCanvas);
    h.button.DrawInto(canvas, ODS_DISABLED);
    const RECT shadow = canvas.BoundsOf(dark);
    const RECT highlight = canvas.BoundsOf(light);
    ASSERT_LT(shadow.left, shadow.right);
    ASSERT_LT(highlight.left, highlight.right);
    // The shadow text stands where the enabled caption stands, the highlight
    // copy one pixel right and down under it.
    EXPECT_EQ(shadow.left, normal.left);
    EXPECT_EQ(shadow.top, normal.top);
    // Only the right and bottom sides of the highlight are compared, because there it sticks out
    // from under the shadow text by one pixel.
    EXPECT_EQ(highlight.right, shadow.right + 1);
    EXPECT_EQ(highlight.bottom, shadow.bottom + 1);
    EXPECT_EQ(canvas.Count(h.button.GetStateText(CPictureButton::StateOut)), 0);
}

TEST(PictureDrawingCaption, CaptionBesideThePicture) {
    constexpr int kW = 40, kH = 40;
    struct Case {
        const char* name;
        unsigned char align;
    };
    for (const Case c : {Case{"picture left", PictureLeft}, Case{"picture right", PictureRight},
                         Case{"picture above", PictureAbove}}) {
        SCOPED_TRACE(c.name);
        Harness h(BS_PUSHBUTTON, "Go", 160, 60);
        h.button.SetStateColor(CPictureButton::StateOut, RGB(10, 20, 30), RGB(0, 0, 250), FALSE);
        h.button.SetPictureAlign(c.align, FALSE);
        h.button.AttachPictureBitmaps(CreatePatternBitmap(kW, kH), RGB(255, 255, 255), nullptr, 0);
        // The picture in its own colours, so that only the caption is in the shadow colour.
        h.button.SetGrayDisabledPicture(FALSE, FALSE);
        for (const UINT state : {0u, UINT(ODS_DISABLED)}) {
            DibCanvas canvas(160, 60, kCanvas);
            h.button.DrawInto(canvas, state);
            // A disabled caption is found by its shadow colour. At rest the flat button draws no
            // edge, so no border pixels of that colour widen the bounds.
            const COLORREF ink = state ? ::GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 250);
            const RECT text = canvas.BoundsOf(ink);
            ASSERT_LT(text.left, text.right);
            // Pattern pixel (7, 7) of the picture sits at (left + 7, top + 7).
            switch (c.align) {
                case PictureLeft:
                    // The picture stands 3 pixels from the left edge and at row (60 - 40) / 2 =
                    // 10. The caption is centred in what remains, columns 43 to 160, so its two
                    // sides add up to about 203.
                    EXPECT_EQ(canvas.At(3 + 7, 10 + 7), PatternPixel(7, 7, kW, kH));
                    EXPECT_GE(text.left, 3 + kW);
                    EXPECT_LE(std::abs((text.left + text.right) - (3 + kW + 160)), 3);
                    break;
                case PictureRight:
                    // The picture at the right edge, the caption just left of it.
                    EXPECT_EQ(canvas.At(160 - kW + 7, 10 + 7), PatternPixel(7, 7, kW, kH));
                    // The picture starts at column 160 - 40 = 120, and the caption must end
                    // between 116 and 121, close beside it.
                    EXPECT_LE(text.right, 160 - kW + 1);
                    EXPECT_GE(text.right, 160 - kW - 4);
                    break;
                default:
                    // Above the caption the picture is centred across, (160 - 40) / 2 = 60, and
                    // starts at row 0, so the text must begin at row 40 or lower.
                    EXPECT_EQ(canvas.At(60 + 7, 7), PatternPixel(7, 7, kW, kH));
                    EXPECT_GE(text.top, kH);
                    break;
            }
            // Vertically centred in the room left to it.
            if (c.align != PictureAbove) {
                EXPECT_LE(std::abs((text.top + text.bottom) - 60), 4);
            }
        }
    }
}

// ---- the parent's background -------------------------------------------------------

void FillParent(HWND parent, COLORREF color) {
    // Paints directly, outside WM_PAINT, so nothing restores this colour if the parent repaints
    // later. The final GdiFlush completes batched drawing before the pixels are read.
    HDC dc = ::GetDC(parent);
    HBRUSH brush = ::CreateSolidBrush(color);
    RECT all;
    ::GetClientRect(parent, &all);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(parent, dc);
    ::GdiFlush();
}

TEST(PictureDrawingBackground, ParentPixelsAreCopiedOnceUntilTheSystemColoursChange) {
    Harness h;
    h.button.SetParentBackground(TRUE, FALSE);
    h.button.SetStateColor(CPictureButton::StateOut, RGB(1, 2, 3), RGB(4, 5, 6), FALSE);
    ::ShowWindow(h.button.m_hWnd, SW_HIDE);
    // Handles the repaint caused by hiding the button now; left pending, it could paint over the
    // colour filled in next.
    PumpMessages();

    FillParent(h.parent.m_hWnd, RGB(0, 128, 0));
    DibCanvas first(135, 130, kCanvas);
    h.button.DrawInto(first, 0);
    // Green instead of RGB(1, 2, 3) shows that the parent's pixels take the place of the state
    // colour.
    EXPECT_EQ(first.At(5, 5), RGB(0, 128, 0));
    EXPECT_EQ(first.At(130, 125), RGB(0, 128, 0));
    ASSERT_NE(h.button.m_backgroundDC.m_hDC, nullptr);

    // The copy is kept: a later change of the parent does not show.
    FillParent(h.parent.m_hWnd, RGB(0, 0, 128));
    DibCanvas second(135, 130, kCanvas);
    h.button.DrawInto(second, 0);
    EXPECT_EQ(second.At(5, 5), RGB(0, 128, 0));

    // A system colour change drops only the copy; the state colours stay.
    h.button.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(h.button.m_backgroundDC.m_hDC, nullptr);
    EXPECT_EQ(h.button.GetStateBackground(CPictureButton::StateOut), RGB(1, 2, 3));
    EXPECT_EQ(h.button.GetStateText(CPictureButton::StateOut), RGB(4, 5, 6));
    DibCanvas third(135, 130, kCanvas);
    h.button.DrawInto(third, 0);
    // The dropped copy is taken again at the next drawing, which now finds the blue parent.
    EXPECT_EQ(third.At(5, 5), RGB(0, 0, 128));
}

}  // namespace

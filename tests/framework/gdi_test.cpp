// Device-context and GDI object wrappers, checked by the pixels they draw.
#include <gtest/gtest.h>

#include "framework/gdi.h"
#include "framework/handlemap.h"
#include "framework/wnd.h"

namespace {

// Draws on small in-memory canvases and reads single pixels back, so the results do not depend on
// a screen window. Each drawing test makes a white Canvas, draws through its dc, and checks pixels
// just inside and just outside the expected edge. Pens, brushes and regions are locals declared
// after the canvas, so they go before its DC does. The last tests ask Windows about raw handles,
// to see which wrappers delete what they hold and which only borrow it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A 32-bit DIB section selected into a memory DC, filled white.
class Canvas {
public:
    // Makes the DC first, because the bitmap is selected into it and the white fill is drawn
    // through it. The fill also leaves white as the DC's background colour.
    Canvas(int width, int height) {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the first row at the top, matching the coordinates used for
        // drawing.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        EXPECT_TRUE(bitmap.Attach(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
        // Keeps the raw handle and not the returned wrapper: that one is a temporary, and tests
        // call AfxDeleteTempMaps while the canvas still exists.
        old = dc.SelectObject(&bitmap)->m_hObject;
        dc.FillSolidRect(CRect(0, 0, width, height), kWhite);
    }
    // Puts the first bitmap back, because Windows does not delete a bitmap that is still selected
    // into a DC.
    ~Canvas() { ::SelectObject(dc, old); }
    // A copy would stand for the same DC and bitmap and release them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CBitmap bitmap;  // destroyed after the DC
    CDC dc;
    HGDIOBJ old = nullptr;
};

TEST(CDC, FillSolidRectFillsExactlyTheRectangleAndLeavesTheBackgroundColour) {
    Canvas c(20, 20);
    // Right and bottom are not part of the rectangle: it covers x 2 to 5 and y 3 to 7, so 5,7 is
    // the last red pixel and 6,7 and 5,8 stay white.
    c.dc.FillSolidRect(CRect(2, 3, 6, 8), kRed);
    EXPECT_EQ(c.dc.GetPixel(2, 3), kRed);
    EXPECT_EQ(c.dc.GetPixel(5, 7), kRed);
    EXPECT_EQ(c.dc.GetPixel(6, 7), kWhite);
    EXPECT_EQ(c.dc.GetPixel(5, 8), kWhite);
    EXPECT_EQ(c.dc.GetPixel(1, 3), kWhite);
    // The fill works through the background colour and does not put the old one back; code drawing
    // opaque text afterwards must set its own.
    EXPECT_EQ(c.dc.GetBkColor(), kRed);
}

TEST(CDC, Draw3dRectFramesTopLeftAndBottomRightInTheirColours) {
    Canvas c(20, 20);
    // The last column inside is 9 and the last row 7. The first colour stops one short of both, at
    // 8 and 6, which leaves the corners 9,2 and 2,7 to the second.
    const CRect r(2, 2, 10, 8);
    c.dc.Draw3dRect(r, kRed, kBlue);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {2, 2, kRed},   {8, 2, kRed},    {2, 6, kRed},    // top and left edges
        {9, 2, kBlue},  {9, 7, kBlue},   {2, 7, kBlue},   // right and bottom edges, corners included
        {5, 5, kWhite}, {10, 5, kWhite}, {5, 8, kWhite},  // inside and outside stay
    };
    for (const Case& p : cases) EXPECT_EQ(c.dc.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(CDC, SelectedPensAndBrushesDrawAndTheOldObjectComesBack) {
    Canvas c(20, 20);
    CPen pen(PS_SOLID, 1, kBlue);
    HGDIOBJ stockPen = ::GetCurrentObject(c.dc, OBJ_PEN);
    // The wrapper returned stands for the DC's stock pen and is needed again below, so the
    // temporaries must not be deleted in between.
    CPen* old = c.dc.SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, stockPen);
    c.dc.MoveTo(1, 4);
    c.dc.LineTo(9, 4);  // the last point is not drawn
    EXPECT_EQ(c.dc.GetPixel(1, 4), kBlue);
    EXPECT_EQ(c.dc.GetPixel(8, 4), kBlue);
    EXPECT_EQ(c.dc.GetPixel(9, 4), kWhite);
    // Selecting the old pen back returns the one it replaces. It also frees pen from the DC, so it
    // can be deleted when it leaves scope.
    EXPECT_EQ(c.dc.SelectObject(old)->m_hObject, pen.m_hObject);

    CBrush brush(kGreen);
    c.dc.FillRect(CRect(10, 10, 12, 12), &brush);
    EXPECT_EQ(c.dc.GetPixel(11, 11), kGreen);
    CBrush frame(kRed);
    // The frame is one pixel wide: 13,15 lies on its left edge, 15,15 inside it.
    c.dc.FrameRect(CRect(13, 13, 18, 18), &frame);
    EXPECT_EQ(c.dc.GetPixel(13, 15), kRed);
    EXPECT_EQ(c.dc.GetPixel(15, 15), kWhite);
    AfxDeleteTempMaps();
}

TEST(CDC, ScopedSelectionPutsTheReplacedObjectBackOnEveryPath) {
    Canvas c(20, 20);
    const HGDIOBJ stockPen = ::GetCurrentObject(c.dc, OBJ_PEN);
    CPen pen(PS_SOLID, 1, kBlue);
    const auto drawLine = [&](bool leaveEarly) {
        // Selects the pen now and puts the replaced one back when the lambda is left, whether by
        // the early return or at its end.
        CScopedSelect selected(c.dc, pen);
        EXPECT_EQ(::GetCurrentObject(c.dc, OBJ_PEN), pen.m_hObject);
        if (leaveEarly)
            return;
        c.dc.MoveTo(1, 4);
        c.dc.LineTo(9, 4);
    };
    drawLine(false);
    EXPECT_EQ(c.dc.GetPixel(1, 4), kBlue);
    EXPECT_EQ(::GetCurrentObject(c.dc, OBJ_PEN), stockPen);
    drawLine(true);
    EXPECT_EQ(::GetCurrentObject(c.dc, OBJ_PEN), stockPen);
}

TEST(CDC, ClipRegionAndSavedStateAreHonoured) {
    Canvas c(20, 20);
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgnIndirect(CRect(0, 0, 5, 20)));
    // Saved before the colour and the clipping change, so that one RestoreDC undoes both.
    const int saved = c.dc.SaveDC();
    c.dc.SetTextColor(kBlue);
    EXPECT_NE(c.dc.SelectClipRgn(&clip), ERROR);
    c.dc.FillSolidRect(CRect(0, 0, 10, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(4, 4), kRed);
    // The clip region ends before x = 5, so the fill stops there although its rectangle runs on to
    // 10.
    EXPECT_EQ(c.dc.GetPixel(5, 4), kWhite);
    EXPECT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_NE(c.dc.GetTextColor(), kBlue);
    c.dc.FillSolidRect(CRect(0, 0, 10, 10), kGreen);  // no clipping any more
    EXPECT_EQ(c.dc.GetPixel(8, 4), kGreen);
}

TEST(CDC, ScopedClipPutsBackTheClippingItReplaced) {
    // The DC's own clipping before the scope: none, or its left half.
    for (const bool clippedBefore : {false, true}) {
        SCOPED_TRACE(clippedBefore);
        Canvas c(20, 20);
        CRgn left;
        ASSERT_TRUE(left.CreateRectRgnIndirect(CRect(0, 0, 10, 20)));
        if (clippedBefore)
            c.dc.SelectClipRgn(&left);
        {
            CRgn top;
            ASSERT_TRUE(top.CreateRectRgnIndirect(CRect(0, 0, 20, 5)));
            const CScopedClip clipped(c.dc, top);
            c.dc.FillSolidRect(CRect(0, 0, 20, 20), kRed);
        }
        CRgn now;
        // GetClipRgn copies into a region that already exists, so an empty one is made for it to
        // fill.
        ASSERT_TRUE(now.CreateRectRgn(0, 0, 0, 0));
        // The result is 1 when the DC has a clip region and 0 when it has none, so a DC that had
        // none must not come back with a region covering everything.
        EXPECT_EQ(::GetClipRgn(c.dc, now), clippedBefore ? 1 : 0);
        if (clippedBefore) {
            EXPECT_TRUE(::EqualRgn(now, left));
        }
        // In the scope the top strip alone, whatever the DC had before.
        c.dc.SelectClipRgn(nullptr);
        // With the left half still clipped, x = 15 could not be read, because GetPixel gives
        // CLR_INVALID outside the clipping. Red here also shows that the scope replaced the old
        // clipping and did not intersect with it.
        EXPECT_EQ(c.dc.GetPixel(15, 2), kRed);
        EXPECT_EQ(c.dc.GetPixel(2, 8), kWhite);
    }
}

TEST(CDC, BitBltAndDrawStateCopyPixels) {
    Canvas src(8, 8);
    Canvas dst(16, 16);
    src.dc.FillSolidRect(CRect(0, 0, 4, 4), kRed);
    // Four pixels from 10 reach 13, so 13,13 is the last one copied and 14,14 stays white.
    ASSERT_TRUE(dst.dc.BitBlt(10, 10, 4, 4, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(dst.dc.GetPixel(13, 13), kRed);
    EXPECT_EQ(dst.dc.GetPixel(14, 14), kWhite);

    // DrawState needs a bitmap that is not selected anywhere.
    CBitmap picture;
    // Made without initial bits, so its contents are undefined until the fill below.
    ASSERT_TRUE(picture.CreateBitmap(4, 4, 1, 32, nullptr));
    {
        CDC work;
        ASSERT_TRUE(work.CreateCompatibleDC(&dst.dc));
        CBitmap* before = work.SelectObject(&picture);
        work.FillSolidRect(CRect(0, 0, 4, 4), kBlue);
        // Takes the picture out of the work DC, which leaves it free for DrawState.
        work.SelectObject(before);
    }
    BITMAP info{};
    ASSERT_EQ(picture.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 4);
    ASSERT_TRUE(dst.dc.DrawState(CPoint(1, 1), CSize(4, 4), static_cast<HBITMAP>(picture), DSS_NORMAL));
    EXPECT_EQ(dst.dc.GetPixel(1, 1), kBlue);
    EXPECT_EQ(dst.dc.GetPixel(4, 4), kBlue);
    EXPECT_EQ(dst.dc.GetPixel(5, 5), kWhite);
    AfxDeleteTempMaps();
}

TEST(CDC, DrawTextWritesInTheTextColourInsideTheRectangle) {
    Canvas c(80, 30);
    // Keeps the white behind the letters, which the second check relies on.
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextColor(kBlue);
    CRect r(0, 0, 80, 30);
    EXPECT_GT(c.dc.DrawText(CString("WWW"), r, DT_LEFT | DT_TOP | DT_SINGLELINE), 0);
    int blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) blue += c.dc.GetPixel(x, y) == kBlue;
    // Only pure blue pixels are counted. Font smoothing may blend the edges of the letters, so the
    // check asks for a modest number and not an exact one.
    EXPECT_GT(blue, 10);
    const CSize extent = c.dc.GetTextExtent("WWW", 3);
    // Starts one column past the measured width, which leaves a pixel for a letter that overhangs.
    for (int y = 0; y < 30; ++y)
        for (int x = extent.cx + 1; x < 80; ++x) ASSERT_EQ(c.dc.GetPixel(x, y), kWhite) << x << "," << y;
}

TEST(GdiObjects, WrappersReleaseWhatTheyHoldButNotLentDCs) {
    HGDIOBJ pen;
    {
        CPen p(PS_SOLID, 1, kRed);
        pen = p.m_hObject;
        EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    }
    // GetObjectType gives 0 for a handle that is no longer valid, which shows that the wrapper
    // deleted the pen.
    EXPECT_EQ(::GetObjectType(pen), 0u);

    HDC made;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        made = dc.m_hDC;
    }
    EXPECT_EQ(::GetObjectType(made), 0u);

    // A CDC owns what it is given; a CDCHandle only borrows it; a DC taken
    // back with Detach is the caller's again.
    HDC given = ::CreateCompatibleDC(nullptr);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(given));
        // A CDC that already holds a DC refuses another Attach, even of the same handle, and keeps
        // what it has.
        EXPECT_FALSE(dc.Attach(given));
    }
    EXPECT_EQ(::GetObjectType(given), 0u);
    HDC lentDc = ::CreateCompatibleDC(nullptr);
    {
        CDCHandle lent(lentDc);
        EXPECT_EQ(lent.GetSafeHdc(), lentDc);
        lent.FillSolidRect(CRect(0, 0, 1, 1), kRed);
    }
    EXPECT_EQ(::GetObjectType(lentDc), static_cast<DWORD>(OBJ_MEMDC));
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(lentDc));
        // After Detach the wrapper holds nothing, so its destructor leaves the DC alive and the
        // caller has to delete it.
        EXPECT_EQ(dc.Detach(), lentDc);
    }
    EXPECT_EQ(::GetObjectType(lentDc), static_cast<DWORD>(OBJ_MEMDC));
    ::DeleteDC(lentDc);

    CBrush brush;
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
}

TEST(GdiObjects, AnOptionalBrushLeftOutDrawsNothing) {
    Canvas c(10, 10);
    // A null brush is a permitted argument and turns the call into one that draws nothing.
    c.dc.FillRect(CRect(0, 0, 10, 10), nullptr);
    c.dc.FrameRect(CRect(0, 0, 10, 10), nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(c.dc.GetPixel(x, y), kWhite) << x << "," << y;
}

}  // namespace

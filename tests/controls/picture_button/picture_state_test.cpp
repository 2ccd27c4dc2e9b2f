// Attaching to a control, taking pictures and building masks, and the small
// configuration operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture_test_res.h"
#include "test_support.h"

namespace {

// The pixels of any bitmap, read as 24-bit top-down rows.
std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int width, int height) {
    // GetDIBits converts to the format described here, so the bitmap's own depth and row order do
    // not matter to the callers.
    BITMAPINFO info = TopDownDibInfo(width, height, 24);
    // DIB rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16.
    // Without the padding GetDIBits would write past the buffer.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> bytes(size_t(stride * height));
    // The screen's device context serves just for the conversion. It comes from GetDC, so it goes
    // back through ReleaseDC rather than DeleteDC.
    HDC dc = ::GetDC(nullptr);
    ::GetDIBits(dc, bitmap, 0, UINT(height), bytes.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    std::vector<COLORREF> pixels;
    // Stored row by row from the top, so callers find pixel (x, y) at y * width + x.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(DibPixel(bytes.data(), width, x, y));
    }
    return pixels;
}

// Each row creates a control with one style, lets the button attach to it, then reads both the
// flags derived from that style and the style left on the window. The flags have to be taken
// before the type is replaced, since afterwards every control reports owner-drawn.
TEST(PictureAttach, StyleDecidesCheckModeAndDefaultAndEndsOwnerDrawn) {
    struct Case {
        const char* name;
        DWORD style;
        // In the table this is true exactly for the types whose code contains the BS_CHECKBOX bit,
        // 2. That is why BS_AUTO3STATE (6), BS_GROUPBOX (7) and BS_OWNERDRAW (11) count as check
        // mode, but BS_3STATE (5) and BS_AUTORADIOBUTTON (9) do not.
        bool checkMode;
        bool isDefault;
    };
    const Case cases[] = {
        {"push button", BS_PUSHBUTTON, false, false},
        {"default push button", BS_DEFPUSHBUTTON, false, true},
        {"check box", BS_CHECKBOX, true, false},
        {"auto check box", BS_AUTOCHECKBOX, true, false},
        {"owner-drawn", BS_OWNERDRAW, true, false},
        {"auto 3-state", BS_AUTO3STATE, true, false},
        {"3-state", BS_3STATE, false, false},
        {"group box", BS_GROUPBOX, true, false},
        {"push box", BS_PUSHBOX, true, false},
        {"user button", BS_USERBUTTON, false, false},
        {"radio button", BS_RADIOBUTTON, false, false},
        {"auto radio button", BS_AUTORADIOBUTTON, false, false},
        {"flat push button", BS_PUSHBUTTON | BS_FLAT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.style, "", 135, 130, false);
        // Compared with FALSE because a BOOL may hold any nonzero value for true.
        EXPECT_EQ(h.button.m_checkMode != FALSE, c.checkMode);
        EXPECT_EQ(h.button.m_isDefault != FALSE, c.isDefault);
        const DWORD style = DWORD(::GetWindowLongW(h.button.m_hWnd, GWL_STYLE));
        // The low five bits hold the button type. Comparing them for equality shows that the old
        // type was replaced, not merely combined with the new one.
        EXPECT_EQ(style & 0x1F, DWORD(BS_OWNERDRAW));
        EXPECT_EQ(style & BS_FLAT, c.style & BS_FLAT);  // other bits stay
    }
}

// Attaching edits the picture in place: pixels of the transparent colour turn black, and a
// monochrome mask records where they were. Both results are compared with the generating pattern,
// because the bitmap itself no longer holds the original colours.
TEST(PicturePictures, AttachMakesTransparentPixelsBlackAndTheMaskWhiteThere) {
    Harness h;
    constexpr int kW = 115, kH = 118;
    // Points into the bitmap's own pixel memory, so it is valid only while the button keeps the
    // picture alive.
    BYTE* bits = nullptr;
    HBITMAP picture = CreatePatternBitmap(kW, kH, &bits);
    ASSERT_EQ(h.button.AttachPictureBitmaps(picture, RGB(255, 255, 255), nullptr, 0), 0u);
    const auto& entry = h.button.m_pictures.bitmaps[0];
    // The button keeps the very handle it was given, not a copy, and is responsible for it from
    // here on.
    EXPECT_EQ(entry.hBitmap.get(), picture);
    EXPECT_EQ(entry.width, kW);
    EXPECT_EQ(entry.height, kH);
    EXPECT_EQ(entry.transparent, RGB(255, 255, 255));
    ASSERT_NE(entry.hMask, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);

    ::GdiFlush();
    // GDI may batch its work, so the flush above has to come before the pixel memory is read
    // directly through bits.
    const std::vector<bool> maskWhite = MonoPixels(entry.hMask.get(), kW, kH);
    int transparent = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool wasWhite = PatternIsTransparent(x, y, kW, kH);
            transparent += wasWhite;
            // ASSERT rather than EXPECT, so a wrong picture stops at its first bad pixel instead
            // of reporting thousands.
            ASSERT_EQ(DibPixel(bits, kW, x, y), wasWhite ? RGB(0, 0, 0) : PatternPixel(x, y, kW, kH)) << x << "," << y;
            ASSERT_EQ(maskWhite[size_t(y * kW + x)], wasWhite) << x << "," << y;
        }
    }
    // Guards the loop itself: if the pattern had hardly any transparent pixels, the checks above
    // would pass without testing the masking.
    EXPECT_GT(transparent, 1000);
}

// Entry 0 is the in picture and entry 1 the out picture. The out entry is chosen when the first
// argument is true, the second is FALSE and the pointer is away; changing any one of these gives
// entry 0.
TEST(PicturePictures, OutEntryShowsOnlyAwayFromThePointer) {
    Harness h;
    HBITMAP in = CreatePatternBitmap(20, 20);
    HBITMAP out = CreatePatternBitmap(30, 30);
    ASSERT_EQ(h.button.AttachPictureBitmaps(in, RGB(255, 255, 255), out, RGB(255, 255, 255)), 0u);
    // The two bitmaps differ in size, so the width proves which one landed in this slot.
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].width, 30);
    ASSERT_NE(h.button.m_pictures.bitmaps[1].hMask, nullptr);
    EXPECT_EQ(h.button.ChooseEntry(true, FALSE), 1);
    EXPECT_EQ(h.button.ChooseEntry(true, TRUE), 0);
    // Set directly, so the choice is tested without sending mouse messages.
    h.button.m_hovering = TRUE;
    EXPECT_EQ(h.button.ChooseEntry(true, FALSE), 0);
    EXPECT_EQ(h.button.ChooseEntry(false, FALSE), 0);
}

// In check mode hovering no longer switches to the in entry; the second argument alone decides
// between these two calls. No picture is attached, so the answer comes from the arguments and
// flags, not from the bitmaps held.
TEST(PicturePictures, CheckModeHoverKeepsTheOutEntry) {
    Harness h(BS_AUTOCHECKBOX);
    h.button.m_hovering = TRUE;
    EXPECT_EQ(h.button.ChooseEntry(true, FALSE), 1);
    EXPECT_EQ(h.button.ChooseEntry(true, TRUE), 0);
}

TEST(PicturePictures, AttachingAgainDestroysEveryEarlierPicture) {
    Harness h;
    HBITMAP firstIn = CreatePatternBitmap(20, 20);
    HBITMAP firstOut = CreatePatternBitmap(20, 20);
    ASSERT_EQ(h.button.AttachPictureBitmaps(firstIn, RGB(255, 255, 255), firstOut, RGB(255, 255, 255)), 0u);
    // The raw handle has to be noted now, because the entry gives it up when the next attach
    // replaces the mask.
    HBITMAP firstMask = h.button.m_pictures.bitmaps[0].hMask.get();
    // Predefined system icons are shared and must not be destroyed, so the button gets a private
    // copy that it can own.
    HICON icon = ::CopyIcon(::LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
    ASSERT_EQ(h.button.SetPictureIcons(icon, nullptr), 0u);
    EXPECT_TRUE(BitmapAlive(firstIn));  // icons leave the bitmaps alone

    HBITMAP second = CreatePatternBitmap(20, 20);
    // The reverse is not symmetrical: setting icons kept the bitmaps, but attaching bitmaps drops
    // the icons as well as the earlier bitmaps and masks.
    ASSERT_EQ(h.button.AttachPictureBitmaps(second, RGB(255, 255, 255), nullptr, 0), 0u);
    EXPECT_FALSE(BitmapAlive(firstIn));
    EXPECT_FALSE(BitmapAlive(firstOut));
    EXPECT_FALSE(BitmapAlive(firstMask));
    ICONINFO info{};
    // GetIconInfo fails on a destroyed icon, which makes it a test of whether the handle is still
    // alive.
    EXPECT_FALSE(::GetIconInfo(icon, &info));
    EXPECT_EQ(h.button.m_pictures.icons[0].hIcon, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap.get(), second);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);

    // A null in bitmap leaves the button without pictures.
    HBITMAP ignoredOut = CreatePatternBitmap(20, 20);
    // Counts as success, with result 0, even though the previous picture is destroyed and nothing
    // takes its place.
    EXPECT_EQ(h.button.AttachPictureBitmaps(nullptr, 0, ignoredOut, 0), 0u);
    EXPECT_FALSE(BitmapAlive(second));
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
    EXPECT_FALSE(BitmapAlive(ignoredOut));  // passed to the button, which had no use for it
}

// Ownership passes with the call even when it fails, so the caller must not free either bitmap
// afterwards. The two halves fail at different points: first on the in bitmap, then on the out
// bitmap after the in bitmap was already stored.
TEST(PicturePictures, UnreadableBitmapFailsWithCodeOneAndKeepsNothing) {
    Harness h;
    // A handle no object stands behind.
    HBITMAP bogus = reinterpret_cast<HBITMAP>(UINT_PTR(0x7fff1234));

    HBITMAP out = CreatePatternBitmap(20, 20);
    EXPECT_EQ(h.button.AttachPictureBitmaps(bogus, 0, out, 0), 1u);
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_FALSE(BitmapAlive(out));  // passed to the button: freed with the failure

    HBITMAP in = CreatePatternBitmap(20, 20);
    // The failure of the second bitmap undoes the first one too, so a button is not left with half
    // a pair.
    EXPECT_EQ(h.button.AttachPictureBitmaps(in, RGB(255, 255, 255), bogus, 0), 1u);
    EXPECT_FALSE(BitmapAlive(in));  // stored in the call: destroyed with the rest
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hMask, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
}

TEST(PicturePictures, LoadsBitmapResourcesAndMasksBoth) {
    Harness h;
    ASSERT_EQ(h.button.LoadPictureBitmaps(IDB_TEST_IN, RGB(255, 255, 255), IDB_TEST_OUT, RGB(255, 255, 255)), 0u);
    struct Expect {
        int width, height;
    };
    // Different sizes for in and out, so loading them into the wrong slots would fail on the
    // dimensions.
    const Expect sizes[2] = {{40, 30}, {24, 20}};
    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(e);
        const auto& entry = h.button.m_pictures.bitmaps[e];
        ASSERT_NE(entry.hBitmap, nullptr);
        ASSERT_EQ(entry.width, sizes[e].width);
        ASSERT_EQ(entry.height, sizes[e].height);
        const int w = entry.width, ht = entry.height;
        // A bitmap loaded from resources gives no pointer to its pixels, so they are copied out
        // through GDI.
        const std::vector<COLORREF> pixels = ReadPixels(entry.hBitmap.get(), w, ht);
        const std::vector<bool> maskWhite = MonoPixels(entry.hMask.get(), w, ht);
        for (int y = 0; y < ht; ++y) {
            for (int x = 0; x < w; ++x) {
                // The resources hold the same generated pattern at their own sizes, which lets the
                // expected pixels be computed instead of stored.
                const bool wasWhite = PatternIsTransparent(x, y, w, ht);
                ASSERT_EQ(pixels[size_t(y * w + x)], wasWhite ? RGB(0, 0, 0) : PatternPixel(x, y, w, ht))
                    << x << "," << y;
                ASSERT_EQ(maskWhite[size_t(y * w + x)], wasWhite) << x << "," << y;
            }
        }
    }
    // The out id 0 means no second bitmap.
    ASSERT_EQ(h.button.LoadPictureBitmaps(IDB_TEST_IN, RGB(255, 255, 255), 0, 0), 0u);
    EXPECT_NE(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
}

TEST(PicturePictures, MissingBitmapResourceLeavesNoPicture) {
    Harness h;
    // Gives the button a picture first, so the empty slots below show that a failed load clears
    // the old one.
    h.button.AttachPictureBitmaps(CreatePatternBitmap(20, 20), RGB(255, 255, 255), nullptr, 0);
    // A missing resource is reported as 0, the same as success. A caller that needs to know
    // whether a picture was loaded has to look at the entries.
    EXPECT_EQ(h.button.LoadPictureBitmaps(4321, RGB(255, 255, 255), 4322, 0), 0u);
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
    // A missing in bitmap with an existing out bitmap: neither is kept.
    EXPECT_EQ(h.button.LoadPictureBitmaps(4321, RGB(255, 255, 255), IDB_TEST_OUT, 0), 0u);
    EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
    EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
}

// Whatever LoadPictureBitmaps loaded and the button did not take is freed, for
// each way the in bitmap can fail: missing, unreadable or without a mask.
TEST(PicturePictures, LoadingFreesTheOutBitmapTheButtonDidNotTake) {
    constexpr WORD kInId = 601, kOutId = 602;
    enum class In { Missing, Unreadable, Unmasked };
    struct Case {
        const char* what;
        In in;
        // Missing counts as no picture and gives 0, an unreadable bitmap gives 1, and a bitmap
        // whose mask cannot be made gives 2.
        DWORD result;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"missing in bitmap",    In::Missing,    0},
        {"unreadable in bitmap", In::Unreadable, 1},
        {"in bitmap unmasked",   In::Unmasked,   2},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Harness h;
        HBITMAP in = nullptr;
        if (c.in == In::Unreadable)
            in = reinterpret_cast<HBITMAP>(UINT_PTR(0x7fff1234));  // no object stands behind it
        if (c.in == In::Unmasked)
            in = CreatePatternBitmap(20, 20);
        HBITMAP out = CreatePatternBitmap(20, 20);
        // Ties the ids to bitmaps made here, so the test keeps the handles and can check them
        // after the call. The missing case maps its id to null.
        h.button.pictureResources = {{kInId, in}, {kOutId, out}};
        // The unmasked case uses a good bitmap, so mask creation has to be made to fail for the
        // load to get as far as result 2.
        h.button.failMasks = c.in == In::Unmasked;

        EXPECT_EQ(h.button.LoadPictureBitmaps(kInId, RGB(255, 255, 255), kOutId, RGB(255, 255, 255)), c.result);
        EXPECT_FALSE(BitmapAlive(out));
        // In the first two rows there was no object behind the handle to begin with; the unmasked
        // row is where this shows a real bitmap being freed.
        EXPECT_FALSE(BitmapAlive(in));
        EXPECT_EQ(h.button.m_pictures.bitmaps[0].hBitmap, nullptr);
        EXPECT_EQ(h.button.m_pictures.bitmaps[1].hBitmap, nullptr);
    }
}

TEST(PictureConfig, SetLinkTargetKeepsAtMost259BytesOfWholeCharacters) {
    ProbeButton button;
    struct Case {
        const char* name;
        std::string text;
        // Bytes, not characters. With 258 letters before the two-byte character the text is 260
        // long; cutting at 259 would leave half a character, so the whole character goes and 258
        // remain. After 257 letters it just fits.
        size_t kept;
    };
    const std::string yuan = "元";  // two bytes in the program's code page
    // The length cases depend on this character taking two bytes, so a source compiled with
    // another execution character set stops here instead of failing confusingly below.
    ASSERT_EQ(yuan.size(), 2u);
    const Case cases[] = {
        {"short", "https://example.invalid/", 24},
        {"exactly 259", std::string(259, 'a'), 259},
        {"260 is cut", std::string(260, 'a'), 259},
        {"long is cut", std::string(1000, 'b'), 259},
        {"double-byte character fits", std::string(257, 'a') + yuan, 259},
        {"double-byte character would be split", std::string(258, 'a') + yuan, 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.SetLinkTarget(c.text.c_str());
        EXPECT_EQ(std::strlen(button.GetLinkTarget()), c.kept);
        EXPECT_EQ(std::string(button.GetLinkTarget()), c.text.substr(0, c.kept));
    }
    // Null is accepted and clears the link; the long text from the last row must not survive.
    button.SetLinkTarget(nullptr);
    EXPECT_STREQ(button.GetLinkTarget(), "");
}

TEST(PictureConfig, CheckStateOnlyInCheckBoxMode) {
    Harness push;
    // Outside check mode the call still returns 0 but the state stays 0, and BM_SETCHECK below is
    // ignored in the same way.
    EXPECT_EQ(push.button.SetCheckState(1, TRUE), 0u);
    EXPECT_EQ(push.button.GetCheckState(), 0);
    push.button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push.button.SendMessage(BM_GETCHECK), 0);

    Harness check(BS_AUTOCHECKBOX);
    struct Case {
        WPARAM set;
        LRESULT get;
    };
    // The expected states alternate 1, 0, 1, 0, so every row has to change what the one before it
    // left. The unknown value 7 therefore really clears the check instead of being ignored, and
    // BST_INDETERMINATE is stored as plain checked.
    for (const Case c : {Case{BST_CHECKED, 1}, Case{BST_UNCHECKED, 0}, Case{BST_INDETERMINATE, 1}, Case{7, 0}}) {
        SCOPED_TRACE(c.set);
        check.button.SendMessage(BM_SETCHECK, c.set);
        EXPECT_EQ(check.button.SendMessage(BM_GETCHECK), c.get);
        EXPECT_EQ(check.button.GetCheckState(), int(c.get));
    }
    // The direct call also reduces 2 to 1, starting from the 0 left by the loop.
    check.button.SetCheckState(2, FALSE);
    EXPECT_EQ(check.button.GetCheckState(), 1);
}

TEST(PictureConfig, RepaintFlagInvalidatesTheButton) {
    // Check mode is needed because a push button ignores SetCheckState.
    Harness h(BS_AUTOCHECKBOX);
    // Lets the paints caused by creating the window finish, so they are not counted below.
    PumpMessages();
    h.button.drawCount = 0;
    h.button.SetCheckState(1, FALSE);
    h.button.ShowFlatBorder(FALSE, FALSE);
    // Painting happens when messages are handled, so the count means nothing until the queue has
    // been emptied.
    PumpMessages();
    EXPECT_EQ(h.button.drawCount, 0);
    h.button.SetCheckState(0, TRUE);
    PumpMessages();
    // The counter is not reset between steps: each call with the flag set adds exactly one draw to
    // the total.
    EXPECT_EQ(h.button.drawCount, 1);
    h.button.ShowFlatBorder(TRUE, TRUE);
    PumpMessages();
    EXPECT_EQ(h.button.drawCount, 2);
    h.button.ResetStateColors(TRUE);
    PumpMessages();
    EXPECT_EQ(h.button.drawCount, 3);
}

TEST(PictureConfig, StateColoursComeFromTheSystem) {
    // No control is attached, so the colours must be available before the button has a window.
    ProbeButton button;
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(button.GetStateBackground(row), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(button.GetStateText(row), ::GetSysColor(COLOR_BTNTEXT));
    }
    // Overrides one row first, so that the reset has something to undo; the check after it shows
    // that the override took effect.
    button.SetStateColor(CPictureButton::StateFocus, RGB(1, 1, 1), RGB(2, 2, 2), FALSE);
    EXPECT_EQ(button.GetStateBackground(CPictureButton::StateFocus), RGB(1, 1, 1));
    button.ResetStateColors(FALSE);
    EXPECT_EQ(button.GetStateBackground(CPictureButton::StateFocus), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace

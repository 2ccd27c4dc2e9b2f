/*
 * Checks PlacePictureRect, which returns the picture's rectangle and narrows the caption's
 * rectangle through a reference. The first test runs a table of alignments with and without a
 * caption, pressed and at rest; the second repeats three placements at different DPI values. Since
 * the caption rectangle is both input and output, each call must start from a fresh copy of the
 * item.
 */
#include "controls/picture_button/picture_place.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* name;
    // A plain byte, so a row can pass 7, which matches no alignment: the picture then stays at the
    // corner and the caption keeps the whole item.
    unsigned char align;
    bool caption;
    bool pushed;
    bool checkMode;
    RECT item;
    int w, h;
    // Without a caption the picture is centred: (135 - 115) / 2 = 10 and (130 - 118) / 2 = 6. The
    // 100-wide item gives -15 / 2 = -7, because integer division drops the fraction.
    RECT picture;  // left and top are what matter; right and bottom as computed
    // The caption's share after the call. With a 16-wide picture on the left it starts at 3 + 16 =
    // 19; on the right it ends at 200 - 16 = 184.
    RECT caption_;
};

// Items start at (0, 0), as a button's client rectangle does.
const PlaceCase kCases[] = {
    // clang-format off
    {"left, no caption, at rest", PictureLeft, false, false, false, {0, 0, 135, 130}, 115, 118, {10, 6, 135, 130}, {0, 0, 135, 130}},
    {"left, no caption, pressed", PictureLeft, false, true, false, {0, 0, 135, 130}, 115, 118, {11, 7, 136, 131}, {0, 0, 135, 130}},
    {"narrow item truncates toward zero", PictureLeft, false, false, false, {0, 0, 100, 130}, 115, 118, {-7, 6, 100, 130}, {0, 0, 100, 130}},
    {"pressed in check-box mode does not move", PictureLeft, false, true, true, {0, 0, 135, 130}, 115, 118, {10, 6, 135, 130}, {0, 0, 135, 130}},
    {"left with caption", PictureLeft, true, false, false, {0, 0, 200, 40}, 16, 16, {3, 12, 200, 40}, {19, 0, 200, 40}},
    {"above, no caption", PictureAbove, false, false, false, {0, 0, 60, 80}, 32, 32, {14, 24, 60, 80}, {0, 0, 60, 80}},
    {"above with caption", PictureAbove, true, false, false, {0, 0, 60, 80}, 32, 32, {14, 0, 60, 77}, {0, 32, 60, 80}},
    {"right, no caption: across only", PictureRight, false, false, false, {0, 0, 60, 80}, 32, 32, {14, 0, 60, 80}, {0, 0, 60, 80}},
    {"right with caption", PictureRight, true, false, false, {0, 0, 200, 40}, 16, 16, {184, 12, 203, 40}, {3, 0, 184, 40}},
    {"other values stay at the corner", 7, true, false, false, {0, 0, 200, 40}, 16, 16, {0, 0, 200, 40}, {0, 0, 200, 40}},
    {"other values still move when pressed", 7, false, true, false, {0, 0, 200, 40}, 16, 16, {1, 1, 201, 41}, {0, 0, 200, 40}},
    // clang-format on
};

TEST(PlacePicture, FollowsAlignmentCaptionAndPressedLook) {
    for (const PlaceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RECT caption = c.item;
        // The item's right edge doubles as its width because the items start at 0. The DPI is left
        // to its default, and the expected gap of 3 and shift of 1 are the 96 DPI values.
        const PicturePlacement p{c.align, c.caption, c.pushed, c.checkMode, c.w, c.h, c.item.right};
        const RECT pic = PlacePictureRect(p, c.item, caption);
        EXPECT_EQ(pic.left, c.picture.left);
        EXPECT_EQ(pic.top, c.picture.top);
        EXPECT_EQ(pic.right, c.picture.right);
        EXPECT_EQ(pic.bottom, c.picture.bottom);
        EXPECT_EQ(caption.left, c.caption_.left);
        EXPECT_EQ(caption.top, c.caption_.top);
        EXPECT_EQ(caption.right, c.caption_.right);
        EXPECT_EQ(caption.bottom, c.caption_.bottom);
    }
}

// The gap beside a caption and the pressed shift are pixels at 96 DPI,
// scaled: 3 and 1 at 100 %, 5 and 2 at 150 %, 6 and 2 at 200 %.
TEST(PicturePlace, GapAndPressedShiftScaleWithTheDpi) {
    struct Case {
        unsigned dpi;
        int gap, shift;
    };
    // Halves round up: at 144 DPI the gap is 3 * 1.5 = 4.5, giving 5, and the shift is 1.5, giving
    // 2.
    constexpr Case kScales[] = {{96, 3, 1}, {144, 5, 2}, {192, 6, 2}};
    for (const Case& c : kScales) {
        SCOPED_TRACE(c.dpi);
        const RECT item{0, 0, 200, 100};
        RECT caption = item;
        const RECT left = PlacePictureRect({PictureLeft, true, false, false, 40, 30, 200, c.dpi}, item, caption);
        EXPECT_EQ(left.left, c.gap);
        EXPECT_EQ(caption.left, 40 + c.gap);
        // Undoes the narrowing by the previous call, which would otherwise carry over into this
        // one.
        caption = item;
        const RECT pressed = PlacePictureRect({PictureLeft, false, true, false, 40, 30, 200, c.dpi}, item, caption);
        // Centred at (200 - 40) / 2 = 80 across and (100 - 30) / 2 = 35 down, then moved by the
        // scaled shift, so 82 and 37 at 144 DPI.
        EXPECT_EQ(pressed.left, 80 + c.shift);
        EXPECT_EQ(pressed.top, 35 + c.shift);
        caption = item;
        // The returned rectangle is not needed here: on the right side the gap shows up as the
        // caption's left edge.
        PlacePictureRect({PictureRight, true, false, false, 40, 30, 200, c.dpi}, item, caption);
        EXPECT_EQ(caption.left, c.gap);
    }
}

}  // namespace

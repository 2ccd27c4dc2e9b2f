// The plan window's remembered place, read from its four stored texts.
#include "window/plan_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The least size given to the reader. The table sits right at its edges: 0 to 600 is taken while
// 50 to 649 is 599 wide and refused, and 60 to 459 is 399 high and refused.
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 400;

// An empty place means that the texts must be refused.
struct Case {
    PlanPlaceTexts texts;
    std::optional<PlanPlace> place;
    const char* why;
};

TEST(PlanPlace, IsTakenOnlyWhenAllFourTextsReadAndTheSizeIsSensible) {
    using Place = std::optional<PlanPlace>;
    // clang-format off
    const Case kCases[] = {
        {{"50", "60", "750", "560"}, PlanPlace{50, 60, 750, 560}, "as stored"},
        {{" 50", "+60px", "750.9", "560"}, PlanPlace{50, 60, 750, 560}, "each text as atoi reads it"},
        {{"-1650", "-20", "-1000", "380"}, PlanPlace{-1650, -20, -1000, 380}, "on a monitor left of the main one"},
        {{"0", "0", "600", "400"}, PlanPlace{0, 0, 600, 400}, "the least size"},
        {{"0", "0", "16384", "16384"}, PlanPlace{0, 0, 16384, 16384}, "the largest size"},
        {{"50", std::nullopt, "750", "560"}, Place{}, "a value missing"},
        {{"50", "60", "649", "560"}, Place{}, "narrower than the window's least width"},
        {{"50", "60", "750", "459"}, Place{}, "lower than its least height"},
        {{"0", "0", "16385", "400"}, Place{}, "wider than any screen"},
        {{"750", "60", "50", "560"}, Place{}, "left and right swapped"},
        {{"", "x", "", "-"}, Place{}, "texts that read as 0"},
        {{"-2147483648", "0", "2147483647", "400"}, Place{}, "sides 32 bits apart"},
        {{"-99999999999", "0", "99999999999", "400"}, Place{}, "sides beyond 32 bits"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The size is right less left and bottom less top, and it must lie between the least size
        // and 16384. Sides at the two ends of the 32-bit range are 4294967295 apart, which does
        // not fit an int, so the difference must not wrap round into a size that looks acceptable.
        const std::optional<PlanPlace> read = ReadPlanPlace(c.texts, kMinWidth, kMinHeight);
        // ASSERT rather than EXPECT: on a mismatch the test ends here, so c.place is not read
        // below when it is empty.
        ASSERT_EQ(read.has_value(), c.place.has_value()) << c.why;
        if (read) {
            EXPECT_EQ(read->left, c.place->left) << c.why;
            EXPECT_EQ(read->top, c.place->top) << c.why;
            EXPECT_EQ(read->right, c.place->right) << c.why;
            EXPECT_EQ(read->bottom, c.place->bottom) << c.why;
        }
    }
}

TEST(PlanPlace, ReadsBackWhatItStores) {
    // 650 wide and 400 high, the height being exactly the least, with negative sides so that the
    // signs must survive being stored.
    const PlanPlace stored{-1650, -20, -1000, 380};
    // The texts come in the order left, top, right, bottom, the same order in which ReadPlanPlace
    // takes them.
    const auto texts = PlanPlaceStoredTexts(stored);
    EXPECT_EQ(texts[0], "-1650");
    EXPECT_EQ(texts[3], "380");
    const std::optional<PlanPlace> read =
        ReadPlanPlace({texts[0], texts[1], texts[2], texts[3]}, kMinWidth, kMinHeight);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->left, stored.left);
    EXPECT_EQ(read->top, stored.top);
    EXPECT_EQ(read->right, stored.right);
    EXPECT_EQ(read->bottom, stored.bottom);
}

// A place is used when its caption bar can be grabbed on a work area (all of
// its height and a third of the window's width) and the window fits there.
TEST(PlanPlace, IsUsedWhereItsCaptionCanBeGrabbedAndItFitsTheWorkArea) {
    const LayoutRect main{0, 0, 1024, 738};    // a task bar below
    // It ends at x = 0, where the main monitor begins, so a window can lie across both without a
    // gap.
    const LayoutRect left{-1280, 0, 0, 1024};  // a second monitor left of it
    const std::vector<LayoutRect> one = {main};
    const std::vector<LayoutRect> two = {main, left};
    constexpr int kCaption = 23;
    // The areas are pointed to so that cases can share a list; a null pointer stands for having no
    // monitor and becomes the empty list in the loop.
    struct Usable {
        PlanPlace place;
        const std::vector<LayoutRect>* areas;
        bool used;
        const char* why;
    };
    // clang-format off
    const Usable kCases[] = {
        {{371, 0, 1024, 735}, &one, true, "beside the calculator"},
        {{0, 0, 1024, 738}, &one, true, "the whole work area"},
        {{1010, 730, 1610, 1130}, &one, false, "14 x 8 pixels of it on the screen"},
        {{100, -10, 700, 490}, &one, false, "its caption above the screen's top"},
        {{100, 715, 700, 738}, &one, true, "a low window with its caption on the work area"},
        {{100, 716, 700, 1116}, &one, false, "its caption's last pixels below the work area"},
        {{-400, 100, 200, 600}, &one, true, "a third of its width on the screen"},
        {{-401, 100, 199, 600}, &one, false, "less than a third"},
        {{824, 100, 1424, 600}, &one, true, "a third on the right"},
        {{825, 100, 1425, 600}, &one, false, "less than a third on the right"},
        {{-420, 100, 180, 600}, &two, true, "across two monitors, grabbed on the left one"},
        {{-1500, 100, -900, 600}, &two, true, "on the monitor left of the main one"},
        {{-1500, 100, -900, 600}, &one, false, "on a monitor that has gone"},
        {{0, 0, 16000, 16000}, &one, false, "larger than any work area"},
        {{0, 0, 1025, 600}, &one, false, "wider than the work area"},
        {{0, 0, 1024, 739}, &one, false, "higher than the work area"},
        {{0, 0, 1100, 900}, &two, false, "grabbed on the main monitor, too large for its work area"},
        {{-2147483647 - 1, 0, 2147483647, 600}, &two, false, "sides 32 bits apart"},
        {{100, 100, 700, 600}, nullptr, false, "no monitor at all"},
    };
    // clang-format on
    const std::vector<LayoutRect> none;
    for (const Usable& c : kCases) {
        // The edges by number: a window 600 wide needs 200 pixels of its caption on an area, so
        // -400 to 200 passes and -401 to 199 fails. The caption is 23 high, so a top of 715 ends
        // at 738, the area's bottom, and 716 ends one pixel below. The size is judged against the
        // area where the caption is grabbed: 1100 x 900 would fit the left monitor, but its
        // caption lies on the main one.
        EXPECT_EQ(IsUsablePlanPlace(c.place, c.areas ? *c.areas : none, kCaption), c.used) << c.why;
    }
}

TEST(PlanPlace, TheDefaultStandsBesideTheOwnerWithinTheWorkArea) {
    struct Default {
        LayoutRect owner;
        LayoutRect work;
        LayoutSize size;
        PlanPlace place;
        const char* why;
    };
    // clang-format off
    const Default kCases[] = {
        {{0, 0, 387, 535}, {0, 0, 1600, 900}, {653, 735}, {395, 0, 1048, 735}, "to the right, a gap between"},
        {{0, 0, 387, 535}, {0, 0, 1024, 779}, {653, 735}, {371, 0, 1024, 735}, "moved left to stay on the screen"},
        {{600, 300, 987, 835}, {0, 0, 1024, 779}, {653, 735}, {371, 44, 1024, 779}, "and up"},
        {{0, 0, 387, 535}, {0, 0, 640, 480}, {653, 735}, {0, 0, 640, 480}, "no larger than the work area"},
        {{-900, 0, -500, 500}, {0, 0, 1024, 779}, {653, 735}, {0, 0, 653, 735}, "an owner off this work area"},
    };
    // clang-format on
    for (const Default& c : kCases) {
        // The last argument is the gap of 8. In the first case the owner ends at 387, so the
        // window starts at 395 and, being 653 wide, ends at 1048. On a work area 1024 wide that is
        // too far, so it moves left to 1024 - 653 = 371; likewise an owner at 300 gives a top of
        // 779 - 735 = 44. A size larger than the work area is cut down to it, and an owner to the
        // left of it yields the area's own left edge.
        EXPECT_EQ(DefaultPlanPlace(c.owner, c.work, c.size, 8), c.place) << c.why;
    }
}

}  // namespace

// The plan window's remembered place, read from its four stored texts.
#include "window/plan_place.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kMinWidth = 600;
constexpr int kMinHeight = 400;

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
        const std::optional<PlanPlace> read = ReadPlanPlace(c.texts, kMinWidth, kMinHeight);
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
    const PlanPlace stored{-1650, -20, -1000, 380};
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

}  // namespace

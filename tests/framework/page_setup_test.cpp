// The page setup's stored text: what is written reads back, and a text that
// is not one the program wrote is refused whole.
#include <gtest/gtest.h>

#include <optional>

#include "framework/page_setup.h"

namespace {

TEST(PageSetupText, ASetupReadsBackAsItWasStored) {
    // clang-format off
    const PageSetup setups[] = {
        {},
        {kPaperA4, PageOrientation::Landscape, {0, 0, 0, 0}},
        {1, PageOrientation::Portrait, {kMarginMax, 1, 2, kMarginMax}},
        {kPaperMax, PageOrientation::Landscape, {635, 635, 635, 635}},
    };
    // clang-format on
    for (const PageSetup& setup : setups) {
        ASSERT_TRUE(IsValidPageSetup(setup));
        const std::optional<PageSetup> back = PageSetupFromText(PageSetupText(setup));
        ASSERT_TRUE(back.has_value()) << PageSetupText(setup);
        EXPECT_EQ(*back, setup) << PageSetupText(setup);
    }
    EXPECT_EQ(PageSetupText({}), "9 portrait 2000 1500 2000 1500");
}

TEST(PageSetupText, TextsOfOtherShapesAreRefusedWhole) {
    struct Case {
        const char* text;
        bool read;
    };
    // clang-format off
    const Case cases[] = {
        {"9 portrait 2000 1500 2000 1500",      true},
        {"  9\tlandscape 0 0 0 0 ",             true},
        {"",                                    false},
        {"@Error@",                             false},
        {"9 portrait 2000 1500 2000",           false},  // a margin missing
        {"9 portrait 2000 1500 2000 1500 1",    false},  // one field too many
        {"0 portrait 0 0 0 0",                  false},  // no paper 0
        {"32768 portrait 0 0 0 0",              false},  // beyond a short
        {"9 Portrait 0 0 0 0",                  false},
        {"9 upright 0 0 0 0",                   false},
        {"9 portrait -1 0 0 0",                 false},
        {"9 portrait +1 0 0 0",                 false},
        {"9 portrait 10001 0 0 0",              false},  // past 10 cm
        {"9 portrait 1e3 0 0 0",                false},
        {"9 portrait 000000000001 0 0 0",       false},
        {"9,portrait,0,0,0,0",                  false},
        {"9 portrait 0 0 0 0\n",                false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(PageSetupFromText(c.text).has_value(), c.read) << '"' << c.text << '"';
}

}  // namespace

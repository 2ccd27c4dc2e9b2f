// The plan chart's layout from its data and size alone: its axes, where its
// bars, segments, line and marks go.
#include "controls/plan_chart/plan_chart_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/amount_text.h"
#include "tests/controls/plan_chart/sample_years.h"

namespace {

// The labels as the plan window writes them.
std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// The expected maximum is the first multiple of the step that reaches the value, so 30000 stays at
// 30000 while 30100 goes up to 40000. Decimals follow the step as written in units of 10000: a
// step of 2000 is 0.2 and needs one, a step of 5 is 0.0005 and needs four. Zero, negative and NaN
// values share one fallback axis, which keeps later divisions by the maximum valid.
TEST(PlanChartAxis, TicksAreOneTwoOrFiveTimesAPowerOfTenAndHoldTheValue) {
    struct Case {
        double value;
        double max;
        double step;
        int decimals;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {30000, 30000, 10000, 0},      // a year of the worked example: 3 万
        {30100, 40000, 10000, 0},
        {350000, 400000, 100000, 0},   // its loan
        {4000, 4000, 1000, 1},         // 0.1 万 steps
        {9000, 10000, 2000, 1},
        {12, 15, 5, 4},                // a loan of a few 元
        {0, 10000, 10000, 0},          // nothing to show
        {-5, 10000, 10000, 0},
        {NAN, 10000, 10000, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // With 5 passed here, no row has more than five steps: 9000 in steps of 1000 would take
        // nine, so the step becomes 2000 and the axis ends at 10000.
        const ChartAxis axis = ChooseChartAxis(c.value, 5);
        EXPECT_DOUBLE_EQ(axis.max, c.max) << c.value;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.value;
        EXPECT_EQ(axis.decimals, c.decimals) << c.value;
    }
    EXPECT_EQ(ChartTickText(25000, 1, &Number), "2.5");
    EXPECT_EQ(ChartTickText(400000, 0, &Number), "40");
}

// Bars and line are measured against different axes, bars.max and balance.max, so their heights
// can't be compared with each other. The line has one point more than there are years, because it
// starts with the whole loan at the plot's left edge and then needs a point for each year's end.
TEST(PlanChartLayout, BarsStackInProportionAndTheLineRunsFromTheLoanToZero) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const PlanChartLayout layout = LayoutPlanChart(years, 350000, LayoutSize{600, 300}, LayoutSize{7, 14}, &Number);
    ASSERT_FALSE(layout.plot.IsEmpty());
    ASSERT_EQ(layout.years.size(), 20u);
    ASSERT_EQ(layout.line.size(), 21u);
    const double height = layout.plot.Height();
    for (size_t i = 0; i < years.size(); ++i) {
        const auto& bar = layout.years[i];
        EXPECT_EQ(bar.principal.bottom, layout.plot.bottom) << i;
        EXPECT_EQ(bar.interest.bottom, bar.principal.top) << i;
        EXPECT_EQ(bar.interest.left, bar.principal.left) << i;
        EXPECT_GE(bar.principal.left, layout.plot.left) << i;
        EXPECT_LE(bar.principal.right, layout.plot.right) << i;
        // Edges are whole pixels, so a segment may differ from its exact share of the height by up
        // to one pixel.
        EXPECT_NEAR(bar.principal.Height(), years[i].principal / layout.bars.max * height, 1.0) << i;
        EXPECT_NEAR(bar.interest.Height(), years[i].interest / layout.bars.max * height, 1.0) << i;
        if (i > 0) {
            EXPECT_GT(bar.principal.left, layout.years[i - 1].principal.right) << "bars keep apart";
        }
    }
    // If the balance axis ends at 400000, a loan of 350000 starts the line at 7/8 of the plot's
    // height.
    EXPECT_EQ(layout.line.front(),
              (LayoutPoint{layout.plot.left,
                           layout.plot.bottom - static_cast<int>(std::lround(350000 / layout.balance.max * height))}));
    EXPECT_EQ(layout.line.back(), (LayoutPoint{layout.plot.right, layout.plot.bottom}));
    // Pixel rows count downwards, so a falling balance means a y that grows or stays equal.
    for (size_t i = 1; i < layout.line.size(); ++i) {
        EXPECT_GE(layout.line[i].y, layout.line[i - 1].y) << "the balance only falls";
    }
    EXPECT_EQ(layout.labelEvery, 1);

    // A hundred years in 500 pixels leave at most 5 pixels a year, less than the font's width of
    // 7, so some labels have to be skipped.
    const PlanChartLayout hundred =
        LayoutPlanChart(SampleYears(100), 350000, LayoutSize{500, 300}, LayoutSize{7, 14}, &Number);
    EXPECT_GT(hundred.labelEvery, 1) << "a hundred year labels do not fit side by side";
    // A chart too small for its axes gives an empty plot and no bars, which callers can test for
    // with IsEmpty.
    const PlanChartLayout tiny = LayoutPlanChart(years, 350000, LayoutSize{40, 20}, LayoutSize{7, 14}, &Number);
    EXPECT_TRUE(tiny.plot.IsEmpty());
    EXPECT_TRUE(tiny.years.empty());
}

TEST(PlanChartLayout, MarksSitAboveTheirMonthsInABandOfTheirOwn) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const PlanChartLayout plain = LayoutPlanChart(years, 350000, LayoutSize{600, 300}, LayoutSize{7, 14}, &Number);
    // Twenty years hold months 1 to 240, so 241 and 0 fall outside at either end and are dropped.
    // The two that remain keep their order, which lets the loop below compare them with marks by
    // index.
    const std::vector<PlanChartMark> marks = {{12, PlanChartMark::Kind::Prepayment},
                                              {61, PlanChartMark::Kind::RateChange},
                                              {241, PlanChartMark::Kind::Prepayment},  // after the plan's years
                                              {0, PlanChartMark::Kind::RateChange}};
    const PlanChartLayout marked =
        LayoutPlanChart(years, 350000, LayoutSize{600, 300}, LayoutSize{7, 14}, &Number, marks);
    EXPECT_TRUE(plain.marks.empty());
    EXPECT_EQ(marked.plot.top, plain.plot.top + 14) << "a line more above the plot";
    ASSERT_EQ(marked.marks.size(), 2u);
    const double slot = static_cast<double>(marked.plot.Width()) / 20;
    for (size_t i = 0; i < 2; ++i) {
        const PlanChartLayout::Mark& m = marked.marks[i];
        EXPECT_EQ(m.kind, marks[i].kind);
        // A mark stands at the middle of its month: month 12 is 11.5 / 12 of a slot from the left,
        // month 61 is 60.5 / 12, or about 5.04 slots.
        EXPECT_NEAR((m.box.left + m.box.right) / 2.0, marked.plot.left + slot * (marks[i].month - 0.5) / 12, 1.5);
        EXPECT_LT(m.box.bottom, marked.plot.top);
        EXPECT_GT(m.box.top, marked.legendTop + 14) << "below the units' line";
    }
    // Month 61 lies only 0.04 of a slot inside the sixth year, little more than a pixel here, so
    // its box may reach back over the boundary. That is why its left edge is checked against the
    // fifth year's bar and its right edge against the sixth's.
    EXPECT_GT(marked.marks[1].box.left, marked.years[4].principal.left) << "month 61 is in the sixth year";
    EXPECT_LT(marked.marks[1].box.right, marked.years[5].principal.right);
}

// Weighs the channels by their perceived brightness, taking red from the lowest byte as a COLORREF
// does: 0x0000FF gives 0.299 * 255, about 76.
double Grey(std::uint32_t c) { return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF); }

TEST(PlanChartColours, ReadApartInGrey) {
    const std::uint32_t colours[] = {kChartPrincipal, kChartInterest,   kChartBalance,
                                     kChartBack,      kChartPrepayment, kChartRateChange};
    // Each pair is compared once. Six greys at least 35 apart take up 175 of the 255 levels, so
    // changing one colour may force others to move.
    for (size_t a = 0; a < std::size(colours); ++a) {
        for (size_t b = a + 1; b < std::size(colours); ++b) {
            EXPECT_GE(std::fabs(Grey(colours[a]) - Grey(colours[b])), 35.0) << a << " and " << b;
        }
    }
}

// At a higher scale the marks keep their scaled gap above the plot and their
// scaled smallest size (the font sets the rest of the layout).
TEST(PlanChartLayout, MarksGapAndSmallestSizeScaleWithTheDpi) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const std::vector<PlanChartMark> marks = {{12, PlanChartMark::Kind::Prepayment}};
    for (const unsigned dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        // A small font: the smallest size decides.
        const PlanChartLayout layout =
            LayoutPlanChart(years, 350000, LayoutSize{900, 450}, LayoutSize{7, 6}, &Number, marks, dpi);
        ASSERT_EQ(layout.marks.size(), 1u);
        // ScaleToDpi gives a gap of 2, 3 and 4 pixels and a smallest size of 5, 8 and 10 at the
        // three scales.
        EXPECT_EQ(layout.marks[0].box.bottom, layout.plot.top - ScaleToDpi(2, dpi));
        EXPECT_EQ(layout.marks[0].box.Height(), ScaleToDpi(5, dpi));
        EXPECT_EQ(layout.marks[0].box.Width(), ScaleToDpi(5, dpi));
    }
}

// A year with prepayments stacks what they repaid between its principal and
// its interest, so the bar's height is the year's whole repayment.
TEST(PlanChartLayout, PrepaymentsAreASegmentOfTheirOwnBetweenPrincipalAndInterest) {
    std::vector<PlanChartYear> years = SampleYears(20);
    const PlanChartLayout before = LayoutPlanChart(years, 350000, LayoutSize{600, 300}, LayoutSize{7, 14}, &Number);
    EXPECT_FALSE(before.prepaidShown);
    for (const PlanChartLayout::Bar& bar : before.years) {
        EXPECT_TRUE(bar.prepaid.IsEmpty());
        EXPECT_EQ(bar.interest.bottom, bar.principal.top);
    }
    // One year with a prepayment is enough to set prepaidShown for the whole chart, while the
    // other years keep an empty segment.
    years[1].prepaid = 50000;
    const PlanChartLayout layout = LayoutPlanChart(years, 350000, LayoutSize{600, 300}, LayoutSize{7, 14}, &Number);
    EXPECT_TRUE(layout.prepaidShown);
    const PlanChartLayout::Bar& bar = layout.years[1];
    EXPECT_EQ(bar.prepaid.bottom, bar.principal.top);
    EXPECT_EQ(bar.interest.bottom, bar.prepaid.top);
    EXPECT_EQ(bar.prepaid.left, bar.principal.left);
    EXPECT_EQ(bar.prepaid.right, bar.principal.right);
    const double height = layout.plot.Height();
    EXPECT_NEAR(bar.prepaid.Height(), 50000 / layout.bars.max * height, 1.0);
    EXPECT_GE(layout.bars.max, years[1].principal + 50000 + years[1].interest) << "the axis holds the whole bar";
    EXPECT_TRUE(layout.years[2].prepaid.IsEmpty());
}

// The chart's few pixel gaps scale as Windows' MulDiv rounds.
TEST(PlanGeometry, ScaledPixelsRoundHalfAwayFromZero) {
    struct Case {
        int pixels;
        unsigned dpi;
        int scaled;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {1, 96, 1}, {1, 144, 2}, {1, 120, 1}, {3, 144, 5}, {5, 144, 8}, {7, 120, 9},
        {2, 192, 4}, {0, 144, 0}, {-1, 144, -2}, {-3, 120, -4}, {1024, 144, 1536},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // Halves move away from zero on both sides: 3 at 144 is 4.5 and gives 5, -1 at 144 is -1.5
        // and gives -2. Adding a half and truncating would turn that -1.5 into -1.
        EXPECT_EQ(ScaleToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
    }
}

}  // namespace

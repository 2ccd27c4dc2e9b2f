// The plan window's layout for a table of client sizes and scales: every part
// in its place, nothing overlapping, the chart giving way before the list.
#include "window/plan_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window's measures at a scale: the pixels it gives at 96 DPI, scaled.
PlanWindowMetrics Metrics(unsigned dpi, int listWidth, bool follow = false) {
    const auto px = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
    PlanWindowMetrics m;
    m.margin = px(10);
    m.gap = px(5);
    m.headingHeight = px(16) * 6;
    m.section = {px(498), px(262)};
    m.listWidth = px(listWidth);
    m.listMinimum = {px(200), px(100)};
    m.chartMinimumWidth = px(140);
    m.chartPreferredWidth = px(260);
    m.follow = follow ? LayoutSize{px(110), px(28)} : LayoutSize{};
    // 打印..., 页面设置..., 导出 CSV..., 复制, 关闭.
    const int widths[kPlanButtonCount] = {64, 86, 86, 64, 64};
    for (int i = 0; i < kPlanButtonCount; ++i) m.buttons[i] = {px(widths[i]), px(28)};
    return m;
}

void ExpectApart(const LayoutRect& a, const LayoutRect& b, const std::string& what) {
    EXPECT_FALSE(a.Overlaps(b)) << what;
}

TEST(PlanWindowLayout, EveryPartInItsPlaceForATableOfSizesAndScales) {
    struct Case {
        int width;  // client size at 96 DPI
        int height;
        int listWidth;
        bool chart;  // whether the chart is shown beside or below the list
        bool follow;
    };
    // clang-format off
    const Case kCases[] = {
        {1004, 720, 420, true, false},   // five columns and the chart beside them
        {1004, 720, 749, true, false},   // ten columns: the chart shrinks
        {900, 720, 749, false, true},    // the chart too narrow to show: the list takes its room
        {520, 620, 420, false, false},   // the least size
        {660, 1000, 420, true, true},    // taller than wide: the chart below the list
    };
    // clang-format on
    for (const unsigned dpi : {96u, 144u, 192u}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(dpi));
            const PlanWindowMetrics m = Metrics(dpi, c.listWidth, c.follow);
            const LayoutSize client{ScaleToDpi(c.width, dpi), ScaleToDpi(c.height, dpi)};
            const PlanWindowLayout l = LayoutPlanWindow(client, m);
            const LayoutRect inside{m.margin, m.margin, client.cx - m.margin, client.cy - m.margin};
            EXPECT_EQ(l.heading, (LayoutRect{m.margin, m.margin, client.cx - m.margin, m.margin + m.headingHeight}));
            EXPECT_EQ(l.section.top, l.heading.bottom + m.gap) << "the section below the heading";
            EXPECT_EQ(l.section.Height(), m.section.cy);
            EXPECT_EQ(l.list.top, l.section.bottom + m.gap);
            EXPECT_EQ(l.list.left, m.margin);
            for (const LayoutRect* part : {&l.heading, &l.section, &l.list}) {
                EXPECT_TRUE(inside.Contains(*part)) << "within the margins";
            }
            for (int i = 0; i < kPlanButtonCount; ++i) {
                EXPECT_TRUE(inside.Contains(l.buttons[i])) << "button " << i << " within the margins";
                EXPECT_EQ(l.buttons[i].Width(), m.buttons[i].cx);
                if (i > 0) {
                    EXPECT_LT(l.buttons[i - 1].right, l.buttons[i].left) << "in their order, apart";
                }
            }
            EXPECT_EQ(l.buttons[kPlanButtonCount - 1].right, client.cx - m.margin);
            EXPECT_EQ(l.buttons[kPlanButtonCount - 1].bottom, client.cy - m.margin);
            EXPECT_EQ(l.follow.IsEmpty(), !c.follow);
            if (c.follow) {
                EXPECT_EQ(l.follow.left, m.margin) << "on the left of the bottom row";
                EXPECT_LT(l.follow.right, l.buttons[0].left);
            }
            EXPECT_LT(l.list.bottom, l.buttons[0].top);
            EXPECT_EQ(l.chart.IsEmpty(), !c.chart);
            if (!l.chart.IsEmpty()) {
                EXPECT_TRUE(inside.Contains(l.chart));
                EXPECT_LT(l.chart.bottom, l.buttons[0].top);
                ExpectApart(l.list, l.chart, "the list and the chart");
                if (l.chart.top == l.list.top) {
                    EXPECT_EQ(l.list.Width(), m.listWidth) << "beside the chart, as wide as its columns";
                    EXPECT_GE(l.chart.Width(), m.chartMinimumWidth);
                    EXPECT_EQ(l.chart.right, client.cx - m.margin) << "the chart takes what is left";
                } else {
                    EXPECT_GT(l.chart.top, l.list.bottom);
                }
            } else {
                EXPECT_EQ(l.list.right, client.cx - m.margin) << "without the chart the list takes its room";
            }
        }
    }
}

// The least size holds the section whole and a usable list; the first size
// shows every column and the chart, within the work area.
TEST(PlanWindowLayout, TheLeastSizeIsTheSectionsAndAUsableListsAndTheFirstShowsEveryColumn) {
    for (const unsigned dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        const PlanWindowMetrics m = Metrics(dpi, 749);
        const LayoutSize least = PlanWindowMinimumClient(m);
        EXPECT_EQ(least.cx, m.section.cx + 2 * m.margin) << "the section is the widest part";
        const PlanWindowLayout small = LayoutPlanWindow(least, m);
        EXPECT_GE(small.list.Width(), m.listMinimum.cx);
        EXPECT_GE(small.list.Height(), m.listMinimum.cy);
        EXPECT_LE(small.section.right, least.cx - m.margin);

        const LayoutSize work{ScaleToDpi(1024, dpi), ScaleToDpi(740, dpi)};
        const LayoutSize first = PlanWindowDefaultClient(m, ScaleToDpi(700, dpi), work);
        EXPECT_LE(first.cx, work.cx);
        EXPECT_EQ(first.cy, ScaleToDpi(700, dpi));
        const PlanWindowLayout opened = LayoutPlanWindow(first, m);
        EXPECT_GE(opened.list.Width(), m.listWidth) << "every column without a horizontal scroll bar";
        EXPECT_FALSE(opened.chart.IsEmpty());

        // A work area too small for it all: no larger than the work area, the chart gives way.
        const LayoutSize narrow{ScaleToDpi(800, dpi), ScaleToDpi(600, dpi)};
        const LayoutSize squeezed = PlanWindowDefaultClient(m, ScaleToDpi(700, dpi), narrow);
        EXPECT_EQ(squeezed.cx, narrow.cx);
        EXPECT_EQ(squeezed.cy, std::max(narrow.cy, least.cy));
        EXPECT_GE(LayoutPlanWindow(squeezed, m).list.Width(), std::min(m.listWidth, narrow.cx - 2 * m.margin));

        // Never smaller than the least size.
        const LayoutSize tiny = PlanWindowDefaultClient(m, 10, {10, 10});
        EXPECT_EQ(tiny, least);
    }
}

}  // namespace

// The comparison window's layout for a table of client sizes at 100 %, 150 %
// and 200 %: every part in its place, nothing overlapping, the table's rows
// whole and the chart giving way first.
#include "window/compare_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window's measures at a scale: the pixels it gives at 96 DPI, scaled.
CompareWindowMetrics Metrics(unsigned dpi) {
    const auto px = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
    CompareWindowMetrics m;
    m.margin = px(11);
    m.gap = px(6);
    m.label = {px(90), px(15)};
    m.plansHeight = px(93);
    m.plansMinimumWidth = px(240);
    for (LayoutSize& b : m.sideButtons) {
        b = {px(150), px(21)};
    }
    m.noteHeight = px(15);
    m.tableWidth = px(760);
    m.tableHeight = px(250);
    m.chartMinimumHeight = px(120);
    m.chartPreferredHeight = px(225);
    m.buttons[0] = {px(105), px(21)};
    m.buttons[1] = {px(78), px(21)};
    m.buttons[2] = {px(81), px(21)};
    return m;
}

TEST(CompareWindowLayout, EveryPartInItsPlaceForATableOfSizesAndScales) {
    struct Case {
        int width;  // client size at 96 DPI
        int height;
        bool chart;
    };
    // clang-format off
    const Case kCases[] = {
        {800, 700, true},    // the first size: the chart below the table
        {1200, 900, true},   // maximised
        {800, 560, false},   // too low for the chart: the table takes its room
        {430, 520, false},   // the least size
    };
    // clang-format on
    for (const unsigned dpi : {96u, 144u, 192u}) {
        const CompareWindowMetrics m = Metrics(dpi);
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(dpi));
            const LayoutSize least = CompareWindowMinimumClient(m);
            const LayoutSize client{std::max(least.cx, ScaleToDpi(c.width, dpi)),
                                    std::max(least.cy, ScaleToDpi(c.height, dpi))};
            const CompareWindowLayout l = LayoutCompareWindow(client, m);
            const LayoutRect inside{m.margin, m.margin, client.cx - m.margin, client.cy - m.margin};
            std::vector<LayoutRect> parts = {l.label, l.plans, l.note, l.table};
            for (const LayoutRect& r : l.sideButtons) {
                parts.push_back(r);
            }
            for (const LayoutRect& r : l.buttons) {
                parts.push_back(r);
            }
            if (!l.chart.IsEmpty()) {
                parts.push_back(l.chart);
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(inside.Contains(parts[i])) << "part " << i << " within the margins";
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    EXPECT_FALSE(parts[i].Overlaps(parts[j])) << "parts " << i << " and " << j;
                }
            }
            // The list of plans beside its buttons, the buttons in a column at the right.
            EXPECT_EQ(l.plans.top, l.label.bottom + m.gap);
            EXPECT_GE(l.plans.Height(), m.plansHeight);
            EXPECT_GE(l.plans.Width(), m.plansMinimumWidth);
            EXPECT_EQ(l.sideButtons[0].right, client.cx - m.margin);
            EXPECT_EQ(l.sideButtons[0].top, m.margin);
            for (int i = 1; i < kCompareSideButtons; ++i) {
                EXPECT_EQ(l.sideButtons[i].top, l.sideButtons[i - 1].bottom + m.gap);
                EXPECT_EQ(l.sideButtons[i].left, l.sideButtons[0].left);
            }
            EXPECT_LT(l.plans.right, l.sideButtons[0].left);
            EXPECT_LE(l.sideButtons[kCompareSideButtons - 1].bottom, l.note.top);
            // The table as wide as the window, all its rows; the chart below it.
            EXPECT_EQ(l.table.left, m.margin);
            EXPECT_EQ(l.table.right, client.cx - m.margin);
            EXPECT_GE(l.table.Height(), m.tableHeight);
            EXPECT_EQ(l.chart.IsEmpty(), !c.chart);
            if (c.chart) {
                EXPECT_EQ(l.table.Height(), m.tableHeight) << "the chart takes what is left";
                EXPECT_GE(l.chart.Height(), m.chartMinimumHeight);
                EXPECT_EQ(l.chart.top, l.table.bottom + m.gap);
                EXPECT_EQ(l.chart.bottom + m.gap, l.buttons[0].top);
            } else {
                EXPECT_EQ(l.table.bottom + m.gap, l.buttons[0].top) << "without the chart the table takes its room";
            }
            EXPECT_EQ(l.buttons[2].right, client.cx - m.margin);
            EXPECT_EQ(l.buttons[2].bottom, client.cy - m.margin);
            EXPECT_LT(l.buttons[0].right, l.buttons[1].left);
            EXPECT_LT(l.buttons[1].right, l.buttons[2].left);
        }
    }
}

TEST(CompareWindowLayout, TheFirstSizeShowsEveryColumnAndTheChartWithinTheWorkArea) {
    for (const unsigned dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        const CompareWindowMetrics m = Metrics(dpi);
        const LayoutSize least = CompareWindowMinimumClient(m);
        const LayoutSize work{ScaleToDpi(1000, dpi), ScaleToDpi(740, dpi)};
        const LayoutSize first = CompareWindowDefaultClient(m, work);
        EXPECT_EQ(first.cx, m.tableWidth + 2 * m.margin) << "every column without a horizontal scroll bar";
        EXPECT_EQ(first.cy, least.cy + m.gap + m.chartPreferredHeight);
        const CompareWindowLayout opened = LayoutCompareWindow(first, m);
        EXPECT_EQ(opened.chart.Height(), m.chartPreferredHeight);
        // A small work area: no larger than it, but never below the least size.
        const LayoutSize small{ScaleToDpi(500, dpi), ScaleToDpi(400, dpi)};
        const LayoutSize squeezed = CompareWindowDefaultClient(m, small);
        EXPECT_EQ(squeezed.cx, std::max(least.cx, small.cx));
        EXPECT_EQ(squeezed.cy, least.cy);
        EXPECT_TRUE(LayoutCompareWindow(least, m).chart.IsEmpty());
    }
}

}  // namespace

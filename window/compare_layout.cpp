/*
 * Places the comparison window's parts from the top down and its bottom buttons from the client's
 * lower edge up, then gives the room between to the table and, where enough is left, the chart.
 * Layout and minimum size share the helpers that measure the side column, the top band and the
 * button row's height, so both reckon with the same room. No state is kept between calls.
 */
#include "window/compare_layout.h"

#include <algorithm>

namespace {

int SideWidth(const CompareWindowMetrics& m) {
    int width = 0;
    for (const LayoutSize& b : m.sideButtons) {
        width = std::max(width, b.cx);
    }
    return width;
}

int SideHeight(const CompareWindowMetrics& m) {
    // Starting at minus one gap cancels the gap after the last button: five buttons of 20 with a
    // gap of 4 give -4 + 5 × 24 = 116.
    int height = -m.gap;
    for (const LayoutSize& b : m.sideButtons) {
        height += b.cy + m.gap;
    }
    return std::max(0, height);
}

// The label, the list and the buttons beside it.
int TopHeight(const CompareWindowMetrics& m) { return std::max(m.label.cy + m.gap + m.plansHeight, SideHeight(m)); }

int ButtonRowHeight(const CompareWindowMetrics& m) {
    int height = 0;
    for (const LayoutSize& b : m.buttons) {
        height = std::max(height, b.cy);
    }
    return height;
}

int ButtonRowWidth(const CompareWindowMetrics& m) {
    int width = -m.gap;
    for (const LayoutSize& b : m.buttons) {
        width += b.cx + m.gap;
    }
    return std::max(0, width);
}

}  // namespace

CompareWindowLayout LayoutCompareWindow(LayoutSize client, const CompareWindowMetrics& m) {
    CompareWindowLayout layout;
    const int right = std::max(m.margin, client.cx - m.margin);
    const int sideLeft = std::max(m.margin, right - SideWidth(m));
    int y = m.margin;
    for (int i = 0; i < kCompareSideButtons; ++i) {
        layout.sideButtons[i] = {sideLeft, y, sideLeft + m.sideButtons[i].cx, y + m.sideButtons[i].cy};
        y = layout.sideButtons[i].bottom + m.gap;
    }
    const int topBottom = m.margin + TopHeight(m);
    const int plansRight = std::max(m.margin, sideLeft - m.gap);
    layout.label = {m.margin, m.margin, std::min(plansRight, m.margin + m.label.cx), m.margin + m.label.cy};
    layout.plans = {m.margin, layout.label.bottom + m.gap, plansRight, topBottom};
    layout.note = {m.margin, topBottom + m.gap, right, topBottom + m.gap + m.noteHeight};

    const int buttonHeight = ButtonRowHeight(m);
    const int tableTop = layout.note.bottom + m.gap;
    // On a client that is too short the buttons stop one gap below the table's top, and may run
    // past the lower edge, rather than cover the note.
    const int buttonTop = std::max(tableTop + m.gap, client.cy - m.margin - buttonHeight);
    int x = right;
    for (int i = kCompareButtons - 1; i >= 0; --i) {
        layout.buttons[i] = {x - m.buttons[i].cx, buttonTop, x, buttonTop + m.buttons[i].cy};
        x = layout.buttons[i].left - m.gap;
    }

    const int contentBottom = std::max(tableTop, buttonTop - m.gap);
    const int tableBottom = tableTop + m.tableHeight;
    // With a least chart height of 100, a gap of 8 and the table ending at 300, a content bottom
    // of 408 shows the chart; at 407 the table takes the room.
    if (contentBottom - tableBottom - m.gap >= m.chartMinimumHeight && m.chartMinimumHeight > 0) {
        layout.table = {m.margin, tableTop, right, tableBottom};
        layout.chart = {m.margin, tableBottom + m.gap, right, contentBottom};
    } else {
        layout.table = {m.margin, tableTop, right, contentBottom};
    }
    return layout;
}

LayoutSize CompareWindowMinimumClient(const CompareWindowMetrics& m) {
    const int width = std::max(m.plansMinimumWidth + m.gap + SideWidth(m), ButtonRowWidth(m)) + 2 * m.margin;
    // Adds up the same vertical steps as LayoutCompareWindow without the chart, so at this height
    // the table gets exactly tableHeight; change both together.
    const int height =
        m.margin + TopHeight(m) + m.gap + m.noteHeight + m.gap + m.tableHeight + m.gap + ButtonRowHeight(m) + m.margin;
    return {width, height};
}

LayoutSize CompareWindowDefaultClient(const CompareWindowMetrics& m, LayoutSize most) {
    const LayoutSize least = CompareWindowMinimumClient(m);
    const int width = std::min(m.tableWidth + 2 * m.margin, most.cx);
    const int height = std::min(least.cy + m.chartPreferredHeight + m.gap, most.cy);
    // The least size is applied last and wins: with a least height of 500 and room for 400 the
    // result is 500.
    return {std::max(least.cx, width), std::max(least.cy, height)};
}

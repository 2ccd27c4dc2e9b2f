/*
 * Works out pixel rectangles for the plan window from the client size and the measured parts,
 * keeping no state. LayoutPlanWindow stacks the heading and section from the top, holds the button
 * row to the bottom, and shares the room between them among list and chart. The minimum and
 * default sizes add up the same margins and gaps, so a spacing changed in one function must be
 * changed in the others.
 */
#include "window/plan_layout.h"

#include <algorithm>

namespace {

int ButtonRowHeight(const PlanWindowMetrics& m) {
    int height = std::max(m.follow.cy, m.view.cy);
    for (const LayoutSize& b : m.buttons) {
        height = std::max(height, b.cy);
    }
    return height;
}

int ButtonRowWidth(const PlanWindowMetrics& m) {
    int width = m.follow.cx > 0 ? m.follow.cx + 2 * m.gap : 0;
    width += m.view.cx > 0 ? m.view.cx + 2 * m.gap : 0;
    for (const LayoutSize& b : m.buttons) {
        width += b.cx + m.gap;
    }
    // Every button added a gap after itself; the last one has no neighbour, so its gap comes off.
    return width - m.gap;
}

}  // namespace

PlanWindowLayout LayoutPlanWindow(LayoutSize client, const PlanWindowMetrics& m) {
    PlanWindowLayout layout;
    const int right = std::max(m.margin, client.cx - m.margin);
    layout.heading = {m.margin, m.margin, right, m.margin + m.headingHeight};
    layout.section = {m.margin, layout.heading.bottom + m.gap, m.margin + m.section.cx,
                      layout.heading.bottom + m.gap + m.section.cy};

    const int buttonHeight = ButtonRowHeight(m);
    const int contentTop = layout.section.bottom + m.gap;
    // In a window too short for everything the row stops below the section instead of covering it,
    // and may run past the bottom edge.
    const int buttonTop = std::max(contentTop + m.gap, client.cy - m.margin - buttonHeight);
    int x = right;
    for (int i = kPlanButtonCount - 1; i >= 0; --i) {
        layout.buttons[i] = {x - m.buttons[i].cx, buttonTop, x, buttonTop + m.buttons[i].cy};
        x = layout.buttons[i].left - m.gap;
    }
    int left = m.margin;
    if (m.follow.cx > 0) {
        layout.follow = {left, buttonTop, left + m.follow.cx, buttonTop + m.follow.cy};
        left = layout.follow.right + 2 * m.gap;
    }
    if (m.view.cx > 0) {
        layout.view = {left, buttonTop, left + m.view.cx, buttonTop + m.view.cy};
    }

    const LayoutRect content{m.margin, contentTop, right, std::max(contentTop, buttonTop - m.gap)};
    if (content.Width() >= content.Height()) {
        // Side by side: the list as wide as its columns while the chart keeps
        // its least width beside it; otherwise the list takes it all.
        const int chartRoom = content.Width() - m.listWidth - m.gap;
        // With content 1000 wide, a list of 600 and a gap of 10, the chart has 390: enough for a
        // minimum of 300, but at 400 the list takes all 1000.
        if (chartRoom >= m.chartMinimumWidth && chartRoom > 0) {
            layout.list = {content.left, content.top, content.left + m.listWidth, content.bottom};
            layout.chart = {layout.list.right + m.gap, content.top, content.right, content.bottom};
        } else {
            layout.list = content;
        }
    } else {
        // The list gets 55 percent of the height: 330 of 600.
        const int split = content.top + content.Height() * 11 / 20;
        layout.list = {content.left, content.top, content.right, split};
        if (content.bottom - split - m.gap > 0) {
            layout.chart = {content.left, split + m.gap, content.right, content.bottom};
        }
    }
    return layout;
}

LayoutSize PlanWindowMinimumClient(const PlanWindowMetrics& m) {
    const int width = std::max({m.section.cx, m.listMinimum.cx, ButtonRowWidth(m)}) + 2 * m.margin;
    const int height = m.margin + m.headingHeight + m.gap + m.section.cy + m.gap + m.listMinimum.cy + m.gap +
                       ButtonRowHeight(m) + m.margin;
    return {width, height};
}

LayoutSize PlanWindowDefaultClient(const PlanWindowMetrics& m, int height, LayoutSize most) {
    const LayoutSize least = PlanWindowMinimumClient(m);
    const int wanted = 2 * m.margin + m.listWidth + m.gap + m.chartPreferredWidth;
    // The least size is applied last, so it wins over `most`: least 900, most 800 and wanted 1200
    // give 900.
    return {std::max(least.cx, std::min(wanted, most.cx)), std::max(least.cy, std::min(height, most.cy))};
}

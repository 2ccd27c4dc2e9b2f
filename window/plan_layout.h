// Where the plan window's parts go at a client size, and the sizes the
// window takes: pure functions of the sizes its parts need, in pixels at the
// window's DPI, so that the native tests reach them for any DPI.
//
// From the top: the heading (as many lines as its text has), the scenario
// section (its controls keep their places within it), then the month list
// and the chart side by side, the buttons along the bottom. The list is as
// wide as its columns; the chart takes what is left and gives way first: it
// shrinks, and below its least width it is not shown, its room the list's.
// On a window taller than wide the chart goes below the list.
#pragma once

#include "controls/plan_chart/plan_geometry.h"

// The buttons at the bottom right, left to right: 打印..., 页面设置...,
// 导出 CSV..., 复制 and 关闭.
inline constexpr int kPlanButtonCount = 5;

// What the layout works from, measured by the window.
struct PlanWindowMetrics {
    int margin = 0;  // around the client area's edges
    int gap = 0;     // between the parts
    int headingHeight = 0;
    LayoutSize section;  // the scenario section's controls' extent
    // The list as wide as its columns, the vertical scroll bar and the border;
    // the least width and height at which it is of use (its first columns,
    // its header and a few rows).
    int listWidth = 0;
    LayoutSize listMinimum;
    int chartMinimumWidth = 0;    // below this the chart is not shown
    int chartPreferredWidth = 0;  // what the window's first size gives it
    // The bottom row: on the left the button back to the calculator's term
    // (when shown, cx > 0) and the view by year's box (when cx > 0), on the
    // right the buttons above.
    LayoutSize follow;
    LayoutSize view;
    LayoutSize buttons[kPlanButtonCount];
};

struct PlanWindowLayout {
    LayoutRect heading;
    LayoutRect section;
    LayoutRect list;
    LayoutRect chart;  // empty when not shown
    LayoutRect follow;
    LayoutRect view;
    LayoutRect buttons[kPlanButtonCount];
};

PlanWindowLayout LayoutPlanWindow(LayoutSize client, const PlanWindowMetrics& m);

// The least client size at which every part keeps its room: the section
// whole, the list of use, the buttons in a row.
LayoutSize PlanWindowMinimumClient(const PlanWindowMetrics& m);

// The size the window opens at without a stored place: the list with all its
// columns and the chart at its preferred width, `height` high, but no larger
// than `most` (the work area's room for a client area) and no smaller than
// the least size.
LayoutSize PlanWindowDefaultClient(const PlanWindowMetrics& m, int height, LayoutSize most);

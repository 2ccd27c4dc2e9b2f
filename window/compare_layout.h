// Where the comparison window's parts go at a client size, and the sizes the
// window takes: pure functions of the sizes its parts need, in pixels at the
// window's DPI, so that the native tests reach them for any DPI.
//
// From the top: the label of the list of plans, the list with its buttons
// in a column beside it on the right, a line for notes, the table as wide
// as the window and as high as its rows, then the chart with what is left
// (not shown below its least height, its room the table's), the buttons
// along the bottom on the right.
#pragma once

#include "controls/plan_chart/plan_geometry.h"

inline constexpr int kCompareSideButtons = 5;  // 添加当前方案, 添加方案文件, 添加变化方案, 移除, 设为基准
inline constexpr int kCompareButtons = 3;  // 导出 CSV, 复制, 关闭

// What the layout works from, measured by the window.
struct CompareWindowMetrics {
    int margin = 0;  // around the client area's edges
    int gap = 0;     // between the parts
    LayoutSize label;
    int plansHeight = 0;  // the list of plans: its header and four rows
    int plansMinimumWidth = 0;
    LayoutSize sideButtons[kCompareSideButtons];
    int noteHeight = 0;
    int tableWidth = 0;   // as wide as its columns, the border and a scroll bar
    int tableHeight = 0;  // its header and every row, the border
    int chartMinimumHeight = 0;
    int chartPreferredHeight = 0;
    LayoutSize buttons[kCompareButtons];
};

struct CompareWindowLayout {
    LayoutRect label;
    LayoutRect plans;
    LayoutRect sideButtons[kCompareSideButtons];
    LayoutRect note;
    LayoutRect table;
    LayoutRect chart;  // empty when not shown
    LayoutRect buttons[kCompareButtons];
};

CompareWindowLayout LayoutCompareWindow(LayoutSize client, const CompareWindowMetrics& m);

// The least client size at which every part keeps its room: the list and
// its buttons, the table's rows whole, the buttons in a row.
LayoutSize CompareWindowMinimumClient(const CompareWindowMetrics& m);

// The size the window opens at: the table with all its columns, the chart
// at its preferred height, but no larger than `most` (the work area's room
// for a client area) and no smaller than the least size.
LayoutSize CompareWindowDefaultClient(const CompareWindowMetrics& m, LayoutSize most);

// The comparison chart's data and where everything of it goes, from the data
// and the size alone: no Win32, so that the native tests reach it.
//
// Two panels over the same years, side by side on a wide chart and one
// above the other on a tall one: the balance still owed, and the amount paid
// so far, one line per plan in the plan's colour; the legend above names
// the plans.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"
#include "controls/plan_chart/plan_geometry.h"

// One plan's series in 元, month by month: index 0 the start (the loan owed,
// nothing paid), then the end of each month.
struct CompareChartPlan {
    std::vector<double> balance;
    std::vector<double> paid;

    bool operator==(const CompareChartPlan&) const = default;
};

// The plans' colours, in the order of the plans: told apart in grey too (a
// dark blue, a mid green, an orange and a light blue).
inline constexpr std::array<std::uint32_t, 4> kComparePlanColours = {ChartRgb(0, 70, 160), ChartRgb(0, 150, 70),
                                                                     ChartRgb(230, 120, 0), ChartRgb(120, 190, 250)};
// Plan `plan`'s colour (from 0); beyond four, the colours again.
std::uint32_t ComparePlanColour(std::size_t plan);

enum class ComparePanel { Balance, Paid };
inline constexpr std::array<ComparePanel, 2> kComparePanels = {ComparePanel::Balance, ComparePanel::Paid};
// "剩余本金", "累计还款": the panel's title, in 万元.
const char* ComparePanelTitle(ComparePanel panel);

struct CompareChartLayout {
    struct YearTick {
        int x = 0;
        int year = 0;
    };
    struct Panel {
        LayoutRect box;   // the panel's whole room
        LayoutRect plot;  // inside its axes
        LayoutPoint title;
        ChartAxis axis;
        std::vector<std::vector<LayoutPoint>> lines;  // one per plan, in the plot
        std::vector<YearTick> ticks;                  // along the bottom, in years from the start
    };
    std::array<Panel, 2> panels;  // in the order of kComparePanels
    bool sideBySide = true;
    int months = 0;  // the longest plan's
    struct LegendEntry {
        LayoutRect swatch;  // a short line in the plan's colour
        LayoutPoint text;
    };
    std::vector<LegendEntry> legend;  // one per plan
};

// `nameWidths`: each plan's name as wide as the font draws it; `charSize`:
// the average width and the height of a character; `dpi`: the scale the
// chart's own few pixel gaps are scaled to. An empty plot where the room is
// too small.
CompareChartLayout LayoutCompareChart(const std::vector<CompareChartPlan>& plans, const std::vector<int>& nameWidths,
                                      LayoutSize client, LayoutSize charSize, ChartNumberText text,
                                      unsigned dpi = kLayoutDefaultDpi);

/*
 * Turns the plans' monthly series and the control's size into pixel positions for a two-panel
 * chart. LayoutCompareChart finds the longest plan's month count, flows the legend over as many
 * lines as it needs and splits the space below between the panels. LayOutPanel then fills each box
 * with its axis, title, plot, lines and year ticks. Both panels share the month count, so a month
 * lies at the same fraction of either plot's width, while each has a value axis of its own.
 */
#include "controls/compare_chart/compare_chart_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxTicks = 5;
constexpr int kMonthsPerYear = 12;

const std::vector<double>& SeriesOf(const CompareChartPlan& plan, ComparePanel panel) {
    return panel == ComparePanel::Balance ? plan.balance : plan.paid;
}

// Years between the bottom axis's labels, so that labels `labelWidth` wide keep apart.
int YearStep(int years, double pixelsPerYear, int labelWidth) {
    // At 12 pixels a year and labels 32 wide, steps 1 and 2 give 12 and 24 pixels, so 5 (60
    // pixels) is taken. A step that covers the whole span ends the search, as a larger one would
    // leave only year 0.
    for (const int step : {1, 2, 5, 10, 20, 25, 50}) {
        if (pixelsPerYear * step >= labelWidth || step >= years) {
            return step;
        }
    }
    return 100;
}

int XOf(int month, int months, const LayoutRect& plot) {
    // `months` must not be 0; LayOutPanel returns before it gets here in that case.
    return plot.left + static_cast<int>(std::lround(static_cast<double>(month) * plot.Width() / months));
}

void LayOutPanel(CompareChartLayout::Panel& panel, ComparePanel which, const std::vector<CompareChartPlan>& plans,
                 int months, LayoutSize charSize, ChartNumberText text, unsigned dpi) {
    double peak = 0;
    for (const CompareChartPlan& plan : plans) {
        for (const double value : SeriesOf(plan, which)) {
            peak = std::max(peak, value);
        }
    }
    panel.axis = ChooseChartAxis(peak, kMaxTicks);
    // Room for the widest tick label on the left, the title above and the years below.
    const int labelChars =
        2 + std::max(static_cast<int>(ChartTickText(panel.axis.max, panel.axis.decimals, text).size()), 3);
    const LayoutRect& box = panel.box;
    panel.title = {box.left + ScaleToDpi(2, dpi), box.top};
    // With 7 by 16 characters, a label of up to three characters reserves five columns, 35 pixels,
    // on the left; 24 pixels go above and below, and 14 on the right.
    panel.plot = {box.left + labelChars * charSize.cx, box.top + charSize.cy * 3 / 2, box.right - charSize.cx * 2,
                  box.bottom - charSize.cy * 3 / 2};
    // Zero months would divide by zero in XOf and in pixelsPerYear. The axis and title are set by
    // now, but `lines` and `ticks` stay empty, so `lines` then has no entry per plan.
    if (panel.plot.IsEmpty() || months <= 0) {
        panel.plot = LayoutRect{};
        return;
    }
    const LayoutRect& plot = panel.plot;
    for (const CompareChartPlan& plan : plans) {
        std::vector<LayoutPoint> line;
        const std::vector<double>& series = SeriesOf(plan, which);
        for (std::size_t month = 0; month < series.size(); ++month) {
            const LayoutPoint p{XOf(static_cast<int>(month), months, plot),
                                ChartAxisY(series[month], panel.axis.max, plot)};
            // Months that round to the same pixel as the point before add nothing. With 360 months
            // on 180 pixels, months 1 and 2 both land at offset 1, and month 2 is dropped if its y
            // matches too.
            if (line.empty() || !(line.back() == p)) {
                line.push_back(p);
            }
        }
        // Pushed even for an empty series, so that a line's index stays its plan's index.
        panel.lines.push_back(std::move(line));
    }
    const int years = (months + kMonthsPerYear - 1) / kMonthsPerYear;
    const double pixelsPerYear = static_cast<double>(plot.Width()) * kMonthsPerYear / months;
    const int step = YearStep(years, pixelsPerYear, charSize.cx * 4 + ScaleToDpi(4, dpi));
    // Only completed years get a tick: 30 months count as 3 years for the step, yet the ticks stop
    // at year 2.
    for (int year = 0; year * kMonthsPerYear <= months; year += step) {
        panel.ticks.push_back({XOf(year * kMonthsPerYear, months, plot), year});
    }
}

}  // namespace

std::uint32_t ComparePlanColour(std::size_t plan) { return kComparePlanColours[plan % kComparePlanColours.size()]; }

const char* ComparePanelTitle(ComparePanel panel) {
    return panel == ComparePanel::Balance ? "剩余本金 (万元)" : "累计还款 (万元)";
}

CompareChartLayout LayoutCompareChart(const std::vector<CompareChartPlan>& plans, const std::vector<int>& nameWidths,
                                      LayoutSize client, LayoutSize charSize, ChartNumberText text, unsigned dpi) {
    CompareChartLayout layout;
    for (const CompareChartPlan& plan : plans) {
        // Index 0 is the start, so 361 values make 360 months. An empty series gives -1, which the
        // initial 0 outweighs.
        layout.months = std::max(
            {layout.months, static_cast<int>(plan.balance.size()) - 1, static_cast<int>(plan.paid.size()) - 1});
    }

    // The legend: the plans one after the other, on as many lines as they take.
    const int margin = ScaleToDpi(4, dpi);
    const int swatchWidth = charSize.cy * 3 / 2;
    const int right = client.cx - margin;
    int x = margin;
    int y = margin;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const int width = i < nameWidths.size() ? nameWidths[i] : 0;
        const int entry = swatchWidth + charSize.cx / 2 + width;
        // An entry too wide for any line stays at the start of its line instead of leaving an
        // empty one above it.
        if (x > margin && x + entry > right) {
            x = margin;
            y += charSize.cy;
        }
        const int middle = y + charSize.cy / 2;
        layout.legend.push_back(
            {LayoutRect{x, middle - ScaleToDpi(1, dpi), x + swatchWidth, middle + ScaleToDpi(1, dpi)},
             LayoutPoint{x + swatchWidth + charSize.cx / 2, y}});
        x += entry + charSize.cx * 2;
    }
    const int top = plans.empty() ? margin : y + charSize.cy + margin;

    // The panels: side by side when the chart is wide, else one above the other.
    const LayoutRect room{margin, top, client.cx - margin, client.cy - margin};
    // A room 500 high is split side by side from a width of 600 on.
    layout.sideBySide = room.Width() >= room.Height() * 6 / 5;
    for (std::size_t p = 0; p < kComparePanels.size(); ++p) {
        LayoutRect& box = layout.panels[p].box;
        if (layout.sideBySide) {
            // One margin separates the boxes: a room from 4 to 304 with margin 4 gives 4 to 152
            // and 156 to 304.
            const int half = room.left + (room.Width() - margin) / 2;
            box = p == 0 ? LayoutRect{room.left, room.top, half, room.bottom}
                         : LayoutRect{half + margin, room.top, room.right, room.bottom};
        } else {
            const int half = room.top + (room.Height() - margin) / 2;
            box = p == 0 ? LayoutRect{room.left, room.top, room.right, half}
                         : LayoutRect{room.left, half + margin, room.right, room.bottom};
        }
        LayOutPanel(layout.panels[p], kComparePanels[p], plans, layout.months, charSize, text, dpi);
    }
    return layout;
}

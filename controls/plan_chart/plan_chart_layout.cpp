/*
 * Turns yearly sums in 元 and a client size into pixel positions, keeping no state between calls.
 * LayoutPlanChart first scans the years for the peaks, since the axes follow from them, the side
 * margins from the axes' label texts, and the plot from the margins. Bars, line and marks are then
 * placed inside or just above that plot. ChartAxisY and IsChartYearLabelled answer later questions
 * about a finished layout by the same rules.
 */
#include "controls/plan_chart/plan_chart_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWan = 10000;
constexpr int kMaxTicks = 5;

int ToPixel(double value, double max, int bottom, int height) {
    // Written as a negation so that a NaN maximum also ends here, before the division.
    if (!(max > 0))
        return bottom;
    const double clamped = std::clamp(value, 0.0, max);
    // y grows downwards: 50000 on an axis to 200000, 200 pixels high with its bottom at 240, gives
    // 240 - 50 = 190.
    return bottom - static_cast<int>(std::lround(clamped / max * height));
}

// Years between labels, so that labels of `labelWidth` pixels keep apart.
int LabelEvery(int years, double slot, int labelWidth, int gap) {
    for (const int every : {1, 2, 5, 10, 20, 25, 50}) {
        // With 20 pixels a year and 24 + 4 needed, 1 fails and 2 gives 40, so every second year. A
        // step of at least the number of years ends the search too, as at most one multiple falls
        // among them; no years give 1.
        if (slot * every >= labelWidth + gap || every >= years)
            return every;
    }
    return 100;
}

}  // namespace

ChartAxis ChooseChartAxis(double value, int maxTicks) {
    if (!(value > 0) || !std::isfinite(value))
        return ChartAxis{kWan, kWan, 0};
    // Starts at or below the ideal step, so the first step that fits is the smallest. For 123456
    // in 5 ticks: 10000 needs 13, 20000 needs 7, 50000 needs 3, so the axis ends at 150000.
    double magnitude = std::pow(10.0, std::floor(std::log10(value / maxTicks)));
    for (;;) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * magnitude;
            // The small allowance keeps a quotient a rounding error above a whole number from
            // adding a tick.
            const double ticks = std::ceil(value / step - 1e-9);
            if (ticks <= maxTicks) {
                const double wanStep = step / kWan;
                // A step of 2000 元 is 0.2 万元 and takes 1 decimal, 500 元 is 0.05 and takes 2. The
                // cap of 4 decimals is reached at 1 元.
                const int decimals = wanStep >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(wanStep) - 1e-9));
                return ChartAxis{ticks * step, step, std::min(decimals, 4)};
            }
        }
        // Reached when even 5 is too small: 300000 needs 6 ticks of 50000, then 3 of 100000.
        magnitude *= 10;
    }
}

int ChartAxisY(double value, double max, const LayoutRect& plot) {
    return ToPixel(value, max, plot.bottom, plot.Height());
}

std::string ChartTickText(double yuan, int decimals, ChartNumberText text) { return text(yuan / kWan, decimals); }

bool IsChartYearLabelled(const PlanChartLayout& layout, int index) {
    // With a step of 5, loan years show 1, 5, 10; calendar years from 2024 start at 2025.
    return (layout.firstLabel + index) % layout.labelEvery == 0 ||
           (layout.labelEvery > 1 && index == 0 && !layout.calendarYears);
}

PlanChartLayout LayoutPlanChart(const std::vector<PlanChartYear>& years, double loan, LayoutSize client,
                                LayoutSize charSize, ChartNumberText text, const std::vector<PlanChartMark>& marks,
                                unsigned dpi, const PlanChartCalendar& calendar) {
    PlanChartLayout layout;
    double barPeak = 0;
    double balancePeak = loan;
    for (const PlanChartYear& y : years) {
        barPeak = std::max(barPeak, y.principal + y.prepaid + y.interest);
        balancePeak = std::max(balancePeak, y.balance);
        layout.prepaidShown = layout.prepaidShown || y.prepaid > 0;
    }
    layout.bars = ChooseChartAxis(barPeak, kMaxTicks);
    layout.balance = ChooseChartAxis(balancePeak, kMaxTicks);

    // Room for the widest tick label on either side, the legend above and the
    // year labels below.
    const int labelChars =
        2 + std::max({static_cast<int>(ChartTickText(layout.bars.max, layout.bars.decimals, text).size()),
                      static_cast<int>(ChartTickText(layout.balance.max, layout.balance.decimals, text).size()), 4});
    const int side = labelChars * charSize.cx;
    layout.legendTop = charSize.cy / 2;
    // The legend's line, the units' line (with the marks' legend between the
    // units), and for marks a band of their own above the plot.
    const int bands = marks.empty() ? 2 : 3;
    layout.plot =
        LayoutRect{side, layout.legendTop + charSize.cy * bands, client.cx - side, client.cy - charSize.cy * 3 / 2};
    // Too small a window returns the axes but no bars, line points or marks, so callers must
    // expect empty vectors.
    if (layout.plot.IsEmpty()) {
        layout.plot = LayoutRect{};
        return layout;
    }

    const int n = static_cast<int>(years.size());
    // Kept fractional, and each position is computed from the index, so rounding errors don't add
    // up across the years.
    const double slot = n > 0 ? static_cast<double>(layout.plot.Width()) / n : 0;
    const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
    const int bottom = layout.plot.bottom;
    const int height = layout.plot.Height();
    layout.line.push_back({layout.plot.left, ToPixel(loan, layout.balance.max, bottom, height)});
    for (int i = 0; i < n; ++i) {
        const PlanChartYear& y = years[static_cast<size_t>(i)];
        const int centre = layout.plot.left + static_cast<int>(std::lround(slot * (i + 0.5)));
        const int left = centre - barWidth / 2;
        // The tops come from running sums, not from separately rounded heights, so neighbouring
        // segments share an edge. Without prepayments the middle one has zero height.
        const int principalTop = ToPixel(y.principal, layout.bars.max, bottom, height);
        const int prepaidTop = ToPixel(y.principal + y.prepaid, layout.bars.max, bottom, height);
        const int interestTop = ToPixel(y.principal + y.prepaid + y.interest, layout.bars.max, bottom, height);
        layout.years.push_back({LayoutRect{left, principalTop, left + barWidth, bottom},
                                LayoutRect{left, prepaidTop, left + barWidth, principalTop},
                                LayoutRect{left, interestTop, left + barWidth, prepaidTop}});
        const int end = layout.plot.left + static_cast<int>(std::lround(slot * (i + 1)));
        layout.line.push_back({end, ToPixel(y.balance, layout.balance.max, bottom, height)});
    }
    // Labels of up to two digits fit in three characters' room; calendar years take five.
    layout.calendarYears = calendar.firstYear > 0;
    layout.firstLabel = layout.calendarYears ? calendar.firstYear : 1;
    layout.labelEvery = LabelEvery(n, slot, charSize.cx * (calendar.firstYear > 0 ? 5 : 3), ScaleToDpi(4, dpi));

    // A month's place along the years; the marks sit in the band above the plot.
    const int size = std::max(ScaleToDpi(5, dpi), charSize.cy * 2 / 3);
    const int offset = calendar.firstYear > 0 ? calendar.monthOffset : 0;
    for (const PlanChartMark& mark : marks) {
        // With an offset of 2 and two calendar years, month 22 is the last one kept.
        if (mark.month < 1 || mark.month + offset > n * 12) {
            continue;
        }
        const int x = layout.plot.left + static_cast<int>(std::lround(slot * (offset + mark.month - 0.5) / 12));
        const int base = layout.plot.top - ScaleToDpi(2, dpi);
        // Adding size to the left edge keeps the full width when size is odd: 7 spans x - 3 to x +
        // 4.
        layout.marks.push_back({LayoutRect{x - size / 2, base - size, x - size / 2 + size, base}, mark.kind});
    }
    return layout;
}

// The plan chart's data and where everything of it goes, from the data and
// the size alone: no Win32, so that the native tests reach it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/plan_chart/plan_geometry.h"

// One year of a plan, in 元.
struct PlanChartYear {
    double principal = 0;  // the regular payments' principal
    double interest = 0;
    double balance = 0;  // still owed at the end of the year
    double prepaid = 0;  // what prepayments repaid in the year

    bool operator==(const PlanChartYear&) const = default;
};

// A month the chart marks: a prepayment (a triangle pointing down) or a rate
// change (a diamond), above the plot at the month's place.
struct PlanChartMark {
    enum class Kind { Prepayment, RateChange };
    int month = 0;
    Kind kind = Kind::Prepayment;

    bool operator==(const PlanChartMark&) const = default;
};

// Where the chart's years fall: loan years (labelled 1, 2, ...), or
// calendar years from `firstYear`, the first of them short by the
// `monthOffset` months before the plan's first payment (a payment in March:
// 2). The marks' months count from the first payment.
struct PlanChartCalendar {
    int firstYear = 0;  // 0: loan years
    int monthOffset = 0;

    bool operator==(const PlanChartCalendar&) const = default;
};

// A colour as Win32 keeps it (0x00BBGGRR).
constexpr std::uint32_t ChartRgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Colours chosen to tell apart in grey as well as in colour: the principal a
// mid blue, what prepayments repaid a dark green (as their marks), the
// interest a light orange, the balance a dark red line on a white halo.
inline constexpr std::uint32_t kChartPrincipal = ChartRgb(70, 130, 200);
inline constexpr std::uint32_t kChartInterest = ChartRgb(250, 200, 120);
inline constexpr std::uint32_t kChartBalance = ChartRgb(160, 0, 0);
inline constexpr std::uint32_t kChartBack = ChartRgb(255, 255, 255);
inline constexpr std::uint32_t kChartAxis = ChartRgb(96, 96, 96);
inline constexpr std::uint32_t kChartPrepayment = ChartRgb(0, 130, 60);     // a dark green
inline constexpr std::uint32_t kChartRateChange = ChartRgb(190, 140, 240);  // a light violet

// An axis from 0 to max in ticks of step (元); labels with `decimals` in 万元.
struct ChartAxis {
    double max = 0;
    double step = 0;
    int decimals = 0;
};

// The smallest axis whose ticks are 1, 2 or 5 × 10^k 元 and hold `value` in
// at most `maxTicks` steps; 1 万元 for a value that is not positive.
ChartAxis ChooseChartAxis(double value, int maxTicks);

// Writes a number of 万元 with `decimals` decimals for the chart's labels: the
// chart's owner gives the program's own number formatting.
using ChartNumberText = std::string (*)(double wan, int decimals);

// The height of `value` on an axis up to `max` over `plot`: its y in pixels,
// the plot's bottom for 0 (and for what is not above 0), its top for max.
int ChartAxisY(double value, double max, const LayoutRect& plot);

// "2.5": a tick's label in 万元, written by `text`.
std::string ChartTickText(double yuan, int decimals, ChartNumberText text);

struct PlanChartLayout {
    LayoutRect plot;  // inside the axes
    ChartAxis bars;
    ChartAxis balance;
    struct Bar {
        LayoutRect principal;  // on the plot's bottom
        LayoutRect prepaid;    // on top of the principal; empty in a year without prepayments
        LayoutRect interest;   // on top of both
    };
    std::vector<Bar> years;
    std::vector<LayoutPoint> line;  // the loan at the left edge, then each year's end
    int firstLabel = 1;             // the first bar's year label (a calendar year, or 1)
    bool calendarYears = false;     // the labels are calendar years
    int labelEvery = 1;             // years between labels on the bottom axis
    int legendTop = 0;
    bool prepaidShown = false;  // some year has prepayments: the legend names them
    struct Mark {
        LayoutRect box;  // the shape's bounds, just above the plot
        PlanChartMark::Kind kind;
    };
    std::vector<Mark> marks;  // those within the plan's years
};

// `charSize`: the average width and the height of a character of the font;
// `dpi`: the scale the chart's own few pixel gaps are scaled to.
PlanChartLayout LayoutPlanChart(const std::vector<PlanChartYear>& years, double loan, LayoutSize client,
                                LayoutSize charSize, ChartNumberText text, const std::vector<PlanChartMark>& marks = {},
                                unsigned dpi = kLayoutDefaultDpi, const PlanChartCalendar& calendar = {});

// Whether the bar at `index` (from 0) is labelled: its label is a multiple of
// labelEvery; with gaps between loan years the first one ("1") too, while a
// calendar year would crowd the round one after it.
bool IsChartYearLabelled(const PlanChartLayout& layout, int index);

// The plan chart on the calendar: calendar years along its axis, labelled at
// round years, and the marks of events at their months counted from a first
// payment that may fall in the middle of a year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"
#include "core/amount_text.h"
#include "tests/controls/plan_chart/sample_years.h"

namespace {

std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

std::vector<int> Labels(const PlanChartLayout& layout) {
    std::vector<int> labels;
    for (int i = 0; i < static_cast<int>(layout.years.size()); ++i) {
        if (IsChartYearLabelled(layout, i)) {
            labels.push_back(layout.firstLabel + i);
        }
    }
    return labels;
}

TEST(PlanChartCalendar, CalendarYearsAreLabelledAtRoundYearsLoanYearsFromOne) {
    struct Case {
        int years;
        int width;
        PlanChartCalendar calendar;
        std::vector<int> labels;  // the years labelled, as the axis writes them
    };
    // clang-format off
    const Case kCases[] = {
        // Room for every label.
        {3,  600, {2027, 9}, {2027, 2028, 2029}},
        // Calendar years every 5 or 10 years take round ones only: 2025 beside 2030 would crowd it.
        {21, 360, {2026, 6}, {2030, 2035, 2040, 2045}},
        {31, 200, {2026, 0}, {2030, 2040, 2050}},
        // Loan years every 5 years, and the first.
        {20, 192, {},        {1, 5, 10, 15, 20}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.years) + " years " + std::to_string(c.width) + " wide");
        const PlanChartLayout layout =
            LayoutPlanChart(SampleYears(c.years), 350000, {c.width, 300}, {6, 12}, &Number, {}, 96, c.calendar);
        EXPECT_EQ(layout.calendarYears, c.calendar.firstYear > 0);
        EXPECT_EQ(Labels(layout), c.labels);
    }
}

// A plan first paid in October: its first year holds months 1-3, so month 4
// is the first of the second bar, and a mark of month 4 stands at its start.
TEST(PlanChartCalendar, MarksCountTheirMonthsFromTheFirstPaymentsPlaceInItsYear) {
    const std::vector<PlanChartMark> marks = {{1, PlanChartMark::Kind::Prepayment},
                                              {4, PlanChartMark::Kind::RateChange},
                                              {24, PlanChartMark::Kind::Prepayment},
                                              {28, PlanChartMark::Kind::Prepayment}};
    const std::vector<PlanChartYear> years = SampleYears(3);  // 2027 (3 months), 2028, 2029 (9 months)
    const PlanChartLayout layout =
        LayoutPlanChart(years, 350000, {600, 300}, {6, 12}, &Number, marks, 96, PlanChartCalendar{2027, 9});
    ASSERT_EQ(layout.marks.size(), 3u) << "month 28 is after the third year's end";
    const double slot = layout.plot.Width() / 3.0;
    const auto centre = [&](const PlanChartLayout::Mark& m) { return (m.box.left + m.box.right) / 2.0; };
    // Month m is at (9 + m - 0.5) / 12 of a slot from the plot's left.
    EXPECT_NEAR(centre(layout.marks[0]), layout.plot.left + slot * 9.5 / 12, 1.5);
    EXPECT_NEAR(centre(layout.marks[1]), layout.plot.left + slot * 12.5 / 12, 1.5) << "in the second year's bar";
    EXPECT_NEAR(centre(layout.marks[2]), layout.plot.left + slot * 32.5 / 12, 1.5);

    // Loan years: month m at (m - 0.5) / 12.
    const PlanChartLayout loanYears = LayoutPlanChart(years, 350000, {600, 300}, {6, 12}, &Number, marks, 96);
    ASSERT_EQ(loanYears.marks.size(), 4u);
    EXPECT_NEAR(centre(loanYears.marks[1]), loanYears.plot.left + slot * 3.5 / 12, 1.5);
}

}  // namespace

// The comparison chart's layout from its data and size alone: its panels,
// each plan's lines from the start to the end, the years along the bottom,
// the legend, at each scale.
#include "controls/compare_chart/compare_chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/plan_compare.h"
#include "core/plan_record.h"

namespace {

// Checks the comparison chart's layout as plain geometry, without a window. Plan records go
// through the core's ComputePlan and PlanSeries into balance and paid series, which
// LayoutCompareChart places in two panels with year ticks and a legend. Name widths, character
// size and this number formatter are handed in, so the results don't depend on an installed font.
// Pixel y grows downwards, so a larger amount has a smaller y in the comparisons.
std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// A plan's series as the comparison window hands it on: the core's months.
CompareChartPlan SeriesOf(const loan::PlanRecord& record) {
    CompareChartPlan plan;
    for (const loan::SeriesPoint& p : loan::PlanSeries(loan::ComputePlan(record), loan::SeriesStep::Month)) {
        // The core counts in fen and the chart in 元: 35000000 becomes 350000.
        plan.balance.push_back(static_cast<double>(p.balance) / 100);
        plan.paid.push_back(static_cast<double>(p.paid) / 100);
    }
    return plan;
}

// Price 5000 x area 100, less 30 % down, leaves the 350000 that the balance lines must start from.
// The calculator's fields are filled by position, so reordering them would change this loan.
loan::PlanRecord WorkedExample(const char* term) {
    loan::PlanRecord r;
    r.calculator = {"5000", "100", "0", "0", false, "30", "6", term, loan::RepaymentMethod::EqualInstallment};
    return r;
}

// Balance is panel 0 and paid is panel 1, an order the tests also rely on when they index panels
// directly. The reference points into l, which must outlive it.
const LayoutRect& PlotOf(const CompareChartLayout& l, ComparePanel panel) {
    return l.panels[panel == ComparePanel::Balance ? 0 : 1].plot;
}

TEST(CompareChartLayout, EachPlansLinesRunFromTheStartToTheirLastMonthInBothPanels) {
    // 20 years, 30 years and 15 years of the same loan.
    const std::vector<CompareChartPlan> plans = {SeriesOf(WorkedExample("20")), SeriesOf(WorkedExample("30")),
                                                 SeriesOf(WorkedExample("15"))};
    for (const unsigned dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        // Client, name widths and characters scale together, 620 x 260 becoming 930 x 390 at 144
        // dpi, so the same expectations hold at each scale.
        const auto px = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
        const LayoutSize client{px(620), px(260)};
        const LayoutSize charSize{px(7), px(14)};
        const CompareChartLayout l =
            LayoutCompareChart(plans, {px(60), px(60), px(60)}, client, charSize, &Number, dpi);
        EXPECT_TRUE(l.sideBySide) << "wider than high: side by side";
        EXPECT_EQ(l.months, 360) << "the longest plan";
        const LayoutRect balance = PlotOf(l, ComparePanel::Balance);
        const LayoutRect paid = PlotOf(l, ComparePanel::Paid);
        ASSERT_FALSE(balance.IsEmpty());
        ASSERT_FALSE(paid.IsEmpty());
        EXPECT_FALSE(l.panels[0].box.Overlaps(l.panels[1].box));
        EXPECT_LT(balance.right, paid.left);
        for (const auto& panel : l.panels) {
            ASSERT_EQ(panel.lines.size(), plans.size());
            EXPECT_TRUE(panel.box.Contains(panel.plot));
            EXPECT_TRUE((LayoutRect{0, 0, client.cx, client.cy}).Contains(panel.box));
            for (const std::vector<LayoutPoint>& line : panel.lines) {
                ASSERT_GE(line.size(), 2u);
                EXPECT_EQ(line.front().x, panel.plot.left) << "every plan starts at the start";
                for (const LayoutPoint& p : line) {
                    EXPECT_GE(p.x, panel.plot.left);
                    // Right and bottom count as inside: the longest plan ends exactly on the right
                    // edge, and a repaid balance exactly on the bottom.
                    EXPECT_LE(p.x, panel.plot.right);
                    EXPECT_GE(p.y, panel.plot.top);
                    EXPECT_LE(p.y, panel.plot.bottom);
                }
            }
        }
        // The balance: each from the loan's height down to nothing at its own last month.
        const auto& owed = l.panels[0].lines;
        for (const std::vector<LayoutPoint>& line : owed) {
            EXPECT_EQ(line.front().y, ChartAxisY(350000, l.panels[0].axis.max, balance));
            EXPECT_EQ(line.back().y, balance.bottom);
            // Equal heights pass, which rounding to pixels needs: at 96 dpi a pixel stands for
            // more than 1300 元, while the 30-year plan repays about 348 元 in its first month.
            EXPECT_TRUE(std::is_sorted(line.begin(), line.end(), [](const LayoutPoint& a, const LayoutPoint& b) {
                return a.y < b.y;
            })) << "what is owed never grows";
        }
        EXPECT_EQ(owed[1].back().x, balance.right) << "the 30 years reach the right edge";
        // Month 240 of 360 lies two thirds of the way across, and month 180 half way.
        EXPECT_LT(owed[0].back().x, owed[1].back().x) << "20 years end before 30";
        EXPECT_LT(owed[2].back().x, owed[0].back().x) << "15 before 20";
        // Paid so far: from nothing up to the plan's whole repayment; the
        // longest plan pays the most and sets the axis.
        const auto& sums = l.panels[1].lines;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            EXPECT_EQ(sums[i].front().y, paid.bottom);
            EXPECT_EQ(sums[i].back().y, ChartAxisY(plans[i].paid.back(), l.panels[1].axis.max, paid));
        }
        EXPECT_LT(sums[1].back().y, sums[0].back().y) << "30 years pay more in all, higher up";
        EXPECT_GE(l.panels[1].axis.max, plans[1].paid.back());
        // Years along the bottom from 0, apart by their labels' room.
        for (const auto& panel : l.panels) {
            ASSERT_GE(panel.ticks.size(), 2u);
            EXPECT_EQ(panel.ticks.front().year, 0);
            EXPECT_EQ(panel.ticks.front().x, panel.plot.left);
            EXPECT_LE(panel.ticks.back().year * 12, l.months);
            for (std::size_t t = 1; t < panel.ticks.size(); ++t) {
                EXPECT_GE(panel.ticks[t].x - panel.ticks[t - 1].x, charSize.cx * 4);
            }
        }
        // The legend: a swatch and the name for each plan, apart, above the panels.
        ASSERT_EQ(l.legend.size(), plans.size());
        for (std::size_t i = 0; i < l.legend.size(); ++i) {
            EXPECT_LT(l.legend[i].swatch.bottom, l.panels[0].box.top);
            EXPECT_GT(l.legend[i].text.x, l.legend[i].swatch.right);
            if (i > 0) {
                // This also shows that the three entries share one row, since a wrapped entry
                // would start further left.
                EXPECT_GE(l.legend[i].swatch.left, l.legend[i - 1].text.x + px(60));
            }
        }
    }
}

TEST(CompareChartLayout, ATallChartStacksThePanelsAndLongNamesWrapTheLegend) {
    const std::vector<CompareChartPlan> plans(4, SeriesOf(WorkedExample("20")));
    // Two names of 200 would leave 20 of the 420 pixels for both swatches and the gaps, so the
    // second entry already moves to a new line.
    const CompareChartLayout l = LayoutCompareChart(plans, {200, 200, 200, 200}, {420, 500}, {7, 14}, &Number);
    EXPECT_FALSE(l.sideBySide);
    EXPECT_LT(l.panels[0].box.bottom, l.panels[1].box.top);
    EXPECT_EQ(l.panels[0].plot.left, l.panels[1].plot.left);
    ASSERT_EQ(l.legend.size(), 4u);
    EXPECT_GT(l.legend[1].text.y, l.legend[0].text.y) << "two names a line at most";
    EXPECT_GT(l.legend[3].text.y, l.legend[1].text.y);
    for (const auto& entry : l.legend) {
        EXPECT_LT(entry.swatch.bottom, l.panels[0].box.top);
    }
}

TEST(CompareChartLayout, NothingToDrawGivesEmptyPlotsAndColoursRepeatAfterFour) {
    // Two text lines of 14 nearly use up the 30 pixels of height, and the plots must then come out
    // empty.
    const CompareChartLayout tiny =
        LayoutCompareChart({SeriesOf(WorkedExample("20"))}, {50}, {40, 30}, {7, 14}, &Number);
    EXPECT_TRUE(tiny.panels[0].plot.IsEmpty());
    EXPECT_TRUE(tiny.panels[1].plot.IsEmpty());
    const CompareChartLayout none = LayoutCompareChart({CompareChartPlan{}}, {50}, {600, 300}, {7, 14}, &Number);
    EXPECT_EQ(none.months, 0);
    EXPECT_TRUE(none.panels[0].plot.IsEmpty()) << "a plan without figures has no months";
    EXPECT_NE(ComparePlanColour(0), ComparePlanColour(1));
    EXPECT_EQ(ComparePlanColour(4), ComparePlanColour(0));
    // Each colour's lightness apart from the others', so that a grey print tells them apart.
    std::vector<int> grey;
    for (const std::uint32_t c : kComparePlanColours) {
        // The low byte is red, then come green and blue. The weights add up to 1000, so grey runs
        // from 0 to 255; pure red, 0x0000FF, gives 299 x 255 / 1000 = 76.
        grey.push_back((299 * int(c & 0xFF) + 587 * int((c >> 8) & 0xFF) + 114 * int((c >> 16) & 0xFF)) / 1000);
    }
    // Once sorted, a gap of 25 between neighbours proves it for every pair.
    std::sort(grey.begin(), grey.end());
    for (std::size_t i = 1; i < grey.size(); ++i) {
        EXPECT_GE(grey[i] - grey[i - 1], 25) << i;
    }
}

}  // namespace

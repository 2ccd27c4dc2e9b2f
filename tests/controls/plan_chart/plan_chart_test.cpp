// The plan chart: its axes, where its bars and line go, and the pixels it paints.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "controls/plan_chart/plan_chart.h"
#include "core/amount_text.h"

namespace {

// The labels as the plan window writes them.
std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

TEST(PlanChartAxis, TicksAreOneTwoOrFiveTimesAPowerOfTenAndHoldTheValue) {
    struct Case {
        double value;
        double max;
        double step;
        int decimals;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {30000, 30000, 10000, 0},      // a year of the worked example: 3 万
        {30100, 40000, 10000, 0},
        {350000, 400000, 100000, 0},   // its loan
        {4000, 4000, 1000, 1},         // 0.1 万 steps
        {9000, 10000, 2000, 1},
        {12, 15, 5, 4},                // a loan of a few 元
        {0, 10000, 10000, 0},          // nothing to show
        {-5, 10000, 10000, 0},
        {NAN, 10000, 10000, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        const ChartAxis axis = ChooseChartAxis(c.value, 5);
        EXPECT_DOUBLE_EQ(axis.max, c.max) << c.value;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.value;
        EXPECT_EQ(axis.decimals, c.decimals) << c.value;
    }
    EXPECT_EQ(ChartTickText(25000, 1, &Number), "2.5");
    EXPECT_EQ(ChartTickText(400000, 0, &Number), "40");
}

// A loan of 35 万 over `n` years: principal rising, interest falling.
std::vector<PlanChartYear> SampleYears(int n) {
    std::vector<PlanChartYear> years;
    double balance = 350000;
    for (int i = 0; i < n; ++i) {
        const double principal = (i == n - 1) ? balance : 350000.0 / n * (0.6 + 0.8 * i / n);
        const double interest = balance * 0.06;
        balance -= principal;
        years.push_back({principal, interest, balance});
    }
    return years;
}

TEST(PlanChartLayout, BarsStackInProportionAndTheLineRunsFromTheLoanToZero) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const PlanChartLayout layout = LayoutPlanChart(years, 350000, CSize(600, 300), CSize(7, 14), &Number);
    ASSERT_FALSE(layout.plot.IsRectEmpty());
    ASSERT_EQ(layout.years.size(), 20u);
    ASSERT_EQ(layout.line.size(), 21u);
    const double height = layout.plot.Height();
    for (size_t i = 0; i < years.size(); ++i) {
        const auto& bar = layout.years[i];
        EXPECT_EQ(bar.principal.bottom, layout.plot.bottom) << i;
        EXPECT_EQ(bar.interest.bottom, bar.principal.top) << i;
        EXPECT_EQ(bar.interest.left, bar.principal.left) << i;
        EXPECT_GE(bar.principal.left, layout.plot.left) << i;
        EXPECT_LE(bar.principal.right, layout.plot.right) << i;
        EXPECT_NEAR(bar.principal.Height(), years[i].principal / layout.bars.max * height, 1.0) << i;
        EXPECT_NEAR(bar.interest.Height(), years[i].interest / layout.bars.max * height, 1.0) << i;
        if (i > 0) {
            EXPECT_GT(bar.principal.left, layout.years[i - 1].principal.right) << "bars keep apart";
        }
    }
    EXPECT_EQ(layout.line.front(),
              CPoint(layout.plot.left,
                     layout.plot.bottom - static_cast<int>(std::lround(350000 / layout.balance.max * height))));
    EXPECT_EQ(layout.line.back(), CPoint(layout.plot.right, layout.plot.bottom));
    for (size_t i = 1; i < layout.line.size(); ++i) {
        EXPECT_GE(layout.line[i].y, layout.line[i - 1].y) << "the balance only falls";
    }
    EXPECT_EQ(layout.labelEvery, 1);

    const PlanChartLayout hundred = LayoutPlanChart(SampleYears(100), 350000, CSize(500, 300), CSize(7, 14), &Number);
    EXPECT_GT(hundred.labelEvery, 1) << "a hundred year labels do not fit side by side";
    const PlanChartLayout tiny = LayoutPlanChart(years, 350000, CSize(40, 20), CSize(7, 14), &Number);
    EXPECT_TRUE(tiny.plot.IsRectEmpty());
    EXPECT_TRUE(tiny.years.empty());
}

TEST(PlanChartLayout, MarksSitAboveTheirMonthsInABandOfTheirOwn) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const PlanChartLayout plain = LayoutPlanChart(years, 350000, CSize(600, 300), CSize(7, 14), &Number);
    const std::vector<PlanChartMark> marks = {{12, PlanChartMark::Kind::Prepayment},
                                              {61, PlanChartMark::Kind::RateChange},
                                              {241, PlanChartMark::Kind::Prepayment},  // after the plan's years
                                              {0, PlanChartMark::Kind::RateChange}};
    const PlanChartLayout marked = LayoutPlanChart(years, 350000, CSize(600, 300), CSize(7, 14), &Number, marks);
    EXPECT_TRUE(plain.marks.empty());
    EXPECT_EQ(marked.plot.top, plain.plot.top + 14) << "a line more above the plot";
    ASSERT_EQ(marked.marks.size(), 2u);
    const double slot = static_cast<double>(marked.plot.Width()) / 20;
    for (size_t i = 0; i < 2; ++i) {
        const PlanChartLayout::Mark& m = marked.marks[i];
        EXPECT_EQ(m.kind, marks[i].kind);
        EXPECT_NEAR((m.box.left + m.box.right) / 2.0, marked.plot.left + slot * (marks[i].month - 0.5) / 12, 1.5);
        EXPECT_LT(m.box.bottom, marked.plot.top);
        EXPECT_GT(m.box.top, marked.legendTop + 14) << "below the units' line";
    }
    EXPECT_GT(marked.marks[1].box.left, marked.years[4].principal.left) << "month 61 is in the sixth year";
    EXPECT_LT(marked.marks[1].box.right, marked.years[5].principal.right);
}

double Grey(COLORREF c) { return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c); }

TEST(PlanChartColours, ReadApartInGrey) {
    const COLORREF colours[] = {kChartPrincipal, kChartInterest,   kChartBalance,
                                kChartBack,      kChartPrepayment, kChartRateChange};
    for (size_t a = 0; a < std::size(colours); ++a) {
        for (size_t b = a + 1; b < std::size(colours); ++b) {
            EXPECT_GE(std::fabs(Grey(colours[a]) - Grey(colours[b])), 35.0) << a << " and " << b;
        }
    }
}

// Whether the balance line (with its halo) passes within a few pixels of (x, y).
bool NearLine(const PlanChartLayout& layout, int x, int y) {
    for (size_t i = 1; i < layout.line.size(); ++i) {
        const CPoint a = layout.line[i - 1];
        const CPoint b = layout.line[i];
        if (x >= a.x && x <= b.x && b.x > a.x) {
            const double lineY = a.y + (b.y - a.y) * double(x - a.x) / (b.x - a.x);
            return std::fabs(lineY - y) <= 4;
        }
    }
    return false;
}

TEST(PlanChartPaint, BarsAndLineArePaintedWhereTheLayoutPutsThem) {
    HWND host = ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 640, 320, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    CPlanChart chart(&Number);
    ASSERT_TRUE(chart.SubclassWindow(host));
    const std::vector<PlanChartYear> years = SampleYears(20);
    chart.SetYears(years, 350000);
    chart.UpdateWindow();
    const PlanChartLayout layout = chart.GetLayout();
    ASSERT_EQ(layout.years.size(), 20u);

    HDC dc = ::GetDC(host);
    for (size_t i = 0; i < layout.years.size(); ++i) {
        const auto& bar = layout.years[i];
        const int x = bar.principal.left + 1;
        const struct {
            int y;
            COLORREF colour;
            bool is;
        } kProbes[] = {
            {bar.principal.bottom - 2, kChartPrincipal, true}, {bar.principal.top + 1, kChartPrincipal, true},
            {bar.interest.bottom - 1, kChartInterest, true},   {bar.interest.top, kChartInterest, true},
            {bar.interest.top - 2, kChartInterest, false},
        };
        for (const auto& probe : kProbes) {
            if (NearLine(layout, x, probe.y))
                continue;
            EXPECT_EQ(::GetPixel(dc, x, probe.y) == probe.colour, probe.is) << "year " << i + 1 << " y " << probe.y;
        }
    }
    // Along the balance line, halfway between two of its points.
    int onLine = 0;
    for (size_t i = 1; i < layout.line.size(); ++i) {
        const CPoint a = layout.line[i - 1];
        const CPoint b = layout.line[i];
        const int x = (a.x + b.x) / 2;
        const int y = (a.y + b.y) / 2;
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            found = ::GetPixel(dc, x, y + dy) == kChartBalance;
        }
        onLine += found ? 1 : 0;
    }
    ::ReleaseDC(host, dc);
    EXPECT_EQ(onLine, 20);

    // Marks are painted in their colours where the layout puts them.
    chart.SetMarks({{12, PlanChartMark::Kind::Prepayment}, {61, PlanChartMark::Kind::RateChange}});
    chart.UpdateWindow();
    const PlanChartLayout marked = chart.GetLayout();
    ASSERT_EQ(marked.marks.size(), 2u);
    dc = ::GetDC(host);
    for (const PlanChartLayout::Mark& m : marked.marks) {
        const CPoint centre((m.box.left + m.box.right) / 2, (m.box.top + m.box.bottom) / 2);
        EXPECT_EQ(::GetPixel(dc, centre.x, centre.y),
                  m.kind == PlanChartMark::Kind::Prepayment ? kChartPrepayment : kChartRateChange);
    }
    ::ReleaseDC(host, dc);
    chart.SetMarks({});

    // New data repaints.
    chart.SetYears({}, 0);
    chart.UpdateWindow();
    EXPECT_TRUE(chart.GetLayout().years.empty());
    dc = ::GetDC(host);
    EXPECT_EQ(::GetPixel(dc, layout.years[5].principal.left + 1, layout.years[5].principal.bottom - 2), kChartBack);
    ::ReleaseDC(host, dc);
    chart.DestroyWindow();
}

// At a higher scale the marks keep their scaled gap above the plot and their
// scaled smallest size (the font sets the rest of the layout).
TEST(PlanChartLayout, MarksGapAndSmallestSizeScaleWithTheDpi) {
    const std::vector<PlanChartYear> years = SampleYears(20);
    const std::vector<PlanChartMark> marks = {{12, PlanChartMark::Kind::Prepayment}};
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        // A small font: the smallest size decides.
        const PlanChartLayout layout =
            LayoutPlanChart(years, 350000, CSize(900, 450), CSize(7, 6), &Number, marks, dpi);
        ASSERT_EQ(layout.marks.size(), 1u);
        EXPECT_EQ(layout.marks[0].box.bottom, layout.plot.top - AfxScaleForDpi(2, dpi));
        EXPECT_EQ(layout.marks[0].box.Height(), AfxScaleForDpi(5, dpi));
        EXPECT_EQ(layout.marks[0].box.Width(), AfxScaleForDpi(5, dpi));
    }
}

// The axes are one pixel at 96 DPI, scaled: crossed halfway up, the left
// axis is that many pixels of its colour.
TEST(PlanChartPaint, AxisLinesAreOneScaledPixelWide) {
    HWND host = ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 640, 320, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    CPlanChart chart(&Number);
    ASSERT_TRUE(chart.SubclassWindow(host));
    chart.SetYears(SampleYears(20), 350000);
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        chart.SetDpi(dpi);
        EXPECT_EQ(chart.GetDpi(), dpi);
        chart.UpdateWindow();
        const PlanChartLayout layout = chart.GetLayout();
        const int y = (layout.plot.top + layout.plot.bottom) / 2;
        HDC dc = ::GetDC(host);
        int axis = 0;
        for (int x = layout.plot.left - 3; x <= layout.plot.left + 3; ++x) axis += ::GetPixel(dc, x, y) == kChartAxis;
        ::ReleaseDC(host, dc);
        EXPECT_EQ(axis, AfxScaleForDpi(1, dpi));
    }
    chart.DestroyWindow();
}

}  // namespace

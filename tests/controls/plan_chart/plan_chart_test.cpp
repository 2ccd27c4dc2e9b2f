// The plan chart as painted: its bars, segments, line and marks where the layout puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "controls/plan_chart/plan_chart.h"
#include "core/amount_text.h"
#include "tests/controls/plan_chart/sample_years.h"

namespace {

// The labels as the plan window writes them.
std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// A chart on a window of its own, 640 x 320 pixels, as the paint tests draw it.
class PlanChartPaint : public ::testing::Test {
protected:
    void SetUp() override {
        host = ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 640, 320, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(chart.SubclassWindow(host));
    }
    void TearDown() override { chart.DestroyWindow(); }

    HWND host = nullptr;
    CPlanChart chart{&Number};
};

// Whether the balance line (with its halo) passes within a few pixels of (x, y).
bool NearLine(const PlanChartLayout& layout, int x, int y) {
    for (size_t i = 1; i < layout.line.size(); ++i) {
        const LayoutPoint a = layout.line[i - 1];
        const LayoutPoint b = layout.line[i];
        if (x >= a.x && x <= b.x && b.x > a.x) {
            const double lineY = a.y + (b.y - a.y) * double(x - a.x) / (b.x - a.x);
            return std::fabs(lineY - y) <= 4;
        }
    }
    return false;
}

TEST_F(PlanChartPaint, BarsAndLineArePaintedWhereTheLayoutPutsThem) {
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
        const LayoutPoint a = layout.line[i - 1];
        const LayoutPoint b = layout.line[i];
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
}

// What prepayments repaid is painted in its own colour between the principal
// and the interest.
TEST_F(PlanChartPaint, PrepaymentsArePaintedAsTheirOwnSegment) {
    std::vector<PlanChartYear> years = SampleYears(20);
    years[3].prepaid = 60000;
    chart.SetYears(years, 350000);
    chart.UpdateWindow();
    const PlanChartLayout layout = chart.GetLayout();
    ASSERT_EQ(layout.years.size(), 20u);
    const PlanChartLayout::Bar& bar = layout.years[3];
    ASSERT_GT(bar.prepaid.Height(), 4);
    HDC dc = ::GetDC(host);
    const int x = bar.prepaid.left + 1;
    EXPECT_EQ(::GetPixel(dc, x, (bar.prepaid.top + bar.prepaid.bottom) / 2), kChartPrepayment);
    EXPECT_EQ(::GetPixel(dc, x, bar.principal.bottom - 2), kChartPrincipal);
    EXPECT_EQ(::GetPixel(dc, x, bar.interest.top + 1), kChartInterest);
    ::ReleaseDC(host, dc);
}

// The layout's own scaling rounds as the framework's.
TEST(PlanChartScale, TheLayoutScalesPixelsAsTheFrameworkDoes) {
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 288u}) {
        for (int pixels = -40; pixels <= 40; ++pixels) {
            EXPECT_EQ(ScaleToDpi(pixels, dpi), AfxScaleForDpi(pixels, dpi)) << pixels << " at " << dpi;
        }
    }
}

// The axes are one pixel at 96 DPI, scaled: crossed halfway up, the left
// axis is that many pixels of its colour.
TEST_F(PlanChartPaint, AxisLinesAreOneScaledPixelWide) {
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
}

}  // namespace

// The leftmost and rightmost columns in [from, to) of row `y` painted in `colour`, or {-1, -1}.
std::pair<int, int> ColourRun(HDC dc, int y, int from, int to, COLORREF colour) {
    std::pair<int, int> run{-1, -1};
    for (int x = from; x < to; ++x) {
        if (::GetPixel(dc, x, y) == colour) {
            run.first = run.first < 0 ? x : run.first;
            run.second = x;
        }
    }
    return run;
}

// A plan whose legend names every item: prepaid principal, both kinds of
// marks; in the GUI font, which is returned.
HFONT ShowEveryLegendItem(CPlanChart& chart) {
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    chart.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    std::vector<PlanChartYear> years = SampleYears(20);
    years[3].prepaid = 60000;
    chart.SetYears(years, 350000);
    chart.SetMarks({{36, PlanChartMark::Kind::Prepayment}, {61, PlanChartMark::Kind::RateChange}});
    return font;
}

// The legend lines keep their place where there is room; on a chart too
// narrow for them they move left, and closer together where that is not
// enough, so that the last text ends inside the chart and the marks' legend
// ends before the right axis's unit.
TEST_F(PlanChartPaint, TheLegendStaysInsideANarrowChart) {
    const HFONT font = ShowEveryLegendItem(chart);

    HDC measure = ::GetDC(host);
    const HGDIOBJ old = ::SelectObject(measure, font);
    const auto width = [&](const wchar_t* text) {
        SIZE size{};
        ::GetTextExtentPoint32W(measure, text, static_cast<int>(std::char_traits<wchar_t>::length(text)), &size);
        return static_cast<int>(size.cx);
    };
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(measure, &metrics);
    const int lineHeight = metrics.tmHeight;
    const int balanceText = width(L"剩余本金");
    const int rateText = width(L"利率调整");
    const int unit = width(L"万元");
    // Wide enough for each legend line from the left edge, too narrow for it
    // from above the plot; then narrower than the legend with its usual gaps.
    const int swatch = lineHeight * 2 / 3;
    const int firstLine = 3 * (swatch + 3 + lineHeight) + width(L"本金") + width(L"提前还本") + width(L"利息") +
                          lineHeight + 3 + balanceText;
    ::SelectObject(measure, old);
    ::ReleaseDC(host, measure);

    for (const int cx : {640, firstLine + lineHeight, firstLine - lineHeight}) {
        SCOPED_TRACE(cx);
        ASSERT_TRUE(::SetWindowPos(host, nullptr, 0, 0, cx, 320, SWP_NOMOVE | SWP_NOZORDER));
        chart.Invalidate(FALSE);
        chart.UpdateWindow();
        const PlanChartLayout layout = chart.GetLayout();
        ASSERT_FALSE(layout.plot.IsEmpty());
        HDC dc = ::GetDC(host);
        const int legendMiddle = layout.legendTop + lineHeight / 2;
        const auto principal = ColourRun(dc, legendMiddle, 0, cx, kChartPrincipal);
        const auto balance = ColourRun(dc, legendMiddle, 0, cx, kChartBalance);
        const auto rate = ColourRun(dc, layout.legendTop + lineHeight + lineHeight / 2, 0, cx, kChartRateChange);
        ::ReleaseDC(host, dc);
        ASSERT_GE(principal.first, 0);
        ASSERT_GE(balance.second, 0);
        ASSERT_GE(rate.second, 0);
        if (cx == 640) {
            EXPECT_EQ(principal.first, layout.plot.left) << "with room the legend starts above the plot";
        } else {
            EXPECT_LT(principal.first, layout.plot.left);
        }
        EXPECT_LE(balance.second + 3 + balanceText, cx) << "剩余本金 ends inside the chart";
        EXPECT_LE(rate.second + 3 + rateText, cx - unit) << "利率调整 ends before the right axis's unit";
    }
}

// The pixels of `cx` x `cy` from the corner of `dc`, as 32-bit colours.
std::vector<std::uint32_t> Pixels(HDC dc, int cx, int cy) {
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, cx, cy);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, cx, cy, dc, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(cy), pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return pixels;
}

// Drawn on another DC (a printer's, here a bitmap's) at the screen's scale, the
// chart is the chart on screen: its calendar years and marks too.
TEST_F(PlanChartPaint, DrawnOnAnotherDcItIsTheChartOnScreen) {
    const HFONT font = ShowEveryLegendItem(chart);
    chart.SetCalendar(PlanChartCalendar{2027, 6});
    chart.UpdateWindow();
    RECT client{};
    ::GetClientRect(host, &client);

    HDC screen = ::GetDC(host);
    const std::vector<std::uint32_t> shown = Pixels(screen, client.right, client.bottom);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    chart.DrawOn(memory, client, chart.GetDpi(), font);
    const std::vector<std::uint32_t> drawn = Pixels(memory, client.right, client.bottom);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(host, screen);

    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        differ += shown[i] != drawn[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u) << "pixels that differ from the chart on screen";
}

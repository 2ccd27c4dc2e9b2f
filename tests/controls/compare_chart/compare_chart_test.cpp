// The comparison chart as painted: each plan's lines in its colour where the
// layout puts them, in both panels, and its legend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "controls/compare_chart/compare_chart.h"
#include "core/amount_text.h"

namespace {

std::string Number(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// A loan repaid in equal parts over `months`, paying `perMonth` a month.
CompareChartPlan Straight(double loan, int months, double perMonth) {
    CompareChartPlan plan;
    for (int m = 0; m <= months; ++m) {
        plan.balance.push_back(loan - loan * m / months);
        plan.paid.push_back(perMonth * m);
    }
    return plan;
}

class CompareChartPaint : public ::testing::Test {
protected:
    void SetUp() override {
        host = ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 720, 300, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(chart.SubclassWindow(host));
    }
    void TearDown() override { chart.DestroyWindow(); }

    HWND host = nullptr;
    CCompareChart chart{&Number};
};

// Whether a pixel of `colour` lies within a few pixels of (x, y).
bool ColourNear(HDC dc, int x, int y, COLORREF colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (::GetPixel(dc, x + dx, y + dy) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(CompareChartPaint, EachPlansLinesArePaintedInItsColourInBothPanels) {
    chart.SetPlans({Straight(350000, 240, 2500), Straight(350000, 360, 2100), Straight(300000, 120, 3400)},
                   {"二十年", "三十年", "十年"});
    chart.UpdateWindow();
    const CompareChartLayout layout = chart.GetLayout();
    HDC dc = ::GetDC(host);
    for (std::size_t p = 0; p < layout.panels.size(); ++p) {
        const auto& panel = layout.panels[p];
        ASSERT_FALSE(panel.plot.IsEmpty());
        ASSERT_EQ(panel.lines.size(), 3u);
        for (std::size_t plan = 0; plan < panel.lines.size(); ++plan) {
            const std::vector<LayoutPoint>& line = panel.lines[plan];
            int found = 0;
            int probes = 0;
            for (std::size_t i = 1; i < line.size(); i += line.size() / 12 + 1) {
                const LayoutPoint a = line[i - 1];
                const LayoutPoint b = line[i];
                ++probes;
                found += ColourNear(dc, (a.x + b.x) / 2, (a.y + b.y) / 2, ComparePlanColour(plan)) ? 1 : 0;
            }
            // Another plan's line may lie over it here and there.
            EXPECT_GE(found * 3, probes * 2) << "panel " << p << " plan " << plan;
        }
        // Beyond a shorter plan's last month nothing of its colour in the balance panel.
        if (p == 0) {
            const LayoutPoint end = panel.lines[2].back();
            for (int x = end.x + 4; x < panel.plot.right; x += 7) {
                for (int y = panel.plot.top; y < panel.plot.bottom - 2; y += 3) {
                    ASSERT_NE(::GetPixel(dc, x, y), ComparePlanColour(2)) << x << "," << y;
                }
            }
        }
    }
    for (std::size_t i = 0; i < layout.legend.size(); ++i) {
        const LayoutRect& swatch = layout.legend[i].swatch;
        EXPECT_EQ(::GetPixel(dc, (swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2),
                  ComparePlanColour(i))
            << "legend " << i;
    }
    ::ReleaseDC(host, dc);
}

}  // namespace

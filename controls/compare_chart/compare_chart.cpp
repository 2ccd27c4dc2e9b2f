/*
 * Lays out and draws the compared plans as a legend and panels of lines. SetPlans stores the data
 * and asks for a repaint; the base class's paint then calls DrawChart, which selects the font, has
 * LayoutOn measure the texts and passes the layout to Draw. GetLayout goes through the same
 * LayoutOn on a screen DC, so callers get the positions that are painted. The index of a plan ties
 * together its name, legend entry, line and colour, so that order must hold throughout.
 */
#include "controls/compare_chart/compare_chart.h"

#include <cmath>
#include <utility>

#include "framework/gdi.h"

namespace {

RECT ToRect(const LayoutRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

constexpr COLORREF kGrid = RGB(224, 224, 224);

// The rectangle serves to align the text, not to cut it: with DT_NOCLIP a label wider than its box
// still shows in full.
void DrawTextAt(HDC dc, const std::string& text, RECT r, UINT format) {
    CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_NOCLIP);
}

}  // namespace

void CCompareChart::SetPlans(std::vector<CompareChartPlan> plans, std::vector<std::string> names) {
    // Setting the same plans and names again costs no repaint.
    if (plans == m_plans && names == m_names) {
        return;
    }
    m_plans = std::move(plans);
    m_names = std::move(names);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

CompareChartLayout CCompareChart::LayoutOn(HDC dc, CSize client) const {
    // Stands in when the DC gives no text metrics, so that the layout still has a character size
    // to work with.
    CSize charSize(7, 14);
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(dc, &metrics))
        charSize = CSize(metrics.tmAveCharWidth, metrics.tmHeight);
    // One width per name, in the order of the names.
    std::vector<int> widths;
    for (const std::string& name : m_names) {
        widths.push_back(static_cast<int>(CDCHandle(dc).GetTextExtent(name.c_str(), static_cast<int>(name.size())).cx));
    }
    return LayoutCompareChart(m_plans, widths, LayoutSize{int(client.cx), int(client.cy)},
                              LayoutSize{int(charSize.cx), int(charSize.cy)}, m_numberText, m_nDpi);
}

CompareChartLayout CCompareChart::GetLayout() {
    CRect client;
    GetClientRect(&client);
    const CSize size(client.Width(), client.Height());
    CClientDC dc(this);
    // With no DC nothing can be measured, so the layout gets no name widths and the same 7 by 14
    // character size that LayoutOn falls back on.
    if (dc.m_hDC == nullptr)
        return LayoutCompareChart(m_plans, {}, LayoutSize{int(size.cx), int(size.cy)}, LayoutSize{7, 14}, m_numberText,
                                  m_nDpi);
    CScopedSelect font(dc, ChartFont());
    return LayoutOn(dc, size);
}

// Measured on the DC it paints, which measures its font as the screen's would.
void CCompareChart::DrawChart(HDC dc, CSize client) {
    // Must come before LayoutOn, whose measurements depend on the font selected in the DC.
    const CScopedSelect font(dc, ChartFont());
    Draw(dc, LayoutOn(dc, client), client);
}

void CCompareChart::Draw(HDC dc, const CompareChartLayout& layout, CSize client) {
    // The matching RestoreDC puts back the font, colours and pen, so that the pens made here are
    // no longer selected when their destructors delete them.
    const int saved = ::SaveDC(dc);
    CBrush back(kChartBack);
    const RECT all{0, 0, client.cx, client.cy};
    ::FillRect(dc, &all, static_cast<HBRUSH>(back.m_hObject));
    ::SelectObject(dc, ChartFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kChartAxis);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    // Lines and gaps given at 96 DPI.
    const auto px = [this](int pixels) { return AfxScaleForDpi(pixels, m_nDpi); };

    // Bounded by both lists, so a layout with fewer entries than names leaves the remaining names
    // out.
    for (std::size_t i = 0; i < layout.legend.size() && i < m_names.size(); ++i) {
        const CompareChartLayout::LegendEntry& entry = layout.legend[i];
        CBrush swatch(ComparePlanColour(i));
        const RECT r = ToRect(entry.swatch);
        ::FillRect(dc, &r, static_cast<HBRUSH>(swatch.m_hObject));
        CDCHandle(dc).TextOut(entry.text.x, entry.text.y, m_names[i].c_str(), static_cast<int>(m_names[i].size()));
    }

    CPen grid(PS_SOLID, px(1), kGrid);
    CPen axis(PS_SOLID, px(1), kChartAxis);
    // A panel's title is found by its position in kComparePanels, so the layout has to list its
    // panels in that order and have no more of them.
    for (std::size_t p = 0; p < layout.panels.size(); ++p) {
        const CompareChartLayout::Panel& panel = layout.panels[p];
        const LayoutRect& plot = panel.plot;
        if (plot.IsEmpty()) {
            continue;
        }
        CDCHandle(dc).TextOut(panel.title.x, panel.title.y, ComparePanelTitle(kComparePanels[p]),
                              static_cast<int>(std::char_traits<char>::length(ComparePanelTitle(kComparePanels[p]))));
        // Rounded because the division may fall just short of a whole number, and a plain cast
        // would then lose the top line. A maximum of 300 in steps of 50 gives 6 ticks and so 7
        // grid lines, zero included. A step of zero leaves only the zero line and avoids the
        // division.
        const int ticks = panel.axis.step > 0 ? static_cast<int>(std::lround(panel.axis.max / panel.axis.step)) : 0;
        for (int t = 0; t <= ticks; ++t) {
            const int y = ChartAxisY(panel.axis.step * t, panel.axis.max, plot);
            ::SelectObject(dc, grid.m_hObject);
            ::MoveToEx(dc, plot.left, y, nullptr);
            ::LineTo(dc, plot.right, y);
            // The box is centred on the grid line: with a line height of 14 and y at 100 it runs
            // from 93 to 108. The added 1 makes up for the halves being rounded down when the
            // height is odd.
            DrawTextAt(dc, ChartTickText(panel.axis.step * t, panel.axis.decimals, m_numberText),
                       RECT{panel.box.left, y - lineHeight / 2, plot.left - px(4), y + lineHeight / 2 + 1}, DT_RIGHT);
        }
        for (std::size_t t = 0; t < panel.ticks.size(); ++t) {
            const CompareChartLayout::YearTick& tick = panel.ticks[t];
            // Only the last tick carries the unit, as in 10, 20, 30 年.
            const std::string text = std::to_string(tick.year) + (t + 1 == panel.ticks.size() ? " 年" : "");
            DrawTextAt(dc, text,
                       RECT{tick.x - px(40), plot.bottom + px(3), tick.x + px(40), plot.bottom + px(3) + lineHeight},
                       DT_CENTER);
        }
        ::SelectObject(dc, axis.m_hObject);
        ::MoveToEx(dc, plot.left, plot.top, nullptr);
        ::LineTo(dc, plot.left, plot.bottom);
        ::LineTo(dc, plot.right, plot.bottom);
        for (std::size_t i = 0; i < panel.lines.size(); ++i) {
            const std::vector<LayoutPoint>& line = panel.lines[i];
            // A line needs two points. Skipping one does not shift the index, so the later plans
            // keep the colours they have in the legend.
            if (line.size() < 2) {
                continue;
            }
            std::vector<POINT> points;
            points.reserve(line.size());
            for (const LayoutPoint& point : line) {
                points.push_back(POINT{point.x, point.y});
            }
            // Lives for this pass only, so the axis pen is selected again before it goes: GDI does
            // not delete a pen that is still selected in a DC.
            CPen pen(PS_SOLID, px(2), ComparePlanColour(i));
            ::SelectObject(dc, pen.m_hObject);
            ::Polyline(dc, points.data(), static_cast<int>(points.size()));
            ::SelectObject(dc, axis.m_hObject);
        }
    }
    ::RestoreDC(dc, saved);
}

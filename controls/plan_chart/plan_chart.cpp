/*
 * Paints a loan plan as yearly bars with a balance line, event marks, two axes and a legend. The
 * setters store the data and ask an existing window to repaint. No layout is kept: GetLayout and
 * DrawOn each compute it anew through LayoutPlanChart from the same stored data. DrawChart passes
 * the whole client area to DrawOn, which measures the font, lays the chart out, moves the origin
 * to the box's corner and hands over to Draw. Draw therefore works from 0,0 and needs the DPI and
 * font that the layout was made with.
 */
#include "controls/plan_chart/plan_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framework/gdi.h"

namespace {

RECT ToRect(const LayoutRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Draws one mark inside `box`, for the chart and its legend alike. In a box from 10,4 to 20,14 a
// prepayment is the triangle 10,4 – 20,4 – 15,14, and the other kind is the diamond 15,4 – 20,9 –
// 15,14 – 10,9.
void DrawMark(HDC dc, const LayoutRect& box, PlanChartMark::Kind kind, int penWidth) {
    const bool prepayment = kind == PlanChartMark::Kind::Prepayment;
    const COLORREF colour = prepayment ? kChartPrepayment : kChartRateChange;
    CBrush brush(colour);
    CPen pen(PS_SOLID, penWidth, colour);
    // Restoring the saved state takes the brush and pen out of the DC before their destructors
    // delete them at the end of the function.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, brush.m_hObject);
    ::SelectObject(dc, pen.m_hObject);
    const int mid = (box.left + box.right) / 2;
    const int middle = (box.top + box.bottom) / 2;
    if (prepayment) {
        const POINT points[3] = {{box.left, box.top}, {box.right, box.top}, {mid, box.bottom}};
        ::Polygon(dc, points, 3);
    } else {
        const POINT points[4] = {{mid, box.top}, {box.right, middle}, {mid, box.bottom}, {box.left, middle}};
        ::Polygon(dc, points, 4);
    }
    ::RestoreDC(dc, saved);
}

}  // namespace

void CPlanChart::SetMarks(std::vector<PlanChartMark> marks) {
    // Setting equal marks again causes no repaint.
    if (marks == m_marks) {
        return;
    }
    m_marks = std::move(marks);
    // The background need not be erased, as Draw fills the whole client area itself.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CPlanChart::SetCalendar(const PlanChartCalendar& calendar) {
    if (calendar == m_calendar) {
        return;
    }
    m_calendar = calendar;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Unlike the other two setters this one does not compare, so each call repaints an existing
// window.
void CPlanChart::SetYears(std::vector<PlanChartYear> years, double loan) {
    m_years = std::move(years);
    m_loan = loan;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

PlanChartLayout CPlanChart::GetLayout() {
    CRect client;
    GetClientRect(&client);
    // This character size is used when there is no DC or its font cannot be measured, so that a
    // layout still comes out.
    CSize charSize(7, 14);
    CClientDC dc(this);
    if (dc.m_hDC != nullptr) {
        CScopedSelect font(dc, ChartFont());
        TEXTMETRICW metrics{};
        if (::GetTextMetricsW(dc, &metrics))
            charSize = CSize(metrics.tmAveCharWidth, metrics.tmHeight);
    }
    return LayoutPlanChart(m_years, m_loan, LayoutSize{client.Width(), client.Height()},
                           LayoutSize{int(charSize.cx), int(charSize.cy)}, m_numberText, m_marks, m_nDpi, m_calendar);
}

// On the DC it paints, which measures its font as the screen's would.
void CPlanChart::DrawChart(HDC dc, CSize client) { DrawOn(dc, RECT{0, 0, client.cx, client.cy}, m_nDpi, ChartFont()); }

// Draws the chart into `box` on the given DC, with a DPI and font that may differ from the
// window's own. An empty box draws nothing, and the DC gets its earlier state back.
void CPlanChart::DrawOn(HDC dc, const RECT& box, UINT dpi, HFONT font) const {
    const CSize size(box.right - box.left, box.bottom - box.top);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, font);
    // The font has to be selected by now, since the layout is built on the character size that
    // this DC reports for it.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const PlanChartLayout layout = LayoutPlanChart(m_years, m_loan, LayoutSize{int(size.cx), int(size.cy)},
                                                   LayoutSize{int(metrics.tmAveCharWidth), int(metrics.tmHeight)},
                                                   m_numberText, m_marks, dpi, m_calendar);
    // The chart draws from its own corner.
    ::OffsetViewportOrgEx(dc, box.left, box.top, nullptr);
    Draw(dc, layout, size, dpi, font);
    ::RestoreDC(dc, saved);
}

void CPlanChart::Draw(HDC dc, const PlanChartLayout& layout, CSize client, UINT dpi, HFONT font) const {
    const int saved = ::SaveDC(dc);
    CBrush back(kChartBack);
    const RECT all{0, 0, client.cx, client.cy};
    ::FillRect(dc, &all, static_cast<HBRUSH>(back.m_hObject));
    // With no room for a plot only the background is painted.
    if (layout.plot.IsEmpty()) {
        ::RestoreDC(dc, saved);
        return;
    }
    ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kChartAxis);
    const LayoutRect& plot = layout.plot;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    // Lines and gaps given at 96 DPI.
    const auto px = [dpi](int pixels) { return AfxScaleForDpi(pixels, dpi); };

    // Grid and tick labels: the bars' axis on the left, the balance's on the right.
    CPen grid(PS_SOLID, px(1), RGB(224, 224, 224));
    CPen axis(PS_SOLID, px(1), kChartAxis);
    // Rounded, not truncated, because the division can fall just short: 0.6 / 0.2 gives 2.999… in
    // doubles, and truncation would lose the top tick. A step of 0 leaves the single tick at value
    // 0.
    const int ticks = layout.bars.step > 0 ? static_cast<int>(std::lround(layout.bars.max / layout.bars.step)) : 0;
    for (int t = 0; t <= ticks; ++t) {
        const int y = ChartAxisY(layout.bars.step * t, layout.bars.max, plot);
        ::SelectObject(dc, grid.m_hObject);
        ::MoveToEx(dc, plot.left, y, nullptr);
        ::LineTo(dc, plot.right, y);
        // Each value is a multiple of the step and not a running sum, so rounding errors do not
        // build up from tick to tick.
        const std::string text = ChartTickText(layout.bars.step * t, layout.bars.decimals, m_numberText);
        // The label is centred on its grid line. The extra 1 makes up for the halved odd height:
        // 15 gives 7 rows above y and 8 from y down.
        RECT r{0, y - lineHeight / 2, plot.left - px(4), y + lineHeight / 2 + 1};
        CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    const int balanceTicks =
        layout.balance.step > 0 ? static_cast<int>(std::lround(layout.balance.max / layout.balance.step)) : 0;
    // The balance's ticks get labels only; the grid lines above belong to the bars' axis.
    for (int t = 0; t <= balanceTicks; ++t) {
        const int y = ChartAxisY(layout.balance.step * t, layout.balance.max, plot);
        const std::string text = ChartTickText(layout.balance.step * t, layout.balance.decimals, m_numberText);
        RECT r{plot.right + px(4), y - lineHeight / 2, client.cx, y + lineHeight / 2 + 1};
        CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    }

    CBrush principal(kChartPrincipal);
    CBrush prepaid(kChartPrepayment);
    CBrush interest(kChartInterest);
    for (size_t i = 0; i < layout.years.size(); ++i) {
        const PlanChartLayout::Bar& bar = layout.years[i];
        for (const auto& [part, brush] : {std::pair{&bar.principal, &principal}, std::pair{&bar.prepaid, &prepaid},
                                          std::pair{&bar.interest, &interest}}) {
            if (part->IsEmpty()) {
                continue;  // most years prepay nothing
            }
            const RECT r = ToRect(*part);
            ::FillRect(dc, &r, static_cast<HBRUSH>(brush->m_hObject));
        }
        if (IsChartYearLabelled(layout, static_cast<int>(i))) {
            const std::string text = std::to_string(layout.firstLabel + static_cast<int>(i));
            // The label is centred under the bar: edges of 100 and 120 give 110, and at 96 DPI a
            // box from 80 to 140. DT_NOCLIP lets a wider text run past that box.
            const int centre = (layout.years[i].principal.left + layout.years[i].principal.right) / 2;
            RECT r{centre - px(30), plot.bottom + px(3), centre + px(30), plot.bottom + px(3) + lineHeight};
            CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r,
                                   DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
        }
    }

    ::SelectObject(dc, axis.m_hObject);
    ::MoveToEx(dc, plot.left, plot.top, nullptr);
    ::LineTo(dc, plot.left, plot.bottom);
    ::LineTo(dc, plot.right, plot.bottom);
    ::LineTo(dc, plot.right, plot.top - 1);

    // The balance over the bars, on a white halo so that it reads on either colour.
    if (layout.line.size() > 1) {
        // The halo is twice as wide as the line, which leaves a rim of background colour on both
        // sides. It is drawn along the whole curve first, so that it never cuts into the line
        // itself.
        CPen halo(PS_SOLID, px(4), kChartBack);
        CPen line(PS_SOLID, px(2), kChartBalance);
        std::vector<POINT> points;
        points.reserve(layout.line.size());
        for (const LayoutPoint& p : layout.line) {
            points.push_back(POINT{p.x, p.y});
        }
        for (const CPen* pen : {&halo, &line}) {
            ::SelectObject(dc, pen->m_hObject);
            ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
    }

    // The marks: a triangle pointing down for a prepayment, a diamond for a
    // rate change; shapes that differ in grey as well.
    for (const PlanChartLayout::Mark& mark : layout.marks) {
        DrawMark(dc, mark.box, mark.kind, px(1));
    }

    // The legend, and each axis's unit above it. Each line starts where it
    // always does when there is room, and moves left when the chart is too
    // narrow for it, so that nothing runs past the edge or over a unit.
    const int top = layout.legendTop;
    // The length counts bytes, not characters, as these are narrow strings; the Chinese labels
    // have more bytes than characters.
    const auto textWidth = [&](const char* text) {
        return CDCHandle(dc).GetTextExtent(text, static_cast<int>(std::char_traits<char>::length(text))).cx;
    };
    const auto drawText = [&](int x, int y, const char* text) {
        CDCHandle(dc).TextOut(x, y, text, static_cast<int>(std::char_traits<char>::length(text)));
    };
    const int swatch = lineHeight * 2 / 3;
    const int swatchTop = top + (lineHeight - swatch) / 2;
    const int stroke = lineHeight;  // the balance line's sample
    // The swatches are listed in the order in which the parts of a bar are drawn, and the
    // prepayment one appears only when the layout shows that part.
    std::vector<std::pair<COLORREF, const char*>> swatches = {{kChartPrincipal, "本金"}};
    if (layout.prepaidShown) {
        swatches.emplace_back(kChartPrepayment, "提前还本");
    }
    swatches.emplace_back(kChartInterest, "利息");
    // Between the items a line's height, or half of it where that is too wide.
    int items = stroke + px(3) + textWidth("剩余本金");
    for (const auto& swatchItem : swatches) {
        items += swatch + px(3) + textWidth(swatchItem.second);
    }
    // The balance line's sample is one more item after the swatches, so there are as many gaps as
    // swatches.
    const int gaps = static_cast<int>(swatches.size());
    const int room = client.cx - px(4);
    // With items 200 wide, three gaps and a line height of 15, the full gaps need 245. A room of
    // 276 takes them; in a room of 236 the gaps drop to 7 and the legend to 221.
    const int gap = items + gaps * lineHeight <= room ? lineHeight : lineHeight / 2;
    int x = ChartLegendStart(plot.left, items + gaps * gap, px(2), client.cx - px(2));
    for (const auto& [colour, text] : swatches) {
        CBrush brush(colour);
        const RECT box{x, swatchTop, x + swatch, swatchTop + swatch};
        ::FillRect(dc, &box, static_cast<HBRUSH>(brush.m_hObject));
        x += swatch + px(3);
        drawText(x, top, text);
        x += textWidth(text) + gap;
    }
    CPen legendLine(PS_SOLID, px(2), kChartBalance);
    ::SelectObject(dc, legendLine.m_hObject);
    ::MoveToEx(dc, x, top + lineHeight / 2, nullptr);
    ::LineTo(dc, x + stroke, top + lineHeight / 2);
    x += stroke + px(3);
    drawText(x, top, "剩余本金");

    // The marks' legend on the units' line, between the two units.
    std::vector<std::pair<PlanChartMark::Kind, const char*>> markItems;
    for (const auto& item : {std::pair{PlanChartMark::Kind::Prepayment, "提前还款"},
                             std::pair{PlanChartMark::Kind::RateChange, "利率调整"}}) {
        // A kind is listed only when the layout holds a mark of it, so a chart without marks gets
        // no marks' legend.
        if (std::any_of(layout.marks.begin(), layout.marks.end(),
                        [kind = item.first](const PlanChartLayout::Mark& m) { return m.kind == kind; })) {
            markItems.push_back(item);
        }
    }
    int marksWidth = 0;
    for (const auto& item : markItems) {
        // A sum above 0 means that this is not the first item, so it needs a gap before it. Two
        // items of 61 at a line height of 15 give 61 + 15 + 61 = 137.
        marksWidth += (marksWidth > 0 ? lineHeight : 0) + swatch + px(3) + textWidth(item.second);
    }
    const int unitWidth = textWidth("万元");
    // The limits on both sides keep the width of a unit and half a line's height free, because the
    // units are drawn on this same line at the chart's two edges.
    x = ChartLegendStart(plot.left + lineHeight * 3, marksWidth, unitWidth + lineHeight / 2,
                         client.cx - unitWidth - lineHeight / 2);
    const int markTop = top + lineHeight + (lineHeight - swatch) / 2;
    for (const auto& [kind, text] : markItems) {
        DrawMark(dc, LayoutRect{x, markTop, x + swatch, markTop + swatch}, kind, px(1));
        x += swatch + px(3);
        drawText(x, top + lineHeight, text);
        x += textWidth(text) + lineHeight;
    }

    // The left unit starts at the chart's left edge and the right one ends at its right edge, both
    // one line below the first legend line.
    RECT leftUnit{0, top + lineHeight, plot.left + lineHeight * 2, plot.top};
    CDCHandle(dc).DrawText("万元", -1, &leftUnit, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    RECT rightUnit{plot.right - lineHeight * 2, top + lineHeight, client.cx, plot.top};
    CDCHandle(dc).DrawText("万元", -1, &rightUnit, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    ::RestoreDC(dc, saved);
}

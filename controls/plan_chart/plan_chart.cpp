#include "controls/plan_chart/plan_chart.h"

#include <algorithm>
#include <cmath>

#include "framework/gdi.h"

namespace {

constexpr double kWan = 10000;
constexpr int kMaxTicks = 5;

int ToPixel(double value, double max, int bottom, int height) {
    if (!(max > 0))
        return bottom;
    const double clamped = std::clamp(value, 0.0, max);
    return bottom - static_cast<int>(std::lround(clamped / max * height));
}

// Years between labels, so that labels of `labelWidth` pixels keep apart.
int LabelEvery(int years, double slot, int labelWidth, int gap) {
    for (const int every : {1, 2, 5, 10, 20, 25, 50}) {
        if (slot * every >= labelWidth + gap || every >= years)
            return every;
    }
    return 100;
}

void DrawMark(HDC dc, const CRect& box, PlanChartMark::Kind kind, int penWidth) {
    const bool prepayment = kind == PlanChartMark::Kind::Prepayment;
    const COLORREF colour = prepayment ? kChartPrepayment : kChartRateChange;
    CBrush brush(colour);
    CPen pen(PS_SOLID, penWidth, colour);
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

ChartAxis ChooseChartAxis(double value, int maxTicks) {
    if (!(value > 0) || !std::isfinite(value))
        return ChartAxis{kWan, kWan, 0};
    double magnitude = std::pow(10.0, std::floor(std::log10(value / maxTicks)));
    for (;;) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * magnitude;
            const double ticks = std::ceil(value / step - 1e-9);
            if (ticks <= maxTicks) {
                const double wanStep = step / kWan;
                const int decimals = wanStep >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(wanStep) - 1e-9));
                return ChartAxis{ticks * step, step, std::min(decimals, 4)};
            }
        }
        magnitude *= 10;
    }
}

std::string ChartTickText(double yuan, int decimals, ChartNumberText text) { return text(yuan / kWan, decimals); }

PlanChartLayout LayoutPlanChart(const std::vector<PlanChartYear>& years, double loan, CSize client, CSize charSize,
                                ChartNumberText text, const std::vector<PlanChartMark>& marks, UINT dpi) {
    PlanChartLayout layout;
    double barPeak = 0;
    double balancePeak = loan;
    for (const PlanChartYear& y : years) {
        barPeak = std::max(barPeak, y.principal + y.interest);
        balancePeak = std::max(balancePeak, y.balance);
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
        CRect(side, layout.legendTop + charSize.cy * bands, client.cx - side, client.cy - charSize.cy * 3 / 2);
    if (layout.plot.right <= layout.plot.left || layout.plot.bottom <= layout.plot.top) {
        layout.plot = CRect(0, 0, 0, 0);
        return layout;
    }

    const int n = static_cast<int>(years.size());
    const double slot = n > 0 ? static_cast<double>(layout.plot.Width()) / n : 0;
    const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
    const int bottom = layout.plot.bottom;
    const int height = layout.plot.Height();
    layout.line.emplace_back(layout.plot.left, ToPixel(loan, layout.balance.max, bottom, height));
    for (int i = 0; i < n; ++i) {
        const PlanChartYear& y = years[static_cast<size_t>(i)];
        const int centre = layout.plot.left + static_cast<int>(std::lround(slot * (i + 0.5)));
        const int left = centre - barWidth / 2;
        const int principalTop = ToPixel(y.principal, layout.bars.max, bottom, height);
        const int interestTop = ToPixel(y.principal + y.interest, layout.bars.max, bottom, height);
        layout.years.push_back({CRect(left, principalTop, left + barWidth, bottom),
                                CRect(left, interestTop, left + barWidth, principalTop)});
        const int end = layout.plot.left + static_cast<int>(std::lround(slot * (i + 1)));
        layout.line.emplace_back(end, ToPixel(y.balance, layout.balance.max, bottom, height));
    }
    layout.labelEvery = LabelEvery(n, slot, charSize.cx * 3, AfxScaleForDpi(4, dpi));

    // A month's place along the years; the marks sit in the band above the plot.
    const int size = std::max(AfxScaleForDpi(5, dpi), static_cast<int>(charSize.cy) * 2 / 3);
    for (const PlanChartMark& mark : marks) {
        if (mark.month < 1 || mark.month > n * 12) {
            continue;
        }
        const int x = layout.plot.left + static_cast<int>(std::lround(slot * (mark.month - 0.5) / 12));
        const int base = layout.plot.top - AfxScaleForDpi(2, dpi);
        layout.marks.push_back({CRect(x - size / 2, base - size, x - size / 2 + size, base), mark.kind});
    }
    return layout;
}

BEGIN_MESSAGE_MAP(CPlanChart, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

void CPlanChart::SetMarks(std::vector<PlanChartMark> marks) {
    if (marks == m_marks) {
        return;
    }
    m_marks = std::move(marks);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CPlanChart::SetYears(std::vector<PlanChartYear> years, double loan) {
    m_years = std::move(years);
    m_loan = loan;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

HFONT CPlanChart::ChartFont() const {
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

PlanChartLayout CPlanChart::GetLayout() {
    CRect client;
    GetClientRect(&client);
    CSize charSize(7, 14);
    CClientDC dc(this);
    if (dc.m_hDC != nullptr) {
        CScopedSelect font(dc, ChartFont());
        TEXTMETRICW metrics{};
        if (::GetTextMetricsW(dc, &metrics))
            charSize = CSize(metrics.tmAveCharWidth, metrics.tmHeight);
    }
    return LayoutPlanChart(m_years, m_loan, CSize(client.Width(), client.Height()), charSize, m_numberText, m_marks,
                           m_nDpi);
}

void CPlanChart::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    m_nDpi = AfxGetWindowDpi(m_hWnd);
}

void CPlanChart::SetDpi(UINT dpi) {
    if (dpi == 0 || dpi == m_nDpi)
        return;
    m_nDpi = dpi;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CPlanChart::OnEraseBkgnd(CDC*) { return TRUE; }

void CPlanChart::OnSize(UINT, int, int) { Invalidate(FALSE); }

void CPlanChart::OnPaint() {
    const PlanChartLayout layout = GetLayout();
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawn off screen and copied in one go: no flicker while the window is
    // resized or the calculator's inputs change under it.
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        Draw(dc.GetSafeHdc(), layout, CSize(client.Width(), client.Height()));
        return;
    }
    const int saved = memory.SaveDC();
    memory.SelectObject(&bitmap);
    Draw(memory.GetSafeHdc(), layout, CSize(client.Width(), client.Height()));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.RestoreDC(saved);
}

void CPlanChart::Draw(HDC dc, const PlanChartLayout& layout, CSize client) {
    const int saved = ::SaveDC(dc);
    CBrush back(kChartBack);
    const RECT all{0, 0, client.cx, client.cy};
    ::FillRect(dc, &all, static_cast<HBRUSH>(back.m_hObject));
    if (layout.plot.IsRectEmpty()) {
        ::RestoreDC(dc, saved);
        return;
    }
    ::SelectObject(dc, ChartFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kChartAxis);
    const CRect& plot = layout.plot;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    // Lines and gaps given at 96 DPI.
    const auto px = [this](int pixels) { return AfxScaleForDpi(pixels, m_nDpi); };

    // Grid and tick labels: the bars' axis on the left, the balance's on the right.
    CPen grid(PS_SOLID, px(1), RGB(224, 224, 224));
    CPen axis(PS_SOLID, px(1), kChartAxis);
    const int ticks = layout.bars.step > 0 ? static_cast<int>(std::lround(layout.bars.max / layout.bars.step)) : 0;
    for (int t = 0; t <= ticks; ++t) {
        const int y = ToPixel(layout.bars.step * t, layout.bars.max, plot.bottom, plot.Height());
        ::SelectObject(dc, grid.m_hObject);
        ::MoveToEx(dc, plot.left, y, nullptr);
        ::LineTo(dc, plot.right, y);
        const std::string text = ChartTickText(layout.bars.step * t, layout.bars.decimals, m_numberText);
        RECT r{0, y - lineHeight / 2, plot.left - px(4), y + lineHeight / 2 + 1};
        CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    const int balanceTicks =
        layout.balance.step > 0 ? static_cast<int>(std::lround(layout.balance.max / layout.balance.step)) : 0;
    for (int t = 0; t <= balanceTicks; ++t) {
        const int y = ToPixel(layout.balance.step * t, layout.balance.max, plot.bottom, plot.Height());
        const std::string text = ChartTickText(layout.balance.step * t, layout.balance.decimals, m_numberText);
        RECT r{plot.right + px(4), y - lineHeight / 2, client.cx, y + lineHeight / 2 + 1};
        CDCHandle(dc).DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    }

    CBrush principal(kChartPrincipal);
    CBrush interest(kChartInterest);
    for (size_t i = 0; i < layout.years.size(); ++i) {
        ::FillRect(dc, &layout.years[i].principal, static_cast<HBRUSH>(principal.m_hObject));
        ::FillRect(dc, &layout.years[i].interest, static_cast<HBRUSH>(interest.m_hObject));
        const int year = static_cast<int>(i) + 1;
        if (year % layout.labelEvery == 0 || (layout.labelEvery > 1 && year == 1)) {
            const std::string text = std::to_string(year);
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
        CPen halo(PS_SOLID, px(4), kChartBack);
        CPen line(PS_SOLID, px(2), kChartBalance);
        for (const CPen* pen : {&halo, &line}) {
            ::SelectObject(dc, pen->m_hObject);
            ::Polyline(dc, layout.line.data(), static_cast<int>(layout.line.size()));
        }
    }

    // The marks: a triangle pointing down for a prepayment, a diamond for a
    // rate change; shapes that differ in grey as well.
    for (const PlanChartLayout::Mark& mark : layout.marks) {
        DrawMark(dc, mark.box, mark.kind, px(1));
    }

    // The legend, and each axis's unit above it.
    int x = plot.left;
    const int top = layout.legendTop;
    const auto legendText = [&](const char* text) {
        SIZE size{};
        size = CDCHandle(dc).GetTextExtent(text, static_cast<int>(std::char_traits<char>::length(text)));
        CDCHandle(dc).TextOut(x, top, text, static_cast<int>(std::char_traits<char>::length(text)));
        x += size.cx + lineHeight;
    };
    const int swatch = lineHeight * 2 / 3;
    const int swatchTop = top + (lineHeight - swatch) / 2;
    for (const auto& [colour, text] : {std::pair{kChartPrincipal, "本金"}, std::pair{kChartInterest, "利息"}}) {
        CBrush brush(colour);
        const RECT box{x, swatchTop, x + swatch, swatchTop + swatch};
        ::FillRect(dc, &box, static_cast<HBRUSH>(brush.m_hObject));
        x += swatch + px(3);
        legendText(text);
    }
    CPen legendLine(PS_SOLID, px(2), kChartBalance);
    ::SelectObject(dc, legendLine.m_hObject);
    ::MoveToEx(dc, x, top + lineHeight / 2, nullptr);
    ::LineTo(dc, x + lineHeight, top + lineHeight / 2);
    x += lineHeight + px(3);
    legendText("剩余本金");
    // The marks' legend on the units' line, between the two units.
    x = plot.left + lineHeight * 3;
    const int markTop = top + lineHeight + (lineHeight - swatch) / 2;
    for (const auto& [kind, text] : {std::pair{PlanChartMark::Kind::Prepayment, "提前还款"},
                                     std::pair{PlanChartMark::Kind::RateChange, "利率调整"}}) {
        const bool shown = std::any_of(layout.marks.begin(), layout.marks.end(),
                                       [kind = kind](const PlanChartLayout::Mark& m) { return m.kind == kind; });
        if (shown) {
            DrawMark(dc, CRect(x, markTop, x + swatch, markTop + swatch), kind, px(1));
            x += swatch + px(3);
            const int length = static_cast<int>(std::char_traits<char>::length(text));
            SIZE size{};
            size = CDCHandle(dc).GetTextExtent(text, length);
            CDCHandle(dc).TextOut(x, top + lineHeight, text, length);
            x += size.cx + lineHeight;
        }
    }

    RECT leftUnit{0, top + lineHeight, plot.left + lineHeight * 2, plot.top};
    CDCHandle(dc).DrawText("万元", -1, &leftUnit, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    RECT rightUnit{plot.right - lineHeight * 2, top + lineHeight, client.cx, plot.top};
    CDCHandle(dc).DrawText("万元", -1, &rightUnit, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    ::RestoreDC(dc, saved);
}

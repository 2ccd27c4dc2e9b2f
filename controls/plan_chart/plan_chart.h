// The repayment plan's chart: per year the principal and the interest repaid
// as stacked bars (left axis), and the balance still owed as a line (right
// axis), both in 万元, what prepayments repaid as a segment of its own on
// the bars; marks above the bars for the months of prepayments and rate
// changes. Its years are loan years or calendar years. A drawn control over any child window (a static
// placeholder in a dialog): it paints the whole of its client area itself.
#pragma once

#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"
#include "framework/dpi.h"
#include "framework/types.h"
#include "framework/wnd.h"

class CPlanChart : public CWnd {
public:
    explicit CPlanChart(ChartNumberText numberText) : m_numberText(numberText) {}

    // Shows these years of a loan of `loan` 元 (the line starts there).
    void SetYears(std::vector<PlanChartYear> years, double loan);
    const std::vector<PlanChartYear>& GetYears() const { return m_years; }
    double GetLoan() const { return m_loan; }
    void SetMarks(std::vector<PlanChartMark> marks);
    const std::vector<PlanChartMark>& GetMarks() const { return m_marks; }
    // Calendar years along the bottom axis (or loan years, the default).
    void SetCalendar(const PlanChartCalendar& calendar);
    const PlanChartCalendar& GetCalendar() const { return m_calendar; }
    // The layout of the chart at its present size, as it is painted.
    PlanChartLayout GetLayout();
    // The DPI its lines and gaps are drawn at: the window's when it is bound,
    // then what SetDpi gives (a move to a monitor of another scale). Its text
    // follows its font.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi);

    // Draws the chart into `box` of any DC with the same code as on screen:
    // on a printer's DC, at its resolution (`dpi` for its lines and gaps),
    // its texts in `font`. Needs no window.
    void DrawOn(HDC dc, const RECT& box, UINT dpi, HFONT font) const;

    void PreSubclassWindow() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(HDC dc, const PlanChartLayout& layout, CSize client, UINT dpi, HFONT font) const;
    HFONT ChartFont() const;

    ChartNumberText m_numberText;
    std::vector<PlanChartYear> m_years;
    std::vector<PlanChartMark> m_marks;
    PlanChartCalendar m_calendar;
    double m_loan = 0;
    UINT m_nDpi = kAfxDefaultDpi;
};

// The repayment plan's chart: per year the principal and the interest repaid
// as stacked bars (left axis), and the balance still owed as a line (right
// axis), both in 万元; marks above the bars for the months of prepayments
// and rate changes. A drawn control over any child window (a static
// placeholder in a dialog): it paints the whole of its client area itself.
#pragma once

#include <string>
#include <vector>

#include "framework/types.h"
#include "framework/dpi.h"
#include "framework/wnd.h"

// One year of a plan, in 元.
struct PlanChartYear {
    double principal = 0;
    double interest = 0;
    double balance = 0;  // still owed at the end of the year
};

// A month the chart marks: a prepayment (a triangle pointing down) or a rate
// change (a diamond), above the plot at the month's place.
struct PlanChartMark {
    enum class Kind { Prepayment, RateChange };
    int month = 0;
    Kind kind = Kind::Prepayment;

    bool operator==(const PlanChartMark&) const = default;
};

// Colours chosen to tell apart in grey as well as in colour: the principal a
// mid blue, the interest a light orange, the balance a dark red line on a
// white halo.
inline constexpr COLORREF kChartPrincipal = RGB(70, 130, 200);
inline constexpr COLORREF kChartInterest = RGB(250, 200, 120);
inline constexpr COLORREF kChartBalance = RGB(160, 0, 0);
inline constexpr COLORREF kChartBack = RGB(255, 255, 255);
inline constexpr COLORREF kChartAxis = RGB(96, 96, 96);
inline constexpr COLORREF kChartPrepayment = RGB(0, 130, 60);     // a dark green
inline constexpr COLORREF kChartRateChange = RGB(190, 140, 240);  // a light violet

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

// "2.5": a tick's label in 万元, written by `text`.
std::string ChartTickText(double yuan, int decimals, ChartNumberText text);

// Where everything goes, from the data and the size alone.
struct PlanChartLayout {
    CRect plot;  // inside the axes
    ChartAxis bars;
    ChartAxis balance;
    struct Bar {
        CRect principal;  // on the plot's bottom
        CRect interest;   // on top of the principal
    };
    std::vector<Bar> years;
    std::vector<CPoint> line;  // the loan at the left edge, then each year's end
    int labelEvery = 1;        // years between labels on the bottom axis
    int legendTop = 0;
    struct Mark {
        CRect box;  // the shape's bounds, just above the plot
        PlanChartMark::Kind kind;
    };
    std::vector<Mark> marks;  // those within the plan's years
};

// `charSize`: the average width and the height of a character of the font;
// `dpi`: the scale the chart's own few pixel gaps are scaled to.
PlanChartLayout LayoutPlanChart(const std::vector<PlanChartYear>& years, double loan, CSize client, CSize charSize,
                                ChartNumberText text, const std::vector<PlanChartMark>& marks = {},
                                UINT dpi = kAfxDefaultDpi);

class CPlanChart : public CWnd {
public:
    explicit CPlanChart(ChartNumberText numberText) : m_numberText(numberText) {}

    // Shows these years of a loan of `loan` 元 (the line starts there).
    void SetYears(std::vector<PlanChartYear> years, double loan);
    const std::vector<PlanChartYear>& GetYears() const { return m_years; }
    void SetMarks(std::vector<PlanChartMark> marks);
    const std::vector<PlanChartMark>& GetMarks() const { return m_marks; }
    // The layout of the chart at its present size, as it is painted.
    PlanChartLayout GetLayout();
    // The DPI its lines and gaps are drawn at: the window's when it is bound,
    // then what SetDpi gives (a move to a monitor of another scale). Its text
    // follows its font.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi);

    void PreSubclassWindow() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(HDC dc, const PlanChartLayout& layout, CSize client);
    HFONT ChartFont() const;

    ChartNumberText m_numberText;
    std::vector<PlanChartYear> m_years;
    std::vector<PlanChartMark> m_marks;
    double m_loan = 0;
    UINT m_nDpi = kAfxDefaultDpi;
};

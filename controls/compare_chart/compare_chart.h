// The comparison chart: for each plan compared, the balance still owed and
// the amount paid so far over the years, a line per plan in its colour, with
// the plans named in a legend above. A drawn control over any child window
// (a static placeholder in a dialog): it paints its whole client area itself.
#pragma once

#include <string>
#include <vector>

#include "controls/compare_chart/compare_chart_layout.h"
#include "framework/dpi.h"
#include "framework/types.h"
#include "framework/wnd.h"

class CCompareChart : public CWnd {
public:
    explicit CCompareChart(ChartNumberText numberText) : m_numberText(numberText) {}

    // Shows these plans under these names (one each, in the same order).
    void SetPlans(std::vector<CompareChartPlan> plans, std::vector<std::string> names);
    const std::vector<CompareChartPlan>& GetPlans() const { return m_plans; }
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The layout of the chart at its present size, as it is painted.
    CompareChartLayout GetLayout();
    // The DPI its lines and gaps are drawn at: the window's when it is bound,
    // then what SetDpi gives. Its text follows its font.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi);

    void PreSubclassWindow() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(HDC dc, const CompareChartLayout& layout, CSize client);
    HFONT ChartFont() const;

    ChartNumberText m_numberText;
    std::vector<CompareChartPlan> m_plans;
    std::vector<std::string> m_names;
    UINT m_nDpi = kAfxDefaultDpi;
};

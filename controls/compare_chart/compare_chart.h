// The comparison chart: for each plan compared, the balance still owed and
// the amount paid so far over the years, a line per plan in its colour, with
// the plans named in a legend above. A drawn control over any child window
// (a static placeholder in a dialog): it paints its whole client area itself
// (controls/chart_wnd).
#pragma once

#include <string>
#include <vector>

#include "controls/chart_wnd/chart_wnd.h"
#include "controls/compare_chart/compare_chart_layout.h"

class CCompareChart : public CChartWnd {
public:
    explicit CCompareChart(ChartNumberText numberText) : m_numberText(numberText) {}

    // Shows these plans under these names (one each, in the same order).
    void SetPlans(std::vector<CompareChartPlan> plans, std::vector<std::string> names);
    const std::vector<CompareChartPlan>& GetPlans() const { return m_plans; }
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The layout of the chart at its present size, as it is painted.
    CompareChartLayout GetLayout();

protected:
    void DrawChart(HDC dc, CSize client) override;

private:
    // The layout at `client`, measured on `dc` with the chart's font selected.
    CompareChartLayout LayoutOn(HDC dc, CSize client) const;
    void Draw(HDC dc, const CompareChartLayout& layout, CSize client);

    ChartNumberText m_numberText;
    std::vector<CompareChartPlan> m_plans;
    std::vector<std::string> m_names;
};

// The repayment plan window: modeless beside the calculator, following it
// while it is open. A heading, the scenario section (CPlanSection), the
// month-by-month plan as a virtual list, the chart of its years, export to
// a CSV file and copy to the clipboard. Where its parts go is
// LayoutPlanWindow's, where it opens IsUsablePlanPlace's and
// DefaultPlanPlace's; what it shows comes from PlanListModel and the
// heading texts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/plan_chart/plan_chart.h"
#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "core/recalculate.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/plan_layout.h"
#include "window/plan_list.h"
#include "window/plan_section.h"

class CPlanDlg : public CDialog, private PlanSectionHost {
public:
    enum { IDD = IDD_PLAN_DIALOG };
    // Value names of the window's place and size (its normal, restored rectangle).
    static constexpr const char* kPlaceNames[4] = {"plan_left", "plan_top", "plan_right", "plan_bottom"};
    // Whether the list shows the years ("1") or the months.
    static constexpr const char* kYearViewName = "plan_year_view";

    // The settings store is the calculator's: the window's place and its
    // section are stored wherever the calculator's inputs are.
    explicit CPlanDlg(CRegStore& settings);
    ~CPlanDlg() override;

    // Opens the window (or brings it to the front) over `owner`, showing the
    // plan of `outcome`: for `termYears` when given (a comparison row's
    // term), else for the outcome's own term. FALSE when the window could
    // not be created.
    BOOL Open(CWnd* owner, const loan::RecalcOutcome& outcome, std::optional<double> termYears);
    // Follows a recalculation of the calculator; nothing when closed.
    void Follow(const loan::RecalcOutcome& outcome);
    BOOL IsOpen() const { return m_hWnd != nullptr; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    // Moved to a monitor of another scale: the window takes the place Windows
    // suggests; its lists' columns, the sizes it lays out with and the chart
    // follow the new DPI.
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnExport();
    afx_msg void OnCopy();
    // 打印... and Ctrl+P: the plan through the print dialog; 页面设置...
    afx_msg void OnPrint();
    afx_msg void OnPageSetup();
    afx_msg void OnFollowCalculator();
    afx_msg void OnYearView();
    afx_msg void OnBoxChange();
    afx_msg void OnKindChange();
    afx_msg void OnWayChange();
    afx_msg void OnEventSelected(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEventsClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEventsKey(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAddEvent();
    afx_msg void OnChangeEvent();
    afx_msg void OnRemoveEvent();
    DECLARE_MESSAGE_MAP()

private:
    // PlanSectionHost
    int PlanMonths() const override;
    loan::PlanCalendar PlanDatesInView() const override { return m_dated.calendar; }
    std::string ScenarioFault(const ScenarioInputs& in) const override;
    void SectionChanged() override;

    loan::ScenarioPlan PlanUnder(const loan::DatedScenario& dated) const;
    // The plan's heading, with its dates and where it stands today below it.
    std::string HeadingWithDates(std::string heading) const;
    void Refresh();
    void ShowHeading(const std::string& text);
    void ShowColumns();
    int ColumnWidth(std::size_t column);
    int TextWidth(const std::string& text);
    void ShowChart();
    // The table the export and the copy carry: the command line's.
    loan::PlanTable Table() const;

    void CaptureSection();
    void Measure();
    PlanWindowMetrics Metrics(int headingLines) const;
    void Arrange();
    void WidenForColumns();
    std::vector<LayoutRect> WorkAreas() const;
    void RestorePlace();
    void StorePlace();

    CRegStore& m_settings;
    CPlanSection m_section;
    CListCtrl m_list;
    CPlanChart m_chart;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;

    loan::RecalcOutcome m_source;
    std::optional<double> m_termYears;  // a comparison row's term
    loan::RepaymentPlan m_plan;         // the plan shown: the combined plan under a scenario
    loan::LoanScenario m_scenario;
    // Its events placed on the plan's dates (none when the section gives none).
    loan::DatedScenario m_dated;
    std::string m_inputProblem;
    std::optional<loan::ScenarioPlan> m_scenarioPlan;
    loan::ScenarioEffects m_effects;
    PlanListModel m_model;

    std::string m_strHeading;
    int m_nHeadingLines = 0;
    std::vector<PlanListColumn> m_shownColumns;
    std::vector<std::pair<std::string, int>> m_widths;  // each column's widest text, and the width it gives
    int m_nListWidth = 0;

    // The section's controls and their places relative to the section.
    std::vector<std::pair<HWND, CRect>> m_sectionControls;
    CSize m_sectionSize;
    int m_nMargin = 0;
    int m_nGap = 0;
    int m_nLineHeight = 0;
    CSize m_followSize;
    CSize m_viewSize;
    CSize m_buttonSizes[kPlanButtonCount];
    int m_nTemplateHeight = 0;  // the client height the template gives
    CSize m_minTrack;
    // The DPI the sizes above are in, and the one the list's font was measured at.
    UINT m_nDpi = 96;
    UINT m_nFontDpi = 96;
    HFONT m_hMeasuredFont = nullptr;
    int m_nWidestDigit = 0;
};

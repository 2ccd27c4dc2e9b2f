// The repayment plan window: modeless beside the calculator, following it
// while it is open. A heading, a scenario section (a provident-fund part, an
// LPR-priced rate, prepayments and rate changes), the month-by-month plan as
// a virtual list, the chart of its years, export to a CSV file and copy to
// the clipboard.
#pragma once

#include <optional>

#include "controls/plan_chart/plan_chart.h"
#include "core/plan.h"
#include "core/recalculate.h"
#include "core/scenario.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/plan_scenario.h"

// Where the window's parts go at a client size: the heading across the top,
// the scenario section's band below it, the list (as wide as its columns, at
// most three fifths of the width) and the chart side by side, the chart below
// the list when the window is taller than wide, the buttons in the bottom
// right corner.
struct PlanWindowLayout {
    CRect heading;
    CRect inputs;  // the scenario section, as high as its controls
    CRect list;
    CRect chart;
    CRect buttons[3];  // 导出 CSV..., 复制, 关闭
};
PlanWindowLayout LayoutPlanWindow(CSize client, int margin, int headingHeight, int inputsHeight, int listWidth,
                                  const CSize (&buttons)[3]);

class CPlanDlg : public CDialog {
public:
    enum { IDD = IDD_PLAN_DIALOG };
    // Value names of the window's place and size (its normal, restored rectangle).
    static constexpr const char* kPlaceNames[4] = {"plan_left", "plan_top", "plan_right", "plan_bottom"};

    // The settings store is the calculator's: the window's place is stored
    // wherever the calculator's inputs are.
    explicit CPlanDlg(CRegStore& settings);
    ~CPlanDlg() override;

    // Opens the window (or brings it to the front) over `owner`, showing the
    // plan of `outcome`: for `termYears` when given, else for the outcome's
    // own term. FALSE when the window could not be created.
    BOOL Open(CWnd* owner, const loan::RecalcOutcome& outcome, std::optional<double> termYears);
    // Follows a recalculation of the calculator; nothing when closed.
    void Follow(const loan::RecalcOutcome& outcome);
    BOOL IsOpen() const { return m_hWnd != nullptr; }

    // The plan shown: the combined plan under a scenario.
    const loan::RepaymentPlan& GetPlan() const { return m_plan; }
    // The scenario the section gives, and its plan (when it is not plain).
    const loan::LoanScenario& GetScenario() const { return m_scenario; }
    const std::optional<loan::ScenarioPlan>& GetScenarioPlan() const { return m_scenarioPlan; }
    // Writes the plan to `path` as UTF-8 with a byte-order mark; FALSE when
    // the file could not be written whole.
    BOOL ExportCsv(LPCSTR path) const;
    // Puts the plan on the clipboard as tab-separated text.
    BOOL CopyToClipboard();

protected:
    BOOL OnInitDialog() override;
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
    afx_msg void OnScenarioChange();
    afx_msg void OnEventKindChange();
    afx_msg void OnEventSelected(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAddEvent();
    afx_msg void OnChangeEvent();
    afx_msg void OnRemoveEvent();
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void SetUpSection();
    void ShowSection();
    void ShowEvents(int selectRow);
    void ShowEditor(const EditorTexts& editor);
    EditorTexts ReadEditor();
    // The selected event's row in the event list, or -1.
    int SelectedEvent() const;
    int TakeSelectedEvent();
    void SectionChanged();
    void EventsChanged(int selectRow);
    void UpdateListColumns();
    // The plan with the list's extra columns, as a table for a spreadsheet.
    std::string TableText(char separator) const;
    void RestorePlace();
    void StorePlace();
    void Arrange(int cx, int cy);

    CRegStore& m_settings;
    CListCtrl m_list;
    CPlanChart m_chart;
    loan::RecalcOutcome m_source;
    std::optional<double> m_termYears;
    loan::RepaymentPlan m_plan;
    ScenarioInputs m_inputs;  // as the section's boxes hold them
    loan::LoanScenario m_scenario;
    std::string m_inputProblem;
    std::optional<loan::ScenarioPlan> m_scenarioPlan;
    std::vector<ScenarioColumn> m_extraColumns;  // the list's columns after the plan's own
    std::vector<EventRow> m_eventRows;
    CListCtrl m_events;
    CComboBox m_eventKind;
    CComboBox m_eventWay;
    CComboBox m_eventPart;
    BOOL m_bShowingSection = FALSE;  // the section's boxes are being filled: no change to act on
    int m_nHeadingHeight = 0;
    int m_nInputsHeight = 0;
    int m_nListWidth = 0;
    CSize m_buttonSizes[3];
    CSize m_minTrack;
    // The DPI the sizes above are in.
    UINT m_nDpi = 96;
};

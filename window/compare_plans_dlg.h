// The comparison window (方案对比): modeless beside the calculator, two to
// four plans side by side. The list at the top names the plans compared
// (the calculator's current plan, saved files, one-click variants of
// either); the table below gives each plan's figures in a column of its
// own with the difference from the first, the least interest and the
// lowest first payment marked; the chart shows each plan's balance owed and
// amount paid over the years. Export as CSV and copy to the clipboard. The
// list is remembered (window/compare_model.h), and so is the window's place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/compare_chart/compare_chart.h"
#include "core/plan_compare.h"
#include "core/plan_record.h"
#include "framework/controls.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/side_window.h"
#include "window/compare_layout.h"
#include "window/compare_model.h"

class CComparePlansDlg : public CSideWindow {
public:
    enum { IDD = IDD_COMPARE_DIALOG };
    // Value names of the window's place and size (its normal, restored rectangle).
    static constexpr const char* kPlaceNames[4] = {"compare_left", "compare_top", "compare_right", "compare_bottom"};
    // The background of the cells of the least interest and the lowest first payment.
    static constexpr COLORREF kMarkedBack = RGB(210, 240, 210);

    // The settings store is the calculator's; `currentPlan` gives the
    // calculator's current plan (its inputs and the plan window's scenario).
    CComparePlansDlg(CRegStore& settings, std::function<CurrentPlan()> currentPlan);

    // Opens the window (or brings it to the front) over `owner`. FALSE when
    // it could not be created.
    BOOL Open(CWnd* owner);
    // The current plan changed: its columns follow; nothing when closed.
    void Follow();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTableCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPlanSelected(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPlansKey(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAddCurrent();
    afx_msg void OnAddFile();
    afx_msg void OnAddVariant();
    afx_msg void OnRemove();
    afx_msg void OnMakeFirst();
    afx_msg void OnExport();
    afx_msg void OnCopy();
    DECLARE_MESSAGE_MAP()

private:
    // A plan of the comparison, and the record of its source: the
    // calculator's current plan (asked for again at every refresh) or the
    // file's (read when it was added, or at the start).
    struct Entry {
        ComparedPlan plan;
        loan::PlanRecord base;
        std::string problem;  // the current plan's, when it cannot be computed
    };
    Entry CurrentEntry(ComparedPlan plan);

    void LoadEntries();
    void Store();
    void Add(Entry entry);
    int Selected() const;
    void Refresh();
    void ShowPlans();
    void ShowTable();
    void ShowChart();
    void EnableButtons();
    void SetNote(const std::string& text);
    // The plans compared, as they are stored.
    std::vector<ComparedPlan> Plans() const;

    void Measure();
    CompareWindowMetrics Metrics(int clientWidth) const;
    void Arrange() override;

    CRegStore& m_settings;
    std::function<CurrentPlan()> m_currentPlan;
    CListCtrl m_plans;
    CListCtrl m_table;
    CCompareChart m_chart;

    std::vector<Entry> m_entries;
    int m_nStoredValues = 0;
    loan::PlanComparison m_comparison;
    ComparisonScreen m_screen;
    std::vector<std::string> m_shownHeadings;
    std::vector<int> m_columnWidths;
    std::string m_strNote;

    int m_nMargin = 0;
    int m_nGap = 0;
    CSize m_labelSize;
    int m_nPlansHeight = 0;
    CSize m_sideButtonSizes[kCompareSideButtons];
    CSize m_buttonSizes[kCompareButtons];
    int m_nNoteHeight = 0;
    UINT m_nDpi = 96;
};

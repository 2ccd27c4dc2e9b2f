// The calculator dialog: the input controls, the payment box, the summary and
// the comparison table; every change of an input recalculates everything.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "controls/compare_list/compare_list.h"
#include "controls/picture_button/picture_button.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/dialog_items.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/compare_plans_dlg.h"
#include "window/plan_dlg.h"
#include "window/plan_host.h"

// The comparison list's three column texts ("年数,40" ...) for a list
// `listWidth` pixels wide at `dpi`: the term 40 pixels at 96 DPI, scaled, the
// two amounts sharing the rest.
std::array<std::string, 3> CompareColumnTexts(int listWidth, UINT dpi);

// The house picture for a window at `dpi`: the one drawn nearest to that
// scale (100 %, 150 % or 200 %; halfway, the smaller), shown at its own size.
WORD HousePictureForDpi(UINT dpi);

class CLoanDlg : public CDialog, private CalculatorHost {
public:
    enum { IDD = IDD_LOANCALC_DIALOG };

    explicit CLoanDlg(CWnd* pParent = nullptr);
    ~CLoanDlg() override;

    // A plan file to open once the calculator is up (loancalc.exe FILE): its
    // inputs in the calculator and the plan window open on it; a file that
    // cannot be opened is said, and the calculator starts as usual.
    void OpenPlanFileAtStart(std::string path) { m_strStartFile = std::move(path); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void Recalculate();

    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnInputChange();
    void OnTermChange();
    void OnAboutButton();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCompareRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The comparison row's menu ("查看 N 年还款计划") at a point on the screen.
    void ShowRowMenu(int row, CPoint point);
    // 打印... of the system menu: the inputs, the results, the comparison
    // table and, for equal principal, every month's payment.
    void PrintResults();
    // Moved to a monitor of another scale: the window takes the place Windows
    // suggests, and what it sizes in pixels follows the new DPI.
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    // The settings store gave up the portable settings file: say so, once.
    LRESULT OnSettingsFileLost(WPARAM wParam, LPARAM lParam);
    // The plan file given at the start, opened once the window shows.
    LRESULT OnOpenStartFile(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // The repayment plan window, open or not; it follows every recalculation
    // while it is open. termYears: the plan for that term, not the calculator's.
    void OpenPlan(std::optional<double> termYears);

private:
    // CalculatorHost: what the plan window and the comparison window ask.
    loan::CalculatorTexts CalculatorTextsNow() override;
    void TypeCalculatorTexts(const loan::CalculatorTexts& texts) override;
    void ScenarioChanged() override;
    void OpenComparison() override;
    // The calculator's current plan: its inputs and the plan window's scenario.
    CurrentPlan CurrentPlanNow();

    BOOL m_bReady;
    // Every keystroke reads seven edits and two buttons and sets the summary.
    CDialogItems m_items;
    CRegStore m_settings;
    CComboBox m_comboPayment;
    // What the payment box holds: the entries the last recalculation put in.
    std::vector<std::string> m_paymentEntries;
    CButton m_checkBasement;
    CPictureButton m_btnPicture;
    CCompareList m_listCompare;
    CButton m_radioInstallment;
    HICON m_hIcon;
    // Declared after the settings store, which it writes through as it closes.
    CPlanDlg m_dlgPlan;
    CComparePlansDlg m_dlgCompare;
    std::optional<loan::RecalcOutcome> m_lastOutcome;
    std::string m_strStartFile;
};

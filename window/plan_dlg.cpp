#include "window/plan_dlg.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "core/amount_text.h"
#include "framework/clipboard.h"
#include "framework/codepage.h"
#include "framework/commdlg.h"
#include "framework/dpi.h"
#include "framework/file.h"
#include "window/plan_place.h"
#include "window/plan_scenario.h"
#include "window/plan_text.h"

namespace {

// The chart's labels in the program's number formatting.
std::string ChartNumber(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

constexpr const char* kCaption = "还款计划表";
// Every second year of the list on a light tint, so that the year boundaries show.
constexpr COLORREF kOddYearBack = RGB(230, 238, 250);
constexpr int kButtonIds[3] = {IDC_PLAN_EXPORT, IDC_PLAN_COPY, IDCANCEL};
// Widths of the list's columns in dialog units.
constexpr int kColumnUnits[kPlanColumns] = {28, 50, 50, 46, 62};
// The scenario section: its edits that recompute as they are typed into, the
// event list's and the extra plan columns' widths in dialog units.
constexpr int kSectionEdits[] = {IDC_PLAN_FUND_AMOUNT, IDC_PLAN_FUND_RATE, IDC_PLAN_LPR, IDC_PLAN_SPREAD,
                                 IDC_PLAN_REPRICE};
constexpr int kEventColumnUnits[kEventColumns] = {26, 38, 48, 40, 44};
constexpr int kExtraColumnUnits = 56;
// The bottom of the section's lowest control, in dialog units (see the template).
constexpr int kSectionBottomUnits = 109;

std::string ItemText(CWnd& parent, int id) {
    CString text;
    parent.GetDlgItemText(id, text);
    return text.GetString();
}

CRect DialogUnits(HWND dlg, int left, int top, int right, int bottom) {
    CRect r(left, top, right, bottom);
    ::MapDialogRect(dlg, &r);
    return r;
}

CRect ChildRect(CWnd& parent, int id) {
    CRect r;
    if (CWnd* child = parent.GetDlgItem(id)) {
        child->GetWindowRect(&r);
        parent.ScreenToClient(&r);
    }
    return r;
}

}  // namespace

PlanWindowLayout LayoutPlanWindow(CSize client, int margin, int headingHeight, int inputsHeight, int listWidth,
                                  const CSize (&buttons)[3]) {
    PlanWindowLayout layout;
    const int right = std::max(margin, static_cast<int>(client.cx) - margin);
    layout.heading = CRect(margin, margin, right, margin + headingHeight);
    layout.inputs = CRect(margin, layout.heading.bottom, right, layout.heading.bottom + inputsHeight);

    const int gap = std::max(2, margin / 2);
    int buttonHeight = 0;
    for (const CSize& b : buttons) {
        buttonHeight = std::max(buttonHeight, static_cast<int>(b.cy));
    }
    const int buttonTop = std::max<int>(layout.inputs.bottom + gap, client.cy - margin - buttonHeight);
    int x = right;
    for (int i = 2; i >= 0; --i) {
        layout.buttons[i] = CRect(x - buttons[i].cx, buttonTop, x, buttonTop + buttons[i].cy);
        x = layout.buttons[i].left - gap;
    }

    const CRect content(margin, layout.inputs.bottom + gap, right,
                        std::max<int>(layout.inputs.bottom + gap, buttonTop - gap));
    if (content.Width() >= content.Height()) {
        const int split = content.left + std::min<int>(listWidth, content.Width() * 3 / 5);
        layout.list = CRect(content.left, content.top, split, content.bottom);
        layout.chart = CRect(std::min<int>(split + gap, content.right), content.top, content.right, content.bottom);
    } else {
        const int split = content.top + content.Height() * 11 / 20;
        layout.list = CRect(content.left, content.top, content.right, split);
        layout.chart = CRect(content.left, std::min<int>(split + gap, content.bottom), content.right, content.bottom);
    }
    return layout;
}

BEGIN_MESSAGE_MAP(CPlanDlg, CDialog)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_DPICHANGED, &CPlanDlg::OnDpiChanged)
ON_NOTIFY(LVN_GETDISPINFOW, IDC_PLAN_LIST, &CPlanDlg::OnGetDispInfo)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_PLAN_LIST, &CPlanDlg::OnListCustomDraw)
ON_BN_CLICKED(IDC_PLAN_EXPORT, &CPlanDlg::OnExport)
ON_BN_CLICKED(IDC_PLAN_COPY, &CPlanDlg::OnCopy)
ON_EN_CHANGE(IDC_PLAN_FUND_AMOUNT, &CPlanDlg::OnScenarioChange)
ON_EN_CHANGE(IDC_PLAN_FUND_RATE, &CPlanDlg::OnScenarioChange)
ON_EN_CHANGE(IDC_PLAN_LPR, &CPlanDlg::OnScenarioChange)
ON_EN_CHANGE(IDC_PLAN_SPREAD, &CPlanDlg::OnScenarioChange)
ON_EN_CHANGE(IDC_PLAN_REPRICE, &CPlanDlg::OnScenarioChange)
ON_BN_CLICKED(IDC_PLAN_LPR_ON, &CPlanDlg::OnScenarioChange)
ON_CONTROL(CBN_SELCHANGE, IDC_PLAN_EVENT_KIND, &CPlanDlg::OnEventKindChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PLAN_EVENTS, &CPlanDlg::OnEventSelected)
ON_BN_CLICKED(IDC_PLAN_EVENT_ADD, &CPlanDlg::OnAddEvent)
ON_BN_CLICKED(IDC_PLAN_EVENT_CHANGE, &CPlanDlg::OnChangeEvent)
ON_BN_CLICKED(IDC_PLAN_EVENT_REMOVE, &CPlanDlg::OnRemoveEvent)
END_MESSAGE_MAP()

CPlanDlg::CPlanDlg(CRegStore& settings) : CDialog(IDD), m_settings(settings), m_chart(&ChartNumber) {}

CPlanDlg::~CPlanDlg() = default;

BOOL CPlanDlg::Open(CWnd* owner, const loan::RecalcOutcome& outcome, std::optional<double> termYears) {
    m_source = outcome;
    m_termYears = termYears;
    if (m_hWnd == nullptr) {
        if (!Create(IDD, owner)) {
            return FALSE;
        }
        ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }
    Refresh();
    if (IsIconic()) {
        ShowWindow(SW_RESTORE);
    }
    SetActiveWindow();
    return TRUE;
}

void CPlanDlg::Follow(const loan::RecalcOutcome& outcome) {
    if (m_hWnd == nullptr) {
        return;
    }
    m_source = outcome;
    Refresh();
}

BOOL CPlanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_PLAN_LIST, this);
    m_chart.SubclassDlgItem(IDC_PLAN_CHART, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_nDpi = AfxGetWindowDpi(m_hWnd);
    // As wide as its columns, the scroll bar and the border.
    m_nListWidth = ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
    for (int column = 0; column < kPlanColumns; ++column) {
        const int width = DialogUnits(m_hWnd, 0, 0, kColumnUnits[column], 0).Width();
        m_list.InsertColumn(column, PlanColumnHeading(column), column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, width);
        m_nListWidth += width;
    }

    // The template gives the heading's height and the buttons' sizes; the
    // layout keeps them as the window changes size.
    m_nHeadingHeight = ChildRect(*this, IDC_PLAN_HEADING).Height();
    m_nInputsHeight =
        DialogUnits(m_hWnd, 0, 0, 0, kSectionBottomUnits).Height() - ChildRect(*this, IDC_PLAN_HEADING).bottom;
    SetUpSection();
    for (int i = 0; i < 3; ++i) {
        const CRect r = ChildRect(*this, kButtonIds[i]);
        m_buttonSizes[i] = CSize(r.Width(), r.Height());
    }
    // Wide enough for the scenario section, high enough for it and some rows.
    CRect minimum = DialogUnits(m_hWnd, 0, 0, 430, 200);
    ::AdjustWindowRectEx(&minimum, GetStyle(), FALSE, GetExStyle());
    m_minTrack = CSize(minimum.Width(), minimum.Height());

    RestorePlace();
    CRect client;
    GetClientRect(&client);
    Arrange(client.Width(), client.Height());
    Refresh();
    return TRUE;
}

void CPlanDlg::OnOK() {
    // Enter in the list is no reason to close the window.
}

void CPlanDlg::OnCancel() { DestroyWindow(); }

void CPlanDlg::OnDestroy() {
    StorePlace();
    CDialog::OnDestroy();
}

void CPlanDlg::Refresh() {
    m_scenario = ScenarioFromInputs(m_inputs, &m_inputProblem);
    if (m_scenario.IsPlain() && m_inputProblem.empty()) {
        // For the calculator's own term, its plan from the payment it already has.
        m_scenarioPlan.reset();
        m_plan = m_termYears ? loan::ComputeRepaymentPlan(m_source.inputs.method, m_source.amounts.loanAmount,
                                                          m_source.inputs.d_lilv, *m_termYears)
                             : loan::ComputeRepaymentPlan(m_source);
        SetDlgItemText(IDC_PLAN_HEADING, PlanHeadingText(m_plan).c_str());
    } else {
        m_scenarioPlan = m_termYears ? loan::ComputeScenarioPlan(m_source.inputs.method, m_source.amounts.loanAmount,
                                                                 m_source.inputs.d_lilv, *m_termYears, m_scenario)
                                     : loan::ComputeScenarioPlan(m_source, m_scenario);
        const loan::ScenarioProblem fault = m_scenarioPlan->fault.problem;
        m_plan = !m_inputProblem.empty()                ? loan::RepaymentPlan{}
                 : fault == loan::ScenarioProblem::Loan ? m_scenarioPlan->plain
                                                        : m_scenarioPlan->combined;
        if (!m_inputProblem.empty() || fault != loan::ScenarioProblem::None) {
            m_plan.rows.clear();
        }
        SetDlgItemText(IDC_PLAN_HEADING, ScenarioHeadingText(*m_scenarioPlan, m_inputProblem).c_str());
    }
    UpdateListColumns();
    // Every cell may have changed: the rows the list shows repaint. Setting
    // the count costs the list a new layout and scroll bar (over 20 ms under
    // Wine): only when the count changes. The header, a child of the list,
    // keeps its texts: invalidating the list as a whole would repaint it too,
    // and the list brings it up to date from its own paint (three quarters of
    // the list's repaint under Wine).
    const int count = static_cast<int>(m_plan.rows.size());
    if (m_list.GetItemCount() != count) {
        m_list.SetItemCountEx(count, LVSICF_NOSCROLL);
    }
    ::RedrawWindow(m_list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    m_chart.SetMarks(m_scenarioPlan && !m_plan.rows.empty() ? ScenarioChartMarks(*m_scenarioPlan)
                                                            : std::vector<PlanChartMark>());
    m_chart.SetYears(PlanChartYears(m_plan), static_cast<double>(m_plan.loan) / 100);
    const BOOL any = !m_plan.rows.empty();
    for (const int id : {IDC_PLAN_EXPORT, IDC_PLAN_COPY}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(any);
        }
    }
}

void CPlanDlg::UpdateListColumns() {
    const std::vector<ScenarioColumn> wanted = m_scenarioPlan && !m_plan.rows.empty()
                                                   ? ScenarioColumns(*m_scenarioPlan, m_scenario)
                                                   : std::vector<ScenarioColumn>();
    if (wanted == m_extraColumns) {
        return;
    }
    const int width = DialogUnits(m_hWnd, 0, 0, kExtraColumnUnits, 0).Width();
    for (std::size_t i = m_extraColumns.size(); i > 0; --i) {
        m_list.DeleteColumn(kPlanColumns + static_cast<int>(i) - 1);
        m_nListWidth -= width;
    }
    m_extraColumns = wanted;
    for (std::size_t i = 0; i < m_extraColumns.size(); ++i) {
        m_list.InsertColumn(kPlanColumns + static_cast<int>(i), ScenarioColumnHeading(m_extraColumns[i]), LVCFMT_RIGHT,
                            width);
        m_nListWidth += width;
    }
    CRect client;
    GetClientRect(&client);
    Arrange(client.Width(), client.Height());
}

void CPlanDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
    *pResult = 0;
    std::string text;
    if (item.iItem >= 0 && item.iItem < static_cast<int>(m_plan.rows.size())) {
        const auto row = static_cast<size_t>(item.iItem);
        const int extra = item.iSubItem - kPlanColumns;
        text = extra < 0 ? PlanCellText(m_plan.rows[row], item.iSubItem)
               : extra < static_cast<int>(m_extraColumns.size()) && m_scenarioPlan
                   ? ScenarioCellText(*m_scenarioPlan, row, m_extraColumns[static_cast<size_t>(extra)])
                   : std::string();
    }
    AfxSetDispInfoText(pNMHDR, text);
}

void CPlanDlg::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const size_t item = static_cast<size_t>(draw->nmcd.dwItemSpec);
        if (item < m_plan.rows.size() && (m_plan.rows[item].month - 1) / 12 % 2 == 1) {
            draw->clrTextBk = kOddYearBack;
        }
    }
}

void CPlanDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && m_list.m_hWnd != nullptr) {
        Arrange(cx, cy);
    }
}

void CPlanDlg::Arrange(int cx, int cy) {
    const int margin = DialogUnits(m_hWnd, 0, 0, 7, 0).Width();
    const PlanWindowLayout layout =
        LayoutPlanWindow(CSize(cx, cy), margin, m_nHeadingHeight, m_nInputsHeight, m_nListWidth, m_buttonSizes);
    if (CWnd* heading = GetDlgItem(IDC_PLAN_HEADING)) {
        heading->MoveWindow(&layout.heading);
    }
    m_list.MoveWindow(&layout.list);
    m_chart.MoveWindow(&layout.chart);
    for (int i = 0; i < 3; ++i) {
        if (CWnd* button = GetDlgItem(kButtonIds[i])) {
            button->MoveWindow(&layout.buttons[i]);
        }
    }
}

LRESULT CPlanDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    // The dialog manager scales the controls and their font where it does so
    // (per-monitor awareness, version 2); list columns it leaves as they are.
    Default();
    const UINT dpi = LOWORD(wParam);
    if (dpi != 0 && dpi != m_nDpi && m_list.m_hWnd != nullptr) {
        const auto scale = [this, dpi](int pixels) { return ::MulDiv(pixels, int(dpi), int(m_nDpi)); };
        for (CListCtrl* list : {&m_list, &m_events}) {
            const int columns = list->m_hWnd != nullptr ? list->GetHeaderCtrl()->GetItemCount() : 0;
            for (int column = 0; column < columns; ++column)
                list->SetColumnWidth(column, scale(list->GetColumnWidth(column)));
        }
        m_nListWidth = scale(m_nListWidth);
        m_nHeadingHeight = scale(m_nHeadingHeight);
        m_nInputsHeight = scale(m_nInputsHeight);
        for (CSize& size : m_buttonSizes) size = CSize(scale(size.cx), scale(size.cy));
        m_minTrack = CSize(scale(m_minTrack.cx), scale(m_minTrack.cy));
        m_nDpi = dpi;
        m_chart.SetDpi(dpi);
    }
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect client;
    GetClientRect(&client);
    Arrange(client.Width(), client.Height());
    return 0;
}

void CPlanDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minTrack.cx > 0) {
        info->ptMinTrackSize.x = m_minTrack.cx;
        info->ptMinTrackSize.y = m_minTrack.cy;
    }
}

void CPlanDlg::RestorePlace() {
    WINDOWPLACEMENT place{};
    if (!GetWindowPlacement(&place)) {
        return;
    }
    const CRect template_ = place.rcNormalPosition;
    std::string texts[4];
    PlanPlaceTexts read;
    for (int i = 0; i < 4; ++i) {
        texts[i] = m_settings.ReadValue(kPlaceNames[i]);
        if (texts[i] != CRegStore::kReadFailed) {
            read[i] = texts[i];
        }
    }
    // A stored place is taken only when it is a sensible size and still on
    // some monitor (a monitor may have gone since).
    const std::optional<PlanPlace> found = ReadPlanPlace(read, m_minTrack.cx, m_minTrack.cy);
    const CRect stored = found ? CRect(found->left, found->top, found->right, found->bottom) : CRect();
    const bool usable = found && ::MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) != nullptr;
    if (usable) {
        place.rcNormalPosition = stored;
    } else {
        // Beside the calculator, inside the work area.
        CRect owner;
        HWND ownerWnd = ::GetWindow(m_hWnd, GW_OWNER);
        if (ownerWnd != nullptr) {
            ::GetWindowRect(ownerWnd, &owner);
        }
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromRect(&owner, MONITOR_DEFAULTTONEAREST), &monitor);
        const CRect work = monitor.rcWork;
        const int width = std::min(template_.Width(), work.Width());
        const int height = std::min(template_.Height(), work.Height());
        int x = owner.right + 8;
        if (x + width > work.right) {
            x = std::max(work.left, work.right - width);
        }
        const int y = std::clamp(static_cast<int>(owner.top), static_cast<int>(work.top),
                                 std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - height));
        place.rcNormalPosition = CRect(x, y, x + width, y + height);
    }
    place.showCmd = SW_HIDE;
    SetWindowPlacement(&place);
}

void CPlanDlg::StorePlace() {
    WINDOWPLACEMENT place{};
    if (!GetWindowPlacement(&place)) {
        return;
    }
    const RECT& r = place.rcNormalPosition;
    const std::array<std::string, 4> texts = PlanPlaceStoredTexts(
        {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)});
    for (int i = 0; i < 4; ++i) {
        m_settings.WriteValue(kPlaceNames[i], texts[i]);
    }
}

BOOL CPlanDlg::ExportCsv(LPCSTR path) const {
    const std::string bytes = "\xEF\xBB\xBF" + AfxUtf8FromGbk(TableText(','));
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return FALSE;
    }
    const BOOL written = file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return file.Close() && written;
}

BOOL CPlanDlg::CopyToClipboard() { return AfxSetClipboardText(this, TableText('\t')); }

std::string CPlanDlg::TableText(char separator) const {
    TableExtras extras;
    for (const ScenarioColumn column : m_extraColumns) {
        extras.headings.emplace_back(ScenarioColumnHeading(column));
    }
    extras.cell = [this](size_t row, size_t column) {
        return ScenarioCellText(*m_scenarioPlan, row, m_extraColumns[column], true);
    };
    return PlanTableText(m_plan, separator, extras);
}

void CPlanDlg::OnExport() {
    if (m_plan.rows.empty()) {
        return;
    }
    CFileDialog dialog(FALSE, "csv", "还款计划表.csv",
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       "CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const CString path = dialog.GetPathName();
    if (!ExportCsv(path)) {
        MessageBox((std::string("无法写入文件:\n") + path.GetString()).c_str(), kCaption, MB_OK | MB_ICONERROR);
    }
}

void CPlanDlg::OnCopy() {
    if (!m_plan.rows.empty() && !CopyToClipboard()) {
        MessageBox("无法使用剪贴板, 请稍后再试.", kCaption, MB_OK | MB_ICONERROR);
    }
}

// ---- the scenario section ---------------------------------------------------

void CPlanDlg::SetUpSection() {
    m_events.SubclassDlgItem(IDC_PLAN_EVENTS, this);
    m_eventKind.SubclassDlgItem(IDC_PLAN_EVENT_KIND, this);
    m_eventWay.SubclassDlgItem(IDC_PLAN_EVENT_WAY, this);
    m_eventPart.SubclassDlgItem(IDC_PLAN_EVENT_PART, this);
    m_events.SetExtendedStyle(m_events.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int column = 0; column < kEventColumns; ++column) {
        m_events.InsertColumn(column, EventColumnHeading(column), column == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                              DialogUnits(m_hWnd, 0, 0, kEventColumnUnits[column], 0).Width());
    }
    for (const char* name : EditorKindNames()) {
        m_eventKind.AddString(name);
    }
    for (const char* name : EditorWayNames()) {
        m_eventWay.AddString(name);
    }

    std::array<std::string, 8> stored;
    for (size_t i = 0; i < stored.size(); ++i) {
        stored[i] = m_settings.ReadValue(kScenarioValueNames[i]);
    }
    m_inputs = ScenarioInputsFromStored(stored, CRegStore::kReadFailed);
    ShowSection();
    ShowEditor(EditorTexts{});
}

// The section's boxes from m_inputs, without acting on the changes they raise.
void CPlanDlg::ShowSection() {
    m_bShowingSection = TRUE;
    SetDlgItemText(IDC_PLAN_FUND_AMOUNT, m_inputs.fundAmount.c_str());
    SetDlgItemText(IDC_PLAN_FUND_RATE, m_inputs.fundRate.c_str());
    CheckDlgButton(IDC_PLAN_LPR_ON, m_inputs.lprPriced ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_PLAN_LPR, m_inputs.lpr.c_str());
    SetDlgItemText(IDC_PLAN_SPREAD, m_inputs.spread.c_str());
    SetDlgItemText(IDC_PLAN_REPRICE, m_inputs.reprice.c_str());
    for (const int id : {IDC_PLAN_LPR, IDC_PLAN_SPREAD, IDC_PLAN_REPRICE}) {
        if (CWnd* edit = GetDlgItem(id)) {
            edit->EnableWindow(m_inputs.lprPriced);
        }
    }
    m_bShowingSection = FALSE;
    ShowEvents(-1);
}

void CPlanDlg::ShowEvents(int selectRow) {
    m_bShowingSection = TRUE;
    m_eventRows = EventRows(m_inputs);
    m_events.DeleteAllItems();
    for (size_t r = 0; r < m_eventRows.size(); ++r) {
        const int item = m_events.InsertItem(static_cast<int>(r), m_eventRows[r].texts[0].c_str());
        for (int column = 1; column < kEventColumns; ++column) {
            m_events.SetItemText(item, column, m_eventRows[r].texts[static_cast<size_t>(column)].c_str());
        }
    }
    if (selectRow >= 0 && selectRow < static_cast<int>(m_eventRows.size())) {
        m_events.SetItemState(selectRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_events.EnsureVisible(selectRow, FALSE);
    }
    m_bShowingSection = FALSE;
}

void CPlanDlg::ShowEditor(const EditorTexts& editor) {
    m_bShowingSection = TRUE;
    m_eventKind.SetCurSel(editor.kind == EditorKind::Prepayment ? 0 : 1);
    SetDlgItemText(IDC_PLAN_EVENT_MONTH, editor.month.c_str());
    SetDlgItemText(IDC_PLAN_EVENT_VALUE, editor.value.c_str());
    SetDlgItemText(IDC_PLAN_EVENT_UNIT, editor.kind == EditorKind::Prepayment ? "万元" : "%");
    m_eventWay.SetCurSel(editor.way);
    m_eventWay.EnableWindow(editor.kind == EditorKind::Prepayment);
    m_eventPart.ResetContent();
    for (const char* name : EditorPartNames(editor.kind)) {
        m_eventPart.AddString(name);
    }
    m_eventPart.SetCurSel(editor.part);
    m_bShowingSection = FALSE;
}

EditorTexts CPlanDlg::ReadEditor() {
    EditorTexts editor;
    editor.kind = m_eventKind.GetCurSel() == 1 ? EditorKind::RateChange : EditorKind::Prepayment;
    editor.month = ItemText(*this, IDC_PLAN_EVENT_MONTH);
    editor.value = ItemText(*this, IDC_PLAN_EVENT_VALUE);
    editor.way = std::max(0, m_eventWay.GetCurSel());
    editor.part = std::max(0, m_eventPart.GetCurSel());
    return editor;
}

int CPlanDlg::SelectedEvent() const { return m_events.GetNextItem(-1, LVNI_SELECTED); }

// The section changed: store it beside the window's place and recompute at once.
void CPlanDlg::SectionChanged() {
    const std::array<std::string, 8> texts = StoredScenarioTexts(m_inputs);
    for (size_t i = 0; i < texts.size(); ++i) {
        m_settings.WriteValue(kScenarioValueNames[i], texts[i]);
    }
    Refresh();
}

void CPlanDlg::EventsChanged(int selectRow) {
    ShowEvents(selectRow);
    SectionChanged();
}

void CPlanDlg::OnScenarioChange() {
    if (m_bShowingSection) {
        return;
    }
    m_inputs.fundAmount = ItemText(*this, IDC_PLAN_FUND_AMOUNT);
    m_inputs.fundRate = ItemText(*this, IDC_PLAN_FUND_RATE);
    m_inputs.lprPriced = IsDlgButtonChecked(IDC_PLAN_LPR_ON) == BST_CHECKED;
    m_inputs.lpr = ItemText(*this, IDC_PLAN_LPR);
    m_inputs.spread = ItemText(*this, IDC_PLAN_SPREAD);
    m_inputs.reprice = ItemText(*this, IDC_PLAN_REPRICE);
    for (const int id : {IDC_PLAN_LPR, IDC_PLAN_SPREAD, IDC_PLAN_REPRICE}) {
        if (CWnd* edit = GetDlgItem(id)) {
            edit->EnableWindow(m_inputs.lprPriced);
        }
    }
    SectionChanged();
}

void CPlanDlg::OnEventKindChange() {
    if (m_bShowingSection) {
        return;
    }
    EditorTexts editor = ReadEditor();
    editor.part = 0;
    ShowEditor(editor);
}

void CPlanDlg::OnEventSelected(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (m_bShowingSection || (change->uNewState & LVIS_SELECTED) == 0 || change->iItem < 0 ||
        change->iItem >= static_cast<int>(m_eventRows.size())) {
        return;
    }
    const EventRow& row = m_eventRows[static_cast<size_t>(change->iItem)];
    ShowEditor(row.rateChange ? EditorFor(m_inputs.rateChanges[static_cast<size_t>(row.index)])
                              : EditorFor(m_inputs.prepayments[static_cast<size_t>(row.index)]));
}

namespace {

// The row of the event list that shows the event kept at `index`.
int RowOf(const std::vector<EventRow>& rows, bool rateChange, int index) {
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].rateChange == rateChange && rows[r].index == index) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

}  // namespace

void CPlanDlg::OnAddEvent() {
    const EditorTexts editor = ReadEditor();
    const bool rateChange = editor.kind == EditorKind::RateChange;
    const int index = rateChange ? AddRateChange(m_inputs, RateChangeFromEditor(editor))
                                 : AddPrepayment(m_inputs, PrepaymentFromEditor(editor));
    EventsChanged(RowOf(EventRows(m_inputs), rateChange, index));
}

// Takes the selected event out of the scenario; its row, or -1 (with a beep)
// when none is selected.
int CPlanDlg::TakeSelectedEvent() {
    const int selected = SelectedEvent();
    if (selected < 0 || selected >= static_cast<int>(m_eventRows.size())) {
        ::MessageBeep(MB_OK);
        return -1;
    }
    const EventRow row = m_eventRows[static_cast<size_t>(selected)];
    if (row.rateChange) {
        m_inputs.rateChanges.erase(m_inputs.rateChanges.begin() + row.index);
    } else {
        m_inputs.prepayments.erase(m_inputs.prepayments.begin() + row.index);
    }
    return selected;
}

void CPlanDlg::OnChangeEvent() {
    if (TakeSelectedEvent() >= 0) {
        OnAddEvent();
    }
}

void CPlanDlg::OnRemoveEvent() {
    const int selected = TakeSelectedEvent();
    if (selected >= 0) {
        const int left = static_cast<int>(m_inputs.prepayments.size() + m_inputs.rateChanges.size());
        EventsChanged(std::min(selected, left - 1));
    }
}

#include "window/plan_dlg.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/amount_text.h"
#include "core/calendar_plan.h"
#include "core/plan_standing.h"
#include "core/plan_table.h"
#include "core/scenario_messages.h"
#include "framework/module.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "window/plan_export.h"
#include "window/plan_text.h"
#include "window/print_document.h"
#include "window/print_job.h"
#include "window/window_place.h"

namespace {

// The chart's labels in the program's number formatting.
std::string ChartNumber(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// Every second year of the list on a light tint, so that the year boundaries show.
constexpr COLORREF kOddYearBack = RGB(230, 238, 250);
constexpr int kButtonIds[kPlanButtonCount] = {IDC_PLAN_PRINT, IDC_PLAN_PAGE_SETUP, IDC_PLAN_EXPORT, IDC_PLAN_COPY,
                                              IDCANCEL};
// The controls that are not the section's.
constexpr int kOwnIds[] = {IDC_PLAN_HEADING,   IDC_PLAN_LIST,  IDC_PLAN_CHART,      IDC_PLAN_FOLLOW,
                           IDC_PLAN_YEAR_VIEW, IDC_PLAN_PRINT, IDC_PLAN_PAGE_SETUP, IDC_PLAN_EXPORT,
                           IDC_PLAN_COPY,      IDCANCEL,       IDC_PLAN_FILES};
// The most lines the heading has (a combined, LPR-priced loan with events,
// its dates and where it stands): the least size keeps room for them.
constexpr int kMostHeadingLines = 12;
// Room around a list cell's text, at 96 DPI, beside what the list keeps.
constexpr int kCellPadding = 8;

CRect ChildRect(CWnd& parent, HWND child) {
    CRect r;
    ::GetWindowRect(child, &r);
    parent.ScreenToClient(&r);
    return r;
}

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

BEGIN_MESSAGE_MAP(CPlanDlg, CSideWindow)
ON_WM_DESTROY()
ON_MESSAGE(WM_DPICHANGED, &CPlanDlg::OnDpiChanged)
ON_NOTIFY(LVN_GETDISPINFOW, IDC_PLAN_LIST, &CPlanDlg::OnGetDispInfo)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_PLAN_LIST, &CPlanDlg::OnListCustomDraw)
ON_BN_CLICKED(IDC_PLAN_EXPORT, &CPlanDlg::OnExport)
ON_BN_CLICKED(IDC_PLAN_COPY, &CPlanDlg::OnCopy)
ON_BN_CLICKED(IDC_PLAN_PRINT, &CPlanDlg::OnPrint)
ON_BN_CLICKED(IDC_PLAN_PAGE_SETUP, &CPlanDlg::OnPageSetup)
ON_BN_CLICKED(IDC_PLAN_FOLLOW, &CPlanDlg::OnFollowCalculator)
ON_BN_CLICKED(IDC_PLAN_YEAR_VIEW, &CPlanDlg::OnYearView)
ON_EN_CHANGE(IDC_PLAN_FIRST_PAYMENT, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_LOAN_DATE, &CPlanDlg::OnBoxChange)
ON_CONTROL(CBN_SELCHANGE, IDC_PLAN_REPRICING, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_FUND_AMOUNT, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_FUND_RATE, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_LPR, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_SPREAD, &CPlanDlg::OnBoxChange)
ON_EN_CHANGE(IDC_PLAN_REPRICE, &CPlanDlg::OnBoxChange)
ON_BN_CLICKED(IDC_PLAN_LPR_ON, &CPlanDlg::OnBoxChange)
ON_CONTROL(CBN_SELCHANGE, IDC_PLAN_EVENT_KIND, &CPlanDlg::OnKindChange)
ON_CONTROL(CBN_SELCHANGE, IDC_PLAN_EVENT_WAY, &CPlanDlg::OnWayChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PLAN_EVENTS, &CPlanDlg::OnEventSelected)
ON_NOTIFY(NM_CLICK, IDC_PLAN_EVENTS, &CPlanDlg::OnEventsClick)
ON_NOTIFY(LVN_KEYDOWN, IDC_PLAN_EVENTS, &CPlanDlg::OnEventsKey)
ON_BN_CLICKED(IDC_PLAN_EVENT_ADD, &CPlanDlg::OnAddEvent)
ON_BN_CLICKED(IDC_PLAN_EVENT_CHANGE, &CPlanDlg::OnChangeEvent)
ON_BN_CLICKED(IDC_PLAN_EVENT_REMOVE, &CPlanDlg::OnRemoveEvent)
ON_BN_CLICKED(IDC_PLAN_FILES, &CPlanDlg::OnPlanFiles)
ON_COMMAND(ID_PLAN_OPEN_FILE, &CPlanDlg::OnOpenPlanFile)
ON_COMMAND(ID_PLAN_SAVE_FILE, &CPlanDlg::OnSavePlanFile)
ON_COMMAND(ID_PLAN_COMPARE, &CPlanDlg::OnComparePlans)
END_MESSAGE_MAP()

CPlanDlg::CPlanDlg(CRegStore& settings)
    : CSideWindow(IDD), m_settings(settings), m_section(settings, *this), m_chart(&ChartNumber) {}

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
    CSideWindow::OnInitDialog();
    m_list.SubclassDlgItem(IDC_PLAN_LIST, this);
    m_chart.SubclassDlgItem(IDC_PLAN_CHART, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    ShowProgramIcon();

    m_nDpi = AfxGetWindowDpi(m_hWnd);
    m_nFontDpi = m_nDpi;
    CRect client;
    GetClientRect(&client);
    m_nTemplateHeight = client.Height();
    CaptureSection();
    Measure();
    m_section.Open(*this);
    const bool years = m_settings.ReadValue(kYearViewName) == "1";
    m_model.SetView(years ? PlanListView::Years : PlanListView::Months);
    CheckDlgButton(IDC_PLAN_YEAR_VIEW, years ? BST_CHECKED : BST_UNCHECKED);
    Refresh();
    RestorePlace();
    // A place stored while the plan had fewer columns.
    WidenForColumns();
    Arrange();
    // The month list first: arrow keys and Page Down go through the plan.
    GotoDlgCtrl(&m_list);
    return FALSE;
}

void CPlanDlg::OnOK() {
    // Enter in the list is no reason to close the window.
}

void CPlanDlg::OnCancel() { DestroyWindow(); }

void CPlanDlg::OnDestroy() {
    StorePlace();
    m_closedScenario = m_section.Inputs();
    m_sectionControls.clear();
    m_shownColumns.clear();
    m_widths.clear();
    m_strHeading.clear();
    m_nHeadingLines = 0;
    m_nListWidth = 0;
    CDialog::OnDestroy();
}

// ---- the plan ----------------------------------------------------------------

loan::ScenarioPlan CPlanDlg::PlanUnder(const loan::DatedScenario& dated) const {
    return m_termYears ? loan::ComputeScenarioPlan(m_source.inputs.method, m_source.amounts.loanAmount,
                                                   m_source.inputs.d_lilv, *m_termYears, dated)
                       : loan::ComputeScenarioPlan(m_source, dated);
}

int CPlanDlg::PlanMonths() const {
    const loan::RepaymentPlan& plain = m_scenarioPlan ? m_scenarioPlan->plain : m_plan;
    return plain.problem == loan::PlanProblem::None ? plain.months : 0;
}

std::string CPlanDlg::ScenarioFault(const ScenarioInputs& in) const {
    std::string problem;
    const loan::LoanScenario scenario = ScenarioFromInputs(in, &problem);
    const loan::DatedScenario dated = loan::ResolveDates(scenario, PlanDatesFromInputs(in, nullptr));
    if (dated.fault.problem != loan::DatesProblem::None) {
        return loan::DatesFaultText(dated.fault);
    }
    const loan::ScenarioFault fault = PlanUnder(dated).fault;
    if (fault.problem == loan::ScenarioProblem::None || fault.problem == loan::ScenarioProblem::Loan) {
        return std::string();
    }
    return loan::ScenarioFaultText(fault);
}

void CPlanDlg::SectionChanged() {
    Refresh();
    if (m_pCalculator != nullptr) {
        m_pCalculator->ScenarioChanged();
    }
}

std::string CPlanDlg::HeadingWithDates(std::string heading) const {
    const loan::PlanCalendar& calendar = m_dated.calendar;
    if (!calendar.HasDates() || m_plan.rows.empty()) {
        return heading;
    }
    const loan::Standing standing = m_scenarioPlan ? loan::StandingOn(*m_scenarioPlan, calendar, Today())
                                                   : loan::StandingOn(m_plan, calendar, Today());
    return heading + "\n" + CalendarHeadingText(calendar, standing);
}

void CPlanDlg::Refresh() {
    // What the list shows, to repaint its rows only when a cell changes.
    const PlanListModel shown = m_model;
    const ScenarioInputs& in = m_section.Inputs();
    m_scenario = ScenarioFromInputs(in, &m_inputProblem);
    std::string datesProblem;
    const loan::PlanDates dates = PlanDatesFromInputs(in, &datesProblem);
    // Without dates this is the scenario itself, on no calendar.
    m_dated = loan::ResolveDates(m_scenario, dates);
    if (m_inputProblem.empty()) {
        m_inputProblem = !datesProblem.empty() ? datesProblem : loan::DatesFaultText(m_dated.fault);
    }
    const loan::PlanCalendar& calendar = m_dated.calendar;
    if (m_scenario.IsPlain() && m_inputProblem.empty()) {
        // For the calculator's own term, its plan from the payment it already has.
        m_scenarioPlan.reset();
        m_effects = loan::ScenarioEffects{};
        m_plan = m_termYears ? loan::ComputeRepaymentPlan(m_source.inputs.method, m_source.amounts.loanAmount,
                                                          m_source.inputs.d_lilv, *m_termYears, calendar)
                             : loan::ComputeRepaymentPlan(m_source, calendar);
        m_model.Show(m_plan, calendar);
        ShowHeading(HeadingWithDates(PlanHeadingText(m_plan, m_termYears, calendar)));
    } else {
        m_scenarioPlan = PlanUnder(m_dated);
        const loan::ScenarioProblem fault = m_scenarioPlan->fault.problem;
        m_plan = !m_inputProblem.empty()                ? loan::RepaymentPlan{}
                 : fault == loan::ScenarioProblem::Loan ? m_scenarioPlan->plain
                                                        : m_scenarioPlan->combined;
        if (!m_inputProblem.empty() || fault != loan::ScenarioProblem::None) {
            m_plan.rows.clear();
        }
        m_effects = m_termYears
                        ? loan::ComputeScenarioEffects(m_source.inputs.method, m_source.amounts.loanAmount,
                                                       m_source.inputs.d_lilv, *m_termYears, m_dated, *m_scenarioPlan)
                        : loan::ComputeScenarioEffects(m_source, m_dated, *m_scenarioPlan);
        m_model.Show(m_plan, *m_scenarioPlan, m_scenario, calendar);
        ShowHeading(HeadingWithDates(
            ScenarioHeadingText(*m_scenarioPlan, m_scenario, m_effects, m_inputProblem, m_termYears, calendar)));
    }
    const int listWidth = m_nListWidth;
    const std::vector<PlanListColumn> columnsBefore = m_shownColumns;
    ShowColumns();
    // A plan that changed repaints the rows the list shows (a keystroke that
    // leaves it as it was, nothing). Setting the count costs the list a new
    // layout and scroll bar (over 20 ms under Wine): only when the count
    // changes. The header, a child of the list, keeps its texts: invalidating
    // the list as a whole would repaint it too, and the list brings it up to
    // date from its own paint (three quarters of the list's repaint under Wine).
    const int count = static_cast<int>(m_model.RowCount());
    if (m_list.GetItemCount() != count) {
        // Left to itself the list would invalidate all of its window, its
        // header with it.
        m_list.SetItemCountEx(count, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    }
    if (m_model != shown) {
        m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    ShowChart();
    const BOOL any = count > 0;
    for (const int id : {IDC_PLAN_EXPORT, IDC_PLAN_COPY, IDC_PLAN_PRINT}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(any);
        }
    }
    CWnd* follow = GetDlgItem(IDC_PLAN_FOLLOW);
    const bool followShown = follow != nullptr && (follow->GetStyle() & WS_VISIBLE) != 0;
    const bool pinnedChanged = followShown != m_termYears.has_value();
    if (pinnedChanged || listWidth != m_nListWidth || m_nHeadingLines != Lines(m_strHeading)) {
        m_nHeadingLines = Lines(m_strHeading);
        Arrange();
    }
    if (!columnsBefore.empty() && columnsBefore != m_shownColumns) {
        WidenForColumns();
    }
    m_section.PlanChanged();
}

// Columns the window had no room for: it grows as far as the work area lets
// it, so that they show beside the chart.
void CPlanDlg::WidenForColumns() {
    if (IsZoomed() || IsIconic()) {
        return;
    }
    const PlanWindowMetrics m = Metrics(std::max(1, m_nHeadingLines));
    CRect client;
    GetClientRect(&client);
    const int needed = 2 * m.margin + m.listWidth + m.gap + m.chartMinimumWidth;
    if (client.Width() >= needed) {
        return;
    }
    CRect window;
    GetWindowRect(&window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work = monitor.rcWork;
    const int width = std::min<int>(window.Width() + needed - client.Width(), work.Width());
    if (width <= window.Width()) {
        return;
    }
    const int left = std::max<int>(work.left, std::min<int>(window.left, work.right - width));
    SetWindowPos(nullptr, left, window.top, width, window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPlanDlg::ShowHeading(const std::string& text) {
    if (text != m_strHeading) {
        m_strHeading = text;
        SetDlgItemText(IDC_PLAN_HEADING, text.c_str());
    }
}

// The list's columns for the plan shown, each as wide as its heading and its
// widest cell: a column set that changes is made anew, a width that changes set.
void CPlanDlg::ShowColumns() {
    const std::vector<PlanListColumn>& columns = m_model.Columns();
    if (columns != m_shownColumns) {
        m_list.SetRedraw(FALSE);
        for (int c = static_cast<int>(m_shownColumns.size()) - 1; c >= 0; --c) {
            m_list.DeleteColumn(c);
        }
        m_widths.assign(columns.size(), {std::string(), 0});
        for (std::size_t c = 0; c < columns.size(); ++c) {
            m_list.InsertColumn(static_cast<int>(c), PlanListHeading(columns[c]),
                                IsLeftAligned(columns[c]) ? LVCFMT_LEFT : LVCFMT_RIGHT, ColumnWidth(c));
        }
        m_shownColumns = columns;
        m_list.SetRedraw(TRUE);
        m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int width = ColumnWidth(c);
            if (width != m_list.GetColumnWidth(static_cast<int>(c))) {
                m_list.SetColumnWidth(static_cast<int>(c), width);
            }
        }
    }
    // As wide as its columns, the scroll bar and the border.
    m_nListWidth = ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        m_nListWidth += m_widths[c].second;
    }
}

// A column's width: its heading's and its widest cell's, with room around
// them; measured again only when the widest text changes.
int CPlanDlg::ColumnWidth(std::size_t column) {
    std::string widest = m_model.WidestText(column);
    // Digits as wide as the font's widest, so that any amount of as many digits fits.
    for (char& ch : widest) {
        if (ch >= '0' && ch <= '9') {
            ch = static_cast<char>('0' + m_nWidestDigit);
        }
    }
    std::pair<std::string, int>& cached = m_widths[column];
    if (cached.second == 0 || cached.first != widest) {
        const int padding = 2 * AfxScaleForDpi(kCellPadding, m_nFontDpi);
        const int text = std::max(TextWidth(PlanListHeading(m_model.Columns()[column])), TextWidth(widest));
        cached = {widest, ::MulDiv(text + padding, int(m_nDpi), int(m_nFontDpi))};
    }
    return cached.second;
}

int CPlanDlg::TextWidth(const std::string& text) {
    CClientDC dc(&m_list);
    CScopedSelect font(dc, reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
    return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
}

void CPlanDlg::ShowChart() {
    std::vector<PlanChartYear> years = m_model.ChartYears();
    const double loan = static_cast<double>(m_plan.loan) / 100;
    if (years != m_chart.GetYears() || loan != m_chart.GetLoan()) {
        m_chart.SetYears(std::move(years), loan);
    }
    // Calendar years along the axis when the plan has dates.
    const std::optional<loan::Date>& first = m_dated.calendar.firstPayment;
    m_chart.SetCalendar(first ? PlanChartCalendar{first->year, first->month - 1} : PlanChartCalendar{});
    m_chart.SetMarks(m_scenarioPlan && !m_plan.rows.empty() ? ScenarioChartMarks(*m_scenarioPlan)
                                                            : std::vector<PlanChartMark>{});
}

void CPlanDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
    if ((item.mask & LVIF_TEXT) == 0) {
        return;
    }
    std::string text;
    if (item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < m_model.RowCount() && item.iSubItem >= 0 &&
        static_cast<std::size_t>(item.iSubItem) < m_model.Columns().size()) {
        text = m_model.CellText(static_cast<std::size_t>(item.iItem), static_cast<std::size_t>(item.iSubItem));
    }
    AfxSetDispInfoText(pNMHDR, text);
}

void CPlanDlg::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const auto item = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (item < m_model.RowCount() && m_model.YearIndex(item) % 2 == 1) {
            draw->clrTextBk = kOddYearBack;
        }
    }
}

loan::PlanTable CPlanDlg::Table() const {
    // The command line's columns: the scenario's when there is one, the dates on a calendar.
    return m_scenarioPlan && m_scenarioPlan->fault.problem == loan::ScenarioProblem::None
               ? loan::MakePlanTable(*m_scenarioPlan, m_dated.calendar)
               : loan::MakePlanTable(m_plan, m_dated.calendar);
}

void CPlanDlg::OnExport() {
    if (!m_plan.rows.empty()) {
        ExportPlanCsv(this, Table());
    }
}

void CPlanDlg::OnCopy() {
    if (!m_plan.rows.empty()) {
        CopyPlanTable(this, Table());
    }
}

BOOL CPlanDlg::PreTranslateMessage(MSG* msg) {
    // Ctrl+P prints, wherever the focus is in the window.
    if (msg->message == WM_KEYDOWN && msg->wParam == 'P' && ::GetKeyState(VK_CONTROL) < 0 &&
        ::GetKeyState(VK_MENU) >= 0 && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        if (CWnd* print = GetDlgItem(IDC_PLAN_PRINT); print != nullptr && print->IsWindowEnabled()) {
            OnPrint();
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPlanDlg::OnPrint() {
    if (m_plan.rows.empty()) {
        return;
    }
    std::vector<Printout> printouts(1);
    printouts[0].document = PlanPrintDocument(Today(), m_strHeading, m_section.Inputs(), Table());
    // The chart's own drawing, at the printer's resolution, of the plan as it
    // was when 打印 was pressed: the calculator stays open beside the print
    // dialog, and a change there must not reach the chart but not the table.
    printouts[0].chart = [years = m_chart.GetYears(), loan = m_chart.GetLoan(), marks = m_chart.GetMarks(),
                          calendar = m_chart.GetCalendar()](CDC& dc, const print::Box& box, HFONT font) {
        CPlanChart chart(&ChartNumber);
        chart.SetYears(years, loan);
        chart.SetMarks(marks);
        chart.SetCalendar(calendar);
        chart.DrawOn(dc.GetSafeHdc(), RECT{box.left, box.top, box.right, box.bottom},
                     static_cast<UINT>(dc.GetDeviceCaps(LOGPIXELSX)), font);
    };
    PrintWithDialog(this, m_settings, "还款计划表", "还款计划表", printouts);
}

void CPlanDlg::OnPageSetup() { ChoosePageSetup(this, m_settings, "还款计划表"); }

void CPlanDlg::OnFollowCalculator() {
    m_termYears.reset();
    Refresh();
    GotoDlgCtrl(&m_list);
}

// The list by year or by month; remembered with the window's other values.
void CPlanDlg::OnYearView() {
    const bool years = IsDlgButtonChecked(IDC_PLAN_YEAR_VIEW) == BST_CHECKED;
    m_settings.WriteValue(kYearViewName, years ? "1" : "0");
    m_model.SetView(years ? PlanListView::Years : PlanListView::Months);
    m_list.SetItemCountEx(0, 0);
    Refresh();
}

// ---- the section's notifications ---------------------------------------------

void CPlanDlg::OnBoxChange() { m_section.OnBoxChange(); }
void CPlanDlg::OnKindChange() { m_section.OnKindChange(); }
void CPlanDlg::OnWayChange() { m_section.OnWayChange(); }
void CPlanDlg::OnAddEvent() { m_section.OnAdd(); }
void CPlanDlg::OnChangeEvent() { m_section.OnChange(); }
void CPlanDlg::OnRemoveEvent() { m_section.OnRemove(); }

void CPlanDlg::OnEventSelected(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    m_section.OnEventSelected(pNMHDR);
}

void CPlanDlg::OnEventsClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    m_section.OnEventsClick(pNMHDR);
}

void CPlanDlg::OnEventsKey(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    m_section.OnEventsKey(pNMHDR);
}

// ---- the layout -------------------------------------------------------------

// The section's controls keep the places the template gives them, relative
// to the section's top left corner; the layout moves the section as a whole.
void CPlanDlg::CaptureSection() {
    m_sectionControls.clear();
    CRect bounds;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (std::find(std::begin(kOwnIds), std::end(kOwnIds), id) != std::end(kOwnIds)) {
            continue;
        }
        const CRect r = ChildRect(*this, child);
        bounds = m_sectionControls.empty() ? r
                                           : CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                                   std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom));
        m_sectionControls.emplace_back(child, r);
    }
    for (auto& [child, r] : m_sectionControls) {
        r.OffsetRect(-bounds.left, -bounds.top);
    }
    m_sectionSize = CSize(bounds.Width(), bounds.Height());
}

// What the layout works from at the window's DPI: the template's margins,
// gaps and buttons, the heading font's line height, the list font's digits.
void CPlanDlg::Measure() {
    m_nMargin = DialogUnits(7, 0).Width();
    m_nGap = DialogUnits(4, 0).Width();
    for (int i = 0; i < kPlanButtonCount; ++i) {
        const CRect r = ChildRect(*this, ::GetDlgItem(m_hWnd, kButtonIds[i]));
        m_buttonSizes[i] = CSize(r.Width(), r.Height());
    }
    const CRect follow = ChildRect(*this, ::GetDlgItem(m_hWnd, IDC_PLAN_FOLLOW));
    m_followSize = CSize(follow.Width(), follow.Height());
    const CRect view = ChildRect(*this, ::GetDlgItem(m_hWnd, IDC_PLAN_YEAR_VIEW));
    m_viewSize = CSize(view.Width(), view.Height());
    const CRect files = ChildRect(*this, ::GetDlgItem(m_hWnd, IDC_PLAN_FILES));
    m_filesSize = CSize(files.Width(), files.Height());
    {
        CWnd* heading = GetDlgItem(IDC_PLAN_HEADING);
        CClientDC dc(heading);
        CScopedSelect font(dc, reinterpret_cast<HFONT>(heading->SendMessage(WM_GETFONT)));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        m_nLineHeight = metrics.tmHeight;
    }
    m_hMeasuredFont = reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT));
    int widest = 0;
    for (int digit = 0; digit <= 9; ++digit) {
        const int width = TextWidth(std::string(1, static_cast<char>('0' + digit)));
        if (width > widest) {
            widest = width;
            m_nWidestDigit = digit;
        }
    }
    m_widths.assign(m_widths.size(), {std::string(), 0});

    // Wide enough for the section, high enough for it, the longest heading and some rows.
    const LayoutSize least = PlanWindowMinimumClient(Metrics(kMostHeadingLines));
    CRect minimum(0, 0, least.cx, least.cy);
    ::AdjustWindowRectEx(&minimum, GetStyle(), FALSE, GetExStyle());
    m_minTrack = CSize(minimum.Width(), minimum.Height());
}

PlanWindowMetrics CPlanDlg::Metrics(int headingLines) const {
    const auto scaled = [this](int pixels) { return ::MulDiv(pixels, int(m_nDpi), int(m_nFontDpi)); };
    PlanWindowMetrics m;
    m.margin = m_nMargin;
    m.gap = m_nGap;
    m.headingHeight = headingLines * scaled(m_nLineHeight);
    m.section = {int(m_sectionSize.cx), int(m_sectionSize.cy)};
    m.listWidth = m_nListWidth;
    const CRect least = DialogUnits(160, 60);
    m.listMinimum = {least.Width(), least.Height()};
    m.chartMinimumWidth = DialogUnits(110, 0).Width();
    m.chartPreferredWidth = DialogUnits(170, 0).Width();
    if (m_termYears) {
        m.follow = {int(m_followSize.cx), int(m_followSize.cy)};
    }
    m.view = {int(m_viewSize.cx), int(m_viewSize.cy)};
    m.files = {int(m_filesSize.cx), int(m_filesSize.cy)};
    for (int i = 0; i < kPlanButtonCount; ++i) {
        m.buttons[i] = {int(m_buttonSizes[i].cx), int(m_buttonSizes[i].cy)};
    }
    return m;
}

// Every part to its place; what moved repaints, all of it (a child moved by
// the window is not repainted by its own move).
void CPlanDlg::Arrange() {
    if (m_list.m_hWnd == nullptr || IsIconic()) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const PlanWindowLayout layout =
        LayoutPlanWindow(LayoutSize{client.Width(), client.Height()}, Metrics(std::max(1, m_nHeadingLines)));
    CChildPlacement placement(m_hWnd, static_cast<int>(m_sectionControls.size()) + 8);
    placement.Place(::GetDlgItem(m_hWnd, IDC_PLAN_HEADING), layout.heading, true);
    for (const auto& [child, r] : m_sectionControls) {
        placement.Place(child,
                        LayoutRect{layout.section.left + r.left, layout.section.top + r.top,
                                   layout.section.left + r.right, layout.section.top + r.bottom},
                        (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0);
    }
    placement.Place(m_list.m_hWnd, layout.list, true);
    placement.Place(m_chart.m_hWnd, layout.chart, !layout.chart.IsEmpty());
    placement.Place(::GetDlgItem(m_hWnd, IDC_PLAN_FOLLOW), layout.follow, !layout.follow.IsEmpty());
    placement.Place(::GetDlgItem(m_hWnd, IDC_PLAN_YEAR_VIEW), layout.view, true);
    placement.Place(::GetDlgItem(m_hWnd, IDC_PLAN_FILES), layout.files, !layout.files.IsEmpty());
    for (int i = 0; i < kPlanButtonCount; ++i) {
        placement.Place(::GetDlgItem(m_hWnd, kButtonIds[i]), layout.buttons[i], true);
    }
}

LRESULT CPlanDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    // The dialog manager scales the controls and their font where it does so
    // (per-monitor awareness, version 2); list columns it leaves as they are.
    Default();
    const UINT dpi = LOWORD(wParam);
    if (dpi != 0 && dpi != m_nDpi && m_list.m_hWnd != nullptr) {
        CListCtrl& events = m_section.Events();
        const int columns = events.GetHeaderCtrl()->GetItemCount();
        for (int column = 0; column < columns; ++column) {
            events.SetColumnWidth(column, ::MulDiv(events.GetColumnWidth(column), int(dpi), int(m_nDpi)));
        }
        // Where Windows gave the list a font for the new scale, its texts are
        // measured in it; where it kept the font, they scale with the DPI.
        m_nDpi = dpi;
        if (reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)) != m_hMeasuredFont) {
            m_nFontDpi = dpi;
        }
        CaptureSection();
        Measure();
        ShowColumns();
        m_chart.SetDpi(dpi);
    }
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Arrange();
    return 0;
}

// ---- the place ----------------------------------------------------------------

void CPlanDlg::RestorePlace() {
    // Beside the calculator, every column of the plan in view and the chart,
    // inside the work area, unless a stored place can be used.
    PlaceStoredOrBesideOwner(*this, m_settings, kPlaceNames, m_minTrack, [this](LayoutSize room) {
        return PlanWindowDefaultClient(Metrics(std::max(1, m_nHeadingLines)), m_nTemplateHeight, room);
    });
}

void CPlanDlg::StorePlace() { StoreWindowPlace(*this, m_settings, kPlaceNames); }

#include "window/plan_dlg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/amount_text.h"
#include "framework/clipboard.h"
#include "framework/codepage.h"
#include "framework/commdlg.h"
#include "framework/file.h"
#include "window/plan_text.h"

namespace {

constexpr const char* kCaption = "还款计划表";
// Every second year of the list on a light tint, so that the year boundaries show.
constexpr COLORREF kOddYearBack = RGB(230, 238, 250);
constexpr int kButtonIds[3] = {IDC_PLAN_EXPORT, IDC_PLAN_COPY, IDCANCEL};
// Widths of the list's columns in dialog units.
constexpr int kColumnUnits[kPlanColumns] = {28, 50, 50, 46, 62};
constexpr int kMaxStoredExtent = 16384;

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

PlanWindowLayout LayoutPlanWindow(CSize client, int margin, int headingHeight, int listWidth,
                                  const CSize (&buttons)[3]) {
    PlanWindowLayout layout;
    const int right = std::max(margin, static_cast<int>(client.cx) - margin);
    layout.heading = CRect(margin, margin, right, margin + headingHeight);
    layout.inputs = CRect(margin, layout.heading.bottom, right, layout.heading.bottom);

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
ON_NOTIFY(LVN_GETDISPINFOA, IDC_PLAN_LIST, &CPlanDlg::OnGetDispInfo)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_PLAN_LIST, &CPlanDlg::OnListCustomDraw)
ON_BN_CLICKED(IDC_PLAN_EXPORT, &CPlanDlg::OnExport)
ON_BN_CLICKED(IDC_PLAN_COPY, &CPlanDlg::OnCopy)
END_MESSAGE_MAP()

CPlanDlg::CPlanDlg(CRegStore& settings) : CDialog(IDD), m_settings(settings) {}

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
    for (int i = 0; i < 3; ++i) {
        const CRect r = ChildRect(*this, kButtonIds[i]);
        m_buttonSizes[i] = CSize(r.Width(), r.Height());
    }
    CRect minimum = DialogUnits(m_hWnd, 0, 0, 300, 180);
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
    // For the calculator's own term, its plan from the payment it already has.
    m_plan = m_termYears ? loan::ComputeRepaymentPlan(m_source.inputs.method, m_source.amounts.loanAmount,
                                                      m_source.inputs.d_lilv, *m_termYears)
                         : loan::ComputeRepaymentPlan(m_source);
    SetDlgItemText(IDC_PLAN_HEADING, PlanHeadingText(m_plan).c_str());
    // Every cell may have changed: the whole list repaints, from the rows it
    // shows. Setting the count costs the list a new layout and scroll bar
    // (over 20 ms under Wine): only when the count changes.
    const int count = static_cast<int>(m_plan.rows.size());
    if (m_list.GetItemCount() != count) {
        m_list.SetItemCountEx(count, LVSICF_NOSCROLL);
    }
    m_list.Invalidate(FALSE);
    m_chart.SetYears(PlanChartYears(m_plan), static_cast<double>(m_plan.loan) / 100);
    const BOOL any = !m_plan.rows.empty();
    for (const int id : {IDC_PLAN_EXPORT, IDC_PLAN_COPY}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(any);
        }
    }
}

void CPlanDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    *pResult = 0;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) {
        return;
    }
    item.pszText[0] = '\0';
    if (item.iItem < 0 || item.iItem >= static_cast<int>(m_plan.rows.size())) {
        return;
    }
    const std::string text = PlanCellText(m_plan.rows[static_cast<size_t>(item.iItem)], item.iSubItem);
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::memcpy(item.pszText, text.data(), length);
    item.pszText[length] = '\0';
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
        LayoutPlanWindow(CSize(cx, cy), margin, m_nHeadingHeight, m_nListWidth, m_buttonSizes);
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
    CRect stored;
    LONG* sides[4] = {&stored.left, &stored.top, &stored.right, &stored.bottom};
    bool have = true;
    for (int i = 0; i < 4 && have; ++i) {
        const std::string text = m_settings.ReadValue(kPlaceNames[i]);
        have = text != CRegStore::kReadFailed;
        *sides[i] = loan::ParseLeadingInt(text);
    }
    // A stored place is taken only when it is a sensible size and still on
    // some monitor (a monitor may have gone since).
    const bool usable = have && stored.Width() >= m_minTrack.cx && stored.Height() >= m_minTrack.cy &&
                        stored.Width() <= kMaxStoredExtent && stored.Height() <= kMaxStoredExtent &&
                        ::MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) != nullptr;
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
        ::GetMonitorInfoA(::MonitorFromRect(&owner, MONITOR_DEFAULTTONEAREST), &monitor);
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
    const LONG sides[4] = {r.left, r.top, r.right, r.bottom};
    for (int i = 0; i < 4; ++i) {
        m_settings.WriteValue(kPlaceNames[i], std::to_string(sides[i]));
    }
}

BOOL CPlanDlg::ExportCsv(LPCSTR path) const {
    const std::string bytes = "\xEF\xBB\xBF" + AfxUtf8FromGbk(PlanTableText(m_plan, ','));
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return FALSE;
    }
    const BOOL written = file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return file.Close() && written;
}

BOOL CPlanDlg::CopyToClipboard() { return AfxSetClipboardText(this, PlanTableText(m_plan, '\t')); }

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

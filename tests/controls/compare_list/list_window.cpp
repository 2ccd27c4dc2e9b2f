/*
 * Builds a real list view inside one shared frame window and drives it as the calculator and a
 * user would. Each ListWindow resets the frame's counters, creates and subclasses its own list,
 * and destroys it at the end. Columns are added first, then the rows, which come from the
 * program's own loan code. Clicks go through the message queue, and the texts are read back from
 * the list for comparison.
 */
#include "list_window.h"

#include <stdexcept>

#include "core/comparison.h"
#include "core/installment.h"
#include "window/compare_rows.h"

BEGIN_MESSAGE_MAP(TestFrame, CWnd)
ON_NOTIFY(LVN_COLUMNCLICK, kListId, &TestFrame::OnColumnClick)
ON_NOTIFY(NM_CLICK, kListId, &TestFrame::OnClick)
ON_NOTIFY(NM_DBLCLK, kListId, &TestFrame::OnDoubleClick)
END_MESSAGE_MAP()

WNDPROC ListWindow::s_listProc = nullptr;

TestFrame& TestFrame::Shared() {
    // Never destroyed: it lives as long as the test program.
    static TestFrame* frame = [] {
        // The list view window class must be registered before a ListWindow can create its
        // control.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        auto* f = new TestFrame;
        HWND hwnd = CreateTestWindow("CompareListTestFrame", 0, COLOR_BTNFACE, "Compare list",
                                     WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{20, 20, 380, 320});
        // Subclassing routes the window's messages through the message map, which counts the
        // list's notifications. If this throws, the static stays uninitialised and the next call
        // tries again.
        if (hwnd == nullptr || !f->SubclassWindow(hwnd))
            throw std::runtime_error("no frame window");
        ::SetForegroundWindow(hwnd);
        return f;
    }();
    return *frame;
}

ListWindow::ListWindow(DWORD style, WNDPROC under) : frame(TestFrame::Shared()) {
    frame.columnClicks = 0;
    frame.clicks = 0;
    frame.doubleClicks = 0;
    HWND listWnd = ::CreateWindowExA(
        0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | style, 10, 10, 300, 220,
        frame.m_hWnd, reinterpret_cast<HMENU>(kListId), ::GetModuleHandleA(nullptr), nullptr);
    // Installed before SubclassWindow, `under` sits beneath the list's own window procedure and
    // sees what that passes on. s_listProc keeps the control's original procedure; being static,
    // it holds only the latest one.
    if (listWnd != nullptr && under != nullptr)
        s_listProc =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(listWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(under)));
    if (listWnd == nullptr || !list.SubclassWindow(listWnd))
        throw std::runtime_error("no list window");
    // Tests start with the focus on the frame, not on the list.
    frame.SetFocus();
    list.UpdateWindow();
    PumpMessages();
}

ListWindow::~ListWindow() {
    // A test may already have destroyed the list itself.
    if (list.GetSafeHwnd() != nullptr)
        list.DestroyWindow();
    PumpMessages();
}

void ListWindow::AddCalculatorColumns() {
    CRect client;
    list.GetClientRect(client);
    // The widths fill the client area: at 298 pixels, 40 + 129 + 129 = 298. An odd width leaves
    // one pixel over.
    const int w = client.Width();
    CString spec;
    spec.Format("年数,%d", 40);
    list.AddColumns(spec);
    spec.Format("月付(元),%d", w / 2 - 20);
    list.AddColumns(spec);
    spec.Format("利息(元),%d", w / 2 - 20);
    list.AddColumns(spec);
}

void ListWindow::FillCalculatorRows(double userTerm) {
    const double loanAmount = 350000;
    const loan::InstallmentResult result = loan::ComputeEqualInstallment(loanAmount, 6, userTerm);
    CompareListRows rows(list);
    rows.DeleteAllRows();
    for (double term : loan::ComparisonTerms(userTerm))
        loan::AddInstallmentRow(rows, term, loanAmount, result.monthlyFactor);
    // Shading works on rows already added, so it follows the loop, and Show comes last.
    loan::ShadeComparisonRows(rows);
    rows.Show();
}

std::vector<std::string> ListWindow::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int c = 0; c < list.GetColumnCount(); ++c) texts.push_back(list.GetItemText(row, c).str());
    return texts;
}

std::vector<std::string> ListWindow::Column(int column) const {
    std::vector<std::string> texts;
    for (int r = 0; r < list.GetItemCount(); ++r) texts.push_back(list.GetItemText(r, column).str());
    return texts;
}

void ListWindow::ClickHeading(int item) {
    CCompareHeader& header = list.GetHeader();
    CRect rect;
    header.GetItemRect(item, rect);
    // The middle of the heading keeps clear of the dividers, where a press would start resizing a
    // column. Both messages are queued before pumping, so the release is already waiting when the
    // press is handled.
    const CPoint centre = rect.CenterPoint();
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    header.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
}

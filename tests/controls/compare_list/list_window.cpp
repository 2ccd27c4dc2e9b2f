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

namespace {

const char kFrameClass[] = "CompareListTestFrame";

void RegisterFrameClass() {
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClass;
    ::RegisterClassA(&wc);
    done = true;
}

}  // namespace

void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

WNDPROC ListWindow::s_listProc = nullptr;

TestFrame& TestFrame::Shared() {
    // Never destroyed: it lives as long as the test program.
    static TestFrame* frame = [] {
        RegisterFrameClass();
        auto* f = new TestFrame;
        HWND hwnd = ::CreateWindowExA(0, kFrameClass, "Compare list", WS_POPUP | WS_BORDER | WS_VISIBLE, 20, 20, 360,
                                      300, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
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
    if (listWnd != nullptr && under != nullptr)
        s_listProc =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(listWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(under)));
    if (listWnd == nullptr || !list.SubclassWindow(listWnd))
        throw std::runtime_error("no list window");
    frame.SetFocus();
    list.UpdateWindow();
    PumpMessages();
}

ListWindow::~ListWindow() {
    if (list.GetSafeHwnd() != nullptr)
        list.DestroyWindow();
    PumpMessages();
}

void ListWindow::AddCalculatorColumns() {
    CRect client;
    list.GetClientRect(client);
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
    loan::ShadeComparisonRows(rows);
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
    const CPoint centre = rect.CenterPoint();
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    header.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
}

Capture::Capture(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    MemoryCanvas canvas(m_width, m_height, 0x00FF00FF);
    HDC windowDc = ::GetDC(window);
    ::BitBlt(canvas.Dc(), 0, 0, m_width, m_height, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, windowDc);
    m_pixels.resize(static_cast<size_t>(m_width * m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) m_pixels[static_cast<size_t>(y * m_width + x)] = canvas.At(x, y);
}

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    m_old = ::SelectObject(m_dc, m_bitmap);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

MemoryCanvas::~MemoryCanvas() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF MemoryCanvas::At(int x, int y) const {
    ::GdiFlush();
    const DWORD bgr = m_bits[y * m_width + x];  // 0x00RRGGBB in memory order B, G, R
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

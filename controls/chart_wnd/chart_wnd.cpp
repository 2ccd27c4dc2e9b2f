/*
 * Paints a chart window through a bitmap in memory: OnPaint has the derived class's DrawChart fill
 * it, then copies it to the screen. Size and DPI changes only invalidate the window, so drawing
 * happens in OnPaint alone.
 */
#include "controls/chart_wnd/chart_wnd.h"

#include "framework/gdi.h"

BEGIN_MESSAGE_MAP(CChartWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

void CChartWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    m_nDpi = AfxGetWindowDpi(m_hWnd);
}

void CChartWnd::SetDpi(UINT dpi) {
    if (dpi == 0 || dpi == m_nDpi)
        return;
    m_nDpi = dpi;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

HFONT CChartWnd::ChartFont() const {
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Claims the background as erased, since the copy covers it.
BOOL CChartWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CChartWnd::OnSize(UINT, int, int) { Invalidate(FALSE); }

void CChartWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CSize size(client.Width(), client.Height());
    CDC memory;
    CBitmap bitmap;
    // Without the memory bitmap the chart is drawn straight to the screen.
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy)) {
        DrawChart(dc.GetSafeHdc(), size);
        return;
    }
    const int saved = memory.SaveDC();
    memory.SelectObject(&bitmap);
    DrawChart(memory.GetSafeHdc(), size);
    dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // Takes the bitmap out of the DC before their destructors run.
    memory.RestoreDC(saved);
}

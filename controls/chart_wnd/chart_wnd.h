// What a drawn chart control is as a window, the same for every chart: a
// control over any child window (a static placeholder in a dialog) that
// paints the whole of its client area itself, off screen and copied in one
// go, so that nothing flickers while it is resized or its data change under
// it; the DPI its lines and gaps are drawn at; the font its texts take.
#pragma once

#include "framework/dpi.h"
#include "framework/types.h"
#include "framework/wnd.h"

class CChartWnd : public CWnd {
public:
    // The DPI its lines and gaps are drawn at: the window's when it is bound,
    // then what SetDpi gives (a move to a monitor of another scale). Its text
    // follows its font.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi);

    void PreSubclassWindow() override;

protected:
    // Draws the whole chart, `client` large, from the corner of `dc`.
    virtual void DrawChart(HDC dc, CSize client) = 0;
    // The font set on the window, or the GUI font.
    HFONT ChartFont() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    UINT m_nDpi = kAfxDefaultDpi;
};

// The comparison list's header: marks the sort column with a small 3-D
// triangle and keeps the column widths in an archive.
#pragma once

#include "framework/archive.h"
#include "framework/controls.h"
#include "framework/dpi.h"

class CCompareHeader : public CHeaderCtrl {
public:
    CCompareHeader() = default;
    ~CCompareHeader() override = default;

    // The widths: a 32-bit count, then one 32-bit width per item, in pixels
    // at 96 DPI whatever the header's DPI, so that they mean the same at
    // every scale.
    void Serialize(CArchive& ar) override;
    // Paints an owner-drawn item: its heading and, on the sort item, the mark.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Puts the mark on `item`, pointing up when `ascending` is nonzero. The
    // item becomes owner-drawn and stays so.
    void SetSortMark(int item, BOOL ascending);

    // The DPI the mark is drawn at and the archive's widths are scaled to.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi) { m_nDpi = dpi != 0 ? dpi : kAfxDefaultDpi; }

    int GetSortCol() const { return m_nSortCol; }
    BOOL GetSortAsc() const { return m_bSortAsc; }

protected:
    int m_nSortCol = -1;
    BOOL m_bSortAsc = TRUE;
    UINT m_nDpi = kAfxDefaultDpi;

    DECLARE_MESSAGE_MAP()
};

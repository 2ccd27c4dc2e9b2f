// The comparison list's header: marks the sort column with a small 3-D
// triangle and keeps the column widths in an archive.
#pragma once

#include "framework/archive.h"
#include "framework/controls.h"

class CCompareHeader : public CHeaderCtrl {
public:
    CCompareHeader() = default;
    ~CCompareHeader() override = default;

    // The widths: a 32-bit count, then one 32-bit width per item.
    void Serialize(CArchive& ar) override;
    // Paints an owner-drawn item: its heading and, on the sort item, the mark.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Puts the mark on `item`, pointing up when `ascending` is nonzero. The
    // item becomes owner-drawn and stays so.
    void SetSortMark(int item, BOOL ascending);

    int GetSortCol() const { return m_nSortCol; }
    BOOL GetSortAsc() const { return m_bSortAsc; }

protected:
    int m_nSortCol = -1;
    BOOL m_bSortAsc = TRUE;

    DECLARE_MESSAGE_MAP()
};

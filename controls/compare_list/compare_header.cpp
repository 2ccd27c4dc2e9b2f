/*
 * Paints the header's owner-drawn items and stores the column widths. SetSortMark records the sort
 * column and direction and makes that item owner-drawn; DrawItem later reads this state, with the
 * DPI, to paint the face, the heading and the triangle. An item marked earlier still comes through
 * DrawItem, but without a triangle, as its index no longer matches. Serialize converts widths with
 * the same DPI, so that has to be set before widths are stored or loaded.
 */
#include "controls/compare_list/compare_header.h"

BEGIN_MESSAGE_MAP(CCompareHeader, CHeaderCtrl)
END_MESSAGE_MAP()

void CCompareHeader::SetSortMark(int item, BOOL ascending) {
    // Recorded before the window check, so the sort state holds without a window too.
    m_nSortCol = item;
    m_bSortAsc = ascending;
    if (m_hWnd == nullptr)
        return;

    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    // The present format is read first, because SetItem replaces all of it and the heading's
    // alignment would be lost.
    GetItem(item, &hdi);
    hdi.fmt |= HDF_OWNERDRAW;
    SetItem(item, &hdi);
    // The whole header is repainted, since the item marked before must lose its triangle.
    Invalidate(TRUE);
}

void CCompareHeader::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const CRect item(lpDrawItemStruct->rcItem);
    const int R = item.right;
    const int B = item.bottom;
    // The mark's size follows the header's height, which follows its font;
    // its one- and two-pixel steps and its lines follow the DPI.
    const int o = item.Height() / 4;
    const int p1 = AfxScaleForDpi(1, m_nDpi);
    const int p2 = AfxScaleForDpi(2, m_nDpi);
    const bool isSortItem = static_cast<int>(lpDrawItemStruct->itemID) == m_nSortCol;

    CDCHandle dc(lpDrawItemStruct->hDC);
    // Nothing drawn leaves the item (the heading is drawn without clipping).
    CRgn itemRegion;
    itemRegion.CreateRectRgnIndirect(item);
    const CScopedClip clipped(dc, itemRegion);

    CBrush face(::GetSysColor(COLOR_BTNFACE));
    dc.FillRect(item, &face);

    char text[256] = {};
    HDITEMA hdi{};
    hdi.mask = HDI_TEXT | HDI_FORMAT;
    hdi.pszText = text;
    // One less than the buffer, whose last byte stays zero.
    hdi.cchTextMax = 255;
    GetItem(static_cast<int>(lpDrawItemStruct->itemID), &hdi);

    const UINT kFlagsLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    UINT flags = kFlagsLeft;
    if (hdi.fmt & HDF_CENTER)
        flags = kFlagsLeft | DT_CENTER;
    else if (hdi.fmt & HDF_RIGHT)
        flags = kFlagsLeft | DT_RIGHT;

    CRect textRect = item;
    // Exactly "pressed": the heading moves with the button face.
    if (lpDrawItemStruct->itemState == ODS_SELECTED) {
        // The text is centred vertically, so moving only the top by two pixels lowers it by one.
        textRect.left += p1;
        textRect.right += p1;
        textRect.top += p2;
    }
    // At a height of 24, `o` is 6 and the heading ends 24 pixels before the right edge, clear of
    // the triangle, which reaches back to R - 20 at 96 DPI.
    if (isSortItem)
        textRect.right -= 3 * o;
    textRect.left += o;
    textRect.right -= o;
    if (textRect.left < textRect.right)
        dc.DrawText(text, -1, textRect, flags);

    if (isSortItem) {
        // The mark's lit sides, then its shaded ones.
        CPen light(PS_SOLID, p1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen dark(PS_SOLID, p1, ::GetSysColor(COLOR_BTNSHADOW));
        // The y values count from 0, so the item's top is taken to be 0. At height 24 and 96 DPI
        // the upward mark has its tip near (R - 12, 6) and its base at y 17.
        if (m_bSortAsc) {
            {
                const CScopedSelect selected(dc, light);
                dc.MoveTo(R - 2 * o, o);
                dc.LineTo(R - o, B - o - p1);
                dc.LineTo(R - 3 * o - p2, B - o - p1);
            }
            const CScopedSelect selected(dc, dark);
            dc.MoveTo(R - 3 * o - p1, B - o - p1);
            dc.LineTo(R - 2 * o, o - p1);
        } else {
            {
                // Pointing down, only the right side is lit; the left side and the top edge are
                // shaded.
                const CScopedSelect selected(dc, light);
                dc.MoveTo(R - o - p1, o);
                dc.LineTo(R - 2 * o - p1, B - o);
            }
            const CScopedSelect selected(dc, dark);
            dc.MoveTo(R - 2 * o - p2, B - o);
            dc.LineTo(R - 3 * o - p1, o);
            dc.LineTo(R - o - p1, o);
        }
    }
}

void CCompareHeader::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const int count = GetItemCount();
        if (count == -1)
            return;
        ar << count;
        for (int i = 0; i < count; ++i) {
            HDITEMA hdi{};
            hdi.mask = HDI_WIDTH;
            GetItem(i, &hdi);
            // A column 150 pixels wide at 144 DPI is stored as 100.
            ar << AfxUnscaleForDpi(hdi.cxy, m_nDpi);
        }
        return;
    }

    int count = 0;
    ar >> count;
    // On a different item count no width changes, and the stored widths are left unread.
    if (ar.IsBad() || count != GetItemCount())
        return;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        ar >> width;
        // A short archive ends the widths; the rest keep theirs.
        if (ar.IsBad())
            return;
        HDITEMA hdi{};
        // With only the width in the mask, the item's text and owner-drawn format stay as they
        // are.
        hdi.mask = HDI_WIDTH;
        hdi.cxy = AfxScaleForDpi(width, m_nDpi);
        SetItem(i, &hdi);
    }
}

#include "controls/compare_list/compare_header.h"

BEGIN_MESSAGE_MAP(CCompareHeader, CHeaderCtrl)
END_MESSAGE_MAP()

void CCompareHeader::SetSortMark(int item, BOOL ascending) {
    m_nSortCol = item;
    m_bSortAsc = ascending;
    if (m_hWnd == nullptr)
        return;

    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    GetItem(item, &hdi);
    hdi.fmt |= HDF_OWNERDRAW;
    SetItem(item, &hdi);
    Invalidate(TRUE);
}

void CCompareHeader::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const CRect item(lpDrawItemStruct->rcItem);
    const int R = item.right;
    const int B = item.bottom;
    const int o = item.Height() / 4;
    const bool isSortItem = static_cast<int>(lpDrawItemStruct->itemID) == m_nSortCol;

    CDCHandle dc(lpDrawItemStruct->hDC);
    const int saved = dc.SaveDC();

    {
        // The DC keeps its own copy of the clip region.
        CRgn clip;
        clip.CreateRectRgnIndirect(item);
        dc.SelectClipRgn(&clip);
    }

    CBrush face(::GetSysColor(COLOR_BTNFACE));
    dc.FillRect(item, &face);

    char text[256] = {};
    HDITEMA hdi{};
    hdi.mask = HDI_TEXT | HDI_FORMAT;
    hdi.pszText = text;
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
        textRect.left += 1;
        textRect.right += 1;
        textRect.top += 2;
    }
    if (isSortItem)
        textRect.right -= 3 * o;
    textRect.left += o;
    textRect.right -= o;
    if (textRect.left < textRect.right)
        dc.DrawText(text, -1, textRect, flags);

    if (isSortItem) {
        CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CScopedSelect selected(dc, light);
        if (m_bSortAsc) {
            dc.MoveTo(R - 2 * o, o);
            dc.LineTo(R - o, B - o - 1);
            dc.LineTo(R - 3 * o - 2, B - o - 1);
            dc.SelectObject(&dark);
            dc.MoveTo(R - 3 * o - 1, B - o - 1);
            dc.LineTo(R - 2 * o, o - 1);
        } else {
            dc.MoveTo(R - o - 1, o);
            dc.LineTo(R - 2 * o - 1, B - o);
            dc.SelectObject(&dark);
            dc.MoveTo(R - 2 * o - 2, B - o);
            dc.LineTo(R - 3 * o - 1, o);
            dc.LineTo(R - o - 1, o);
        }
    }

    dc.RestoreDC(saved);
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
            ar << hdi.cxy;
        }
        return;
    }

    int count = 0;
    ar >> count;
    if (ar.IsBad() || count != GetItemCount())
        return;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        ar >> width;
        // A short archive ends the widths; the rest keep theirs.
        if (ar.IsBad())
            return;
        HDITEMA hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = width;
        SetItem(i, &hdi);
    }
}

#include "controls/compare_list/compare_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// atoi's reading of a text (leading white space, a sign, decimal digits), with
// values beyond 32 bits held at INT_MIN / INT_MAX instead of overflowing.
int ReadInt(std::string_view text) {
    const std::string terminated(text);
    return static_cast<int>(std::clamp<long long>(std::strtoll(terminated.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

}  // namespace

std::vector<ColumnSpecEntry> ParseColumnSpec(std::string_view spec) {
    std::vector<ColumnSpecEntry> columns;
    size_t pos = 0;
    for (;;) {
        const size_t comma = spec.find(',', pos);
        if (comma == std::string_view::npos)
            return columns;
        const size_t semicolon = spec.find(';', comma + 1);
        const size_t end = semicolon == std::string_view::npos ? spec.size() : semicolon;
        ColumnSpecEntry column;
        column.name = std::string(spec.substr(pos, comma - pos));
        column.width = ReadInt(spec.substr(comma + 1, end - comma - 1));
        columns.push_back(std::move(column));
        pos = semicolon == std::string_view::npos ? spec.size() : semicolon + 1;
    }
}

BEGIN_MESSAGE_MAP(CCompareList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CCompareList::OnColumnClick)
ON_WM_DESTROY()
ON_WM_PAINT()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CCompareList::OnCustomDraw)
ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, &CCompareList::OnItemChanged)
ON_WM_SYSCOLORCHANGE()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SETREDRAW, &CCompareList::OnSetRedraw)
END_MESSAGE_MAP()

CCompareList::CCompareList() { ReadSystemColors(); }

CCompareList::~CCompareList() = default;

void CCompareList::ReadSystemColors() {
    m_crBack = ::GetSysColor(COLOR_WINDOW);
    m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crSelBack = ::GetSysColor(COLOR_HIGHLIGHT);
    m_crSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
}

void CCompareList::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    m_nDpi = AfxGetWindowDpi(m_hWnd);
    const HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header != nullptr)
        m_header.SubclassWindow(header);
    m_header.SetDpi(m_nDpi);
}

void CCompareList::SetDpi(UINT dpi) {
    if (dpi == 0 || dpi == m_nDpi)
        return;
    if (m_hWnd != nullptr) {
        for (int column = 0; column < GetHeaderItemCount(); ++column)
            SetColumnWidth(column, ::MulDiv(GetColumnWidth(column), int(dpi), int(m_nDpi)));
    }
    m_nDpi = dpi;
    m_header.SetDpi(dpi);
    if (m_hWnd != nullptr)
        Invalidate();
}

// ---- columns and rows ----------------------------------------------------

BOOL CCompareList::AddColumns(const CString& spec) {
    // Every row has exactly the cells of the columns it was made with.
    if (GetItemCount() > 0)
        return FALSE;
    for (const ColumnSpecEntry& column : ParseColumnSpec(spec.GetString())) {
        const int index = m_nColumns;
        ++m_nColumns;
        if (InsertColumn(index, column.name.c_str(), LVCFMT_LEFT, column.width, -1) == -1)
            return FALSE;
    }
    return TRUE;
}

int CCompareList::AddRow(const std::vector<std::string>& texts) {
    if (m_nColumns == 0 || texts.size() != static_cast<size_t>(m_nColumns))
        return -1;

    auto data = std::make_unique<RowData>();
    data->texts.reserve(texts.size());
    for (const std::string& text : texts) {
        // The list holds the text up to its first zero byte, and so does the copy.
        data->texts.emplace_back(text.c_str());
    }
    data->textColors.assign(texts.size(), m_crText);
    data->backColors.assign(texts.size(), m_crBack);
    return InsertRow(std::move(data));
}

int CCompareList::InsertRow(std::unique_ptr<RowData> data) {
    // One message makes the row with its first text and its data; every
    // message to the list, and each change notification it sends back, is
    // a round through the window system.
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = GetItemCount();
    item.pszText = const_cast<LPSTR>(data->texts[0].c_str());
    item.lParam = reinterpret_cast<LPARAM>(data.get());
    const int row = InsertItem(&item);
    if (row == -1)
        return -1;
    const std::vector<std::string>& texts = data->texts;
    m_rowData.push_back(std::move(data));
    // The other cells of a new row are empty already.
    for (size_t c = 1; c < texts.size(); ++c) {
        if (!texts[c].empty())
            SetItemText(row, static_cast<int>(c), texts[c].c_str());
    }
    return row;
}

bool CCompareList::ShowRows(std::vector<RowData> rows) {
    const size_t columns = static_cast<size_t>(m_nColumns);
    for (RowData& row : rows) {
        if (columns == 0 || row.texts.size() != columns || row.textColors.size() != columns ||
            row.backColors.size() != columns)
            return false;
        for (std::string& text : row.texts) text = text.c_str();
    }

    // As rows made anew: none selected or focused, the first in view.
    if (GetNextItem(-1, LVNI_SELECTED) != -1 || GetNextItem(-1, LVNI_FOCUSED) != -1)
        SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (GetSelectionMark() != -1)
        SetSelectionMark(-1);
    if (GetTopIndex() > 0)
        EnsureVisible(0, FALSE);

    for (int row = GetItemCount() - 1; row >= static_cast<int>(rows.size()); --row) {
        FreeRowData(row);
        DeleteItem(row);
    }
    const int kept = GetItemCount();
    CRect changed;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        if (row < kept && RowAt(row) != nullptr)
            UpdateRow(row, rows[r], changed);
        else if (row >= kept)
            InsertRow(std::make_unique<RowData>(std::move(rows[r])));
    }
    // One repaint for every cell that changed; the header keeps its pixels.
    if (!changed.IsRectEmpty())
        InvalidateRect(changed, TRUE);
    return true;
}

void CCompareList::UpdateRow(int row, RowData& next, CRect& changed) {
    RowData& shown = *RowAt(row);
    for (int column = 0; column < m_nColumns; ++column) {
        const auto c = static_cast<size_t>(column);
        const bool textChanges = shown.texts[c] != next.texts[c];
        if (textChanges && !SetItemText(row, column, next.texts[c].c_str()))
            next.texts[c] = shown.texts[c];  // the list kept its text, and so does the copy
        if (textChanges || shown.textColors[c] != next.textColors[c] || shown.backColors[c] != next.backColors[c]) {
            CRect cell;
            if (GetCellRect(row, column, LVIR_BOUNDS, cell))
                changed.UnionRect(changed, cell);
        }
    }
    shown.texts = std::move(next.texts);
    shown.textColors = std::move(next.textColors);
    shown.backColors = std::move(next.backColors);
    shown.key = next.key;
}

CCompareList::RowData* CCompareList::RowAt(int row) const { return reinterpret_cast<RowData*>(GetItemData(row)); }

const CCompareList::RowData* CCompareList::GetRowData(int row) const {
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return RowAt(row);
}

void CCompareList::FreeRowData(int row) {
    RowData* data = RowAt(row);
    if (data == nullptr)
        return;
    auto owned = std::find_if(m_rowData.begin(), m_rowData.end(),
                              [data](const std::unique_ptr<RowData>& p) { return p.get() == data; });
    if (owned != m_rowData.end()) {
        std::swap(*owned, m_rowData.back());
        m_rowData.pop_back();
    }
    SetItemData(row, 0);
}

BOOL CCompareList::SetCellText(int row, int column, LPCSTR text) {
    if (text == nullptr)
        text = "";
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= m_nColumns)
        return FALSE;
    if (!SetItemText(row, column, text))
        return FALSE;
    RowData* data = RowAt(row);
    if (data != nullptr && static_cast<size_t>(column) < data->texts.size())
        data->texts[static_cast<size_t>(column)] = text;
    return TRUE;
}

bool CCompareList::SetCellText(int row, int column, const std::string& text) {
    return SetCellText(row, column, text.c_str()) != FALSE;
}

bool CCompareList::DeleteAllRows() {
    // The rows go at once, then their data: nothing points into it any more,
    // and no row's data has to be unhooked one message at a time.
    if (!DeleteAllItems())
        return false;
    m_rowData.clear();
    return true;
}

// ---- cell colours and rectangles -------------------------------------------

int CCompareList::GetHeaderItemCount() const {
    if (m_header.GetSafeHwnd() == nullptr)
        return 0;
    return m_header.GetItemCount();
}

bool CCompareList::IsCell(int row, int column) const {
    return row >= 0 && row < GetItemCount() && column >= 0 && column < GetHeaderItemCount();
}

void CCompareList::SetCellColors(int row, int column, COLORREF text, COLORREF back) {
    if (!IsCell(row, column))
        return;
    RowData* data = RowAt(row);
    if (data != nullptr && static_cast<size_t>(column) < data->textColors.size()) {
        data->textColors[static_cast<size_t>(column)] = text == kDefaultCellColor ? m_crText : text;
        data->backColors[static_cast<size_t>(column)] = back == kDefaultCellColor ? m_crBack : back;
    }
    RepaintCell(row, column);
}

void CCompareList::RepaintCell(int row, int column) {
    // A list that is not shown, or whose redraw is switched off, has nothing
    // to repaint; it is painted whole when shown or when redraw comes back on.
    if (!m_bRedraw || !IsWindowVisible())
        return;
    if (!IsCell(row, column))
        return;
    CRect rect;
    if (!GetCellRect(row, column, LVIR_BOUNDS, rect))
        return;
    InvalidateRect(rect, TRUE);
    UpdateWindow();
}

BOOL CCompareList::GetCellRect(int row, int column, int code, CRect& rect) {
    if (!IsCell(row, column))
        return FALSE;
    BOOL result = GetSubItemRect(row, column, code, rect);
    // The list's rectangle of column 0 spans the whole row.
    if (column == 0 && GetHeaderItemCount() >= 2) {
        CRect next;
        result = GetCellRect(row, 1, LVIR_BOUNDS, next);
        rect.right = next.left;
    }
    return result;
}

LRESULT CCompareList::OnSetRedraw(WPARAM wParam, LPARAM) {
    m_bRedraw = wParam != 0;
    return Default();
}

void CCompareList::OnSysColorChange() {
    Default();
    ReadSystemColors();
}

void CCompareList::OnDestroy() {
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) FreeRowData(row);
    Default();
}

// ---- sorting -------------------------------------------------------------

void CCompareList::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const NMLISTVIEW* click = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    const int column = click->iSubItem;
    const BOOL ascending = column == m_nSortCol ? (m_bSortAsc ? FALSE : TRUE) : TRUE;
    SortColumn(column, ascending);
    *pResult = 0;
}

void CCompareList::SortColumn(int column, BOOL ascending) {
    m_bSortAsc = ascending;
    m_nSortCol = column;
    m_header.SetSortMark(column, ascending);
    SortItems(&CCompareList::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

namespace {

// The row's text in `column`; a column the row has no cell for reads as empty.
LPCSTR SortText(LPARAM itemData, int column) {
    const auto* data = reinterpret_cast<const CCompareList::RowData*>(itemData);
    if (data == nullptr || column < 0 || static_cast<size_t>(column) >= data->texts.size())
        return "";
    return data->texts[static_cast<size_t>(column)].c_str();
}

int CompareTexts(LPCSTR a, LPCSTR b) { return AfxCompareGbk(a, b); }

int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Bytes [first, first + count) of `text`, as far as the text reaches.
int DatePart(LPCSTR text, size_t first, size_t count) {
    const std::string_view all(text);
    if (first >= all.size())
        return 0;
    return ReadInt(all.substr(first, count));
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int CALLBACK CCompareList::CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    const auto* list = reinterpret_cast<const CCompareList*>(lParamSort);
    LPCSTR t1 = SortText(lParam1, list->m_nSortCol);
    LPCSTR t2 = SortText(lParam2, list->m_nSortCol);

    // The kind of comparison follows the first text alone.
    int (*compare)(LPCSTR, LPCSTR) = &CompareTexts;
    if (IsAllDigits(t1))
        compare = &CompareNumbers;
    else if (IsDateText(t1))
        compare = &CompareDates;

    return list->m_bSortAsc ? compare(t1, t2) : compare(t2, t1);
}

bool CCompareList::IsAllDigits(LPCSTR text) {
    for (; *text != '\0'; ++text) {
        if (!IsAsciiDigit(*text))
            return false;
    }
    return true;
}

int CCompareList::CompareNumbers(LPCSTR a, LPCSTR b) { return Sign(ReadInt(a), ReadInt(b)); }

BOOL CCompareList::IsDateText(LPCSTR text) {
    if (std::strlen(text) != 10)
        return FALSE;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!IsAsciiDigit(text[i]))
            return FALSE;
    }
    return text[2] == '/' && text[5] == '/';
}

int CCompareList::CompareDates(LPCSTR a, LPCSTR b) {
    if (const int years = Sign(DatePart(a, 6, 4), DatePart(b, 6, 4)))
        return years;
    if (const int months = Sign(DatePart(a, 3, 2), DatePart(b, 3, 2)))
        return months;
    return Sign(DatePart(a, 0, 2), DatePart(b, 0, 2));
}

// ---- painting and the mouse ----------------------------------------------

void CCompareList::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            *pResult = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT:
            *pResult = CDRF_NOTIFYSUBITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const int row = static_cast<int>(draw->nmcd.dwItemSpec);
            const int column = draw->iSubItem;
            COLORREF text = m_crText;
            COLORREF back = m_crBack;
            const auto* data = reinterpret_cast<const RowData*>(draw->nmcd.lItemlParam);
            if (data != nullptr && column >= 0 && static_cast<size_t>(column) < data->textColors.size()) {
                text = data->textColors[static_cast<size_t>(column)];
                back = data->backColors[static_cast<size_t>(column)];
            }
            draw->clrText = text;
            draw->clrTextBk = back;

            CRect rect;
            GetCellRect(row, column, LVIR_BOUNDS, rect);
            // Focus plays no part: a selected row looks the same either way.
            if (GetItemState(row, LVIS_SELECTED)) {
                text = m_crSelText;
                back = m_crSelBack;
            }
            CDCHandle dc(draw->nmcd.hdc);
            DrawCell(row, column, &dc, text, back, rect);
            *pResult = CDRF_SKIPDEFAULT;
            break;
        }
        default:
            break;
    }
}

BOOL CCompareList::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // The list repaints a selection change from its label on, a few pixels
    // into the row, while the cells are painted from the row's left edge:
    // the whole row is painted anew instead.
    const bool selection = (change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED);
    CRect row;
    if (selection && change->iItem >= 0 && GetItemRect(change->iItem, row, LVIR_BOUNDS))
        InvalidateRect(row, TRUE);
    *pResult = 0;
    return FALSE;  // the parent hears of the change as well
}

void CCompareList::DrawCell(int row, int column, CDC* pDC, COLORREF text, COLORREF back, const CRect& rect) {
    pDC->FillSolidRect(rect, back);

    const CString cellText = GetItemText(row, column);
    if (cellText.IsEmpty())
        return;

    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.GetItem(column, &hdi);
    UINT flags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    switch (hdi.fmt & HDF_JUSTIFYMASK) {
        case HDF_CENTER:
            flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
            break;
        case HDF_LEFT:
            flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
            break;
        default:
            break;
    }

    CRect textRect = rect;
    textRect.left += AfxScaleForDpi(3, m_nDpi);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    pDC->SetBkColor(back);
    pDC->DrawText(cellText, cellText.GetLength(), textRect, flags);
}

void CCompareList::OnPaint() {
    // The list paints itself here; the custom-draw notifications arrive meanwhile.
    Default();
    CPaintDC dc(this);
}

// Left presses and double clicks never reach the list: no selection, no focus.
void CCompareList::OnLButtonDown(UINT, CPoint) {}

void CCompareList::OnLButtonDblClk(UINT, CPoint) {}

void CCompareList::OnRButtonDown(UINT, CPoint) { Default(); }

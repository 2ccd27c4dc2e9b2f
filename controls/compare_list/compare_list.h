// The comparison list: a report-view list whose columns come from one text,
// whose every cell has its own text and background colour, which paints its
// cells itself and sorts by a clicked heading.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/compare_list/compare_header.h"
#include "framework/controls.h"
#include "framework/dpi.h"

// One column of a column text "name,width;name,width;...".
struct ColumnSpecEntry {
    std::string name;
    int width = 0;
};

// The columns of `spec`, in text order. A name runs from the start of its pair
// to the first ',' (it may hold ';'); the width is read as atoi reads the text
// up to the next ';' or the end. A last part without a ',' is no column.
std::vector<ColumnSpecEntry> ParseColumnSpec(std::string_view spec);

class CCompareList : public CListCtrl {
public:
    // A cell colour that stands for the list's default of the moment.
    static constexpr COLORREF kDefaultCellColor = static_cast<COLORREF>(-1);

    // What each row carries as its item data: a copy of every cell text and
    // the colours of every cell, one entry per column, and what the row stands
    // for, as whoever shows the rows says (the calculator: the row's term in
    // years, which its text shows rounded); 0 for a row made by AddRow.
    struct RowData {
        std::vector<std::string> texts;
        std::vector<COLORREF> textColors;
        std::vector<COLORREF> backColors;
        double key = 0;
    };

    CCompareList();
    ~CCompareList() override;

    // Appends the columns of a column text, its widths in the list's pixels
    // (the caller scales them to the list's DPI). 1 when every column was inserted
    // (also when the text has none), 0 when an insertion failed (the columns
    // before it stay) or when the list already holds rows.
    BOOL AddColumns(const CString& spec);

    // Appends a row of exactly one text per column; the new row's index, or -1
    // when the count is wrong, there are no columns or the list refused it.
    int AddRow(const std::vector<std::string>& texts);
    template <class... More>
    int AddRow(LPCSTR first, More... more) {
        return AddRow(std::vector<std::string>{TextOrEmpty(first), TextOrEmpty(more)...});
    }

    // Shows `rows`, in order, each with one text and one colour pair per
    // column (no kDefaultCellColor), as DeleteAllRows and AddRow, SetCellText
    // and SetCellColors for each would: no row selected or focused, the first
    // row in view, the sort column and its mark as they were. But the rows
    // change in place and nothing is painted here: the cells whose text or
    // colours change are repainted, together, when the list next paints.
    // false, and nothing changed, when a row has not one entry per column.
    bool ShowRows(std::vector<RowData> rows);

    BOOL SetCellText(int row, int column, LPCSTR text);
    bool SetCellText(int row, int column, const std::string& text);
    // Removes every row and its data; the sort state and the mark stay.
    bool DeleteAllRows();
    // kDefaultCellColor (-1) stands for the default of this moment. Repaints
    // the cell at once.
    void SetCellColors(int row, int column, COLORREF text, COLORREF back);
    void RepaintCell(int row, int column);
    // Column 0 ends where column 1 begins. 0 when the cell does not exist.
    BOOL GetCellRect(int row, int column, int code, CRect& rect);
    // Sorts by `column`, ascending when `ascending` is nonzero, and marks it.
    void SortColumn(int column, BOOL ascending);

    int GetRowCount() const { return GetItemCount(); }

    // The comparisons the sort chooses from.
    static int CALLBACK CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    static bool IsAllDigits(LPCSTR text);
    static int CompareNumbers(LPCSTR a, LPCSTR b);
    static BOOL IsDateText(LPCSTR text);
    static int CompareDates(LPCSTR a, LPCSTR b);

    // The DPI the list and its header draw at: the window's when it is bound,
    // then what SetDpi gives. SetDpi scales the columns' widths and the
    // header's with it (a move to a monitor of another scale) and repaints.
    UINT GetDpi() const { return m_nDpi; }
    void SetDpi(UINT dpi);

    CCompareHeader& GetHeader() { return m_header; }
    int GetColumnCount() const { return m_nColumns; }
    int GetSortCol() const { return m_nSortCol; }
    BOOL GetSortAsc() const { return m_bSortAsc; }
    COLORREF GetDefaultTextColor() const { return m_crText; }
    COLORREF GetDefaultBackColor() const { return m_crBack; }
    COLORREF GetSelectedTextColor() const { return m_crSelText; }
    COLORREF GetSelectedBackColor() const { return m_crSelBack; }
    // The row's data (its item data), or null.
    const RowData* GetRowData(int row) const;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSysColorChange();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSetRedraw(WPARAM wParam, LPARAM lParam);

    void DrawCell(int row, int column, CDC* pDC, COLORREF text, COLORREF back, const CRect& rect);

    CCompareHeader m_header;
    int m_nColumns = 0;
    int m_nSortCol = -1;
    BOOL m_bSortAsc = TRUE;
    // The list's own redraw flag, as the last WM_SETREDRAW set it.
    bool m_bRedraw = true;
    UINT m_nDpi = kAfxDefaultDpi;
    COLORREF m_crText;
    COLORREF m_crBack;
    COLORREF m_crSelBack;
    COLORREF m_crSelText;

    DECLARE_MESSAGE_MAP()

private:
    static std::string TextOrEmpty(LPCSTR text) { return text ? text : ""; }
    // Appends a row with `data` as its item data; its index, or -1.
    int InsertRow(std::unique_ptr<RowData> data);
    // The row shows `next` from now on; what changes joins `changed`.
    void UpdateRow(int row, RowData& next, CRect& changed);
    void ReadSystemColors();
    RowData* RowAt(int row) const;
    void FreeRowData(int row);
    int GetHeaderItemCount() const;
    bool IsCell(int row, int column) const;

    // Owns every row's data; each row's item data points into it.
    std::vector<std::unique_ptr<RowData>> m_rowData;
};

// ShowRows: the rows shown in place of the list's, as a rebuild would leave
// them, with only the cells that change repainted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_window.h"

namespace {

constexpr COLORREF kShadedText = 0x00FA0000;
constexpr COLORREF kShadedBack = 0x00C0C0C0;

// `count` rows of the calculator's three columns, every second one shaded;
// `variant` changes every text.
std::vector<CCompareList::RowData> Rows(int count, int variant, COLORREF text, COLORREF back) {
    std::vector<CCompareList::RowData> rows;
    for (int r = 0; r < count; ++r) {
        CCompareList::RowData row;
        const std::string n = std::to_string(r);
        const std::string v = std::to_string(variant);
        row.texts = {n, "2098." + v + n, "40,5433." + v + n};
        const bool shaded = r % 2 == 1;
        row.textColors.assign(3, shaded ? kShadedText : text);
        row.backColors.assign(3, shaded ? kShadedBack : back);
        row.key = 100 * variant + r;
        rows.push_back(row);
    }
    return rows;
}

class ShowingRows : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddCalculatorColumns();
        w.FillCalculatorRows();
        PaintAll();
    }
    std::vector<CCompareList::RowData> Rows(int count, int variant) const {
        return ::Rows(count, variant, w.list.GetDefaultTextColor(), w.list.GetDefaultBackColor());
    }
    void PaintAll() {
        ::RedrawWindow(w.list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    HWND Header() { return w.list.GetHeader().m_hWnd; }
    // What is waiting to be painted in the list (empty when nothing).
    CRect Due() const {
        CRect due;
        if (!::GetUpdateRect(w.list.m_hWnd, &due, FALSE))
            due.SetRectEmpty();
        return due;
    }
    // Every row as the list and its copies hold it.
    void ExpectShown(const std::vector<CCompareList::RowData>& rows) {
        ASSERT_EQ(w.list.GetItemCount(), static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const int row = static_cast<int>(r);
            EXPECT_EQ(w.RowTexts(row), rows[r].texts);
            const CCompareList::RowData* data = w.list.GetRowData(row);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->texts, rows[r].texts);
            EXPECT_EQ(data->textColors, rows[r].textColors);
            EXPECT_EQ(data->backColors, rows[r].backColors);
            EXPECT_EQ(data->key, rows[r].key);
        }
    }
    ListWindow w;
};

// Fewer, as many and more rows than the list holds: the same rows, texts,
// colours and keys as DeleteAllRows and AddRow would give, and the same pixels.
TEST_F(ShowingRows, TheRowsAreTheOnesGivenAndLookAsRowsMadeAnew) {
    for (const int count : {6, 7, 3, 0, 6}) {
        SCOPED_TRACE(testing::Message() << count << " rows");
        const std::vector<CCompareList::RowData> rows = Rows(count, count);
        ASSERT_TRUE(w.list.ShowRows(rows));
        ExpectShown(rows);
        w.list.UpdateWindow();
        const std::vector<COLORREF> shown = WindowCapture(w.list).Pixels();

        w.list.DeleteAllRows();
        for (const CCompareList::RowData& row : rows) {
            const int r = w.list.AddRow(row.texts);
            for (int c = 0; c < 3; ++c)
                w.list.SetCellColors(r, c, row.textColors[static_cast<size_t>(c)],
                                     row.backColors[static_cast<size_t>(c)]);
        }
        PaintAll();
        EXPECT_TRUE(shown == WindowCapture(w.list).Pixels());
        ASSERT_TRUE(w.list.ShowRows(rows));  // the keys again, which AddRow does not give
    }
}

TEST_F(ShowingRows, OnlyTheCellsThatChangeAreRepaintedAndTheHeaderNever) {
    std::vector<CCompareList::RowData> rows = Rows(6, 1);
    ASSERT_TRUE(w.list.ShowRows(rows));
    PaintAll();

    // The same rows again: nothing to paint.
    ASSERT_TRUE(w.list.ShowRows(rows));
    EXPECT_TRUE(Due().IsRectEmpty());

    struct Case {
        int row, column;
        bool text;  // else the colours
    };
    for (const Case c : {Case{2, 1, true}, Case{4, 0, true}, Case{3, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const auto at = static_cast<size_t>(c.column);
        if (c.text)
            rows[static_cast<size_t>(c.row)].texts[at] += "9";
        else
            rows[static_cast<size_t>(c.row)].backColors[at] = 0x00336699;
        ASSERT_TRUE(w.list.ShowRows(rows));
        // The cell is due, within its row (the list itself repaints a row
        // whose first text changes).
        CRect cell;
        ASSERT_TRUE(w.list.GetCellRect(c.row, c.column, LVIR_BOUNDS, cell));
        CRect row;
        ASSERT_TRUE(w.list.GetItemRect(c.row, row, LVIR_BOUNDS));
        const CRect due = Due();
        CRect covered;
        covered.IntersectRect(due, cell);
        EXPECT_EQ(covered, cell);
        CRect within;
        within.UnionRect(due, row);
        EXPECT_EQ(within, row) << "due " << due.left << "," << due.top << "-" << due.right << "," << due.bottom;
        EXPECT_FALSE(::GetUpdateRect(Header(), nullptr, FALSE));
        w.list.UpdateWindow();
        ExpectShown(rows);
    }
}

TEST_F(ShowingRows, ARowOfTheWrongShapeChangesNothing) {
    const std::vector<CCompareList::RowData> rows = Rows(6, 2);
    ASSERT_TRUE(w.list.ShowRows(rows));
    PaintAll();
    std::vector<CCompareList::RowData> wrong = Rows(6, 3);
    wrong[4].texts.pop_back();
    EXPECT_FALSE(w.list.ShowRows(wrong));
    wrong = Rows(6, 3);
    wrong[1].backColors.push_back(0);
    EXPECT_FALSE(w.list.ShowRows(wrong));
    ExpectShown(rows);
    EXPECT_TRUE(Due().IsRectEmpty());
}

// As after rows made anew: no row selected or focused, no selection mark; the
// sort column and its mark stay, and the rows come in the order given.
TEST_F(ShowingRows, NoRowStaysSelectedAndTheSortMarkStays) {
    w.list.SortColumn(2, FALSE);
    w.list.SetFocus();
    w.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    w.list.SetSelectionMark(2);
    ASSERT_EQ(w.list.GetNextItem(-1, LVNI_SELECTED), 2);

    const std::vector<CCompareList::RowData> rows = Rows(7, 4);
    ASSERT_TRUE(w.list.ShowRows(rows));
    ExpectShown(rows);
    EXPECT_EQ(w.list.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(w.list.GetNextItem(-1, LVNI_FOCUSED), -1);
    EXPECT_EQ(w.list.GetSelectionMark(), -1);
    EXPECT_EQ(w.list.GetSortCol(), 2);
    EXPECT_EQ(w.list.GetSortAsc(), FALSE);
    EXPECT_EQ(w.list.GetHeader().GetSortCol(), 2);
    w.list.UpdateWindow();
    const std::vector<COLORREF> shown = WindowCapture(w.list).Pixels();
    PaintAll();
    EXPECT_TRUE(shown == WindowCapture(w.list).Pixels());
}

}  // namespace

// Columns, rows, cell texts, cell colours and cell rectangles of the
// comparison list, on a real list-view control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_window.h"
#include "tests/core/worked_example_table.h"

namespace {

// One spec string with the columns it must give. Each case runs twice, through ParseColumnSpec
// alone and through AddColumns on a live list, so the parser and the control are held to the same
// answer.
struct ColumnCase {
    const char* spec;
    std::vector<ColumnSpecEntry> columns;
};

// A name runs up to the next ',', and the width is the digits after it; a ';' separates parts only
// once a width has been read. In "a,1;;b,2" the first ';' ends the part "a,1", so the second one
// opens the next name, giving ";b" with width 2.
const ColumnCase kColumnCases[] = {
    {"年数,40", {{"年数", 40}}},
    {"a,10;b,20;c,30", {{"a", 10}, {"b", 20}, {"c", 30}}},
    {"a,10;b", {{"a", 10}}},                 // the last part has no ','
    {"a;b,25", {{"a;b", 25}}},               // a name may hold ';'
    {"a,", {{"a", 0}}},                      // ',' at the end: width 0
    {"a,12px;b, 7", {{"a", 12}, {"b", 7}}},  // digits before letters; leading blank
    {",15", {{"", 15}}},                     // an empty name
    {"a,1;;b,2", {{"a", 1}, {";b", 2}}},     // an empty part is part of the next name
    {"no comma at all", {}},
    {"", {}},
};

struct ListColumn {
    std::string heading;
    int width;
    int format;
};

// Reads a column back from the control itself, so a test compares what is shown and not what the
// list recorded. If GetColumn fails, the zeroed buffer and struct give an empty heading, width 0
// and format 0 next to the reported failure.
ListColumn ColumnOf(CCompareList& list, int column) {
    char heading[256] = {};
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = heading;
    // The limit includes the terminating null, so a heading of up to 255 bytes comes back whole.
    info.cchTextMax = sizeof(heading);
    EXPECT_TRUE(list.GetColumn(column, &info));
    return {heading, info.cx, info.fmt};
}

TEST(CompareListColumns, ColumnTextsGiveTheirColumnsInOrder) {
    for (const ColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.spec);
        const std::vector<ColumnSpecEntry> parsed = ParseColumnSpec(c.spec);
        // Must be an ASSERT: the loop below indexes parsed by the size of c.columns and would read
        // past its end if the sizes differed.
        ASSERT_EQ(parsed.size(), c.columns.size());

        ListWindow w;
        // A spec that gives no columns still counts as success: "" and "no comma at all" return
        // TRUE and leave the list with 0 columns.
        EXPECT_EQ(w.list.AddColumns(c.spec), TRUE);
        EXPECT_EQ(w.list.GetColumnCount(), static_cast<int>(c.columns.size()));
        EXPECT_EQ(w.list.GetHeader().GetItemCount(), static_cast<int>(c.columns.size()));
        for (size_t i = 0; i < c.columns.size(); ++i) {
            EXPECT_EQ(parsed[i].name, c.columns[i].name);
            EXPECT_EQ(parsed[i].width, c.columns[i].width);
            const ListColumn shown = ColumnOf(w.list, static_cast<int>(i));
            EXPECT_EQ(shown.heading, c.columns[i].name);
            EXPECT_EQ(shown.width, c.columns[i].width);
            // The mask drops the other format bits. LVCFMT_LEFT is 0, so this holds when neither
            // the right nor the centre bit is set.
            EXPECT_EQ(shown.format & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
        }
    }
}

TEST(CompareListColumns, CallsAppendTheirColumnsInCallOrder) {
    ListWindow w;
    w.AddCalculatorColumns();
    ASSERT_EQ(w.list.GetColumnCount(), 3);
    EXPECT_EQ(ColumnOf(w.list, 0).heading, "年数");
    EXPECT_EQ(ColumnOf(w.list, 0).width, 40);
    EXPECT_EQ(ColumnOf(w.list, 1).heading, "月付(元)");
    CRect client;
    w.list.GetClientRect(client);
    // With the 40 pixels of the first column, two columns of half the client less 20 fill the
    // client width, short of one pixel when it is odd: a width of 301 gives 40 + 130 + 130 = 300.
    EXPECT_EQ(ColumnOf(w.list, 1).width, client.Width() / 2 - 20);
    EXPECT_EQ(ColumnOf(w.list, 2).heading, "利息(元)");
    EXPECT_EQ(ColumnOf(w.list, 2).width, client.Width() / 2 - 20);
}

TEST(CompareListColumns, ColumnsAreRefusedWhileRowsExist) {
    ListWindow w;
    ASSERT_EQ(w.list.AddColumns("a,10;b,20"), TRUE);
    ASSERT_EQ(w.list.AddRow("1", "2"), 0);
    EXPECT_EQ(w.list.AddColumns("c,30"), FALSE);
    EXPECT_EQ(w.list.GetColumnCount(), 2);
    EXPECT_EQ(w.list.GetHeader().GetItemCount(), 2);
    EXPECT_EQ(w.RowTexts(0), (std::vector<std::string>{"1", "2"}));
}

// Below the CCompareList: refuses the second column insertion, or every item
// insertion.
int g_columnInsertions = 0;
// Read by RefusingListProc at each item insertion, so a test can switch refusal on and off while
// its window lives.
bool g_refuseItems = false;

// Answers -1, the control's own failure result, for the insertions to be refused and hands the
// rest to ListWindow::s_listProc. The counter is compared with exactly 2, so a third column
// insertion would pass again.
LRESULT CALLBACK RefusingListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LVM_INSERTCOLUMNW && ++g_columnInsertions == 2)
        return -1;
    if (message == LVM_INSERTITEMW && g_refuseItems)
        return -1;
    return ::CallWindowProcW(ListWindow::s_listProc, hwnd, message, wParam, lParam);
}

TEST(CompareListColumns, AFailedInsertionEndsTheCallAndKeepsTheColumnsBefore) {
    // The counter is global and keeps its value between tests; starting from 0 makes "b" the
    // second insertion whatever ran before.
    g_columnInsertions = 0;
    ListWindow w(0, &RefusingListProc);
    EXPECT_EQ(w.list.AddColumns("a,10;b,20;c,30"), FALSE);
    EXPECT_EQ(w.list.GetColumnCount(), 2);  // counted the failed one too
    // This also shows that "c" was not tried: as the third insertion it would have got past
    // RefusingListProc, and the header would hold 2 items.
    EXPECT_EQ(w.list.GetHeader().GetItemCount(), 1);
    EXPECT_EQ(ColumnOf(w.list, 0).heading, "a");
}

TEST(CompareListRows, RowsAreAppendedWithTheirTextsAndTheDefaultColours) {
    ListWindow w;
    w.AddCalculatorColumns();
    EXPECT_EQ(w.list.AddRow("30", "2098.43", "40,5433.66"), 0);
    // Empty texts are valid cells; what must match the columns is the number of texts.
    EXPECT_EQ(w.list.AddRow(std::vector<std::string>{"25", "", ""}), 1);
    EXPECT_EQ(w.list.AddRow("20", "x", "y"), 2);
    EXPECT_EQ(w.list.GetRowCount(), 3);

    EXPECT_EQ(w.RowTexts(0), (std::vector<std::string>{"30", "2098.43", "40,5433.66"}));
    EXPECT_EQ(w.RowTexts(1), (std::vector<std::string>{"25", "", ""}));
    for (int row = 0; row < 3; ++row) {
        const CCompareList::RowData* data = w.list.GetRowData(row);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->texts, w.RowTexts(row));
        EXPECT_EQ(data->textColors, std::vector<COLORREF>(3, ::GetSysColor(COLOR_WINDOWTEXT)));
        EXPECT_EQ(data->backColors, std::vector<COLORREF>(3, ::GetSysColor(COLOR_WINDOW)));
    }
}

TEST(CompareListRows, ARowOfTheWrongShapeIsRefused) {
    ListWindow w;
    EXPECT_EQ(w.list.AddRow(std::vector<std::string>{"1"}), -1);  // no columns yet
    w.AddCalculatorColumns();
    EXPECT_EQ(w.list.AddRow("1", "2"), -1);
    EXPECT_EQ(w.list.AddRow("1", "2", "3", "4"), -1);
    EXPECT_EQ(w.list.AddRow(std::vector<std::string>{}), -1);
    EXPECT_EQ(w.list.GetRowCount(), 0);
    // Index 0 shows that none of the refused calls above left a row behind.
    EXPECT_EQ(w.list.AddRow("1", "2", "3"), 0);
}

TEST(CompareListRows, ARowTheListRefusesIsNotAdded) {
    // Keeps the column refusal out of this test: the three calculator columns bring the counter to
    // -99, -98 and -97, never to 2, so that item insertion alone is refused.
    g_columnInsertions = -100;
    g_refuseItems = true;
    ListWindow w(0, &RefusingListProc);
    w.AddCalculatorColumns();
    EXPECT_EQ(w.list.AddRow("1", "2", "3"), -1);
    // Cleared before the last AddRow, which goes through the same window procedure and has to
    // succeed.
    g_refuseItems = false;
    EXPECT_EQ(w.list.GetRowCount(), 0);
    EXPECT_EQ(w.list.AddRow("1", "2", "3"), 0);
}

TEST(CompareListRows, CellTextsChangeInTheListAndInTheCopy) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.list.AddRow("30", "", "");
    EXPECT_EQ(w.list.SetCellText(0, 1, "2098.43"), TRUE);
    EXPECT_TRUE(w.list.SetCellText(0, 2, std::string("40,5433.66")));
    EXPECT_EQ(w.RowTexts(0), (std::vector<std::string>{"30", "2098.43", "40,5433.66"}));
    EXPECT_EQ(w.list.GetRowData(0)->texts, w.RowTexts(0));

    // No such cell: nothing changes.
    EXPECT_EQ(w.list.SetCellText(1, 0, "x"), FALSE);
    EXPECT_EQ(w.list.SetCellText(-1, 0, "x"), FALSE);
    EXPECT_EQ(w.list.SetCellText(0, 3, "x"), FALSE);
    EXPECT_EQ(w.list.SetCellText(0, -1, "x"), FALSE);
    EXPECT_EQ(w.RowTexts(0), (std::vector<std::string>{"30", "2098.43", "40,5433.66"}));
    EXPECT_EQ(w.list.GetRowData(0)->texts, w.RowTexts(0));
}

TEST(CompareListColours, CellColoursAreStoredPerCellWithDefaultsForMinusOne) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.list.AddRow("30", "a", "b");
    w.list.AddRow("25", "c", "d");
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);

    // COLORREF is laid out as 0x00BBGGRR, so this text colour is a blue, on a grey background.
    w.list.SetCellColors(1, 2, 0x00FA0000, 0x00C0C0C0);
    EXPECT_EQ(w.list.GetRowData(1)->textColors, (std::vector<COLORREF>{text, text, 0x00FA0000}));
    EXPECT_EQ(w.list.GetRowData(1)->backColors, (std::vector<COLORREF>{back, back, 0x00C0C0C0}));
    EXPECT_EQ(w.list.GetRowData(0)->textColors, std::vector<COLORREF>(3, text));

    // As a COLORREF, -1 is 0xFFFFFFFF; RGB leaves the top byte 0, so it cannot produce this value.
    // Text and background are resolved separately: here the text returns to its default while the
    // background is set, and the next call does the reverse.
    w.list.SetCellColors(1, 2, static_cast<COLORREF>(-1), 0x00123456);
    EXPECT_EQ(w.list.GetRowData(1)->textColors[2], text);
    EXPECT_EQ(w.list.GetRowData(1)->backColors[2], 0x00123456u);
    w.list.SetCellColors(1, 2, 0x00654321, CCompareList::kDefaultCellColor);
    EXPECT_EQ(w.list.GetRowData(1)->textColors[2], 0x00654321u);
    EXPECT_EQ(w.list.GetRowData(1)->backColors[2], back);
}

TEST(CompareListColours, CellsOutsideTheListAreLeftAlone) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.list.AddRow("30", "a", "b");
    w.list.AddRow("25", "c", "d");
    // Copies, not references: a reference would follow the stored row, and the comparison after
    // the calls would test the row against itself.
    const std::vector<COLORREF> text0 = w.list.GetRowData(0)->textColors;
    const std::vector<COLORREF> text1 = w.list.GetRowData(1)->textColors;
    // Row and column pairs just beyond each edge of a list with rows 0 to 1 and columns 0 to 2.
    // {1, 3} pairs the last row with a column past the end.
    const int outside[][2] = {{2, 0}, {-1, 0}, {0, 3}, {0, -1}, {1, 3}};

    // Paint over the list; a repaint would paint over the marker again.
    w.list.UpdateWindow();
    const COLORREF marker = 0x00FF00FF;
    {
        // Drawing through GetDC does not go through WM_PAINT, so the list knows nothing of the
        // marker, and it stays until some part of the window is repainted.
        HDC dc = ::GetDC(w.list);
        CRect client;
        w.list.GetClientRect(client);
        HBRUSH brush = ::CreateSolidBrush(marker);
        ::FillRect(dc, client, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(w.list, dc);
    }
    for (const auto& cell : outside) w.list.SetCellColors(cell[0], cell[1], 0x00FA0000, 0x00C0C0C0);
    EXPECT_EQ(w.list.GetRowData(0)->textColors, text0);
    EXPECT_EQ(w.list.GetRowData(1)->textColors, text1);
    const WindowCapture untouched(w.list);
    for (int y = 0; y < untouched.Height(); y += 7)
        for (int x = 0; x < untouched.Width(); x += 7) ASSERT_EQ(untouched.At(x, y), marker) << x << "," << y;

    // A cell inside is repainted before the call returns, and only that cell.
    w.list.SetCellColors(1, 1, 0x00FA0000, 0x00C0C0C0);
    CRect cell;
    ASSERT_TRUE(w.list.GetCellRect(1, 1, LVIR_BOUNDS, cell));
    const WindowCapture painted(w.list);
    // The right and bottom of a rectangle are exclusive. For a cell from 100 to 200, the probes at
    // 101 and 198 lie inside it, and those at 98 and 202 in its neighbours, which must still show
    // the marker.
    EXPECT_EQ(painted.At(cell.left + 1, cell.top + 1), 0x00C0C0C0u);
    EXPECT_EQ(painted.At(cell.right - 2, cell.bottom - 2), 0x00C0C0C0u);
    EXPECT_EQ(painted.At(cell.left - 2, cell.top + 1), marker);
    EXPECT_EQ(painted.At(cell.right + 2, cell.top + 1), marker);
}

// Sets system colours for the life of the object and puts the old ones back.
class SystemColours {
public:
    // The old colours are read before SetSysColors replaces them. The loop uses m_indexes because
    // the parameter has been moved from. `colours` needs an entry for each index, since the count
    // passed on is that of m_indexes.
    SystemColours(std::vector<int> indexes, std::vector<COLORREF> colours) : m_indexes(std::move(indexes)) {
        for (int i : m_indexes) m_saved.push_back(::GetSysColor(i));
        ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), colours.data());
    }
    // System colours are shared by the whole desktop, so they are put back here, which also covers
    // a test that leaves early on a failed ASSERT.
    ~SystemColours() { ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), m_saved.data()); }

private:
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_saved;
};

TEST(CompareListColours, ASystemColourChangeGivesNewRowsTheNewDefaults) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.list.AddRow("30", "a", "b");
    const COLORREF oldText = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF oldBack = ::GetSysColor(COLOR_WINDOW);
    {
        // Needs a name and its own block: a temporary would restore the colours at the end of the
        // statement, and the closing brace is what brings the old ones back before the second
        // message.
        const SystemColours changed({COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
                                    {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0});
        // Before the message the list keeps what it read when it was made.
        EXPECT_EQ(w.list.GetDefaultBackColor(), oldBack);
        w.list.SendMessage(WM_SYSCOLORCHANGE);
        EXPECT_EQ(w.list.GetDefaultBackColor(), 0x00102030u);
        EXPECT_EQ(w.list.GetDefaultTextColor(), 0x00405060u);
        EXPECT_EQ(w.list.GetSelectedBackColor(), 0x00708090u);
        EXPECT_EQ(w.list.GetSelectedTextColor(), 0x00A0B0C0u);

        w.list.AddRow("25", "c", "d");
        // -1 is replaced by the default of the moment and stored as a plain colour. Cell (0, 0)
        // therefore takes the changed colours and keeps them after the old ones return.
        w.list.SetCellColors(0, 0, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
    }
    w.list.SendMessage(WM_SYSCOLORCHANGE);

    // Rows hold colour values, not a link to the defaults: cells 1 and 2 still have the colours
    // from when the row was added, through both messages.
    EXPECT_EQ(w.list.GetRowData(0)->textColors, (std::vector<COLORREF>{0x00405060, oldText, oldText}));
    EXPECT_EQ(w.list.GetRowData(0)->backColors, (std::vector<COLORREF>{0x00102030, oldBack, oldBack}));
    EXPECT_EQ(w.list.GetRowData(1)->textColors, std::vector<COLORREF>(3, 0x00405060));
    EXPECT_EQ(w.list.GetRowData(1)->backColors, std::vector<COLORREF>(3, 0x00102030));
    EXPECT_EQ(w.list.GetDefaultBackColor(), oldBack);
}

TEST(CompareListRows, DeleteAllRowsEmptiesTheListAndKeepsTheColumns) {
    ListWindow w;
    w.AddCalculatorColumns();
    EXPECT_TRUE(w.list.DeleteAllRows());  // an empty list
    w.FillCalculatorRows();
    ASSERT_EQ(w.list.GetRowCount(), 6);
    EXPECT_TRUE(w.list.DeleteAllRows());
    EXPECT_EQ(w.list.GetRowCount(), 0);
    EXPECT_EQ(w.list.GetColumnCount(), 3);
    EXPECT_EQ(w.list.AddRow("1", "2", "3"), 0);
    EXPECT_EQ(w.list.GetRowData(0)->texts, w.RowTexts(0));
}

TEST(CompareListRows, TheCalculatorsRowsAreShadedEverySecondRow) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.FillCalculatorRows();
    const auto expected = loan::testing::WorkedExampleRowsAs<std::vector<std::string>>();
    ASSERT_EQ(w.list.GetRowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(w.RowTexts(row), expected[static_cast<size_t>(row)]);
        // Rows 1, 3 and 5 are shaded; the first row keeps the default colours.
        const bool shaded = row % 2 == 1;
        EXPECT_EQ(w.list.GetRowData(row)->textColors,
                  std::vector<COLORREF>(3, shaded ? 0x00FA0000 : ::GetSysColor(COLOR_WINDOWTEXT)));
        EXPECT_EQ(w.list.GetRowData(row)->backColors,
                  std::vector<COLORREF>(3, shaded ? 0x00C0C0C0 : ::GetSysColor(COLOR_WINDOW)));
    }
}

// For subitem 0 a list view reports the bounds of the whole row, so column 0 has to be cut off at
// the left edge of column 1 to be a cell of its own.
TEST(CompareListRects, ColumnZeroEndsWhereColumnOneBegins) {
    ListWindow w;
    w.AddCalculatorColumns();
    w.list.AddRow("30", "a", "b");
    w.list.AddRow("25", "c", "d");

    CRect row1;
    ASSERT_TRUE(w.list.GetItemRect(1, row1, LVIR_BOUNDS));
    CRect cells[3];
    for (int c = 0; c < 3; ++c) ASSERT_TRUE(w.list.GetCellRect(1, c, LVIR_BOUNDS, cells[c]));
    EXPECT_EQ(cells[0].left, row1.left);
    EXPECT_EQ(cells[0].right, cells[1].left);
    EXPECT_EQ(cells[0].Width(), 40);
    EXPECT_EQ(cells[1].right, cells[2].left);
    EXPECT_EQ(cells[0].top, row1.top);
    EXPECT_EQ(cells[0].bottom, row1.bottom);

    // No such cell: 0, and the rectangle stays as it was.
    CRect untouched(1, 2, 3, 4);
    EXPECT_FALSE(w.list.GetCellRect(2, 0, LVIR_BOUNDS, untouched));
    EXPECT_FALSE(w.list.GetCellRect(0, 3, LVIR_BOUNDS, untouched));
    EXPECT_FALSE(w.list.GetCellRect(-1, 0, LVIR_BOUNDS, untouched));
    EXPECT_EQ(untouched, CRect(1, 2, 3, 4));
}

// There is no column 1 to cut at here, so the cell keeps the full row rectangle, which is not tied
// to the column's width of 40.
TEST(CompareListRects, WithOneColumnColumnZeroIsTheWholeRow) {
    ListWindow w;
    w.list.AddColumns("年数,40");
    w.list.AddRow("30");
    CRect row0;
    CRect cell;
    ASSERT_TRUE(w.list.GetItemRect(0, row0, LVIR_BOUNDS));
    ASSERT_TRUE(w.list.GetCellRect(0, 0, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell, row0);
}

TEST(CompareListHeader, TheHeaderObjectIsAttachedToTheListsHeader) {
    ListWindow w;
    const HWND header = reinterpret_cast<HWND>(w.list.SendMessage(LVM_GETHEADER));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(w.list.GetHeader().GetSafeHwnd(), header);
    // FromHandlePermanent does not create a temporary wrapper; it finds an object only if one is
    // attached to the handle, so equality proves that GetHeader's object is the attached one.
    EXPECT_EQ(CWnd::FromHandlePermanent(header), &w.list.GetHeader());
    // -1 stands for no sort column; the direction already reads as ascending before any column is
    // chosen.
    EXPECT_EQ(w.list.GetHeader().GetSortCol(), -1);
    EXPECT_EQ(w.list.GetSortCol(), -1);
    EXPECT_EQ(w.list.GetSortAsc(), TRUE);
}

}  // namespace

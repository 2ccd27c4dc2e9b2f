// The list's own cell painting, read back from the screen, and its answer to
// the mouse buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_window.h"

namespace {

constexpr COLORREF kShadedText = 0x00FA0000;
constexpr COLORREF kShadedBack = 0x00C0C0C0;

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;  // pixels other than the background
    int exact = 0;  // pixels of exactly the text colour
    bool Empty() const { return count == 0; }
};

// The pixels of `rect` that are not `back`.
template <class Image>
Box Ink(const Image& image, const RECT& rect, COLORREF back, COLORREF text) {
    Box box;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF p = image.At(x, y);
            if (p == back)
                continue;
            ++box.count;
            box.exact += p == text;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddCalculatorColumns();
        w.FillCalculatorRows();
        w.list.Invalidate(TRUE);
        w.list.UpdateWindow();
    }
    CRect Cell(int row, int column) {
        CRect rect;
        EXPECT_TRUE(w.list.GetCellRect(row, column, LVIR_BOUNDS, rect));
        return rect;
    }
    // Expects the cell (less `inset` pixels at each edge) filled with `back` at
    // its corners and its text in `text`, starting 3 pixels in or further.
    template <class Image>
    void ExpectCell(const Image& image, int row, int column, COLORREF text, COLORREF back, int inset = 0) {
        SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
        CRect cell = Cell(row, column);
        const int textLeft = cell.left + 3;
        cell.DeflateRect(inset, inset);
        EXPECT_EQ(image.At(cell.left, cell.top), back);
        EXPECT_EQ(image.At(cell.right - 1, cell.top), back);
        EXPECT_EQ(image.At(cell.left, cell.bottom - 1), back);
        EXPECT_EQ(image.At(cell.right - 1, cell.bottom - 1), back);
        const Box ink = Ink(image, cell, back, text);
        EXPECT_GT(ink.exact, 0);
        EXPECT_GE(ink.left, textLeft);
    }
    ListWindow w;
};

TEST_F(Painting, ShadedRowsShowBlueOnSilverAndTheOthersTheWindowColours) {
    const WindowCapture image(w.list);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row % 2 == 1)
                ExpectCell(image, row, column, kShadedText, kShadedBack);
            else
                ExpectCell(image, row, column, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
        }
    }
}

TEST_F(Painting, ASelectedRowShowsTheSelectionColoursWhateverItsOwn) {
    w.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    w.list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    // Without the focus the list does not repaint a selection change itself.
    w.list.Invalidate(TRUE);
    w.list.UpdateWindow();
    ASSERT_NE(::GetFocus(), w.list.m_hWnd);
    const WindowCapture image(w.list);
    for (int row : {2, 3})
        for (int column = 0; column < 3; ++column)
            ExpectCell(image, row, column, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT));
    ExpectCell(image, 1, 0, kShadedText, kShadedBack);
    ExpectCell(image, 4, 0, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));

    // With the focus the selection looks the same.
    w.list.SetFocus();
    w.list.Invalidate(TRUE);
    w.list.UpdateWindow();
    const WindowCapture focused(w.list);
    for (int column = 0; column < 3; ++column)
        ExpectCell(focused, 3, column, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT));
}

// Only what the list invalidates for the change is painted here: the row must
// come out whole, its first pixel columns included.
TEST_F(Painting, ASelectionChangeRepaintsTheWholeRow) {
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "with the focus" : "without the focus");
        if (focused)
            w.list.SetFocus();
        w.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        w.list.UpdateWindow();
        {
            const WindowCapture image(w.list);
            for (int column = 0; column < 3; ++column)
                ExpectCell(image, 2, column, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT));
        }
        w.list.SetItemState(2, 0, LVIS_SELECTED);
        w.list.UpdateWindow();
        {
            const WindowCapture image(w.list);
            for (int column = 0; column < 3; ++column)
                ExpectCell(image, 2, column, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
        }
    }
}

TEST_F(Painting, AnEmptyCellShowsItsBackgroundOnly) {
    const int row = w.list.AddRow("7", "", "");
    w.list.SetCellColors(row, 1, kShadedText, 0x00336699);
    w.list.UpdateWindow();
    const WindowCapture image(w.list);
    const CRect cell = Cell(row, 1);
    const Box ink = Ink(image, cell, 0x00336699, kShadedText);
    EXPECT_TRUE(ink.Empty()) << ink.count << " pixels of something else";
    ExpectCell(image, row, 0, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
}

// Three pixels at 96 DPI, scaled with the list's DPI.
TEST_F(Painting, TextStartsThreeScaledPixelsIntoTheCellAndIsCentredVertically) {
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        // Only the margin is looked at here: the columns keep their widths.
        const int widths[] = {w.list.GetColumnWidth(0), w.list.GetColumnWidth(1), w.list.GetColumnWidth(2)};
        w.list.SetDpi(dpi);
        for (int column = 0; column < 3; ++column) w.list.SetColumnWidth(column, widths[column]);
        w.list.UpdateWindow();
        const int margin = AfxScaleForDpi(3, dpi);
        const CRect cell = Cell(0, 1);  // "2098.43" on the window colour
        const COLORREF back = ::GetSysColor(COLOR_WINDOW);
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);

        // The same text drawn by DrawText with the list's font at (margin, 0): the glyphs' own bearing.
        DibCanvas ref(cell.Width(), cell.Height(), back);
        HGDIOBJ oldFont = ::SelectObject(ref.Dc(), reinterpret_cast<HFONT>(w.list.SendMessage(WM_GETFONT)));
        ::SetTextColor(ref.Dc(), text);
        ::SetBkMode(ref.Dc(), TRANSPARENT);
        RECT r{margin, 0, cell.Width(), cell.Height()};
        ::DrawTextW(ref.Dc(), L"2098.43", -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(ref.Dc(), oldFont);
        const Box expected = Ink(ref, RECT{0, 0, cell.Width(), cell.Height()}, back, text);
        ASSERT_FALSE(expected.Empty());

        const WindowCapture image(w.list);
        const Box shown = Ink(image, cell, back, text);
        ASSERT_FALSE(shown.Empty());
        EXPECT_EQ(shown.left - cell.left, expected.left);
        EXPECT_EQ(shown.top - cell.top, expected.top);
        EXPECT_EQ(shown.right - cell.left, expected.right);
        EXPECT_EQ(shown.bottom - cell.top, expected.bottom);
        EXPECT_EQ(shown.count, expected.count);
    }
}

TEST_F(Painting, AnAmpersandUnderlinesTheNextCharacter) {
    const int row = w.list.AddRow("7", "A&B", "AB");
    w.list.UpdateWindow();
    const WindowCapture image(w.list);
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const Box prefixed = Ink(image, Cell(row, 1), back, text);
    const Box plain = Ink(image, Cell(row, 2), back, text);
    ASSERT_FALSE(plain.Empty());
    // "A&B" shows as "AB" with B underlined: as wide as "AB", reaching lower.
    EXPECT_EQ(prefixed.left - Cell(row, 1).left, plain.left - Cell(row, 2).left);
    EXPECT_EQ(prefixed.right - Cell(row, 1).left, plain.right - Cell(row, 2).left);
    EXPECT_GT(prefixed.bottom, plain.bottom);
}

TEST_F(Painting, RightAndCentreAlignedColumnsFollowTheHeaderFormat) {
    const CRect cell = Cell(0, 2);
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const Box left = Ink(WindowCapture(w.list), cell, back, text);

    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    hdi.fmt = HDF_RIGHT | HDF_STRING;
    ASSERT_TRUE(w.list.GetHeader().SetItem(2, &hdi));
    w.list.Invalidate(TRUE);
    w.list.UpdateWindow();
    const Box right = Ink(WindowCapture(w.list), cell, back, text);
    // No margin on the right: the text ends at the cell's edge, less its own bearing.
    EXPECT_GT(right.right, cell.right - 4);
    EXPECT_EQ(right.right - right.left, left.right - left.left);

    hdi.fmt = HDF_CENTER | HDF_STRING;
    ASSERT_TRUE(w.list.GetHeader().SetItem(2, &hdi));
    w.list.Invalidate(TRUE);
    w.list.UpdateWindow();
    const Box centre = Ink(WindowCapture(w.list), cell, back, text);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, (cell.left + 3 + cell.right) / 2.0, 2.0);
}

TEST_F(Painting, SortedRowsArePaintedInTheirOwnColours) {
    w.ClickHeading(0);  // 5, 10, 15, 20, 25, 30: shaded are 5, 15 and 25
    w.list.UpdateWindow();
    const WindowCapture image(w.list);
    for (int row = 0; row < 6; ++row) {
        if (row % 2 == 0)
            ExpectCell(image, row, 1, kShadedText, kShadedBack);
        else
            ExpectCell(image, row, 1, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
    }
}

// ---- the mouse ----------------------------------------------------------------

class Mouse : public Painting {
protected:
    LPARAM RowCentre(int row) {
        // Without full-row selection only the first column hits the row.
        const CPoint centre = Cell(row, 0).CenterPoint();
        return MAKELPARAM(centre.x, centre.y);
    }
    int Selected() const { return w.list.GetNextItem(-1, LVNI_SELECTED); }
    int Focused() const { return w.list.GetNextItem(-1, LVNI_FOCUSED); }
};

TEST_F(Mouse, ALeftClickOrDoubleClickChangesNeitherSelectionNorFocus) {
    w.frame.SetFocus();
    ASSERT_EQ(::GetFocus(), w.frame.m_hWnd);
    const LPARAM at = RowCentre(2);
    w.list.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    w.list.PostMessage(WM_LBUTTONUP, 0, at);
    w.list.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    w.list.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Focused(), -1);
    EXPECT_EQ(::GetFocus(), w.frame.m_hWnd);
    EXPECT_EQ(w.frame.clicks, 0);
    EXPECT_EQ(w.frame.doubleClicks, 0);

    // A row selected otherwise stays selected.
    w.list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    w.list.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    w.list.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(w.list.GetNextItem(4, LVNI_SELECTED), -1);
}

TEST_F(Mouse, ARightClickSelectsTheRowUnderThePointer) {
    const LPARAM at = RowCentre(3);
    w.list.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
    w.list.PostMessage(WM_RBUTTONUP, 0, at);
    PumpMessages();
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(w.list.GetNextItem(3, LVNI_SELECTED), -1);
    EXPECT_EQ(::GetFocus(), w.list.m_hWnd);

    // The list repaints the selection change only from its label's left edge
    // on: the first pixels of the row keep their colour until the next full paint.
    w.list.Invalidate(TRUE);
    w.list.UpdateWindow();
    const WindowCapture image(w.list);
    // The row has the focus now, and the list draws its focus frame round it.
    for (int column = 0; column < 3; ++column)
        ExpectCell(image, 3, column, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT), 1);
}

}  // namespace

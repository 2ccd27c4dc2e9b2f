// The header: its width archive and the sort mark it paints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "list_window.h"

namespace {

int HeaderWidth(CCompareHeader& header, int item) {
    HDITEMA hdi{};
    hdi.mask = HDI_WIDTH;
    EXPECT_TRUE(header.GetItem(item, &hdi));
    return hdi.cxy;
}

int HeaderFormat(CCompareHeader& header, int item) {
    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    EXPECT_TRUE(header.GetItem(item, &hdi));
    return hdi.fmt;
}

std::vector<unsigned char> Bytes(std::vector<int> values) {
    std::vector<unsigned char> bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i)));
    return bytes;
}

TEST(CompareHeaderArchive, StoringWritesTheCountAndEveryWidth) {
    ListWindow w;
    w.list.AddColumns("a,40;b,100;c,100");
    std::vector<unsigned char> bytes;
    CArchive ar(bytes, CArchive::store);
    w.list.GetHeader().Serialize(ar);
    EXPECT_EQ(bytes, Bytes({3, 40, 100, 100}));
    EXPECT_EQ(bytes.size(), 16u);
}

TEST(CompareHeaderArchive, LoadingSetsTheWidthsWhenTheCountMatches) {
    ListWindow w;
    w.list.AddColumns("a,40;b,100;c,100");
    std::vector<unsigned char> bytes = Bytes({3, 55, 66, 77});
    CArchive ar(bytes, CArchive::load);
    w.list.GetHeader().Serialize(ar);
    EXPECT_EQ(ar.GetPosition(), 16u);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 0), 55);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 1), 66);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 2), 77);
    // The list follows its header.
    EXPECT_EQ(w.list.GetColumnWidth(1), 66);
}

TEST(CompareHeaderArchive, LoadingIntoAnotherCountReadsOnlyTheCount) {
    ListWindow w;
    w.list.AddColumns("a,40;b,100");
    std::vector<unsigned char> bytes = Bytes({3, 40, 100, 100});
    CArchive ar(bytes, CArchive::load);
    w.list.GetHeader().Serialize(ar);
    EXPECT_EQ(ar.GetPosition(), 4u);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 0), 40);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 1), 100);
}

TEST(CompareHeaderArchive, AShortArchiveChangesOnlyTheWidthsItHolds) {
    ListWindow w;
    w.list.AddColumns("a,40;b,100;c,100");
    std::vector<unsigned char> bytes = Bytes({3, 55});
    CArchive ar(bytes, CArchive::load);
    w.list.GetHeader().Serialize(ar);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 0), 55);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 1), 100);
    EXPECT_EQ(HeaderWidth(w.list.GetHeader(), 2), 100);
}

// The archive holds widths at 96 DPI, so a stored width means the same at
// every scale: the header turns them into and out of its own DPI's pixels.
TEST(CompareHeaderArchive, WidthsAreKeptInPixelsAt96DpiWhateverTheHeadersDpi) {
    struct Case {
        UINT dpi;
        const char* columns;  // the header's own pixels
        std::vector<int> stored;
        std::vector<int> loaded;  // after loading {3, 55, 66, 77}
    };
    // clang-format off
    const Case kCases[] = {
        {96,  "a,40;b,100;c,101", {3, 40, 100, 101}, {55, 66, 77}},
        {144, "a,60;b,150;c,151", {3, 40, 100, 101}, {83, 99, 116}},
        {192, "a,80;b,200;c,201", {3, 40, 100, 101}, {110, 132, 154}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        ListWindow w;
        w.list.SetDpi(c.dpi);
        ASSERT_EQ(w.list.GetHeader().GetDpi(), c.dpi);
        w.list.AddColumns(c.columns);
        std::vector<unsigned char> bytes;
        {
            CArchive ar(bytes, CArchive::store);
            w.list.GetHeader().Serialize(ar);
        }
        EXPECT_EQ(bytes, Bytes(c.stored));
        std::vector<unsigned char> in = Bytes({3, 55, 66, 77});
        CArchive ar(in, CArchive::load);
        w.list.GetHeader().Serialize(ar);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(HeaderWidth(w.list.GetHeader(), i), c.loaded[size_t(i)]) << i;
    }
}

// A move to a monitor of another scale: the columns keep their share.
TEST(CompareListDpi, SetDpiScalesTheColumnWidthsFromTheDpiTheyWereAt) {
    ListWindow w;
    w.list.SetDpi(96);
    w.list.AddColumns("a,40;b,100;c,101");
    w.list.SetDpi(144);
    EXPECT_EQ(w.list.GetColumnWidth(0), 60);
    EXPECT_EQ(w.list.GetColumnWidth(1), 150);
    EXPECT_EQ(w.list.GetColumnWidth(2), 152);  // 151.5 rounds up, as MulDiv rounds
    w.list.SetDpi(192);
    EXPECT_EQ(w.list.GetColumnWidth(0), 80);
    EXPECT_EQ(w.list.GetColumnWidth(1), 200);
    EXPECT_EQ(w.list.GetHeader().GetDpi(), 192u);
    w.list.SetDpi(96);
    EXPECT_EQ(w.list.GetColumnWidth(0), 40);
    EXPECT_EQ(w.list.GetColumnWidth(1), 100);
}

// ---- the sort mark, drawn into a memory DC ----------------------------------

constexpr COLORREF kOutside = 0x00FF00FF;
constexpr COLORREF kTextColour = 0x000000FF;
constexpr int kLeft = 10;
constexpr int kRight = 130;  // R
constexpr int kHeight = 18;  // o = 4

// DrawItem of header item `item` into a fresh canvas, the item rectangle
// (kLeft, 0, kRight, kHeight), the DC holding the header's font and a text colour.
void DrawHeaderItem(CCompareHeader& header, int item, UINT state, DibCanvas& canvas, int height = kHeight) {
    HFONT font = reinterpret_cast<HFONT>(header.SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = ::SelectObject(canvas.Dc(), font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(canvas.Dc(), kTextColour);
    ::SetBkMode(canvas.Dc(), TRANSPARENT);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_HEADER;
    dis.CtlID = static_cast<UINT>(header.GetDlgCtrlID());
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = header.m_hWnd;
    dis.hDC = canvas.Dc();
    dis.rcItem = RECT{kLeft, 0, kRight, height};
    header.DrawItem(&dis);
    ::SelectObject(canvas.Dc(), oldFont);
}

void SetHeading(CCompareHeader& header, int item, const char* text) {
    HDITEMA hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = const_cast<char*>(text);
    ASSERT_TRUE(header.SetItem(item, &hdi));
}

struct Colours {
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
};

// Every pixel strictly between the two ends of the line (x0, y0)-(x1, y1) lies
// on one of the two pixels nearest to the exact line, in `colour`.
template <class Image>
void ExpectLine(const Image& image, int x0, int y0, int x1, int y1, COLORREF colour, const char* what) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 1; i < steps; ++i) {
        const double x = x0 + double(x1 - x0) * i / steps;
        const double y = y0 + double(y1 - y0) * i / steps;
        const int xa = int(std::floor(x)), xb = int(std::ceil(x));
        const int ya = int(std::floor(y)), yb = int(std::ceil(y));
        const bool hit = image.At(xa, ya) == colour || image.At(xb, yb) == colour || image.At(xa, yb) == colour ||
                         image.At(xb, ya) == colour;
        EXPECT_TRUE(hit) << what << " at step " << i << " near (" << x << ", " << y << ")";
    }
}

// The extent of the pixels that are neither the face, the mark nor outside.
struct TextBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

template <class Image>
TextBox TextPixels(const Image& image, COLORREF face, int x0, int x1) {
    const Colours c;
    TextBox box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            const COLORREF p = image.At(x, y);
            if (p == face || p == c.light || p == c.dark || p == kOutside)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class SortMark : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddCalculatorColumns();
        header().SetSortMark(1, TRUE);
    }
    CCompareHeader& header() { return w.list.GetHeader(); }
    ListWindow w;
    Colours c;
};

TEST_F(SortMark, AscendingPointsUp) {
    DibCanvas image(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, image);
    const int R = kRight;
    // Light: (R-8, 4) to (R-4, 13) to (R-14, 13); dark: (R-13, 13) to (R-8, 3).
    ExpectLine(image, R - 8, 4, R - 4, 13, c.light, "right light edge");
    EXPECT_EQ(image.At(R - 4, 13), c.light);
    ExpectLine(image, R - 4, 13, R - 13, 13, c.light, "bottom light edge");
    EXPECT_EQ(image.At(R - 13, 13), c.dark);
    ExpectLine(image, R - 13, 13, R - 8, 3, c.dark, "left dark edge");
    for (auto p : {CPoint(R - 12, 11), CPoint(R - 11, 9), CPoint(R - 10, 7), CPoint(R - 9, 5)})
        EXPECT_EQ(image.At(p.x, p.y), c.dark) << p.x - R << "," << p.y;
    // The line ends themselves are not painted.
    EXPECT_EQ(image.At(R - 14, 13), c.face);
    EXPECT_EQ(image.At(R - 8, 3), c.face);
    EXPECT_EQ(image.At(R - 3, 13), c.face);
    EXPECT_EQ(image.At(R - 8, 14), c.face);
}

TEST_F(SortMark, DescendingPointsDown) {
    header().SetSortMark(1, FALSE);
    DibCanvas image(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, image);
    const int R = kRight;
    // Light: (R-5, 4) to (R-9, 14); dark: (R-10, 14) to (R-13, 4) to (R-5, 4).
    EXPECT_EQ(image.At(R - 5, 4), c.light);
    ExpectLine(image, R - 5, 4, R - 9, 14, c.light, "right light edge");
    EXPECT_EQ(image.At(R - 7, 9), c.light);
    EXPECT_EQ(image.At(R - 10, 14), c.dark);
    ExpectLine(image, R - 10, 14, R - 13, 4, c.dark, "left dark edge");
    EXPECT_EQ(image.At(R - 13, 4), c.dark);
    ExpectLine(image, R - 13, 4, R - 5, 4, c.dark, "top dark edge");
    EXPECT_EQ(image.At(R - 6, 4), c.dark);
    EXPECT_EQ(image.At(R - 9, 14), c.face);
    EXPECT_EQ(image.At(R - 4, 4), c.face);
    EXPECT_EQ(image.At(R - 14, 4), c.face);
    EXPECT_EQ(image.At(R - 10, 15), c.face);
}

TEST_F(SortMark, TheItemIsFilledAndNothingIsDrawnOutsideIt) {
    DibCanvas image(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, image);
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(image.At(kLeft - 1, y), kOutside);
        EXPECT_EQ(image.At(kRight, y), kOutside);
        EXPECT_EQ(image.At(kLeft, y), c.face);
        EXPECT_EQ(image.At(kRight - 1, y), c.face);
    }
}

// The heading drawn by DrawText alone in `textRect` with the header's flags.
TextBox ReferenceText(CCompareHeader& header, const char* text, RECT textRect) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    DibCanvas ref(kRight + 10, kHeight, face);
    HFONT font = reinterpret_cast<HFONT>(header.SendMessage(WM_GETFONT));
    HGDIOBJ old = ::SelectObject(ref.Dc(), font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(ref.Dc(), kTextColour);
    ::SetBkMode(ref.Dc(), TRANSPARENT);
    ::DrawTextW(ref.Dc(), Wide936(text).c_str(), -1, &textRect,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(ref.Dc(), old);
    return TextPixels(ref, face, 0, kRight + 10);
}

void ExpectSameText(const TextBox& shown, const TextBox& expected) {
    EXPECT_FALSE(shown.Empty());
    EXPECT_EQ(shown.left, expected.left);
    EXPECT_EQ(shown.right, expected.right);
    EXPECT_EQ(shown.top, expected.top);
    EXPECT_EQ(shown.bottom, expected.bottom);
}

TEST_F(SortMark, TheHeadingLeavesRoomForTheMark) {
    // Narrow letters, enough to be cut with an ellipsis wherever the text
    // rectangle ends: a few pixels more or less change what is shown.
    const std::string narrow(80, 'l');
    const char* longHeading = narrow.c_str();
    SetHeading(header(), 1, longHeading);

    // The sort item's text rectangle: 4 pixels in from the left, 16 from R.
    DibCanvas sorted(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, sorted);
    ExpectSameText(TextPixels(sorted, c.face, kLeft, kRight),
                   ReferenceText(header(), longHeading, RECT{kLeft + 4, 0, kRight - 16, kHeight}));

    // Without the mark the same heading runs to 4 pixels left of R.
    header().SetSortMark(2, TRUE);
    DibCanvas plain(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, plain);
    ExpectSameText(TextPixels(plain, c.face, kLeft, kRight),
                   ReferenceText(header(), longHeading, RECT{kLeft + 4, 0, kRight - 4, kHeight}));
}

TEST_F(SortMark, APressedHeadingMovesOnePixelRightAndDown) {
    struct Case {
        UINT state;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {0, 0, 0},
        {ODS_SELECTED, 1, 1},
        {ODS_SELECTED | ODS_FOCUS, 0, 0},
        {ODS_FOCUS, 0, 0},
    };
    DibCanvas normal(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, normal);
    const TextBox at = TextPixels(normal, c.face, kLeft, kRight);
    ASSERT_FALSE(at.Empty());
    for (const Case& k : cases) {
        DibCanvas image(kRight + 10, kHeight, kOutside);
        DrawHeaderItem(header(), 1, k.state, image);
        const TextBox moved = TextPixels(image, c.face, kLeft, kRight);
        EXPECT_EQ(moved.left - at.left, k.dx) << "state " << k.state;
        EXPECT_EQ(moved.top - at.top, k.dy) << "state " << k.state;
        // The mark stays where it was.
        EXPECT_EQ(image.At(kRight - 13, 13), c.dark) << "state " << k.state;
    }
}

// At a higher DPI the header is taller (its font is): the mark grows with
// it, and its lines are as thick as one pixel at 96 DPI scaled.
TEST_F(SortMark, GrowsWithTheHeaderAndDrawsLinesOfTheScaledWidth) {
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        header().SetDpi(dpi);
        const int height = AfxScaleForDpi(kHeight, dpi);
        DibCanvas image(kRight + 10, height, kOutside);
        DrawHeaderItem(header(), 1, 0, image, height);
        RECT light = image.BoundsOf(c.light);
        const RECT dark = image.BoundsOf(c.dark);
        ASSERT_FALSE(::IsRectEmpty(&light));
        ASSERT_FALSE(::IsRectEmpty(&dark));
        RECT mark{};
        ::UnionRect(&mark, &light, &dark);
        // The mark spans two quarters of the height (o) across and the item
        // less o above and below, give or take the width of its lines.
        const int o = height / 4, p = AfxScaleForDpi(1, dpi);
        EXPECT_GE(mark.right - mark.left, 2 * o);
        EXPECT_GE(mark.left, kRight - 3 * o - 3 * p);
        EXPECT_LE(mark.right, kRight - o + p);
        EXPECT_GE(mark.top, o - 2 * p);
        EXPECT_LE(mark.bottom, height - o + p);
        EXPECT_GE(mark.bottom - mark.top, height - 2 * o - 2 * p);
        // The bottom edge, crossed in the middle of the mark below its centre.
        const int x = (mark.left + mark.right) / 2;
        int thickness = 0;
        for (int y = height / 2; y < height; ++y) thickness += image.At(x, y) == c.light;
        EXPECT_EQ(thickness, AfxScaleForDpi(1, dpi));
    }
}

TEST_F(SortMark, FormerSortItemsStayOwnerDrawnWithoutTheMark) {
    header().SetSortMark(2, TRUE);
    EXPECT_EQ(header().GetSortCol(), 2);
    EXPECT_NE(HeaderFormat(header(), 1) & HDF_OWNERDRAW, 0);
    EXPECT_NE(HeaderFormat(header(), 2) & HDF_OWNERDRAW, 0);
    EXPECT_EQ(HeaderFormat(header(), 0) & HDF_OWNERDRAW, 0);
    // The justification is kept.
    EXPECT_EQ(HeaderFormat(header(), 1) & HDF_JUSTIFYMASK, HDF_LEFT);

    DibCanvas image(kRight + 10, kHeight, kOutside);
    DrawHeaderItem(header(), 1, 0, image);
    for (int y = 0; y < kHeight; ++y)
        for (int x = kRight - 15; x < kRight; ++x) ASSERT_EQ(image.At(x, y), c.face) << x - kRight << "," << y;
}

TEST_F(SortMark, TheRealHeaderPaintsTheMarkOnTheClickedHeading) {
    w.ClickHeading(2);
    w.list.UpdateWindow();
    header().UpdateWindow();
    CRect item;
    ASSERT_TRUE(header().GetItemRect(2, item));
    const WindowCapture image(header());
    const int R = item.right;
    const int B = item.bottom;
    const int o = item.Height() / 4;
    ASSERT_GT(o, 2);
    // Ascending: the light bottom edge and the dark left edge.
    ExpectLine(image, R - o, B - o - 1, R - 3 * o - 1, B - o - 1, c.light, "bottom light edge");
    ExpectLine(image, R - 3 * o - 1, B - o - 1, R - 2 * o, o - 1, c.dark, "left dark edge");
}

}  // namespace

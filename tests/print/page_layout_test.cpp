// The printout's page layout, with metrics whose every length is worked out
// by hand: at 2540 DPI one device unit is 0.01 mm, so the layout's paddings
// and gaps are their own figures (a cell's padding 150 beside and 40 above
// and below the text, 300 between blocks and above the footer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/page_layout.h"
#include "tests/print/fake_metrics.h"

using namespace print;

namespace {

constexpr int kDpiUnits = 2540;
constexpr int kRow = 480;  // a row or the headings: 400 of text and 2 x 40
// The fake body line (400) and the gap above the footer (300) under the table.
constexpr int kFooter = 700;

// A page of `width` x `height` units that is all printable, without margins.
PageGeometry Page(int width, int height) {
    PageGeometry page;
    page.paperWidth = page.printableWidth = width;
    page.paperHeight = page.printableHeight = height;
    page.dpiX = page.dpiY = kDpiUnits;
    page.margins = {0, 0, 0, 0};
    return page;
}

// A page whose table part holds exactly `rows` rows under the headings.
PageGeometry PageForRows(int rows) { return Page(10000, kFooter + kRow + rows * kRow); }

PrintTable Table(int rows, bool totals) {
    PrintTable table;
    table.columns = {{"month", Align::Right}, {"amount", Align::Right}};
    for (int r = 0; r < rows; ++r) table.rows.push_back({{std::to_string(r + 1), "1,2345.67"}, r % 12 == 0});
    if (totals)
        table.totals = {"sum", "9,9999.99"};
    return table;
}

// Every row on exactly one page, in order, each page's part right after the
// previous one's; the totals once, on the last page with rows; the pages
// numbered 1..M with their footer text.
void ExpectWholeTable(const PrintLayout& layout, const PrintTable& table) {
    std::size_t next = 0;
    int totals = 0;
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        const PageLayout& page = layout.pages[i];
        EXPECT_EQ(page.number, int(i) + 1);
        EXPECT_EQ(page.pageText, PageNumberText(int(i) + 1, int(layout.pages.size())));
        if (!page.hasTable)
            continue;
        EXPECT_EQ(page.firstRow, next) << "page " << page.number;
        EXPECT_TRUE(page.rowCount > 0 || page.totals) << "headings alone on page " << page.number;
        next += page.rowCount;
        totals += page.totals ? 1 : 0;
        EXPECT_LE(page.tableTop + layout.headingHeight + int(page.rowCount) * layout.rowHeight +
                      (page.totals ? layout.headingHeight : 0),
                  layout.footerTop)
            << "page " << page.number << " runs into its footer";
    }
    EXPECT_EQ(next, table.rows.size());
    EXPECT_EQ(totals, table.totals.empty() ? 0 : 1);
}

TEST(PageLayout, ContentIsThePaperLessTheMarginsInsideThePrintableArea) {
    struct Case {
        const char* what;
        int paperW, offsetX, offsetY, printableW, printableH;
        PageMargins margins;
        Box content;
    };
    // A4 at 300 DPI is 2479 x 3508; 20 mm is 236.2 dots, 15 mm 177.2.
    // clang-format off
    const Case cases[] = {
        {"all printable",          2479,  0,  0, 2479, 3508, {2000, 1500, 2000, 1500}, {236, 177, 2243, 3331}},
        {"4.2 mm unprintable rim", 2479, 50, 50, 2379, 3408, {2000, 1500, 2000, 1500}, {186, 127, 2193, 3281}},
        {"margins inside the rim", 2479, 50, 50, 2379, 3408, {200, 200, 200, 200},     {0, 0, 2379, 3408}},
        {"no margins",             2479,  0,  0, 2479, 3508, {0, 0, 0, 0},             {0, 0, 2479, 3508}},
        {"margins past the paper", 1000,  0,  0, 1000, 3508, {5000, 0, 5000, 0},       {0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PageGeometry page;
        page.paperWidth = c.paperW;
        page.paperHeight = 3508;
        page.printableLeft = c.offsetX;
        page.printableTop = c.offsetY;
        page.printableWidth = c.printableW;
        page.printableHeight = c.printableH;
        page.dpiX = page.dpiY = 300;
        page.margins = c.margins;
        EXPECT_EQ(ContentBox(page), c.content) << c.what;
    }
}

TEST(PageLayout, RowsFillEachPageUnderRepeatedHeadingsAndTheTotalsNeverStandAlone) {
    struct Case {
        int rows;
        bool totals;
        std::vector<std::size_t> rowsPerPage;  // on the pages that have the table
        int totalsPage;                        // 0: none
    };
    // Ten rows fit under the headings on each page; the totals take a row's room.
    // clang-format off
    const Case cases[] = {
        {0,  true,  {0},              1},
        {1,  true,  {1},              1},
        {5,  false, {5},              0},
        {9,  true,  {9},              1},
        {10, false, {10},             0},
        {10, true,  {9, 1},           2},
        {11, false, {10, 1},          0},
        {25, true,  {10, 10, 5},      3},
        {30, true,  {10, 10, 9, 1},   4},
        {30, false, {10, 10, 10},     0},
    };
    // clang-format on
    FakeMetrics metrics;
    for (const Case& c : cases) {
        PrintDocument document;
        document.table = Table(c.rows, c.totals);
        const PrintLayout layout = LayOutDocument(PageForRows(10), metrics, document);
        ASSERT_EQ(layout.problem, LayoutProblem::None) << c.rows;
        std::vector<std::size_t> perPage;
        int totalsPage = 0;
        for (const PageLayout& page : layout.pages) {
            EXPECT_TRUE(page.hasTable) << c.rows << " rows: page " << page.number << " has no headings";
            EXPECT_EQ(page.tableTop, 0);
            perPage.push_back(page.rowCount);
            if (page.totals)
                totalsPage = page.number;
        }
        EXPECT_EQ(perPage, c.rowsPerPage) << c.rows << " rows, totals " << c.totals;
        EXPECT_EQ(totalsPage, c.totalsPage) << c.rows << " rows";
        ExpectWholeTable(layout, document.table);
    }
}

TEST(PageLayout, ColumnsFillTheWidthOrTheTableIsCondensedOrItNeedsLandscape) {
    struct Case {
        int bytes;  // the longest cell of each of the two columns
        LayoutProblem problem;
        int percent;
        int requiredWidth;
    };
    // 10000 wide. At p % a column is bytes x p + 2 x padding (150 x p / 100).
    // clang-format off
    const Case cases[] = {
        {20, LayoutProblem::None,    100, 4600},   // 2 x (2000 + 300)
        {50, LayoutProblem::None,     90, 9540},   // 100 %: 10600; 90 %: 2 x (4500 + 270)
        {60, LayoutProblem::None,     70, 8820},   // 80 %: 10080; 70 %: 2 x (4200 + 210)
        {75, LayoutProblem::TooWide,  70, 10920},  // 70 %: 2 x (5250 + 210)
    };
    // clang-format on
    FakeMetrics metrics;
    for (const Case& c : cases) {
        PrintDocument document;
        document.table.columns = {{"a", Align::Left}, {"b", Align::Right}};
        document.table.rows = {{{std::string(std::size_t(c.bytes), 'x'), "1"}, false},
                               {{"2", std::string(std::size_t(c.bytes), 'y')}, false}};
        const PrintLayout layout = LayOutDocument(PageForRows(10), metrics, document);
        EXPECT_EQ(layout.problem, c.problem) << c.bytes;
        EXPECT_EQ(layout.tablePercent, c.percent) << c.bytes;
        EXPECT_EQ(layout.requiredWidth, c.requiredWidth) << c.bytes;
        if (c.problem != LayoutProblem::None) {
            EXPECT_TRUE(layout.pages.empty());
            continue;
        }
        // Side by side across the whole width, each wide enough for its text.
        ASSERT_EQ(layout.columns.size(), 2u);
        EXPECT_EQ(layout.columns[0].left, 0);
        EXPECT_EQ(layout.columns[1].left, layout.columns[0].width);
        EXPECT_EQ(layout.columns[1].left + layout.columns[1].width, 10000);
        for (const ColumnPlace& column : layout.columns)
            EXPECT_GE(column.width, c.bytes * c.percent + 2 * layout.cellPaddingX);
        EXPECT_EQ(layout.columns[0].align, Align::Left);
        EXPECT_EQ(layout.columns[1].align, Align::Right);
    }
}

TEST(PageLayout, TheChartStandsUnderTheTitleBlockOrAtTheTopOfTheNextPage) {
    struct Case {
        const char* what;
        int lines;         // body lines under the title "T"
        int chartPercent;  // of the width, 10000
        int chartPage;
        Box chart;
        std::size_t rowsOnPage1;
    };
    // The body stops at 5980 - 700 = 5280. The title takes 800, the gap 300.
    // clang-format off
    const Case cases[] = {
        {"as high as asked, the table below", 0, 20, 1, {0, 1100, 10000, 3100}, 2},  // (5280 - 3400 - 480) / 480
        {"as high as asked, no room left",    0, 30, 1, {0, 1100, 10000, 4100}, 0},
        {"what is left, over half of it",     0, 50, 1, {0, 1100, 10000, 5280}, 0},
        {"on the next page",                 10, 20, 2, {0, 0, 10000, 2000},    0},  // 800 + 4000 + 300 leaves 180
    };
    // clang-format on
    FakeMetrics metrics;
    for (const Case& c : cases) {
        PrintDocument document;
        document.title = "T";
        document.lines.assign(std::size_t(c.lines), "line");
        document.chartPercent = c.chartPercent;
        document.table = Table(3, false);
        const PrintLayout layout = LayOutDocument(PageForRows(10), metrics, document);
        ASSERT_EQ(layout.problem, LayoutProblem::None) << c.what;
        ASSERT_GE(int(layout.pages.size()), c.chartPage) << c.what;
        EXPECT_EQ(layout.pages[std::size_t(c.chartPage - 1)].chart, c.chart) << c.what;
        EXPECT_EQ(layout.pages[0].hasTable ? layout.pages[0].rowCount : 0, c.rowsOnPage1) << c.what;
        for (const PageLayout& page : layout.pages) {
            if (page.number != c.chartPage) {
                EXPECT_TRUE(page.chart.IsEmpty()) << c.what << ": a chart on page " << page.number;
            }
        }
        ExpectWholeTable(layout, document.table);
    }
}

// A chart asked for is never left out, however narrow the page: its share of
// a width of 3 units is less than a unit, and it is one unit high.
TEST(PageLayout, AChartOnAPageTooNarrowForItsShareIsStillThere) {
    FakeMetrics metrics;
    PrintDocument document;
    document.chartPercent = 25;
    const PrintLayout layout = LayOutDocument(Page(3, 5000), metrics, document);
    ASSERT_EQ(layout.problem, LayoutProblem::None);
    ASSERT_FALSE(layout.pages.empty());
    EXPECT_EQ(layout.pages[0].chart, (Box{0, 0, 3, 1}));
}

TEST(PageLayout, TitleBlockLinesWrapAtBlanksToTheWidth) {
    struct Case {
        const char* line;
        std::vector<std::string> placed;
    };
    // 1000 wide: ten bytes a line.
    // clang-format off
    const Case cases[] = {
        {"short",                {"short"}},
        {"aaaa bbbb cccc",       {"aaaa bbbb", "cccc"}},
        {"aaaa  bbbb   cccc dd", {"aaaa bbbb", "cccc dd"}},
        {"aaaaaaaaaaaa bb",      {"aaaaaaaaaaaa", "bb"}},  // a word wider than the line stands alone
    };
    // clang-format on
    FakeMetrics metrics;
    for (const Case& c : cases) {
        PrintDocument document;
        document.lines = {c.line};
        const PrintLayout layout = LayOutDocument(Page(1000, 20000), metrics, document);
        ASSERT_EQ(layout.problem, LayoutProblem::None);
        std::vector<std::string> placed;
        int y = 0;
        for (const PlacedText& text : layout.pages[0].texts) {
            placed.push_back(text.text);
            EXPECT_EQ(text.style, TextStyle::Body);
            EXPECT_EQ(text.y, y) << "lines one under the other";
            y += 400;
        }
        EXPECT_EQ(placed, c.placed) << c.line;
    }
}

TEST(PageLayout, PagesTooSmallForTheirContentAreReportedNotLaidOut) {
    struct Case {
        const char* what;
        PageGeometry page;
        LayoutProblem problem;
    };
    PageGeometry noDpi = PageForRows(10);
    noDpi.dpiY = 0;
    // clang-format off
    const Case cases[] = {
        {"no resolution",                 noDpi,                        LayoutProblem::NoPage},
        {"lower than a line and footer",  Page(10000, 1000),            LayoutProblem::NoPage},
        {"no room for headings and a row", Page(10000, kFooter + 900),  LayoutProblem::TooShort},
        {"headings and one row exactly",  Page(10000, kFooter + 2 * kRow), LayoutProblem::None},
    };
    // clang-format on
    FakeMetrics metrics;
    PrintDocument document;
    document.table = Table(3, false);
    for (const Case& c : cases) {
        const PrintLayout layout = LayOutDocument(c.page, metrics, document);
        EXPECT_EQ(layout.problem, c.problem) << c.what;
        EXPECT_EQ(layout.pages.empty(), c.problem != LayoutProblem::None) << c.what;
        if (c.problem == LayoutProblem::None)
            ExpectWholeTable(layout, document.table);
    }
}

TEST(PageLayout, EveryPageCarriesItsNumberOfAllAndTheProgramsNameAndVersion) {
    EXPECT_EQ(PageNumberText(3, 26), "第 3 页 / 共 26 页");
    FakeMetrics metrics;
    PrintDocument document;
    document.title = "Title";
    document.chartPercent = 40;
    document.table = Table(1200, true);
    const PrintLayout layout = LayOutDocument(PageForRows(46), metrics, document);
    ASSERT_EQ(layout.problem, LayoutProblem::None);
    EXPECT_EQ(layout.footerText, std::string("房贷计算器 v") + LOANCALC_PROJECT_VERSION);
    EXPECT_EQ(layout.footerTop, PageForRows(46).paperHeight - 400);
    ExpectWholeTable(layout, document.table);
    // 1200 rows and the totals at 46 a page, after a first page with the
    // title (800 + 300), a chart of 4000 and its gap (300): 34 rows there
    // ((22560 - 5400 - 480) / 480), then 25 full pages and 16 rows with the totals.
    EXPECT_EQ(layout.pages[0].rowCount, 34u);
    EXPECT_EQ(layout.pages.size(), 27u);
}

// Documents printed one after another as one job number their pages on
// from each other, each page of all of them.
TEST(PageLayout, PagesOfDocumentsPrintedAsOneJobAreNumberedAcrossThem) {
    FakeMetrics metrics;
    PrintDocument first;
    first.title = "Results";
    first.table = Table(3, false);
    PrintDocument second;
    second.table = Table(100, true);
    PrintLayout a = LayOutDocument(PageForRows(46), metrics, first);
    PrintLayout b = LayOutDocument(PageForRows(46), metrics, second);
    ASSERT_EQ(a.pages.size(), 1u);
    ASSERT_EQ(b.pages.size(), 3u);
    EXPECT_EQ(b.pages[0].pageText, "第 1 页 / 共 3 页") << "alone, a document counts its own pages";
    NumberPagesAcross({&a, &b});
    const std::vector<std::string> kTexts = {"第 1 页 / 共 4 页", "第 2 页 / 共 4 页", "第 3 页 / 共 4 页",
                                             "第 4 页 / 共 4 页"};
    std::vector<std::string> texts;
    std::vector<int> numbers;
    for (const PrintLayout* layout : {&a, &b})
        for (const PageLayout& page : layout->pages) {
            texts.push_back(page.pageText);
            numbers.push_back(page.number);
        }
    EXPECT_EQ(texts, kTexts);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace

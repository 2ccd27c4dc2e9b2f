// Laid-out pages drawn on a memory DC, checked by their pixels, and the print
// job's steps on a DC that is no printer.
#include <gtest/gtest.h>

#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "tests/print/print_support.h"
#include "tests/support/gui_support.h"

using namespace print;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A4 at the screen's 96 DPI: 794 x 1123 pixels, all printable.
constexpr int kWidth = 794;
// 210 x 297 mm at 96 / 25.4 pixels per mm is 793.7 x 1122.5, rounded up.
constexpr int kHeight = 1123;

// Paper and printable area have the same size, so the tests read the layout's coordinates directly
// as canvas pixels.
PageGeometry CanvasPage() {
    PageGeometry page;
    page.paperWidth = page.printableWidth = kWidth;
    page.paperHeight = page.printableHeight = kHeight;
    page.dpiX = page.dpiY = 96;
    return page;
}

// `right` and `bottom` are excluded, so neighbouring areas share no pixel. Any colour but pure
// white counts, smoothed glyph edges included. An area without pixels has no ink, so an
// EXPECT_FALSE on one proves nothing.
bool Inked(const DibCanvas& canvas, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.At(x, y) != kWhite)
                return true;
    return false;
}

class PageDrawing : public ::testing::Test {
protected:
    // Declared before `dc`, which is made from it: members are initialised in this order.
    DibCanvas canvas{kWidth, kHeight, kWhite};
    CDCHandle dc{canvas.Dc()};
};

TEST_F(PageDrawing, EveryPartIsDrawnInItsPlaceAndNothingOutsideTheContent) {
    const DcTextMetrics fonts(dc);
    const PrintDocument document = SamplePlanDocument(5);
    const PrintLayout layout = LayOutDocument(CanvasPage(), fonts, document);
    ASSERT_EQ(layout.problem, LayoutProblem::None);
    // The loop below indexes the first two pages, so fewer must stop the test here.
    ASSERT_GE(layout.pages.size(), 2u);
    const Box& content = layout.content;
    for (std::size_t index = 0; index < 2; ++index) {
        // A fresh canvas for each page: ink left from the first would otherwise pass for the
        // second's.
        DibCanvas pageCanvas(kWidth, kHeight, kWhite);
        CDCHandle pageDc(pageCanvas.Dc());
        const DcTextMetrics pageFonts(pageDc);
        // Stays a default Box unless the painter runs. The comparison below thus covers both
        // cases: a page with a chart must pass on its box, and one without must not call the
        // painter.
        Box painted;
        DrawPage(pageDc, pageFonts, document, layout, index, [&](CDC& chartDc, const Box& box) {
            painted = box;
            PaintSampleChart(chartDc, box);
        });
        const PageLayout& page = layout.pages[index];
        SCOPED_TRACE("page " + std::to_string(page.number));
        EXPECT_EQ(painted, page.chart) << "the painter is called with the page's chart box, or not at all";

        // Nothing outside the content: not past the right edge, not in the margins.
        EXPECT_FALSE(Inked(pageCanvas, content.right, 0, kWidth, kHeight)) << "ink past the right edge";
        EXPECT_FALSE(Inked(pageCanvas, 0, 0, content.left, kHeight)) << "ink in the left margin";
        EXPECT_FALSE(Inked(pageCanvas, 0, 0, kWidth, content.top)) << "ink in the top margin";
        EXPECT_FALSE(Inked(pageCanvas, 0, content.bottom, kWidth, kHeight)) << "ink in the bottom margin";

        // The chart's painter is clipped to its box (it paints around it too).
        if (!page.chart.IsEmpty()) {
            EXPECT_TRUE(Inked(pageCanvas, page.chart.left, page.chart.top, page.chart.right, page.chart.bottom));
            // PaintSampleChart blackens 40 pixels around the box, so without clipping these five
            // rows above it would be black.
            EXPECT_FALSE(Inked(pageCanvas, page.chart.left, page.chart.top - 5, page.chart.right, page.chart.top))
                << "the chart's painting outside its box";
        }

        // The headings in each column, the footer's two texts at its ends.
        for (const ColumnPlace& column : layout.columns)
            EXPECT_TRUE(Inked(pageCanvas, column.left, page.tableTop, column.left + column.width,
                              page.tableTop + layout.headingHeight))
                << "a heading missing at " << column.left;
        const int footerBottom = layout.footerTop + fonts.LineHeight(TextStyle::Body, 100);
        EXPECT_TRUE(Inked(pageCanvas, content.left, layout.footerTop, content.left + 40, footerBottom));
        EXPECT_TRUE(Inked(pageCanvas, content.right - 40, layout.footerTop, content.right, footerBottom));

        // A year boundary is a black rule across the table, in black and white
        // alike (above the page's first row stands the headings' rule).
        int rules = 0;
        for (std::size_t r = page.firstRow + 1; r < page.firstRow + page.rowCount; ++r) {
            // The top edge of row `r`: with firstRow 30, row 32 starts two row heights below the
            // headings.
            const int y = page.tableTop + layout.headingHeight + int(r - page.firstRow) * layout.rowHeight;
            const bool blackRun = [&] {
                // Each pixel across the content must be pure black, so a grey line, or text
                // touching this height, is no rule.
                for (int x = content.left; x < content.right; ++x)
                    if (pageCanvas.At(x, y) != kBlack)
                        return false;
                return true;
            }();
            // Compared both ways: a missing rule fails, and so does one between two months of the
            // same year.
            EXPECT_EQ(blackRun, document.table.rows[r].startsYear) << "row " << r + 1;
            rules += blackRun ? 1 : 0;
        }
        // Without this, a page whose rows start no year would pass without a single rule having
        // been seen.
        EXPECT_GT(rules, 0) << "no year boundary on the page";
    }
}

TEST_F(PageDrawing, AmountsEndAtTheirColumnsRightPadding) {
    const DcTextMetrics fonts(dc);
    const PrintDocument document = SamplePlanDocument(1);
    const PrintLayout layout = LayOutDocument(CanvasPage(), fonts, document);
    ASSERT_EQ(layout.problem, LayoutProblem::None);
    // No chart painter: only the first row of the table is examined.
    DrawPage(dc, fonts, document, layout, 0, {});
    const PageLayout& page = layout.pages[0];
    ASSERT_TRUE(page.hasTable);
    // The band of the first row's text, less the cell padding above and below, so that the rules
    // between rows do not count as ink.
    const int top = page.tableTop + layout.headingHeight + layout.cellPaddingY;
    for (const ColumnPlace& column : layout.columns) {
        // A column at 100, 90 wide with a padding of 4, ends its text at 186: ink is wanted in 182
        // to 185 and none in 186 to 189.
        const int end = column.left + column.width - layout.cellPaddingX;
        // Ink within the last few pixels before the padding, none in it.
        EXPECT_TRUE(Inked(canvas, end - 4, top, end, top + layout.rowHeight - 2 * layout.cellPaddingY))
            << "column at " << column.left;
        EXPECT_FALSE(
            Inked(canvas, end, top, column.left + column.width, top + layout.rowHeight - 2 * layout.cellPaddingY))
            << "column at " << column.left;
    }
}

TEST_F(PageDrawing, APrintJobOnADcThatIsNoPrinterFailsAtItsStartAndDrawsNothing) {
    CPrintJob job(dc);
    // GDI's StartDoc returns a job number above zero on success, so zero or less is a failure.
    EXPECT_LE(job.StartDoc("测试"), 0);
    EXPECT_EQ(job.FailedStep(), CPrintJob::Step::StartDoc);
    EXPECT_FALSE(job.IsOpen());
    // Later steps fail without reaching the DC and keep the first failure.
    EXPECT_EQ(job.StartPage(), SP_ERROR);
    EXPECT_EQ(job.EndDoc(), SP_ERROR);
    EXPECT_EQ(job.FailedStep(), CPrintJob::Step::StartDoc);

    const DcTextMetrics fonts(dc);
    const PrintDocument document = SamplePlanDocument(1);
    const PrintLayout layout = LayOutDocument(CanvasPage(), fonts, document);
    // The same failure by way of PrintPages: page 1 exists and the layout is sound, so only the
    // start of the job can stop it.
    const PrintResult result = PrintPages(dc, "测试", fonts, document, layout, 1, 1, {});
    EXPECT_EQ(result.failed, CPrintJob::Step::StartDoc);
    EXPECT_EQ(result.pages, 0);
    EXPECT_FALSE(result.Succeeded());
    // The fixture's canvas lies under both attempts, so one white canvas shows that neither drew.
    EXPECT_FALSE(Inked(canvas, 0, 0, kWidth, kHeight));
}

// On this DC a job that was tried would fail at StartDoc, as the test above shows. Step::None
// together with no success therefore tells that PrintPages turned back before starting one.
TEST_F(PageDrawing, ALayoutWithAProblemOrAnEmptyRangeStartsNoJob) {
    const DcTextMetrics fonts(dc);
    PrintDocument document = SamplePlanDocument(1);
    PageGeometry narrow = CanvasPage();
    // Only the width shrinks, so the columns are what does not fit.
    narrow.paperWidth = narrow.printableWidth = 300;  // 149 pixels between the margins
    const PrintLayout tooWide = LayOutDocument(narrow, fonts, document);
    ASSERT_EQ(tooWide.problem, LayoutProblem::TooWide);
    EXPECT_GT(tooWide.requiredWidth, tooWide.content.Width());
    const PrintLayout layout = LayOutDocument(CanvasPage(), fonts, document);
    // `what` names the case in a failure's message, since both run through the same checks.
    for (const auto& [what, result] :
         {std::pair{"too wide", PrintPages(dc, "x", fonts, document, tooWide, 1, 1, {})},
          std::pair{"no page in the range", PrintPages(dc, "x", fonts, document, layout, 5, 9, {})}}) {
        EXPECT_EQ(result.failed, CPrintJob::Step::None) << what;
        EXPECT_EQ(result.pages, 0) << what;
        EXPECT_FALSE(result.Succeeded()) << what;
    }
}

}  // namespace

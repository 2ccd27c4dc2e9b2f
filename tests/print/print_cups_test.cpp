// Printing through the real print system: Wine's PostScript driver, a private
// CUPS scheduler and its cups-pdf printer (scripts/with-cups), the PDF read
// back with pdftotext and pdftoppm. The suites NoPrinter.* run beside a
// scheduler without printers, the others beside one with the PDF printer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "tests/print/print_dialogs.h"
#include "tests/print/print_support.h"

using namespace print;

namespace {

// The sample plan of `years` laid out on the default printer, ready to print.
class DefaultPrinterJob {
public:
    // Takes the default printer, opens its DC, then measures and lays out the sample plan with
    // that DC's own fonts and page. When there is no printer or no DC it stops early, leaving
    // `fonts` empty and `layout` without pages, so a test has to assert `ready` before it uses
    // anything else.
    explicit DefaultPrinterJob(int years) : document(SamplePlanDocument(years)) {
        // The DC is created from the settings that GetDefaults() fetched, so the order matters,
        // and && skips the second step when the first fails.
        ready = dialog.GetDefaults() && dialog.CreatePrinterDC(dc);
        if (!ready)
            return;
        // Built in place only now because the fonts need an open DC. Print() passes the same fonts
        // on, so the text is drawn with the metrics it was laid out with.
        fonts.emplace(dc);
        page = PrinterPage(dc);
        layout = LayOutDocument(page, *fonts, document);
    }
    // `first` and `last` are page numbers of the layout, counted from 1 and both included:
    // Print(1, Pages()) prints the whole document. Dereferences `fonts`, hence valid only when
    // `ready` is true.
    PrintResult Print(int first, int last, const PrintProgress& progress = {}) {
        return PrintPages(dc, "还款计划表", *fonts, document, layout, first, last, PaintSampleChart, progress);
    }
    int Pages() const { return int(layout.pages.size()); }

    CPrintDialog dialog;
    // Has to stay declared above `fonts`: members are destroyed in reverse order, so the fonts go
    // while the DC still exists.
    CPrinterDC dc;
    std::optional<DcTextMetrics> fonts;  // gone before the DC
    PrintDocument document;
    PageGeometry page;
    PrintLayout layout;
    bool ready = false;
};

// -- The fixture -------------------------------------------------------------

using PrintTest = PrintSystemTest;

TEST_F(PrintTest, TheDefaultPrinterIsTheSchedulersPdfPrinterOnA4) {
    CPrintDialog dialog;
    ASSERT_TRUE(dialog.GetDefaults());
    EXPECT_EQ(dialog.GetError(), 0u);
    EXPECT_FALSE(dialog.NoPrinter());
    EXPECT_STREQ(dialog.GetDeviceName(), "LoancalcPDF");
    CPrinterDC dc;
    ASSERT_TRUE(dialog.CreatePrinterDC(dc));
    EXPECT_FALSE(dc.CreateDC("LoancalcPDF", nullptr)) << "a second DC into the same object";
    const PageGeometry page = PrinterPage(dc);
    // Device units divided by the dots per inch give inches, times 25.4 millimetres: 2479 units at
    // 300 DPI are 209.9 mm, within the 1 mm allowed for rounding to whole units.
    EXPECT_NEAR(page.paperWidth * 25.4 / page.dpiX, 210, 1);
    EXPECT_NEAR(page.paperHeight * 25.4 / page.dpiY, 297, 1);
    // The setup passed in only supplies the margins, which the printer's settings don't carry, so
    // an empty one is enough to read paper and orientation.
    EXPECT_EQ(dialog.GetPageSetup({}).paper, kPaperA4);
    EXPECT_EQ(dialog.GetPageSetup({}).orientation, PageOrientation::Portrait);
}

TEST_F(PrintTest, APageSetupReachesThePrinterThroughItsSettings) {
    CPrintDialog dialog;
    const PageSetup setup{11, PageOrientation::Landscape, {1000, 1000, 1000, 1000}};  // DMPAPER_A5
    ASSERT_TRUE(dialog.SetPageSetup(setup));
    EXPECT_EQ(dialog.GetPageSetup({}), (PageSetup{11, PageOrientation::Landscape, PageSetup{}.margins}))
        << "the paper and orientation from the settings, the margins the caller's";
    CPrinterDC dc;
    ASSERT_TRUE(dialog.CreatePrinterDC(dc));
    const PageGeometry page = PrinterPage(dc);
    // A5 is 148 x 210 mm, so landscape makes it 210 wide. A4 portrait is 210 wide too; it is the
    // height of 148 that shows the setup has reached the DC.
    EXPECT_NEAR(page.paperWidth * 25.4 / page.dpiX, 210, 1) << "A5 across";
    EXPECT_NEAR(page.paperHeight * 25.4 / page.dpiY, 148, 1);
}

// Follows the 1200 rows (100 years of 12 months) through the three stages: the layout's page
// count, the pages the job reports, and the rows read back from the PDF.
TEST_F(PrintTest, AHundredYearPlanPrintsOnTwentyFiveToThirtyPagesEveryRowOnceInOrder) {
    DefaultPrinterJob job(100);
    ASSERT_TRUE(job.ready);
    const PrintDocument& document = job.document;
    const PrintLayout& layout = job.layout;
    const PageGeometry& page = job.page;
    ASSERT_EQ(document.table.rows.size(), 1200u);
    ASSERT_EQ(layout.problem, LayoutProblem::None);
    EXPECT_EQ(layout.tablePercent, 100) << "five columns fit A4 portrait at full size";
    const int pages = job.Pages();
    EXPECT_GE(pages, 25);
    EXPECT_LE(pages, 30);

    const PrintResult result = job.Print(1, pages);
    ASSERT_TRUE(result.Succeeded()) << int(result.failed) << " " << result.error;
    EXPECT_EQ(result.pages, pages);

    const std::string pdf = PrintedPdf();
    ASSERT_FALSE(pdf.empty());
    const auto text = PrintSystem::PdfPages(pdf);
    ASSERT_EQ(int(text.size()), pages);
    EXPECT_TRUE(HasLine(text[0], Utf8("还款计划表")));
    EXPECT_TRUE(HasLine(text[0], Utf8(document.lines[1])));
    ExpectPagesRead(text, document, layout, 1);
    // Gathers the row lines of all pages in reading order, so that a row lost or doubled at a page
    // break changes the total.
    std::vector<std::string> allRows;
    for (const auto& lines : text)
        for (const std::string& row : RowLines(lines)) allRows.push_back(row);
    ASSERT_EQ(allRows.size(), 1200u) << "every row once";
    // The blank after the number is part of the comparison; without it row 10 or 1200 would pass
    // for row 1 as well.
    EXPECT_EQ(allRows.front().substr(0, 2), "1 ");
    EXPECT_EQ(allRows.back().substr(0, 5), "1200 ");

    // Page 1 at 50 DPI: the chart's box is drawn, the left margin is blank.
    constexpr int kDpi = 50;
    const PrintSystem::Grey grey = PrintSystem::RenderFirstPage(pdf, kDpi);
    ASSERT_GT(grey.width, 0) << "page 1 rendered";
    const Box& chart = layout.pages[0].chart;
    ASSERT_FALSE(chart.IsEmpty());
    // Turns a layout coordinate into a pixel of the rendered page. The layout counts from the
    // corner of the printable area, the picture from the edge of the paper, so the unprintable rim
    // is added first: left 186 with a rim of 50 at 300 DPI is 236 * 50 / 300 = pixel 39.
    const auto px = [&](int device, int offset, int dpi) { return (device + offset) * kDpi / dpi; };
    EXPECT_GT(InkShare(grey, page, chart, kDpi, 200), 0.2) << "a fifth of the chart's box or more is drawn";
    int marginInk = 0;
    // Stops two pixels short of the margin's edge, so that rounding and smoothed edges of the
    // content beside it don't count as ink.
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < px(layout.content.left, page.printableLeft, page.dpiX) - 2; ++x)
            marginInk += grey.At(x, y) < 250 ? 1 : 0;
    EXPECT_EQ(marginInk, 0) << "ink in the left margin";
}

TEST_F(PrintTest, PagesAndCopiesTypedInTheDialogPrintThosePagesOnly) {
    CPrintDialog dialog;
    // The dialog needs the page count before it opens, so the document is laid out once on a DC of
    // the default settings just to count its pages.
    CPrinterDC probe;
    ASSERT_TRUE(dialog.GetDefaults());
    ASSERT_TRUE(dialog.CreatePrinterDC(probe));
    const PrintDocument document = SamplePlanDocument(10);
    const DcTextMetrics probeFonts(probe);
    const int pages = int(LayOutDocument(PrinterPage(probe), probeFonts, document).pages.size());
    // Pages 2 and 3 are typed below, so both must exist.
    ASSERT_GE(pages, 3);

    dialog.SetPageRange(1, pages);
    bool shown = false;
    // Has to be set up before DoModal(), which doesn't return until the dialog is closed. The
    // callback may get a null window, in which case `shown` stays false and the test fails after
    // DoModal().
    WhenDialogShows([&](HWND dlg) {
        shown = dlg != nullptr;
        if (!shown)
            return;
        TypeInto(dlg, kFromPage, L"2");
        TypeInto(dlg, kToPage, L"3");
        TypeInto(dlg, kCopies, L"2");
        // Enter accepts the dialog, so it comes after all three fields are filled.
        Later([] { PressKey(VK_RETURN); });
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_EQ(dialog.GetFromPage(), 2);
    EXPECT_EQ(dialog.GetToPage(), 3);
    EXPECT_EQ(dialog.GetCopies(), 2);

    // Laid out afresh on a DC made from the accepted dialog, because the settings chosen there may
    // differ from those of the probe.
    CPrinterDC dc;
    ASSERT_TRUE(dialog.CreatePrinterDC(dc));
    const DcTextMetrics fonts(dc);
    const PrintLayout layout = LayOutDocument(PrinterPage(dc), fonts, document);
    const PrintResult result = PrintPages(dc, "还款计划表", fonts, document, layout, dialog.GetFromPage(),
                                          dialog.GetToPage(), PaintSampleChart);
    ASSERT_TRUE(result.Succeeded());
    // Pages 2 to 3 make 2; the two copies asked for don't multiply the count.
    EXPECT_EQ(result.pages, 2);
    const std::string pdf = PrintedPdf();
    ASSERT_FALSE(pdf.empty());
    const auto text = PrintSystem::PdfPages(pdf);
    ASSERT_EQ(text.size(), 2u) << "pages 2 and 3 (cups-pdf makes one file of the copies' first)";
    // The PDF's first page is page 2 of the layout, so the comparison starts at 2.
    ExpectPagesRead(text, document, layout, 2);
}

TEST_F(PrintTest, ThePageSetupDialogOpensOnTheStoredSetupAndGivesTheMarginsTyped) {
    // Margins are in hundredths of a millimetre, in the order left, top, right, bottom: L"12.5"
    // typed at the top becomes 1250. Right and bottom are not typed and must come back as stored,
    // 2000 and 1500.
    struct Case {
        PageOrientation orientation;
        const wchar_t* left;
        const wchar_t* top;
        PageMargins expected;  // within 0.05 mm: the dialog rounds through its own units
    };
    // clang-format off
    const Case cases[] = {
        {PageOrientation::Portrait,  L"25", L"12.5", {2500, 1250, 2000, 1500}},
        {PageOrientation::Landscape, L"8",  L"30",   {800, 3000, 2000, 1500}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PageSetup stored{kPaperA4, c.orientation, {2000, 1500, 2000, 1500}};
        CPageSetupDialog dialog(stored);
        std::wstring leftShown;
        bool shown = false, landscapeShown = false;
        WhenDialogShows([&](HWND dlg) {
            shown = dlg != nullptr;
            if (!shown)
                return;
            wchar_t text[32] = {};
            ::GetDlgItemTextW(dlg, kLeftMargin, text, 32);
            leftShown = text;
            landscapeShown = ::IsDlgButtonChecked(dlg, kLandscape) == BST_CHECKED;
            TypeInto(dlg, kLeftMargin, c.left);
            TypeInto(dlg, kTopMargin, c.top);
            Later([] { PressKey(VK_RETURN); });
        });
        ASSERT_EQ(dialog.DoModal(), IDOK) << dialog.GetError();
        ASSERT_TRUE(shown);
        // Only the first two characters are compared, so decimals or a unit after the 20 make no
        // difference.
        EXPECT_EQ(leftShown.substr(0, 2), L"20") << "the stored margin, in millimetres";
        EXPECT_EQ(landscapeShown, c.orientation == PageOrientation::Landscape) << "the stored orientation";
        const PageSetup chosen = dialog.GetPageSetup();
        EXPECT_EQ(chosen.paper, kPaperA4);
        EXPECT_EQ(chosen.orientation, c.orientation);
        EXPECT_NEAR(chosen.margins.left, c.expected.left, 5) << PageSetupText(chosen);
        EXPECT_NEAR(chosen.margins.top, c.expected.top, 5) << PageSetupText(chosen);
        EXPECT_NEAR(chosen.margins.right, c.expected.right, 5) << PageSetupText(chosen);
        EXPECT_NEAR(chosen.margins.bottom, c.expected.bottom, 5) << PageSetupText(chosen);
    }
}

TEST_F(PrintTest, CancellingTheDialogPrintsNothing) {
    CPrintDialog dialog;
    bool shown = false;
    WhenDialogShows([&](HWND dlg) {
        shown = dlg != nullptr;
        if (shown)
            PressKey(VK_ESCAPE);
    });
    // DoModal() also returns IDCANCEL when there is no printer, so the result alone doesn't show a
    // cancel; GetError() and NoPrinter() below tell the cases apart.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.GetError(), 0u) << "a cancel is no failure";
    EXPECT_FALSE(dialog.NoPrinter());
    ExpectNothingPrinted();
}

TEST_F(PrintTest, AJobThePrinterRefusesAtItsEndIsReportedAndNothingIsPrinted) {
    DefaultPrinterJob job(10);
    ASSERT_TRUE(job.ready);
    const int pages = job.Pages();
    // The printer stops taking jobs while the last page spools.
    const PrintResult result = job.Print(1, pages, [&](int page) {
        // Rejecting only at the last page lets the job start and all pages spool, so that the
        // failure falls on EndDoc and `pages` still counts every page.
        if (page == pages)
            PrintSystem::RejectJobs(true);
        return true;
    });
    EXPECT_EQ(result.failed, CPrintJob::Step::EndDoc);
    EXPECT_EQ(result.pages, pages);
    EXPECT_FALSE(result.Succeeded());
    // The rejection is a state of the scheduler, not of this job, and has to be lifted again. The
    // checks above are EXPECTs, which carry on after a failure, so this line is reached even if
    // they fail.
    PrintSystem::RejectJobs(false);
    ExpectNothingPrinted();
}

TEST_F(PrintTest, AJobStoppedBeforeAPageIsAbortedAndNothingIsPrinted) {
    DefaultPrinterJob job(10);
    ASSERT_TRUE(job.ready);
    // The callback is asked before each page: it allows page 1 and refuses page 2. One page is
    // therefore counted as done, yet the abort discards it along with the rest of the job.
    const PrintResult result = job.Print(1, 3, [](int page) { return page < 2; });
    EXPECT_EQ(result.failed, CPrintJob::Step::Aborted);
    EXPECT_EQ(result.pages, 1);
    ExpectNothingPrinted();
}

// -- Beside a scheduler without printers -------------------------------------

TEST(NoPrinter, TheDialogSaysThereIsNoneWithoutOpening) {
    // Created before the first dialog call so that its count, checked at the end, covers the whole
    // test.
    const DialogWatchdog watchdog;
    std::string why;
    ASSERT_TRUE(PrintSystem::Available(&why)) << why;
    CPrintDialog dialog;
    EXPECT_FALSE(dialog.GetDefaults());
    EXPECT_TRUE(dialog.NoPrinter());
    // Tried after GetDefaults() has already failed: DoModal() must return by itself, with no
    // window left on the thread and the reason still readable from NoPrinter().
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.NoPrinter());
    EXPECT_EQ(ThreadDialog(), nullptr);
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());
    CPrinterDC dc;
    EXPECT_FALSE(dialog.CreatePrinterDC(dc));
    EXPECT_FALSE(dialog.SetPageSetup({}));
    // The page setup dialog depends on a printer as well and must report its absence in the same
    // way.
    CPageSetupDialog setup({});
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_TRUE(setup.NoPrinter());
    EXPECT_EQ(ThreadDialog(), nullptr);
    EXPECT_EQ(watchdog.Cancelled(), 0) << "a dialog or message box was shown";
}

}  // namespace

// Printing through the real print system: Wine's PostScript driver, a private
// CUPS scheduler and its cups-pdf printer (scripts/with-cups), the PDF read
// back with pdftotext and pdftoppm. The suites NoPrinter.* run beside a
// scheduler without printers, the others beside one with the PDF printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "tests/print/print_support.h"

using namespace print;

namespace {

// The print dialog's controls (the common dialogs' ids).
constexpr int kFromPage = 0x480;  // edt1
constexpr int kToPage = 0x481;    // edt2
constexpr int kCopies = 0x482;    // edt3
// The page setup dialog's.
constexpr int kLandscape = 0x421;   // rad2
constexpr int kLeftMargin = 0x483;  // edt4
constexpr int kTopMargin = 0x484;   // edt5

// -- The dialog, driven by keys --------------------------------------------

std::map<UINT_PTR, std::function<void()>>& Pending() {
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto found = Pending().find(id);
    if (found == Pending().end())
        return;
    std::function<void()> work = std::move(found->second);
    Pending().erase(found);
    work();
}

// Runs `fn` from the thread's message loop (the dialog's modal loop) soon.
void Later(std::function<void()> fn) { Pending()[::SetTimer(nullptr, 0, 50, RunPending)] = std::move(fn); }

HWND ThreadDialog() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            wchar_t cls[16] = {};
            ::GetClassNameW(wnd, cls, 16);
            if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(wnd)) {
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs `fn` with the dialog once it shows and has taken the focus (null when
// it has not shown within 10 s): what arrives before, the activation undoes.
void WhenDialogShows(std::function<void(HWND)> fn, int triesLeft = 200) {
    Later([fn = std::move(fn), triesLeft]() mutable {
        const HWND dialog = ThreadDialog();
        if (dialog != nullptr)
            Later([fn = std::move(fn), dialog] { fn(dialog); });
        else if (triesLeft == 0)
            fn(nullptr);
        else
            WhenDialogShows(std::move(fn), triesLeft - 1);
    });
}

// A dialog a failed test left open is cancelled after 30 s, so that the test
// fails instead of waiting for its timeout.
int& DialogsCancelled() {
    static int cancelled = 0;
    return cancelled;
}

void CALLBACK CancelLeftDialog(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND dialog = ThreadDialog()) {
        ++DialogsCancelled();
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

class DialogWatchdog {
public:
    DialogWatchdog() : m_id(::SetTimer(nullptr, 0, 30000, CancelLeftDialog)) { DialogsCancelled() = 0; }
    ~DialogWatchdog() { ::KillTimer(nullptr, m_id); }
    DialogWatchdog(const DialogWatchdog&) = delete;
    DialogWatchdog& operator=(const DialogWatchdog&) = delete;

    // The dialogs (or message boxes) it had to close.
    int Cancelled() const { return DialogsCancelled(); }

private:
    UINT_PTR m_id;
};

// A key pressed on the control that has the focus, as the keyboard gives it.
void PressKey(UINT key) {
    const HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

// Tab to the edit box (selecting its text, as Tab does, also when it had the
// focus already), then type over it; in the queue behind whatever the dialog
// has posted to itself.
void TypeInto(HWND dialog, int id, const wchar_t* text) {
    const HWND edit = ::GetDlgItem(dialog, id);
    ::PostMessageW(dialog, WM_NEXTDLGCTL, WPARAM(edit), TRUE);
    ::PostMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c != 0; ++c) ::PostMessageW(edit, WM_CHAR, *c, 1);
}

// -- What a printout should read --------------------------------------------

std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (cell.empty())
            continue;
        line += (line.empty() ? "" : " ") + Utf8(cell);
    }
    return line;
}

// The lines of a page that are rows of the table: a month and four amounts.
std::vector<std::string> RowLines(const std::vector<std::string>& page) {
    static const std::regex row(R"(^\d+( \d+\.\d\d){4}$)");
    std::vector<std::string> rows;
    for (const std::string& line : page)
        if (std::regex_match(line, row))
            rows.push_back(line);
    return rows;
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// pdftotext keeps no blank between a Chinese character and a digit ("第2页"):
// texts compare without their blanks.
bool HasLine(const std::vector<std::string>& page, const std::string& text) {
    const std::string wanted = WithoutBlanks(text);
    return std::any_of(page.begin(), page.end(),
                       [&](const std::string& line) { return WithoutBlanks(line).find(wanted) != std::string::npos; });
}

// Each printed page is the layout's page `first + i`: its headings, its rows
// in order and nothing else, its footer, the totals where the layout has them.
void ExpectPagesRead(const std::vector<std::vector<std::string>>& pdf, const PrintDocument& document,
                     const PrintLayout& layout, int first) {
    std::vector<std::string> headings;
    for (const TableColumn& column : document.table.columns) headings.push_back(column.heading);
    const std::string headingLine = Joined(headings);
    for (std::size_t i = 0; i < pdf.size(); ++i) {
        const PageLayout& page = layout.pages[std::size_t(first - 1) + i];
        SCOPED_TRACE("printed page " + std::to_string(i + 1) + ", page " + std::to_string(page.number));
        const std::vector<std::string>& lines = pdf[i];
        EXPECT_EQ(HasLine(lines, headingLine), page.hasTable) << "the headings";
        EXPECT_TRUE(HasLine(lines, Utf8(layout.footerText))) << "the program in the footer";
        EXPECT_TRUE(HasLine(lines, Utf8(page.pageText))) << "the page number in the footer";
        std::vector<std::string> expected;
        for (std::size_t r = page.firstRow; r < page.firstRow + page.rowCount; ++r)
            expected.push_back(Joined(document.table.rows[r].cells));
        EXPECT_EQ(RowLines(lines), expected);
        EXPECT_EQ(HasLine(lines, Joined(document.table.totals)), page.totals) << "the totals";
    }
}

// The sample plan of `years` laid out on the default printer, ready to print.
class DefaultPrinterJob {
public:
    explicit DefaultPrinterJob(int years) : document(SamplePlanDocument(years)) {
        ready = dialog.GetDefaults() && dialog.CreatePrinterDC(dc);
        if (!ready)
            return;
        fonts.emplace(dc);
        page = PrinterPage(dc);
        layout = LayOutDocument(page, *fonts, document);
    }
    PrintResult Print(int first, int last, const PrintProgress& progress = {}) {
        return PrintPages(dc, "还款计划表", *fonts, document, layout, first, last, PaintSampleChart, progress);
    }
    int Pages() const { return int(layout.pages.size()); }

    CPrintDialog dialog;
    CPrinterDC dc;
    std::optional<DcTextMetrics> fonts;  // gone before the DC
    PrintDocument document;
    PageGeometry page;
    PrintLayout layout;
    bool ready = false;
};

// -- The fixture -------------------------------------------------------------

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(PrintSystem::Available(&why)) << why;
        PrintSystem::WaitIdle();
        PrintSystem::RemovePrintedFiles();
        jobsBefore = PrintSystem::CompletedJobs().size();
    }
    void TearDown() override {
        PrintSystem::RejectJobs(false);
        for (auto& [id, work] : Pending()) ::KillTimer(nullptr, id);
        Pending().clear();
    }

    // The single PDF printed since the test began, after the queue emptied.
    std::string PrintedPdf() {
        PrintSystem::WaitIdle();
        const std::vector<std::string> files = PrintSystem::PrintedFiles();
        EXPECT_EQ(files.size(), 1u) << "PDF files printed";
        return files.empty() ? std::string() : files.front();
    }

    // No PDF and no job done since the test began, once the queue emptied.
    void ExpectNothingPrinted() {
        PrintSystem::WaitIdle();
        EXPECT_TRUE(PrintSystem::PrintedFiles().empty()) << "a PDF printed";
        EXPECT_EQ(PrintSystem::CompletedJobs().size(), jobsBefore) << "a job done";
    }

    std::size_t jobsBefore = 0;
    DialogWatchdog watchdog;
};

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
    EXPECT_NEAR(page.paperWidth * 25.4 / page.dpiX, 210, 1);
    EXPECT_NEAR(page.paperHeight * 25.4 / page.dpiY, 297, 1);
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
    EXPECT_NEAR(page.paperWidth * 25.4 / page.dpiX, 210, 1) << "A5 across";
    EXPECT_NEAR(page.paperHeight * 25.4 / page.dpiY, 148, 1);
}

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
    std::vector<std::string> allRows;
    for (const auto& lines : text)
        for (const std::string& row : RowLines(lines)) allRows.push_back(row);
    ASSERT_EQ(allRows.size(), 1200u) << "every row once";
    EXPECT_EQ(allRows.front().substr(0, 2), "1 ");
    EXPECT_EQ(allRows.back().substr(0, 5), "1200 ");

    // Page 1 at 50 DPI: the chart's box is drawn, the left margin is blank.
    constexpr int kDpi = 50;
    const PrintSystem::Grey grey = PrintSystem::RenderFirstPage(pdf, kDpi);
    ASSERT_GT(grey.width, 0) << "page 1 rendered";
    const Box& chart = layout.pages[0].chart;
    ASSERT_FALSE(chart.IsEmpty());
    const auto px = [&](int device, int offset, int dpi) { return (device + offset) * kDpi / dpi; };
    int dark = 0, all = 0;
    for (int y = px(chart.top, page.printableTop, page.dpiY) + 2;
         y < px(chart.bottom, page.printableTop, page.dpiY) - 2; ++y)
        for (int x = px(chart.left, page.printableLeft, page.dpiX) + 2;
             x < px(chart.right, page.printableLeft, page.dpiX) - 2; ++x) {
            ++all;
            dark += grey.At(x, y) < 200 ? 1 : 0;
        }
    EXPECT_GT(dark * 5, all) << "a fifth of the chart's box or more is drawn";
    int marginInk = 0;
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < px(layout.content.left, page.printableLeft, page.dpiX) - 2; ++x)
            marginInk += grey.At(x, y) < 250 ? 1 : 0;
    EXPECT_EQ(marginInk, 0) << "ink in the left margin";
}

TEST_F(PrintTest, PagesAndCopiesTypedInTheDialogPrintThosePagesOnly) {
    CPrintDialog dialog;
    CPrinterDC probe;
    ASSERT_TRUE(dialog.GetDefaults());
    ASSERT_TRUE(dialog.CreatePrinterDC(probe));
    const PrintDocument document = SamplePlanDocument(10);
    const DcTextMetrics probeFonts(probe);
    const int pages = int(LayOutDocument(PrinterPage(probe), probeFonts, document).pages.size());
    ASSERT_GE(pages, 3);

    dialog.SetPageRange(1, pages);
    bool shown = false;
    WhenDialogShows([&](HWND dlg) {
        shown = dlg != nullptr;
        if (!shown)
            return;
        TypeInto(dlg, kFromPage, L"2");
        TypeInto(dlg, kToPage, L"3");
        TypeInto(dlg, kCopies, L"2");
        Later([] { PressKey(VK_RETURN); });
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_EQ(dialog.GetFromPage(), 2);
    EXPECT_EQ(dialog.GetToPage(), 3);
    EXPECT_EQ(dialog.GetCopies(), 2);

    CPrinterDC dc;
    ASSERT_TRUE(dialog.CreatePrinterDC(dc));
    const DcTextMetrics fonts(dc);
    const PrintLayout layout = LayOutDocument(PrinterPage(dc), fonts, document);
    const PrintResult result = PrintPages(dc, "还款计划表", fonts, document, layout, dialog.GetFromPage(),
                                          dialog.GetToPage(), PaintSampleChart);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.pages, 2);
    const std::string pdf = PrintedPdf();
    ASSERT_FALSE(pdf.empty());
    const auto text = PrintSystem::PdfPages(pdf);
    ASSERT_EQ(text.size(), 2u) << "pages 2 and 3 (cups-pdf makes one file of the copies' first)";
    ExpectPagesRead(text, document, layout, 2);
}

TEST_F(PrintTest, ThePageSetupDialogOpensOnTheStoredSetupAndGivesTheMarginsTyped) {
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
        if (page == pages)
            PrintSystem::RejectJobs(true);
        return true;
    });
    EXPECT_EQ(result.failed, CPrintJob::Step::EndDoc);
    EXPECT_EQ(result.pages, pages);
    EXPECT_FALSE(result.Succeeded());
    PrintSystem::RejectJobs(false);
    ExpectNothingPrinted();
}

TEST_F(PrintTest, AJobStoppedBeforeAPageIsAbortedAndNothingIsPrinted) {
    DefaultPrinterJob job(10);
    ASSERT_TRUE(job.ready);
    const PrintResult result = job.Print(1, 3, [](int page) { return page < 2; });
    EXPECT_EQ(result.failed, CPrintJob::Step::Aborted);
    EXPECT_EQ(result.pages, 1);
    ExpectNothingPrinted();
}

// -- Beside a scheduler without printers -------------------------------------

TEST(NoPrinter, TheDialogSaysThereIsNoneWithoutOpening) {
    const DialogWatchdog watchdog;
    std::string why;
    ASSERT_TRUE(PrintSystem::Available(&why)) << why;
    CPrintDialog dialog;
    EXPECT_FALSE(dialog.GetDefaults());
    EXPECT_TRUE(dialog.NoPrinter());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.NoPrinter());
    EXPECT_EQ(ThreadDialog(), nullptr);
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());
    CPrinterDC dc;
    EXPECT_FALSE(dialog.CreatePrinterDC(dc));
    EXPECT_FALSE(dialog.SetPageSetup({}));
    CPageSetupDialog setup({});
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_TRUE(setup.NoPrinter());
    EXPECT_EQ(ThreadDialog(), nullptr);
    EXPECT_EQ(watchdog.Cancelled(), 0) << "a dialog or message box was shown";
}

}  // namespace

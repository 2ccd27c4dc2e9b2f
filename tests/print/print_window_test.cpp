// The plan window's and the calculator's printouts through the real print
// system, printed as a user prints them: 打印... or Ctrl+P in the plan
// window, 打印... in the calculator's system menu, the print dialog and the
// page setup dialog answered by keys, the PDF that the private scheduler's
// cups-pdf printer writes read back with pdftotext and pdftoppm. The suite
// NoPrinterWindows.* runs beside a scheduler without printers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/amount_text.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "core/scenario.h"
#include "base/codepage.h"
#include "framework/module.h"
#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "tests/print/print_dialogs.h"
#include "tests/print/print_support.h"
#include "tests/print/print_windows.h"
#include "window/loan_app.h"
#include "window/loan_dlg.h"
#include "window/print_document.h"
#include "window/print_job.h"

// The test program's application object: the calculator finds its resources
// and its owner through it, as in loancalc.exe.
CLoanApp theApp;

namespace {

using namespace print;

// -- What should be printed ------------------------------------------------------

// Documents laid out on the default printer as the program lays them out on
// a page setup: the layouts of one job.
struct Laid {
    // layouts[i] belongs to documents[i]. When no printer DC could be made, layouts stays empty
    // and Pages() gives 0.
    std::vector<PrintDocument> documents;
    std::vector<PrintLayout> layouts;
    PageGeometry page;

    int Pages() const {
        int pages = 0;
        for (const PrintLayout& layout : layouts) pages += int(layout.pages.size());
        return pages;
    }
};

// Lays the documents out a second time, on a printer DC made from the same setup, so a test can
// compare the printout with an expected page count and expected boxes. It reports a missing
// printer with ADD_FAILURE because googletest's ASSERT macros return without a value and cannot be
// used in a function that returns one.
Laid LayOutOnTheDefaultPrinter(std::vector<PrintDocument> documents, const PageSetup& setup = {}) {
    Laid laid;
    laid.documents = std::move(documents);
    CPrintDialog dialog;
    CPrinterDC dc;
    // The setup goes into the dialog first, since the DC is then created from that dialog; margins
    // are passed separately to PrinterPage below.
    if (!dialog.SetPageSetup(setup) || !dialog.CreatePrinterDC(dc)) {
        ADD_FAILURE() << "no printer to lay out on";
        return laid;
    }
    const DcTextMetrics fonts(dc);
    laid.page = PrinterPage(dc, setup.margins);
    for (const PrintDocument& document : laid.documents)
        laid.layouts.push_back(LayOutDocument(laid.page, fonts, document));
    // Pointers are taken in a second loop, once every layout is in place: push_back may move the
    // vector's elements, and pointers taken earlier would dangle.
    std::vector<PrintLayout*> all;
    for (PrintLayout& layout : laid.layouts) all.push_back(&layout);
    // The documents form one job, so their pages count on from one document to the next, and the
    // total in a page number is that of the whole job.
    NumberPagesAcross(all);
    return laid;
}

// The table's rows as pdftotext reads them: the cells joined by blanks.
std::vector<std::string> TableLines(const loan::PlanTable& table) {
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < table.columns.size(); ++c) cells.push_back(table.CellText(r, c));
        lines.push_back(Joined(cells));
    }
    return lines;
}

// The leftmost column of page 1 with any ink, in millimetres from the paper's edge.
double LeftmostInkMm(const PrintSystem::Grey& grey, int dpi) {
    // Columns are the outer loop, so the first dark pixel found is in the leftmost inked column
    // and ends the search. Values from 200 up count as paper. At 100 dpi, column 157 gives 157 *
    // 25.4 / 100 = 39.9 mm.
    for (int x = 0; x < grey.width; ++x)
        for (int y = 0; y < grey.height; ++y)
            if (grey.At(x, y) < 200)
                return x * 25.4 / dpi;
    // A page without ink gives -1, which cannot be mistaken for a position on the paper.
    return -1;
}

// -- The fixture ----------------------------------------------------------------

class WindowPrintTest : public PrintSystemTest {
protected:
    // The store is emptied before the base class sets up, so inputs or a page setup left by an
    // earlier run cannot change what this test prints. If the common controls fail, ASSERT_TRUE
    // leaves before either step.
    void SetUp() override {
        ASSERT_TRUE(AfxInitCommonControls());
        ClearStore();
        PrintSystemTest::SetUp();
    }
    void TearDown() override {
        PrintSystemTest::TearDown();
        ClearStore();
    }

    // The pages of the single PDF printed since the test began (kept in `pdf`).
    std::vector<std::vector<std::string>> PrintedPages() {
        // The path is kept as a side effect, for tests that also render the page; an empty path
        // gives no pages and pdftotext is not asked.
        pdf = PrintedPdf();
        return pdf.empty() ? std::vector<std::vector<std::string>>{} : PrintSystem::PdfPages(pdf);
    }

    // Set by PrintedPages(), which has to run before a test passes this to RenderFirstPage.
    std::string pdf;
};

// What pressing a button of the plan window showed, and its heading before.
struct PlanPress {
    std::vector<Seen> seen;
    std::string heading;
};

// Opens the plan window over the calculator and presses its button `id`; the
// dialogs that show are answered with `answers`.
PlanPress PressInThePlanWindow(int id, std::vector<Answer> answers) {
    // Stays without dialogs and heading if the plan window does not open: ASSERT_NE below returns
    // from the lambda alone, so callers notice it by checking the size of `seen`.
    PlanPress press;
    RunCalculator([&](HWND calculator) {
        const HWND plan = OpenPlan(calculator);
        ASSERT_NE(plan, nullptr);
        press.heading = ItemText(plan, IDC_PLAN_HEADING);
        // The answers must be in place before the click. SendMessage returns after the button's
        // handler has finished, and the handler is itself waiting in the modal dialogs that these
        // answers close.
        AnswerDialogs({calculator, plan}, std::move(answers), press.seen);
        ::SendMessageW(::GetDlgItem(plan, id), BM_CLICK, 0, 0);
    });
    return press;
}

// -- The plan window ---------------------------------------------------------------

struct PlanCase {
    const char* what;
    Inputs inputs;
    bool principal;  // 等额本金 chosen in the calculator
    bool ctrlP;      // Ctrl+P instead of the button
    // Bounds written by hand, independent of the layout code: comparing the printout with a layout
    // made by the same code would not show a page count that is wrong in both.
    int minPages, maxPages;
};

// Prints each case through the windows, then computes the same plan directly from its figures,
// lays it out on the same printer and compares the PDF with that. The window supplies just the
// heading; the table's figures are computed here anew.
TEST_F(WindowPrintTest, ThePlanPrintsThroughTheDialogEveryRowOnceUnderItsHeadingsOnTheLayoutsPages) {
    // clang-format off
    const PlanCase kCases[] = {
        {"the worked example, 20 years",     kWorkedExample,   false, false, 5, 8},
        {"100 years of equal principal",     WithTerm("100"),  true,  true,  25, 30},
    };
    // clang-format on
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for both cases, so each clears up for itself. Clearing the store also
        // removes the page setup the previous case saved; the check at the end then sees what this
        // case wrote.
        ClearStore();
        PrintSystem::RemovePrintedFiles();
        StoreInputs(c.inputs);
        std::string heading;
        std::vector<Seen> seen;
        bool printEnabled = false;
        RunCalculator([&](HWND calculator) {
            if (c.principal)
                ::SendMessageW(::GetDlgItem(calculator, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
            const HWND plan = OpenPlan(calculator);
            ASSERT_NE(plan, nullptr);
            heading = ItemText(plan, IDC_PLAN_HEADING);
            // Read here and checked later, since the plan window no longer exists once
            // RunCalculator returns.
            printEnabled = ::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_PRINT)) != FALSE;
            // One dialog is expected, but a second answer stands ready: an unexpected message box
            // would be closed by its OK button and recorded in `seen`, failing the size check
            // below instead of holding up the modal loop.
            AnswerDialogs({calculator, plan}, {EnterKey, Button(IDOK)}, seen);
            if (c.ctrlP) {
                ::SetFocus(::GetDlgItem(plan, IDC_PLAN_LIST));
                // PressCtrlP sends the keys to the control with the focus, hence the SetFocus on
                // the list before it.
                PressCtrlP();
            } else {
                ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_PRINT), BM_CLICK, 0, 0);
            }
        });
        EXPECT_TRUE(printEnabled);
        ASSERT_EQ(seen.size(), 1u) << "the print dialog, and no message";

        const loan::RepaymentMethod method =
            c.principal ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
        const double years = loan::ParseNumber(c.inputs.texts[7]);
        // The loan is the worked example's: 5000 * 100 = 500000 for the house, less 30 % down,
        // leaves 350000. The term comes from the case, so the table has 240 months or 1200.
        const loan::PlanTable table = loan::MakePlanTable(loan::ComputeRepaymentPlan(method, 350000, 6, years));
        const Laid laid = LayOutOnTheDefaultPrinter({PlanPrintDocument(Today(), heading, {}, table)});
        const PrintLayout& layout = laid.layouts[0];
        ASSERT_EQ(layout.problem, LayoutProblem::None);

        const auto pages = PrintedPages();
        ASSERT_EQ(int(pages.size()), laid.Pages()) << "the pages the layout has";
        EXPECT_GE(int(pages.size()), c.minPages);
        EXPECT_LE(int(pages.size()), c.maxPages);
        ExpectPagesRead(pages, laid.documents[0], layout, 1);
        // Rows are collected over all pages before comparing, so a row lost, repeated or out of
        // order at a page break makes the lists differ.
        std::vector<std::string> printed;
        for (const auto& page : pages)
            for (const std::string& row : RowLines(page)) printed.push_back(row);
        EXPECT_EQ(printed, TableLines(table)) << "every row of the export once, in order";

        // Page 1: the title, the day, the heading's figures, the chart.
        EXPECT_TRUE(HasLine(pages[0], Utf8("还款计划表")));
        EXPECT_TRUE(HasLine(pages[0], Utf8(PrintedOnText(Today()))));
        std::size_t from = 0;
        // Walks the heading line by line. For "ab\ncd" the first turn takes "ab" and moves `from`
        // to 3; the second finds no newline, takes "cd" and sets `from` to the size, which ends
        // the loop.
        for (std::size_t end = heading.find('\n'); from < heading.size(); end = heading.find('\n', from)) {
            const std::string line = heading.substr(from, end == std::string::npos ? std::string::npos : end - from);
            EXPECT_TRUE(HasLine(pages[0], Utf8(line))) << line;
            from = end == std::string::npos ? heading.size() : end + 1;
        }
        // 2507.51 is the level payment of 350000 at 0.5 % a month over 240 months. Equal principal
        // has no single payment, so there the method's name is looked for.
        EXPECT_TRUE(HasLine(pages[0], Utf8(c.principal ? "还款方式: 等额本金" : "每月还款: 2507.51 元")));
        // A coarse picture is enough for the paper's direction and the share of ink: A4 upright is
        // about 413 by 585 pixels at 50 dpi.
        constexpr int kDpi = 50;
        const PrintSystem::Grey grey = PrintSystem::RenderFirstPage(pdf, kDpi);
        ASSERT_GT(grey.width, 0);
        EXPECT_LT(grey.width, grey.height) << "A4 upright";
        // The chart's place comes from the layout, not from the picture, so bars painted elsewhere
        // on the page would not count.
        const Box& chart = layout.pages[0].chart;
        ASSERT_FALSE(chart.IsEmpty());
        EXPECT_GT(InkShare(grey, laid.page, chart, kDpi, 245), 0.3) << "the chart's bars in its box";
        // Nothing but printing happened since the store was cleared, so confirming the print
        // dialog is enough to save the setup. The margins are in hundredths of a millimetre: 2000
        // is 20 mm.
        EXPECT_EQ(Stored(kPageSetupValue), "9 portrait 2000 1500 2000 1500") << "the page setup remembered";
    }
}

TEST_F(WindowPrintTest, CancellingThePrintDialogPrintsNothingAndSaysNothing) {
    StoreInputs(kWorkedExample);
    // Escape closes the print dialog. The OK button is there for a message that should not come,
    // and one would raise the count of dialogs seen to 2.
    const PlanPress press = PressInThePlanWindow(IDC_PLAN_PRINT, {EscapeKey, Button(IDOK)});
    EXPECT_EQ(press.seen.size(), 1u) << "the print dialog alone, no message after it";
    ExpectNothingPrinted();
}

TEST_F(WindowPrintTest, AWideTableOffersLandscapeAndPrintsEveryColumnAcrossThePaper) {
    StoreInputs(kWorkedExample);
    // A combined loan with a prepayment: fourteen columns.
    Store("plan_fund_amount", "10");
    // These values are written as the program stores them and must stay in step with the scenario
    // built below: 10 here is 100000 yuan there, and "12:50000:lower" is 50000 yuan in month 12
    // with the payment lowered.
    Store("plan_fund_rate", "2.85");
    Store("plan_prepayment_count", "1");
    Store("plan_prepayment_1", "12:50000:lower");
    Store("plan_rate_change_count", "1");
    Store("plan_rate_change_1", "61:4.9:commercial");
    // Yes accepts printing across the paper, Enter confirms the print dialog, and the last button
    // closes a message if one follows.
    const PlanPress press = PressInThePlanWindow(IDC_PLAN_PRINT, {Button(IDYES), EnterKey, Button(IDOK)});
    ASSERT_EQ(press.seen.size(), 2u) << "the question, then the print dialog, and no message";
    EXPECT_NE(press.seen[0].text.find("14 列, 纵向的纸上放不下"), std::string::npos) << press.seen[0].text;
    const std::string& heading = press.heading;

    // The scenario is filled in by hand rather than read back from the store, so a stored value
    // that the program misreads shows up as a different table.
    loan::LoanScenario scenario;
    scenario.fundAmount = 100000;
    scenario.fundRatePercent = 2.85;
    scenario.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    scenario.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    const loan::PlanTable table = loan::MakePlanTable(
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, scenario));
    ASSERT_EQ(table.columns.size(), 14u);
    // The printed section takes the fund's amount and rate as the texts typed, the amount in units
    // of 10000 yuan, while the scenario holds numbers in yuan.
    ScenarioInputs section;
    section.fundAmount = "10";
    section.fundRate = "2.85";
    section.prepayments = scenario.prepayments;
    section.rateChanges = scenario.rateChanges;
    // Differs from the default setup in its direction alone; the margins stay the default ones, as
    // in the stored text checked at the end.
    const PageSetup across{kPaperA4, PageOrientation::Landscape, {}};
    const Laid laid = LayOutOnTheDefaultPrinter({PlanPrintDocument(Today(), heading, section, table)}, across);
    ASSERT_EQ(laid.layouts[0].problem, LayoutProblem::None);

    const auto pages = PrintedPages();
    ASSERT_EQ(int(pages.size()), laid.Pages());
    ExpectPagesRead(pages, laid.documents[0], laid.layouts[0], 1);
    std::vector<std::string> printed;
    for (const auto& page : pages)
        for (const std::string& row : RowLines(page, 13)) printed.push_back(row);
    EXPECT_EQ(printed, TableLines(table)) << "all fourteen columns of every row";
    EXPECT_TRUE(HasLine(pages[0], Utf8("第 12 期: 提前还款 5 万元, 减少月供")));
    EXPECT_TRUE(HasLine(pages[0], Utf8("第 61 期: 利率调整 4.9 %, 商业贷款")));
    EXPECT_TRUE(HasLine(pages[0], Utf8("公积金贷款: 比全部为商贷")));
    const PrintSystem::Grey grey = PrintSystem::RenderFirstPage(pdf, 50);
    EXPECT_GT(grey.width, grey.height) << "across the paper";
    EXPECT_EQ(Stored(kPageSetupValue), "9 landscape 2000 1500 2000 1500");
}

TEST_F(WindowPrintTest, ThePageSetupIsRememberedAndTheNextPrintoutKeepsItsMargins) {
    StoreInputs(kWorkedExample);
    // The answer types the margin and leaves Return to a later turn of the message loop, so the
    // key arrives after this answer has returned to the dialog.
    const PlanPress setup = PressInThePlanWindow(IDC_PLAN_PAGE_SETUP, {[](HWND dialog) {
                                                     TypeInto(dialog, kLeftMargin, L"40");
                                                     Later([] { PressKey(VK_RETURN); });
                                                 }});
    ASSERT_EQ(setup.seen.size(), 1u) << "the page setup dialog";
    const std::optional<PageSetup> stored = PageSetupFromText(Stored(kPageSetupValue));
    ASSERT_TRUE(stored) << Stored(kPageSetupValue);
    // In hundredths of a millimetre, so the tolerance of 5 allows 0.05 mm for rounding between the
    // dialog's text and the stored value.
    EXPECT_NEAR(stored->margins.left, 4000, 5);
    EXPECT_EQ(stored->orientation, PageOrientation::Portrait);

    // A restart later, the printout keeps the left margin of 40 mm.
    ASSERT_EQ(PressInThePlanWindow(IDC_PLAN_PRINT, {EnterKey, Button(IDOK)}).seen.size(), 1u);
    // Called for its side effect: it sets `pdf` for the rendering below.
    PrintedPages();
    constexpr int kDpi = 100;
    const PrintSystem::Grey grey = PrintSystem::RenderFirstPage(pdf, kDpi);
    // A pixel is 0.254 mm wide at this resolution, so 1.5 mm is about six pixels, room for the
    // blank edge of the first letter.
    EXPECT_NEAR(LeftmostInkMm(grey, kDpi), 40, 1.5) << "the text starts at the margin set";
}

TEST_F(WindowPrintTest, AJobThePrinterRefusesIsReportedAndNothingIsLeftAsPrinted) {
    StoreInputs(kWorkedExample);
    PrintSystem::RejectJobs(true);
    const std::vector<Seen> seen = PressInThePlanWindow(IDC_PLAN_PRINT, {EnterKey, Button(IDOK)}).seen;
    // Taken back before the first ASSERT, which could end the test and leave the printer refusing
    // the jobs of the tests after it.
    PrintSystem::RejectJobs(false);
    ASSERT_EQ(seen.size(), 2u) << "the print dialog, then a message";
    EXPECT_NE(seen[1].text.find("文档已取消, 没有打印"), std::string::npos) << seen[1].text;
    EXPECT_EQ(seen[1].caption, "还款计划表");
    ExpectNothingPrinted();
}

// -- The calculator ------------------------------------------------------------------

// The calculator's comparison rows as its list shows them, cells joined.
std::vector<std::string> ComparisonLines(HWND calculator) {
    const HWND list = ::GetDlgItem(calculator, IDC_COMPARE_LIST);
    std::vector<std::string> lines;
    const int rows = int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> cells;
        for (int column = 0; column < 3; ++column) {
            wchar_t text[128] = {};
            LVITEMW item{};
            // The row goes in the message's WPARAM and the column in iSubItem; the list copies the
            // text into the buffer that pszText names.
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 128;
            ::SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(r), LPARAM(&item));
            cells.push_back(AfxGbkFromWide(text));
        }
        lines.push_back(Joined(cells));
    }
    return lines;
}

// The payment box's entries ("  1=3,0916.67 元") as month and amount.
std::vector<std::pair<int, std::string>> PaymentEntries(HWND calculator) {
    const HWND combo = ::GetDlgItem(calculator, IDC_COMBO_PAYMENT);
    std::vector<std::pair<int, std::string>> entries;
    const int count = int(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    // "  1=3,0916.67 元" gives month 1 and amount "3,0916.67". The amount stays text, so its digit
    // grouping is compared too.
    static const std::regex entry(R"(^ *(\d+)=(\S+) 元$)");
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        std::smatch m;
        const std::string gbk = AfxGbkFromWide(text);
        if (std::regex_match(gbk, m, entry))
            entries.emplace_back(std::stoi(m[1]), m[2]);
    }
    return entries;
}

// The months and payments of the printed lines that list them ("1 3,0916.67 2 3,0770.83 ...").
std::vector<std::pair<int, std::string>> PrintedPayments(const std::vector<std::vector<std::string>>& pages) {
    // The whole line must be pairs of a month and an amount with two decimals. A comparison row, a
    // term followed by two amounts, does not match, because after its first pair another whole
    // number would have to come.
    static const std::regex line(R"(^\d+ -?[\d,]+\.\d\d( \d+ -?[\d,]+\.\d\d)*$)");
    static const std::regex pair(R"((\d+) (-?[\d,]+\.\d\d))");
    std::vector<std::pair<int, std::string>> payments;
    for (const auto& page : pages)
        for (const std::string& text : page) {
            if (!std::regex_match(text, line))
                continue;
            // Takes the pairs from left to right, so "1 3,0916.67 2 3,0770.83" gives month 1, then
            // month 2, and the result keeps the reading order of the pages.
            for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
                payments.emplace_back(std::stoi((*it)[1]), (*it)[2]);
        }
    return payments;
}

// Reads the comparison, payments and summary from the calculator's own controls before printing,
// then looks for them in the PDF. The expected page count comes from laying out the same documents
// again.
TEST_F(WindowPrintTest, TheCalculatorPrintsItsInputsResultsComparisonAndEveryMonthOfEqualPrincipal) {
    struct Case {
        const char* what;
        Inputs inputs;
        bool principal;
        int pages;  // 0: as the layout says, checked against it
    };
    // clang-format off
    const Case kCases[] = {
        {"equal installments, 20 years", kWorkedExample,  false, 1},
        {"equal principal, 1 year",      WithTerm("1"),   true,  2},
        {"equal principal, 100 years",   WithTerm("100"), true,  0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ClearStore();
        PrintSystem::RemovePrintedFiles();
        StoreInputs(c.inputs);
        std::vector<Seen> seen;
        std::vector<std::string> comparison;
        std::vector<std::pair<int, std::string>> entries;
        std::string summary;
        RunCalculator([&](HWND calculator) {
            if (c.principal)
                ::SendMessageW(::GetDlgItem(calculator, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
            // Read while the calculator is open and after the click on the method, which
            // SendMessage has finished handling by now.
            comparison = ComparisonLines(calculator);
            entries = PaymentEntries(calculator);
            summary = ItemText(calculator, IDC_SUMMARY);
            AnswerDialogs({calculator}, {EnterKey, Button(IDOK)}, seen);
            ::SendMessageW(calculator, WM_SYSCOMMAND, IDM_PRINTBOX, 0);
        });
        ASSERT_EQ(seen.size(), 1u) << "the print dialog, and no message";
        CalculatorTexts texts;
        for (std::size_t i = 0; i < 8; ++i) texts.inputs[i] = c.inputs.texts[i];
        texts.method = c.principal ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
        const Laid laid = LayOutOnTheDefaultPrinter(CalculatorPrintDocuments(Today(), texts));

        const auto pages = PrintedPages();
        ASSERT_EQ(int(pages.size()), laid.Pages());
        // For the two short cases the count is also fixed by hand, so a change in the layout code
        // that alters printout and expectation alike is still noticed.
        if (c.pages > 0) {
            EXPECT_EQ(int(pages.size()), c.pages);
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The numbers run through the whole job: with one year of equal principal, the monthly
            // list is on page 2 of 2, not page 1 of its own document.
            EXPECT_TRUE(HasLine(pages[i], Utf8(PageNumberText(int(i) + 1, int(pages.size())))))
                << "page " << i + 1 << " of them all";
        }
        const auto& first = pages[0];
        EXPECT_TRUE(HasLine(first, Utf8("房贷计算结果")));
        EXPECT_TRUE(HasLine(first, Utf8("房子价格: 5000 元/m2")));
        EXPECT_TRUE(HasLine(first, Utf8("地下室可贷款: 否")));
        EXPECT_TRUE(HasLine(first, Utf8(std::string("首付: 30 % 贷款利率: 6 % /年 贷款年限: ") + c.inputs.texts[7])));
        // The summary, line by line as the calculator shows it.
        for (std::size_t from = 0; from < summary.size();) {
            // The last line has no newline, so the end is limited to the size; `from` then becomes
            // size + 1 and the loop stops. An empty line has end == from and is skipped.
            const std::size_t end = std::min(summary.find('\n', from), summary.size());
            if (end > from) {
                EXPECT_TRUE(HasLine(first, Utf8(summary.substr(from, end - from)))) << summary.substr(from, end - from);
            }
            from = end + 1;
        }
        EXPECT_TRUE(HasLine(first, Utf8("年数 月付(元) 利息(元)")));
        for (const std::string& row : comparison) EXPECT_TRUE(HasLine(first, row)) << row;
        // Equal installments have one payment for the whole term and print a single page, so the
        // monthly checks below, which read pages[1], do not apply.
        if (!c.principal) {
            EXPECT_TRUE(HasLine(first, Utf8("月还款: 2507.51 元")));
            continue;
        }
        std::vector<std::pair<int, std::string>> wanted;
        // The box's amounts are GBK and the PDF's text is UTF-8, so they are converted before
        // comparing.
        for (const auto& [month, amount] : entries) wanted.emplace_back(month, Utf8(amount));
        // Checked first, because two lists that both lack months would compare equal: 12 entries
        // are wanted for 1 year and 1200 for 100.
        ASSERT_EQ(wanted.size(), std::size_t(std::stoi(c.inputs.texts[7]) * 12));
        EXPECT_EQ(PrintedPayments(pages), wanted) << "every month's payment once, in order, as the box lists it";
        EXPECT_TRUE(HasLine(pages[1], Utf8("逐月还款")));
        EXPECT_TRUE(HasLine(pages.back(), Utf8("合计")));
    }
}

// The user guide's pictures (scripts/print-pictures.sh): the plan window's
// printout of the worked example and the calculator's, each PDF copied into
// the folder LOANCALC_PRINT_PICTURES names; skipped without it.
TEST_F(WindowPrintTest, PicturesForTheGuide) {
    const char* folder = std::getenv("LOANCALC_PRINT_PICTURES");
    if (folder == nullptr || *folder == '\0')
        GTEST_SKIP() << "LOANCALC_PRINT_PICTURES names no folder";
    StoreInputs(kWorkedExample);
    for (const char* name : {"plan", "calculator"}) {
        // PrintedPdf looks for a single file, so the first picture's PDF has to go before the
        // second is printed.
        PrintSystem::RemovePrintedFiles();
        if (std::string(name) == "plan") {
            PressInThePlanWindow(IDC_PLAN_PRINT, {EnterKey});
        } else {
            std::vector<Seen> seen;
            RunCalculator([&](HWND calculator) {
                AnswerDialogs({calculator}, {EnterKey}, seen);
                ::SendMessageW(calculator, WM_SYSCOMMAND, IDM_PRINTBOX, 0);
            });
        }
        const std::string printed = PrintedPdf();
        ASSERT_FALSE(printed.empty());
        // Wine maps drive Z: to the root of the Unix file system, so the folder must be given as
        // an absolute Unix path. An existing copy is overwritten.
        const std::string copy = std::string("Z:") + folder + "/" + name + ".pdf";
        EXPECT_TRUE(::CopyFileA(printed.c_str(), copy.c_str(), FALSE)) << copy;
    }
}

}  // namespace

// -- Beside a scheduler without printers ----------------------------------------------

namespace {

TEST(NoPrinterWindows, PrintAndPageSetupSayThereIsNoPrinterInTheWindowsOwnManner) {
    ASSERT_TRUE(AfxInitCommonControls());
    // This is a plain TEST without the fixture, so it makes its own watchdog and clears the store
    // itself at both ends.
    const DialogWatchdog watchdog;
    std::string why;
    ASSERT_TRUE(PrintSystem::Available(&why)) << why;
    ClearStore();
    StoreInputs(kWorkedExample);
    struct Press {
        const char* what;
        const char* caption;
        // Gets both windows so that one loop can serve the three presses; each uses the one it
        // needs.
        std::function<void(HWND calculator, HWND plan)> press;
    };
    const Press kPresses[] = {
        {"打印... in the plan window", "还款计划表",
         [](HWND, HWND plan) { ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_PRINT), BM_CLICK, 0, 0); }},
        {"页面设置... in the plan window", "还款计划表",
         [](HWND, HWND plan) { ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_PAGE_SETUP), BM_CLICK, 0, 0); }},
        {"打印... in the calculator's system menu", "房贷计算器",
         [](HWND calculator, HWND) { ::SendMessageW(calculator, WM_SYSCOMMAND, IDM_PRINTBOX, 0); }},
    };
    for (const Press& p : kPresses) {
        SCOPED_TRACE(p.what);
        std::vector<Seen> seen;
        RunCalculator([&](HWND calculator) {
            const HWND plan = OpenPlan(calculator);
            ASSERT_NE(plan, nullptr);
            // OK closes the message expected. Cancel is for a print or page setup dialog that
            // should not follow; it would be recorded as a second entry in `seen`.
            AnswerDialogs({calculator, plan}, {Button(IDOK), Button(IDCANCEL)}, seen);
            p.press(calculator, plan);
        });
        ASSERT_EQ(seen.size(), 1u) << "one message, no dialog before or after it";
        EXPECT_EQ(seen[0].caption, p.caption);
        EXPECT_NE(seen[0].text.find("没有安装打印机, 无法打印."), std::string::npos) << seen[0].text;
    }
    // Zero shows that the prepared answers closed what came up and the watchdog had to cancel
    // nothing.
    EXPECT_EQ(watchdog.Cancelled(), 0);
    ClearStore();
}

}  // namespace

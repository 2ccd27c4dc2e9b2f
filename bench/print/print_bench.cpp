// Printing a 100-year plan (1,200 rows) through the real print system, in
// turn with its floor: a bare program drawing the same strings at the same
// places in the same font on the same number of pages through the printer
// driver. Twice: the print helpers on a sample plan, and the plan window
// itself, from 打印 pressed in its print dialog (the Enter key) to the job
// handed to the spooler. Prints figures, asserts nothing. Run beside a
// private scheduler:
//
//   export LOANCALC_PRINT_HELPER=$PWD/tests/print/print_helper.sh
//   scripts/with-cups build/windows/bench/print/cups -- scripts/wine-run build/windows/bench/print/print_bench.exe
//
// with --runs N for N runs of each (default 3).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/plan.h"
#include "core/plan_table.h"
#include "base/codepage.h"
#include "framework/module.h"
#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "res/resource.h"
#include "tests/print/print_dialogs.h"
#include "tests/print/print_support.h"
#include "tests/print/print_windows.h"
#include "tests/support/own_desktop.h"
#include "window/loan_app.h"
#include "window/print_document.h"
#include "window/print_job.h"

// The bench's application object: the calculator finds its resources and its
// owner through it.
CLoanApp theApp;

using namespace print;
namespace {

// <chrono> carries a text the GBK execution character set cannot hold.
struct Clock {
    using time_point = LONGLONG;
    static LONGLONG now() {
        LARGE_INTEGER t;
        ::QueryPerformanceCounter(&t);
        return t.QuadPart;
    }
};

double Ms(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(ticks) * 1000.0 / double(frequency.QuadPart);
}

struct Placed {
    int x, y;
    std::wstring text;
};

// Every string the printout draws, page by page, at its place (right-aligned
// cells at their column's left; the driver's cost does not depend on it).
std::vector<std::vector<Placed>> StringsOf(const PrintDocument& document, const PrintLayout& layout) {
    std::vector<std::vector<Placed>> pages;
    for (const PageLayout& page : layout.pages) {
        std::vector<Placed> strings;
        for (const PlacedText& text : page.texts) strings.push_back({text.x, text.y, AfxWideFromGbk(text.text)});
        if (page.hasTable) {
            int y = page.tableTop;
            const auto row = [&](const std::vector<std::string>& cells) {
                for (std::size_t c = 0; c < layout.columns.size() && c < cells.size(); ++c)
                    strings.push_back({layout.columns[c].left, y, AfxWideFromGbk(cells[c])});
            };
            std::vector<std::string> headings;
            for (const TableColumn& column : document.table.columns) headings.push_back(column.heading);
            row(headings);
            y += layout.headingHeight;
            for (std::size_t r = page.firstRow; r < page.firstRow + page.rowCount; ++r, y += layout.rowHeight)
                row(document.table.rows[r].cells);
            if (page.totals)
                row(document.table.totals);
        }
        strings.push_back({layout.content.left, layout.footerTop, AfxWideFromGbk(layout.footerText)});
        strings.push_back({layout.content.right - 400, layout.footerTop, AfxWideFromGbk(page.pageText)});
        pages.push_back(std::move(strings));
    }
    return pages;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: the strings, in one font, on their pages, through the driver
// alone; how many it drew.
double DriverFloor(const CPrintDialog& dialog, const std::vector<std::vector<Placed>>& placed, std::size_t& strings) {
    PrintSystem::WaitIdle();
    const auto start = Clock::now();
    CPrinterDC dc;
    dialog.CreatePrinterDC(dc);
    LOGFONTW face{};
    face.lfHeight = -::MulDiv(kBodyPointTenths, dc.GetDeviceCaps(LOGPIXELSY), 720);
    face.lfCharSet = GB2312_CHARSET;
    std::wcscpy(face.lfFaceName, L"宋体");
    const HFONT font = ::CreateFontIndirectW(&face);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = L"floor";
    ::StartDocW(dc, &info);
    strings = 0;
    for (const std::vector<Placed>& page : placed) {
        ::StartPage(dc);
        const HGDIOBJ old = ::SelectObject(dc, font);
        for (const Placed& p : page) ::TextOutW(dc, p.x, p.y, p.text.c_str(), int(p.text.size()));
        strings += page.size();
        ::SelectObject(dc, old);
        ::EndPage(dc);
    }
    ::EndDoc(dc);
    ::DeleteObject(font);
    return Ms(Clock::now() - start);
}

struct WindowRun {
    double ms = 0;    // from the Enter key in the print dialog to the job handed on
    bool ok = false;  // the dialog showed, nothing else did
    std::string heading;
};

// The 100-year equal-principal plan printed from the plan window.
WindowRun PrintFromThePlanWindow() {
    WindowRun run;
    ClearStore();
    StoreInputs(WithTerm("100"));
    PrintSystem::WaitIdle();
    PrintSystem::RemovePrintedFiles();
    LONGLONG pressed = 0;
    std::vector<Seen> seen;
    RunCalculator([&](HWND calculator) {
        ::SendMessageW(::GetDlgItem(calculator, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        const HWND plan = OpenPlan(calculator);
        if (plan == nullptr)
            return;
        run.heading = ItemText(plan, IDC_PLAN_HEADING);
        AnswerDialogs({calculator, plan},
                      {[&](HWND) {
                           pressed = Clock::now();
                           PressKey(VK_RETURN);
                       },
                       Button(IDOK)},
                      seen);
        ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_PRINT), BM_CLICK, 0, 0);
        run.ms = Ms(Clock::now() - pressed);
    });
    run.ok = seen.size() == 1 && pressed != 0;
    ClearStore();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    // The windows on a desktop of their own, made before any window.
    if (!UseDesktopOfItsOwn(L"print_bench") || !AfxInitCommonControls()) {
        std::fprintf(stderr, "no desktop for the windows\n");
        return 1;
    }
    std::string why;
    if (!PrintSystem::Available(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    CPrintDialog dialog;
    if (!dialog.GetDefaults()) {
        std::fprintf(stderr, "no printer\n");
        return 1;
    }
    const PrintDocument document = SamplePlanDocument(100);

    std::vector<double> full, layoutOnly, floor;
    int pages = 0;
    std::size_t strings = 0;
    for (int run = 0; run < runs; ++run) {
        // The program's way: a DC, its fonts, the layout, every page, the job handed on.
        PrintSystem::WaitIdle();
        std::vector<std::vector<Placed>> placed;
        {
            const auto start = Clock::now();
            CPrinterDC dc;
            dialog.CreatePrinterDC(dc);
            const DcTextMetrics fonts(dc);
            const PrintLayout layout = LayOutDocument(PrinterPage(dc), fonts, document);
            const auto laidOut = Clock::now();
            const PrintResult result =
                PrintPages(dc, "还款计划表", fonts, document, layout, 1, int(layout.pages.size()), PaintSampleChart);
            full.push_back(Ms(Clock::now() - start));
            layoutOnly.push_back(Ms(laidOut - start));
            if (!result.Succeeded()) {
                std::fprintf(stderr, "printing failed at step %d\n", int(result.failed));
                return 1;
            }
            pages = result.pages;
            placed = StringsOf(document, layout);
        }
        // The floor: the same strings, one font, the same pages, nothing else.
        floor.push_back(DriverFloor(dialog, placed, strings));
    }
    PrintSystem::WaitIdle();
    const double fullMs = Median(full), floorMs = Median(floor);
    std::printf("100-year plan: %d pages, %zu strings (medians of %d runs)\n", pages, strings, runs);
    std::printf("  printing (DC, fonts, layout, pages, job handed on): %8.1f ms\n", fullMs);
    std::printf("    of which the layout (measuring every cell):       %8.1f ms\n", Median(layoutOnly));
    std::printf("  floor (the same strings through the driver alone):  %8.1f ms, %.3f ms per TextOutW\n", floorMs,
                floorMs / double(strings));
    std::printf("  ratio: %.2f\n", fullMs / floorMs);

    // The plan window's way, in turn with the floor of what it prints.
    std::vector<double> window, windowFloor;
    int windowPages = 0;
    std::size_t windowStrings = 0;
    for (int run = 0; run < runs; ++run) {
        const WindowRun printed = PrintFromThePlanWindow();
        if (!printed.ok) {
            std::fprintf(stderr, "the plan window's print dialog did not show, or a message did\n");
            return 1;
        }
        window.push_back(printed.ms);
        // What it printed: its document on the printer's DC, laid out as the window lays it out.
        const loan::PlanTable table =
            loan::MakePlanTable(loan::ComputeRepaymentPlan(loan::RepaymentMethod::EqualPrincipal, 350000, 6, 100));
        const PrintDocument planDocument = PlanPrintDocument(Today(), printed.heading, {}, table);
        std::vector<std::vector<Placed>> placed;
        {
            CPrinterDC dc;
            dialog.CreatePrinterDC(dc);
            const DcTextMetrics fonts(dc);
            const PrintLayout layout = LayOutDocument(PrinterPage(dc), fonts, planDocument);
            windowPages = int(layout.pages.size());
            placed = StringsOf(planDocument, layout);
        }
        windowFloor.push_back(DriverFloor(dialog, placed, windowStrings));
    }
    PrintSystem::WaitIdle();
    const double windowMs = Median(window), windowFloorMs = Median(windowFloor);
    std::printf("the plan window's 100-year plan: %d pages, %zu strings (medians of %d runs)\n", windowPages,
                windowStrings, runs);
    std::printf("  Enter in its print dialog to the job handed on (layout, chart, pages): %8.1f ms\n", windowMs);
    std::printf("  floor (the same strings through the driver alone):                    %8.1f ms\n", windowFloorMs);
    std::printf("  ratio: %.2f\n", windowMs / windowFloorMs);
    return 0;
}

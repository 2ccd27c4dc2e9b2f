// Printing a 100-year plan (1,200 rows) through the real print system, in
// turn with its floor: a bare program drawing the same strings at the same
// places in the same font on the same number of pages through the printer
// driver. Prints figures, asserts nothing. Run beside a private scheduler:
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

#include "base/codepage.h"
#include "framework/print.h"
#include "print/page_layout.h"
#include "print/page_render.h"
#include "tests/print/print_support.h"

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

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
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
        PrintSystem::WaitIdle();
        {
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
            floor.push_back(Ms(Clock::now() - start));
        }
    }
    PrintSystem::WaitIdle();
    const double fullMs = Median(full), floorMs = Median(floor);
    std::printf("100-year plan: %d pages, %zu strings (medians of %d runs)\n", pages, strings, runs);
    std::printf("  printing (DC, fonts, layout, pages, job handed on): %8.1f ms\n", fullMs);
    std::printf("    of which the layout (measuring every cell):       %8.1f ms\n", Median(layoutOnly));
    std::printf("  floor (the same strings through the driver alone):  %8.1f ms, %.3f ms per TextOutW\n", floorMs,
                floorMs / double(strings));
    std::printf("  ratio: %.2f\n", fullMs / floorMs);
    return 0;
}

// What the print tests under Wine share: sample documents, a chart painter,
// and the private CUPS scheduler's side (scripts/with-cups): its queue, its
// printer and the PDF files it prints, read back with poppler.
#pragma once

#include <string>
#include <vector>

#include "print/page_layout.h"
#include "print/page_render.h"

// A repayment plan as a printout: the title 还款计划表, two lines, a chart
// box and the month-by-month table (期数, 月供(元), 本金(元), 利息(元),
// 剩余本金(元)) with a year boundary every 12 months and a 合计 line, of a
// 35 万 loan at 6 % over `years`, repaid in equal principal.
print::PrintDocument SamplePlanDocument(int years);

// Fills the box with bars in black and grey (and tries to draw around it).
void PaintSampleChart(CDC& dc, const print::Box& box);

// The program's GBK text as UTF-8, as pdftotext gives it.
std::string Utf8(const std::string& gbk);

// The private scheduler of this run (LOANCALC_CUPS_DIR and
// LOANCALC_PRINT_HELPER, set by the test's registration).
class PrintSystem {
public:
    // False (with a message) when the test runs without a scheduler.
    static bool Available(std::string* why);

    // Waits until the scheduler has no job pending.
    static void WaitIdle();
    // The printer refuses new jobs (or takes them again).
    static void RejectJobs(bool reject);
    // The jobs the scheduler completed, one a line.
    static std::vector<std::string> CompletedJobs();
    // The PDF files printed so far (Windows paths), and removing them.
    static std::vector<std::string> PrintedFiles();
    static void RemovePrintedFiles();
    // pdftotext of a PDF: each page's lines, blanks within them collapsed.
    static std::vector<std::vector<std::string>> PdfPages(const std::string& pdf);
    // Page 1 of a PDF rendered in grey at `dpi`: width, height and pixels.
    struct Grey {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels;
        int At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    };
    static Grey RenderFirstPage(const std::string& pdf, int dpi);

private:
    static void Helper(const std::string& arguments);
};

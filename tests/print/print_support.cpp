/*
 * Supplies the sample plan and chart the tests print, and reaches the CUPS side of Wine through a
 * helper script. The queries that read an output file share one path: delete the old file, let
 * Helper run the script with Unix paths, then read the result back through drive Z:. Deleting
 * first matters, because a helper that fails then shows as missing output and not as the previous
 * answer. Available must have returned true before anything else is called. The output files have
 * fixed names, so calls go one after another and the directory serves one test process at a time.
 */
#include "tests/print/print_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <windows.h>

#include "base/codepage.h"
#include "core/plan.h"

namespace {

std::string Env(const char* name) {
    // An unset variable and an empty one look the same to the callers; Available rejects both.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A Unix path as Wine's drive Z: shows it.
std::string WindowsPath(const std::string& unix) {
    std::string path = "Z:" + unix;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string CupsDir() { return Env("LOANCALC_CUPS_DIR"); }

std::string ReadFile(const std::string& path) {
    // Binary, because text mode would alter line ends and could stop early inside the pixels of a
    // rendered page. A file that is not there reads as an empty string, which the callers take for
    // no output.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string CollapseBlanks(const std::string& line) {
    std::string out;
    for (const char c : line) {
        // Drops a blank at the start or after another one: "  12   3 " becomes "12 3", the form
        // Joined and RowLines expect.
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

print::PrintDocument SamplePlanDocument(int years) {
    using namespace print;
    // The amount and the rate appear again as fixed text in the line below; only the term and the
    // number of rows are filled in. Change them together.
    const loan::RepaymentPlan plan =
        loan::ComputeRepaymentPlan(loan::RepaymentMethod::EqualPrincipal, 350000, 6, years);
    PrintDocument document;
    document.title = "还款计划表";
    document.lines = {"打印日期 2026-12-25", "贷款 35,0000.00 元  等额本金  年利率 6%  期限 " + std::to_string(years) +
                                                 " 年 (" + std::to_string(plan.rows.size()) + " 期)"};
    document.chartPercent = 40;
    document.table.columns = {{"期数", Align::Right},
                              {"月供(元)", Align::Right},
                              {"本金(元)", Align::Right},
                              {"利息(元)", Align::Right},
                              {"剩余本金(元)", Align::Right}};
    // A year starts at months 13, 25 and so on (13 % 12 is 1). Month 1 is left out, as no year
    // comes before it.
    for (const loan::PlanRow& row : plan.rows) {
        document.table.rows.push_back(
            {{std::to_string(row.month), loan::FenText(row.payment), loan::FenText(row.principal),
              loan::FenText(row.interest), loan::FenText(row.balance)},
             row.month % 12 == 1 && row.month > 1});
    }
    // The balance has no total, so the last cell is empty and Joined leaves it out of the expected
    // line.
    document.table.totals = {"合计", loan::FenText(plan.totals.payments), loan::FenText(plan.totals.principal),
                             loan::FenText(plan.totals.interest), ""};
    return document;
}

// The caller must have clipped `dc` to the box: the painter deliberately reaches 40 pixels beyond
// it on each side.
void PaintSampleChart(CDC& dc, const print::Box& box) {
    // Around the box first: the clipping keeps it out.
    dc.FillSolidRect(box.left - 40, box.top - 40, box.Width() + 80, box.Height() + 80, RGB(0, 0, 0));
    // The black fill covered the box as well, so white goes back before the bars are drawn.
    dc.FillSolidRect(box.left, box.top, box.Width(), box.Height(), RGB(255, 255, 255));
    const int bars = 20;
    for (int i = 0; i < bars; ++i) {
        // Multiplied before dividing, so the bars spread over the whole width: at 210 pixels the
        // last starts at 199, where 210 / 20 * 19 would give 190.
        const int left = box.left + box.Width() * i / bars;
        const int width = box.Width() / bars * 2 / 3;
        // Falls from 20/22 of the box to 1/22: in a box 220 high, from 200 down to 10. The tallest
        // bar thus stays below the top edge.
        const int height = box.Height() * (bars - i) / (bars + 2);
        dc.FillSolidRect(left, box.bottom - height, width, height, i % 2 == 0 ? RGB(0, 0, 0) : RGB(128, 128, 128));
    }
}

std::string Utf8(const std::string& gbk) { return AfxUtf8FromGbk(gbk); }

bool PrintSystem::Available(std::string* why) {
    // `why` is written only when the answer is false, and then without a null check.
    if (CupsDir().empty() || Env("LOANCALC_PRINT_HELPER").empty()) {
        *why = "run under scripts/with-cups, with LOANCALC_PRINT_HELPER set (the test's registration does)";
        return false;
    }
    // Joined only to search both paths at once.
    if ((CupsDir() + Env("LOANCALC_PRINT_HELPER")).find(' ') != std::string::npos) {
        *why = "the build tree's path has a blank, which Wine's start /unix cannot pass on";
        return false;
    }
    return true;
}

void PrintSystem::Helper(const std::string& arguments) {
    // Wine's start passes quotes on as they are: the arguments are paths
    // without blanks (Available checks) and words. It does not wait for a
    // Unix program either: the helper leaves a file behind when it is done.
    static int calls = 0;
    // A marker of its own for each call, so that a helper finishing late cannot end the wait of
    // the next one.
    const std::string done = CupsDir() + "/helper-" + std::to_string(++calls) + ".done";
    const std::string command =
        "start /unix /bin/bash " + Env("LOANCALC_PRINT_HELPER") + " " + CupsDir() + " " + done + " " + arguments;
    _wsystem(AfxWideFromGbk(command).c_str());
    const std::string marker = WindowsPath(done);
    // Waits up to 20000 x 10 ms, at least 200 s, then goes on without reporting it; the caller
    // notices only by the missing output.
    for (int i = 0; i < 20000 && ::GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) ::Sleep(10);
    ::DeleteFileA(marker.c_str());
}

void PrintSystem::WaitIdle() { Helper("idle"); }

void PrintSystem::RejectJobs(bool reject) { Helper(reject ? "reject" : "accept"); }

std::vector<std::string> PrintSystem::CompletedJobs() {
    const std::string out = CupsDir() + "/jobs.txt";
    ::DeleteFileA(WindowsPath(out).c_str());
    Helper("jobs " + out);
    std::vector<std::string> jobs;
    std::istringstream lines(ReadFile(WindowsPath(out)));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            jobs.push_back(line);
    return jobs;
}

std::vector<std::string> PrintSystem::PrintedFiles() {
    const std::string folder = WindowsPath(CupsDir() + "/pdf");
    std::vector<std::string> files;
    WIN32_FIND_DATAA found{};
    // Fails when no file matches, which is the ordinary case of nothing printed and gives an empty
    // list.
    const HANDLE find = ::FindFirstFileA((folder + "\\*.pdf").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        // The search returns bare names; the folder is put back so that the result can go to
        // DeleteFileA or UnixPath as it is.
        files.push_back(folder + "\\" + found.cFileName);
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return files;
}

void PrintSystem::RemovePrintedFiles() {
    // PrintedFiles has closed its search before the first file goes, so deleting does not disturb
    // the listing.
    for (const std::string& file : PrintedFiles()) ::DeleteFileA(file.c_str());
}

namespace {

// A Windows path on drive Z: as the Unix path it stands for.
std::string UnixPath(const std::string& windows) {
    // Cuts off "Z:", so the path must have a drive. An empty one, as PrintedPdf returns when
    // nothing was printed, makes substr throw std::out_of_range.
    std::string path = windows.substr(2);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

}  // namespace

std::vector<std::vector<std::string>> PrintSystem::PdfPages(const std::string& pdf) {
    const std::string out = CupsDir() + "/text.txt";
    ::DeleteFileA(WindowsPath(out).c_str());
    Helper("text " + UnixPath(pdf) + " " + out);
    const std::string text = ReadFile(WindowsPath(out));
    // Starts with one open page, so even without any text the result holds one empty page.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : text) {
        if (c == '\f') {
            // The last line before a form feed may lack its line end, so it is stored here too. A
            // page without text stays in the list as an empty one, which keeps the indexes equal
            // to the printed pages.
            if (!CollapseBlanks(line).empty())
                pages.back().push_back(CollapseBlanks(line));
            line.clear();
            pages.emplace_back();
        } else if (c == '\n') {
            if (!CollapseBlanks(line).empty())
                pages.back().push_back(CollapseBlanks(line));
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // pdftotext ends the last page with a form feed too.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}

PrintSystem::Grey PrintSystem::RenderFirstPage(const std::string& pdf, int dpi) {
    const std::string out = CupsDir() + "/page1.pgm";
    ::DeleteFileA(WindowsPath(out).c_str());
    Helper("render " + UnixPath(pdf) + " " + std::to_string(dpi) + " " + out);
    const std::string bytes = ReadFile(WindowsPath(out));
    Grey grey;
    std::istringstream header(bytes);
    std::string magic;
    int maxValue = 0;
    // A binary PGM: the mark P5, width, height and the highest grey as text, then the pixels. A
    // highest grey of 255 means one byte for each pixel, the only form read here.
    header >> magic >> grey.width >> grey.height >> maxValue;
    if (magic != "P5" || grey.width <= 0 || grey.height <= 0 || maxValue != 255)
        return {};
    // Exactly one whitespace byte parts the header from the pixels. For 794 x 1123 the header's
    // numbers end at byte 15, so the pixels start at 16. Skipping more could swallow pixels that
    // look like blanks.
    const std::size_t start = std::size_t(header.tellg()) + 1;
    const std::size_t count = std::size_t(grey.width) * std::size_t(grey.height);
    // A file cut short gives an empty Grey rather than a partly filled one; bytes after the last
    // pixel are ignored.
    if (bytes.size() < start + count)
        return {};
    grey.pixels.assign(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(start + count));
    return grey;
}

// Fuzzes the printout's page layout and aborts when a laid-out document loses
// or repeats a row, puts one out of order, lets a column pass the page's right
// edge or a cell's text outrun its column, runs into the footer, or numbers
// its pages wrongly, alone or in a job of several.
//
// Input: 16 bytes of page and metrics (paper, printable area, DPI, margins,
// line heights, a width for each byte value's class), two of the document
// (rows, columns, chart, marks), then the texts, split at NUL bytes: the
// title, the lines, the headings, the cells row by row and the totals.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/invariant.h"
#include "print/page_layout.h"

using fuzzcheck::Check;
using namespace print;

namespace {

// Widths by a byte's class, heights by style; all chosen by the input.
struct Metrics : TextMetrics {
    int heights[3] = {};
    int widths[4] = {};

    int LineHeight(TextStyle style, int percent) const override {
        return heights[static_cast<int>(style)] * percent / 100;
    }
    int TextWidth(TextStyle style, int percent, std::string_view text) const override {
        long sum = 0;
        for (const char c : text) sum += widths[static_cast<unsigned char>(c) % 4];
        const long styled = style == TextStyle::Title ? 2 * sum : sum;
        return static_cast<int>(std::min<long>(styled * percent / 100, 1 << 28));
    }
};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int Word() { return Byte() * 256 + Byte(); }
    std::string Text() {
        std::string text;
        while (m_pos < m_size && m_data[m_pos] != 0) text.push_back(static_cast<char>(m_data[m_pos++]));
        if (m_pos < m_size)
            ++m_pos;
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    PageGeometry page;
    page.paperWidth = in.Word() % 8000;
    page.paperHeight = in.Word() % 12000;
    page.printableLeft = in.Byte() - 30;
    page.printableTop = in.Byte() - 30;
    page.printableWidth = page.paperWidth - in.Byte();
    page.printableHeight = page.paperHeight - in.Byte();
    page.dpiX = page.dpiY = 72 + in.Byte() * 4;
    page.margins = {in.Byte() * 40, in.Byte() * 40, in.Byte() * 40, in.Byte() * 40};
    Metrics metrics;
    for (int& h : metrics.heights) h = in.Byte() - 2;
    for (int& w : metrics.widths) w = in.Byte() % 64;

    const int rowCount = in.Byte() * 8;
    const int shape = in.Byte();
    const std::size_t columns = std::size_t(shape % 7);
    PrintDocument document;
    document.chartPercent = (shape / 7) % 4 * 25;
    document.title = in.Text();
    for (int i = shape % 3; i > 0; --i) document.lines.push_back(in.Text());
    for (std::size_t c = 0; c < columns; ++c)
        document.table.columns.push_back({in.Text(), c % 2 == 0 ? Align::Right : Align::Left});
    for (int r = 0; r < rowCount; ++r) {
        TableRow row;
        row.startsYear = r % 12 == 0;
        // Few distinct cells: the rows repeat the texts the input gives.
        for (std::size_t c = 0; c < columns; ++c)
            row.cells.push_back(r < 4 ? in.Text() : document.table.rows[std::size_t(r % 4)].cells[c]);
        document.table.rows.push_back(std::move(row));
    }
    if (shape & 0x80)
        for (std::size_t c = 0; c < columns; ++c) document.table.totals.push_back(in.Text());

    const PrintLayout layout = LayOutDocument(page, metrics, document);
    const Box& content = layout.content;
    Check(layout.content == ContentBox(page), "the content is not the page's");
    if (layout.problem != LayoutProblem::None) {
        Check(layout.pages.empty(), "pages laid out despite a problem");
        return 0;
    }
    Check(!content.IsEmpty(), "laid out on an empty page");
    Check(!layout.pages.empty(), "no page");
    Check(content.left >= 0 && content.top >= 0 && content.right <= page.printableWidth &&
              content.bottom <= page.printableHeight,
          "the content is outside the printable area");

    // The columns side by side across the content, each holding its texts.
    if (columns > 0) {
        Check(layout.columns.size() == columns, "a column missing");
        int x = content.left;
        for (std::size_t c = 0; c < columns; ++c) {
            const ColumnPlace& column = layout.columns[c];
            Check(column.left == x && column.width >= 0, "columns not side by side");
            x += column.width;
            const int room = column.width - 2 * layout.cellPaddingX;
            const int p = layout.tablePercent;
            Check(metrics.TextWidth(TextStyle::Heading, p, document.table.columns[c].heading) <= room,
                  "a heading wider than its column");
            for (const TableRow& row : document.table.rows)
                Check(metrics.TextWidth(TextStyle::Body, p, row.cells[c]) <= room, "a cell wider than its column");
            if (c < document.table.totals.size())
                Check(metrics.TextWidth(TextStyle::Heading, p, document.table.totals[c]) <= room,
                      "a total wider than its column");
        }
        Check(x == content.right, "the columns do not end at the right edge");
    }

    // Every row once and in order, the totals once, nothing in the footer.
    std::size_t next = 0;
    int totals = 0;
    int charts = 0;
    const int pages = static_cast<int>(layout.pages.size());
    for (int i = 0; i < pages; ++i) {
        const PageLayout& p = layout.pages[std::size_t(i)];
        Check(p.number == i + 1, "pages out of number");
        Check(p.pageText == PageNumberText(i + 1, pages), "a wrong page number");
        Check(layout.footerTop < content.bottom && layout.footerTop >= content.top, "the footer off the page");
        for (const PlacedText& text : p.texts)
            Check(text.y >= content.top && text.y + metrics.LineHeight(text.style, 100) <= layout.footerTop,
                  "a title block line off the page's body");
        if (!p.chart.IsEmpty()) {
            Check(++charts == 1, "more than one chart");
            Check(next == 0 && totals == 0, "the chart after the table's start");
        }
        Check(p.chart.IsEmpty() || (p.chart.left == content.left && p.chart.right == content.right &&
                                    p.chart.top >= content.top && p.chart.bottom <= layout.footerTop),
              "the chart off the page's body");
        if (!p.hasTable) {
            Check(p.rowCount == 0 && !p.totals, "rows without headings");
            continue;
        }
        Check(columns > 0, "a table without columns");
        Check(p.firstRow == next, "a row lost, repeated or out of order");
        Check(p.rowCount > 0 || p.totals, "headings alone on a page");
        next += p.rowCount;
        totals += p.totals ? 1 : 0;
        Check(p.tableTop >= content.top, "the table above the content");
        const long bottom = long{p.tableTop} + layout.headingHeight + long(p.rowCount) * layout.rowHeight +
                            (p.totals ? layout.headingHeight : 0);
        Check(bottom <= layout.footerTop, "the table runs into the footer");
        if (p.totals)
            Check(next == document.table.rows.size(), "the totals before the last row");
    }
    Check(next == (columns > 0 ? document.table.rows.size() : 0), "rows missing at the end");
    Check(totals == (columns > 0 && !document.table.totals.empty() ? 1 : 0), "the totals not exactly once");
    Check(charts == (document.chartPercent > 0 ? 1 : 0), "the chart missing");

    // Printed twice as one job: the pages numbered on across both.
    PrintLayout first = layout;
    PrintLayout second = layout;
    NumberPagesAcross({&first, &second});
    for (int i = 0; i < 2 * pages; ++i) {
        const PageLayout& p = (i < pages ? first : second).pages[std::size_t(i % pages)];
        Check(p.number == i + 1 && p.pageText == PageNumberText(i + 1, 2 * pages), "pages numbered wrongly in a job");
    }
    return 0;
}

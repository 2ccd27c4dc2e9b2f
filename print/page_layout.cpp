#include "print/page_layout.h"

#include <algorithm>
#include <cstdint>

#include "loancalc_version.h"

namespace print {

namespace {

// Lengths on paper, in 0.01 mm.
constexpr int kCellPaddingX = 150;  // beside a cell's text
constexpr int kCellPaddingY = 40;   // above and below it
constexpr int kBlockGap = 300;      // between the title block, the chart and the table
constexpr int kFooterGap = 300;     // between the table and the footer

// `hundredths` of a millimetre in device units at `dpi`, rounded to nearest.
int DeviceUnits(int hundredths, int dpi) { return static_cast<int>((std::int64_t{hundredths} * dpi + 1270) / 2540); }

std::size_t CellCount(const PrintTable& table) { return table.columns.size(); }

const std::string& Cell(const TableRow& row, std::size_t column) {
    static const std::string kEmpty;
    return column < row.cells.size() ? row.cells[column] : kEmpty;
}

// Each column's width at `percent`: its widest text with padding on both sides.
std::vector<int> NaturalWidths(const TextMetrics& metrics, const PrintTable& table, int percent, int padding) {
    std::vector<int> widths(CellCount(table), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        int widest = metrics.TextWidth(TextStyle::Heading, percent, table.columns[c].heading);
        for (const TableRow& row : table.rows)
            widest = std::max(widest, metrics.TextWidth(TextStyle::Body, percent, Cell(row, c)));
        if (c < table.totals.size())
            widest = std::max(widest, metrics.TextWidth(TextStyle::Heading, percent, table.totals[c]));
        widths[c] = widest + 2 * padding;
    }
    return widths;
}

std::int64_t Sum(const std::vector<int>& widths) {
    std::int64_t sum = 0;
    for (const int w : widths) sum += w;
    return sum;
}

// Widths that fill `available` exactly: each column grows in proportion to
// its natural width, and the last takes what the rounding leaves.
std::vector<ColumnPlace> PlaceColumns(const std::vector<int>& natural, const PrintTable& table, const Box& content) {
    const std::int64_t total = Sum(natural);
    const std::int64_t available = content.Width();
    std::vector<ColumnPlace> places(natural.size());
    int x = content.left;
    for (std::size_t c = 0; c < natural.size(); ++c) {
        const int width = c + 1 == natural.size()
                              ? content.right - x
                              : static_cast<int>(total > 0 ? natural[c] * available / total
                                                           : available / std::int64_t(natural.size()));
        places[c] = {x, width, table.columns[c].align};
        x += width;
    }
    return places;
}

// The text broken at blanks into lines no wider than `width` where it can
// be; a word wider than the line stands on a line of its own.
std::vector<std::string> WrapLine(const TextMetrics& metrics, TextStyle style, const std::string& text, int width) {
    if (metrics.TextWidth(style, 100, text) <= width)
        return {text};
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(i, end - i);
        const std::string candidate = current.empty() ? word : current + ' ' + word;
        if (!current.empty() && metrics.TextWidth(style, 100, candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = end;
        while (i < text.size() && text[i] == ' ') ++i;
    }
    if (!current.empty() || lines.empty())
        lines.push_back(current);
    return lines;
}

}  // namespace

Box ContentBox(const PageGeometry& page) {
    if (page.dpiX <= 0 || page.dpiY <= 0 || page.printableWidth <= 0 || page.printableHeight <= 0)
        return {};
    // The paper in the DC's coordinates, the printable area's corner at (0, 0).
    const std::int64_t paperLeft = -std::int64_t{page.printableLeft};
    const std::int64_t paperTop = -std::int64_t{page.printableTop};
    const std::int64_t paperRight = paperLeft + page.paperWidth;
    const std::int64_t paperBottom = paperTop + page.paperHeight;
    const std::int64_t left = std::max<std::int64_t>(paperLeft + DeviceUnits(page.margins.left, page.dpiX), 0);
    const std::int64_t top = std::max<std::int64_t>(paperTop + DeviceUnits(page.margins.top, page.dpiY), 0);
    const std::int64_t right =
        std::min<std::int64_t>(paperRight - DeviceUnits(page.margins.right, page.dpiX), page.printableWidth);
    const std::int64_t bottom =
        std::min<std::int64_t>(paperBottom - DeviceUnits(page.margins.bottom, page.dpiY), page.printableHeight);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

std::string PageNumberText(int page, int pages) {
    return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页";
}

std::string ProgramFooterText() { return LOANCALC_PRODUCT_NAME " v" LOANCALC_VERSION; }

PrintLayout LayOutDocument(const PageGeometry& page, const TextMetrics& metrics, const PrintDocument& document) {
    PrintLayout layout;
    layout.content = ContentBox(page);
    layout.footerText = ProgramFooterText();
    const Box& content = layout.content;
    const int bodyHeight = metrics.LineHeight(TextStyle::Body, 100);
    if (content.IsEmpty() || bodyHeight <= 0 || bodyHeight > content.Height()) {
        layout.problem = LayoutProblem::NoPage;
        return layout;
    }
    layout.footerTop = content.bottom - bodyHeight;
    // Everything but the footer stands above this line, and a line of each
    // kind fits above it.
    const int bodyBottom = layout.footerTop - DeviceUnits(kFooterGap, page.dpiY);
    const int titleHeight = document.title.empty() ? 0 : metrics.LineHeight(TextStyle::Title, 100);
    if (bodyBottom - content.top < std::max(bodyHeight, titleHeight) || titleHeight < 0) {
        layout.problem = LayoutProblem::NoPage;
        return layout;
    }
    const PrintTable& table = document.table;
    const bool hasTable = !table.columns.empty();

    // The table's columns: the largest font size at which they fit the width.
    if (hasTable) {
        for (const int percent : kTablePercents) {
            const int padding = DeviceUnits(kCellPaddingX * percent / 100, page.dpiX);
            const std::vector<int> natural = NaturalWidths(metrics, table, percent, padding);
            layout.tablePercent = percent;
            layout.cellPaddingX = padding;
            layout.requiredWidth = static_cast<int>(std::min<std::int64_t>(Sum(natural), INT32_MAX));
            if (Sum(natural) <= content.Width()) {
                layout.columns = PlaceColumns(natural, table, content);
                break;
            }
        }
        if (layout.columns.empty()) {
            layout.problem = LayoutProblem::TooWide;
            return layout;
        }
        layout.cellPaddingY = DeviceUnits(kCellPaddingY * layout.tablePercent / 100, page.dpiY);
        layout.rowHeight = metrics.LineHeight(TextStyle::Body, layout.tablePercent) + 2 * layout.cellPaddingY;
        layout.headingHeight = metrics.LineHeight(TextStyle::Heading, layout.tablePercent) + 2 * layout.cellPaddingY;
        const int totalsHeight = table.totals.empty() ? 0 : layout.headingHeight;
        // A page of the table holds at least its headings, one row and the totals.
        if (layout.rowHeight <= 0 || layout.headingHeight <= 0 ||
            content.top + layout.headingHeight + layout.rowHeight + totalsHeight > bodyBottom) {
            layout.problem = LayoutProblem::TooShort;
            return layout;
        }
    }

    std::vector<PageLayout>& pages = layout.pages;
    pages.push_back({});
    int y = content.top;
    const auto newPage = [&] {
        pages.push_back({});
        y = content.top;
    };
    const auto place = [&](TextStyle style, const std::string& text) {
        const int height = metrics.LineHeight(style, 100);
        if (y + height > bodyBottom && y > content.top)
            newPage();
        pages.back().texts.push_back({style, content.left, y, text});
        y += height;
    };

    // The title block: the title, then each line wrapped to the width.
    if (!document.title.empty())
        for (const std::string& part : WrapLine(metrics, TextStyle::Title, document.title, content.Width()))
            place(TextStyle::Title, part);
    for (const std::string& line : document.lines)
        for (const std::string& part : WrapLine(metrics, TextStyle::Body, line, content.Width()))
            place(TextStyle::Body, part);
    const int gap = DeviceUnits(kBlockGap, page.dpiY);
    if (y > content.top)
        y += gap;

    // The chart: as high as asked, or what is left of the page when that is
    // at least half of it; otherwise at the top of the next page. A chart
    // asked for is always there: on a page too narrow for its share of the
    // width to reach a device unit, it is one unit high (the body is at least
    // a line high, checked above).
    if (document.chartPercent > 0) {
        const int wanted = static_cast<int>(std::clamp<std::int64_t>(
            std::int64_t{content.Width()} * std::min(document.chartPercent, 400) / 100, 1, bodyBottom - content.top));
        if (bodyBottom - y < (wanted + 1) / 2)
            newPage();
        const int height = std::min(wanted, bodyBottom - y);
        pages.back().chart = {content.left, y, content.right, y + height};
        y += height + gap;
    }

    // The table: headings on each page, as many rows as fit under them, the
    // totals after the last row, never alone on a page of their own.
    if (hasTable) {
        const std::size_t rowCount = table.rows.size();
        const int totalsHeight = table.totals.empty() ? 0 : layout.headingHeight;
        std::size_t next = 0;
        bool totalsPlaced = table.totals.empty();
        while (next < rowCount || !totalsPlaced) {
            if (y + layout.headingHeight + layout.rowHeight + totalsHeight > bodyBottom &&
                (y > content.top || pages.back().hasTable))
                newPage();
            PageLayout& current = pages.back();
            current.hasTable = true;
            current.tableTop = y;
            current.firstRow = next;
            const int room = (bodyBottom - y - layout.headingHeight) / layout.rowHeight;
            std::size_t fit = static_cast<std::size_t>(std::max(room, 0));
            const std::size_t left = rowCount - next;
            if (fit >= left) {
                // The last rows; the totals go with them when they fit too.
                const bool totalsFit =
                    y + layout.headingHeight + static_cast<int>(left) * layout.rowHeight + totalsHeight <= bodyBottom;
                fit = left;
                if (!totalsPlaced && !totalsFit && left > 0)
                    fit = left - 1;  // one row moves on to keep the totals company
                current.totals = !totalsPlaced && (totalsFit || left == 0);
                totalsPlaced = totalsPlaced || current.totals;
            }
            current.rowCount = fit;
            next += fit;
            y = bodyBottom;  // the next part of the table starts a page
        }
    }

    NumberPagesAcross({&layout});
    return layout;
}

void NumberPagesAcross(const std::vector<PrintLayout*>& layouts) {
    int count = 0;
    for (const PrintLayout* layout : layouts) count += static_cast<int>(layout->pages.size());
    int number = 0;
    for (PrintLayout* layout : layouts) {
        for (PageLayout& page : layout->pages) {
            page.number = ++number;
            page.pageText = PageNumberText(number, count);
        }
    }
}

}  // namespace print

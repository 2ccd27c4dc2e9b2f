// Where everything of a printed document goes, page by page: the title block
// and the chart on the first page, the table's rows under column headings
// repeated on every page, its totals line at the end, and a footer on each
// page. A pure function of the page, the fonts' metrics and the document, in
// the printer's device units; platform-free, so that it is tested natively.
//
// Texts are bytes in the program's encoding (GBK in the Windows build, UTF-8
// natively); the layout only splits them at blanks and measures them through
// the metrics it is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controls/plan_chart/plan_geometry.h"
#include "framework/page_setup.h"

namespace print {

// A rectangle in device units, as Win32 keeps them (right and bottom
// exclusive): the chart's own rectangle type.
using Box = LayoutRect;

// A printer's page as its device context describes it (GetDeviceCaps), and
// the margins the user asked for, measured from the paper's edges.
struct PageGeometry {
    int paperWidth = 0;  // PHYSICALWIDTH, PHYSICALHEIGHT
    int paperHeight = 0;
    int printableLeft = 0;  // PHYSICALOFFSETX, PHYSICALOFFSETY: the printable area on the paper
    int printableTop = 0;
    int printableWidth = 0;  // HORZRES, VERTRES: the DC's own coordinates start at its corner
    int printableHeight = 0;
    int dpiX = 0;  // LOGPIXELSX, LOGPIXELSY
    int dpiY = 0;
    PageMargins margins;  // 0.01 mm
};

// The paper less the margins, inside the printable area, in the DC's
// coordinates; empty when nothing is left.
Box ContentBox(const PageGeometry& page);

enum class TextStyle {
    Title,    // the document's title
    Body,     // the lines under it, the table's cells, the footer
    Heading,  // the table's column headings and its totals line (bold)
};

// The fonts the printout is drawn in, measured on the device: the renderer
// measures on the printer's DC, tests pass a fake. `percent` is the font's
// size in per cent of the style's own (the table may be condensed).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // A line's height: the font's height and its external leading.
    virtual int LineHeight(TextStyle style, int percent) const = 0;
    virtual int TextWidth(TextStyle style, int percent, std::string_view text) const = 0;
};

enum class Align { Left, Right };

struct TableColumn {
    std::string heading;
    Align align = Align::Right;
};

struct TableRow {
    std::vector<std::string> cells;  // one per column; missing ones are empty
    bool startsYear = false;         // a year boundary lies above this row
};

struct PrintTable {
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
    std::vector<std::string> totals;  // the totals line; none when empty
};

struct PrintDocument {
    std::string title;               // first on page 1, in the title font
    std::vector<std::string> lines;  // under it, each wrapped at blanks to the width
    int chartPercent = 0;            // a chart box under the lines, its height in % of its width; 0: none
    PrintTable table;
};

struct PlacedText {
    TextStyle style = TextStyle::Body;
    int x = 0;
    int y = 0;  // the line's top
    std::string text;
};

struct ColumnPlace {
    int left = 0;
    int width = 0;
    Align align = Align::Right;
};

struct PageLayout {
    int number = 0;                 // 1 for the first page
    std::vector<PlacedText> texts;  // the title block's part on this page
    Box chart;                      // the chart's box; empty on every other page
    bool hasTable = false;          // the headings and rows below
    int tableTop = 0;               // the headings' top
    std::size_t firstRow = 0;       // the rows [firstRow, firstRow + rowCount) follow the headings
    std::size_t rowCount = 0;
    bool totals = false;   // the totals line follows the rows
    std::string pageText;  // "第 N 页 / 共 M 页"
};

enum class LayoutProblem {
    None,
    NoPage,    // a page without room: no content box, or one that holds not even a line
    TooWide,   // the table is wider than the page even condensed: it needs landscape (or smaller margins)
    TooShort,  // the page holds not even the headings, one row and the totals line under the footer
};

struct PrintLayout {
    LayoutProblem problem = LayoutProblem::None;
    Box content;                       // ContentBox of the page
    int tablePercent = 100;            // the table's font size, in % of its own
    int requiredWidth = 0;             // the table's width at its smallest size (with TooWide: what is missing)
    int cellPaddingX = 0;              // blank on each side of a cell's text
    int cellPaddingY = 0;              // blank above and below it
    int rowHeight = 0;                 // a table row, padding included
    int headingHeight = 0;             // the headings' row
    std::vector<ColumnPlace> columns;  // side by side from content.left to content.right
    int footerTop = 0;                 // the footer's line, on every page
    std::string footerText;            // the program's name and version, at the left
    std::vector<PageLayout> pages;     // none when problem != None
};

// The steps the table is condensed in when it is wider than the page: its
// font at 100 %, 90 %, 80 % and at most down to 70 % of its size. Narrower
// still, the layout reports TooWide and the caller offers landscape.
inline constexpr int kTablePercents[] = {100, 90, 80, 70};

// "第 3 页 / 共 26 页".
std::string PageNumberText(int page, int pages);
// "房贷计算器 v8.1225": the program's name and version.
std::string ProgramFooterText();

PrintLayout LayOutDocument(const PageGeometry& page, const TextMetrics& metrics, const PrintDocument& document);

// Numbers the pages of documents printed one after another as one job, each
// starting on a page of its own: the numbers and "第 N 页 / 共 M 页" run on
// from one layout to the next.
void NumberPagesAcross(const std::vector<PrintLayout*>& layouts);

}  // namespace print

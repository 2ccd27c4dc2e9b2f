/*
 * Turns a finished layout into ink on a device context and runs the print job around it.
 * PrinterPage and DcTextMetrics supply what LayOutDocument needs; its result then goes to
 * PrintPages, which passes one page at a time to DrawPage. DrawPage measures nothing: it takes
 * positions and the table's font size from the layout, so the layout must have been measured on
 * the same DC. The font cache also remembers which font is selected, and whoever selects another
 * behind its back must call Forget before the next Use.
 */
#include "print/page_render.h"

#include <algorithm>
#include <cstring>

namespace print {

namespace {

// The calculator's own font face (GBK in the program).
constexpr char kFaceName[] = "宋体";
constexpr COLORREF kInk = RGB(0, 0, 0);

// Rules, in 0.01 mm.
constexpr int kYearRule = 50;     // above a row that starts a year
constexpr int kHeadingRule = 30;  // under the headings
constexpr int kThinRule = 15;     // the totals' double rule, the footer's
constexpr int kDoubleRuleGap = 40;

// There are 2540 hundredths of a millimetre to the inch. A thin rule of 15 at 600 dpi is 3.54,
// rounded to 4 units; at 72 dpi it rounds to 0, and the minimum of 1 keeps it visible.
int DeviceUnits(int hundredths, int dpi) { return std::max(1, ::MulDiv(hundredths, dpi, 2540)); }

// A horizontal rule `thickness` high centred on `y`.
void Rule(CDC& dc, int left, int right, int y, int thickness) {
    dc.FillSolidRect(left, y - thickness / 2, right - left, thickness, kInk);
}

void Text(CDC& dc, int x, int y, const std::string& text) { dc.TextOut(x, y, text.data(), int(text.size())); }

// A cell's text inside its column, aligned as the column says.
void Cell(CDC& dc, const ColumnPlace& column, int padding, int y, const std::string& text) {
    if (column.align == Align::Right) {
        ::SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
        // With TA_RIGHT the x given is the text's right edge, so no width has to be measured. The
        // alignment goes back to left afterwards because the other drawing counts on it.
        Text(dc, column.left + column.width - padding, y, text);
        ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    } else {
        Text(dc, column.left + padding, y, text);
    }
}

const std::string& CellText(const std::vector<std::string>& cells, std::size_t column) {
    // Static, so that the reference returned for a missing cell outlives the call.
    static const std::string kEmpty;
    return column < cells.size() ? cells[column] : kEmpty;
}

}  // namespace

PageGeometry PrinterPage(CDC& dc, const PageMargins& margins) {
    PageGeometry page;
    page.paperWidth = dc.GetDeviceCaps(PHYSICALWIDTH);
    page.paperHeight = dc.GetDeviceCaps(PHYSICALHEIGHT);
    page.printableLeft = dc.GetDeviceCaps(PHYSICALOFFSETX);
    page.printableTop = dc.GetDeviceCaps(PHYSICALOFFSETY);
    page.printableWidth = dc.GetDeviceCaps(HORZRES);
    page.printableHeight = dc.GetDeviceCaps(VERTRES);
    page.dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    page.dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    page.margins = margins;
    return page;
}

// Keeps a reference to the DC, which must outlive this object, and notes the font selected now for
// the destructor to put back.
DcTextMetrics::DcTextMetrics(CDC& dc) : m_dc(dc), m_original(::GetCurrentObject(dc, OBJ_FONT)) {}

DcTextMetrics::~DcTextMetrics() {
    // Runs before m_fonts is destroyed: GDI does not delete a font properly while it is selected
    // into a DC.
    if (m_original != nullptr)
        ::SelectObject(m_dc, m_original);
}

DcTextMetrics::Font& DcTextMetrics::Get(TextStyle style, int percent) const {
    // The map holds pointers, so a Font stays at its address when more are added; GetFont's
    // handles and m_current rely on that.
    std::unique_ptr<Font>& slot = m_fonts[{style, percent}];
    if (slot)
        return *slot;
    slot = std::make_unique<Font>();
    const int pointTenths = style == TextStyle::Title ? kTitlePointTenths : kBodyPointTenths;
    LOGFONTA face{};
    // Negative asks for the character height without internal leading. 720 tenths of a point make
    // an inch, and 100 takes out the per cent: body text at 600 dpi gives 100 * 100 * 600 / 72000
    // = 83, and 58 at 70 %.
    face.lfHeight = -::MulDiv(pointTenths * percent, m_dc.GetDeviceCaps(LOGPIXELSY), 720 * 100);
    face.lfWeight = style == TextStyle::Body ? FW_NORMAL : FW_BOLD;
    face.lfCharSet = GB2312_CHARSET;
    face.lfOutPrecision = OUT_TT_PRECIS;
    face.lfQuality = DEFAULT_QUALITY;
    // The size includes the terminating NUL.
    std::memcpy(face.lfFaceName, kFaceName, sizeof kFaceName);
    slot->font.CreateFontIndirect(&face);
    const CScopedSelect select(m_dc, slot->font);
    // Measuring changes the DC's selection, so the next Use must select its font afresh.
    m_current = nullptr;
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(m_dc, &metrics))
        slot->lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    return *slot;
}

int DcTextMetrics::LineHeight(TextStyle style, int percent) const { return Get(style, percent).lineHeight; }

int DcTextMetrics::TextWidth(TextStyle style, int percent, std::string_view text) const {
    Use(style, percent);
    return m_dc.GetTextExtent(text.data(), int(text.size())).cx;
}

void DcTextMetrics::Use(TextStyle style, int percent) const {
    // Get comes before the comparison because making a new font clears m_current.
    const Font& font = Get(style, percent);
    if (m_current == &font)
        return;
    ::SelectObject(m_dc, font.font);
    m_current = &font;
}

void DrawPage(CDC& dc, const DcTextMetrics& fonts, const PrintDocument& document, const PrintLayout& layout,
              std::size_t index, const ChartPainter& chart) {
    if (index >= layout.pages.size())
        return;
    const PageLayout& page = layout.pages[index];
    const Box& content = layout.content;
    const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    fonts.Forget();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);

    for (const PlacedText& text : page.texts) {
        fonts.Use(text.style, 100);
        Text(dc, text.x, text.y, text.text);
    }

    if (!page.chart.IsEmpty() && chart) {
        // Saving and restoring undoes the clipping and whatever the painter selected or set.
        const int saved = dc.SaveDC();
        ::IntersectClipRect(dc, page.chart.left, page.chart.top, page.chart.right, page.chart.bottom);
        chart(dc, page.chart);
        dc.RestoreDC(saved);
        // The painter may have called Use on these fonts; after the restore m_current would name a
        // font no longer selected.
        fonts.Forget();
    }

    if (page.hasTable) {
        const PrintTable& table = document.table;
        const int percent = layout.tablePercent;
        const int left = content.left;
        const int right =
            layout.columns.empty() ? content.right : layout.columns.back().left + layout.columns.back().width;
        int y = page.tableTop;
        fonts.Use(TextStyle::Heading, percent);
        // The headings are indexed without a check, unlike the cells: the document must have at
        // least as many columns as the layout.
        for (std::size_t c = 0; c < layout.columns.size(); ++c)
            Cell(dc, layout.columns[c], layout.cellPaddingX, y + layout.cellPaddingY, table.columns[c].heading);
        y += layout.headingHeight;
        Rule(dc, left, right, y, DeviceUnits(kHeadingRule, dpiY));

        fonts.Use(TextStyle::Body, percent);
        const std::size_t end = std::min(page.firstRow + page.rowCount, table.rows.size());
        for (std::size_t r = page.firstRow; r < end; ++r) {
            const TableRow& row = table.rows[r];
            // Centred on the row's top edge; on a page's first row it falls on the heading rule
            // and covers it, being thicker.
            if (row.startsYear)
                Rule(dc, left, right, y, DeviceUnits(kYearRule, dpiY));
            for (std::size_t c = 0; c < layout.columns.size(); ++c)
                Cell(dc, layout.columns[c], layout.cellPaddingX, y + layout.cellPaddingY, CellText(row.cells, c));
            y += layout.rowHeight;
        }

        if (page.totals) {
            const int thin = DeviceUnits(kThinRule, dpiY);
            Rule(dc, left, right, y, thin);
            Rule(dc, left, right, y + DeviceUnits(kDoubleRuleGap, dpiY), thin);
            fonts.Use(TextStyle::Heading, percent);
            for (std::size_t c = 0; c < layout.columns.size(); ++c)
                Cell(dc, layout.columns[c], layout.cellPaddingX, y + layout.cellPaddingY, CellText(table.totals, c));
        }
    }

    // The footer: a thin rule, the program at the left, the page at the right.
    const int ruleY = layout.footerTop - DeviceUnits(kThinRule * 10, dpiY);
    // The rule lies 1.5 mm above the footer's text, 35 units at 600 dpi.
    Rule(dc, content.left, content.right, ruleY, DeviceUnits(kThinRule, dpiY));
    fonts.Use(TextStyle::Body, 100);
    Text(dc, content.left, layout.footerTop, layout.footerText);
    ::SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
    Text(dc, content.right, layout.footerTop, page.pageText);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

PrintResult PrintPages(CDC& dc, LPCSTR docName, const DcTextMetrics& fonts, const PrintDocument& document,
                       const PrintLayout& layout, int first, int last, const ChartPainter& chart,
                       const PrintProgress& progress) {
    return PrintPages(dc, docName, fonts, {PrintPart{&document, &layout, chart}}, first, last, progress);
}

PrintResult PrintPages(CDC& dc, LPCSTR docName, const DcTextMetrics& fonts, const std::vector<PrintPart>& parts,
                       int first, int last, const PrintProgress& progress) {
    PrintResult result;
    // Each page of the job as its part and its index there.
    std::vector<std::pair<const PrintPart*, std::size_t>> pages;
    // All parts are checked before the job starts, so a problem in the last one keeps the first
    // from printing too. The result then has no failed step but 0 pages, which Succeeded counts as
    // failure.
    for (const PrintPart& part : parts) {
        if (part.layout->problem != LayoutProblem::None)
            return result;
        for (std::size_t i = 0; i < part.layout->pages.size(); ++i) pages.emplace_back(&part, i);
    }
    const int count = static_cast<int>(pages.size());
    // With 5 pages, 0 to 99 becomes 1 to 5, while 6 to 9 becomes 6 to 5 and prints nothing.
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last)
        return result;

    CPrintJob job(dc);
    // Copies the job's step and error into the result; the pages already ended stay counted.
    const auto failed = [&] {
        result.failed = job.FailedStep();
        result.error = job.FailedError();
        return result;
    };
    if (job.StartDoc(docName) <= 0)
        return failed();
    for (int number = first; number <= last; ++number) {
        // Asked before StartPage, so a stop falls between two pages.
        if (progress && !progress(number)) {
            job.Abort();
            return failed();
        }
        if (job.StartPage() <= 0)
            return failed();
        // Numbers run through the whole job: with parts of 3 and 2 pages, number 4 is index 0 of
        // the second part.
        const auto& [part, index] = pages[static_cast<std::size_t>(number - 1)];
        DrawPage(dc, fonts, *part->document, *part->layout, index, part->chart);
        if (job.EndPage() <= 0)
            return failed();
        // Counted once EndPage has succeeded, so a page that fails midway is left out.
        ++result.pages;
    }
    if (job.EndDoc() <= 0)
        return failed();
    return result;
}

}  // namespace print

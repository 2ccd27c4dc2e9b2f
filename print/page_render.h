// Laid-out pages drawn on a device context through the framework: on the
// printer's DC when printing, on a memory DC in tests, with the same code.
// Texts are in the calculator's font, 宋体, at sizes that read on paper;
// the table's rules are black, year boundaries heavy ones, so that they read
// on any printer; the chart's box is left to the caller's painter.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/gdi.h"
#include "framework/print.h"
#include "print/page_layout.h"

namespace print {

// The styles' sizes at 100 %, in tenths of a point.
inline constexpr int kTitlePointTenths = 160;
inline constexpr int kBodyPointTenths = 100;

// The page of a DC (a printer's: its paper, printable area and resolution,
// GetDeviceCaps) with the margins asked for.
PageGeometry PrinterPage(CDC& dc, const PageMargins& margins = {});

// The printout's fonts on one DC, measured there: each style and size made
// when first asked for and kept for the object's life (a handful for any
// number of pages). The DC's own font is selected back when it goes.
class DcTextMetrics : public TextMetrics {
public:
    explicit DcTextMetrics(CDC& dc);
    ~DcTextMetrics() override;
    DcTextMetrics(const DcTextMetrics&) = delete;
    DcTextMetrics& operator=(const DcTextMetrics&) = delete;

    int LineHeight(TextStyle style, int percent) const override;
    int TextWidth(TextStyle style, int percent, std::string_view text) const override;

    // Selects the style's font into the DC (nothing when it is selected already).
    void Use(TextStyle style, int percent) const;
    // Forgets which font is selected: after someone else selected one.
    void Forget() const { m_current = nullptr; }
    // The style's font, for drawing in it (a chart's labels); the object keeps it.
    HFONT GetFont(TextStyle style, int percent) const { return static_cast<HFONT>(Get(style, percent).font.m_hObject); }

private:
    struct Font {
        CFont font;
        int lineHeight = 0;
    };
    Font& Get(TextStyle style, int percent) const;

    CDC& m_dc;
    HGDIOBJ m_original = nullptr;
    mutable std::map<std::pair<TextStyle, int>, std::unique_ptr<Font>> m_fonts;
    mutable const Font* m_current = nullptr;
};

// Draws what is inside `box` (the chart, for the printer's resolution).
using ChartPainter = std::function<void(CDC& dc, const Box& box)>;

// Draws page `index` (0 for the first) of `layout` onto `dc`, whose fonts
// `fonts` are: the title block, the chart's box (clipped to it), the table
// and the footer.
void DrawPage(CDC& dc, const DcTextMetrics& fonts, const PrintDocument& document, const PrintLayout& layout,
              std::size_t index, const ChartPainter& chart);

struct PrintResult {
    CPrintJob::Step failed = CPrintJob::Step::None;  // the call that failed; Aborted: the caller stopped
    DWORD error = 0;                                 // its GetLastError
    int pages = 0;                                   // pages handed to the printer

    bool Succeeded() const { return failed == CPrintJob::Step::None && pages > 0; }
};

// Called before each page with its number; false stops the job (aborted).
using PrintProgress = std::function<bool(int page)>;

// Prints the pages `first` to `last` (numbers from 1, inclusive, kept within
// the layout's) on a printer's DC as one job named `docName` (GBK). A job
// that fails at any step or is stopped is aborted, never handed on as done.
// A layout with a problem, or a range with no page, prints nothing and
// starts no job.
PrintResult PrintPages(CDC& dc, LPCSTR docName, const DcTextMetrics& fonts, const PrintDocument& document,
                       const PrintLayout& layout, int first, int last, const ChartPainter& chart,
                       const PrintProgress& progress = {});

// One document of a job of several, laid out on the job's DC, and who draws
// its chart.
struct PrintPart {
    const PrintDocument* document = nullptr;
    const PrintLayout* layout = nullptr;
    ChartPainter chart;
};

// The same for documents printed one after another as one job, each from a
// page of its own (number their pages with NumberPagesAcross): `first` and
// `last` count the pages of them all. A part with a layout problem prints
// nothing at all.
PrintResult PrintPages(CDC& dc, LPCSTR docName, const DcTextMetrics& fonts, const std::vector<PrintPart>& parts,
                       int first, int last, const PrintProgress& progress = {});

}  // namespace print

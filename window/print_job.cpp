/*
 * Runs printing from the stored page setup to the finished job, and the page setup dialog beside
 * it. The documents are laid out twice: first for the printer the dialog starts with, to learn how
 * many pages to offer, then for the printer and paper chosen, and that second layout is printed.
 * Fonts and layouts belong to the DC they were measured on, so they are kept and dropped together
 * with it. A step that fails tells the user and ends the run.
 */
#include "window/print_job.h"

#include <cstdio>
#include <optional>
#include <string>

#include "framework/print.h"

namespace {

using print::LayoutProblem;

constexpr const char* kNoPrinter = "没有安装打印机, 无法打印.\n\n请先在 Windows 的设置里添加一台打印机.";

// Sixteen characters are enough: "0x", at most eight digits for a 32-bit DWORD, and the
// terminator.
std::string ErrorCode(DWORD error) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(error));
    return text;
}

// An inch is 25.4 mm, written as 254 over dpi * 10 to stay in integers: 4961 units at 600 dpi give
// 1260094 / 6000, rounded to 210. A dpi of 0 gives 0 rather than MulDiv's -1.
int Millimetres(int deviceUnits, int dpi) { return dpi > 0 ? ::MulDiv(deviceUnits, 254, dpi * 10) : 0; }

// The documents laid out on a DC of the printer chosen, with its settings.
struct LaidOutJob {
    CPrinterDC dc;
    std::optional<print::DcTextMetrics> fonts;  // made on the DC, gone before it
    print::PageGeometry page;
    std::vector<print::PrintLayout> layouts;

    // The first layout that has a problem, or null.
    const print::PrintLayout* Problem() const {
        for (const print::PrintLayout& layout : layouts)
            if (layout.problem != LayoutProblem::None)
                return &layout;
        return nullptr;
    }
    // Back to no DC, for another printer's settings.
    void Reset() {
        // The fonts were made on the DC and have to go before it does. `page` may stay, as
        // LayOut() overwrites it.
        layouts.clear();
        fonts.reset();
        dc.DeleteDC();
    }
    // Counts across the documents, matching the page range of the dialog, which treats them as one
    // job.
    int Pages() const {
        int pages = 0;
        for (const print::PrintLayout& layout : layouts) pages += static_cast<int>(layout.pages.size());
        return pages;
    }
};

// Lays the documents out for the dialog's printer on `setup`; FALSE when no
// DC could be made for it.
BOOL LayOut(const CPrintDialog& dialog, const PageSetup& setup, const std::vector<Printout>& printouts,
            LaidOutJob& job) {
    if (!dialog.CreatePrinterDC(job.dc))
        return FALSE;
    // The fonts and the page geometry are both taken from the DC, so it must exist first, and the
    // documents are laid out with both.
    job.fonts.emplace(job.dc);
    job.page = print::PrinterPage(job.dc, setup.margins);
    std::vector<print::PrintLayout*> all;
    // `all` keeps pointers to the elements, so push_back must not move them. The reservation
    // ensures that as long as `layouts` starts empty: a new job, or one after Reset().
    job.layouts.reserve(printouts.size());
    for (const Printout& printout : printouts) {
        job.layouts.push_back(print::LayOutDocument(job.page, *job.fonts, printout.document));
        all.push_back(&job.layouts.back());
    }
    print::NumberPagesAcross(all);
    return TRUE;
}

// Serves a single run. It keeps references to the settings and the printouts, which must outlive
// it, while m_dialog carries the chosen printer and setup from one step to the next.
class PrintFlow {
public:
    PrintFlow(CWnd* owner, CRegStore& settings, LPCSTR caption, const std::vector<Printout>& printouts)
        : m_owner(owner), m_settings(settings), m_caption(caption), m_printouts(printouts) {}

    void Run(LPCSTR jobName);

private:
    void Tell(const std::string& text, UINT icon = MB_ICONERROR) const {
        m_owner->MessageBox(text.c_str(), m_caption, MB_OK | icon);
    }
    int Ask(const std::string& text) const {
        return m_owner->MessageBox(text.c_str(), m_caption, MB_YESNO | MB_ICONQUESTION);
    }
    // Lays the documents out on `setup`; when a table is too wide for the
    // paper upright, offers to print across it (and takes `setup` there).
    // FALSE, having said why, when they cannot be printed.
    BOOL Fit(PageSetup& setup, LaidOutJob& job);
    void Store(const PageSetup& setup) { m_settings.WriteValue(kPageSetupValue, PageSetupText(setup)); }
    void TellFailure(const print::PrintResult& result, int first) const;

    CWnd* m_owner;
    CRegStore& m_settings;
    LPCSTR m_caption;
    const std::vector<Printout>& m_printouts;
    // Initialised from m_owner, which must therefore stay declared above it.
    CPrintDialog m_dialog{PD_ALLPAGES | PD_NOSELECTION, m_owner};
};

BOOL PrintFlow::Fit(PageSetup& setup, LaidOutJob& job) {
    if (!LayOut(m_dialog, setup, m_printouts, job)) {
        Tell("无法使用打印机 " + m_dialog.GetDeviceName().str() + ".");
        return FALSE;
    }
    const print::PrintLayout* problem = job.Problem();
    if (problem != nullptr && problem->problem == LayoutProblem::TooWide &&
        setup.orientation == PageOrientation::Portrait) {
        // The layouts were added in the order of the printouts, so the problem's offset in
        // `layouts` is also its printout's index. It must be worked out before Reset() empties the
        // vector.
        const std::size_t columns =
            m_printouts[std::size_t(problem - job.layouts.data())].document.table.columns.size();
        if (Ask("表格有 " + std::to_string(columns) + " 列, 纵向的纸上放不下.\n\n改为横向打印吗?") != IDYES)
            return FALSE;
        // Works on a copy, so the caller's setup stays upright if the printer does not take the
        // change.
        PageSetup across = setup;
        across.orientation = PageOrientation::Landscape;
        // LayOut() appends to `layouts` and makes a new DC, so the upright attempt has to be
        // cleared first. `problem` points nowhere valid from here until it is looked up again.
        job.Reset();
        if (!m_dialog.SetPageSetup(across) || !LayOut(m_dialog, across, m_printouts, job)) {
            Tell("无法使用打印机 " + m_dialog.GetDeviceName().str() + ".");
            return FALSE;
        }
        setup = across;
        // The table may be too wide even across the paper; it then gets the message below instead
        // of a second question.
        problem = job.Problem();
    }
    if (problem == nullptr)
        return TRUE;
    if (problem->problem == LayoutProblem::TooWide) {
        Tell("表格太宽: 需要 " + std::to_string(Millimetres(problem->requiredWidth, job.page.dpiX)) +
                 " 毫米, 纸上只有 " + std::to_string(Millimetres(problem->content.Width(), job.page.dpiX)) +
                 " 毫米.\n\n请在页面设置里选择更大的纸, 或者减小左右页边距.",
             MB_ICONWARNING);
    } else {
        Tell("页边距太宽, 纸上放不下要打印的内容.\n\n请在页面设置里减小页边距.", MB_ICONWARNING);
    }
    return FALSE;
}

void PrintFlow::TellFailure(const print::PrintResult& result, int first) const {
    using Step = CPrintJob::Step;
    const std::string code = " (错误 " + ErrorCode(result.error) + ")";
    switch (result.failed) {
        case Step::StartDoc:
            Tell("打印机没有接受这份文档" + code + ", 什么也没有打印.");
            break;
        case Step::StartPage:
        case Step::EndPage:
            // The page named is counted from the first one chosen: printing from page 3 with
            // result.pages at 2 reports page 5.
            Tell("打印第 " + std::to_string(first + result.pages) + " 页时出错" + code + ", 文档已取消, 没有打印.");
            break;
        case Step::EndDoc:
            Tell("打印机拒绝了这份文档" + code + ", 文档已取消, 没有打印.");
            break;
        case Step::Aborted:
        case Step::None:
            Tell("文档没有打印.");
            break;
    }
}

void PrintFlow::Run(LPCSTR jobName) {
    PageSetup setup = StoredPageSetup(m_settings);
    // The dialog object takes the stored setup before Fit(), which makes its DC from that object.
    if (!m_dialog.SetPageSetup(setup)) {
        Tell(m_dialog.NoPrinter()
                 ? kNoPrinter
                 : "无法使用默认的打印机" + std::string(" (错误 ") + ErrorCode(m_dialog.GetError()) + ").");
        return;
    }
    // The pages the dialog offers: as the documents lie on the paper set.
    {
        // The block ends the probe's DC and fonts before the dialog opens. `setup` outlives it,
        // and is landscape by now if the user agreed to that.
        LaidOutJob probe;
        if (!Fit(setup, probe))
            return;
        m_dialog.SetPageRange(1, probe.Pages());
    }
    // Cancelling leaves GetError() at 0 and ends the run without a message.
    if (m_dialog.DoModal() != IDOK) {
        if (m_dialog.NoPrinter())
            Tell(kNoPrinter);
        else if (m_dialog.GetError() != 0)
            Tell("打印对话框无法打开 (错误 " + ErrorCode(m_dialog.GetError()) + ").");
        return;
    }
    setup = m_dialog.GetPageSetup(setup);
    // Laid out afresh, because the printer, paper or orientation may differ from the probe's.
    LaidOutJob job;
    const BOOL fits = Fit(setup, job);
    // Stored after Fit(), so that a turn to landscape is kept too, and before the test of `fits`,
    // so that the user's choice is kept even when nothing can be printed.
    Store(setup);
    if (!fits)
        return;

    // The pages chosen were the first layout's; the printer chosen may give fewer.
    if (m_dialog.GetFromPage() > job.Pages()) {
        // For example, six pages were offered and 5 to 6 chosen, but the new paper needs four: 5
        // is beyond 4, so no job is started.
        Tell("这份文档在所选的纸上只有 " + std::to_string(job.Pages()) + " 页, 所选的页码范围里没有可打印的页.",
             MB_ICONWARNING);
        return;
    }
    std::vector<print::PrintPart> parts;
    parts.reserve(m_printouts.size());
    // The font comes from job.fonts, which must live until the pages are printed.
    const HFONT chartFont = job.fonts->GetFont(print::TextStyle::Body, 80);
    for (std::size_t i = 0; i < m_printouts.size(); ++i) {
        // Stays empty for a printout without a chart. Otherwise it refers to the painter inside
        // m_printouts and adds the font to its arguments.
        print::ChartPainter chart;
        if (const PrintChartPainter& painter = m_printouts[i].chart)
            chart = [&painter, chartFont](CDC& dc, const print::Box& box) { painter(dc, box, chartFont); };
        // Holds pointers to the document and its layout, so neither vector may change before
        // PrintPages() returns.
        parts.push_back({&m_printouts[i].document, &job.layouts[i], std::move(chart)});
    }
    // The hourglass while the pages go to the driver (IDC_WAIT, by number: the
    // macro is the ANSI function's).
    const HCURSOR cursor = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    // Prints on the very DC and fonts the layouts were measured with; positions from another
    // printer's DC would not fit.
    const print::PrintResult result =
        print::PrintPages(job.dc, jobName, *job.fonts, parts, m_dialog.GetFromPage(), m_dialog.GetToPage());
    ::SetCursor(cursor);
    if (!result.Succeeded())
        TellFailure(result, m_dialog.GetFromPage());
}

}  // namespace

loan::Date Today() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

PageSetup StoredPageSetup(CRegStore& settings) {
    // A stored text that cannot be read as a page setup gives the defaults.
    return PageSetupFromText(settings.ReadValue(kPageSetupValue)).value_or(PageSetup{});
}

void PrintWithDialog(CWnd* owner, CRegStore& settings, LPCSTR caption, LPCSTR jobName,
                     const std::vector<Printout>& printouts) {
    // The temporary lives until Run() returns, so the arguments need to last no longer than this
    // call.
    PrintFlow(owner, settings, caption, printouts).Run(jobName);
}

void ChoosePageSetup(CWnd* owner, CRegStore& settings, LPCSTR caption) {
    CPageSetupDialog dialog(StoredPageSetup(settings), owner);
    if (dialog.DoModal() == IDOK) {
        // Written under the value StoredPageSetup() reads, so the next printout starts from it.
        // Cancelling writes nothing and shows no message.
        settings.WriteValue(kPageSetupValue, PageSetupText(dialog.GetPageSetup()));
    } else if (dialog.NoPrinter()) {
        owner->MessageBox(kNoPrinter, caption, MB_OK | MB_ICONERROR);
    } else if (dialog.GetError() != 0) {
        owner->MessageBox(("页面设置无法打开 (错误 " + ErrorCode(dialog.GetError()) + ").").c_str(), caption,
                          MB_OK | MB_ICONERROR);
    }
}

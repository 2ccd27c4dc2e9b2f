/*
 * Drives this thread's modal dialogs through timers and posted messages, and checks a printout's
 * text and pixels against the layout. A modal dialog holds up the code that opened it, so a test
 * arranges its steps beforehand with Later or WhenDialogShows, and the dialog's own message loop
 * then runs them. The waiting work and the watchdog's records are function-local statics, so all
 * of it belongs on the one thread whose loop dispatches the timers. The reading half compares in
 * UTF-8: the document's and the layout's GBK texts go through Utf8 first.
 */
#include "tests/print/print_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "base/codepage.h"
#include "tests/print/print_support.h"

namespace {

// Keyed by the id SetTimer returned; RunPending and CancelLater find the timer to kill by it.
std::map<UINT_PTR, std::function<void()>>& Pending() {
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

// A Windows timer repeats until killed, so killing it first makes the work run once. An id without
// an entry is a tick that was already queued when CancelLater forgot the work.
void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto found = Pending().find(id);
    if (found == Pending().end())
        return;
    // Taken out of the map before the call: the work may call Later or CancelLater, or open a
    // dialog whose loop runs other entries, and must not be destroyed while it runs.
    std::function<void()> work = std::move(found->second);
    Pending().erase(found);
    work();
}

int& DialogsCancelled() {
    static int cancelled = 0;
    return cancelled;
}

std::vector<HWND>& Spared() {
    static std::vector<HWND> spared;
    return spared;
}

HWND& LastSeen() {
    static HWND seen = nullptr;
    return seen;
}

// A dialog still open at two ticks in a row is cancelled: the newest first
// (a message box over a print dialog over a window), the windows spared aside.
void CALLBACK CancelLeftDialog(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = ThreadDialog(Spared());
    // With ticks 15 s apart, a dialog opened at 20 s is noted at 30 s and cancelled at 45 s. One
    // that closes in between is left alone.
    if (dialog != nullptr && dialog == LastSeen()) {
        ++DialogsCancelled();
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    // Noted even after a cancel, so a dialog that ignores IDCANCEL is sent another at the next
    // tick and counted again.
    LastSeen() = dialog;
}

}  // namespace

void Later(std::function<void()> fn, UINT delayMs) {
    // Without a window SetTimer ignores the id passed and returns a new one. The entry is stored
    // in time, because the callback runs only when this thread dispatches messages.
    Pending()[::SetTimer(nullptr, 0, delayMs, RunPending)] = std::move(fn);
}

void CancelLater() {
    for (auto& [id, work] : Pending()) ::KillTimer(nullptr, id);
    Pending().clear();
}

HWND ThreadDialog(const std::vector<HWND>& except) {
    struct Search {
        const std::vector<HWND>* except;
        HWND found;
    } search{&except, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            auto* s = reinterpret_cast<Search*>(out);
            wchar_t cls[16] = {};
            ::GetClassNameW(wnd, cls, 16);
            // #32770 is the system's window class for dialogs and message boxes alike. A longer
            // class name is cut to 15 characters and still cannot match.
            if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(wnd) &&
                std::find(s->except->begin(), s->except->end(), wnd) == s->except->end()) {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks every 50 ms by queuing itself again with one try less: 200 tries left make 201 looks,
// about 10 s. A dialog found gets one more Later before `fn`, which leaves its activation time to
// finish. `fn` must cope with null.
void WhenDialogShows(std::function<void(HWND)> fn, std::vector<HWND> except, int triesLeft) {
    Later([fn = std::move(fn), except = std::move(except), triesLeft]() mutable {
        const HWND dialog = ThreadDialog(except);
        if (dialog != nullptr)
            Later([fn = std::move(fn), dialog] { fn(dialog); });
        else if (triesLeft == 0)
            fn(nullptr);
        else
            WhenDialogShows(std::move(fn), std::move(except), triesLeft - 1);
    });
}

DialogWatchdog::DialogWatchdog() : m_id(::SetTimer(nullptr, 0, 15000, CancelLeftDialog)) {
    // The statics outlive a watchdog, so each one starts them afresh; two at a time would share
    // one count and one list.
    DialogsCancelled() = 0;
    LastSeen() = nullptr;
    Spared().clear();
}
DialogWatchdog::~DialogWatchdog() {
    ::KillTimer(nullptr, m_id);
    Spared().clear();
}
void DialogWatchdog::Spare(HWND window) { Spared().push_back(window); }
int DialogWatchdog::Cancelled() const { return DialogsCancelled(); }

void PressKey(UINT key) {
    // GetFocus knows only the calling thread's focus, so this has to run on the dialog's thread,
    // once the dialog has the focus.
    const HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

void TypeInto(HWND dialog, int id, const wchar_t* text) {
    const HWND edit = ::GetDlgItem(dialog, id);
    ::PostMessageW(dialog, WM_NEXTDLGCTL, WPARAM(edit), TRUE);
    ::PostMessageW(edit, EM_SETSEL, 0, -1);
    // The first character replaces the selected text. An empty `text` posts no character and
    // leaves the old content standing, selected.
    for (const wchar_t* c = text; *c != 0; ++c) ::PostMessageW(edit, WM_CHAR, *c, 1);
}

std::string MessageBoxText(HWND box) {
    // A message box's text is its static control 0xFFFF.
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return AfxGbkFromWide(text);
}

void CloseMessageBox(HWND box, int button) { ::PostMessageW(box, WM_COMMAND, WPARAM(button), 0); }

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

bool HasLine(const std::vector<std::string>& page, const std::string& text) {
    // The match is a substring, so a wanted "1" is also found in "12"; pass texts long enough to
    // be distinct.
    const std::string wanted = WithoutBlanks(text);
    return std::any_of(page.begin(), page.end(),
                       [&](const std::string& line) { return WithoutBlanks(line).find(wanted) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        // An empty cell leaves no trace in the extracted text; joining it would add a blank that
        // RowLines keeps and compares.
        if (cell.empty())
            continue;
        line += (line.empty() ? "" : " ") + Utf8(cell);
    }
    return line;
}

std::vector<std::string> RowLines(const std::vector<std::string>& page, int amounts) {
    // With `amounts` 4, "3 10.00 8.00 2.00 90.00" is a row; a heading or the totals line is not,
    // as neither starts with a number.
    const std::regex row("^\\d+( -?\\d+\\.\\d\\d){" + std::to_string(amounts) + ",}$");
    std::vector<std::string> rows;
    for (const std::string& line : page)
        if (std::regex_match(line, row))
            rows.push_back(line);
    return rows;
}

void ExpectPagesRead(const std::vector<std::vector<std::string>>& pdf, const print::PrintDocument& document,
                     const print::PrintLayout& layout, int first) {
    std::vector<std::string> headings;
    for (const print::TableColumn& column : document.table.columns) headings.push_back(column.heading);
    const std::string headingLine = Joined(headings);
    for (std::size_t i = 0; i < pdf.size(); ++i) {
        // `first` counts from 1, and the layout must reach page `first` - 1 + pdf.size(). How many
        // pages were printed is for the caller to check.
        const print::PageLayout& page = layout.pages[std::size_t(first - 1) + i];
        SCOPED_TRACE("printed page " + std::to_string(i + 1) + ", page " + std::to_string(page.number));
        const std::vector<std::string>& lines = pdf[i];
        EXPECT_EQ(HasLine(lines, headingLine), page.hasTable) << "the headings";
        EXPECT_TRUE(HasLine(lines, Utf8(layout.footerText))) << "the program in the footer";
        EXPECT_TRUE(HasLine(lines, Utf8(page.pageText))) << "the page number in the footer";
        std::vector<std::string> expected;
        for (std::size_t r = page.firstRow; r < page.firstRow + page.rowCount; ++r)
            expected.push_back(Joined(document.table.rows[r].cells));
        EXPECT_EQ(RowLines(lines), expected);
        EXPECT_EQ(HasLine(lines, Joined(document.table.totals)), page.totals) << "the totals";
    }
}

double InkShare(const PrintSystem::Grey& grey, const print::PageGeometry& page, const print::Box& box, int dpi,
                int below) {
    // Layout boxes count from the printable area but the rendering from the paper's edge, so the
    // offset is added before scaling: 1100 + 100 at 600 DPI is pixel 300 at 150 DPI.
    const auto px = [&](int device, int offset, int deviceDpi) { return (device + offset) * dpi / deviceDpi; };
    int ink = 0, all = 0;
    for (int y = px(box.top, page.printableTop, page.dpiY) + 2; y < px(box.bottom, page.printableTop, page.dpiY) - 2;
         ++y)
        for (int x = px(box.left, page.printableLeft, page.dpiX) + 2;
             x < px(box.right, page.printableLeft, page.dpiX) - 2; ++x) {
            // Pixels beyond the rendering count neither as ink nor as area.
            if (x < 0 || y < 0 || x >= grey.width || y >= grey.height)
                continue;
            ++all;
            ink += grey.At(x, y) < below ? 1 : 0;
        }
    return all > 0 ? double(ink) / all : 0;
}

void PrintSystemTest::SetUp() {
    std::string why;
    ASSERT_TRUE(PrintSystem::Available(&why)) << why;
    // The queue empties first: a job still running could drop its PDF after the folder was
    // cleared, or finish after the count was taken.
    PrintSystem::WaitIdle();
    PrintSystem::RemovePrintedFiles();
    jobsBefore = PrintSystem::CompletedJobs().size();
}

void PrintSystemTest::TearDown() {
    // Undone here and not in the test, so that one failing halfway does not leave the printer
    // rejecting jobs for the next.
    PrintSystem::RejectJobs(false);
    CancelLater();
}

std::string PrintSystemTest::PrintedPdf() {
    PrintSystem::WaitIdle();
    const std::vector<std::string> files = PrintSystem::PrintedFiles();
    EXPECT_EQ(files.size(), 1u) << "PDF files printed";
    return files.empty() ? std::string() : files.front();
}

void PrintSystemTest::ExpectNothingPrinted() {
    PrintSystem::WaitIdle();
    EXPECT_TRUE(PrintSystem::PrintedFiles().empty()) << "a PDF printed";
    EXPECT_EQ(PrintSystem::CompletedJobs().size(), jobsBefore) << "a job done";
}

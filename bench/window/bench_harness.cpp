/*
 * Measures the calculator beside a bare dialog and prints the figures. WithCalculator runs a
 * benchmark body from a timer inside the dialog's modal loop, so the body can send keystrokes,
 * force repaints and drain the queue on the thread that owns the windows. The timings are vectors
 * of milliseconds taken from Now; Summarise reduces them to a median and a worst for the printed
 * lines and for a shared table, which is filled path by path and printed on request. Start-up is
 * timed from outside, by launching a program and polling its window.
 */
#include "bench/window/bench_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/window/bare_dialog.h"
#include "res/resource.h"
#include "window/loan_app.h"
#include "window/loan_dlg.h"

namespace bench {
namespace {

constexpr const char* kKeyPath = "Software\\Brackwell";

struct TableRow {
    std::string path;
    Figures ours;
    Figures floor;
};

// Built on first use and kept until exit: AddToTable appends to it, and PrintTable reads it in the
// order the paths were added.
std::vector<TableRow>& Table() {
    static std::vector<TableRow> rows;
    return rows;
}

// A timer procedure has no parameter for a context pointer, so WithCalculator hands its body to
// RunBody through this global. It holds one body at a time.
std::function<void()> g_body;

// A thread timer repeats until killed. It is killed before the body runs because the body may pump
// messages, and a second tick would then enter here again with the body already moved out.
void CALLBACK RunBody(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto body = std::move(g_body);
    body();
}

// One keystroke: the edit's text changes and its EN_CHANGE runs whatever the
// dialog does with it; with the repaint, also what that left to paint, here
// and in `alsoPainted`.
double TimeKeystroke(HWND dlg, int id, const char* text, bool withPaint, HWND alsoPainted) {
    // Setting the text is a synchronous send, and the edit notifies its dialog before the call
    // returns, so the change handler's whole cost falls between the two clock readings.
    const double t0 = Now();
    ::SetDlgItemTextA(dlg, id, text);
    // Without RDW_INVALIDATE these calls paint only what the keystroke itself made invalid; adding
    // that flag would time a full redraw instead.
    if (withPaint) {
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (alsoPainted != nullptr) {
            ::RedrawWindow(alsoPainted, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return Now() - t0;
}

// Whether the window or any of its shown children has something left to paint.
bool PaintDue(HWND wnd) {
    // A child has an update region of its own, so the window's being empty does not settle the
    // matter and the children are asked too. FALSE leaves the background unerased.
    BOOL due = ::GetUpdateRect(wnd, nullptr, FALSE);
    ::EnumChildWindows(
        wnd,
        [](HWND child, LPARAM out) -> BOOL {
            if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) {
                *reinterpret_cast<BOOL*>(out) = TRUE;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&due));
    return due != FALSE;
}

// The enumeration callback gets a single LPARAM, so the search terms go in and the match comes out
// through this one struct.
struct FindArgs {
    DWORD pid;
    const char* caption;
    HWND found;
};

HWND FindWindowOf(DWORD pid, const char* caption) {
    FindArgs args{pid, caption, nullptr};
    ::EnumWindows(
        [](HWND wnd, LPARAM p) -> BOOL {
            auto* a = reinterpret_cast<FindArgs*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(wnd, &owner);
            char text[64] = {};
            ::GetWindowTextA(wnd, text, sizeof text);
            if (owner == a->pid && ::IsWindowVisible(wnd) && std::strcmp(text, a->caption) == 0) {
                a->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&args));
    return args.found;
}

}  // namespace

double Now() {
    // The counter's frequency is fixed while the system runs, so it is queried once.
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Takes a copy, so sorting leaves the caller's runs in the order they were timed. With an even
// count the median is the upper of the middle two: 4, 1, 3, 2 gives median 3 and worst 4. No runs
// give zeros.
Figures Summarise(std::vector<double> ms) {
    if (ms.empty()) {
        return {0, 0};
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Print(const char* what, const std::vector<double>& ms) {
    const Figures f = Summarise(ms);
    std::printf("%-58s runs %4zu  median %8.3f ms  worst %8.3f ms\n", what, ms.size(), f.median, f.worst);
}

std::vector<double> TimeStep(const char* what, int runs, const std::function<void(int)>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        step(i);
        // The clock is read before push_back runs, so growing the vector is not counted.
        ms.push_back(Now() - t0);
    }
    Print(what, ms);
    return ms;
}

void AddToTable(const std::string& path, const std::vector<double>& ours, const std::vector<double>& floor) {
    Table().push_back({path, Summarise(ours), Summarise(floor)});
}

void PrintTable() {
    if (Table().empty()) {
        return;
    }
    std::printf("\n| %-58s | %9s | %11s | %6s | %12s | %12s |\n", "path", "ours", "bare dialog", "ratio", "ours, worst",
                "bare, worst");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(11, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str());
    for (const TableRow& row : Table()) {
        std::printf("| %-58s | %6.2f ms | %8.2f ms | %5.2fx | %9.2f ms | %9.2f ms |\n", row.path.c_str(),
                    row.ours.median, row.floor.median, row.ours.median / row.floor.median, row.ours.worst,
                    row.floor.worst);
    }
}

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again for the modal loop further up the stack, which would
        // otherwise never see it and keep running.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void StoreValues(const std::vector<std::pair<const char*, const char*>>& values) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != 0) {
        return;
    }
    // The size of a REG_SZ value counts its terminating null, so "30" is stored as 3 bytes.
    for (const auto& [name, text] : values) {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1));
    }
    ::RegCloseKey(key);
}

// 5000 × 100 is 500000, and 30 % down leaves 350000 to borrow.
void StoreWorkedExample(const char* term) {
    StoreValues({{"d_jiage", "5000"},
                 {"d_mianji", "100"},
                 {"d_jiage_dixiashi", "0"},
                 {"d_mianji_dixiashi", "0"},
                 {"bDixiashiDaikuan", "0"},
                 {"d_shoufu", "30"},
                 {"d_lilv", "6"},
                 {"d_nianxian", term}});
}

// Blocks until the dialog closes. The timer has to be set before DoModal, whose loop dispatches
// it; m_hWnd is read only when the body runs, since no window exists earlier. The cancel is
// posted, not sent, so the body and its timer callback return before the dialog ends.
void WithCalculator(const std::function<void(HWND)>& body) {
    CLoanDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    g_body = [&] {
        body(dlg.m_hWnd);
        ::PostMessageA(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    };
    ::SetTimer(nullptr, 0, 1, RunBody);
    dlg.DoModal();
    // The dialog object dies with this function, so the application must not keep its address.
    AfxGetApp()->m_pMainWnd = nullptr;
}

HWND OpenBareDialog(HWND calculator) {
    HWND bare = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BARE_DIALOG), nullptr,
                                     BareDialogProc, 0);
    // Placed 20 pixels past the calculator's right edge without taking the activation, then
    // painted at once so that its first paint is not charged to a timed keystroke.
    RECT rc{};
    ::GetWindowRect(calculator, &rc);
    ::SetWindowPos(bare, nullptr, rc.right + 20, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(bare);
    return bare;
}

HWND FindPlanWindow() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            char text[32] = {};
            ::GetWindowTextA(wnd, text, sizeof text);
            // Both sides are compared as bytes, so the ANSI code page at run time must match the
            // encoding this literal was compiled in.
            if (std::strcmp(text, "还款计划表") == 0 && ::IsWindowVisible(wnd)) {
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

Keystrokes TimeKeystrokes(const char* what, HWND dlg, HWND bare, int runs, bool withPaint, HWND alsoPainted) {
    const char* texts[] = {"6", "6.5"};
    // Ten untimed rounds warm up both dialogs. They end on "6.5", so the first timed text, "6", is
    // again a change.
    for (int i = 0; i < 10; ++i) {
        TimeKeystroke(dlg, IDC_RATE, texts[i % 2], withPaint, alsoPainted);
        TimeKeystroke(bare, IDC_BARE_EDIT, texts[i % 2], withPaint, nullptr);
        Pump();
    }
    Keystrokes k;
    for (int i = 0; i < runs; ++i) {
        k.ours.push_back(TimeKeystroke(dlg, IDC_RATE, texts[i % 2], withPaint, alsoPainted));
        // Draining the queue after each keystroke keeps what one dialog left behind out of the
        // other's time.
        Pump();
        k.floor.push_back(TimeKeystroke(bare, IDC_BARE_EDIT, texts[i % 2], withPaint, nullptr));
        Pump();
    }
    Print(what, k.ours);
    Print(withPaint ? "  floor: bare dialog, keystroke + repaint" : "  floor: bare dialog, keystroke", k.floor);
    std::printf("%-58s %.2fx\n", "  ratio of the medians", Summarise(k.ours).median / Summarise(k.floor).median);
    return k;
}

// `ms` is left untouched when the process cannot be started; otherwise it is set even if the
// result is false.
bool TimeStartup(const std::string& exe, const char* args, const char* caption, double& ms) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // The quotes keep a path with spaces together as the program's first argument.
    std::string cmd = "\"" + exe + "\" " + args;
    const double t0 = Now();
    if (!::CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("start-up: %s: CreateProcess failed (%lu)\n", exe.c_str(), ::GetLastError());
        return false;
    }
    HWND wnd = nullptr;
    // Polls for up to 10 seconds, about a millisecond apart, which also limits how finely a start
    // can be told. The window must belong to the launched process itself, not to one it starts in
    // turn.
    while (Now() - t0 < 10000) {
        wnd = FindWindowOf(pi.dwProcessId, caption);
        if (wnd != nullptr && !PaintDue(wnd)) {
            break;
        }
        ::Sleep(1);
    }
    ms = Now() - t0;
    if (wnd != nullptr) {
        ::PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
    }
    // A program that does not close within 10 seconds is ended by force, so that it cannot run on
    // into the next measurement.
    if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 1);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (wnd == nullptr) {
        std::printf("start-up: the window of %s did not show\n", exe.c_str());
    }
    return wnd != nullptr;
}

std::string BenchDir() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    // Keeps the last separator: "C:\b\x.exe" becomes "C:\b\". With no separator, npos + 1 wraps to
    // 0 and the result is empty.
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir;
}

}  // namespace bench

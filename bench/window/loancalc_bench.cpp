// Times the calculator through its real controls and the registry: one
// keystroke's recalculation for both repayment methods, and the start-up of
// loancalc.exe to its first painted window. Prints median and worst figures.
//
//   loancalc_bench [path\to\loancalc.exe] [--runs N]
//
// Uses HKEY_CURRENT_USER\Software\Brackwell of the prefix it runs in.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "window/loan_app.h"
#include "window/loan_dlg.h"

CLoanApp theApp;

namespace {

constexpr const char* kKeyPath = "Software\\Brackwell";
constexpr const char* kCaption = "房 贷 计 算 器";

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double median;
    double max;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Print(const char* what, const std::vector<double>& ms) {
    const Figures f = Summarise(ms);
    std::printf("%-58s runs %4zu  median %8.3f ms  max %8.3f ms\n", what, ms.size(), f.median, f.max);
}

void StoreWorkedExample(const char* term) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != 0) {
        return;
    }
    const char* pairs[][2] = {
        {"d_jiage", "5000"},       {"d_mianji", "100"}, {"d_jiage_dixiashi", "0"}, {"d_mianji_dixiashi", "0"},
        {"bDixiashiDaikuan", "0"}, {"d_shoufu", "30"},  {"d_lilv", "6"},           {"d_nianxian", term}};
    for (auto& [name, text] : pairs) {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1));
    }
    ::RegCloseKey(key);
}

std::function<void()> g_body;

void CALLBACK RunBody(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto body = std::move(g_body);
    body();
}

// Opens the calculator modally and runs body inside its modal loop.
void WithCalculator(const std::function<void(HWND)>& body) {
    CLoanDlg dlg;
    theApp.m_pMainWnd = &dlg;
    g_body = [&] {
        body(dlg.m_hWnd);
        ::PostMessageA(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    };
    ::SetTimer(nullptr, 0, 1, RunBody);
    dlg.DoModal();
    theApp.m_pMainWnd = nullptr;
}

// One keystroke in the rate box: the edit's text changes and its EN_CHANGE
// runs the whole recalculation, registry writes and list colouring included.
void TimeKeystrokes(const char* what, HWND dlg, int runs, bool withPaint) {
    const char* texts[] = {"6", "6.5"};
    for (int i = 0; i < 10; ++i) {
        ::SetDlgItemTextA(dlg, 1003, texts[i % 2]);
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        ::SetDlgItemTextA(dlg, 1003, texts[i % 2]);
        if (withPaint) {
            ::RedrawWindow(dlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        ms.push_back(Now() - t0);
    }
    Print(what, ms);
}

void BenchKeystrokes(int runs) {
    StoreWorkedExample("20");
    WithCalculator([&](HWND dlg) {
        TimeKeystrokes("keystroke, equal installments, 20 years", dlg, runs, false);
        TimeKeystrokes("keystroke + repaint, equal installments, 20 years", dlg, runs, true);
        ::SetDlgItemTextA(dlg, 1004, "100");
        ::SendMessageA(::GetDlgItem(dlg, 1007), BM_CLICK, 0, 0);
        TimeKeystrokes("keystroke, equal principal, 100 years (1200 entries)", dlg, runs, false);
        TimeKeystrokes("keystroke + repaint, equal principal, 100 years", dlg, runs, true);
    });
}

struct FindArgs {
    DWORD pid;
    HWND found;
};

HWND FindCalculator(DWORD pid) {
    FindArgs args{pid, nullptr};
    ::EnumWindows(
        [](HWND wnd, LPARAM p) -> BOOL {
            auto* a = reinterpret_cast<FindArgs*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(wnd, &owner);
            char text[64] = {};
            ::GetWindowTextA(wnd, text, sizeof text);
            if (owner == a->pid && ::IsWindowVisible(wnd) && std::strcmp(text, kCaption) == 0) {
                a->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&args));
    return args.found;
}

// Process start to a visible calculator with nothing left to paint and the
// program waiting for input.
void BenchStartup(const std::string& exe, int runs) {
    if (::GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("start-up: %s not found, skipped\n", exe.c_str());
        return;
    }
    StoreWorkedExample("20");
    std::vector<double> ms;
    std::vector<double> idle;
    for (int i = 0; i < runs; ++i) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::string cmd = "\"" + exe + "\"";
        const double t0 = Now();
        if (!::CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            std::printf("start-up: CreateProcess failed (%lu)\n", ::GetLastError());
            return;
        }
        ::WaitForInputIdle(pi.hProcess, 10000);
        idle.push_back(Now() - t0);
        HWND wnd = nullptr;
        while (Now() - t0 < 10000) {
            wnd = FindCalculator(pi.dwProcessId);
            if (wnd != nullptr && !::GetUpdateRect(wnd, nullptr, FALSE)) {
                break;
            }
            ::Sleep(1);
        }
        ms.push_back(Now() - t0);
        if (wnd != nullptr) {
            ::PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
        }
        if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
            ::TerminateProcess(pi.hProcess, 1);
        }
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        if (wnd == nullptr) {
            std::printf("start-up: the calculator window did not appear\n");
            return;
        }
    }
    Print("start-up to input idle (WaitForInputIdle)", idle);
    Print("start-up to painted calculator window", ms);
}

std::string DefaultExe() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir + "..\\..\\window\\loancalc.exe";
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe = DefaultExe();
    int runs = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            exe = argv[i];
        }
    }
    AfxInitCommonControls();
    BenchKeystrokes(runs);
    BenchStartup(exe, std::max(3, runs / 20));
    std::fflush(stdout);
    return 0;
}

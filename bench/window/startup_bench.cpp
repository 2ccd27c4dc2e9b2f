// The start-up of loancalc.exe to its painted window in turn with that of the
// bare dialog, and where the difference goes: the common controls the
// template needs, the template's own windows (made and painted by a
// procedure that does nothing), and the program's own work, also timed in
// this process, where the libraries and fonts are loaded already.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/window/bare_dialog.h"
#include "bench/window/bench_harness.h"
#include "bench/window/benchmarks.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/loan_dlg.h"

namespace bench {
namespace {

constexpr const char* kCaption = "房 贷 计 算 器";

// Made, shown and painted whole; destroyed untimed.
double TimeShown(const std::function<HWND()>& make) {
    const double t0 = Now();
    const HWND dlg = make();
    if (dlg == nullptr) {
        return 0;
    }
    ::RedrawWindow(dlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double ms = Now() - t0;
    ::DestroyWindow(dlg);
    Pump();
    return ms;
}

// Each window the template makes, from the hook's notice of it to the next
// one's (the last to the end of the dialog's creation): what creating it
// costs, its own messages included.
struct Made {
    double at;
    std::string cls;
};
std::vector<Made> g_made;

LRESULT CALLBACK NoteCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const LPCWSTR name = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        char cls[64] = {};
        if (IS_INTRESOURCE(name)) {
            std::snprintf(cls, sizeof cls, "#%u", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(name)));
        } else {
            ::WideCharToMultiByte(CP_ACP, 0, name, -1, cls, sizeof cls, nullptr, nullptr);
        }
        g_made.push_back({Now(), cls});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The template made by the do-nothing procedure, its windows' creation
// summed by class, the classes in the order the template makes them.
void BenchTemplateWindows(int runs) {
    const HHOOK hook = ::SetWindowsHookExW(WH_CBT, NoteCreation, nullptr, ::GetCurrentThreadId());
    std::vector<std::pair<std::string, std::vector<double>>> byClass;
    std::vector<size_t> counts;
    for (int i = 0; i < runs; ++i) {
        g_made.clear();
        const HWND dlg = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LOANCALC_DIALOG),
                                              nullptr, BareDialogProc, 0);
        const double end = Now();
        ::DestroyWindow(dlg);
        Pump();
        std::vector<double> sums(byClass.size(), 0.0);
        std::vector<size_t> seen(byClass.size(), 0);
        for (size_t m = 0; m < g_made.size(); ++m) {
            const double ms = (m + 1 < g_made.size() ? g_made[m + 1].at : end) - g_made[m].at;
            auto found = std::find_if(byClass.begin(), byClass.end(),
                                      [&](const auto& entry) { return entry.first == g_made[m].cls; });
            if (found == byClass.end()) {
                byClass.push_back({g_made[m].cls, std::vector<double>(static_cast<size_t>(i), 0.0)});
                sums.push_back(0.0);
                seen.push_back(0);
                counts.push_back(0);
                found = byClass.end() - 1;
            }
            const auto at = static_cast<size_t>(found - byClass.begin());
            sums[at] += ms;
            ++seen[at];
        }
        for (size_t c = 0; c < byClass.size(); ++c) {
            byClass[c].second.push_back(sums[c]);
            counts[c] = std::max(counts[c], seen[c]);
        }
    }
    ::UnhookWindowsHookEx(hook);
    for (size_t c = 0; c < byClass.size(); ++c) {
        const std::string what =
            "  part, in-process: template's " + byClass[c].first + " windows (" + std::to_string(counts[c]) + ")";
        Print(what.c_str(), byClass[c].second);
    }
}

// In this process, with the libraries loaded and the fonts made: the
// template on its own, and the calculator, its stored values read, its
// picture loaded and its first recalculation done.
void BenchWarmParts(int runs) {
    StoreWorkedExample("20");
    std::vector<double> shownTemplate;
    std::vector<double> shownCalculator;
    for (int i = 0; i < runs; ++i) {
        shownTemplate.push_back(TimeShown([] {
            return ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LOANCALC_DIALOG), nullptr,
                                        BareDialogProc, 0);
        }));
        CLoanDlg calculator;
        shownCalculator.push_back(
            TimeShown([&] { return calculator.Create(CLoanDlg::IDD) ? calculator.m_hWnd : nullptr; }));
    }
    Print("  part, in-process: the template, made and painted", shownTemplate);
    BenchTemplateWindows(runs);
    Print("  part, in-process: the calculator, opened and painted", shownCalculator);
    CRegStore store;
    TimeStep("  part, in-process: the eight stored values read", runs, [&](int) {
        for (const char* name : {"d_jiage", "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi", "bDixiashiDaikuan",
                                 "d_shoufu", "d_lilv", "d_nianxian"}) {
            store.ReadValue(name);
        }
    });
}

}  // namespace

void BenchStartup(const std::string& exe, const std::string& bareExe, int runs) {
    for (const std::string* path : {&exe, &bareExe}) {
        if (::GetFileAttributesA(path->c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::printf("start-up: %s not found, skipped\n", path->c_str());
            return;
        }
    }
    StoreWorkedExample("20");
    struct Program {
        const char* what;
        const std::string& exe;
        const char* args;
        const char* caption;
        std::vector<double> ms;
    };
    Program programs[] = {
        {"start-up to the painted calculator window", exe, "", kCaption, {}},
        {"  floor: start-up to the painted bare dialog", bareExe, "", kBareCaption, {}},
        {"  part: the bare dialog after loading the common controls", bareExe, "--common-controls", kBareCaption, {}},
        {"  part: the calculator's template, by the bare procedure", bareExe, "--calculator-template", kCaption, {}},
        // What the calculator no longer pays at its start: these load on their first use.
        {"  part: the bare dialog after loading the shell and dialogs",
         bareExe,
         "--shell-and-dialogs",
         kBareCaption,
         {}},
    };
    // One start of each first: the files in the cache, the prefix awake.
    for (int i = -1; i < runs; ++i) {
        for (Program& program : programs) {
            double ms = 0;
            if (!TimeStartup(program.exe, program.args, program.caption, ms)) {
                return;
            }
            if (i >= 0) {
                program.ms.push_back(ms);
            }
        }
    }
    for (const Program& program : programs) {
        Print(program.what, program.ms);
    }
    std::printf("%-58s %.2fx\n", "  ratio of the medians",
                Summarise(programs[0].ms).median / Summarise(programs[1].ms).median);
    AddToTable("start-up to the painted window", programs[0].ms, programs[1].ms);
    BenchWarmParts(runs);
}

}  // namespace bench

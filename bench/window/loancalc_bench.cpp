// Times the calculator through its real controls and the registry: one
// keystroke's recalculation for both repayment methods, and the start-up of
// loancalc.exe to its first painted window, and the repayment plan window:
// opening it, and a keystroke while it shows a 100-year plan, a combined loan
// with twelve events among them. The keystrokes and the start-up each beside
// their floor, timed the same way in the same run, turn about: a keystroke in
// a bare dialog's edit box whose change notification does nothing, and the
// start-up of bare_dialog.exe. Prints median and worst figures and the ratio
// of the medians, which holds while the machine's speed moves from run to run.
//
//   loancalc_bench [path\to\loancalc.exe] [--runs N] [--no-startup | --startup-only] [--desktop]
//
// --desktop runs the bench's own windows on a Wine desktop of their own
// instead of as toplevel windows on the X display.
//
// Uses HKEY_CURRENT_USER\Software\Brackwell of the prefix it runs in.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/window/bare_dialog.h"
#include "controls/compare_list/compare_list.h"
#include "core/comparison.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "tests/support/own_desktop.h"
#include "window/compare_rows.h"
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

// The subject's figures, then its floor's, then the ratio of the medians.
void PrintRatio(const char* what, const std::vector<double>& ms, const char* floorWhat,
                const std::vector<double>& floorMs) {
    Print(what, ms);
    Print(floorWhat, floorMs);
    std::printf("%-58s %.2fx\n", "  ratio of the medians", Summarise(ms).median / Summarise(floorMs).median);
}

// Handles what the last step left queued (paints among it), untimed.
void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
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

// One keystroke: the edit's text changes and its EN_CHANGE runs whatever the
// dialog does with it; with the repaint, also what that left to paint, here
// and in `alsoPainted`.
double TimeKeystroke(HWND dlg, int id, const char* text, bool withPaint, HWND alsoPainted = nullptr) {
    const double t0 = Now();
    ::SetDlgItemTextA(dlg, id, text);
    if (withPaint) {
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (alsoPainted != nullptr) {
            ::RedrawWindow(alsoPainted, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return Now() - t0;
}

// Keystrokes in the calculator's rate box, where EN_CHANGE runs the whole
// recalculation, registry writes and list colouring included, in turn with
// keystrokes in the bare dialog's edit box.
void TimeKeystrokes(const char* what, HWND dlg, HWND bare, int runs, bool withPaint, HWND alsoPainted = nullptr) {
    const char* texts[] = {"6", "6.5"};
    for (int i = 0; i < 10; ++i) {
        TimeKeystroke(dlg, IDC_RATE, texts[i % 2], withPaint, alsoPainted);
        TimeKeystroke(bare, IDC_BARE_EDIT, texts[i % 2], withPaint);
        Pump();
    }
    std::vector<double> ms;
    std::vector<double> floorMs;
    for (int i = 0; i < runs; ++i) {
        ms.push_back(TimeKeystroke(dlg, IDC_RATE, texts[i % 2], withPaint, alsoPainted));
        Pump();
        floorMs.push_back(TimeKeystroke(bare, IDC_BARE_EDIT, texts[i % 2], withPaint));
        Pump();
    }
    PrintRatio(what, ms, withPaint ? "  floor: bare dialog, keystroke + repaint" : "  floor: bare dialog, keystroke",
               floorMs);
}

template <class Fn>
void TimeStep(const char* what, int runs, Fn&& fn) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        fn(i);
        ms.push_back(Now() - t0);
    }
    Print(what, ms);
}

// The parts of one recalculation on their own, to see where the time goes.
void BenchParts(HWND dlg, int runs) {
    CRegStore store;
    const char* names[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                           "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};
    const char* values[][8] = {{"5000", "100", "0", "0", "0", "30", "6", "20"},
                               {"6000", "90", "1", "1", "1", "20", "5", "30"}};
    // As the first recalculation: every text differs from the one last written.
    TimeStep("  part: eight settings writes, all changed", runs, [&](int i) {
        for (int v = 0; v < 8; ++v) {
            store.WriteValue(names[v], values[i % 2][v]);
        }
    });
    // As a keystroke in the rate box.
    TimeStep("  part: eight settings writes, one changed", runs, [&](int i) {
        for (int v = 0; v < 8; ++v) {
            store.WriteValue(names[v], v == 6 ? values[i % 2][v] : values[0][v]);
        }
    });
    const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
    TimeStep("  part: payment box, one entry", runs, [&](int) {
        for (int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0)); n > 0; --n) {
            ::SendMessageA(combo, CB_DELETESTRING, 0, 0);
        }
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" 2507.51 元"));
        ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    });
    TimeStep("  part: payment box, 1200 entries", std::max(1, runs / 10), [&](int) {
        for (int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0)); n > 0; --n) {
            ::SendMessageA(combo, CB_DELETESTRING, 0, 0);
        }
        for (int m = 0; m < 1200; ++m) {
            ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("  1=2041.67 元"));
        }
        ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    });
    // The 1200 entries of a 100-year schedule with the box's redraw off, as the
    // recalculation fills it: emptied entry by entry or at once, with or
    // without its storage prepared for them.
    struct Fill {
        const char* what;
        bool deleteEach;
        bool prepare;
        bool wide;
        bool toList;  // straight to the box's own list, past the box
    };
    constexpr Fill kFills[] = {
        {"  part: payment box, 1200 entries, redraw off", true, false, false, false},
        {"  part: payment box, 1200 entries, emptied at once", false, false, false, false},
        {"  part: payment box, 1200 entries, prepared", true, true, false, false},
        {"  part: payment box, 1200 entries, emptied at once, prepared", false, true, false, false},
        {"  part: payment box, 1200 entries, ... and as UTF-16", false, true, true, false},
        {"  part: payment box, 1200 entries, ... into its list", false, true, false, true},
    };
    for (const Fill& fill : kFills) {
        TimeStep(fill.what, std::max(1, runs / 10), [&](int) {
            ::SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
            if (fill.deleteEach) {
                for (int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0)); n > 0; --n) {
                    ::SendMessageA(combo, CB_DELETESTRING, 0, 0);
                }
            } else {
                ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
            }
            if (fill.prepare) {
                ::SendMessageA(combo, CB_INITSTORAGE, 1200, 1200 * 16);
            }
            const char* entry = "  1=2041.67 元";
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            ::GetComboBoxInfo(combo, &info);
            for (int m = 0; m < 1200; ++m) {
                if (fill.toList) {
                    ::SendMessageA(info.hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
                } else if (fill.wide) {
                    wchar_t text[32];
                    ::MultiByteToWideChar(936, 0, entry, -1, text, 32);
                    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
                } else {
                    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
                }
            }
            ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
            ::SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(combo, nullptr, TRUE);
        });
    }
    TimeStep("  part: summary text", runs,
             [&](int i) { ::SetDlgItemTextA(dlg, IDC_SUMMARY, i % 2 ? "a\n\nb" : "c\n\nd"); });
    auto* list = dynamic_cast<CCompareList*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_COMPARE_LIST)));
    if (list == nullptr) {
        return;
    }
    CompareListRows rows(*list);
    TimeStep("  part: comparison rows, no shading", runs, [&](int) {
        list->DeleteAllRows();
        for (int r = 0; r < 6; ++r) {
            const int row = list->AddRow(std::vector<std::string>{"30", "", ""});
            list->SetCellText(row, 1, std::string("2098.43"));
            list->SetCellText(row, 2, std::string("40,5433.66"));
        }
    });
    TimeStep("  part: comparison rows, no shading, redraw off", runs, [&](int) {
        list->SendMessage(WM_SETREDRAW, FALSE, 0);
        list->DeleteAllRows();
        for (int r = 0; r < 6; ++r) {
            const int row = list->AddRow(std::vector<std::string>{"30", "", ""});
            list->SetCellText(row, 1, std::string("2098.43"));
            list->SetCellText(row, 2, std::string("40,5433.66"));
        }
        list->SendMessage(WM_SETREDRAW, TRUE, 0);
    });
    TimeStep("  part: shading three rows", runs, [&](int) { loan::ShadeComparisonRows(rows); });
    TimeStep("  part: shading three rows, redraw off", runs, [&](int) {
        list->SendMessage(WM_SETREDRAW, FALSE, 0);
        loan::ShadeComparisonRows(rows);
        list->SendMessage(WM_SETREDRAW, TRUE, 0);
    });
    TimeStep("  part: shading three rows, DefWindowProc redraw off", runs, [&](int) {
        list->SendMessage(WM_SETREDRAW, FALSE, 0);
        ::DefWindowProcA(list->m_hWnd, WM_SETREDRAW, FALSE, 0);
        loan::ShadeComparisonRows(rows);
        ::DefWindowProcA(list->m_hWnd, WM_SETREDRAW, TRUE, 0);
        list->SendMessage(WM_SETREDRAW, TRUE, 0);
    });
    TimeStep("  part: reading the seven edits and two buttons", runs, [&](int) {
        char text[256];
        for (int id : {IDC_HOUSE_PRICE, IDC_HOUSE_AREA, IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA, IDC_DOWN_PAYMENT,
                       IDC_RATE, IDC_TERM}) {
            ::GetDlgItemTextA(dlg, id, text, sizeof text);
        }
        ::IsDlgButtonChecked(dlg, IDC_CHECK_BASEMENT);
        ::IsDlgButtonChecked(dlg, IDC_RADIO_INSTALLMENT);
    });
}

// The bare dialog beside the calculator, not over it, so that neither paints
// the other's pixels.
HWND OpenBareDialog(HWND calculator) {
    HWND bare = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BARE_DIALOG), nullptr,
                                     BareDialogProc, 0);
    RECT rc{};
    ::GetWindowRect(calculator, &rc);
    ::SetWindowPos(bare, nullptr, rc.right + 20, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(bare);
    return bare;
}

void BenchKeystrokes(int runs) {
    StoreWorkedExample("20");
    WithCalculator([&](HWND dlg) {
        HWND bare = OpenBareDialog(dlg);
        BenchParts(dlg, runs);
        TimeKeystrokes("keystroke, equal installments, 20 years", dlg, bare, runs, false);
        TimeKeystrokes("keystroke + repaint, equal installments, 20 years", dlg, bare, runs, true);
        ::SetDlgItemTextA(dlg, IDC_TERM, "100");
        ::SendMessageA(::GetDlgItem(dlg, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        TimeKeystrokes("keystroke, equal principal, 100 years (1200 entries)", dlg, bare, runs, false);
        TimeKeystrokes("keystroke + repaint, equal principal, 100 years", dlg, bare, runs, true);
        ::DestroyWindow(bare);
    });
}

HWND FindPlanWindow() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            char text[32] = {};
            ::GetWindowTextA(wnd, text, sizeof text);
            if (std::strcmp(text, "还款计划表") == 0 && ::IsWindowVisible(wnd)) {
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The plan window: from the system menu entry to the window painted whole,
// and keystrokes in the calculator while it follows a 100-year plan.
void BenchPlanWindow(int runs) {
    StoreWorkedExample("20");
    WithCalculator([&](HWND dlg) {
        const int opens = std::max(3, runs / 10);
        std::vector<double> ms;
        for (int i = 0; i < opens; ++i) {
            const double t0 = Now();
            ::SendMessageA(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0);
            const HWND plan = FindPlanWindow();
            if (plan == nullptr) {
                std::printf("plan window: did not open\n");
                return;
            }
            ::RedrawWindow(plan, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            ms.push_back(Now() - t0);
            ::SendMessageA(plan, WM_COMMAND, IDCANCEL, 0);
        }
        Print("plan window: open to painted, 20 years", ms);

        ::SendMessageA(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0);
        const HWND plan = FindPlanWindow();
        ::SetDlgItemTextA(dlg, IDC_TERM, "100");
        const HWND bare = OpenBareDialog(dlg);
        TimeKeystrokes("keystroke, plan window open, equal inst., 100 years", dlg, bare, runs, false);
        TimeKeystrokes("keystroke + repaint both, plan open, equal inst., 100 y", dlg, bare, runs, true, plan);
        ::SendMessageA(::GetDlgItem(dlg, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        TimeKeystrokes("keystroke + repaint both, plan open, equal princ., 100 y", dlg, bare, runs, true, plan);
        for (const auto& [name, id] : {std::pair{"  part: plan list repaint", IDC_PLAN_LIST},
                                       std::pair{"  part: plan chart repaint", IDC_PLAN_CHART},
                                       std::pair{"  part: plan heading repaint", IDC_PLAN_HEADING}}) {
            const HWND part = ::GetDlgItem(plan, id);
            TimeStep(name, runs, [&](int) {
                ::RedrawWindow(part, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            });
        }
        // What a keystroke repaints of the list: its rows, not its header.
        const HWND planList = ::GetDlgItem(plan, IDC_PLAN_LIST);
        TimeStep("  part: plan list repaint, rows only", runs, [&](int) {
            ::RedrawWindow(planList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
        });
        TimeStep("  part: plan list header repaint", runs, [&](int) {
            ::RedrawWindow(reinterpret_cast<HWND>(::SendMessageW(planList, LVM_GETHEADER, 0, 0)), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW);
        });
        TimeStep("  part: calculator repaint", runs,
                 [&](int) { ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); });
        ::DestroyWindow(bare);
    });
}

void StoreValues(const std::vector<std::pair<const char*, const char*>>& pairs) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != 0) {
        return;
    }
    for (const auto& [name, text] : pairs) {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1));
    }
    ::RegCloseKey(key);
}

// The plan window under a scenario the window has stored: 10 万 of the loan
// from the provident fund, the commercial part at the LPR less 20 bp (a
// starting LPR and three repricings), five prepayments and three rate
// changes: twelve events over 100 years, and the keystrokes it follows.
void BenchPlanScenario(int runs) {
    StoreWorkedExample("100");
    const std::vector<std::pair<const char*, const char*>> scenario = {
        {"plan_fund_amount", "10"},
        {"plan_fund_rate", "2.85"},
        {"plan_lpr_on", "1"},
        {"plan_lpr", "4.2,3.95,3.85,3.6"},
        {"plan_spread_bp", "-20"},
        {"plan_reprice", "13"},
        {"plan_prepayment_count", "5"},
        {"plan_prepayment_1", "24:20000:lower"},
        {"plan_prepayment_2", "60:50000:shorten"},
        {"plan_prepayment_3", "120:10000:lower:fund"},
        {"plan_prepayment_4", "240:30000:shorten:commercial"},
        {"plan_prepayment_5", "360:20000:lower"},
        {"plan_rate_change_count", "3"},
        {"plan_rate_change_1", "61:3.1:fund"},
        {"plan_rate_change_2", "181:2.6:fund"},
        {"plan_rate_change_3", "301:3.25:commercial"}};
    StoreValues(scenario);
    WithCalculator([&](HWND dlg) {
        ::SendMessageA(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0);
        const HWND plan = FindPlanWindow();
        if (plan == nullptr) {
            std::printf("plan window: did not open\n");
            return;
        }
        const HWND bare = OpenBareDialog(dlg);
        TimeKeystrokes("keystroke, plan open, combined loan, 12 events, 100 y", dlg, bare, runs, false);
        TimeKeystrokes("keystroke + repaint both, combined loan, 12 events, 100 y", dlg, bare, runs, true, plan);
        ::SendMessageA(::GetDlgItem(dlg, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        TimeKeystrokes("keystroke + repaint both, same, equal principal", dlg, bare, runs, true, plan);
        // A keystroke in the section itself: the store's eight values and the plan.
        const char* amounts[] = {"10", "10.5"};
        TimeStep("fund amount typed in the plan window, 12 events, 100 y", runs, [&](int i) {
            ::SetDlgItemTextA(plan, IDC_PLAN_FUND_AMOUNT, amounts[i % 2]);
            ::RedrawWindow(plan, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        });
        ::DestroyWindow(bare);
    });
    // The next run of the bench starts without a scenario.
    for (const auto& entry : scenario) {
        StoreValues({{entry.first, std::strstr(entry.first, "_count") ? "0" : ""}});
    }
}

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

struct Startup {
    double idle;     // to WaitForInputIdle's return
    double painted;  // to a visible window with nothing left to paint
};

// Process start to a visible window of the given caption with nothing left to
// paint and the program waiting for input; closes the program again. False
// when it could not be started or its window did not appear.
bool TimeStartup(const std::string& exe, const char* args, const char* caption, Startup& out) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = "\"" + exe + "\" " + args;
    const double t0 = Now();
    if (!::CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("start-up: %s: CreateProcess failed (%lu)\n", exe.c_str(), ::GetLastError());
        return false;
    }
    ::WaitForInputIdle(pi.hProcess, 10000);
    out.idle = Now() - t0;
    HWND wnd = nullptr;
    while (Now() - t0 < 10000) {
        wnd = FindWindowOf(pi.dwProcessId, caption);
        if (wnd != nullptr && !::GetUpdateRect(wnd, nullptr, FALSE)) {
            break;
        }
        ::Sleep(1);
    }
    out.painted = Now() - t0;
    if (wnd != nullptr) {
        ::PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
    }
    if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 1);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (wnd == nullptr) {
        std::printf("start-up: the window of %s did not appear\n", exe.c_str());
    }
    return wnd != nullptr;
}

// The calculator's start-up in turn with the bare dialog's, and with the
// calculator's template shown by the bare dialog's procedure: the part of
// the start-up that the window's controls cost whatever the program does.
void BenchStartup(const std::string& exe, const std::string& bareExe, int runs) {
    for (const std::string* path : {&exe, &bareExe}) {
        if (::GetFileAttributesA(path->c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::printf("start-up: %s not found, skipped\n", path->c_str());
            return;
        }
    }
    StoreWorkedExample("20");
    constexpr const char* kTemplate = "--calculator-template";
    Startup warm{};
    if (!TimeStartup(exe, "", kCaption, warm) || !TimeStartup(bareExe, "", kBareCaption, warm) ||
        !TimeStartup(bareExe, kTemplate, kCaption, warm)) {
        return;
    }
    std::vector<double> idle;
    std::vector<double> ms;
    std::vector<double> floorMs;
    std::vector<double> templateMs;
    for (int i = 0; i < runs; ++i) {
        Startup calculator{};
        Startup bare{};
        Startup shown{};
        if (!TimeStartup(exe, "", kCaption, calculator) || !TimeStartup(bareExe, "", kBareCaption, bare) ||
            !TimeStartup(bareExe, kTemplate, kCaption, shown)) {
            return;
        }
        idle.push_back(calculator.idle);
        ms.push_back(calculator.painted);
        floorMs.push_back(bare.painted);
        templateMs.push_back(shown.painted);
    }
    Print("start-up to input idle (WaitForInputIdle)", idle);
    PrintRatio("start-up to painted calculator window", ms, "  floor: start-up to painted bare dialog", floorMs);
    PrintRatio("  the calculator's template, shown by the bare procedure", templateMs,
               "  floor: start-up to painted bare dialog", floorMs);
}

std::string BenchDir() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe = BenchDir() + "..\\..\\window\\loancalc.exe";
    const std::string bareExe = BenchDir() + "bare_dialog.exe";
    int runs = 200;
    bool startup = true;
    bool keystrokes = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-startup") == 0) {
            startup = false;
        } else if (std::strcmp(argv[i], "--startup-only") == 0) {
            keystrokes = false;
        } else if (std::strcmp(argv[i], "--desktop") == 0) {
            std::printf("own Wine desktop: %s\n", UseDesktopOfItsOwn(L"loancalc_bench") ? "yes" : "failed");
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            exe = argv[i];
        }
    }
    AfxInitCommonControls();
    if (keystrokes) {
        BenchKeystrokes(runs);
        BenchPlanWindow(runs);
        BenchPlanScenario(runs);
    }
    if (startup) {
        BenchStartup(exe, bareExe, std::max(3, runs / 20));
    }
    std::fflush(stdout);
    return 0;
}

// The repayment plan window: from the system menu entry to the window painted
// whole, keystrokes in the calculator while it follows a 100-year plan (also
// a combined loan under twelve events), and the parts of their repaint.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/window/bench_harness.h"
#include "bench/window/benchmarks.h"
#include "res/resource.h"

namespace bench {
namespace {

// What a keystroke may repaint of the plan window, each on its own.
void BenchPlanRepaintParts(HWND plan, int runs) {
    const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
    TimeStep("  part: plan list rows repaint", runs,
             [&](int) { ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN); });
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    TimeStep("  part: plan list header repaint (only for new columns)", runs,
             [&](int) { ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    for (const auto& [name, id] : {std::pair{"  part: plan chart repaint", IDC_PLAN_CHART},
                                   std::pair{"  part: plan heading repaint", IDC_PLAN_HEADING}}) {
        const HWND part = ::GetDlgItem(plan, id);
        TimeStep(name, runs, [&](int) {
            ::RedrawWindow(part, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        });
    }
}

}  // namespace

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
        const Keystrokes installments =
            TimeKeystrokes("keystroke + repaint both, plan open, equal inst., 100 y", dlg, bare, runs, true, plan);
        AddToTable("keystroke + repaint of both windows, plan open, 100 years", installments.ours, installments.floor);
        ::SendMessageA(::GetDlgItem(dlg, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        const Keystrokes principal =
            TimeKeystrokes("keystroke + repaint both, plan open, equal princ., 100 y", dlg, bare, runs, true, plan);
        AddToTable("same, equal principal", principal.ours, principal.floor);
        BenchPlanRepaintParts(plan, runs);
        ::DestroyWindow(bare);
    });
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
        // A keystroke in the section itself: the store's values and the plan.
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

}  // namespace bench

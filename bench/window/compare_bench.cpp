// Times the comparison window (方案对比) through its real controls: opening
// it on four saved 100-year plans of twelve events each (files read, the
// plans computed, the table filled, the chart drawn, every control painted),
// beside the core's comparison of the same plans alone; and a keystroke in
// the calculator while the window follows four plans made from the current
// one. Prints median and worst figures; asserts nothing.
//
//   compare_bench [--runs N] [--desktop]
//
// Uses HKEY_CURRENT_USER\Software\Brackwell and the temporary folder of the
// prefix it runs in.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/plan_compare.h"
#include "core/plan_file.h"
#include "base/codepage.h"
#include "base/file.h"
#include "res/resource.h"
#include "bench/window/bench_harness.h"
#include "tests/support/own_desktop.h"
#include "window/loan_app.h"
#include "window/loan_dlg.h"
#include "window/plan_files.h"
#include "window/plan_stored.h"

CLoanApp theApp;

namespace {

using bench::Now;
using bench::Print;
using bench::WithCalculator;

// Values of texts made at run time, stored as the bench stores its literals.
void StoreValues(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::pair<const char*, const char*>> values;
    for (const auto& [name, text] : pairs) {
        values.emplace_back(name.c_str(), text.c_str());
    }
    bench::StoreValues(values);
}

// A 100-year plan of twelve events: 10 万 from the fund, six prepayments and
// six rate changes; its rate and method by `which`.
loan::PlanRecord HundredYears(int which) {
    loan::PlanRecord r;
    r.name = "方案 " + std::to_string(which + 1);
    const char* rates[] = {"6", "5", "4.5", "4"};
    r.calculator = {"5000",
                    "100",
                    "0",
                    "0",
                    false,
                    "30",
                    rates[which % 4],
                    "100",
                    which % 2 == 0 ? loan::RepaymentMethod::EqualInstallment : loan::RepaymentMethod::EqualPrincipal};
    r.scenario.fundAmount = "10";
    r.scenario.fundRate = "2.85";
    for (int i = 0; i < 6; ++i) {
        r.scenario.prepayments.push_back(
            {12 + 100 * i,
             5000.0 * (i + 1),
             false,
             i % 2 == 0 ? loan::PrepaymentFollow::LowerPayment : loan::PrepaymentFollow::ShortenTerm,
             {}});
        r.scenario.rateChanges.push_back({60 + 120 * i, 4.0 + 0.25 * i, loan::LoanPart::Commercial});
    }
    return r;
}

std::string TempFile(const std::string& name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

HWND FindComparison() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            wchar_t caption[32] = {};
            ::GetWindowTextW(wnd, caption, 32);
            if (std::wcscmp(caption, L"\u65B9\u6848\u5BF9\u6BD4") == 0) {  // 方案对比
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// From the system menu entry to the window painted whole, then closed.
std::vector<double> TimeOpenings(HWND dlg, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        ::SendMessageA(dlg, WM_SYSCOMMAND, IDM_COMPAREBOX, 0);
        const HWND compare = FindComparison();
        if (compare == nullptr) {
            std::printf("comparison window: did not open\n");
            return ms;
        }
        ::RedrawWindow(compare, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ms.push_back(Now() - t0);
        ::SendMessageA(compare, WM_COMMAND, IDCANCEL, 0);
    }
    return ms;
}

void BenchComparison(int runs) {
    std::vector<loan::PlanRecord> records;
    std::vector<std::pair<std::string, std::string>> values = {{"compare_plan_count", "4"}};
    for (int i = 0; i < 4; ++i) {
        records.push_back(HundredYears(i));
        const std::string path = TempFile("compare_bench_" + std::to_string(i + 1) + ".fdplan");
        AfxReplaceWholeFile(AfxWideFromGbk(path).c_str(), loan::WritePlanFile(records.back()).bytes);
        values.emplace_back("compare_plan_" + std::to_string(i + 1), "plan file " + path);
    }
    StoreValues(values);
    bench::StoreWorkedExample("100");
    const int opens = std::max(5, runs / 10);
    std::vector<double> core;
    volatile std::size_t sink = 0;
    for (int i = 0; i < opens; ++i) {
        const double t0 = Now();
        const loan::PlanComparison c = loan::ComparePlans(records);
        sink = sink + loan::ComparisonTableText(c, ',').size();
        for (const loan::ComputedPlan& plan : c.plans) {
            sink = sink + loan::PlanSeries(plan, loan::SeriesStep::Month).size();
        }
        core.push_back(Now() - t0);
    }
    WithCalculator([&](HWND dlg) {
        Print("comparison window: open to painted, four 100-year plans, 12 events", TimeOpenings(dlg, opens));
        Print("  the core alone: the comparison, its table and the series", core);
    });

    // Four plans of the calculator's own 100 years under twelve events:
    // every keystroke recomputes them all.
    ScenarioInputs scenario = WindowScenario(records[0].scenario);
    values = {{"compare_plan_count", "4"},
              {"compare_plan_1", "plan current"},
              {"compare_plan_2", "other-method current"},
              {"compare_plan_3", "term-5 current"},
              {"compare_plan_4", "no-prepayments current"}};
    StoreValues(values);
    std::vector<std::pair<std::string, std::string>> stored;
    for (const auto& [name, text] : StoredScenarioValues(scenario, 0, 0)) {
        stored.emplace_back(name, text);
    }
    StoreValues(stored);
    WithCalculator([&](HWND dlg) {
        ::SendMessageA(dlg, WM_SYSCOMMAND, IDM_COMPAREBOX, 0);
        const HWND compare = FindComparison();
        if (compare == nullptr) {
            return;
        }
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const double t0 = Now();
            ::SetDlgItemTextA(dlg, IDC_RATE, i % 2 == 0 ? "5.9" : "6");
            ::RedrawWindow(compare, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            ms.push_back(Now() - t0);
        }
        Print("keystroke + comparison repaint, four current-based 100-year plans", ms);
    });
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--desktop") == 0) {
            std::printf("own Wine desktop: %s\n", UseDesktopOfItsOwn(L"compare_bench") ? "yes" : "failed");
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        }
    }
    AfxInitCommonControls();
    BenchComparison(runs);
    std::fflush(stdout);
    return 0;
}

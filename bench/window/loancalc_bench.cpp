// Times the calculator through its real controls and the registry, each path
// beside its floor, timed the same way in the same run, turn about: a
// keystroke in the rate box with and without the repaint it causes, for both
// repayment methods; the repayment plan window opened and following
// keystrokes over a 100-year plan (also a combined loan under twelve events);
// and the start-up of loancalc.exe to its painted window. The floor is a bare
// dialog: a keystroke in its edit box, whose change notification does
// nothing, and the start-up of bare_dialog.exe. The parts of each path are
// timed on their own as well. Ends with the table of the paths: the medians,
// their ratio (which holds while the machine's speed moves from run to run)
// and the worst run of each.
//
//   loancalc_bench [path\to\loancalc.exe] [--runs N] [--no-startup | --startup-only] [--desktop]
//
// --runs: keystrokes per path (default 50); start-ups are half as many.
// --desktop runs the bench's own windows on a Wine desktop of their own
// instead of as toplevel windows on the X display.
//
// Uses HKEY_CURRENT_USER\Software\Brackwell of the prefix it runs in.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/window/bench_harness.h"
#include "bench/window/benchmarks.h"
#include "framework/controls.h"
#include "tests/support/own_desktop.h"
#include "window/loan_app.h"

CLoanApp theApp;

int main(int argc, char** argv) {
    std::string exe = bench::BenchDir() + "..\\..\\window\\loancalc.exe";
    const std::string bareExe = bench::BenchDir() + "bare_dialog.exe";
    int runs = 50;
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
        bench::BenchKeystrokes(runs);
        bench::BenchPlanWindow(runs);
        bench::BenchPlanScenario(runs);
    }
    if (startup) {
        bench::BenchStartup(exe, bareExe, std::max(3, runs / 2));
    }
    bench::PrintTable();
    std::fflush(stdout);
    return 0;
}

// The window benchmarks; each prints its figures and adds its paths to the
// table (bench_harness.h).
#pragma once

#include <string>

namespace bench {

// A keystroke in the calculator's rate box, with and without the repaint it
// causes, for both repayment methods; the parts of a keystroke on their own.
void BenchKeystrokes(int runs);

// The repayment plan window: opening it, keystrokes in the calculator while
// it follows a 100-year plan, and the parts of their repaint.
void BenchPlanWindow(int runs);
// The same under a combined loan with twelve events, and a keystroke in the
// plan window's own section.
void BenchPlanScenario(int runs);

// The start-up of `exe` (loancalc.exe) to its painted window, in turn with
// that of the bare dialog (`bareExe`), and the parts of the difference.
void BenchStartup(const std::string& exe, const std::string& bareExe, int runs);

}  // namespace bench

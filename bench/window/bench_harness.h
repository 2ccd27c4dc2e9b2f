// What the window benchmarks share: the clock and the figures of a set of
// runs, the table each path joins beside its floor, the stored values a
// benchmark starts from, the calculator run modally in-process with a
// benchmark inside its modal loop, keystrokes timed in turn with the bare
// dialog's, and programs timed from their start to their painted window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Milliseconds on the performance counter.
double Now();

struct Figures {
    double median;
    double worst;
};
Figures Summarise(std::vector<double> ms);

// One line: what was timed, how often, the median and the worst.
void Print(const char* what, const std::vector<double>& ms);

// Times `step(i)` for i = 0 .. runs - 1 and prints the line.
std::vector<double> TimeStep(const char* what, int runs, const std::function<void(int)>& step);

// The table the run ends with: each path beside its floor, timed in turn in
// the same run, and the ratio of the medians, which holds while the shared
// machine's speed moves from run to run.
void AddToTable(const std::string& path, const std::vector<double>& ours, const std::vector<double>& floor);
void PrintTable();

// Handles what the last step left queued (paints among it), untimed.
void Pump();

// Values under HKEY_CURRENT_USER\Software\Brackwell of the prefix the bench
// runs in.
void StoreValues(const std::vector<std::pair<const char*, const char*>>& values);
// House 5000 元/m2 × 100 m2, no basement, 30 % down, 6 % a year, `term` years.
void StoreWorkedExample(const char* term);

// Opens the calculator modally and runs body inside its modal loop.
void WithCalculator(const std::function<void(HWND dlg)>& body);
// The bare dialog, beside `calculator` (not over it, so that neither paints
// the other's pixels); the caller destroys it.
HWND OpenBareDialog(HWND calculator);
// The repayment plan window this thread shows, or null.
HWND FindPlanWindow();

// Keystrokes in edit `id` of `dlg` (the rate box: the whole recalculation,
// the store and the list included), alternating two texts, in turn with
// keystrokes in the bare dialog's edit box, whose change notification does
// nothing. With the repaint: also what the keystroke left to paint, in `dlg`
// and in `alsoPainted`. Prints both and the ratio.
struct Keystrokes {
    std::vector<double> ours;
    std::vector<double> floor;
};
Keystrokes TimeKeystrokes(const char* what, HWND dlg, HWND bare, int runs, bool withPaint, HWND alsoPainted = nullptr);

// A program's start to its window of `caption` shown with nothing of it (the
// window or any child) left to paint; the program is closed again. False,
// said, when it could not be started or its window did not show.
bool TimeStartup(const std::string& exe, const char* args, const char* caption, double& ms);

// The folder of the bench's own program, with its separator.
std::string BenchDir();

}  // namespace bench

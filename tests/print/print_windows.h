// What the print tests and the print benchmark drive the program's own
// windows with: the stored inputs, the calculator run modally in-process with
// the work inside its loop, the plan window opened from it, Ctrl+P, and the
// dialogs that show answered one after another.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// -- The stored values (the registry, through the program's own store) ---------

void ClearStore();
void Store(const char* name, const std::string& text);
std::string Stored(const char* name);

struct Inputs {
    const char* texts[8];  // in the order of loan::kInputs
};
// House 5000 元/m2 × 100 m2, no basement, 30 % down, 6 % a year, 20 years.
inline constexpr Inputs kWorkedExample{{"5000", "100", "0", "0", "0", "30", "6", "20"}};
// The worked example for another term.
Inputs WithTerm(const char* years);
void StoreInputs(const Inputs& in);

// -- The windows ------------------------------------------------------------------

// A window's text and a dialog item's, in GBK.
std::string WindowText(HWND wnd);
std::string ItemText(HWND dlg, int id);

// Opens the calculator modally (the program's application object its owner)
// and runs `body` inside its modal loop; the calculator closes after it.
void RunCalculator(const std::function<void(HWND calculator)>& body);
// The plan window, opened from the calculator's system menu.
HWND OpenPlan(HWND calculator);
// Ctrl+P on the control with the focus, the Ctrl key held as the keyboard
// holds it, through the loop's pre-translation as the modal loop gives it.
void PressCtrlP();

// -- The dialogs that show ---------------------------------------------------------

// What a dialog or message box that showed was.
struct Seen {
    HWND wnd = nullptr;
    std::string caption;
    std::string text;  // a message box's
};

// What to do with the next dialog that shows.
using Answer = std::function<void(HWND)>;
void EnterKey(HWND);
void EscapeKey(HWND);
// A message box's button.
Answer Button(int id);

// Answers the dialogs that show over `windows`, one after another, with
// `answers` (the first when it shows, the next after it); what showed goes
// into `seen`.
void AnswerDialogs(std::vector<HWND> windows, std::vector<Answer> answers, std::vector<Seen>& seen,
                   std::size_t step = 0);

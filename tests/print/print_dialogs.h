// What the print tests under Wine drive the common dialogs and message boxes
// with, by keys as a user would, and how they read a printout back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "print/page_layout.h"
#include "tests/print/print_support.h"

// -- Driving dialogs ----------------------------------------------------------

// The print dialog's controls (the common dialogs' ids).
inline constexpr int kFromPage = 0x480;  // edt1
inline constexpr int kToPage = 0x481;    // edt2
inline constexpr int kCopies = 0x482;    // edt3
// The page setup dialog's.
inline constexpr int kLandscape = 0x421;   // rad2
inline constexpr int kLeftMargin = 0x483;  // edt4
inline constexpr int kTopMargin = 0x484;   // edt5

// Runs `fn` from the thread's message loop (a dialog's modal loop) after
// about `delayMs` milliseconds.
void Later(std::function<void()> fn, UINT delayMs = 50);
// Forgets whatever Later still holds (a test that failed left it).
void CancelLater();

// A visible dialog (or message box) of this thread other than `except`; null
// when there is none.
HWND ThreadDialog(const std::vector<HWND>& except = {});

// Runs `fn` with such a dialog once it shows and has taken the focus (null
// when none has shown within 10 s): what arrives before, the activation undoes.
void WhenDialogShows(std::function<void(HWND)> fn, std::vector<HWND> except = {}, int triesLeft = 200);

// A dialog a failed test left open is cancelled after 15 to 30 s, so that
// the test fails instead of waiting for its timeout.
class DialogWatchdog {
public:
    DialogWatchdog();
    // A window of the program's own that stays open while the test runs.
    static void Spare(HWND window);
    ~DialogWatchdog();
    DialogWatchdog(const DialogWatchdog&) = delete;
    DialogWatchdog& operator=(const DialogWatchdog&) = delete;

    // The dialogs (or message boxes) it had to close.
    int Cancelled() const;

private:
    UINT_PTR m_id;
};

// A key pressed on the control that has the focus, as the keyboard gives it.
void PressKey(UINT key);
// Tab to the edit box (selecting its text, as Tab does), then type over it;
// in the queue behind whatever the dialog has posted to itself.
void TypeInto(HWND dialog, int id, const wchar_t* text);

// The text of a message box (GBK), and closing it with one of its buttons.
std::string MessageBoxText(HWND box);
void CloseMessageBox(HWND box, int button);

// -- Reading a printout back --------------------------------------------------

// pdftotext keeps no blank between a Chinese character and a digit ("第2页"):
// texts compare without their blanks.
std::string WithoutBlanks(std::string text);
// Some line of the page holds `text` (UTF-8), blanks aside.
bool HasLine(const std::vector<std::string>& page, const std::string& text);
// The non-empty cells joined by blanks, in UTF-8: a table line as pdftotext reads it.
std::string Joined(const std::vector<std::string>& cells);
// The lines of a page that are rows of a table: a number, then `amounts`
// amounts or more of two decimals (without grouping).
std::vector<std::string> RowLines(const std::vector<std::string>& page, int amounts = 4);

// Each printed page is the layout's page `first + i`: its headings, its rows
// in order and nothing else, its footer, the totals where the layout has them.
void ExpectPagesRead(const std::vector<std::vector<std::string>>& pdf, const print::PrintDocument& document,
                     const print::PrintLayout& layout, int first);

// What is not paper (grey below `below`) in a box of page 1 rendered at
// `dpi`, as a share of the box (less 2 pixels around its edges).
double InkShare(const PrintSystem::Grey& grey, const print::PageGeometry& page, const print::Box& box, int dpi,
                int below);

// -- A test beside the private scheduler -----------------------------------------

// Each test starts with no PDF printed and the jobs done before it counted;
// after it the printer takes jobs again and nothing is left to run later.
class PrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The single PDF printed since the test began, after the queue emptied.
    std::string PrintedPdf();
    // No PDF and no job done since the test began, once the queue emptied.
    void ExpectNothingPrinted();

    std::size_t jobsBefore = 0;
    DialogWatchdog watchdog;
};

// What the window tests share: the calculator run modally in-process with the
// test's body inside its modal loop, the registry values it keeps, and the
// controls read and driven as a user would. Defined in loancalc_test.cpp.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace window_test {

// ---- registry ----------------------------------------------------------

// The values as a code page 936 system's ANSI functions store them, on every
// locale: GBK converted with 936, held in UTF-16.
void ClearStore();
void Store(const char* name, const std::string& text);
std::optional<std::string> Stored(const char* name);

struct StoredInputs {
    const char* jiage;
    const char* mianji;
    const char* jiageDixiashi;
    const char* mianjiDixiashi;
    const char* daikuan;
    const char* shoufu;
    const char* lilv;
    const char* nianxian;
};

// House 5000 元/m2 × 100 m2, no basement, 30 % down, 6 % a year, 20 years.
inline constexpr StoredInputs kWorkedExample{"5000", "100", "0", "0", "0", "30", "6", "20"};

void StoreInputs(const StoredInputs& in);
void ExpectStoredInputs(const StoredInputs& in);

// ---- what the user sees -------------------------------------------------

std::string WindowText(HWND wnd);
std::string ItemText(HWND dlg, int id);
void SetItemText(HWND dlg, int id, const char* text);
bool IsItemChecked(HWND dlg, int id);

using Row = std::vector<std::string>;
// The texts of a list row's first `columns` cells.
Row ListRowTexts(HWND list, int r, int columns);
// The texts of a list's column headings.
std::vector<std::string> ListHeadings(HWND list);
// The rows of the calculator's comparison table.
std::vector<Row> ListRows(HWND dlg);

// Everything the calculator shows, for comparing before and after.
struct Screen {
    std::vector<std::string> edits;
    bool basement;
    bool installment;
    bool principal;
    std::vector<std::string> combo;
    int selection;
    std::string summary;
    std::vector<Row> rows;
    bool operator==(const Screen&) const = default;
};
Screen Look(HWND dlg);

// The size `text` takes in `wnd`'s font; DT_WORDBREAK within `width` when
// it is given, else one line.
SIZE TextExtent(HWND wnd, const std::string& text, int width = 0);
std::string ClassOf(HWND wnd);

// ---- running the dialog ---------------------------------------------------

// Runs fn from whichever message loop is running when the timer fires.
UINT_PTR Later(std::function<void()> fn, UINT delayMs = 1);
// Every dialog window this thread has open, newest first.
std::vector<HWND> ThreadDialogs();
HWND FindThreadDialog(const char* caption);

struct RunOptions {
    bool closeAfterBody = true;  // false: the body closes the dialog itself
};

// Opens the calculator modally and runs body inside its modal loop once the
// dialog is up. Returns DoModal's result.
INT_PTR RunCalculator(const std::function<void(HWND)>& body, RunOptions options = {});

void PostKey(HWND wnd, UINT vk);
// Types one character into an edit at the end of its text, as the keyboard would.
void TypeChar(HWND dlg, int id, char ch);
void Click(HWND dlg, int id);

// The DPI the tests were started for: LOANCALC_WINE_DPI, the prefix's
// LogPixels; 96 when not given.
UINT TheRunsDpi();

// Each test starts and ends with no stored value.
class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace window_test

// The harness of the window tests: the calculator run modally in-process with
// the test's body inside its modal loop, the registry values it keeps, its
// plan window opened as a user opens it, and the controls read and driven as
// a user would. Defined in window_test.cpp; the tests are in one file per
// part of the window (calculator_*_test.cpp, plan_window_*_test.cpp).
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/core/worked_example_table.h"
#include "window/loan_app.h"

// The test program's application object: the dialog finds its resources and
// its owner through it, as in loancalc.exe.
extern CLoanApp theApp;

class DibCanvas;

namespace window_test {

inline constexpr const char* kCalculatorCaption = "房 贷 计 算 器";
inline constexpr const char* kAboutCaption = "关于 房贷计算器";
inline constexpr const char* kPlanCaption = "还款计划表";

// The calculator's edit boxes in the order Look gives them, and its eight
// stored values in the order StoredInputs has them.
inline constexpr int kAllEdits[] = {
    IDC_HOUSE_PRICE, IDC_HOUSE_AREA, IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA, IDC_DOWN_PAYMENT, IDC_RATE, IDC_TERM};
inline constexpr const char* kValueNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                              "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};

// ---- registry ----------------------------------------------------------

// The values as a code page 936 system's ANSI functions store them, on every
// locale: GBK converted with 936, held in UTF-16.
void ClearStore();
void Store(const char* name, const std::string& text);
std::optional<std::string> Stored(const char* name);
// Removes the one value, so that it reads as never stored.
void Unstore(const char* name);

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

// The payment box's entries and which one is selected.
std::vector<std::string> ComboEntries(HWND dlg);
int ComboSelection(HWND dlg);

using Row = std::vector<std::string>;
// The texts of a list row's first `columns` cells.
Row ListRowTexts(HWND list, int r, int columns);
// The texts of a list's column headings.
std::vector<std::string> ListHeadings(HWND list);
// The rows of the calculator's comparison table.
std::vector<Row> ListRows(HWND dlg);

// What the comparison table and the summary show for the worked example.
inline const std::vector<Row> kWorkedExampleRows = loan::testing::WorkedExampleRowsAs<Row>();
inline const std::string kWorkedExampleSummary = loan::testing::kWorkedExampleSummary;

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
// A text as a static, a button or a check box draws it: the mnemonic's
// marker is not drawn.
std::string Shown(const std::string& text);

// How far apart two colours are: the sum of their channels' differences.
int ColourDistance(COLORREF a, COLORREF b);
// The smallest rectangle of the pixels that are not `face`.
RECT InkBounds(const DibCanvas& image, COLORREF face);
// The house of bitmap `id` as the button shows it: the box of its pixels
// that are not the transparent white.
RECT HouseBounds(WORD id, SIZE* picture = nullptr);

// ---- running the dialog ---------------------------------------------------

// Runs fn from whichever message loop is running when the timer fires.
UINT_PTR Later(std::function<void()> fn, UINT delayMs = 1);
// Work left over when a dialog has closed refers to a finished test.
void CancelAll();
// Every dialog window this thread has open, newest first.
std::vector<HWND> ThreadDialogs();
HWND FindThreadDialog(const char* caption);
// Runs fn with the dialog of that caption once it is on screen (a dialog made
// without WS_VISIBLE shows when its modal loop first goes idle), or with null
// when it has not shown within a few seconds.
void WhenShown(const char* caption, std::function<void(HWND)> fn, int triesLeft = 300);
// A test that leaves a dialog open would hang the run: after a while every
// dialog of the thread is cancelled and the test fails.
void ArmWatchdog();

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

// ---- the repayment plan window ---------------------------------------------

class PlanWindowTest : public CalculatorTest {};

bool Contains(const std::string& text, const std::string& part);

// The plan window this thread has open (the modeless window is found
// whether or not a modal loop is running).
HWND PlanWindow();
void OpenPlanFromSystemMenu(HWND dlg);
// Opens the calculator, then the plan window from its system menu, and runs
// body with both inside the calculator's modal loop.
void WithPlanWindow(const std::function<void(HWND dlg, HWND plan)>& body);

int PlanRowCount(HWND plan);
Row PlanRowTexts(HWND plan, int row);
// The widths of a list's columns.
std::vector<int> ColumnWidths(HWND list);
// Whether the chart, as painted now, has a pixel of this colour.
bool ChartShows(HWND plan, COLORREF colour);
// What the clipboard holds as text.
std::wstring ClipboardText();

// The section's values as the window stores them: the boxes, and each event
// in a value of its own.
struct StoredSection {
    const char* fundAmount = "";
    const char* fundRate = "";
    const char* lprOn = "0";
    const char* lpr = "";
    const char* spread = "";
    std::vector<std::string> prepayments;
    std::vector<std::string> rateChanges;
};
void StoreSection(const StoredSection& s);
// The scenario with the most columns: a combined loan, a prepayment, both
// parts' rates changing (the commercial part's at the LPR).
StoredSection WidestSection();

// The event editor and list, used as a user uses them.
// A choice in a drop-down list, with the notification a mouse choice sends.
void Choose(HWND dlg, int id, int index);
int EventCount(HWND plan);
void SelectEvent(HWND plan, int row);
// The editor filled as a user would, then 添加.
void AddEvent(HWND plan, int kind, const char* month, const char* value, int way, int part);
// The rows of the event list, each as its five texts.
std::vector<Row> EventRowTexts(HWND plan);

}  // namespace window_test

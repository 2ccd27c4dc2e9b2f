// What the tests of saved plans and of the comparison window share: files in
// the prefix's temporary folder, the system's file dialogs and message boxes
// answered as a user answers them, a popup menu's entry chosen with the
// keyboard, and the calculator started on a plan file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/plan_record.h"
#include "tests/window/window_test.h"
#include "window/plan_scenario.h"

namespace window_test {

// A file in the temporary folder (a folder with a Chinese name in it, so
// that paths cross the code page conversions), and its bytes.
std::string SavedPlanPath(const std::string& name);
std::string FileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The plan window's scenario stored as the window stores it, so that the
// calculator opens with it.
void StoreScenario(const ScenarioInputs& in);

// Runs `act` with the first visible dialog of this thread that `match`
// takes, once one is up (from inside whatever loop runs then), or with null
// after a few seconds.
void WhenDialog(std::function<bool(HWND)> match, std::function<void(HWND)> act, int triesLeft = 300);
HWND NewestDialogWith(int controlId);

// Answers the next open or save dialog of the system with `path`, as typed
// into its file name box and 确定 (打开 or 保存).
void AnswerFileDialog(const std::string& path);
// Answers the next 保存方案 name dialog with these texts and 确定.
void AnswerPlanName(const std::string& name, const std::string& note);
// The text of the next message box of this caption, closed with 确定.
void CatchMessageBox(const char* caption, std::string& text);

// Chooses, once a popup menu is up, its entry `downs` Down keys from the
// top (separators are skipped), with Enter.
void ChooseMenuEntry(int downs);

// The plan window's 方案 button and one of its menu's entries (0: 打开方案,
// 1: 保存方案, 2: 方案对比); returns when the command has run.
enum class PlanFileCommand { Open = 1, Save = 2, Compare = 3 };
void PlanFilesCommand(HWND plan, PlanFileCommand command);

// The calculator run as loancalc.exe FILE runs it: the file opened once it shows.
void RunCalculatorOn(const std::string& startFile, const std::function<void(HWND)>& body);

// What the calculator's boxes and the plan window's section hold, and the
// plan window's rows, for comparing before and after.
struct PlanWindowLook {
    std::vector<std::string> boxes;  // the section's edit boxes and check box
    std::vector<Row> events;
    std::vector<Row> rows;  // every month of the plan, every column
    std::string heading;
    bool operator==(const PlanWindowLook&) const = default;
};
PlanWindowLook LookAtPlan(HWND plan);

// The rows of any list, every column.
std::vector<Row> AllRows(HWND list);

}  // namespace window_test

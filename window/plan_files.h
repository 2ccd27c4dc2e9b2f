// Saved plans (方案) in the plan window, as data: the record a window's
// inputs make and the inputs a record gives back, whether the window can
// show a record whole, the file name a plan is offered under, and the texts
// said about a file that cannot be opened. Platform-free; the dialogs and
// the file itself are window/plan_file_ui.h's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/plan_record.h"
#include "window/plan_inputs.h"

// The file type of our own name a plan is saved as. Its content is the plan
// file's JSON (core/plan_file.h), so any editor opens it; a name of our own
// lets the installer register a double-click on it without taking every
// .json file of the user for the calculator. Files named .json read the same.
inline constexpr const char* kPlanFileExtension = "fdplan";

// The record of what the calculator and the plan window hold: the
// calculator's texts, the window's scenario with its dates and repricing
// day, and the name, the note and the fields this version does not know
// carried over from the record that was opened (or last saved), when there
// is one. A date box that does not read gives no date (SaveRefusal says so).
loan::PlanRecord CurrentPlanRecord(const loan::CalculatorTexts& calculator, const ScenarioInputs& scenario,
                                   const std::optional<loan::PlanRecord>& opened);

// Why the window's scenario cannot be saved as it is (a date box that does
// not read as a date: "首次还款日: 这个月没有这一天"); empty when it can.
std::string SaveRefusal(const ScenarioInputs& scenario);

// Why the plan window cannot show the record whole (it keeps at most
// kMaxEventsPerKind events of a kind, each with a text it can store), one
// line; empty when it can. A record refused here is not opened at all.
std::string WindowRefusal(const loan::PlanRecord& record);

// The file name a plan is offered under in the save dialog: its name without
// the characters a file name cannot hold, and the extension; 房贷方案 for a
// plan without a name.
std::string PlanFileName(std::string_view name);

// The message for a file that cannot be opened: the file, then why.
std::string CannotOpenText(std::string_view path, std::string_view reason);
// The reason when the file's bytes cannot be read at all.
inline constexpr const char* kUnreadableFile = "无法读取这个文件";

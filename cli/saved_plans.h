// Saved plans (方案) on the command line: the plan file --plan starts from
// and the options given beside it put over its values, the record --save
// writes, and the plans --compare reads. The files are the window's
// (core/plan_file.h); a plan is computed as the window computes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/plan_file.h"
#include "core/plan_record.h"

namespace cli {

// A plan file's bytes read and checked: the record, or why not in one line
// (the reader's, naming the field, or that the file cannot be read).
loan::PlanFileRead ReadPlanFileAt(const std::string& path);

// The record of the inputs the options give, as the window would save them
// for the same boxes: the calculator's texts (the term cut as its box cuts
// it), the method, the scenario's boxes (ScenarioTextsOf), the dates, and
// the --name and --note.
loan::PlanRecord RecordOf(const Options& options);

// A plan file's record with the options given beside --plan put over its
// values: a calculator box or the method each for itself, --fund-amount and
// --fund-rate, --lpr, --spread-bp and --reprice each for its box, --prepay
// and --rate-change each for its whole list, each date for itself, --name
// and --note.
loan::PlanRecord Overridden(loan::PlanRecord record, const Options& options);

// The options that compute a record as the window computes it: its texts in
// the calculator's boxes, its scenario's boxes read as the calculator reads
// them (loan::SetUpScenario); what the command line gave beside (the output
// form, --as-of, --by-year, what is typed for messages) from `given`. The
// boxes' own problem (an LPR list that does not read) in `problem`.
Options OptionsOf(const loan::PlanRecord& record, const Options& given, std::string* problem);

// Writes the bytes as the file at `path`, whole or not at all (a new file
// beside it, <path>.<process id>.tmp, then moved over it; nothing is left
// beside it when that fails). The error, in one line; empty when written.
std::string ReplaceFileWhole(const std::string& path, std::string_view bytes);

}  // namespace cli

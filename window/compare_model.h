// The comparison window (方案对比) as data: the plans it compares and where
// each comes from, the one-click variants, how the list is remembered, and
// the table it shows. Platform-free; the window is compare_plans_dlg.h's.
//
// The list is stored beside the calculator's inputs, through its settings
// store, one value per plan so that each reads back whole under the store's
// 256-byte cut:
//
//   compare_plan_count   how many
//   compare_plan_1 ...   each plan's source: "plan current", "plan file C:\方案\a.fdplan",
//                        "other-method current", "term+5 file ...", "term-5 ...", "no-prepayments ..."
//
// A plan whose text would be cut (a file's path that long) is not stored;
// one that reads back as no source is dropped, never taken for another.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/plan_compare.h"
#include "core/plan_record.h"
#include "window/plan_stored.h"

// A plan of the comparison: the calculator's current one or a saved file,
// as it is or as one of its one-click variants.
struct ComparedPlan {
    enum class Source { Current, File };
    enum class Variant { None, OtherMethod, LongerTerm, ShorterTerm, WithoutPrepayments };
    Source source = Source::Current;
    std::string path;  // a file's, in the program's texts
    Variant variant = Variant::None;

    bool operator==(const ComparedPlan&) const = default;
};

// The variants offered for a plan, in their menu's order, and the years a
// term variant adds or takes.
inline constexpr std::array<ComparedPlan::Variant, 4> kPlanVariants = {
    ComparedPlan::Variant::OtherMethod, ComparedPlan::Variant::LongerTerm, ComparedPlan::Variant::ShorterTerm,
    ComparedPlan::Variant::WithoutPrepayments};
inline constexpr int kVariantYears = 5;

// The record of a plan's variant, or none where it does not apply (a term
// outside the calculator's 1 to 100 years, a plan without prepayments).
std::optional<loan::PlanRecord> VariantRecord(const loan::PlanRecord& base, ComparedPlan::Variant variant);
// The variant's menu entry for a plan: "换成等额本金" (or 等额本息), "年限加 5 年",
// "年限减 5 年", "不提前还款".
std::string VariantMenuText(const loan::PlanRecord& base, ComparedPlan::Variant variant);

// The calculator's current plan as the comparison takes it: its record, or
// why it cannot be computed as it stands (a date box of the plan window that
// does not read), which its columns then say.
struct CurrentPlan {
    loan::PlanRecord record;
    std::string problem;
};

// A plan's record as compared: its variant of `base` or, where the variant
// does not apply, no record and why (its column then says so).
struct ComparedRecord {
    std::optional<loan::PlanRecord> record;
    std::string name;     // without a record: the variant's name all the same
    std::string problem;  // without a record: why
};
ComparedRecord ComparedRecordOf(const loan::PlanRecord& base, ComparedPlan::Variant variant);
// The same of a base that cannot be computed, and why: no record, the reason.
ComparedRecord ComparedRecordOf(const loan::PlanRecord& base, ComparedPlan::Variant variant,
                                const std::string& baseProblem);
// The comparison of the plans (loan::ComparePlans), a plan without a record
// among them with its name and why in place of its figures.
loan::PlanComparison CompareRecords(const std::vector<ComparedRecord>& records);

// What the list of plans shows as the plan's source: "计算器的当前输入", the
// file's path, and for a variant its base's.
std::string ComparedPlanSourceText(const ComparedPlan& plan);

// The plans the window starts with when none are remembered: the current
// plan, and it by the other repayment method.
std::vector<ComparedPlan> DefaultComparedPlans();

// A plan's stored text, and a stored text's plan (none for any other text).
std::string ComparedPlanText(const ComparedPlan& plan);
std::optional<ComparedPlan> ReadComparedPlan(std::string_view text);
// Whether the plan's text reads back whole from the settings store.
bool IsStorableComparedPlan(const ComparedPlan& plan);

struct StoredComparison {
    std::vector<ComparedPlan> plans;
    int dropped = 0;      // values that did not read as a plan, or beyond the window's four
    bool stored = false;  // a list was stored (an empty one too)
    int values = 0;       // how many values are stored, so that a shorter list empties the rest
};
StoredComparison ReadStoredComparison(const StoredValueReader& read);
// The values that store the plans (the storable ones), names and texts in
// the order to write them; values beyond the new count, up to `storedBefore`,
// are emptied.
std::vector<std::pair<std::string, std::string>> StoredComparisonValues(const std::vector<ComparedPlan>& plans,
                                                                        int storedBefore);

// The table the window shows: the core's rows (kComparisonRows) with each
// plan's cell in the calculator's amount texts and, after every plan but
// the first, its difference from the first; a row 标记 and, when a plan has
// no figures, a row 说明 with why. The same columns as the exported table
// (loan::ComparisonTableText), whose amounts are plain numbers instead.
struct ComparisonScreen {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // as many cells as headings
    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> marked;  // the least interest, the lowest first payment
};
ComparisonScreen ComparisonScreenTable(const loan::PlanComparison& comparison);
// The table's column of plan `plan` (from 0), and of its difference.
int PlanColumn(std::size_t plan);
int DifferenceColumn(std::size_t plan);

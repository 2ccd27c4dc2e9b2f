/*
 * Turns a list of compared plans into the table the window shows, and into stored values and back.
 * A plan's base record goes through ComparedRecordOf, which yields the variant's record or a name
 * and a reason; CompareRecords computes those with a record and puts the others back in their
 * places; ComparisonScreenTable splits the result into headings and rows and finds the cells to
 * mark. For storage, ComparedPlanText and ReadComparedPlan are inverses for the plans
 * IsStorableComparedPlan accepts, and the stored list is written and read through them.
 */
#include "window/compare_model.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kCountName = "compare_plan_count";
constexpr const char* kValueName = "compare_plan_";  // and the plan's number from 1

// The stored words of the variants, and of the sources.
struct VariantWord {
    ComparedPlan::Variant variant;
    std::string_view word;
};
// These words are the stored format: after a change to one, values already stored under it read as
// dropped plans. None may hold a blank, since ReadComparedPlan ends the word at the first one.
constexpr VariantWord kVariantWords[] = {{ComparedPlan::Variant::None, "plan"},
                                         {ComparedPlan::Variant::OtherMethod, "other-method"},
                                         {ComparedPlan::Variant::LongerTerm, "term+5"},
                                         {ComparedPlan::Variant::ShorterTerm, "term-5"},
                                         {ComparedPlan::Variant::WithoutPrepayments, "no-prepayments"}};
constexpr std::string_view kCurrentWord = "current";
constexpr std::string_view kFileWord = "file ";

std::string ValueName(int number) { return kValueName + std::to_string(number); }

}  // namespace

std::optional<loan::PlanRecord> VariantRecord(const loan::PlanRecord& base, ComparedPlan::Variant variant) {
    switch (variant) {
        case ComparedPlan::Variant::None:
            return base;
        case ComparedPlan::Variant::OtherMethod:
            return loan::WithOtherMethod(base);
        case ComparedPlan::Variant::LongerTerm:
            return loan::WithTermChangedBy(base, kVariantYears);
        case ComparedPlan::Variant::ShorterTerm:
            return loan::WithTermChangedBy(base, -kVariantYears);
        case ComparedPlan::Variant::WithoutPrepayments:
            return loan::WithoutPrepayments(base);
    }
    return std::nullopt;
}

// Tries the variant first and words a name and a reason only when no record comes back. There,
// whatever is not WithoutPrepayments is worded as a term change, so another variant that can fail
// needs a branch of its own.
ComparedRecord ComparedRecordOf(const loan::PlanRecord& base, ComparedPlan::Variant variant) {
    ComparedRecord compared;
    compared.record = VariantRecord(base, variant);
    if (compared.record) {
        compared.name = loan::PlanDisplayName(*compared.record);
        return compared;
    }
    const std::string years = std::to_string(kVariantYears);
    const bool longer = variant == ComparedPlan::Variant::LongerTerm;
    if (variant == ComparedPlan::Variant::WithoutPrepayments) {
        compared.name = loan::PlanDisplayName(base) + "不提前还款";
        compared.problem = "这个方案没有提前还款";
    } else {
        compared.name = loan::PlanDisplayName(base) + (longer ? "年限加 " : "年限减 ") + years + " 年";
        compared.problem = "年限" + std::string(longer ? "加 " : "减 ") + years + " 年后不在 1 至 100 年之间";
    }
    return compared;
}

// The base's reason replaces whatever the variant gave, and the record is removed so that
// CompareRecords does not compute it; the name stays.
ComparedRecord ComparedRecordOf(const loan::PlanRecord& base, ComparedPlan::Variant variant,
                                const std::string& baseProblem) {
    ComparedRecord compared = ComparedRecordOf(base, variant);
    if (!baseProblem.empty()) {
        compared.record.reset();
        compared.problem = baseProblem;
    }
    return compared;
}

// loan::ComparePlans sees only the plans with a record, so its indices count those alone and are
// translated back to places in `records`. With a record, none, and a record, its leastInterest of
// 1 becomes 2.
loan::PlanComparison CompareRecords(const std::vector<ComparedRecord>& records) {
    std::vector<loan::PlanRecord> computed;
    for (const ComparedRecord& r : records) {
        if (r.record) {
            computed.push_back(*r.record);
        }
    }
    const loan::PlanComparison some = loan::ComparePlans(computed);
    loan::PlanComparison all;
    std::size_t next = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].record) {
            const auto from = static_cast<int>(next);
            // `from` is never negative, so a negative index matches no plan and the default in
            // `all` stands.
            if (some.leastInterest == from) {
                all.leastInterest = static_cast<int>(i);
            }
            if (some.lowestFirstPayment == from) {
                all.lowestFirstPayment = static_cast<int>(i);
            }
            all.names.push_back(some.names[next]);
            all.plans.push_back(some.plans[next]);
            all.figures.push_back(some.figures[next]);
            ++next;
        } else {
            all.names.push_back(records[i].name);
            loan::ComputedPlan none;
            none.problem = records[i].problem;
            all.plans.push_back(none);
            loan::PlanFigures figures;
            figures.problem = records[i].problem;
            all.figures.push_back(figures);
        }
    }
    return all;
}

std::string VariantMenuText(const loan::PlanRecord& base, ComparedPlan::Variant variant) {
    const std::string years = std::to_string(kVariantYears);
    switch (variant) {
        case ComparedPlan::Variant::None:
            return loan::PlanDisplayName(base);
        case ComparedPlan::Variant::OtherMethod:
            return base.calculator.method == loan::RepaymentMethod::EqualInstallment ? "换成等额本金" : "换成等额本息";
        case ComparedPlan::Variant::LongerTerm:
        case ComparedPlan::Variant::ShorterTerm: {
            const bool longer = variant == ComparedPlan::Variant::LongerTerm;
            // The entry names the resulting term, 25 for a plan of 20 years made longer; where the
            // variant does not apply it names the change itself.
            const std::optional<loan::PlanRecord> changed = VariantRecord(base, variant);
            return changed ? "年限改为 " + changed->calculator.term + " 年"
                           : std::string(longer ? "年限加 " : "年限减 ") + years + " 年";
        }
        case ComparedPlan::Variant::WithoutPrepayments:
            return "不提前还款";
    }
    return std::string();
}

std::string ComparedPlanSourceText(const ComparedPlan& plan) {
    return plan.source == ComparedPlan::Source::Current ? "计算器的当前输入" : plan.path;
}

std::vector<ComparedPlan> DefaultComparedPlans() {
    return {ComparedPlan{}, ComparedPlan{ComparedPlan::Source::Current, "", ComparedPlan::Variant::OtherMethod}};
}

std::string ComparedPlanText(const ComparedPlan& plan) {
    std::string text;
    for (const VariantWord& w : kVariantWords) {
        if (w.variant == plan.variant) {
            text = std::string(w.word) + " ";
        }
    }
    return text + (plan.source == ComparedPlan::Source::Current ? std::string(kCurrentWord)
                                                                : std::string(kFileWord) + plan.path);
}

std::optional<ComparedPlan> ReadComparedPlan(std::string_view text) {
    // Only the first blank separates, so a path keeps its own: "plan file C:\my plans\a.fdplan"
    // gives the word "plan" and the path C:\my plans\a.fdplan.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view word = text.substr(0, blank);
    const std::string_view source = text.substr(blank + 1);
    ComparedPlan plan;
    const auto found = std::find_if(std::begin(kVariantWords), std::end(kVariantWords),
                                    [word](const VariantWord& w) { return w.word == word; });
    if (found == std::end(kVariantWords)) {
        return std::nullopt;
    }
    plan.variant = found->variant;
    if (source == kCurrentWord) {
        plan.source = ComparedPlan::Source::Current;
    } else if (source.substr(0, kFileWord.size()) == kFileWord && source.size() > kFileWord.size()) {
        plan.source = ComparedPlan::Source::File;
        plan.path = std::string(source.substr(kFileWord.size()));
    } else {
        return std::nullopt;
    }
    return plan;
}

// Reading the text back catches what it cannot carry, such as a current plan with a path set or a
// file plan with an empty one. Line breaks need their own test, as ReadComparedPlan accepts them
// in a path.
bool IsStorableComparedPlan(const ComparedPlan& plan) {
    const std::string text = ComparedPlanText(plan);
    // A value the store may have cut is read as none: it must stay shorter.
    return text.size() + 1 < kStoreCutLength && text.find_first_of("\r\n") == std::string::npos &&
           ReadComparedPlan(text) == plan;
}

StoredComparison ReadStoredComparison(const StoredValueReader& read) {
    StoredComparison out;
    // A missing count leaves `stored` false, which tells no list from an empty one. A count that
    // does not read still sets it, with one dropped.
    const std::optional<std::string> countText = read(kCountName);
    if (!countText) {
        return out;
    }
    out.stored = true;
    const std::optional<int> count = ReadStoredCount(*countText);
    if (!count) {
        out.dropped = 1;
        return out;
    }
    // With a count of 6 and a limit of four, `values` is 4 and `dropped` starts at 2; each of the
    // four that is missing, too long or unreadable adds one.
    out.values = std::min(*count, static_cast<int>(loan::kMaxComparedPlans));
    out.dropped = *count - out.values;
    for (int number = 1; number <= out.values; ++number) {
        const std::optional<std::string> text = read(ValueName(number));
        const std::optional<ComparedPlan> plan =
            text && text->size() + 1 < kStoreCutLength ? ReadComparedPlan(*text) : std::nullopt;
        if (plan) {
            out.plans.push_back(*plan);
        } else {
            ++out.dropped;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> StoredComparisonValues(const std::vector<ComparedPlan>& plans,
                                                                        int storedBefore) {
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> texts;
    // Filtering before numbering keeps the value names consecutive and the count equal to the
    // texts written; a refused plan leaves no gap.
    for (const ComparedPlan& plan : plans) {
        if (IsStorableComparedPlan(plan) && texts.size() < loan::kMaxComparedPlans) {
            texts.push_back(ComparedPlanText(plan));
        }
    }
    values.emplace_back(kCountName, std::to_string(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        values.emplace_back(ValueName(static_cast<int>(i) + 1), texts[i]);
    }
    const int most = std::min(storedBefore, static_cast<int>(loan::kMaxComparedPlans));
    // After four stored values, a list of two writes the count, its two texts, and empty texts
    // under compare_plan_3 and compare_plan_4.
    for (int number = static_cast<int>(texts.size()) + 1; number <= most; ++number) {
        values.emplace_back(ValueName(number), "");
    }
    return values;
}

// The first plan has no difference column and each later one takes two columns: plans 0, 1 and 2
// sit in columns 1, 2 and 4, with differences in 3 and 5.
int PlanColumn(std::size_t plan) { return plan == 0 ? 1 : 2 * static_cast<int>(plan); }

// Valid from plan 1 on: for plan 0 it gives 1, the first plan's own column.
int DifferenceColumn(std::size_t plan) { return 2 * static_cast<int>(plan) + 1; }

ComparisonScreen ComparisonScreenTable(const loan::PlanComparison& comparison) {
    ComparisonScreen screen;
    std::vector<std::vector<std::string>> cells = loan::ComparisonTableCells(comparison, false);
    screen.headings = std::move(cells.front());
    screen.rows.assign(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
    // Relies on the rows below the headings following kComparisonRows, so that r indexes both. A
    // least interest at plan 2 marks column 4; -1 marks nothing.
    for (std::size_t r = 0; r < loan::kComparisonRows.size(); ++r) {
        const loan::ComparisonRow row = loan::kComparisonRows[r];
        const int marked = row == loan::ComparisonRow::Interest       ? comparison.leastInterest
                           : row == loan::ComparisonRow::FirstPayment ? comparison.lowestFirstPayment
                                                                      : -1;
        if (marked >= 0) {
            screen.marked.push_back({static_cast<int>(r), PlanColumn(static_cast<std::size_t>(marked))});
        }
    }
    return screen;
}

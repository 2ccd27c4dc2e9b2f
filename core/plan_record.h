// A saved plan (方案): everything that defines one as the user entered it,
// with a name and a note, and what the core computes from it.
//
// The calculator's inputs are the texts its boxes hold (as it stores them),
// the plan window's scenario the texts of its boxes and its events; so a
// plan read back sets the boxes as a user typing it would, and is computed
// as the calculator reads its boxes (a text that is not a number counts as
// 0). core/plan_file.h writes a record to a file and reads it back.
//
//   const PlanFileRead read = ReadPlanFile(bytes);   // core/plan_file.h
//   if (!read.error.empty()) { ... say read.error ... }
//   const ComputedPlan computed = ComputePlan(*read.record);
//   if (!computed.problem.empty()) { ... no plan, say why ... }
//   ... computed.plan.rows, computed.scenario, computed.calendar ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/loan_inputs.h"
#include "core/plan.h"
#include "core/recalculate.h"
#include "core/scenario.h"

namespace loan {

// The calculator's eight inputs as its boxes hold them, and its method.
struct CalculatorTexts {
    std::string housePrice;         // d_jiage
    std::string houseArea;          // d_mianji
    std::string basementPrice;      // d_jiage_dixiashi
    std::string basementArea;       // d_mianji_dixiashi
    bool basementFinanced = false;  // bDixiashiDaikuan: the box is ticked
    std::string downPayment;        // d_shoufu
    std::string rate;               // d_lilv
    std::string term;               // d_nianxian
    RepaymentMethod method = RepaymentMethod::EqualInstallment;

    bool operator==(const CalculatorTexts&) const = default;
};

// An input's text as the calculator stores it under StoredName(input): the
// box's text, for BasementFinanced "1" or "0".
std::string StoredText(const CalculatorTexts& texts, Input input);
// Sets an input from its stored text, as the calculator loads it (BasementFinanced:
// ticked when the text's leading whole number is not 0).
void SetStoredText(CalculatorTexts& texts, Input input, std::string_view text);

// The term box's rule: a text whose leading whole number is above 100
// becomes "100"; any other text stays as it is.
std::string TermBoxText(std::string_view term);

inline constexpr double kYuanPerWan = 10000;

// The plan window's scenario as its boxes hold it: the fund part in 万元 and
// the rates in percent as typed, the spread in basis points, the first
// repricing month; the events as the core keeps them (amounts in 元), each
// by its month or by a date; and the plan's dates.
struct ScenarioTexts {
    std::string fundAmount;  // 万元
    std::string fundRate;
    bool lprPriced = false;  // 商贷按 LPR; the LPR boxes keep their texts either way
    std::string lpr;         // "4.65,4.30,3.95"
    std::string spread;      // 加点, basis points
    std::string reprice;     // the first repricing month; blank: the 13th
    std::vector<Prepayment> prepayments;
    std::vector<RateChange> rateChanges;
    // As in LoanScenario: the date of the event at the same place, none for
    // one by its month (whose month then counts); a shorter list: the rest
    // by month. A dated event's month is not kept.
    std::vector<std::optional<Date>> prepaymentDates;
    std::vector<std::optional<Date>> rateChangeDates;
    PlanDates dates;

    // The same scenario: the same texts, events and dates (a list of dates
    // shorter by events that have none is the same, and a dated event's
    // month does not count).
    bool operator==(const ScenarioTexts& other) const;
};

// The fund part's box text for an amount in 元: "70" for 700000.
std::string WanText(double yuan);

// The boxes that give a scenario, as the command line fills them from its
// options: the fund part in 万元 and its rate (both empty without one), LPR
// pricing on with its list when there is one, the shortest texts that read
// back as the numbers, the events and their dates as they are.
// SetUpScenario(ScenarioTextsOf(s, d)) gives back s and d to the 分.
ScenarioTexts ScenarioTextsOf(const LoanScenario& scenario, const PlanDates& dates = {});

// The fields of a plan file this version does not know, by the object they
// stood in, kept to be written back when the plan is saved again: each its
// name and its value as JSON text (UTF-8, as in the file), in the order of
// their names. The events' lists are beside the events as the dates are (a
// shorter list: the rest have none).
struct KeptFields {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    Fields file;  // the file's own object
    Fields calculator;
    Fields scenario;
    std::vector<Fields> prepayments;
    std::vector<Fields> rateChanges;

    bool empty() const;
    bool operator==(const KeptFields& other) const;
};

struct PlanRecord {
    std::string name;  // 方案名称
    std::string note;  // 备注
    CalculatorTexts calculator;
    ScenarioTexts scenario;
    KeptFields kept;

    bool operator==(const PlanRecord&) const = default;
};

// The scenario the boxes give, read as the calculator reads its own boxes:
// the fund part's 万元 in 元, a text that is not a number as 0, a blank first
// repricing month as the 13th. An LPR list that does not read (while LPR
// pricing is on) gives its reason in `problem` and no LPR pricing. The dates
// go into ResolveDates with it.
struct ScenarioSetup {
    LoanScenario scenario;
    PlanDates dates;
    std::string problem;  // empty when the boxes read
};
ScenarioSetup SetUpScenario(const ScenarioTexts& texts);

// The calculator's recalculation of the texts, the term cut as its box cuts
// it; nothing is stored or shown.
RecalcOutcome RecalculateTexts(const CalculatorTexts& texts);

// What the core computes from a record, by the functions the plan window and
// the command line use: the recalculation, then the plain plan, or with a
// scenario or dates the scenario's plan on its calendar.
struct ComputedPlan {
    RecalcOutcome outcome;
    ScenarioSetup setup;
    PlanCalendar calendar;                 // the checked dates; none when there are none or they are refused
    std::optional<ScenarioPlan> scenario;  // made when the record has a scenario or dates that are not refused
    RepaymentPlan plan;   // the plan: plain, or the scenario's combined plan; no rows when there is none
    std::string problem;  // why there is no plan, in the plan window's words; empty when there is one

    bool HasPlan() const { return problem.empty(); }
    // What prepayments repaid at the end of a month (0 for a plain plan).
    Fen Prepaid(int month) const { return scenario ? scenario->Prepaid(month) : 0; }
};
ComputedPlan ComputePlan(const PlanRecord& record);

// The one-click variants of a plan: each a new record with a name saying
// what changed ("当前方案换成等额本金"; an unnamed plan is 当前方案), or none
// where the change does not apply.
//
// The other repayment method.
PlanRecord WithOtherMethod(const PlanRecord& record);
// The term `years` longer (below 0: shorter), when the new term is still a
// term the calculator's box takes: from 1 to 100 years. The new term text is
// the shortest decimal one ("25").
std::optional<PlanRecord> WithTermChangedBy(const PlanRecord& record, int years);
// Without the prepayments, when it has any (rate changes stay).
std::optional<PlanRecord> WithoutPrepayments(const PlanRecord& record);

// The name a plan is known by: its own, or 当前方案 when it has none.
std::string PlanDisplayName(const PlanRecord& record);

}  // namespace loan

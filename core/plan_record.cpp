/*
 * Turns the texts of a plan record into a scenario and a computed plan, and makes changed copies
 * of a record. ComputePlan leads the way: the calculator's texts go through the ordinary
 * recalculation with outputs that drop everything, the scenario's texts become numbers, and then
 * either the plain plan or the dated scenario's plan is taken. Lists of dates and kept fields run
 * beside the events by index and may be shorter, so comparing, converting and clearing them all
 * follow that rule. Nothing is remembered between calls.
 */
#include "core/plan_record.h"

#include <cmath>

#include "core/comparison.h"
#include "core/event_format.h"
#include "core/scenario_messages.h"

namespace loan {
namespace {

// Stands in for a blank repricing text only; any other text goes through ParseLeadingInt.
constexpr int kDefaultRepricingMonth = 13;
constexpr int kLongestTermYears = 100;  // the term box's limit
constexpr int kShortestTermYears = 1;

// The text of a typed input; none for the check box.
template <typename Texts>
auto TextField(Texts& texts, Input input) -> decltype(&texts.term) {
    // One switch serves reading and writing: the return type is a pointer to const text when the
    // texts are const, to changeable text otherwise.
    switch (input) {
        case Input::HousePrice:
            return &texts.housePrice;
        case Input::HouseArea:
            return &texts.houseArea;
        case Input::BasementPrice:
            return &texts.basementPrice;
        case Input::BasementArea:
            return &texts.basementArea;
        case Input::BasementFinanced:
            // Callers dereference the result unchecked, so they must deal with BasementFinanced
            // before calling.
            return nullptr;
        case Input::DownPayment:
            return &texts.downPayment;
        case Input::Rate:
            return &texts.rate;
        case Input::Term:
            return &texts.term;
    }
    return nullptr;
}

// The entry at `index` of a list that may be shorter than its events.
template <typename T>
T EntryAt(const std::vector<T>& list, std::size_t index) {
    // Past the end counts as a default entry: no date for a list of dates, no fields for a list of
    // kept fields.
    return index < list.size() ? list[index] : T{};
}

// Lists beside `count` events are the same when every event's entry is.
template <typename T>
bool SameBeside(const std::vector<T>& a, const std::vector<T>& b, std::size_t count) {
    // Runs to the longest of the three lengths, so entries beyond the events count too. With one
    // event, {} and {none, none} are the same, but {none} and {none, a date} are not.
    for (std::size_t i = 0; i < count || i < a.size() || i < b.size(); ++i) {
        if (!(EntryAt(a, i) == EntryAt(b, i))) {
            return false;
        }
    }
    return true;
}

// Two lists of events with their dates are the same when each event is, its
// month not counted when it has a date.
template <typename Event>
bool SameEvents(const std::vector<Event>& a, const std::vector<std::optional<Date>>& aDates,
                const std::vector<Event>& b, const std::vector<std::optional<Date>>& bDates) {
    // The equal sizes make b[i] valid below, and the equal dates let the loop ask aDates alone
    // whether an event is dated.
    if (a.size() != b.size() || !SameBeside(aDates, bDates, a.size())) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Copies, so that zeroing the month leaves the compared records untouched.
        Event left = a[i];
        Event right = b[i];
        if (EntryAt(aDates, i)) {
            left.month = right.month = 0;
        }
        if (!(left == right)) {
            return false;
        }
    }
    return true;
}

// True for an empty list as well as for one holding only default entries.
template <typename T>
bool AllDefault(const std::vector<T>& list) {
    for (const T& entry : list) {
        if (!(entry == T{})) {
            return false;
        }
    }
    return true;
}

// The calculator's inputs as its boxes give them to the recalculation.
class TextSource : public InputSource {
public:
    explicit TextSource(const CalculatorTexts& texts) : m_texts(texts) {}
    RepaymentMethod GetMethod() override { return m_texts.method; }
    std::string GetText(Input input) override {
        // The term alone passes through its box's rule, so a stored "120" is recalculated as
        // "100".
        return input == Input::Term ? TermBoxText(m_texts.term) : StoredText(m_texts, input);
    }
    bool IsChecked(Input) override { return m_texts.basementFinanced; }

private:
    // Held by reference: the texts must outlive the source, as they do within RecalculateTexts.
    const CalculatorTexts& m_texts;
};

// Outputs nobody looks at: the recalculation's outcome is what is wanted.
class NoOutputs : public SettingsWriter, public PaymentBox, public SummaryView, public ComparisonList {
public:
    void WriteValue(const char*, const std::string&) override {}
    int GetCount() override { return 0; }
    void DeleteString(int) override {}
    void AddString(const std::string&) override {}
    void SetCurSel(int) override {}
    void Empty() override {}
    void SetText(const std::string&) override {}
    int GetRowCount() const override { return 0; }
    bool DeleteAllRows() override { return true; }
    int AddRow(const std::vector<std::string>&) override { return 0; }
    bool SetCellText(int, int, const std::string&) override { return true; }
    void SetCellColors(int, int, Colour, Colour) override {}
};

bool HasDates(const ScenarioSetup& setup) {
    return setup.dates != PlanDates{} || !AllDefault(setup.scenario.prepaymentDates) ||
           !AllDefault(setup.scenario.rateChangeDates);
}

}  // namespace

std::string StoredText(const CalculatorTexts& texts, Input input) {
    // Must come before TextField, which has no text to give for the check box.
    if (input == Input::BasementFinanced) {
        return texts.basementFinanced ? "1" : "0";
    }
    return *TextField(texts, input);
}

void SetStoredText(CalculatorTexts& texts, Input input, std::string_view text) {
    if (input == Input::BasementFinanced) {
        texts.basementFinanced = ParseLeadingInt(text) != 0;
        return;
    }
    *TextField(texts, input) = std::string(text);
}

std::string TermBoxText(std::string_view term) {
    // The test is on the leading whole number: "101" becomes "100", while "100.5" stays as typed.
    return ParseLeadingInt(term) > kLongestTermYears ? std::to_string(kLongestTermYears) : std::string(term);
}

bool ScenarioTexts::operator==(const ScenarioTexts& other) const {
    // Box texts compare character by character, so "70" and "70.0" differ, and the LPR texts count
    // even when LPR pricing is off.
    return fundAmount == other.fundAmount && fundRate == other.fundRate && lprPriced == other.lprPriced &&
           lpr == other.lpr && spread == other.spread && reprice == other.reprice &&
           SameEvents(prepayments, prepaymentDates, other.prepayments, other.prepaymentDates) &&
           SameEvents(rateChanges, rateChangeDates, other.rateChanges, other.rateChangeDates) && dates == other.dates;
}

std::string WanText(double yuan) { return DecimalText(yuan / kYuanPerWan); }

ScenarioTexts ScenarioTextsOf(const LoanScenario& scenario, const PlanDates& dates) {
    ScenarioTexts texts;
    // Either number being set fills both boxes, so a rate without an amount is not lost.
    if (scenario.fundAmount != 0 || scenario.fundRatePercent != 0) {
        texts.fundAmount = WanText(scenario.fundAmount);
        texts.fundRate = DecimalText(scenario.fundRatePercent);
    }
    const LprPricing& lpr = scenario.lpr;
    // The list alone decides: with an empty one, the spread and the repricing month are not
    // carried over.
    texts.lprPriced = !lpr.lprPercent.empty();
    if (texts.lprPriced) {
        texts.lpr = LprListText(lpr.lprPercent);
        texts.spread = DecimalText(lpr.spreadBasisPoints);
        texts.reprice = std::to_string(lpr.firstRepricingMonth);
    }
    texts.prepayments = scenario.prepayments;
    texts.rateChanges = scenario.rateChanges;
    texts.prepaymentDates = scenario.prepaymentDates;
    texts.rateChangeDates = scenario.rateChangeDates;
    texts.dates = dates;
    return texts;
}

bool KeptFields::empty() const {
    return file.empty() && calculator.empty() && scenario.empty() && AllDefault(prepayments) && AllDefault(rateChanges);
}

bool KeptFields::operator==(const KeptFields& other) const {
    // The count is 0 because the events are not at hand here; SameBeside then goes by the longer
    // of the two lists.
    return file == other.file && calculator == other.calculator && scenario == other.scenario &&
           SameBeside(prepayments, other.prepayments, 0) && SameBeside(rateChanges, other.rateChanges, 0);
}

ScenarioSetup SetUpScenario(const ScenarioTexts& texts) {
    ScenarioSetup setup;
    LoanScenario& s = setup.scenario;
    s.fundAmount = ParseNumber(texts.fundAmount) * kYuanPerWan;
    s.fundRatePercent = ParseNumber(texts.fundRate);
    s.prepayments = texts.prepayments;
    s.rateChanges = texts.rateChanges;
    // A list without a single date is left out, so {none, none} gives the same scenario as an
    // empty list.
    if (!AllDefault(texts.prepaymentDates)) {
        s.prepaymentDates = texts.prepaymentDates;
    }
    if (!AllDefault(texts.rateChangeDates)) {
        s.rateChangeDates = texts.rateChangeDates;
    }
    // A dated event's month comes from its date alone.
    for (std::size_t i = 0; i < s.prepaymentDates.size() && i < s.prepayments.size(); ++i) {
        // Months 5 and 12 with a date for the first event only become 0 and 12; events past the
        // end of the dates keep their months.
        s.prepayments[i].month = s.prepaymentDates[i] ? 0 : s.prepayments[i].month;
    }
    for (std::size_t i = 0; i < s.rateChangeDates.size() && i < s.rateChanges.size(); ++i) {
        s.rateChanges[i].month = s.rateChangeDates[i] ? 0 : s.rateChanges[i].month;
    }
    if (texts.lprPriced) {
        // A bad list does not end the conversion; ComputePlan checks the problem before using the
        // scenario.
        if (ParseLprList(texts.lpr, s.lpr.lprPercent) != EventTextError::None) {
            setup.problem = "LPR 应为以逗号分隔的年利率, 如 4.2,3.95";
        }
        s.lpr.spreadBasisPoints = ParseNumber(texts.spread);
        // An empty text counts as blank too, since the search finds nothing in it.
        const bool blank = texts.reprice.find_first_not_of(" \t") == std::string::npos;
        s.lpr.firstRepricingMonth = blank ? kDefaultRepricingMonth : ParseLeadingInt(texts.reprice);
    }
    setup.dates = texts.dates;
    return setup;
}

RecalcOutcome RecalculateTexts(const CalculatorTexts& texts) {
    TextSource source(texts);
    NoOutputs outputs;
    // One object fills all four output places, as it implements each of their interfaces.
    RecalcIo io{source, outputs, outputs, outputs, outputs};
    return Recalculate(io);
}

ComputedPlan ComputePlan(const PlanRecord& record) {
    ComputedPlan computed;
    // Outcome and setup are filled before any check, so a caller has them even when there is no
    // plan.
    computed.outcome = RecalculateTexts(record.calculator);
    computed.setup = SetUpScenario(record.scenario);
    const ScenarioSetup& setup = computed.setup;
    if (!setup.problem.empty()) {
        computed.problem = setup.problem;
        return computed;
    }
    // The plan's own dates are not part of LoanScenario, so an otherwise default scenario still
    // needs HasDates to be asked.
    if (setup.scenario == LoanScenario{} && !HasDates(setup)) {
        computed.plan = ComputeRepaymentPlan(computed.outcome);
    } else {
        const DatedScenario dated = ResolveDates(setup.scenario, setup.dates);
        if (dated.fault.problem != DatesProblem::None) {
            computed.problem = DatesFaultText(dated.fault);
            return computed;
        }
        computed.calendar = dated.calendar;
        computed.scenario = ComputeScenarioPlan(computed.outcome, dated);
        const ScenarioFault& fault = computed.scenario->fault;
        // A fault of the loan itself is not worded as a scenario fault: the plain plan is taken
        // and the check below judges it.
        if (fault.problem == ScenarioProblem::Loan) {
            computed.plan = computed.scenario->plain;
        } else if (fault.problem != ScenarioProblem::None) {
            computed.problem = ScenarioFaultText(fault);
            return computed;
        } else {
            computed.plan = computed.scenario->combined;
        }
    }
    if (computed.plan.problem != PlanProblem::None || computed.plan.rows.empty()) {
        computed.problem = PlanProblemText(computed.plan.problem);
        // Rows never stand beside a problem, so a caller cannot show part of a refused plan.
        computed.plan.rows.clear();
    }
    return computed;
}

std::string PlanDisplayName(const PlanRecord& record) { return record.name.empty() ? "当前方案" : record.name; }

PlanRecord WithOtherMethod(const PlanRecord& record) {
    PlanRecord variant = record;
    // Switching twice brings the method back, but the name grows by both endings.
    const bool installment = record.calculator.method == RepaymentMethod::EqualInstallment;
    variant.calculator.method = installment ? RepaymentMethod::EqualPrincipal : RepaymentMethod::EqualInstallment;
    variant.name = PlanDisplayName(record) + (installment ? "换成等额本金" : "换成等额本息");
    return variant;
}

std::optional<PlanRecord> WithTermChangedBy(const PlanRecord& record, int years) {
    // Counts from the term as the box cuts it: "120" with -5 gives 95, not 115.
    const double term = ParseNumber(TermBoxText(record.calculator.term)) + years;
    // Written as a negated range so that a term that is not a number (NaN) is refused as well.
    // "98" with 3 gives 101 and so no variant.
    if (years == 0 || !(term >= kShortestTermYears && term <= kLongestTermYears)) {
        return std::nullopt;
    }
    PlanRecord variant = record;
    variant.calculator.term = DecimalText(term);
    variant.name = PlanDisplayName(record) + "年限改为 " + variant.calculator.term + " 年";
    return variant;
}

std::optional<PlanRecord> WithoutPrepayments(const PlanRecord& record) {
    if (record.scenario.prepayments.empty()) {
        return std::nullopt;
    }
    PlanRecord variant = record;
    // The three lists match by index and must be cleared together. A date left behind would make
    // HasDates true and send ComputePlan down the scenario path, and left kept fields would attach
    // to prepayments added later.
    variant.scenario.prepayments.clear();
    variant.scenario.prepaymentDates.clear();
    variant.kept.prepayments.clear();
    variant.name = PlanDisplayName(record) + "不提前还款";
    return variant;
}

}  // namespace loan

// Fuzzes loan scenarios and their event texts, and aborts when a scenario
// plan breaks what its readers rely on: the combined plan and each part hold
// every plan's invariants, the parts add up to the loan and month by month to
// the combined rows, every event is either applied or ignored, the
// prepayments are in the rows, the comparison is the plans', and without a
// fund part and events the plan is the plain plan; the effects told apart
// (the LPR pricing, the fund part, the events) add up to the whole saving.
// An event text that reads must read back the same from the text it is
// written as, and the plan window's events, stored one to a value through
// the settings store's length rules, read back whole.
//
// Input: the first byte holds the method (bit 0 set: equal principal) and how
// the rest reads.
// - bit 1 clear: lines of text. The loan, the yearly rate, the term, the fund
//   amount and the fund rate, read as the calculator reads its boxes; then
//   event lines: "p MONTH:AMOUNT...", "r MONTH:RATE...", "l LPR,LPR...",
//   "s SPREAD" (basis points), "m MONTH" (the first repricing), and stored
//   lists "P EVENT;EVENT..." and "R EVENT;EVENT...".
// - bit 1 set: the five values as raw 8-byte doubles, then records of 14
//   bytes (a kind byte, a 4-byte month, an 8-byte value, a flags byte), so
//   that NaN, infinities, negative months and every bit pattern come in.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/loan_inputs.h"
#include "core/plan.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "core/scenario_text.h"
#include "framework/gbk_text.h"
#include "fuzz/invariant.h"
#include "fuzz/plan_invariants.h"
#include "window/plan_stored.h"

namespace {

using fuzzcheck::Check;

struct Inputs {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    double loan = 0, rate = 0, years = 0;
    loan::LoanScenario scenario;
};

std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// An event line: read it, and check that what it reads as is written back as
// a text that reads the same.
void ReadEventLine(std::string_view line, loan::LoanScenario& s) {
    if (line.size() < 2 || line[1] != ' ') {
        return;
    }
    const std::string_view text = line.substr(2);
    switch (line[0]) {
        case 'p': {
            loan::Prepayment p;
            if (loan::ParsePrepayment(text, p) == loan::EventTextError::None) {
                loan::Prepayment again;
                Check(loan::ParsePrepayment(loan::PrepaymentText(p), again) == loan::EventTextError::None && again == p,
                      "a prepayment that does not read back from its text");
                s.prepayments.push_back(p);
            }
            break;
        }
        case 'r': {
            loan::RateChange c;
            if (loan::ParseRateChange(text, c) == loan::EventTextError::None) {
                loan::RateChange again;
                Check(loan::ParseRateChange(loan::RateChangeText(c), again) == loan::EventTextError::None && again == c,
                      "a rate change that does not read back from its text");
                s.rateChanges.push_back(c);
            }
            break;
        }
        case 'l': {
            std::vector<double> lpr;
            if (loan::ParseLprList(text, lpr) == loan::EventTextError::None) {
                std::vector<double> again;
                Check(!lpr.empty() && loan::ParseLprList(loan::LprListText(lpr), again) == loan::EventTextError::None &&
                          again == lpr,
                      "an LPR list that does not read back from its text");
                s.lpr.lprPercent = lpr;
            }
            break;
        }
        case 's': {
            double spread = 0;
            if (loan::ParseDecimal(text, spread)) {
                double again = 0;
                Check(loan::ParseDecimal(loan::DecimalText(spread), again) && again == spread,
                      "a number that does not read back from its text");
                s.lpr.spreadBasisPoints = spread;
            }
            break;
        }
        case 'P':
        case 'R': {
            // A stored list: what reads is written back as a list that reads the same.
            if (line[0] == 'P') {
                const std::vector<loan::Prepayment> list = loan::ParsePrepaymentList(text);
                Check(loan::ParsePrepaymentList(loan::PrepaymentListText(list)) == list,
                      "a prepayment list that does not read back from its text");
                s.prepayments.insert(s.prepayments.end(), list.begin(), list.end());
            } else {
                const std::vector<loan::RateChange> list = loan::ParseRateChangeList(text);
                Check(loan::ParseRateChangeList(loan::RateChangeListText(list)) == list,
                      "a rate change list that does not read back from its text");
                s.rateChanges.insert(s.rateChanges.end(), list.begin(), list.end());
            }
            break;
        }
        case 'm': {
            int month = 0;
            if (loan::ParseMonth(text, month)) {
                s.lpr.firstRepricingMonth = month;
            }
            break;
        }
        default:
            break;
    }
}

void ReadRecords(const std::uint8_t* data, std::size_t size, loan::LoanScenario& s) {
    constexpr std::size_t kRecord = 14;
    for (; size >= kRecord; data += kRecord, size -= kRecord) {
        std::int32_t month = 0;
        double value = 0;
        std::memcpy(&month, data + 1, sizeof month);
        std::memcpy(&value, data + 5, sizeof value);
        const std::uint8_t flags = data[13];
        const std::optional<loan::LoanPart> part =
            (flags & 2) == 0 ? std::nullopt
                             : std::optional((flags & 4) != 0 ? loan::LoanPart::Fund : loan::LoanPart::Commercial);
        switch (data[0] % 5) {
            case 0:
            case 1:
                s.prepayments.push_back(
                    {month, value, (flags & 8) != 0,
                     (flags & 1) != 0 ? loan::PrepaymentFollow::LowerPayment : loan::PrepaymentFollow::ShortenTerm,
                     part});
                break;
            case 2:
                s.rateChanges.push_back({month, value, part.value_or(loan::LoanPart::Commercial)});
                break;
            case 3:
                s.lpr.lprPercent.push_back(value);
                break;
            default:
                s.lpr.spreadBasisPoints = value;
                s.lpr.firstRepricingMonth = month;
                break;
        }
    }
}

Inputs Read(const std::uint8_t* data, std::size_t size) {
    Inputs in;
    if (size == 0) {
        return in;
    }
    in.method = (data[0] & 1) != 0 ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    const bool raw = (data[0] & 2) != 0;
    ++data;
    --size;
    double* values[] = {&in.loan, &in.rate, &in.years, &in.scenario.fundAmount, &in.scenario.fundRatePercent};
    if (raw) {
        for (double* value : values) {
            if (size >= sizeof(double)) {
                std::memcpy(value, data, sizeof(double));
                data += sizeof(double);
                size -= sizeof(double);
            }
        }
        ReadRecords(data, size, in.scenario);
        return in;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (double* value : values) {
        *value = loan::ParseNumber(NextLine(rest));
    }
    while (!rest.empty()) {
        ReadEventLine(NextLine(rest), in.scenario);
    }
    return in;
}

bool HasNoEvents(const loan::LoanScenario& s) {
    return s.prepayments.empty() && s.rateChanges.empty() && s.lpr.lprPercent.empty();
}

void CheckScenario(const loan::ScenarioPlan& plan, const loan::LoanScenario& s) {
    fuzzcheck::CheckPlan(plan.plain);
    if (plan.fault.problem != loan::ScenarioProblem::None) {
        Check(plan.combined.rows.empty() && plan.commercial.rows.empty() && plan.fund.rows.empty(),
              "a scenario that cannot be computed with rows");
        Check(!loan::ScenarioFaultText(plan.fault).empty(), "a scenario that cannot be computed without a reason");
        Check(plan.fault.problem != loan::ScenarioProblem::Loan || plan.plain.problem != loan::PlanProblem::None,
              "a loan problem the plain plan does not have");
        return;
    }
    fuzzcheck::CheckPlan(plan.combined);
    for (const loan::RepaymentPlan* part : {&plan.commercial, &plan.fund}) {
        if (part->loan > 0) {
            fuzzcheck::CheckPlan(*part);
        } else {
            Check(part->loan == 0 && part->rows.empty(), "an empty part with rows");
        }
    }
    Check(plan.commercial.loan + plan.fund.loan == plan.plain.loan && plan.combined.loan == plan.plain.loan,
          "parts that do not add up to the loan");
    Check(plan.combined.months == plan.plain.months, "a scenario over another term");
    for (std::size_t i = 0; i < plan.combined.rows.size(); ++i) {
        loan::PlanRow sum{static_cast<int>(i) + 1, 0, 0, 0, 0};
        for (const loan::RepaymentPlan* part : {&plan.commercial, &plan.fund}) {
            if (i < part->rows.size()) {
                sum.payment += part->rows[i].payment;
                sum.principal += part->rows[i].principal;
                sum.interest += part->rows[i].interest;
                sum.balance += part->rows[i].balance;
            }
        }
        Check(sum == plan.combined.rows[i], "a combined month that is not the sum of the parts");
    }

    std::set<std::pair<loan::EventKind, int>> applied;
    loan::Fen prepaid = 0;
    for (const loan::AppliedEvent& e : plan.applied) {
        applied.insert({e.kind, e.index});
        prepaid += e.repaid;
        Check(e.repaid >= 0 && e.month >= 1 && static_cast<std::size_t>(e.month) <= plan.combined.rows.size(),
              "an applied event outside the plan");
    }
    std::set<std::pair<loan::EventKind, int>> ignored;
    for (const loan::IgnoredEvent& e : plan.ignored) {
        Check(applied.count({e.kind, e.index}) == 0, "an event both applied and ignored");
        Check(ignored.insert({e.kind, e.index}).second, "an event ignored twice");
        Check(!loan::IgnoredEventText(e).empty(), "an ignored event without a note");
    }
    Check(applied.size() + ignored.size() == s.prepayments.size() + s.rateChanges.size() + s.lpr.lprPercent.size(),
          "an event neither applied nor ignored");
    loan::Fen prepaidInRows = 0;
    for (const loan::PlanRow& row : plan.combined.rows) {
        prepaidInRows += plan.Prepaid(row.month);
    }
    Check(prepaidInRows == prepaid && prepaid <= plan.plain.loan, "prepayments that the rows do not hold");

    const loan::ScenarioComparison& c = plan.comparison;
    Check(c.plain == plan.plain.totals && c.scenario == plan.combined.totals &&
              c.interestSaved == c.plain.interest - c.scenario.interest &&
              c.lastMonth == plan.combined.rows.back().month && c.monthsSaved == c.plainLastMonth - c.lastMonth,
          "a comparison that is not the plans'");
    if (!plan.HasFundPart() && HasNoEvents(s)) {
        Check(plan.combined.rows == plan.plain.rows, "a plain scenario that is not the plain plan");
    }
}

void CheckEffects(const loan::ScenarioPlan& plan, const loan::ScenarioEffects& e, const loan::LoanScenario& s) {
    if (plan.fault.problem != loan::ScenarioProblem::None) {
        Check(e == loan::ScenarioEffects{}, "effects of a scenario that cannot be computed");
        return;
    }
    const bool priced = !s.lpr.lprPercent.empty();
    const bool events = !s.prepayments.empty() || !s.rateChanges.empty();
    Check((!e.pricing || priced) && (!e.fund || plan.HasFundPart()) && (!e.events || events),
          "an effect of something the scenario does not have");
    loan::Fen sum = 0;
    for (const std::optional<loan::PlanEffect>* effect : {&e.pricing, &e.fund, &e.events}) {
        if (*effect) {
            Check((*effect)->interestSaved == (*effect)->without.interest - (*effect)->with.interest &&
                      (*effect)->monthsSaved == (*effect)->lastMonthWithout - (*effect)->lastMonth,
                  "an effect that is not its plans' difference");
            sum += (*effect)->interestSaved;
        }
    }
    if (e.events) {
        Check(e.events->with == plan.combined.totals, "an events effect that ends elsewhere than the plan");
    }
    // Where every effect the scenario has could be told, they add up.
    const bool complete = (!priced || e.pricing) && (!plan.HasFundPart() || e.fund) && (!events || e.events);
    Check(!complete || sum == plan.comparison.interestSaved, "effects that do not add up to the whole saving");
}

// The plan window's store: a write keeps whole characters up to 256 bytes,
// a value of 512 bytes or more does not read.
void CheckStoredEvents(const loan::LoanScenario& s) {
    ScenarioInputs in;
    for (const loan::Prepayment& p : s.prepayments) {
        if (IsStorableEvent(p) && in.prepayments.size() < static_cast<std::size_t>(kMaxEventsPerKind)) {
            in.prepayments.push_back(p);
        }
    }
    for (const loan::RateChange& c : s.rateChanges) {
        if (IsStorableEvent(c) && in.rateChanges.size() < static_cast<std::size_t>(kMaxEventsPerKind)) {
            in.rateChanges.push_back(c);
        }
    }
    std::map<std::string, std::string> store;
    for (const auto& [name, text] : StoredScenarioValues(in, kMaxEventsPerKind, 0)) {
        store[name] = text.substr(0, AfxWholeCharacterLength(text, kStoreCutLength));
    }
    const StoredScenario read = ReadStoredScenario([&](const std::string& name) -> std::optional<std::string> {
        const auto found = store.find(name);
        if (found == store.end() || found->second.size() >= 512) {
            return std::nullopt;
        }
        return found->second;
    });
    Check(read.inputs == in && read.dropped == 0 && !read.lost, "stored events that do not read back whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Inputs in = Read(data, size);
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(in.method, in.loan, in.rate, in.years, in.scenario);
    CheckScenario(plan, in.scenario);
    CheckEffects(plan, loan::ComputeScenarioEffects(in.method, in.loan, in.rate, in.years, in.scenario, plan),
                 in.scenario);
    CheckStoredEvents(in.scenario);
    return 0;
}

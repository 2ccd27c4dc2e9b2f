// Fuzzes loan scenarios and their event texts, and aborts when a scenario
// plan breaks what its readers rely on: the combined plan and each part hold
// every plan's invariants, the parts add up to the loan and month by month to
// the combined rows, every event is either applied or ignored, the
// prepayments are in the rows, the comparison is the plans', and without a
// fund part and events the plan is the plain plan; the effects told apart
// (the LPR pricing, the fund part, the events) add up to the whole saving.
// An event text that reads must read back the same from the text it is
// written as, and the plan window's events, stored one to a value through
// the settings store's length rules, read back whole. And the events go
// the way they say: every month's interest is the balance times the rate in
// force, a 缩短年限 prepayment keeps the payment, a 减少月供 one keeps the
// term (unless what is left is so little that the payment repays it sooner),
// and a higher rate from some month on never lowers the interest.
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
#include <algorithm>
#include <cmath>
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

#include "base/gbk_text.h"
#include "core/event_format.h"
#include "core/loan_inputs.h"
#include "core/plan.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "core/scenario_messages.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/invariant.h"
#include "fuzz/plan_invariants.h"
#include "window/plan_stored.h"

namespace {

using fuzzcheck::Check;
using fuzzcheck::NextLine;

struct Inputs {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    double loan = 0, rate = 0, years = 0;
    loan::LoanScenario scenario;
};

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
    const std::optional<fuzzcheck::InputHead> head = fuzzcheck::ReadHead(data, size);
    if (!head) {
        return in;
    }
    in.method = head->method;
    double* values[] = {&in.loan, &in.rate, &in.years, &in.scenario.fundAmount, &in.scenario.fundRatePercent};
    if (head->raw) {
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

// The payment that spreads owed 分 over the months left at a yearly rate, as
// an event recomputes it: the annuity, rounded to the nearest 分 (within the
// last bits of the closed form here), or owed / months for equal principal
// and at a zero rate.
void CheckSpread(loan::RepaymentMethod method, loan::Fen owed, double annualRate, int monthsLeft, loan::Fen installment,
                 const char* what) {
    const double r = fuzzcheck::MonthlyRate(annualRate);
    if (method == loan::RepaymentMethod::EqualPrincipal || r == 0) {
        Check(installment == fuzzcheck::PlainShare(owed, monthsLeft), what);
        return;
    }
    const long double exact = fuzzcheck::AnnuityFen(static_cast<double>(owed) / 100, r, monthsLeft);
    if (std::isfinite(exact)) {
        Check(std::fabs(static_cast<long double>(installment) - exact) <= 0.5L + exact * 1e-11L, what);
    }
}

// Each part's months against its events: the interest of every month is
// the balance owed times the rate in force; a rate change recomputes the
// installment over the months left (equal installments) or keeps the
// principal part (equal principal); a 缩短年限 prepayment leaves the payment
// as it was; a 减少月供 one spreads what is left over the months left, and
// the part then runs to the term's end unless its payment over the months
// before the last could repay what is left sooner.
void CheckDirections(const loan::ScenarioPlan& plan, const loan::LoanScenario& s) {
    const loan::RepaymentMethod method = plan.combined.method;
    for (const loan::LoanPart part : {loan::LoanPart::Commercial, loan::LoanPart::Fund}) {
        const loan::RepaymentPlan& p = part == loan::LoanPart::Fund ? plan.fund : plan.commercial;
        if (p.loan == 0) {
            continue;
        }
        std::vector<const loan::AppliedEvent*> events;
        for (const loan::AppliedEvent& e : plan.applied) {
            if (e.part == part) {
                events.push_back(&e);
            }
        }
        // The rate in force in each month: the part's starting rate, then each
        // applied change from its month on.
        double rate = p.annualRatePercent;
        std::size_t next = 0;
        loan::Fen owed = p.loan;
        for (const loan::PlanRow& row : p.rows) {
            for (; next < events.size() && events[next]->month <= row.month; ++next) {
                if (events[next]->kind != loan::EventKind::Prepayment) {
                    rate = events[next]->annualRatePercent;
                }
            }
            fuzzcheck::CheckInterest(owed, fuzzcheck::MonthlyRate(rate), row.interest);
            owed = row.balance;
        }

        const auto owedAfter = [&](int month) {
            return month == 0 ? p.loan : p.rows[static_cast<std::size_t>(month) - 1].balance;
        };
        std::optional<loan::Fen> installment;  // in force before the event; unknown before the first
        bool shortened = false;                // the term's end may have moved
        rate = p.annualRatePercent;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const loan::AppliedEvent& e = *events[i];
            const bool owing = e.installment != 0;
            if (e.kind != loan::EventKind::Prepayment) {
                // A repricing to the rate in force is listed, and changes nothing.
                const bool recomputes =
                    method == loan::RepaymentMethod::EqualInstallment && e.annualRatePercent != rate;
                if (e.month > 1 && owing && !shortened && recomputes) {
                    CheckSpread(method, owedAfter(e.month - 1), e.annualRatePercent, p.months - e.month + 1,
                                e.installment, "a rate change that does not spread the balance over the months left");
                } else if (e.month > 1 && installment && !recomputes) {
                    Check(e.installment == *installment, "a rate change that changes the principal part");
                }
                rate = e.annualRatePercent;
            } else if (owing) {
                const loan::Prepayment& given = s.prepayments[static_cast<std::size_t>(e.index)];
                if (given.follow == loan::PrepaymentFollow::ShortenTerm) {
                    Check(!installment || e.installment == *installment,
                          "a 缩短年限 prepayment that changes the payment");
                    shortened = true;
                } else if (!shortened) {
                    // What this prepayment left: the month's balance before its
                    // prepayments, less this one and those before it.
                    loan::Fen left = owedAfter(e.month) + plan.Prepaid(e.month, part);
                    for (std::size_t j = 0; j <= i; ++j) {
                        if (events[j]->month == e.month && events[j]->kind == loan::EventKind::Prepayment) {
                            left -= events[j]->repaid;
                        }
                    }
                    CheckSpread(method, left, rate, p.months - e.month, e.installment,
                                "a 减少月供 prepayment that does not spread the balance over the months left");
                    bool laterPrepayment = false;
                    loan::Fen largest = e.installment;
                    for (std::size_t j = i + 1; j < events.size(); ++j) {
                        laterPrepayment = laterPrepayment || events[j]->kind == loan::EventKind::Prepayment;
                        largest = std::max(largest, events[j]->installment);
                    }
                    const auto monthsBeforeLast = static_cast<loan::Fen>(p.months - e.month - 1);
                    Check(laterPrepayment || p.rows.back().month == p.months || monthsBeforeLast * largest >= left,
                          "a 减少月供 prepayment that ends the loan sooner");
                }
            }
            installment = e.installment;
        }
    }
}

// A rate change from some month on to a higher rate, alone on the plain
// plan: the months before are the plain plan's, and no month charges less
// interest than the plain plan on as much owed. Equal principal keeps its
// principal part, so the plan as a whole pays no less interest; an equal
// installment is recomputed no lower than the old rate would give, though
// for a loan of a few 元 the rounded 分 of a higher installment can repay it
// sooner and cost less.
void CheckRateRise(const Inputs& in, const loan::ScenarioPlan& plain) {
    const loan::RateChange* rise = nullptr;
    for (const loan::RateChange& change : in.scenario.rateChanges) {
        if (change.annualRatePercent > in.rate && change.month >= 1) {
            rise = &change;
            break;
        }
    }
    if (rise == nullptr || plain.plain.problem != loan::PlanProblem::None) {
        return;
    }
    loan::LoanScenario alone;
    alone.rateChanges = {{rise->month, rise->annualRatePercent, loan::LoanPart::Commercial}};
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(in.method, in.loan, in.rate, in.years, alone);
    if (plan.fault.problem != loan::ScenarioProblem::None) {
        return;  // a rate too large for a plan
    }
    const std::vector<loan::PlanRow>& before = plan.plain.rows;
    const std::vector<loan::PlanRow>& after = plan.combined.rows;
    const auto from = static_cast<std::size_t>(rise->month) - 1;
    loan::Fen owedBefore = plan.plain.loan;
    loan::Fen owedAfter = plan.plain.loan;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (i < from) {
            Check(after[i] == before[i], "a month before a rate change that is not the plain plan's");
        } else if (owedAfter >= owedBefore) {
            Check(after[i].interest >= before[i].interest, "a higher rate that charges less interest on as much owed");
        }
        owedBefore = before[i].balance;
        owedAfter = after[i].balance;
    }
    if (from >= before.size()) {
        return;
    }
    if (in.method == loan::RepaymentMethod::EqualPrincipal) {
        Check(plan.combined.totals.interest >= plan.plain.totals.interest, "a higher rate that lowers the interest");
        return;
    }
    const loan::Fen owed = from == 0 ? plan.plain.loan : before[from - 1].balance;
    const double oldRate = fuzzcheck::MonthlyRate(in.rate);
    for (const loan::AppliedEvent& e : plan.applied) {
        const long double old = oldRate == 0 ? static_cast<long double>(owed) / (plan.plain.months - rise->month + 1)
                                             : fuzzcheck::AnnuityFen(static_cast<double>(owed) / 100, oldRate,
                                                                     plan.plain.months - rise->month + 1);
        if (e.kind == loan::EventKind::RateChange && e.installment != 0 && std::isfinite(old) && rise->month > 1) {
            Check(static_cast<long double>(e.installment) + 0.5L + old * 1e-11L >= old,
                  "a higher rate that lowers the installment");
        }
    }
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
    if (plan.fault.problem == loan::ScenarioProblem::None) {
        CheckDirections(plan, in.scenario);
    }
    CheckRateRise(in, plan);
    fuzzcheck::CheckEffects(
        plan, loan::ComputeScenarioEffects(in.method, in.loan, in.rate, in.years, in.scenario, plan), in.scenario);
    CheckStoredEvents(in.scenario);
    return 0;
}

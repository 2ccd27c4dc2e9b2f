// A loan scenario as data: the calculator's loan with an optional
// provident-fund part (公积金贷款), prepayments (提前还款) and rate changes, an
// LPR-priced rate among them; what makes one unusable; and the plan it gives,
// in whole 分 as every plan, with the events as they went into it. The run
// that makes the plan is core/scenario.h.
#pragma once

#include <optional>
#include <vector>

#include "core/date.h"
#include "core/loan_inputs.h"
#include "core/plan.h"

namespace loan {

enum class LoanPart { Commercial, Fund };

// What follows a prepayment: 缩短年限 keeps the payment (equal principal:
// the principal part) and ends the loan sooner; 减少月供 keeps the term and
// spreads what is left over the months left.
enum class PrepaymentFollow { ShortenTerm, LowerPayment };

struct Prepayment {
    int month = 1;              // paid at the end of this month, after the month's payment
    double amount = 0;          // 元; not used for a whole-balance prepayment
    bool wholeBalance = false;  // 一次还清
    PrepaymentFollow follow = PrepaymentFollow::ShortenTerm;
    // The part it repays. None: the commercial part first (it carries the
    // higher rate), what is left of the amount the fund part. A named part
    // is repaid at most its balance.
    std::optional<LoanPart> part;

    bool operator==(const Prepayment&) const = default;
};

struct RateChange {
    int month = 1;  // the new rate applies from this month's interest on
    double annualRatePercent = 0;
    LoanPart part = LoanPart::Commercial;

    bool operator==(const RateChange&) const = default;
};

// A commercial part priced at the LPR plus a spread (加点), repriced yearly:
// the first value holds from the first month, each further value from one
// repricing day (重定价日) on, a year apart. The scenario turns these into
// rate changes of the commercial part.
struct LprPricing {
    std::vector<double> lprPercent;  // empty: the commercial rate is the calculator's own
    double spreadBasisPoints = 0;    // 1 bp = 0.01 %; may be negative
    int firstRepricingMonth = 13;    // the month the second value applies from

    bool operator==(const LprPricing&) const = default;
};

struct LoanScenario {
    double fundAmount = 0;  // 元 of the loan borrowed from the provident fund; 0: none
    double fundRatePercent = 0;
    std::vector<Prepayment> prepayments;
    std::vector<RateChange> rateChanges;
    LprPricing lpr;
    // Events given by date (core/calendar_plan.h): the date of the
    // prepayment (rate change) at the same place, none for one given by its
    // month; entries past the end are none. A dated event's month is 0 until
    // ResolveDates sets it from the date: the run reads months only and
    // refuses month 0.
    std::vector<std::optional<Date>> prepaymentDates;
    std::vector<std::optional<Date>> rateChangeDates;
    // The month each further LPR value applies from, when the repricing day
    // is a date (ResolveDates sets them); empty: lpr.firstRepricingMonth, then
    // every 12 months. A value past the list's end comes 12 months after the one before.
    std::vector<int> lprRepricingMonths;

    // No fund part, no events and no LPR: the plan is the plain plan.
    bool IsPlain() const {
        return fundAmount == 0 && prepayments.empty() && rateChanges.empty() && lpr.lprPercent.empty();
    }

    bool operator==(const LoanScenario&) const = default;
};

enum class EventKind { Prepayment, RateChange, Repricing };

// What makes a scenario unusable; the plan is then empty.
enum class ScenarioProblem {
    None,
    Loan,              // the calculator's own loan has no plan (see ScenarioFault::loan)
    FundAmount,        // not a number, infinite or below zero
    FundExceedsLoan,   // more than the whole loan
    FundRate,          // not a number, infinite or below zero
    EventMonth,        // before the first month
    PrepaymentAmount,  // not a number, infinite or below zero
    EventRate,         // a rate change's rate: not a number, infinite or below zero
    NoFundPart,        // an event for the fund part of a loan without one
    NoCommercialPart,  // an event for the commercial part (or an LPR) when the fund part is the whole loan
    LprValue,          // an LPR that is not a number or infinite, or below zero with the spread
    Spread,            // not a number or infinite
    RepricingMonth,    // the first repricing before the second month (a month given by day: before the first)
    RateTooLarge,      // a rate at which a month's interest leaves the plan's bounds
};

struct ScenarioFault {
    ScenarioProblem problem = ScenarioProblem::None;
    PlanProblem loan = PlanProblem::None;    // for ScenarioProblem::Loan
    EventKind kind = EventKind::Prepayment;  // the event's list, for the event problems
    int index = -1;                          // the event's (or LPR value's) place in its list, 0 for the first

    bool operator==(const ScenarioFault&) const = default;
};

// An event as it went into the plan. A prepayment that repays both parts
// appears once for each.
struct AppliedEvent {
    EventKind kind = EventKind::Prepayment;
    int index = 0;  // its place in its list (the LPR value for a repricing)
    int month = 0;
    LoanPart part = LoanPart::Commercial;
    Fen repaid = 0;                // a prepayment: what it repaid of this part
    double annualRatePercent = 0;  // a rate change: the rate from this month on
    Fen installment = 0;           // the part's payment after the event (equal principal: its principal part)

    bool operator==(const AppliedEvent&) const = default;
};

enum class IgnoredReason {
    AfterEnd,  // its part (or the whole loan) is repaid by then, or the month is beyond the term
    NoChange,  // a prepayment of 0.00, or the rate already in force
};

struct IgnoredEvent {
    EventKind kind = EventKind::Prepayment;
    int index = 0;
    int month = 0;
    IgnoredReason reason = IgnoredReason::AfterEnd;

    bool operator==(const IgnoredEvent&) const = default;
};

struct ScenarioComparison {
    PlanTotals plain;  // the calculator's loan alone
    PlanTotals scenario;
    Fen interestSaved = 0;  // plain less scenario interest; below 0 when the scenario costs more
    int plainLastMonth = 0;
    int lastMonth = 0;  // the scenario's new last month
    int monthsSaved = 0;

    bool operator==(const ScenarioComparison&) const = default;
};

struct ScenarioPlan {
    RepaymentPlan plain;  // the calculator's loan alone, as ComputeRepaymentPlan gives it
    // Both parts month by month: each row the sum of the parts' rows. A
    // prepayment is part of its month's principal and payment, so every row
    // still adds up (payment = principal + interest, balance = the balance
    // before less the principal) and the principal column sums to the loan.
    RepaymentPlan combined;
    RepaymentPlan commercial;           // no rows when the fund part is the whole loan
    RepaymentPlan fund;                 // no rows without a fund part
    std::vector<AppliedEvent> applied;  // in month order, as applied
    std::vector<IgnoredEvent> ignored;
    ScenarioComparison comparison;
    ScenarioFault fault;  // when set, every plan but plain is empty

    bool HasFundPart() const { return fund.loan > 0; }
    // What prepayments repaid of a part (or of both, for no part) at the end of a month.
    Fen Prepaid(int month, std::optional<LoanPart> part = std::nullopt) const;
};

}  // namespace loan

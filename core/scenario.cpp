// The run of a scenario: both parts of the loan month by month, each month's
// events in their order.
#include "core/scenario.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/installment.h"
#include "core/plan_rules.h"
#include "core/recalculate.h"
#include "core/scenario_checks.h"
#include "core/wide_float.h"

namespace loan {
namespace {

// The installment that repays owed 分 over months at factor = 1 + the monthly
// rate, in the calculator's form owed x factor^n / (1 + factor + ... +
// factor^(n-1)), rounded to the nearest 分. The power and the sum are built
// by doubling (from k months to 2k, then to 2k + 1), a dozen steps for any
// term, with the wide exponent so that no power overflows.
Fen InstallmentOver(Fen owed, double factor, int months) {
    const WideFloat step(factor);
    WideFloat power(1.0);
    WideFloat sum(0.0);
    const auto n = static_cast<unsigned>(months);
    for (int bit = static_cast<int>(std::bit_width(n)) - 1; bit >= 0; --bit) {
        sum = sum + sum * power;
        power = power * power;
        if (((n >> bit) & 1U) != 0) {
            sum = sum + power;
            power = power * step;
        }
    }
    // At most owed x factor, which the scenario keeps below kMaxPlanFen.
    const double fen = (power * WideFloat(static_cast<double>(owed)) / sum).ToDouble();
    return static_cast<Fen>(std::round(fen));
}

// One part of the loan, month by month. Each month charges interest on the
// balance, then repays what the rule asks, never more than is owed and all of
// it in the part's last month (the term's end, or the sooner end that a
// recomputation counted with). The months between two events are paid in
// one run, their rows written in place.
class PartRun {
public:
    PartRun(RepaymentMethod method, Fen amount, double annualRatePercent, int months, PrincipalRule rule)
        : m_installments(method == RepaymentMethod::EqualInstallment),
          m_annualRate(annualRatePercent),
          m_monthlyRate(annualRatePercent * kOneTwelveHundredth),
          m_exactRate(m_monthlyRate),
          m_balance(amount),
          m_end(months),
          m_rule(rule),
          m_rows(static_cast<std::size_t>(months)) {}

    bool Owes() const { return m_balance > 0; }
    Fen Installment() const { return m_rule.amount; }

    // A new rate from this month's interest on; before the month's payment.
    // False when the rate is the one in force.
    bool ChangeRate(int month, double annualRatePercent) {
        if (annualRatePercent == m_annualRate) {
            return false;
        }
        if (m_installments) {
            SettleEnd(month - 1);
        }
        m_annualRate = annualRatePercent;
        m_monthlyRate = annualRatePercent * kOneTwelveHundredth;
        m_exactRate = ExactDouble(m_monthlyRate);
        if (m_installments) {
            m_rule = SpreadOver(m_balance, m_end - month + 1);
        }
        return true;
    }

    // Pays the months after the last one paid up to lastMonth, or until
    // nothing is owed.
    void PayThrough(int lastMonth) {
        const int last = std::min(lastMonth, m_end);
        const PrincipalRule rule = m_rule;
        const ExactDouble rate = m_exactRate;
        const int end = m_end;
        Fen balance = m_balance;
        Fen principalSum = 0;
        Fen interestSum = 0;
        PlanRow* row = m_rows.data() + m_paid;
        int month = m_paid + 1;
        for (; month <= last && balance > 0; ++month) {
            const Fen interest = MonthInterest(balance, rate);
            Fen principal = rule.Due(interest);
            if (principal >= balance || month == end) [[unlikely]] {
                principal = balance;
            }
            balance -= principal;
            *row++ = PlanRow{month, principal + interest, principal, interest, balance};
            principalSum += principal;
            interestSum += interest;
        }
        m_paid = month - 1;
        m_balance = balance;
        m_totals.principal += principalSum;
        m_totals.interest += interestSum;
    }

    // At the end of the month, after its payment: repays up to amount of the
    // balance and returns what it repaid.
    Fen Prepay(int month, Fen amount, PrepaymentFollow follow) {
        const Fen repaid = std::min(amount, m_balance);
        if (repaid == 0) {
            return 0;
        }
        if (follow == PrepaymentFollow::LowerPayment) {
            SettleEnd(month);  // the term as it stands before the prepayment
        }
        m_balance -= repaid;
        PlanRow& row = m_rows[static_cast<std::size_t>(m_paid) - 1];
        row.principal += repaid;
        row.payment += repaid;
        row.balance = m_balance;
        m_totals.principal += repaid;
        if (m_balance == 0) {
            m_end = month;
            m_endKnown = true;
        } else if (follow == PrepaymentFollow::LowerPayment) {
            m_rule = SpreadOver(m_balance, m_end - month);
        } else {
            m_endKnown = false;  // the same payment on less owed ends sooner
        }
        return repaid;
    }

    // The part's plan, the rows handed over.
    RepaymentPlan TakePlan(const RepaymentPlan& base, Fen amount, double startRate) {
        RepaymentPlan plan = PlanLike(base, amount, startRate);
        m_rows.resize(static_cast<std::size_t>(m_paid));
        plan.rows = std::move(m_rows);
        plan.totals = m_totals;
        plan.totals.payments = m_totals.principal + m_totals.interest;
        return plan;
    }

    // A plan with base's method and term and no rows yet.
    static RepaymentPlan PlanLike(const RepaymentPlan& base, Fen amount, double annualRatePercent) {
        RepaymentPlan plan;
        plan.method = base.method;
        plan.annualRatePercent = annualRatePercent;
        plan.termYears = base.termYears;
        plan.loan = amount;
        plan.months = amount > 0 ? base.months : 0;
        return plan;
    }

private:
    // The payment that repays owed over months at the rate in force.
    PrincipalRule SpreadOver(Fen owed, int months) const {
        if (m_installments && m_monthlyRate != 0) {
            return {true, InstallmentOver(owed, m_monthlyRate + 1, months)};
        }
        return {false, DivideRounded(owed, months)};
    }

    // After a 缩短年限 prepayment the last month is where the balance runs
    // out: found by running the months on from lastPaid as they stand, with
    // the same arithmetic as PayThrough, so the real months end there too.
    void SettleEnd(int lastPaid) {
        if (m_endKnown) {
            return;
        }
        const PrincipalRule rule = m_rule;
        const ExactDouble rate = m_exactRate;
        const int end = m_end;
        Fen owed = m_balance;
        int month = lastPaid;
        while (owed > 0 && month < end) {
            ++month;
            const Fen interest = MonthInterest(owed, rate);
            owed -= month == end ? owed : std::min(owed, rule.Due(interest));
        }
        m_end = month;
        m_endKnown = true;
    }

    bool m_installments;
    double m_annualRate;
    double m_monthlyRate;
    ExactDouble m_exactRate;
    Fen m_balance;
    int m_end;  // the part's last month; exact while m_endKnown, else a bound
    bool m_endKnown = true;
    PrincipalRule m_rule;
    std::vector<PlanRow> m_rows;  // one for each month of the term; the first m_paid written
    int m_paid = 0;
    PlanTotals m_totals;  // payments filled in by TakePlan
};

struct RateEvent {
    int month;
    LoanPart part;
    double annualRatePercent;
    EventKind kind;
    int index;
};

int RepricingMonth(const LoanScenario& scenario, std::size_t value) {
    if (value == 0) {
        return 1;
    }
    const std::vector<int>& given = scenario.lprRepricingMonths;
    if (value <= given.size()) {
        return given[value - 1];
    }
    const std::int64_t last = given.empty() ? std::int64_t{scenario.lpr.firstRepricingMonth} - 12 : given.back();
    const std::int64_t month = last + 12 * static_cast<std::int64_t>(value - given.size());
    return static_cast<int>(std::min<std::int64_t>(month, std::numeric_limits<int>::max()));
}

// The rate changes in the order they apply: by month, and within a month
// the LPR repricings before the rate changes given, each in its own order.
std::vector<RateEvent> RateEvents(const LoanScenario& scenario) {
    std::vector<RateEvent> events;
    const LprPricing& lpr = scenario.lpr;
    for (std::size_t i = 0; i < lpr.lprPercent.size(); ++i) {
        events.push_back({RepricingMonth(scenario, i), LoanPart::Commercial, LprRate(lpr, i), EventKind::Repricing,
                          static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < scenario.rateChanges.size(); ++i) {
        const RateChange& change = scenario.rateChanges[i];
        events.push_back(
            {change.month, change.part, change.annualRatePercent, EventKind::RateChange, static_cast<int>(i)});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const RateEvent& a, const RateEvent& b) { return a.month < b.month; });
    return events;
}

ScenarioComparison Compare(const RepaymentPlan& plain, const RepaymentPlan& scenario) {
    ScenarioComparison c;
    c.plain = plain.totals;
    c.scenario = scenario.totals;
    c.interestSaved = plain.totals.interest - scenario.totals.interest;
    c.plainLastMonth = plain.rows.empty() ? 0 : plain.rows.back().month;
    c.lastMonth = scenario.rows.empty() ? 0 : scenario.rows.back().month;
    c.monthsSaved = c.plainLastMonth - c.lastMonth;
    return c;
}

std::vector<std::size_t> PrepaymentOrder(const std::vector<Prepayment>& prepayments) {
    std::vector<std::size_t> order(prepayments.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return prepayments[a].month < prepayments[b].month; });
    return order;
}

// The two parts' rows added month by month; a part that has ended adds
// nothing. A pass of its own after the month loop: summing each month as it
// closes reads back rows just written, which stalls on every row.
std::vector<PlanRow> AddRows(const std::vector<PlanRow>& a, const std::vector<PlanRow>& b) {
    const std::vector<PlanRow>& longer = a.size() >= b.size() ? a : b;
    const std::vector<PlanRow>& shorter = a.size() >= b.size() ? b : a;
    std::vector<PlanRow> sum;
    sum.reserve(longer.size());
    for (std::size_t i = 0; i < shorter.size(); ++i) {
        const PlanRow& x = longer[i];
        const PlanRow& y = shorter[i];
        sum.push_back({x.month, x.payment + y.payment, x.principal + y.principal, x.interest + y.interest,
                       x.balance + y.balance});
    }
    sum.insert(sum.end(), longer.begin() + static_cast<std::ptrdiff_t>(shorter.size()), longer.end());
    return sum;
}

int Slot(LoanPart part) { return part == LoanPart::Fund ? 1 : 0; }

// Both parts through the months in step, each month's events in their order.
class ScenarioRun {
public:
    ScenarioRun(const LoanScenario& scenario, ScenarioPlan& out)
        : m_scenario(scenario),
          m_out(out),
          m_rateEvents(RateEvents(scenario)),
          m_prepayOrder(PrepaymentOrder(scenario.prepayments)) {}

    // The rate changes of the first month are the parts' starting rates:
    // applied to startRates, and recorded once the parts have started.
    void TakeStartingRates(const Fen (&amounts)[2], double (&startRates)[2]) {
        for (; m_nextRate < m_rateEvents.size() && m_rateEvents[m_nextRate].month == 1; ++m_nextRate) {
            const RateEvent& e = m_rateEvents[m_nextRate];
            double& rate = startRates[Slot(e.part)];
            if (amounts[Slot(e.part)] == 0) {
                Ignore(e.kind, e.index, 1, IgnoredReason::AfterEnd);
            } else if (e.kind == EventKind::RateChange && e.annualRatePercent == rate) {
                Ignore(e.kind, e.index, 1, IgnoredReason::NoChange);
            } else {
                rate = e.annualRatePercent;
                m_startingChanges.push_back(m_nextRate);
            }
        }
    }

    void Run(std::optional<PartRun> (&parts)[2], int months) {
        m_parts = &parts;
        for (const std::size_t i : m_startingChanges) {
            const RateEvent& e = m_rateEvents[i];
            Apply({e.kind, e.index, 1, e.part, 0, e.annualRatePercent, Part(e.part).Installment()});
        }
        // From one event month to the next: the months between in one run,
        // then the month's rate changes, its payment and its prepayments.
        for (;;) {
            const int month = std::min(NextRateMonth(), NextPrepaymentMonth());
            if (month > months) {
                break;
            }
            PayThrough(month - 1);
            if (!Owes(0) && !Owes(1)) {
                break;
            }
            ChangeRates(month);
            PayThrough(month);
            Prepay(month);
        }
        PayThrough(months);
        for (; m_nextRate < m_rateEvents.size(); ++m_nextRate) {
            const RateEvent& e = m_rateEvents[m_nextRate];
            Ignore(e.kind, e.index, e.month, IgnoredReason::AfterEnd);
        }
        for (; m_nextPrepay < m_prepayOrder.size(); ++m_nextPrepay) {
            const std::size_t i = m_prepayOrder[m_nextPrepay];
            Ignore(EventKind::Prepayment, static_cast<int>(i), m_scenario.prepayments[i].month,
                   IgnoredReason::AfterEnd);
        }
    }

private:
    bool Owes(int p) const { return (*m_parts)[p] && (*m_parts)[p]->Owes(); }
    void PayThrough(int month) {
        for (std::optional<PartRun>& part : *m_parts) {
            if (part) {
                part->PayThrough(month);
            }
        }
    }
    int NextRateMonth() const {
        return m_nextRate < m_rateEvents.size() ? m_rateEvents[m_nextRate].month : std::numeric_limits<int>::max();
    }
    int NextPrepaymentMonth() const {
        return m_nextPrepay < m_prepayOrder.size() ? m_scenario.prepayments[m_prepayOrder[m_nextPrepay]].month
                                                   : std::numeric_limits<int>::max();
    }
    PartRun& Part(LoanPart part) { return *(*m_parts)[Slot(part)]; }
    void Apply(const AppliedEvent& e) { m_out.applied.push_back(e); }
    void Ignore(EventKind kind, int index, int month, IgnoredReason reason) {
        m_out.ignored.push_back({kind, index, month, reason});
    }

    void ChangeRates(int month) {
        for (; m_nextRate < m_rateEvents.size() && m_rateEvents[m_nextRate].month == month; ++m_nextRate) {
            const RateEvent& e = m_rateEvents[m_nextRate];
            if (!Owes(Slot(e.part))) {
                Ignore(e.kind, e.index, month, IgnoredReason::AfterEnd);
            } else if (Part(e.part).ChangeRate(month, e.annualRatePercent) || e.kind == EventKind::Repricing) {
                Apply({e.kind, e.index, month, e.part, 0, e.annualRatePercent, Part(e.part).Installment()});
            } else {
                Ignore(e.kind, e.index, month, IgnoredReason::NoChange);
            }
        }
    }

    // A prepayment naming no part repays the commercial part first and the
    // fund part with what is left; 一次还清 then repays both.
    void Prepay(int month) {
        for (;
             m_nextPrepay < m_prepayOrder.size() && m_scenario.prepayments[m_prepayOrder[m_nextPrepay]].month == month;
             ++m_nextPrepay) {
            const int index = static_cast<int>(m_prepayOrder[m_nextPrepay]);
            const Prepayment& p = m_scenario.prepayments[m_prepayOrder[m_nextPrepay]];
            Fen left = p.wholeBalance ? kMaxPlanFen : RoundToFen(p.amount);
            if (left == 0) {
                Ignore(EventKind::Prepayment, index, month, IgnoredReason::NoChange);
                continue;
            }
            bool repaidAny = false;
            for (const LoanPart part : {LoanPart::Commercial, LoanPart::Fund}) {
                if ((p.part && *p.part != part) || !Owes(Slot(part)) || left == 0) {
                    continue;
                }
                PartRun& run = Part(part);
                const Fen repaid = run.Prepay(month, left, p.follow);
                left -= p.wholeBalance ? 0 : repaid;
                repaidAny = true;
                Apply({EventKind::Prepayment, index, month, part, repaid, 0, run.Owes() ? run.Installment() : 0});
            }
            if (!repaidAny) {
                Ignore(EventKind::Prepayment, index, month, IgnoredReason::AfterEnd);
            }
        }
    }

    const LoanScenario& m_scenario;
    ScenarioPlan& m_out;
    const std::vector<RateEvent> m_rateEvents;
    const std::vector<std::size_t> m_prepayOrder;
    std::size_t m_nextRate = 0;
    std::size_t m_nextPrepay = 0;
    std::vector<std::size_t> m_startingChanges;
    std::optional<PartRun> (*m_parts)[2] = nullptr;
};

// The scenario over the plain plan of the calculator's loan.
// commercialPayment() gives the calculator's monthly payment of the whole
// loan at its own rate, asked only when the commercial part is that loan.
template <typename PaymentFn>
ScenarioPlan MakeScenarioPlan(RepaymentPlan plain, const LoanScenario& scenario, PaymentFn commercialPayment) {
    ScenarioPlan out;
    out.plain = std::move(plain);
    const RepaymentPlan& base = out.plain;
    if (base.problem != PlanProblem::None) {
        out.fault = {ScenarioProblem::Loan, base.problem};
        return out;
    }
    out.fault = CheckScenario(scenario, base.loan);
    if (out.fault.problem != ScenarioProblem::None) {
        return out;
    }
    if (scenario.IsPlain()) {
        out.commercial = base;
        out.combined = base;
        out.comparison = Compare(base, base);
        return out;
    }

    const Fen fund = RoundToFen(scenario.fundAmount);
    const Fen amounts[2] = {base.loan - fund, fund};
    double startRates[2] = {base.annualRatePercent, scenario.fundRatePercent};
    ScenarioRun run(scenario, out);
    run.TakeStartingRates(amounts, startRates);

    // Each part starts as a plan of its own: equal installments pay the
    // calculator's payment for the part, rounded.
    std::optional<PartRun> parts[2];
    for (const int p : {0, 1}) {
        if (amounts[p] == 0) {
            continue;
        }
        PrincipalRule rule{false, DivideRounded(amounts[p], base.months)};
        if (base.method == RepaymentMethod::EqualInstallment && startRates[p] * kOneTwelveHundredth != 0) {
            const bool wholeLoan = p == 0 && fund == 0 && startRates[0] == base.annualRatePercent;
            const double yuan = static_cast<double>(amounts[p]) / 100;
            const double payment = wholeLoan
                                       ? commercialPayment()
                                       : ComputeEqualInstallment(yuan, startRates[p], base.termYears).monthlyPayment;
            if (!(payment >= 0 && payment < static_cast<double>(kMaxPlanFen / 100))) {
                out.fault = p == 0 ? ScenarioFault{ScenarioProblem::Loan, PlanProblem::TooLarge}
                                   : ScenarioFault{ScenarioProblem::RateTooLarge};
                out.applied.clear();
                out.ignored.clear();
                return out;
            }
            rule = PrincipalRule{true, RoundToFen(payment)};
        }
        parts[p].emplace(base.method, amounts[p], startRates[p], base.months, rule);
    }
    run.Run(parts, base.months);

    for (const int p : {0, 1}) {
        RepaymentPlan& plan = p == 0 ? out.commercial : out.fund;
        plan = parts[p] ? parts[p]->TakePlan(base, amounts[p], startRates[p])
                        : PartRun::PlanLike(base, amounts[p], startRates[p]);
    }
    out.combined = PartRun::PlanLike(base, base.loan, startRates[0]);
    out.combined.rows = AddRows(out.commercial.rows, out.fund.rows);
    for (const RepaymentPlan* part : {&out.commercial, &out.fund}) {
        out.combined.totals.payments += part->totals.payments;
        out.combined.totals.principal += part->totals.principal;
        out.combined.totals.interest += part->totals.interest;
    }
    out.comparison = Compare(base, out.combined);
    return out;
}

}  // namespace

ScenarioPlan ComputeScenarioPlan(RepaymentMethod method, double loanAmount, double annualRatePercent, double termYears,
                                 const LoanScenario& scenario) {
    return MakeScenarioPlan(ComputeRepaymentPlan(method, loanAmount, annualRatePercent, termYears), scenario, [&] {
        return ComputeEqualInstallment(loanAmount, annualRatePercent, termYears).monthlyPayment;
    });
}

ScenarioComparison CompareWithPlain(const RepaymentPlan& plain, const RepaymentPlan& scenario) {
    return Compare(plain, scenario);
}

ScenarioPlan ComputeScenarioPlan(const RecalcOutcome& outcome, const LoanScenario& scenario) {
    const LoanInputs& in = outcome.inputs;
    const double loanAmount = outcome.amounts.loanAmount;
    return MakeScenarioPlan(ComputeRepaymentPlan(outcome), scenario, [&] {
        return outcome.installment ? outcome.installment->monthlyPayment
                                   : ComputeEqualInstallment(loanAmount, in.d_lilv, in.d_nianxian).monthlyPayment;
    });
}

}  // namespace loan

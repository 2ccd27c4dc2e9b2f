#include "core/plan.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/amount_text.h"
#include "core/installment.h"
#include "core/plan_rules.h"
#include "core/recalculate.h"

namespace loan {
namespace {

using Wide = ExactDouble::Wide;

constexpr Fen kFenPerYuan = 100;

struct MonthRows {
    std::vector<PlanRow> rows;
    PlanTotals totals;
};

// The month loop. Each month charges interest on the balance owed, then
// repays the principal the rule asks for, never more than is owed and all of
// it in the last month; the loop ends as soon as nothing is owed.
MonthRows RepayMonthly(Fen loan, double monthlyRate, int months, const PrincipalRule& rule) {
    const ExactDouble rate(monthlyRate);
    MonthRows out;
    // Rows written in place and cut to the months used afterwards: a
    // push_back would reload the vector's end from memory every month.
    out.rows.resize(static_cast<std::size_t>(months));
    PlanRow* row = out.rows.data();
    PlanTotals totals;
    Fen balance = loan;
    for (int month = 1; month <= months && balance > 0; ++month) {
        const Fen interest = MonthInterest(balance, rate);
        Fen principal = rule.Due(interest);
        // A branch rather than a select: only the last month or two take it,
        // and it keeps the step from one month's balance to the next short.
        if (principal >= balance || month == months) [[unlikely]] {
            principal = balance;
        }
        balance -= principal;
        *row++ = PlanRow{month, principal + interest, principal, interest, balance};
        totals.principal += principal;
        totals.interest += interest;
    }
    out.rows.resize(static_cast<std::size_t>(row - out.rows.data()));
    totals.payments = totals.principal + totals.interest;
    out.totals = totals;
    return out;
}

// The plan; calculatorPayment() gives the calculator's monthly payment in 元
// and is asked only for equal installments at a rate above zero.
template <typename PaymentFn>
RepaymentPlan MakePlan(RepaymentMethod method, double loanAmount, double annualRatePercent, double termYears,
                       PaymentFn calculatorPayment) {
    RepaymentPlan plan;
    plan.method = method;
    plan.annualRatePercent = annualRatePercent;
    plan.termYears = termYears;
    const auto refuse = [&plan](PlanProblem problem) {
        plan.problem = problem;
        return plan;
    };

    if (!std::isfinite(loanAmount) || !std::isfinite(annualRatePercent) || std::isnan(termYears)) {
        return refuse(PlanProblem::NotFinite);
    }
    const Fen loan = RoundToFen(loanAmount);
    if (loan <= 0) {
        return refuse(PlanProblem::NoLoan);
    }
    if (annualRatePercent < 0) {
        return refuse(PlanProblem::NegativeRate);
    }
    const double termMonths = termYears * 12;
    if (!(termMonths >= 1)) {
        return refuse(PlanProblem::TermTooShort);
    }
    const double monthlyRate = annualRatePercent * kOneTwelveHundredth;
    // Bounds every row: no balance exceeds the loan, no interest the loan's.
    if (!(static_cast<double>(loan) * (1 + monthlyRate) < static_cast<double>(kMaxPlanFen))) {
        return refuse(PlanProblem::TooLarge);
    }
    const int months = MonthPasses(termMonths);

    PrincipalRule rule{false, DivideRounded(loan, months)};
    if (method == RepaymentMethod::EqualInstallment && monthlyRate != 0) {
        const double payment = calculatorPayment();
        if (!(payment >= 0 && payment < static_cast<double>(kMaxPlanFen / kFenPerYuan))) {
            return refuse(PlanProblem::TooLarge);
        }
        rule = PrincipalRule{true, RoundToFen(payment)};
    }

    plan.loan = loan;
    plan.months = months;
    MonthRows repaid = RepayMonthly(loan, monthlyRate, months, rule);
    plan.rows = std::move(repaid.rows);
    plan.totals = repaid.totals;
    return plan;
}

}  // namespace

Fen RoundToFen(double yuan) {
    if (std::isnan(yuan)) {
        return 0;
    }
    // Beyond 2^57 元 the 分 are far outside 64 bits; below it they fit in 128.
    constexpr double kHuge = 0x1p57;
    constexpr Fen kMax = std::numeric_limits<Fen>::max();
    constexpr Fen kMin = std::numeric_limits<Fen>::min();
    if (!(std::fabs(yuan) < kHuge)) {
        return yuan < 0 ? kMin : kMax;
    }
    const ExactDouble exact(yuan);
    const Wide magnitude = exact.NearestMagnitude(kFenPerYuan);
    if (exact.IsNegative()) {
        return magnitude >= Wide{1} << 63 ? kMin : -static_cast<Fen>(magnitude);
    }
    return magnitude > Wide{static_cast<std::uint64_t>(kMax)} ? kMax : static_cast<Fen>(magnitude);
}

std::string FenText(Fen amount) {
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::uint64_t yuan = magnitude / kFenPerYuan;
    const auto fen = static_cast<unsigned>(magnitude % kFenPerYuan);
    // A sign, the 17 digits of the most 元 64 bits hold, the point and two decimals.
    char buffer[24];
    char* p = buffer;
    if (amount < 0) {
        *p++ = '-';
    }
    p = std::to_chars(p, buffer + sizeof buffer, yuan).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + fen / 10);
    *p++ = static_cast<char>('0' + fen % 10);
    return std::string(buffer, p);
}

std::string FenAmountText(Fen amount) { return GroupAmount(FenText(amount)); }

const char* PlanProblemText(PlanProblem problem) {
    switch (problem) {
        case PlanProblem::None:
            return "";
        case PlanProblem::NotFinite:
            return "贷款金额、利率或年限不是有效的数字";
        case PlanProblem::NoLoan:
            return "贷款金额为零或负数";
        case PlanProblem::NegativeRate:
            return "利率不能为负数";
        case PlanProblem::TermTooShort:
            return "贷款年限不足一个月";
        case PlanProblem::TooLarge:
            return "贷款金额过大，无法列出还款计划";
    }
    return "";
}

RepaymentPlan ComputeRepaymentPlan(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                   double termYears) {
    return MakePlan(method, loanAmount, annualRatePercent, termYears,
                    [&] { return ComputeEqualInstallment(loanAmount, annualRatePercent, termYears).monthlyPayment; });
}

RepaymentPlan ComputeRepaymentPlan(const RecalcOutcome& outcome) {
    const LoanInputs& in = outcome.inputs;
    const double loanAmount = outcome.amounts.loanAmount;
    return MakePlan(in.method, loanAmount, in.d_lilv, in.d_nianxian, [&] {
        return outcome.installment ? outcome.installment->monthlyPayment
                                   : ComputeEqualInstallment(loanAmount, in.d_lilv, in.d_nianxian).monthlyPayment;
    });
}

}  // namespace loan

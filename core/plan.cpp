#include "core/plan.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/amount_text.h"
#include "core/installment.h"
#include "core/recalculate.h"

namespace loan {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr Fen kFenPerYuan = 100;

// The one rounding of the plan: the nearest whole number to the exact product
// value x factor, halves away from zero, as a magnitude and a sign. Exact
// because a double is a whole significand below 2^53 times a power of two, and
// the significand times a 64-bit factor fits in 128 bits. The caller keeps
// |value x factor| below 2^64 for a non-negative exponent.
struct Nearest {
    Wide magnitude;
    bool negative;
};

Nearest NearestWhole(double value, std::uint64_t factor) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = significand x 2^exponent; subnormals have no hidden bit.
    const std::uint64_t significand = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (field == 0 ? 1 : field) - 1075;

    const Wide product = Wide{significand} * factor;
    if (product == 0) {
        return {0, negative};
    }
    if (exponent >= 0) {
        return {product << exponent, negative};
    }
    const int shift = -exponent;
    if (shift >= 128) {
        return {0, negative};  // the product is below 2^117: far less than a half
    }
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    return {rest >= half ? whole + 1 : whole, negative};
}

// A month's interest on what is owed: owed x monthlyRate, rounded. The plan
// keeps owed x monthlyRate below kMaxPlanFen.
Fen MonthInterest(Fen owed, double monthlyRate) {
    return static_cast<Fen>(NearestWhole(monthlyRate, static_cast<std::uint64_t>(owed)).magnitude);
}

// amount / parts to the nearest whole 分, halves up; both positive.
Fen DivideRounded(Fen amount, Fen parts) { return (2 * amount + parts) / (2 * parts); }

// What a month repays of the principal, before the balance bounds it: a fixed
// part, or what the interest leaves of a fixed installment (never below 0).
struct PrincipalRule {
    bool fromInstallment = false;
    Fen amount = 0;  // the installment, or the principal part

    Fen Due(Fen interest) const { return fromInstallment ? std::max<Fen>(amount - interest, 0) : amount; }
};

// The month loop. Each month charges interest on the balance owed, then
// repays the principal the rule asks for, never more than is owed and all of
// it in the last month; the loop ends as soon as nothing is owed.
std::vector<PlanRow> RepayMonthly(Fen loan, double monthlyRate, int months, const PrincipalRule& rule) {
    std::vector<PlanRow> rows;
    rows.reserve(static_cast<std::size_t>(months));
    Fen balance = loan;
    for (int month = 1; month <= months && balance > 0; ++month) {
        const Fen interest = MonthInterest(balance, monthlyRate);
        const Fen principal = month == months ? balance : std::min(balance, rule.Due(interest));
        balance -= principal;
        rows.push_back(PlanRow{month, principal + interest, principal, interest, balance});
    }
    return rows;
}

PlanTotals SumRows(const std::vector<PlanRow>& rows) {
    PlanTotals totals;
    for (const PlanRow& row : rows) {
        totals.payments += row.payment;
        totals.principal += row.principal;
        totals.interest += row.interest;
    }
    return totals;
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
    plan.rows = RepayMonthly(loan, monthlyRate, months, rule);
    plan.totals = SumRows(plan.rows);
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
    const Nearest fen = NearestWhole(yuan, kFenPerYuan);
    const Wide limit = fen.negative ? Wide{1} << 63 : Wide{static_cast<std::uint64_t>(kMax)};
    if (fen.magnitude >= limit) {
        return fen.negative ? kMin : kMax;
    }
    const auto magnitude = static_cast<Fen>(fen.magnitude);
    return fen.negative ? -magnitude : magnitude;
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

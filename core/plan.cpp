#include "core/plan.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/amount_text.h"
#include "core/installment.h"
#include "core/recalculate.h"

namespace loan {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr Fen kFenPerYuan = 100;

// The one rounding of the plan: the nearest whole number to the exact product
// of a double and a whole number, halves away from zero. A double is
// sign x significand x 2^exponent with a whole significand below 2^53; times a
// 64-bit whole number that fits in 128 bits, so the rounding is exact. The
// double is taken apart once, for a month loop that rounds with one rate.
class ExactDouble {
public:
    explicit ExactDouble(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        m_negative = (bits >> 63) != 0;
        const int field = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        m_significand = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);  // subnormals: no hidden bit
        const int exponent = (field == 0 ? 1 : field) - 1075;
        if (exponent >= 0) {
            m_scale = exponent;
            return;
        }
        m_shift = -exponent;
        if (m_shift > kMaxShift) {
            m_significand = 0;  // any 64-bit multiple stays below a half
            m_shift = 64;
        }
        // A fraction below 1 moves its significand up to a shift of 64, so that
        // the month loop's rounding takes the product's high half.
        while (m_shift < 64 && m_significand < std::uint64_t{1} << 63) {
            m_significand <<= 1;
            ++m_shift;
        }
        m_half = Wide{1} << (m_shift - 1);
    }

    bool IsNegative() const { return m_negative; }

    // The magnitude of the nearest whole number to |value| x factor, for a
    // factor below 2^63. For a whole-number value the caller keeps the
    // product below 2^64.
    Wide NearestMagnitude(std::uint64_t factor) const {
        const Wide product = Wide{m_significand} * factor;
        if (m_shift >= 64) {
            const auto high = static_cast<std::uint64_t>((product + m_half) >> 64);
            return high >> (m_shift - 64);
        }
        return m_shift == 0 ? product << m_scale : (product + m_half) >> m_shift;
    }

private:
    static constexpr int kMaxShift = 127;

    std::uint64_t m_significand = 0;
    int m_scale = 0;  // a whole-number value: significand x 2^m_scale
    int m_shift = 0;  // a fraction: significand / 2^m_shift, rounded by adding m_half first
    Wide m_half = 0;
    bool m_negative = false;
};

// A month's interest on what is owed: owed x the monthly rate, rounded. The
// plan keeps it below kMaxPlanFen.
Fen MonthInterest(Fen owed, const ExactDouble& monthlyRate) {
    return static_cast<Fen>(monthlyRate.NearestMagnitude(static_cast<std::uint64_t>(owed)));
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

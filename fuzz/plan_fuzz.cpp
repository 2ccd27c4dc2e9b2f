// Fuzzes the repayment plan and aborts when a plan breaks what its readers
// rely on: every row adds up, the balance never rises, the principal adds up
// to the loan, the last balance is 0, no more rows than the bounded months,
// and every amount text is a plain two-decimal number; and when a figure is
// not the one its rule gives, computed here once more the plain way: the
// loan from the input, each month's interest from the balance and the rate,
// the installment from the annuity, the principal part from the loan and the
// months, and a refusal only for the input the rules refuse.
//
// Input: the first byte holds the method (bit 0 set: equal principal) and how
// the rest reads (bit 1 set: the loan, the rate and the term as three raw
// 8-byte doubles, so that NaN, infinities and every bit pattern come in;
// clear: three texts split at '\n', read as the calculator reads its boxes,
// the last taking the rest of the input). Missing values are 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/installment.h"
#include "core/loan_inputs.h"
#include "core/plan.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/invariant.h"
#include "fuzz/plan_invariants.h"

namespace {

using fuzzcheck::AnnuityFen;
using fuzzcheck::Check;
using fuzzcheck::CheckAmountText;
using fuzzcheck::CheckInterest;
using fuzzcheck::CheckPlan;
using fuzzcheck::MonthlyRate;
using fuzzcheck::PlainFen;
using fuzzcheck::PlainShare;

struct PlanInputs {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    double values[3] = {0, 0, 0};  // loan, yearly rate, term in years
};

PlanInputs Read(const std::uint8_t* data, std::size_t size) {
    PlanInputs in;
    const std::optional<fuzzcheck::InputHead> head = fuzzcheck::ReadHead(data, size);
    if (!head) {
        return in;
    }
    in.method = head->method;
    if (head->raw) {
        for (std::size_t i = 0; i < 3 && size >= sizeof(double) * (i + 1); ++i) {
            std::memcpy(&in.values[i], data + sizeof(double) * i, sizeof(double));
        }
        return in;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t end = i == 2 ? rest.size() : rest.find('\n');
        in.values[i] = loan::ParseNumber(rest.substr(0, end));
        rest = end == std::string_view::npos || end == rest.size() ? std::string_view() : rest.substr(end + 1);
    }
    return in;
}

constexpr double kMaxFen = 0x1p51;  // no amount of a plan reaches 2^51 分

// The first rule the inputs break, in the rules' order, or none.
loan::PlanProblem PlainProblem(const PlanInputs& in) {
    const double loanYuan = in.values[0], rate = in.values[1], years = in.values[2];
    if (!std::isfinite(loanYuan) || !std::isfinite(rate) || std::isnan(years)) {
        return loan::PlanProblem::NotFinite;
    }
    if (loanYuan <= 0 || (loanYuan < 1 && PlainFen(loanYuan) <= 0)) {  // rounds to 0.00 or below
        return loan::PlanProblem::NoLoan;
    }
    if (rate < 0) {
        return loan::PlanProblem::NegativeRate;
    }
    if (!(years * 12 >= 1)) {
        return loan::PlanProblem::TermTooShort;
    }
    const double r = MonthlyRate(rate);
    const long double fen = std::round(static_cast<long double>(loanYuan) * 100);  // exact, halves away from zero
    if (!(static_cast<double>(fen) * (1 + r) < kMaxFen)) {
        return loan::PlanProblem::TooLarge;
    }
    if (in.method == loan::RepaymentMethod::EqualInstallment && r != 0) {
        const double payment = loan::ComputeEqualInstallment(loanYuan, rate, years).monthlyPayment;
        if (!(payment >= 0 && payment < kMaxFen / 100)) {
            return loan::PlanProblem::TooLarge;
        }
    }
    return loan::PlanProblem::None;
}

void CheckFigures(const loan::RepaymentPlan& plan, const PlanInputs& in) {
    Check(plan.problem == PlainProblem(in), "a plan refused, or made, against the rules");
    if (plan.problem != loan::PlanProblem::None) {
        return;
    }
    const double loanYuan = in.values[0], rate = in.values[1], years = in.values[2];
    Check(plan.loan == PlainFen(loanYuan), "a plan's loan that is not the input's, rounded");
    const double months = years * 12;
    const int n = months >= 1212 ? 1212 : static_cast<int>(std::ceil(months));
    Check(plan.months == n, "a plan over another number of months");
    const double r = MonthlyRate(rate);

    // What a month repays before the balance bounds it.
    const bool annuity = in.method == loan::RepaymentMethod::EqualInstallment && r != 0;
    loan::Fen installment = 0;
    if (annuity) {
        const loan::PlanRow& first = plan.rows.front();
        installment = first.principal < plan.loan && first.principal > 0 ? first.payment : -1;
        const long double exact = AnnuityFen(loanYuan, r, n);
        if (installment >= 0 && std::isfinite(exact)) {
            Check(std::fabs(static_cast<long double>(installment) - exact) <= 0.5L + exact * 1e-11L,
                  "an installment that is not the annuity of the loan");
        }
    }
    const loan::Fen share = PlainShare(plan.loan, n);
    loan::Fen owed = plan.loan;
    for (const loan::PlanRow& row : plan.rows) {
        CheckInterest(owed, r, row.interest);
        const bool last = row.balance == 0;
        if (!last) {
            if (!annuity) {
                Check(row.principal == share, "a principal part that is not the loan's share of the months");
            } else if (installment >= 0) {
                Check(row.payment == std::max(installment, row.interest), "a month that does not pay the installment");
            }
        }
        owed = row.balance;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlanInputs in = Read(data, size);
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(in.method, in.values[0], in.values[1], in.values[2]);
    CheckPlan(plan);
    CheckFigures(plan, in);
    CheckAmountText(loan::RoundToFen(in.values[0]));
    return 0;
}

// Equal installments: the same payment every month.
#pragma once

#include "core/wide_float.h"

namespace loan {

// The double nearest to 1/1200; the monthly rate is the annual percentage times it.
inline constexpr double kOneTwelveHundredth = 0.0008333333333333334;

// No month loop makes more passes than this. The term box's limit lets through
// terms below 101 years, at most 1212 months; a longer term (only reachable
// through an exponent in a stored or pasted text) is counted as 1212 months.
inline constexpr int kMaxMonthPasses = 1212;

// The passes of a month loop over k = 0, 1, 2, ... while k < months: one for
// each whole number below months, none for months <= 0 or NaN, and at most
// kMaxMonthPasses.
constexpr int MonthPasses(double months) {
    if (!(months > 0)) {
        return 0;
    }
    if (!(months < kMaxMonthPasses)) {
        return kMaxMonthPasses;
    }
    const int whole = static_cast<int>(months);  // 0 <= months < 1212: exact and in range
    return static_cast<double>(whole) < months ? whole + 1 : whole;
}

struct InstallmentResult {
    double monthlyFactor = 0;
    double months = 0;
    double monthlyPayment = 0;
    double totalRepaid = 0;
    double interest = 0;
};

// loan * factor^n / (1 + factor + ... + factor^(n-1)), summed term by term with
// a wide exponent; n is the smallest whole number not below months (none when
// months <= 0, giving loan / 0).
WideFloat AnnuityPayment(double loan, double factor, double months);

InstallmentResult ComputeEqualInstallment(double loanAmount, double annualRatePercent, double termYears);

}  // namespace loan

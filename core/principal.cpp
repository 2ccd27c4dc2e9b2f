/*
 * Computes the equal principal repayment in doubles, with no rounding to whole 分 between months,
 * and formats its payment entries.
 */
#include "core/principal.h"

#include "core/amount_text.h"
#include "core/installment.h"

namespace loan {

// For 120000 over one year at a monthly rate of 0.01 the principal part is 10000: month 1 pays
// 1200 + 10000, month 2 pays 1100 + 10000.
EqualPrincipalSchedule ComputeEqualPrincipal(double loanAmount, double annualRatePercent, double termYears) {
    EqualPrincipalSchedule out;
    const double L = loanAmount;
    out.monthlyRate = annualRatePercent * kOneTwelveHundredth;
    out.months = termYears * 12.0;
    out.principalPart = L / out.months;  // never used when months <= 0
    const double r = out.monthlyRate;
    const double n = out.months;
    const double P = out.principalPart;
    // One payment for each k = 0, 1, ... below n, written straight into place.
    const int passes = MonthPasses(n);
    out.payments.resize(static_cast<std::size_t>(passes));
    double* const payments = out.payments.data();
    double S = 0;
    double k = 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Taken afresh from k each month, not by subtracting from the last balance, so rounding
        // errors do not pile up from month to month.
        const double repaidSoFar = P * k;
        const double balance = L - repaidSoFar;
        const double interest = balance * r;
        const double payment = interest + P;
        payments[pass] = payment;
        S = S + payment;
        k = k + 1;
    }
    out.totalRepaid = S;
    out.interest = S - L;
    return out;
}

std::string ScheduleEntryText(int month, double payment) { return NumberedAmountText(month, 3, payment); }

void ScheduleEntryText(int month, double payment, std::string& text) { NumberedAmountText(month, 3, payment, text); }

}  // namespace loan

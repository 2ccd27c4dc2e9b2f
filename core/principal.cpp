#include "core/principal.h"

#include "core/amount_text.h"
#include "core/installment.h"

namespace loan {

EqualPrincipalSchedule ComputeEqualPrincipal(double loanAmount, double annualRatePercent, double termYears) {
    EqualPrincipalSchedule out;
    const double L = loanAmount;
    out.monthlyRate = annualRatePercent * kOneTwelveHundredth;
    out.months = termYears * 12.0;
    out.principalPart = L / out.months;  // never used when months <= 0
    const double r = out.monthlyRate;
    const double n = out.months;
    const double P = out.principalPart;
    double S = 0;
    double k = 0;
    if (n > 0) {
        for (int pass = 0; pass < kMaxMonthPasses && k < n; ++pass) {
            const double repaidSoFar = P * k;
            const double balance = L - repaidSoFar;
            const double interest = balance * r;
            const double payment = interest + P;
            out.payments.push_back(payment);
            S = S + payment;
            k = k + 1;
        }
    }
    out.totalRepaid = S;
    out.interest = S - L;
    return out;
}

std::string ScheduleEntryText(int month, double payment) {
    return FormatInt(month, 3) + "=" + GroupAmount(FormatFixed(payment, 2)) + " 元";
}

}  // namespace loan

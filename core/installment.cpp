#include "core/installment.h"

#include <bit>
#include <cstdint>

namespace loan {

static_assert(std::bit_cast<std::uint64_t>(kOneTwelveHundredth) == 0x3F4B4E81B4E81B4F);

WideFloat AnnuityPayment(double loan, double factor, double months) {
    WideFloat sum(0.0);
    WideFloat power(1.0);
    const WideFloat step(factor);
    if (0 < months) {
        int i = 0;
        do {
            sum = sum + power;
            power = power * step;
            ++i;
        } while (i < kMaxMonthPasses && static_cast<double>(i) < months);
    }
    const WideFloat product = power * WideFloat(loan);
    return product / sum;
}

InstallmentResult ComputeEqualInstallment(double loanAmount, double annualRatePercent, double termYears) {
    InstallmentResult out;
    const double monthlyRate = annualRatePercent * kOneTwelveHundredth;
    out.monthlyFactor = monthlyRate + 1;
    out.months = termYears * 12;
    out.monthlyPayment = AnnuityPayment(loanAmount, out.monthlyFactor, out.months).ToDouble();
    out.totalRepaid = out.monthlyPayment * out.months;
    out.interest = out.totalRepaid - loanAmount;
    return out;
}

}  // namespace loan

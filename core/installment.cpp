#include "core/installment.h"

#include <bit>
#include <cstdint>

namespace loan {

static_assert(std::bit_cast<std::uint64_t>(kOneTwelveHundredth) == 0x3F4B4E81B4E81B4F);

namespace {

// While every value stays a normal double, double arithmetic rounds exactly as
// WideFloat does. With a factor in [1, 2^20) the power and the sum only grow,
// and a power below 2^1000 keeps both far from the top of the double range
// (the sum of at most 1212 such powers stays below 2^1011).
constexpr double kPlainFactorLimit = 0x1p20;
constexpr double kPlainPowerLimit = 0x1p1000;

}  // namespace

WideFloat AnnuityPayment(double loan, double factor, double months) {
    double plainSum = 0;
    double plainPower = 1;
    int i = 0;
    const auto more = [&i, months] { return i < kMaxMonthPasses && static_cast<double>(i) < months; };
    if (0 < months && factor >= 1 && factor < kPlainFactorLimit) {
        do {
            plainSum = plainSum + plainPower;
            plainPower = plainPower * factor;
            ++i;
        } while (plainPower < kPlainPowerLimit && more());
    }
    // The rest of the passes, if any, with the wide exponent: all of them for
    // any other factor, and for a power that has grown past the limit.
    WideFloat sum(plainSum);
    WideFloat power(plainPower);
    const WideFloat step(factor);
    if (0 < months && (i == 0 || more())) {
        do {
            sum = sum + power;
            power = power * step;
            ++i;
        } while (more());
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

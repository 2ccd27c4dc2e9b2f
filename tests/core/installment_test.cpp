#include "core/installment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::Bits;
using testing::Sig12;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(InstallmentTest, OneTwelveHundredthIsTheNearestDouble) {
    EXPECT_EQ(Bits(kOneTwelveHundredth), 0x3F4B4E81B4E81B4Fu);
}

TEST(MonthPassesTest, OnePassForEachWholeNumberBelowTheMonths) {
    struct Case {
        double months;
        int passes;
    };
    const Case cases[] = {
        {0, 0},       {-0.0, 0},      {-1, 0},      {std::nan(""), 0}, {-kInf, 0},    {4.9406564584124654e-324, 1},
        {0.5, 1},     {1, 1},         {1.5, 2},     {12, 12},          {12.6, 13},    {1199.88, 1200},
        {1200, 1200}, {1211.5, 1212}, {1212, 1212}, {1212.5, 1212},    {1e300, 1212}, {kInf, 1212},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthPasses(c.months), c.passes) << c.months;
    }
    static_assert(MonthPasses(240) == 240);
}

// The loop of the annuity in plain doubles, rescaled by an exact power of two
// whenever the power grows large, so that it never overflows and every
// operation rounds as it would with an unbounded exponent.
double ReferencePayment(double loan, double factor, double months) {
    double sum = 0;
    double power = 1;
    if (0 < months) {
        int i = 0;
        do {
            sum = sum + power;
            power = power * factor;
            ++i;
            if (std::fabs(power) > 0x1p600) {
                sum *= 0x1p-600;
                power *= 0x1p-600;
            }
        } while (i < 1212 && i < months);
    }
    return power * loan / sum;
}

struct InstallmentCase {
    double loan, rate, years;
    double months, payment, totalRepaid, interest;  // to twelve significant digits
};

constexpr InstallmentCase kInstallmentCases[] = {
    {350000, 6, 20, 240, 2507.50870467, 601802.089122, 251802.089122},
    {350000, 6, 12.5, 150, 3322.25991895, 498338.987842, 148338.987842},
    {350000, 6, 12.3, 147.6, 3352.45481991, 494822.331419, 144822.331419},
    {350000, 6, 0.01, 0.12, 351750.000000, 42210.0000000, -307790.000000},
    {350000, 1000, 100, 1200, 291666.666667, 350000000.000, 349650000.000},
};

TEST(InstallmentTest, WorkedExamples) {
    for (const auto& c : kInstallmentCases) {
        const InstallmentResult r = ComputeEqualInstallment(c.loan, c.rate, c.years);
        EXPECT_EQ(Sig12(r.months), Sig12(c.months)) << c.rate << " " << c.years;
        EXPECT_EQ(Sig12(r.monthlyPayment), Sig12(c.payment)) << c.rate << " " << c.years;
        EXPECT_EQ(Sig12(r.totalRepaid), Sig12(c.totalRepaid)) << c.rate << " " << c.years;
        EXPECT_EQ(Sig12(r.interest), Sig12(c.interest)) << c.rate << " " << c.years;
    }
}

TEST(InstallmentTest, ExactValuesOfTheExamples) {
    const InstallmentResult r = ComputeEqualInstallment(350000, 6, 20);
    EXPECT_EQ(Bits(r.monthlyFactor), Bits(1.005));
    EXPECT_EQ(r.months, 240);

    const InstallmentResult zero = ComputeEqualInstallment(350000, 0, 20);
    EXPECT_EQ(zero.monthlyFactor, 1);
    EXPECT_EQ(Bits(zero.monthlyPayment), Bits(350000.0 / 240));
    EXPECT_EQ(zero.totalRepaid, 350000);
    EXPECT_EQ(Bits(zero.interest), Bits(0.0));

    // 12.3 * 12 is 147.60000000000002; the loop takes 148 payments while the
    // total multiplies by the fractional count.
    const InstallmentResult fractional = ComputeEqualInstallment(350000, 6, 12.3);
    const double payment148 = ReferencePayment(350000, 1.005, 148);
    EXPECT_EQ(Bits(fractional.months), Bits(147.60000000000002));
    EXPECT_EQ(Bits(fractional.monthlyPayment), Bits(payment148));
    EXPECT_EQ(Bits(fractional.totalRepaid), Bits(payment148 * 147.60000000000002));

    const InstallmentResult oneMonth = ComputeEqualInstallment(350000, 6, 0.01);
    EXPECT_EQ(Bits(oneMonth.monthlyPayment), Bits(350000 * 1.005));
}

TEST(InstallmentTest, HighRateOverLongTermStaysFinite) {
    const InstallmentResult r = ComputeEqualInstallment(350000, 1000, 100);
    EXPECT_EQ(Bits(r.monthlyFactor), Bits(1000 * kOneTwelveHundredth + 1));
    EXPECT_TRUE(std::isfinite(r.monthlyPayment));
    EXPECT_EQ(Sig12(r.monthlyPayment), "291666.666667");
    // The same loop in plain doubles overflows to inf / inf.
    double power = 1;
    double sum = 0;
    for (int i = 0; i < 1200; ++i) {
        sum += power;
        power *= r.monthlyFactor;
    }
    EXPECT_TRUE(std::isnan(power * 350000 / sum));
}

TEST(InstallmentTest, AnnuityAgreesWithTheLoopInDoublesOnRandomLoans) {
    std::mt19937_64 rng(1212);
    std::uniform_real_distribution<double> loan(-1e7, 1e9);
    std::uniform_real_distribution<double> rate(-50, 1500);
    std::uniform_real_distribution<double> months(0, 1300);
    for (int i = 0; i < 3000; ++i) {
        const double l = loan(rng);
        const double f = rate(rng) * kOneTwelveHundredth + 1;
        const double m = (i % 2 == 0) ? std::floor(months(rng)) : months(rng);
        ASSERT_EQ(Bits(AnnuityPayment(l, f, m).ToDouble()), Bits(ReferencePayment(l, f, m)))
            << l << " " << f << " " << m;
    }
}

// The loop runs on plain doubles while the power stays below 2^1000 and goes
// on with the wide exponent after: the hand-over must not change a bit.
TEST(InstallmentTest, AnnuityHandOverToTheWideExponentKeepsEveryBit) {
    struct Case {
        double factor, months;
    };
    // clang-format off
    const Case cases[] = {
        {2, 999}, {2, 1000}, {2, 1001}, {2, 1002},   // the power reaches 2^1000 exactly after 1000 passes
        {2.25, 855}, {2.25, 856}, {2.25, 1212},        // 1500 %: past the limit mid-term
        {0x1p20 - 1, 60}, {0x1p20, 60}, {0x1p21, 60},  // the largest factor the double loop takes, and beyond
        {1, 1212}, {1 + 0x1p-52, 1212}, {0.999, 1212}, {0.5, 1212},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(AnnuityPayment(350000, c.factor, c.months).ToDouble()),
                  Bits(ReferencePayment(350000, c.factor, c.months)))
            << c.factor << " " << c.months;
    }
}

TEST(InstallmentTest, NoMonthsDividesByZero) {
    struct Case {
        double loan, years;
        bool nanPayment;
        double payment;
    };
    const Case cases[] = {
        {350000, 0, false, kInf}, {-350000, 0, false, -kInf}, {0, 0, true, 0}, {350000, -3, false, kInf}};
    for (const auto& c : cases) {
        const InstallmentResult r = ComputeEqualInstallment(c.loan, 6, c.years);
        if (c.nanPayment) {
            EXPECT_TRUE(std::isnan(r.monthlyPayment)) << c.loan << " " << c.years;
        } else {
            EXPECT_EQ(r.monthlyPayment, c.payment) << c.loan << " " << c.years;
        }
        if (c.years == 0) {
            EXPECT_TRUE(std::isnan(r.totalRepaid)) << c.loan;
            EXPECT_TRUE(std::isnan(r.interest)) << c.loan;
        } else {
            EXPECT_EQ(r.totalRepaid, -kInf);  // inf times a negative month count
        }
    }
    // Every input empty: 0 / 0.
    EXPECT_TRUE(std::isnan(ComputeEqualInstallment(0, 0, 0).monthlyPayment));
}

TEST(InstallmentTest, FactorOfMinusOneWithEvenCountDividesByZero) {
    // Rate -2400: the sum is 1 - 1 + 1 - ... = 0 after an even count.
    EXPECT_EQ(AnnuityPayment(1000, -1, 4).ToDouble(), kInf);
    EXPECT_EQ(Bits(AnnuityPayment(1000, -1, 3).ToDouble()), Bits(-1000.0));
}

TEST(InstallmentTest, MonthCountBeyondTheLimitCountsAsTheLimit) {
    // 1212 payments, the month count of a term just under 101 years.
    const double atLimit = ReferencePayment(350000, 1.005, 1212);
    ASSERT_NE(Bits(atLimit), Bits(ReferencePayment(350000, 1.005, 1211)));
    EXPECT_EQ(Bits(AnnuityPayment(350000, 1.005, 1212).ToDouble()), Bits(atLimit));
    EXPECT_EQ(Bits(AnnuityPayment(350000, 1.005, 1211).ToDouble()), Bits(ReferencePayment(350000, 1.005, 1211)));
    // Below 101 years: 100.99 years are 1211.88 months, 1212 payments.
    EXPECT_EQ(Bits(AnnuityPayment(350000, 1.005, 100.99 * 12).ToDouble()), Bits(atLimit));
    for (const double months : {1213.0, 1e9 * 12, 1e308 * 12, kInf}) {
        EXPECT_EQ(Bits(AnnuityPayment(350000, 1.005, months).ToDouble()), Bits(atLimit)) << months;
    }
    // A month count that is not a number makes no pass.
    EXPECT_EQ(AnnuityPayment(350000, 1.005, std::nan("")).ToDouble(), kInf);
    const InstallmentResult r = ComputeEqualInstallment(350000, 6, 1e9);
    EXPECT_EQ(Bits(r.monthlyPayment), Bits(atLimit));
    EXPECT_EQ(Bits(r.totalRepaid), Bits(atLimit * 12e9));
}

}  // namespace
}  // namespace loan

#include "core/wide_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::Bits;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

double Pow2(int k) { return std::ldexp(1.0, k); }

// A random double with the given range of binary exponents and a random sign.
double RandomDouble(std::mt19937_64& rng, int minExponent, int maxExponent) {
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    const std::uint64_t fraction = rng() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t sign = (rng() & 1) << 63;
    const auto biased = static_cast<std::uint64_t>(exponent(rng) + 1023);
    return std::bit_cast<double>(sign | (biased << 52) | fraction);
}

// The double operations whose results are normal doubles (or an exact zero)
// are the reference: there the wide type must agree bit for bit.
bool IsNormalOrZero(double value) { return value == 0 || std::fpclassify(value) == FP_NORMAL; }

enum class Op { Add, Mul, Div };

// The operation on doubles, the reference, or on the wide type.
template <typename Number>
Number Apply(Op op, Number a, Number b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
    }
    return Number();
}

TEST(WideFloatTest, RoundsLikeDoubleArithmeticOnRandomOperands) {
    std::mt19937_64 rng(20240611);
    int compared = 0;
    for (int i = 0; i < 300000; ++i) {
        const Op op = static_cast<Op>(i % 3);
        const double a = RandomDouble(rng, -500, 500);
        double b = 0;
        switch (rng() % 4) {
            case 0:  // anywhere
                b = RandomDouble(rng, -500, 500);
                break;
            case 1:  // close exponents: cancellation and carries
                b = RandomDouble(rng, std::ilogb(a) - 2, std::ilogb(a) + 2);
                break;
            case 2:  // far apart: the addition's rounding of a small addend
                b = RandomDouble(rng, std::ilogb(a) - 70, std::ilogb(a) - 45);
                break;
            default:  // a few bits only: exact results and ties
                b = std::ldexp(static_cast<double>(rng() % 16 + 1) * ((rng() & 1) ? 1 : -1),
                               std::ilogb(a) - 56 + static_cast<int>(rng() % 4));
                break;
        }
        const double expected = Apply(op, a, b);
        if (!IsNormalOrZero(expected)) {
            continue;
        }
        ++compared;
        const double actual = Apply(op, WideFloat(a), WideFloat(b)).ToDouble();
        ASSERT_EQ(Bits(actual), Bits(expected)) << a << " op" << static_cast<int>(op) << " " << b;
    }
    EXPECT_GT(compared, 250000);
}

TEST(WideFloatTest, AdditionTiesRoundToEven) {
    const double ulpOfOne = std::numeric_limits<double>::epsilon();
    struct Case {
        double a, b;
    };
    const Case cases[] = {
        {1, ulpOfOne / 2},                   // tie, even neighbour below
        {1 + ulpOfOne, ulpOfOne / 2},        // tie, even neighbour above
        {1, ulpOfOne / 2 + Pow2(-80)},       // just above the tie
        {1, -ulpOfOne / 4},                  // exact below a power of two
        {1, -ulpOfOne / 4 - Pow2(-100)},     // rounds down below a power of two
        {1, -Pow2(-60)},                     // far below, subtracted
        {1, Pow2(-60)},                      // far below, added
        {Pow2(100), -Pow2(100 - 54)},        // tie below a power of two
        {Pow2(100), -Pow2(100 - 54) * 1.5},  // above the tie below a power of two
        {1.5, -1.5},                         // exact cancellation gives +0
        {-1.5, 1.5},
        {-0.0, -0.0},
        {0.0, -0.0},
        {-0.0, 2.5},
        {3.25, 0.0},
    };
    for (const auto& c : cases) {
        const double expected = c.a + c.b;
        EXPECT_EQ(Bits((WideFloat(c.a) + WideFloat(c.b)).ToDouble()), Bits(expected)) << c.a << " + " << c.b;
        EXPECT_EQ(Bits((WideFloat(c.b) + WideFloat(c.a)).ToDouble()), Bits(expected)) << c.b << " + " << c.a;
    }
}

TEST(WideFloatTest, SpecialValuesBehaveAsInDoubleArithmetic) {
    const double values[] = {0.0, -0.0, 1.5, -3.0, kInf, -kInf, kNaN, Pow2(1000), Pow2(-1000)};
    for (const double a : values) {
        for (const double b : values) {
            for (const Op op : {Op::Add, Op::Mul, Op::Div}) {
                // Exact powers of two: results out of range are infinities or
                // zeros both ways.
                const double expected = Apply(op, a, b);
                const double actual = Apply(op, WideFloat(a), WideFloat(b)).ToDouble();
                if (std::isnan(expected)) {
                    EXPECT_TRUE(std::isnan(actual)) << a << " op" << static_cast<int>(op) << " " << b;
                } else {
                    EXPECT_EQ(Bits(actual), Bits(expected)) << a << " op" << static_cast<int>(op) << " " << b;
                }
            }
        }
    }
}

TEST(WideFloatTest, KeepsValuesBeyondTheDoubleRange) {
    const WideFloat big(1e300);
    const WideFloat huge = big * big;
    EXPECT_EQ(huge.ToDouble(), kInf);
    EXPECT_EQ((WideFloat(-1.0) * huge).ToDouble(), -kInf);
    EXPECT_EQ(Bits((huge / big).ToDouble()), Bits(1e300));
    EXPECT_EQ(Bits((huge / huge).ToDouble()), Bits(1.0));
    const WideFloat tiny = WideFloat(1e-300) * WideFloat(1e-300);
    EXPECT_EQ(tiny.ToDouble(), 0.0);
    EXPECT_FALSE(tiny.IsZero());
    // The same products scaled into range by exact powers of two.
    const double scaledTiny = (1e-300 * 0x1p500) * (1e-300 * 0x1p500);
    const double scaledHuge = (1e300 * 0x1p-500) * (1e300 * 0x1p-500);
    EXPECT_EQ(Bits((tiny * huge).ToDouble()), Bits(scaledTiny * scaledHuge));
    EXPECT_EQ((huge + huge).ToDouble(), kInf);
    EXPECT_EQ(Bits(((huge + huge) / huge).ToDouble()), Bits(2.0));
}

TEST(WideFloatTest, ScaledOperationsRoundAsTheUnscaledOnes) {
    // Operands lifted far beyond the double range by exact powers of two must
    // round exactly as the same operands in range.
    std::mt19937_64 rng(7);
    const WideFloat up = WideFloat(Pow2(1000)) * WideFloat(Pow2(1000)) * WideFloat(Pow2(1000));  // 2^3000
    const WideFloat down = WideFloat(Pow2(-1000)) * WideFloat(Pow2(-1000)) * WideFloat(Pow2(-1000));
    for (int i = 0; i < 20000; ++i) {
        const double a = RandomDouble(rng, -200, 200);
        const double b = RandomDouble(rng, -200, 200);
        const double c = RandomDouble(rng, std::ilogb(a) - 60, std::ilogb(a) + 3);
        const WideFloat wa = WideFloat(a) * up;
        const WideFloat wb = WideFloat(b) * up;
        const WideFloat wc = WideFloat(c) * up;
        ASSERT_EQ(Bits((wa * wb / up / up).ToDouble()), Bits(a * b)) << a << " * " << b;
        ASSERT_EQ(Bits((wa / wb).ToDouble()), Bits(a / b)) << a << " / " << b;
        ASSERT_EQ(Bits(((wa + wc) * down).ToDouble()), Bits(a + c)) << a << " + " << c;
        const WideFloat da = WideFloat(a) * down;
        const WideFloat dc = WideFloat(c) * down;
        ASSERT_EQ(Bits(((da + dc) * up).ToDouble()), Bits(a + c)) << a << " + " << c;
    }
}

TEST(WideFloatTest, ConversionToDoubleRoundsSubnormalsOnce) {
    // Products that are exact in 53 bits: the plain product's one rounding to
    // the subnormal grid is the reference for the conversion.
    std::mt19937_64 rng(99);
    for (int i = 0; i < 50000; ++i) {
        const double a = Pow2(-1000 - static_cast<int>(rng() % 60));
        const double b = RandomDouble(rng, -80, 10);
        const double expected = a * b;
        ASSERT_EQ(Bits((WideFloat(a) * WideFloat(b)).ToDouble()), Bits(expected)) << a << " * " << b;
    }
    struct Case {
        double quanta;  // multiples of the smallest subnormal
        double expected;
    };
    const Case cases[] = {{0.5, 0}, {0.75, 1}, {1.5, 2}, {2.5, 2}, {0.25, 0}, {-0.5, -0.0}, {-1.5, -2}};
    for (const auto& c : cases) {
        const WideFloat value = WideFloat(c.quanta) * WideFloat(Pow2(-1000)) * WideFloat(Pow2(-74));
        EXPECT_EQ(Bits(value.ToDouble()), Bits(c.expected * kMinSubnormal)) << c.quanta;
    }
    // Rounding up out of the subnormals reaches the smallest normal.
    const WideFloat nearlyNormal = WideFloat(1 - std::numeric_limits<double>::epsilon() / 2) * WideFloat(kMinNormal);
    EXPECT_EQ(Bits(nearlyNormal.ToDouble()), Bits(kMinNormal));
    // Subnormal operands are taken exactly.
    EXPECT_EQ(Bits(WideFloat(kMinSubnormal * 3).ToDouble()), Bits(kMinSubnormal * 3));
    EXPECT_EQ(Bits((WideFloat(kMinSubnormal) * WideFloat(Pow2(1000)) * WideFloat(Pow2(74))).ToDouble()), Bits(1.0));
}

}  // namespace
}  // namespace loan

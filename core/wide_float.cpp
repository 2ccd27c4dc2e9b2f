#include "core/wide_float.h"

#include <bit>
#include <cmath>
#include <utility>

namespace loan {
namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr int kExponentBias = 1023;

// Far beyond any value the loops can reach; keeps exponent sums from
// overflowing the counter.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 60;

// 2^k for k in the normal range [-1022, 1023], exactly.
double PowerOfTwo(std::int64_t k) { return std::bit_cast<double>(static_cast<std::uint64_t>(k + kExponentBias) << 52); }

int BiasedExponent(double value) { return static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7FF); }

// Splits a finite, non-zero double into a significand in [1, 2) and a power of two.
std::pair<double, std::int64_t> Split(double value) {
    std::int64_t extra = 0;
    if (BiasedExponent(value) == 0) {  // subnormal: scale into the normal range first
        value *= PowerOfTwo(64);
        extra = -64;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::int64_t exponent = BiasedExponent(value) - kExponentBias + extra;
    const double significand =
        std::bit_cast<double>((bits & (kSignBit | kFractionMask)) | (std::uint64_t{kExponentBias} << 52));
    return {significand, exponent};
}

}  // namespace

WideFloat::WideFloat(double value) {
    if (value == 0 || !std::isfinite(value)) {
        m_significand = value;
        return;
    }
    const auto [significand, exponent] = Split(value);
    m_significand = significand;
    m_exponent = exponent;
}

bool WideFloat::IsZero() const { return m_significand == 0; }

double WideFloat::ToDouble() const {
    if (m_significand == 0 || !std::isfinite(m_significand)) {
        return m_significand;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(m_significand);
    const std::uint64_t sign = bits & kSignBit;
    if (m_exponent > 1023) {
        return std::copysign(HUGE_VAL, m_significand);
    }
    if (m_exponent >= -1022) {
        return m_significand * PowerOfTwo(m_exponent);
    }
    // Subnormal result: the 53-bit significand rounded, ties to even, to a
    // multiple of 2^-1074.
    const std::uint64_t mantissa = (bits & kFractionMask) | (std::uint64_t{1} << 52);
    const std::int64_t shift = -1022 - m_exponent;  // at least 1
    if (shift > 53) {
        return std::bit_cast<double>(sign);  // below half the smallest subnormal
    }
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t rest = mantissa & ((half << 1) - 1);
    std::uint64_t quanta = mantissa >> shift;
    if (rest > half || (rest == half && (quanta & 1) != 0)) {
        ++quanta;  // may carry into the smallest normal, which the bit layout handles
    }
    return std::bit_cast<double>(sign | quanta);
}

// Builds the result of an operation on two significands: value is a finite,
// non-zero double already rounded to 53 bits, exponent the power of two it is
// scaled by.
WideFloat WideFloat::Scaled(double value, std::int64_t exponent) {
    const auto [significand, shift] = Split(value);
    WideFloat result;
    exponent += shift;
    if (exponent > kExponentLimit) {
        result.m_significand = std::copysign(HUGE_VAL, significand);
    } else if (exponent < -kExponentLimit) {
        result.m_significand = std::copysign(0.0, significand);
    } else {
        result.m_significand = significand;
        result.m_exponent = exponent;
    }
    return result;
}

// Zeros, infinities and NaN carry no exponent: the double operation on the
// significands gives the right special value.
WideFloat WideFloat::Special(double value) {
    WideFloat result;
    result.m_significand = value;
    return result;
}

bool WideFloat::IsOrdinary() const { return m_significand != 0 && std::isfinite(m_significand); }

WideFloat operator+(WideFloat a, WideFloat b) {
    if (!std::isfinite(a.m_significand) || !std::isfinite(b.m_significand)) {
        return WideFloat::Special(a.m_significand + b.m_significand);
    }
    if (a.IsZero()) {
        return b.IsZero() ? WideFloat::Special(a.m_significand + b.m_significand) : b;
    }
    if (b.IsZero()) {
        return a;
    }
    if (a.m_exponent < b.m_exponent) {
        std::swap(a, b);
    }
    const std::int64_t distance = a.m_exponent - b.m_exponent;
    if (distance > 60) {
        // b is below a quarter of a's last place, even when a is a power of two
        // and b takes away from it: the sum rounds to a.
        return a;
    }
    // b's significand scaled by 2^-distance stays a normal double, so the
    // scaling is exact and the one rounding is the addition's.
    const double sum = a.m_significand + b.m_significand * PowerOfTwo(-distance);
    if (sum == 0) {
        return WideFloat();  // exact cancellation gives +0
    }
    return WideFloat::Scaled(sum, a.m_exponent);
}

WideFloat operator*(WideFloat a, WideFloat b) {
    if (!a.IsOrdinary() || !b.IsOrdinary()) {
        return WideFloat::Special(a.m_significand * b.m_significand);
    }
    return WideFloat::Scaled(a.m_significand * b.m_significand, a.m_exponent + b.m_exponent);
}

WideFloat operator/(WideFloat a, WideFloat b) {
    if (!a.IsOrdinary() || !b.IsOrdinary()) {
        return WideFloat::Special(a.m_significand / b.m_significand);
    }
    return WideFloat::Scaled(a.m_significand / b.m_significand, a.m_exponent - b.m_exponent);
}

}  // namespace loan

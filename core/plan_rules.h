// The month rules every plan of whole 分 follows: the one rounding of the
// interest, and what a month repays of the principal. Shared by the plain
// plan and the scenario's parts, so that both charge the same 分.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/fen.h"

namespace loan {

// The one rounding of the plan: the nearest whole number to the exact product
// of a double and a whole number, halves away from zero. A double is
// sign x significand x 2^exponent with a whole significand below 2^53; times a
// 64-bit whole number that fits in 128 bits, so the rounding is exact. The
// double is taken apart once, for a month loop that rounds with one rate.
class ExactDouble {
public:
    __extension__ using Wide = unsigned __int128;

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
inline Fen MonthInterest(Fen owed, const ExactDouble& monthlyRate) {
    return static_cast<Fen>(monthlyRate.NearestMagnitude(static_cast<std::uint64_t>(owed)));
}

// amount / parts to the nearest whole 分, halves up; both positive.
inline Fen DivideRounded(Fen amount, Fen parts) { return (2 * amount + parts) / (2 * parts); }

// What a month repays of the principal, before the balance bounds it: a fixed
// part, or what the interest leaves of a fixed installment (never below 0).
struct PrincipalRule {
    bool fromInstallment = false;
    Fen amount = 0;  // the installment, or the principal part

    Fen Due(Fen interest) const { return fromInstallment ? std::max<Fen>(amount - interest, 0) : amount; }
};

}  // namespace loan

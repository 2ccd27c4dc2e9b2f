// A double significand with an exponent of its own: every operation rounds to
// 53 bits exactly as double arithmetic does, but the exponent range is wide,
// so a power beyond 1.8e308 stays finite. Bit-identical on every compiler.
#pragma once

#include <cstdint>

namespace loan {

class WideFloat {
public:
    constexpr WideFloat() = default;
    explicit WideFloat(double value);

    // Rounded to double: overflow gives an infinity, underflow rounds to
    // nearest (subnormals and zero) as a double operation would.
    double ToDouble() const;

    friend WideFloat operator+(WideFloat a, WideFloat b);
    friend WideFloat operator*(WideFloat a, WideFloat b);
    friend WideFloat operator/(WideFloat a, WideFloat b);

    bool IsZero() const;

private:
    static WideFloat Scaled(double value, std::int64_t exponent);
    static WideFloat Special(double value);
    bool IsOrdinary() const;  // finite and non-zero

    // value = m_significand * 2^m_exponent; m_significand is 0, a non-finite
    // value, or has magnitude in [1, 2).
    double m_significand = 0;
    std::int64_t m_exponent = 0;
};

}  // namespace loan

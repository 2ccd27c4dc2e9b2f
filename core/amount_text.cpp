#include "core/amount_text.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/loan_inputs.h"

namespace loan {
namespace {

// The widest fixed text of a double before its decimals: 309 digits, a sign
// and a point, with room to spare.
constexpr std::size_t kFixedHead = 330;

// The decimals the exact integer path below covers: m * 10^decimals stays below
// 2^63 for every 53-bit significand m.
constexpr int kMaxFastDecimals = 3;
constexpr std::uint64_t kPowersOfTen[kMaxFastDecimals + 1] = {1, 10, 100, 1000};
static_assert(((std::uint64_t{1} << 53) - 1) * kPowersOfTen[kMaxFastDecimals] < (std::uint64_t{1} << 63));

// A sign, the 20 digits of a 64-bit whole part, a separator, the point and
// three decimals, with room to spare.
constexpr std::size_t kFastFixedSize = 32;

// A sign and the ten digits of a 32-bit int.
constexpr std::size_t kIntSize = 11;

constexpr std::string_view kYuanSuffix = " 元";

struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// The writers below fill a caller's buffer [begin, end) from its end and
// return the first character they wrote; each states the room it needs.

[[maybe_unused]] std::ptrdiff_t DigitCount(std::uint64_t value) {
    std::ptrdiff_t count = 1;
    for (; value >= 10; value /= 10) {
        ++count;
    }
    return count;
}

// The decimal digits of value. Needs one byte per digit.
char* WriteDigits([[maybe_unused]] char* begin, char* end, std::uint64_t value) {
    assert(end - begin >= DigitCount(value));
    char* p = end;
    while (value >= 100) {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = kDigitPairs.text[pair];
        p[1] = kDigitPairs.text[pair + 1];
    }
    if (value >= 10) {
        const std::size_t pair = static_cast<std::size_t>(value) * 2;
        p -= 2;
        p[0] = kDigitPairs.text[pair];
        p[1] = kDigitPairs.text[pair + 1];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return p;
}

// The value with its sign. Needs kIntSize (11) bytes.
char* WriteInt(char* begin, char* end, int value) {
    assert(end - begin >= static_cast<std::ptrdiff_t>(kIntSize));
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* p = WriteDigits(begin, end, magnitude);
    if (negative) {
        *--p = '-';
    }
    return p;
}

// The fixed text of value with 0..3 decimals, with GroupAmount's separator
// when `grouped`; nullptr, writing nothing, for values outside what 64-bit
// integers hold exactly (infinities and NaN among them). Needs kFastFixedSize
// (32) bytes.
//
// The double is m * 2^e with m a whole number below 2^53. For e >= 0 it is a
// whole number, exact in 64 bits while e <= 11; its decimals are zeros. For
// e < 0, value * 10^d = m * 10^d / 2^-e, and m * 10^d < 2^63 is exact, so the
// quotient and remainder of the shift give the correctly rounded digits, ties
// to even. A shift of 64 or more leaves a remainder m * 10^d < 2^63 below half
// of 2^-e, so those round to 0 without a tie.
char* WriteFastFixed(char* begin, char* end, double value, int decimals, bool grouped) {
    assert(end - begin >= static_cast<std::ptrdiff_t>(kFastFixedSize));
    assert(decimals >= 0 && decimals <= kMaxFastDecimals);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent == 0x7FF) {
        return nullptr;
    }
    int e = -1074;  // subnormals and zero
    if (biasedExponent != 0) {
        m |= std::uint64_t{1} << 52;
        e = biasedExponent - 1075;
    }

    char* p = end;
    std::uint64_t whole = 0;
    if (e >= 0) {
        if (e > 11) {
            return nullptr;
        }
        whole = m << e;
        for (int i = 0; i < decimals; ++i) {
            *--p = '0';
        }
    } else {
        const std::uint64_t scaled = m * kPowersOfTen[decimals];
        const int shift = -e;
        std::uint64_t rounded = 0;
        if (shift < 64) {
            rounded = scaled >> shift;
            const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            // Without a branch: the digits decide it, and no predictor guesses them.
            rounded += static_cast<std::uint64_t>(remainder > half) |
                       (static_cast<std::uint64_t>(remainder == half) & (rounded & 1));
        }
        for (int i = 0; i < decimals; ++i) {
            *--p = static_cast<char>('0' + rounded % 10);
            rounded /= 10;
        }
        whole = rounded;
    }
    if (decimals == 0) {
        grouped = false;  // no point to group by
    } else {
        *--p = '.';
    }
    char* const point = p;
    p = WriteDigits(begin, p, whole);
    if (negative) {
        *--p = '-';  // also for -0 and for negatives that round to 0, as printf
    }
    if (grouped && point - p > 4) {
        char* const separator = point - 4;
        for (char* q = p; q < separator; ++q) {
            q[-1] = q[0];
        }
        --p;
        separator[-1] = ',';
    }
    return p;
}

// Where GroupAmount puts its separator into text, or npos for none: four
// characters left of the first point when more than four stand before it.
std::size_t SeparatorIndex(std::string_view text) {
    const std::size_t point = text.find('.');
    return point != std::string_view::npos && point > 4 ? point - 4 : std::string_view::npos;
}

// One value's fixed text: on the stack where the fast path applies, else from
// the standard conversion.
class FixedText {
public:
    FixedText(double value, int decimals, bool grouped) {
        if (decimals < 0) {
            decimals = 6;  // printf's reading of a negative precision: none given
        }
        char* const end = m_buffer + kFastFixedSize;
        if (decimals <= kMaxFastDecimals) {
            if (const char* first = WriteFastFixed(m_buffer, end, value, decimals, grouped)) {
                m_text = std::string_view(first, static_cast<std::size_t>(end - first));
                return;
            }
        }
        if (std::isnan(value)) {
            m_text = "nan";
        } else if (std::isinf(value)) {
            m_text = value < 0 ? "-inf" : "inf";
        } else {
            m_long.resize(kFixedHead + static_cast<std::size_t>(decimals));
            char* const first = m_long.data();
            const auto result = std::to_chars(first, first + m_long.size(), value, std::chars_format::fixed, decimals);
            m_long.resize(static_cast<std::size_t>(result.ptr - first));
            const std::size_t separator = grouped ? SeparatorIndex(m_long) : std::string::npos;
            if (separator != std::string::npos) {
                m_long.insert(separator, 1, ',');
            }
            m_text = m_long;
        }
    }
    FixedText(const FixedText&) = delete;
    FixedText& operator=(const FixedText&) = delete;

    std::string_view Text() const { return m_text; }

private:
    char m_buffer[kFastFixedSize];
    std::string m_long;
    std::string_view m_text;
};

std::size_t PaddedSize(std::string_view text, int width) {
    return width > 0 && text.size() < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) : text.size();
}

void AppendPadded(std::string& out, std::string_view text, int width) {
    out.append(PaddedSize(text, width) - text.size(), ' ');
    out += text;
}

std::string Padded(std::string_view text, int width) {
    const std::size_t size = PaddedSize(text, width);
    if (size == text.size()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(size);
    AppendPadded(out, text, width);
    return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals, int width) {
    const FixedText fixed(value, decimals, false);
    return Padded(fixed.Text(), width);
}

std::string FormatInt(int value, int width) {
    char buffer[kIntSize];
    char* const end = buffer + sizeof buffer;
    const char* const first = WriteInt(buffer, end, value);
    return Padded(std::string_view(first, static_cast<std::size_t>(end - first)), width);
}

std::string GroupAmount(std::string_view text) {
    const std::size_t separator = SeparatorIndex(text);
    if (separator == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 1);
    out += text.substr(0, separator);
    out += ',';
    out += text.substr(separator);
    return out;
}

std::string GroupedFixed(double value, int decimals) {
    const FixedText fixed(value, decimals, true);
    return std::string(fixed.Text());
}

std::string NumberedAmountText(int number, int width, double amount) {
    std::string text;
    NumberedAmountText(number, width, amount, text);
    return text;
}

void NumberedAmountText(int number, int width, double amount, std::string& text) {
    // Right to left on the stack: the unit, the amount, '=', the number, blanks.
    // Needs the unit, a fixed text, '=' and the wider of the number and the
    // padding.
    constexpr int kMaxStackWidth = 16;
    char buffer[kFastFixedSize + kMaxStackWidth + 16];
    static_assert(sizeof buffer >=
                  kYuanSuffix.size() + kFastFixedSize + 1 + std::max<std::size_t>(kIntSize, kMaxStackWidth));
    char* const end = buffer + sizeof buffer;
    char* const unit = end - kYuanSuffix.size();
    char* const amountText = WriteFastFixed(buffer, unit, amount, 2, true);
    if (amountText != nullptr && width <= kMaxStackWidth) {
        std::memcpy(unit, kYuanSuffix.data(), kYuanSuffix.size());
        char* const equals = amountText - 1;
        *equals = '=';
        char* p = WriteInt(buffer, equals, number);
        assert(equals - buffer >= width);
        while (equals - p < width) {
            *--p = ' ';
        }
        text.assign(p, end);
        return;
    }
    const FixedText fixed(amount, 2, true);
    text = FormatInt(number, width);
    text += '=';
    text += fixed.Text();
    text += kYuanSuffix;
}

std::string PaymentEntryText(double monthlyPayment) {
    const FixedText fixed(monthlyPayment, 2, false);
    std::string entry;
    entry.reserve(PaddedSize(fixed.Text(), 8) + kYuanSuffix.size());
    AppendPadded(entry, fixed.Text(), 8);
    entry += kYuanSuffix;
    if (monthlyPayment > 10000) {
        return GroupAmount(entry);
    }
    return entry;
}

std::string SummaryAmountText(double amount) {
    const FixedText fixed(amount, 2, false);
    std::string text;
    text.reserve(PaddedSize(fixed.Text(), 10) + 1);
    text += ' ';
    AppendPadded(text, fixed.Text(), 10);
    const std::string_view padded = std::string_view(text).substr(1);
    if (ParseNumber(padded) > 10000) {
        return GroupAmount(padded);
    }
    return text;
}

std::string SummaryText(std::string_view totalPrice, std::string_view downPayment, std::string_view loanAmount,
                        std::string_view totalRepaid, std::string_view interest) {
    std::string text = "房子总价:";
    text += totalPrice;
    text += " 元\n\n需要首付:";
    text += downPayment;
    text += " 元\n\n需要贷款:";
    text += loanAmount;
    text += " 元\n\n实际还款:";
    text += totalRepaid;
    text += " 元\n\n支付利息:";
    text += interest;
    text += " 元";
    return text;
}

}  // namespace loan

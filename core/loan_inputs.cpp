/*
 * Turns typed text into numbers and works out price, down payment and loan from the eight inputs.
 * ParseNumber and ParseLeadingInt share the small scanners below and keep no state; neither
 * reports an error, so a text without a leading number simply reads as 0. ComputePurchaseAmounts
 * takes values that are already numbers and does not check their ranges.
 */
#include "core/loan_inputs.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>

namespace loan {

// Percentages are multiplied by this constant, so its exact bits are pinned; a neighbouring double
// would shift amounts in their last digits.
static_assert(std::bit_cast<std::uint64_t>(kOneHundredth) == 0x3F847AE147AE147B);

namespace {

// isspace in the C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives text.size() when nothing but white space is left, so callers test the bound before they
// read text[i].
std::size_t SkipSpace(std::string_view text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// Exponent digits read with saturation; beyond this every non-zero mantissa
// has long left the range of doubles either way.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

}  // namespace

// Scans the form by hand and hands from_chars just the span that matched, so inf and nan never
// reach it. For " +12.5e3x" the span is "12.5e3" and the result 12500.
double ParseNumber(std::string_view text) {
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign stays outside the span because from_chars does not accept a leading plus.
    const std::size_t start = i;
    const std::size_t integerEnd = SkipDigits(text, start);
    std::size_t end = integerEnd;
    std::size_t fractionEnd = integerEnd;
    if (end < text.size() && text[end] == '.') {
        fractionEnd = SkipDigits(text, end + 1);
        end = fractionEnd;
    }
    const bool hasIntegerDigits = integerEnd > start;
    // The 1 stands for the point: "5." ends at integerEnd + 1 and has no fraction digits, while
    // "5" ends at integerEnd itself.
    const bool hasFractionDigits = fractionEnd > integerEnd + 1;
    if (!hasIntegerDigits && !hasFractionDigits) {
        return 0;
    }

    std::int64_t exponent = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponentNegative = text[j] == '-';
            ++j;
        }
        const std::size_t digitsEnd = SkipDigits(text, j);
        // Without a digit after the e, end stays in front of it, so "2e+" reads as 2.
        if (digitsEnd > j) {
            for (std::size_t k = j; k < digitsEnd; ++k) {
                // Clamping at each digit keeps the product near 10^13 at most, far inside 64 bits,
                // however many digits follow.
                exponent = std::min(exponent * 10 + (text[k] - '0'), kExponentCap);
            }
            if (exponentNegative) {
                exponent = -exponent;
            }
            end = digitsEnd;
        }
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when the result rounds to zero or
        // beyond the largest double; atof gives 0 or HUGE_VAL there. The value
        // is at least 1 exactly when its first significant digit has a
        // positive decimal position.
        std::int64_t leading = 0;
        std::size_t k = start;
        while (k < integerEnd && text[k] == '0') {
            ++k;
        }
        if (k < integerEnd) {
            // "123e400" gives leading 3 and 3 + 400 > 0, hence HUGE_VAL; "0.001e-400" gives -2 and
            // -402, hence 0.
            leading = static_cast<std::int64_t>(integerEnd - k);
        } else {
            k = integerEnd + 1;
            while (k < fractionEnd && text[k] == '0') {
                ++k;
            }
            leading = -static_cast<std::int64_t>(k - (integerEnd + 1));
        }
        value = leading + exponent > 0 ? HUGE_VAL : 0.0;
    }
    // Applied last, so the sign also reaches an overflowed value, and "-0" gives negative zero.
    return negative ? -value : value;
}

const char* StoredName(Input input) {
    // In the order of Input.
    static constexpr const char* kNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                             "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};
    // Catches a missing or extra name but not a swapped one; a change to the order of Input must
    // be repeated in the table.
    static_assert(std::size(kNames) == kInputs.size());
    return kNames[static_cast<std::size_t>(input)];
}

std::int32_t ParseLeadingInt(std::string_view text) {
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // One more than INT32_MAX, so that a negative text can still reach INT32_MIN. "3000000000"
    // stops at 2147483648 here and is cut to 2147483647 below.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);  // -2^31 is INT32_MIN itself
}

// With the basement financed, the percentage applies to the whole price; otherwise it applies to
// the house and the basement is paid in full up front. For a house of 1000000, a basement of
// 100000 and 30 percent, the down payment is 330000 or 400000, and the loan 770000 or 700000.
PurchaseAmounts ComputePurchaseAmounts(const LoanInputs& in) {
    PurchaseAmounts out;
    const double basementCost = in.d_mianji_dixiashi * in.d_jiage_dixiashi;
    const double houseCost = in.d_mianji * in.d_jiage;
    out.totalPrice = houseCost + basementCost;
    if (in.bDixiashiDaikuan) {
        const double financed = out.totalPrice * in.d_shoufu;
        out.downPayment = financed * kOneHundredth;
    } else {
        // Regrouping these products can change the last bits of the result, since double
        // multiplication is not associative.
        const double shareArea = in.d_shoufu * in.d_mianji;
        const double housePart = shareArea * in.d_jiage;
        const double housePayment = housePart * kOneHundredth;
        out.downPayment = housePayment + basementCost;
    }
    out.loanAmount = out.totalPrice - out.downPayment;
    return out;
}

}  // namespace loan

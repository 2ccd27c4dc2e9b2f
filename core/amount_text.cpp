#include "core/amount_text.h"

#include <charconv>
#include <cmath>

#include "core/loan_inputs.h"

namespace loan {
namespace {

std::string PadLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

// The widest fixed text of a double before its decimals: 309 digits, a sign
// and a point, with room to spare.
constexpr std::size_t kFixedHead = 330;

}  // namespace

std::string FormatFixed(double value, int decimals, int width) {
    if (decimals < 0) {
        decimals = 6;  // printf's reading of a negative precision: none given
    }
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        text.resize(kFixedHead + static_cast<std::size_t>(decimals));
        char* const first = text.data();
        const auto result = std::to_chars(first, first + text.size(), value, std::chars_format::fixed, decimals);
        text.resize(static_cast<std::size_t>(result.ptr - first));
    }
    return PadLeft(std::move(text), width);
}

std::string FormatInt(int value, int width) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return PadLeft(std::string(buffer, result.ptr), width);
}

std::string GroupAmount(std::string_view text) {
    std::string out(text);
    const std::size_t p = out.find('.');
    if (p == std::string::npos || p <= 4) {
        return out;
    }
    out.insert(p - 4, 1, ',');
    return out;
}

std::string PaymentEntryText(double monthlyPayment) {
    std::string entry = FormatFixed(monthlyPayment, 2, 8) + " 元";
    if (monthlyPayment > 10000) {
        entry = GroupAmount(entry);
    }
    return entry;
}

std::string SummaryAmountText(double amount) {
    const std::string text = FormatFixed(amount, 2, 10);
    if (ParseNumber(text) > 10000) {
        return GroupAmount(text);
    }
    return " " + text;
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

#include "cli/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/amount_text.h"
#include "core/plan.h"

namespace cli {
namespace {

constexpr std::array<std::string_view, 3> kColumnNames{"年数", "月付(元)", "利息(元)"};
constexpr std::string_view kPaymentLabel = "月还款:";
constexpr std::string_view kShadedStart = "\x1b[34;47m";  // blue on grey, the terminal's nearest to the window
constexpr std::string_view kShadedEnd = "\x1b[0m";

// Terminal columns a UTF-8 text takes: the three-byte characters the
// program prints (Chinese and full-width signs) take two, the rest one.
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        width += (byte & 0xF0) == 0xE0 ? 2 : 1;
    }
    return width;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t used = DisplayWidth(text);
    out.append(width > used ? width - used : 0, ' ');
    out += text;
}

}  // namespace

std::string FormatText(const Calculation& calc, bool colour) {
    std::string out = calc.summary;
    out += "\n\n";
    out += kPaymentLabel;
    out += '\n';
    for (const std::string& entry : calc.payments) {
        out += entry;
        out += '\n';
    }

    std::array<std::size_t, kColumnNames.size()> widths{};
    for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
        widths[c] = DisplayWidth(kColumnNames[c]);
    }
    for (const ListRow& row : calc.comparison) {
        for (std::size_t c = 0; c < kColumnNames.size() && c < row.texts.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(row.texts[c]));
        }
    }

    out += '\n';
    for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
        out += c == 0 ? "" : "  ";
        AppendPadded(out, kColumnNames[c], widths[c]);
    }
    out += '\n';
    for (const ListRow& row : calc.comparison) {
        const bool shaded = colour && row.IsShaded();
        if (shaded) {
            out += kShadedStart;
        }
        for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
            out += c == 0 ? "" : "  ";
            AppendPadded(out, c < row.texts.size() ? row.texts[c] : std::string(), widths[c]);
        }
        if (shaded) {
            out += kShadedEnd;
        }
        out += '\n';
    }
    return out;
}

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    if (std::isnan(value)) {
        return "\"nan\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"inf\"" : "\"-inf\"";
    }
    // Shortest round-trip digits; plain decimal notation where a spreadsheet or
    // a reader expects it (as JavaScript prints numbers), exponent form beyond.
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-7 && magnitude < 1e21);
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

// Keys: method, totalPrice, downPayment, loanAmount, monthlyPayment (null for
// equal principal), totalRepaid, interest, summary, payments, comparison, plan
// (rows of month and two-decimal amount texts), planTotals, planProblem (null,
// or why the plan is empty).
std::string FormatJson(const Calculation& calc) {
    const loan::RecalcOutcome& outcome = calc.outcome;
    const bool installment = outcome.installment.has_value();
    const double totalRepaid = installment ? outcome.installment->totalRepaid : outcome.schedule->totalRepaid;
    const double interest = installment ? outcome.installment->interest : outcome.schedule->interest;

    std::string out = "{";
    out += "\"method\":" + JsonString(installment ? "installment" : "principal");
    out += ",\"totalPrice\":" + JsonNumber(outcome.amounts.totalPrice);
    out += ",\"downPayment\":" + JsonNumber(outcome.amounts.downPayment);
    out += ",\"loanAmount\":" + JsonNumber(outcome.amounts.loanAmount);
    out += ",\"monthlyPayment\":" + (installment ? JsonNumber(outcome.installment->monthlyPayment) : "null");
    out += ",\"totalRepaid\":" + JsonNumber(totalRepaid);
    out += ",\"interest\":" + JsonNumber(interest);
    out += ",\"summary\":" + JsonString(calc.summary);
    out += ",\"payments\":[";
    for (std::size_t i = 0; i < calc.payments.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += JsonString(calc.payments[i]);
    }
    out += "],\"comparison\":[";
    for (std::size_t i = 0; i < calc.comparison.size(); ++i) {
        const ListRow& row = calc.comparison[i];
        const auto cell = [&row](std::size_t c) { return JsonString(c < row.texts.size() ? row.texts[c] : ""); };
        out += i == 0 ? "" : ",";
        out += "{\"term\":" + cell(0) + ",\"payment\":" + cell(1) + ",\"interest\":" + cell(2);
        out += std::string(",\"shaded\":") + (row.IsShaded() ? "true" : "false") + "}";
    }
    const loan::RepaymentPlan& plan = calc.plan;
    out += "],\"plan\":[";
    for (const loan::PlanRow& row : plan.rows) {
        out += row.month == 1 ? "" : ",";
        out += "{\"month\":" + loan::FormatInt(row.month);
        out += ",\"payment\":" + JsonString(loan::FenText(row.payment));
        out += ",\"interest\":" + JsonString(loan::FenText(row.interest));
        out += ",\"principal\":" + JsonString(loan::FenText(row.principal));
        out += ",\"balance\":" + JsonString(loan::FenText(row.balance)) + "}";
    }
    out += "],\"planTotals\":{\"payments\":" + JsonString(loan::FenText(plan.totals.payments));
    out += ",\"interest\":" + JsonString(loan::FenText(plan.totals.interest));
    out += ",\"principal\":" + JsonString(loan::FenText(plan.totals.principal)) + "}";
    out += ",\"planProblem\":";
    out += plan.problem == loan::PlanProblem::None ? "null" : JsonString(loan::PlanProblemText(plan.problem));
    out += "}\n";
    return out;
}

std::string FormatCsv(const loan::RepaymentPlan& plan) {
    std::string out = "month,payment,interest,principal,balance\n";
    for (const loan::PlanRow& row : plan.rows) {
        out += loan::FormatInt(row.month);
        for (const loan::Fen amount : {row.payment, row.interest, row.principal, row.balance}) {
            out += ',';
            out += loan::FenText(amount);
        }
        out += '\n';
    }
    return out;
}

}  // namespace cli

#include "cli/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/amount_text.h"
#include "core/event_format.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "core/scenario_messages.h"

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

// ,"key":value; a value that is not finite is null, and "keyProblem" beside
// it says why: the plan's reason when there is no plan, else what the number is.
std::string JsonFigure(std::string_view key, double value, loan::PlanProblem problem) {
    std::string out = ",\"" + std::string(key) + "\":" + JsonNumber(value);
    if (!std::isfinite(value)) {
        const char* reason = problem != loan::PlanProblem::None ? loan::PlanProblemText(problem)
                             : std::isnan(value)                ? "结果不是有效的数字"
                                                                : "结果超出了数的范围";
        out += ",\"" + std::string(key) + "Problem\":" + JsonString(reason);
    }
    return out;
}

std::string JsonFen(loan::Fen amount) { return JsonString(loan::FenText(amount)); }

// "payment":..,"interest":..,"principal":..,"balance":.. of one row.
std::string JsonRowAmounts(const loan::PlanRow& row) {
    return "\"payment\":" + JsonFen(row.payment) + ",\"interest\":" + JsonFen(row.interest) +
           ",\"principal\":" + JsonFen(row.principal) + ",\"balance\":" + JsonFen(row.balance);
}

std::string JsonTotals(const loan::PlanTotals& totals) {
    return "{\"payments\":" + JsonFen(totals.payments) + ",\"interest\":" + JsonFen(totals.interest) +
           ",\"principal\":" + JsonFen(totals.principal) + "}";
}

// The table's column names, then its rows, each line ended by a line feed.
std::string CsvText(const loan::PlanTable& table) {
    std::string out;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        out += c == 0 ? "" : ",";
        out += loan::PlanTableColumnName(table.columns[c]);
    }
    out += '\n';
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            out += c == 0 ? "" : ",";
            out += table.CellText(r, c);
        }
        out += '\n';
    }
    return out;
}

// A part's row of a month; all zero once the part is repaid.
loan::PlanRow PartRow(const loan::RepaymentPlan& part, int month) {
    const auto index = static_cast<std::size_t>(month) - 1;
    return index < part.rows.size() ? part.rows[index] : loan::PlanRow{month, 0, 0, 0, 0};
}

const char* PartName(loan::LoanPart part) { return part == loan::LoanPart::Fund ? "fund" : "commercial"; }

const char* EventKindName(loan::EventKind kind) {
    switch (kind) {
        case loan::EventKind::Prepayment:
            return "prepayment";
        case loan::EventKind::RateChange:
            return "rateChange";
        case loan::EventKind::Repricing:
            return "repricing";
    }
    return "";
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
    if (calc.plan.problem != loan::PlanProblem::None) {
        out += '\n' + NoPlanText(calc.plan.problem) + '\n';
    }
    return out;
}

std::string NoPlanText(loan::PlanProblem problem) {
    return std::string("无法列出还款计划: ") + loan::PlanProblemText(problem);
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
    if (!std::isfinite(value)) {
        return "null";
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

// Keys: parts (commercial and, for a combined loan, fund: loan, rate, months
// of the term, totals), events (as applied, in month order: kind prepayment,
// rateChange or repricing, number in its list from 1, month, part, repaid for
// a prepayment, rate for a rate change, installment after it: the part's
// payment, for equal principal its principal part), ignored (kind, number,
// month, note), comparison (plainTotals, scenarioTotals, interestSaved,
// plainLastMonth, lastMonth, monthsSaved).
std::string JsonScenario(const loan::ScenarioPlan& scenario) {
    std::string out = "{\"parts\":[";
    for (const loan::RepaymentPlan* part : {&scenario.commercial, &scenario.fund}) {
        if (part == &scenario.fund && !scenario.HasFundPart()) {
            continue;
        }
        out += part == &scenario.fund ? "," : "";
        out += "{\"part\":" + JsonString(part == &scenario.fund ? "fund" : "commercial");
        out += ",\"loan\":" + JsonFen(part->loan) + ",\"rate\":" + JsonNumber(part->annualRatePercent);
        out += ",\"months\":" + loan::FormatInt(part->months) + ",\"totals\":" + JsonTotals(part->totals) + "}";
    }
    out += "],\"events\":[";
    for (std::size_t i = 0; i < scenario.applied.size(); ++i) {
        const loan::AppliedEvent& e = scenario.applied[i];
        out += i == 0 ? "{" : ",{";
        out += "\"kind\":" + JsonString(EventKindName(e.kind)) + ",\"number\":" + loan::FormatInt(e.index + 1);
        out += ",\"month\":" + loan::FormatInt(e.month) + ",\"part\":" + JsonString(PartName(e.part));
        out += e.kind == loan::EventKind::Prepayment ? ",\"repaid\":" + JsonFen(e.repaid)
                                                     : ",\"rate\":" + JsonNumber(e.annualRatePercent);
        out += ",\"installment\":" + JsonFen(e.installment) + "}";
    }
    out += "],\"ignored\":[";
    for (std::size_t i = 0; i < scenario.ignored.size(); ++i) {
        const loan::IgnoredEvent& e = scenario.ignored[i];
        out += i == 0 ? "{" : ",{";
        out += "\"kind\":" + JsonString(EventKindName(e.kind)) + ",\"number\":" + loan::FormatInt(e.index + 1);
        out += ",\"month\":" + loan::FormatInt(e.month) + ",\"note\":" + JsonString(loan::IgnoredEventText(e)) + "}";
    }
    const loan::ScenarioComparison& c = scenario.comparison;
    out += "],\"comparison\":{\"plainTotals\":" + JsonTotals(c.plain) + ",\"scenarioTotals\":" + JsonTotals(c.scenario);
    out +=
        ",\"interestSaved\":" + JsonFen(c.interestSaved) + ",\"plainLastMonth\":" + loan::FormatInt(c.plainLastMonth);
    out += ",\"lastMonth\":" + loan::FormatInt(c.lastMonth) + ",\"monthsSaved\":" + loan::FormatInt(c.monthsSaved);
    out += "}}";
    return out;
}

// Keys: method, totalPrice, downPayment, loanAmount, monthlyPayment (null for
// equal principal), totalRepaid, interest (each of these null when it is not
// finite, with the reason after it as ...Problem), summary, payments, comparison, plan
// (rows of month and two-decimal amount texts), planTotals, planProblem (null,
// or why the plan is empty). Under a scenario the plan is its combined plan,
// each row with prepaid (what prepayments repaid at the month's end, part of
// its payment and principal) and, for a combined loan, the commercial and
// fund rows; and scenario (see JsonScenario) follows.
std::string FormatJson(const Calculation& calc) {
    const loan::RecalcOutcome& outcome = calc.outcome;
    const bool installment = outcome.installment.has_value();
    const double totalRepaid = installment ? outcome.installment->totalRepaid : outcome.schedule->totalRepaid;
    const double interest = installment ? outcome.installment->interest : outcome.schedule->interest;

    std::string out = "{";
    out += "\"method\":" + JsonString(installment ? "installment" : "principal");
    const loan::PlanProblem problem = calc.plan.problem;
    out += JsonFigure("totalPrice", outcome.amounts.totalPrice, problem);
    out += JsonFigure("downPayment", outcome.amounts.downPayment, problem);
    out += JsonFigure("loanAmount", outcome.amounts.loanAmount, problem);
    out += installment ? JsonFigure("monthlyPayment", outcome.installment->monthlyPayment, problem)
                       : ",\"monthlyPayment\":null";
    out += JsonFigure("totalRepaid", totalRepaid, problem);
    out += JsonFigure("interest", interest, problem);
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
    const loan::ScenarioPlan* scenario = calc.scenario ? &*calc.scenario : nullptr;
    out += "],\"plan\":[";
    for (const loan::PlanRow& row : plan.rows) {
        out += row.month == 1 ? "" : ",";
        out += "{\"month\":" + loan::FormatInt(row.month) + "," + JsonRowAmounts(row);
        if (scenario) {
            out += ",\"prepaid\":" + JsonFen(scenario->Prepaid(row.month));
            if (scenario->HasFundPart()) {
                out += ",\"commercial\":{" + JsonRowAmounts(PartRow(scenario->commercial, row.month)) + "}";
                out += ",\"fund\":{" + JsonRowAmounts(PartRow(scenario->fund, row.month)) + "}";
            }
        }
        out += "}";
    }
    out += "],\"planTotals\":" + JsonTotals(plan.totals);
    out += ",\"planProblem\":";
    out += plan.problem == loan::PlanProblem::None ? "null" : JsonString(loan::PlanProblemText(plan.problem));
    if (scenario) {
        out += ",\"scenario\":" + JsonScenario(*scenario);
    }
    out += "}\n";
    return out;
}

std::string FormatCsv(const loan::RepaymentPlan& plan) { return CsvText(loan::MakePlanTable(plan)); }

std::string FormatScenarioCsv(const loan::ScenarioPlan& scenario) { return CsvText(loan::MakePlanTable(scenario)); }

std::string FormatScenarioText(const loan::ScenarioPlan& scenario) {
    const loan::ScenarioComparison& c = scenario.comparison;
    const auto totalsLine = [](const char* label, const loan::PlanTotals& totals, int months) {
        return std::string(label) + ": 共还款 " + loan::FenAmountText(totals.payments) + " 元, 利息 " +
               loan::FenAmountText(totals.interest) + " 元, 共 " + loan::FormatInt(months) + " 个月\n";
    };
    std::string out = "\n还款计划:\n";
    if (scenario.HasFundPart()) {
        for (const loan::RepaymentPlan* part : {&scenario.commercial, &scenario.fund}) {
            out += std::string(part == &scenario.fund ? "公积金贷款" : "商业贷款") + ": " +
                   loan::FenAmountText(part->loan) + " 元, 年利率 " + loan::DecimalText(part->annualRatePercent) +
                   "%\n";
        }
    }
    out += totalsLine("原计划", c.plain, c.plainLastMonth);
    out += totalsLine("新计划", c.scenario, c.lastMonth);
    out += (c.interestSaved >= 0 ? "节省利息: " : "多付利息: ") +
           loan::FenAmountText(c.interestSaved >= 0 ? c.interestSaved : -c.interestSaved) + " 元";
    if (c.monthsSaved > 0) {
        out += ", 提前 " + loan::FormatInt(c.monthsSaved) + " 个月还清";
    }
    out += '\n';
    for (const loan::IgnoredEvent& e : scenario.ignored) {
        out += loan::IgnoredEventText(e) + '\n';
    }
    return out;
}

}  // namespace cli

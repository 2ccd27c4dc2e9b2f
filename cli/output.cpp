#include "cli/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/amount_text.h"
#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/event_format.h"
#include "core/plan.h"
#include "core/plan_standing.h"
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

std::string JsonDate(const loan::Date& date) { return JsonString(loan::DateText(date)); }

const char* StandingPlaceName(loan::StandingPlace place) {
    switch (place) {
        case loan::StandingPlace::BeforeLoan:
            return "beforeLoan";
        case loan::StandingPlace::Repaying:
            return "repaying";
        case loan::StandingPlace::Repaid:
            return "repaid";
        case loan::StandingPlace::NoDates:
        case loan::StandingPlace::NoPlan:
            break;
    }
    return "";
}

// Keys: asOf, place (beforeLoan, repaying or repaid), paymentsMade,
// principalPaid (with what prepayments repaid), interestPaid, prepaid, owed,
// paymentsLeft, nextMonth, nextDate and nextPayment (its regular payment;
// the three null when no payment is left), lastMonth, lastDate, text (the
// line the window shows). null when there is no plan to stand in.
std::string JsonStanding(const loan::Standing& s) {
    if (s.place == loan::StandingPlace::NoDates || s.place == loan::StandingPlace::NoPlan) {
        return "null";
    }
    const bool next = s.nextMonth > 0;
    std::string out = "{\"asOf\":" + JsonDate(s.day) + ",\"place\":" + JsonString(StandingPlaceName(s.place));
    out += ",\"paymentsMade\":" + loan::FormatInt(s.paymentsMade) + ",\"principalPaid\":" + JsonFen(s.principalPaid);
    out += ",\"interestPaid\":" + JsonFen(s.interestPaid) + ",\"prepaid\":" + JsonFen(s.prepaid);
    out += ",\"owed\":" + JsonFen(s.owed) + ",\"paymentsLeft\":" + loan::FormatInt(s.paymentsLeft);
    out += ",\"nextMonth\":" + (next ? loan::FormatInt(s.nextMonth) : "null");
    out += ",\"nextDate\":" + (next ? JsonDate(s.nextDate) : "null");
    out += ",\"nextPayment\":" + (next ? JsonFen(s.nextPayment) : "null");
    out += ",\"lastMonth\":" + loan::FormatInt(s.lastMonth) + ",\"lastDate\":" + JsonDate(s.lastDate);
    out += ",\"text\":" + JsonString(loan::StandingText(s)) + "}";
    return out;
}

// Each year: year (a calendar year, or with no dates the loan year from 1),
// firstMonth, lastMonth, payments, principal (with what prepayments repaid),
// interest, prepaid, balance (owed after its last payment).
std::string JsonYears(const std::vector<loan::YearTotals>& years) {
    std::string out = "[";
    for (std::size_t i = 0; i < years.size(); ++i) {
        const loan::YearTotals& y = years[i];
        out += i == 0 ? "{" : ",{";
        out += "\"year\":" + loan::FormatInt(y.year) + ",\"firstMonth\":" + loan::FormatInt(y.firstMonth);
        out += ",\"lastMonth\":" + loan::FormatInt(y.lastMonth) + ",\"payments\":" + JsonFen(y.totals.payments);
        out += ",\"principal\":" + JsonFen(y.totals.principal) + ",\"interest\":" + JsonFen(y.totals.interest);
        out += ",\"prepaid\":" + JsonFen(y.prepaid) + ",\"balance\":" + JsonFen(y.balance) + "}";
    }
    return out + "]";
}

// The dates the plan runs on: firstPayment, loanDate (or null), firstPeriodDays.
std::string JsonCalendar(const loan::PlanCalendar& calendar) {
    return "{\"firstPayment\":" + JsonDate(*calendar.firstPayment) +
           ",\"loanDate\":" + (calendar.loanDate ? JsonDate(*calendar.loanDate) : "null") +
           ",\"firstPeriodDays\":" + loan::FormatInt(calendar.firstPeriodDays) + "}";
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
// rateChange or repricing, number in its list from 1, month, on a calendar
// the date of its month's payment, part, repaid for
// a prepayment, rate for a rate change, installment after it: the part's
// payment, for equal principal its principal part), ignored (kind, number,
// month, on a calendar the date it was given by or null, note), comparison (plainTotals, scenarioTotals, interestSaved,
// plainLastMonth, lastMonth, monthsSaved).
std::string JsonScenario(const loan::ScenarioPlan& scenario, const loan::PlanCalendar& calendar,
                         const loan::LoanScenario& given) {
    const bool dates = calendar.HasDates();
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
        out += ",\"month\":" + loan::FormatInt(e.month);
        out += dates ? ",\"date\":" + JsonDate(calendar.PaymentDate(e.month)) : "";
        out += ",\"part\":" + JsonString(PartName(e.part));
        out += e.kind == loan::EventKind::Prepayment ? ",\"repaid\":" + JsonFen(e.repaid)
                                                     : ",\"rate\":" + JsonNumber(e.annualRatePercent);
        out += ",\"installment\":" + JsonFen(e.installment) + "}";
    }
    out += "],\"ignored\":[";
    for (std::size_t i = 0; i < scenario.ignored.size(); ++i) {
        const loan::IgnoredEvent& e = scenario.ignored[i];
        out += i == 0 ? "{" : ",{";
        out += "\"kind\":" + JsonString(EventKindName(e.kind)) + ",\"number\":" + loan::FormatInt(e.index + 1);
        out += ",\"month\":" + loan::FormatInt(e.month);
        if (dates) {
            const std::optional<loan::Date> date = loan::EventDate(given, e.kind, e.index);
            out += ",\"date\":" + (date ? JsonDate(*date) : "null");
        }
        out += ",\"note\":" + JsonString(IgnoredNote(e, given)) + "}";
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
// fund rows; and scenario (see JsonScenario) follows. On a calendar with
// dates each row has its date after the month, and calendar (see
// JsonCalendar), standing (see JsonStanding) and years (see JsonYears)
// follow; years too with --by-year alone, by loan year.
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
        out += "{\"month\":" + loan::FormatInt(row.month) + ",";
        if (calc.calendar.HasDates()) {
            out += "\"date\":" + JsonDate(calc.calendar.PaymentDate(row.month)) + ",";
        }
        out += JsonRowAmounts(row);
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
        out += ",\"scenario\":" + JsonScenario(*scenario, calc.calendar, calc.given);
    }
    if (calc.calendar.HasDates()) {
        out += ",\"calendar\":" + JsonCalendar(calc.calendar);
        out += ",\"standing\":" + (calc.standing ? JsonStanding(*calc.standing) : "null");
    }
    if (calc.years) {
        out += ",\"years\":" + JsonYears(*calc.years);
    }
    out += "}\n";
    return out;
}

std::string FormatCsv(const loan::RepaymentPlan& plan, const loan::PlanCalendar& calendar) {
    return CsvText(loan::MakePlanTable(plan, calendar));
}

std::string FormatScenarioCsv(const loan::ScenarioPlan& scenario, const loan::PlanCalendar& calendar) {
    return CsvText(loan::MakePlanTable(scenario, calendar));
}

std::string IgnoredNote(const loan::IgnoredEvent& event, const loan::LoanScenario& given) {
    return loan::IgnoredEventText(event, loan::EventDate(given, event.kind, event.index));
}

std::string FormatCalendarText(const Calculation& calc, bool byYear) {
    std::string out;
    if (calc.standing) {
        const std::string line = loan::StandingText(*calc.standing);
        if (!line.empty()) {
            out += "\n" + line + "\n";
        }
    }
    if (!byYear || !calc.years || calc.years->empty()) {
        return out;
    }
    // One table, padded as the comparison is: the year, its payments and its amounts.
    const bool calendarYears = calc.calendar.HasDates();
    std::vector<std::array<std::string, 7>> rows = {
        {"年度", "期数", "还款额(元)", "本金(元)", "利息(元)", "其中提前还款(元)", "年末剩余本金(元)"}};
    for (const loan::YearTotals& y : *calc.years) {
        rows.push_back({calendarYears ? loan::FormatInt(y.year) : "第 " + loan::FormatInt(y.year) + " 年",
                        loan::FormatInt(y.firstMonth) + "-" + loan::FormatInt(y.lastMonth),
                        loan::FenAmountText(y.totals.payments), loan::FenAmountText(y.totals.principal),
                        loan::FenAmountText(y.totals.interest), loan::FenAmountText(y.prepaid),
                        loan::FenAmountText(y.balance)});
    }
    std::array<std::size_t, 7> widths{};
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    out += "\n年度汇总:\n";
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out += c == 0 ? "" : "  ";
            AppendPadded(out, row[c], widths[c]);
        }
        out += '\n';
    }
    return out;
}

std::string FormatScenarioText(const loan::ScenarioPlan& scenario, const loan::LoanScenario& given) {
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
        out += IgnoredNote(e, given) + '\n';
    }
    return out;
}

}  // namespace cli

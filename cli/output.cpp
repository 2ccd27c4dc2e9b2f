#include "cli/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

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

using Json = nlohmann::ordered_json;

// The JSON text of a value: compact, in UTF-8 as the program's texts are
// (bytes that are not UTF-8, which no text of the program holds, as U+FFFD).
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A number: null when it is not finite; one whose shortest round-trip
// decimal is a whole number within 64 bits ("350000", "10000000000000000")
// as that integer; any other as the library writes a double, its shortest
// round trip (in exponent form below 1e-4 and from 1e15 on).
Json NumberValue(double value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    const std::string_view text(buffer.data(), ec == std::errc() ? static_cast<std::size_t>(end - buffer.data()) : 0);
    if (!text.empty() && text.find('.') == std::string_view::npos && text != "-0") {
        std::int64_t whole = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), whole).ec == std::errc()) {
            return whole;
        }
        std::uint64_t large = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), large).ec == std::errc()) {
            return large;
        }
    }
    return value;
}

// "key": value; a value that is not finite is null, and "keyProblem" beside
// it says why: the plan's reason when there is no plan, else what the number is.
void PutFigure(Json& object, const std::string& key, double value, loan::PlanProblem problem) {
    object[key] = NumberValue(value);
    if (!std::isfinite(value)) {
        const char* reason = problem != loan::PlanProblem::None ? loan::PlanProblemText(problem)
                             : std::isnan(value)                ? "结果不是有效的数字"
                                                                : "结果超出了数的范围";
        object[key + "Problem"] = reason;
    }
}

Json FenValue(loan::Fen amount) { return loan::FenText(amount); }

Json DateValue(const loan::Date& date) { return loan::DateText(date); }

// "payment", "interest", "principal", "balance" of one row.
void PutRowAmounts(Json& object, const loan::PlanRow& row) {
    object["payment"] = FenValue(row.payment);
    object["interest"] = FenValue(row.interest);
    object["principal"] = FenValue(row.principal);
    object["balance"] = FenValue(row.balance);
}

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
Json StandingValue(const loan::Standing& s) {
    if (s.place == loan::StandingPlace::NoDates || s.place == loan::StandingPlace::NoPlan) {
        return nullptr;
    }
    const bool next = s.nextMonth > 0;
    Json out;
    out["asOf"] = DateValue(s.day);
    out["place"] = StandingPlaceName(s.place);
    out["paymentsMade"] = s.paymentsMade;
    out["principalPaid"] = FenValue(s.principalPaid);
    out["interestPaid"] = FenValue(s.interestPaid);
    out["prepaid"] = FenValue(s.prepaid);
    out["owed"] = FenValue(s.owed);
    out["paymentsLeft"] = s.paymentsLeft;
    out["nextMonth"] = next ? Json(s.nextMonth) : Json(nullptr);
    out["nextDate"] = next ? DateValue(s.nextDate) : Json(nullptr);
    out["nextPayment"] = next ? FenValue(s.nextPayment) : Json(nullptr);
    out["lastMonth"] = s.lastMonth;
    out["lastDate"] = DateValue(s.lastDate);
    out["text"] = loan::StandingText(s);
    return out;
}

// Each year: year (a calendar year, or with no dates the loan year from 1),
// firstMonth, lastMonth, payments, principal (with what prepayments repaid),
// interest, prepaid, balance (owed after its last payment).
Json YearsValue(const std::vector<loan::YearTotals>& years) {
    Json out = Json::array();
    for (const loan::YearTotals& y : years) {
        Json year;
        year["year"] = y.year;
        year["firstMonth"] = y.firstMonth;
        year["lastMonth"] = y.lastMonth;
        year["payments"] = FenValue(y.totals.payments);
        year["principal"] = FenValue(y.totals.principal);
        year["interest"] = FenValue(y.totals.interest);
        year["prepaid"] = FenValue(y.prepaid);
        year["balance"] = FenValue(y.balance);
        out.push_back(std::move(year));
    }
    return out;
}

// The dates the plan runs on: firstPayment, loanDate (or null), firstPeriodDays.
Json CalendarValue(const loan::PlanCalendar& calendar) {
    Json out;
    out["firstPayment"] = DateValue(*calendar.firstPayment);
    out["loanDate"] = calendar.loanDate ? DateValue(*calendar.loanDate) : Json(nullptr);
    out["firstPeriodDays"] = calendar.firstPeriodDays;
    return out;
}

Json TotalsValue(const loan::PlanTotals& totals) {
    Json out;
    out["payments"] = FenValue(totals.payments);
    out["interest"] = FenValue(totals.interest);
    out["principal"] = FenValue(totals.principal);
    return out;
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

std::string JsonString(std::string_view text) { return Dump(std::string(text)); }

std::string JsonNumber(double value) { return Dump(NumberValue(value)); }

// Keys: parts (commercial and, for a combined loan, fund: loan, rate, months
// of the term, totals), events (as applied, in month order: kind prepayment,
// rateChange or repricing, number in its list from 1, month, on a calendar
// the date of its month's payment, part, repaid for
// a prepayment, rate for a rate change, installment after it: the part's
// payment, for equal principal its principal part), ignored (kind, number,
// month, on a calendar the date it was given by or null, note), comparison (plainTotals, scenarioTotals, interestSaved,
// plainLastMonth, lastMonth, monthsSaved).
namespace {

Json ScenarioValue(const loan::ScenarioPlan& scenario, const loan::PlanCalendar& calendar,
                   const loan::LoanScenario& given) {
    const bool dates = calendar.HasDates();
    Json out;
    Json parts = Json::array();
    for (const loan::RepaymentPlan* part : {&scenario.commercial, &scenario.fund}) {
        if (part == &scenario.fund && !scenario.HasFundPart()) {
            continue;
        }
        Json p;
        p["part"] = PartName(part == &scenario.fund ? loan::LoanPart::Fund : loan::LoanPart::Commercial);
        p["loan"] = FenValue(part->loan);
        p["rate"] = NumberValue(part->annualRatePercent);
        p["months"] = part->months;
        p["totals"] = TotalsValue(part->totals);
        parts.push_back(std::move(p));
    }
    out["parts"] = std::move(parts);
    Json events = Json::array();
    for (const loan::AppliedEvent& e : scenario.applied) {
        Json event;
        event["kind"] = EventKindName(e.kind);
        event["number"] = e.index + 1;
        event["month"] = e.month;
        if (dates) {
            event["date"] = DateValue(calendar.PaymentDate(e.month));
        }
        event["part"] = PartName(e.part);
        if (e.kind == loan::EventKind::Prepayment) {
            event["repaid"] = FenValue(e.repaid);
        } else {
            event["rate"] = NumberValue(e.annualRatePercent);
        }
        event["installment"] = FenValue(e.installment);
        events.push_back(std::move(event));
    }
    out["events"] = std::move(events);
    Json ignored = Json::array();
    for (const loan::IgnoredEvent& e : scenario.ignored) {
        Json event;
        event["kind"] = EventKindName(e.kind);
        event["number"] = e.index + 1;
        event["month"] = e.month;
        if (dates) {
            const std::optional<loan::Date> date = loan::EventDate(given, e.kind, e.index);
            event["date"] = date ? DateValue(*date) : Json(nullptr);
        }
        event["note"] = IgnoredNote(e, given);
        ignored.push_back(std::move(event));
    }
    out["ignored"] = std::move(ignored);
    const loan::ScenarioComparison& c = scenario.comparison;
    Json comparison;
    comparison["plainTotals"] = TotalsValue(c.plain);
    comparison["scenarioTotals"] = TotalsValue(c.scenario);
    comparison["interestSaved"] = FenValue(c.interestSaved);
    comparison["plainLastMonth"] = c.plainLastMonth;
    comparison["lastMonth"] = c.lastMonth;
    comparison["monthsSaved"] = c.monthsSaved;
    out["comparison"] = std::move(comparison);
    return out;
}

}  // namespace

// Keys: method, totalPrice, downPayment, loanAmount, monthlyPayment (null for
// equal principal), totalRepaid, interest (each of these null when it is not
// finite, with the reason after it as ...Problem), summary, payments, comparison, plan
// (rows of month and two-decimal amount texts), planTotals, planProblem (null,
// or why the plan is empty). Under a scenario the plan is its combined plan,
// each row with prepaid (what prepayments repaid at the month's end, part of
// its payment and principal) and, for a combined loan, the commercial and
// fund rows; and scenario (see ScenarioValue) follows. On a calendar with
// dates each row has its date after the month, and calendar (see
// CalendarValue), standing (see StandingValue) and years (see YearsValue)
// follow; years too with --by-year alone, by loan year.
std::string FormatJson(const Calculation& calc) {
    const loan::RecalcOutcome& outcome = calc.outcome;
    const bool installment = outcome.installment.has_value();
    const double totalRepaid = installment ? outcome.installment->totalRepaid : outcome.schedule->totalRepaid;
    const double interest = installment ? outcome.installment->interest : outcome.schedule->interest;

    Json out;
    out["method"] = installment ? "installment" : "principal";
    const loan::PlanProblem problem = calc.plan.problem;
    PutFigure(out, "totalPrice", outcome.amounts.totalPrice, problem);
    PutFigure(out, "downPayment", outcome.amounts.downPayment, problem);
    PutFigure(out, "loanAmount", outcome.amounts.loanAmount, problem);
    if (installment) {
        PutFigure(out, "monthlyPayment", outcome.installment->monthlyPayment, problem);
    } else {
        out["monthlyPayment"] = nullptr;
    }
    PutFigure(out, "totalRepaid", totalRepaid, problem);
    PutFigure(out, "interest", interest, problem);
    out["summary"] = calc.summary;
    out["payments"] = calc.payments;
    Json comparison = Json::array();
    for (const ListRow& row : calc.comparison) {
        const auto cell = [&row](std::size_t c) { return c < row.texts.size() ? row.texts[c] : std::string(); };
        Json r;
        r["term"] = cell(0);
        r["payment"] = cell(1);
        r["interest"] = cell(2);
        r["shaded"] = row.IsShaded();
        comparison.push_back(std::move(r));
    }
    out["comparison"] = std::move(comparison);
    const loan::RepaymentPlan& plan = calc.plan;
    const loan::ScenarioPlan* scenario = calc.scenario ? &*calc.scenario : nullptr;
    Json rows = Json::array();
    for (const loan::PlanRow& row : plan.rows) {
        Json r;
        r["month"] = row.month;
        if (calc.calendar.HasDates()) {
            r["date"] = DateValue(calc.calendar.PaymentDate(row.month));
        }
        PutRowAmounts(r, row);
        if (scenario) {
            r["prepaid"] = FenValue(scenario->Prepaid(row.month));
            if (scenario->HasFundPart()) {
                Json commercial;
                PutRowAmounts(commercial, loan::PartRow(scenario->commercial, row.month));
                r["commercial"] = std::move(commercial);
                Json fund;
                PutRowAmounts(fund, loan::PartRow(scenario->fund, row.month));
                r["fund"] = std::move(fund);
            }
        }
        rows.push_back(std::move(r));
    }
    out["plan"] = std::move(rows);
    out["planTotals"] = TotalsValue(plan.totals);
    out["planProblem"] =
        plan.problem == loan::PlanProblem::None ? Json(nullptr) : Json(loan::PlanProblemText(plan.problem));
    if (scenario) {
        out["scenario"] = ScenarioValue(*scenario, calc.calendar, calc.given);
    }
    if (calc.calendar.HasDates()) {
        out["calendar"] = CalendarValue(calc.calendar);
        out["standing"] = calc.standing ? StandingValue(*calc.standing) : Json(nullptr);
    }
    if (calc.years) {
        out["years"] = YearsValue(*calc.years);
    }
    return Dump(out) + "\n";
}

std::string FormatComparisonText(const loan::PlanComparison& comparison) {
    const std::vector<std::vector<std::string>> table = loan::ComparisonTableCells(comparison, false);
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : table) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    std::string out;
    for (const std::vector<std::string>& row : table) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c == 0) {
                // The labels on the left, the figures to the right.
                line += row[c];
                line.append(widths[c] - DisplayWidth(row[c]), ' ');
            } else {
                line += "  ";
                AppendPadded(line, row[c], widths[c]);
            }
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return out;
}

// Keys: plans (each: file, name, problem (null when it has figures), then
// its figures, null without them: loan, commercialLoan, fundLoan, method,
// termMonths, firstPayment, lastPayment, highestPayment, totalRepaid,
// principal, interest, prepaid, lastMonth, lastDate (with dates, else null),
// and marks: leastInterest, lowestFirstPayment, as they apply),
// leastInterest and lowestFirstPayment (the plan's number from 0, or null).
std::string FormatComparisonJson(const loan::PlanComparison& comparison, const std::vector<std::string>& files) {
    Json plans = Json::array();
    for (std::size_t p = 0; p < comparison.figures.size(); ++p) {
        const loan::PlanFigures& f = comparison.figures[p];
        Json plan;
        plan["file"] = p < files.size() ? files[p] : std::string();
        plan["name"] = comparison.names[p];
        plan["problem"] = f.hasPlan ? Json(nullptr) : Json(f.problem);
        const auto fen = [&f](loan::Fen amount) { return f.hasPlan ? FenValue(amount) : Json(nullptr); };
        plan["loan"] = fen(f.loan);
        plan["commercialLoan"] = fen(f.commercialLoan);
        plan["fundLoan"] = fen(f.fundLoan);
        plan["method"] = !f.hasPlan                                            ? Json(nullptr)
                         : f.method == loan::RepaymentMethod::EqualInstallment ? Json("installment")
                                                                               : Json("principal");
        plan["termMonths"] = f.hasPlan ? Json(f.termMonths) : Json(nullptr);
        plan["firstPayment"] = fen(f.firstPayment);
        plan["lastPayment"] = fen(f.lastPayment);
        plan["highestPayment"] = fen(f.highestPayment);
        plan["totalRepaid"] = fen(f.totals.payments);
        plan["principal"] = fen(f.totals.principal);
        plan["interest"] = fen(f.totals.interest);
        plan["prepaid"] = fen(f.prepaid);
        plan["lastMonth"] = f.hasPlan ? Json(f.lastMonth) : Json(nullptr);
        plan["lastDate"] = f.lastDate ? DateValue(*f.lastDate) : Json(nullptr);
        Json marks = Json::array();
        if (comparison.leastInterest == static_cast<int>(p)) {
            marks.push_back("leastInterest");
        }
        if (comparison.lowestFirstPayment == static_cast<int>(p)) {
            marks.push_back("lowestFirstPayment");
        }
        plan["marks"] = std::move(marks);
        plans.push_back(std::move(plan));
    }
    Json out;
    out["plans"] = std::move(plans);
    const auto index = [](int plan) { return plan >= 0 ? Json(plan) : Json(nullptr); };
    out["leastInterest"] = index(comparison.leastInterest);
    out["lowestFirstPayment"] = index(comparison.lowestFirstPayment);
    return Dump(out) + "\n";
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

/*
 * Builds the Chinese texts that describe a repayment plan: the headings above it and the table as
 * separated text. The heading functions first rule out plans that cannot be shown and return the
 * reason instead. For the rest they join lines made by the small helpers, so the plain and the
 * scenario heading word the term, payments and totals alike. Amounts arrive in fen and are shown
 * in yuan; nothing here changes a plan.
 */
#include "window/plan_text.h"

#include "core/amount_text.h"
#include "core/date.h"
#include "core/scenario_messages.h"

namespace {

// There are 100 fen to the yuan, so 12345 becomes 123.45. The floating-point result serves only
// for the share in TotalsText; amounts shown are formatted from the whole fen.
double Yuan(loan::Fen amount) { return static_cast<double>(amount) / 100; }

std::string YuanText(loan::Fen amount) { return loan::FenAmountText(amount) + " 元"; }

const std::string kGap = "    ";

// The term, and the comparison row's term the plan was opened for.
std::string TermLine(const loan::RepaymentPlan& plan, std::optional<double> pinnedYears) {
    // The term is the number of rows in the plan, one for each month.
    std::string text = "期限: " + PlanTermText(static_cast<int>(plan.rows.size()));
    if (pinnedYears) {
        text += ", 按对比栏 " + loan::FormatFixed(*pinnedYears, 0) + " 年";
    }
    return text;
}

// The monthly payment (equal principal: the first month's, the monthly
// decrease and the last month's). A first period counted by days pays its
// own amount: the monthly payment and the decrease are the months' after it.
std::string PaymentText(const loan::RepaymentPlan& plan, bool firstByDays) {
    const loan::PlanRow& first = plan.rows.front();
    const loan::PlanRow& last = plan.rows.back();
    // A single row has no later month to take a regular payment from, so it is then shown as an
    // ordinary plan. At least one row is required; PlanHeadingText checks that before calling.
    const bool own = firstByDays && plan.rows.size() > 1;
    if (plan.method == loan::RepaymentMethod::EqualInstallment) {
        const loan::PlanRow& regular = own ? plan.rows[1] : first;
        std::string text = own ? "首月还款: " + YuanText(first.payment) + kGap : std::string();
        text += "每月还款: " + YuanText(regular.payment);
        // The last month is mentioned only if it differs. Payments of 5100, 5000, 5000 and 4998
        // yuan with a first period by days give 5100 as the first month, 5000 monthly and 4998 as
        // the last.
        if (last.payment != regular.payment) {
            text += " (末月 " + YuanText(last.payment) + ")";
        }
        return text;
    }
    const std::size_t from = own ? 1 : 0;
    // The decrease is taken between two regular months, so a first period by days is left out.
    // Payments of 3100, 3000 and 2990 then give 3000 - 2990 = 10; with fewer than two regular
    // months it is 0.
    const loan::Fen decrease = plan.rows.size() > from + 1 ? plan.rows[from].payment - plan.rows[from + 1].payment : 0;
    return "首月还款: " + YuanText(first.payment) + kGap + "每月递减: " + YuanText(decrease) + kGap +
           "末月还款: " + YuanText(last.payment);
}

// The totals and the interest's share.
std::string TotalsText(const loan::RepaymentPlan& plan) {
    std::string text =
        "还款总额: " + YuanText(plan.totals.payments) + kGap + "支付利息: " + YuanText(plan.totals.interest);
    // Guards the division. Interest of 250 yuan in payments of 1000 yuan gives a share of 25.00 %.
    if (plan.totals.payments > 0) {
        const double share = 100.0 * Yuan(plan.totals.interest) / Yuan(plan.totals.payments);
        text += " (占还款总额 " + loan::FormatFixed(share, 2) + " %)";
    }
    return text;
}

// "节省利息 4,0635.30 元", or what it costs more.
std::string SavedText(loan::Fen saved) {
    // The wording carries the sign, so the amount itself is printed as positive: -12345 fen reads
    // as 123.45 yuan more interest.
    return (saved >= 0 ? "节省利息 " : "多付利息 ") + YuanText(saved >= 0 ? saved : -saved);
}

// A part's rate: as it starts, and the last month's where it changes.
std::string PartRateText(const loan::ScenarioPlan& scenario, loan::LoanPart part, const char* name) {
    const loan::RepaymentPlan& plan = part == loan::LoanPart::Fund ? scenario.fund : scenario.commercial;
    double last = plan.annualRatePercent;
    // A part with no rows gets 0 here, so events from month 1 on do not count for it.
    const int lastMonth = plan.rows.empty() ? 0 : plan.rows.back().month;
    for (const loan::AppliedEvent& e : scenario.applied) {
        // The last matching entry wins, so this relies on the applied events being in order of
        // month. Changes after the part's final month are left out because no payment was made at
        // that rate.
        if (e.part == part && e.kind != loan::EventKind::Prepayment && e.month <= lastMonth) {
            last = e.annualRatePercent;
        }
    }
    const std::string first = PlanRateText(plan.annualRatePercent) + " %";
    // Only the first and last rates are compared. A rate that changed and came back to its
    // starting value is shown as a single rate.
    if (last == plan.annualRatePercent) {
        return name + first;
    }
    return name + std::string("首月 ") + first + "、末月 " + PlanRateText(last) + " %";
}

std::string RateLine(const loan::ScenarioPlan& scenario) {
    // With no fund part the rate needs no label. If the fund part is the whole loan, only its rate
    // is given; otherwise both follow with their names.
    if (!scenario.HasFundPart()) {
        return "年利率: " + PartRateText(scenario, loan::LoanPart::Commercial, "");
    }
    if (scenario.commercial.loan == 0) {
        return "年利率: " + PartRateText(scenario, loan::LoanPart::Fund, "公积金 ");
    }
    return "年利率: " + PartRateText(scenario, loan::LoanPart::Commercial, "商贷 ") + ", " +
           PartRateText(scenario, loan::LoanPart::Fund, "公积金 ");
}

// The prepayments' and rate changes' line: what they save, how much sooner
// the loan ends, and how many of them changed nothing.
std::string EventsLine(const loan::LoanScenario& kinds, const loan::PlanEffect& e, std::size_t ignored) {
    // The name follows the kinds of events entered, not those that took effect; the ones without
    // effect are counted at the end of the line.
    const char* name = kinds.rateChanges.empty()   ? "提前还款"
                       : kinds.prepayments.empty() ? "利率调整"
                                                   : "提前还款和利率调整";
    std::string text = std::string(name) + ": " + SavedText(e.interestSaved);
    if (e.monthsSaved > 0) {
        text += ", 提前 " + std::to_string(e.monthsSaved) + " 个月还清 (第 " + std::to_string(e.lastMonth) + " 期)";
    }
    if (ignored > 0) {
        text += kGap + std::to_string(ignored) + " 项调整未计入";
    }
    return text;
}

}  // namespace

std::string PlanRateText(double annualRatePercent) {
    std::string text = loan::FormatFixed(annualRatePercent, 4);
    // Zeros are stripped only behind a decimal point, so those of a whole number are not touched.
    // 3.1000 becomes 3.1, and 4.0000 loses its zeros and then the point to become 4.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string PlanTermText(int months) {
    std::string text;
    // Whole years and remaining months are each left out when zero, but the count of periods is
    // kept: 30 gives "2 年 6 个月 (30 期)", 24 gives "2 年 (24 期)" and 7 gives "7 个月 (7 期)".
    if (months / 12 > 0) {
        text = std::to_string(months / 12) + " 年";
    }
    if (months % 12 > 0) {
        text += (text.empty() ? "" : " ") + std::to_string(months % 12) + " 个月";
    }
    return text + " (" + std::to_string(months) + " 期)";
}

std::string PlanHeadingText(const loan::RepaymentPlan& plan, std::optional<double> pinnedYears,
                            const loan::PlanCalendar& calendar) {
    // This must come first, because the payment line below reads the first and last rows directly.
    if (plan.problem != loan::PlanProblem::None || plan.rows.empty()) {
        return std::string("无法列出还款计划: ") + loan::PlanProblemText(plan.problem);
    }
    return "贷款金额: " + YuanText(plan.loan) + kGap + "还款方式: " + loan::MethodName(plan.method) + kGap +
           "年利率: " + PlanRateText(plan.annualRatePercent) + " %\n" + TermLine(plan, pinnedYears) + "\n" +
           PaymentText(plan, calendar.firstPeriodDays > 0) + "\n" + TotalsText(plan);
}

std::string CalendarHeadingText(const loan::PlanCalendar& calendar, const loan::Standing& standing) {
    if (!calendar.HasDates()) {
        return std::string();
    }
    std::string text = "首次还款日: " + loan::ChineseDateText(*calendar.firstPayment);
    // The length of the first period is shown only with a loan date, since it is counted from that
    // date to the first payment.
    if (calendar.loanDate) {
        text += kGap + "放款日: " + loan::ChineseDateText(*calendar.loanDate) + " (首期 " +
                std::to_string(calendar.firstPeriodDays) + " 天, 按日计息)";
    }
    const std::string stands = loan::StandingText(standing, "\n");
    return stands.empty() ? text : text + "\n" + stands;
}

std::string ScenarioHeadingText(const loan::ScenarioPlan& scenario, const loan::LoanScenario& with,
                                const loan::ScenarioEffects& effects, const std::string& inputProblem,
                                std::optional<double> pinnedYears, const loan::PlanCalendar& calendar) {
    // A problem in the typed inputs goes before a fault of the scenario, and either one replaces
    // the whole heading.
    if (!inputProblem.empty()) {
        return "无法列出还款计划: " + inputProblem;
    }
    if (scenario.fault.problem != loan::ScenarioProblem::None) {
        return "无法列出还款计划: " + loan::ScenarioFaultText(scenario.fault);
    }
    const loan::RepaymentPlan& plan = scenario.combined;
    std::string text = "贷款金额: " + YuanText(plan.loan);
    if (scenario.HasFundPart()) {
        text += " (商贷 " + YuanText(scenario.commercial.loan) + ", 公积金 " + YuanText(scenario.fund.loan) + ")";
    }
    text += "\n还款方式: " + std::string(loan::MethodName(plan.method)) + kGap + RateLine(scenario);
    text += "\n" + TermLine(plan, pinnedYears) + "\n";
    // Once events change the payment, the first month's and the last month's.
    const bool changing = plan.method == loan::RepaymentMethod::EqualInstallment && !scenario.applied.empty();
    // A row's payment includes what was prepaid in that month, so it is taken off to leave the
    // regular payment. A first month of 105000 yuan with 100000 prepaid is shown as 5000.
    text += changing ? "首月还款: " + YuanText(plan.rows.front().payment - scenario.Prepaid(1)) + kGap +
                           "末月还款: " + YuanText(plan.rows.back().payment - scenario.Prepaid(plan.rows.back().month))
                     : PaymentText(plan, calendar.firstPeriodDays > 0);
    text += "\n" + TotalsText(plan);

    // Each effect is optional, and a comparison that was not made adds no line. The three compare
    // different things: LPR pricing with the plain rate, the fund part with an all-commercial
    // loan, and the events with none.
    if (effects.pricing) {
        text += "\n按 LPR 定价: 比按年利率 " + PlanRateText(scenario.plain.annualRatePercent) + " % " +
                SavedText(effects.pricing->interestSaved);
    }
    if (effects.fund) {
        text += "\n公积金贷款: 比全部为商贷" + SavedText(effects.fund->interestSaved);
    }
    if (effects.events) {
        text += "\n" + EventsLine(with, *effects.events, scenario.ignored.size());
    }
    // The new monthly payment and the two parts' final months share one line. They are collected
    // apart so that the line break is added only if there is something to show.
    std::string after;
    if (effects.lowered) {
        after = "减少月供后第 " + std::to_string(effects.lowered->month) + " 期起月供 " +
                YuanText(effects.lowered->payment);
    }
    if (effects.events && scenario.HasFundPart() && effects.commercialLastMonth > 0) {
        after += (after.empty() ? "" : kGap) + "商贷第 " + std::to_string(effects.commercialLastMonth) +
                 " 期还清, 公积金第 " + std::to_string(effects.fundLastMonth) + " 期还清";
    }
    if (!after.empty()) {
        text += "\n" + after;
    }
    return text;
}

const char* PlanTableHeading(loan::PlanTableColumn column) {
    using loan::PlanTableColumn;
    // PlanTableText takes its heading row from here, so a column added to the enumeration needs
    // its own case.
    switch (column) {
        case PlanTableColumn::Month:
            return "期数";
        case PlanTableColumn::Date:
            return "还款日期";
        case PlanTableColumn::Payment:
            return "还款额(元)";
        case PlanTableColumn::Interest:
            return "利息(元)";
        case PlanTableColumn::Principal:
            return "本金(元)";
        case PlanTableColumn::Balance:
            return "剩余本金(元)";
        case PlanTableColumn::Prepaid:
            return "其中提前还款(元)";
        case PlanTableColumn::CommercialPayment:
            return "商贷还款额(元)";
        case PlanTableColumn::CommercialInterest:
            return "商贷利息(元)";
        case PlanTableColumn::CommercialPrincipal:
            return "商贷本金(元)";
        case PlanTableColumn::CommercialBalance:
            return "商贷剩余本金(元)";
        case PlanTableColumn::FundPayment:
            return "公积金还款额(元)";
        case PlanTableColumn::FundInterest:
            return "公积金利息(元)";
        case PlanTableColumn::FundPrincipal:
            return "公积金本金(元)";
        case PlanTableColumn::FundBalance:
            return "公积金剩余本金(元)";
    }
    return "";
}

// Writes a heading row, the plan's rows and, if asked, a totals row. Headings and cells go in
// unquoted, so the separator must be a character that none of them contains.
std::string PlanTableText(const loan::PlanTable& table, char separator, const char* lineEnd, bool totals) {
    std::string text;
    // Only an estimate to limit regrowth: 12 bytes a cell, with two extra rows for the heading and
    // totals. Five columns and 360 rows reserve 12 * 5 * 362 = 21720 bytes.
    text.reserve(12 * table.columns.size() * (table.rows.size() + 2));
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (c > 0) {
            text += separator;
        }
        text += PlanTableHeading(table.columns[c]);
    }
    text += lineEnd;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            if (c > 0) {
                text += separator;
            }
            text += table.CellText(r, c);
        }
        text += lineEnd;
    }
    // A table without rows gets no totals line, even when totals were asked for.
    if (totals && !table.rows.empty()) {
        text += "合计";
        // The label stands in the first column, so the sums start at the second. The separator is
        // written even where a column has no total, which keeps later sums under their own
        // headings.
        for (std::size_t c = 1; c < table.columns.size(); ++c) {
            text += separator;
            if (const std::optional<loan::Fen> total = table.Total(c)) {
                text += loan::FenText(*total);
            }
        }
        text += lineEnd;
    }
    return text;
}

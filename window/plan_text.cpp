#include "window/plan_text.h"

#include "core/amount_text.h"

namespace {

double Yuan(loan::Fen amount) { return static_cast<double>(amount) / 100; }

std::string YuanText(loan::Fen amount) { return loan::FenAmountText(amount) + " 元"; }

}  // namespace

const char* PlanColumnHeading(int column) {
    static const char* const kHeadings[kPlanColumns] = {"期数", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)"};
    return column >= 0 && column < kPlanColumns ? kHeadings[column] : "";
}

std::string PlanCellText(const loan::PlanRow& row, int column) {
    switch (static_cast<PlanColumn>(column)) {
        case PlanColumn::Month:
            return std::to_string(row.month);
        case PlanColumn::Payment:
            return loan::FenAmountText(row.payment);
        case PlanColumn::Principal:
            return loan::FenAmountText(row.principal);
        case PlanColumn::Interest:
            return loan::FenAmountText(row.interest);
        case PlanColumn::Balance:
            return loan::FenAmountText(row.balance);
    }
    return std::string();
}

std::string PlanRateText(double annualRatePercent) {
    std::string text = loan::FormatFixed(annualRatePercent, 4);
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
    if (months / 12 > 0) {
        text = std::to_string(months / 12) + " 年";
    }
    if (months % 12 > 0) {
        text += (text.empty() ? "" : " ") + std::to_string(months % 12) + " 个月";
    }
    return text + " (" + std::to_string(months) + " 期)";
}

namespace {

const std::string kGap = "    ";

// The monthly payment (equal principal: the first month's, the monthly
// decrease and the last month's).
std::string PaymentText(const loan::RepaymentPlan& plan) {
    const loan::PlanRow& first = plan.rows.front();
    const loan::PlanRow& last = plan.rows.back();
    if (plan.method == loan::RepaymentMethod::EqualInstallment) {
        std::string text = "每月还款: " + YuanText(first.payment);
        if (last.payment != first.payment) {
            text += " (末月 " + YuanText(last.payment) + ")";
        }
        return text;
    }
    const loan::Fen decrease = plan.rows.size() > 1 ? first.payment - plan.rows[1].payment : 0;
    return "首月还款: " + YuanText(first.payment) + kGap + "每月递减: " + YuanText(decrease) + kGap +
           "末月还款: " + YuanText(last.payment);
}

// The totals and the interest's share.
std::string TotalsText(const loan::RepaymentPlan& plan) {
    std::string text =
        "还款总额: " + YuanText(plan.totals.payments) + kGap + "支付利息: " + YuanText(plan.totals.interest);
    if (plan.totals.payments > 0) {
        const double share = 100.0 * Yuan(plan.totals.interest) / Yuan(plan.totals.payments);
        text += " (占还款总额 " + loan::FormatFixed(share, 2) + " %)";
    }
    return text;
}

const char* MethodName(loan::RepaymentMethod method) {
    return method == loan::RepaymentMethod::EqualInstallment ? "等额本息" : "等额本金";
}

}  // namespace

std::string PlanHeadingText(const loan::RepaymentPlan& plan) {
    if (plan.problem != loan::PlanProblem::None || plan.rows.empty()) {
        return std::string("无法列出还款计划: ") + loan::PlanProblemText(plan.problem);
    }
    return "贷款金额: " + YuanText(plan.loan) + kGap + "还款方式: " + MethodName(plan.method) + kGap +
           "年利率: " + PlanRateText(plan.annualRatePercent) + " %" + kGap +
           "期限: " + PlanTermText(static_cast<int>(plan.rows.size())) + "\n" + PaymentText(plan) + "\n" +
           TotalsText(plan);
}

std::string ScenarioHeadingText(const loan::ScenarioPlan& scenario, const std::string& inputProblem) {
    if (!inputProblem.empty()) {
        return "无法列出还款计划: " + inputProblem;
    }
    if (scenario.fault.problem != loan::ScenarioProblem::None) {
        return "无法列出还款计划: " + loan::ScenarioFaultText(scenario.fault);
    }
    const loan::RepaymentPlan& plan = scenario.combined;
    std::string text = "贷款金额: " + YuanText(plan.loan);
    std::string rate = PlanRateText(scenario.commercial.annualRatePercent) + " %";
    if (scenario.HasFundPart()) {
        text += " (商贷 " + YuanText(scenario.commercial.loan) + ", 公积金 " + YuanText(scenario.fund.loan) + ")";
        rate = "商贷 " + rate + ", 公积金 " + PlanRateText(scenario.fund.annualRatePercent) + " %";
    }
    text += kGap + "年利率: " + rate + "\n还款方式: " + MethodName(plan.method) + kGap +
            "期限: " + PlanTermText(static_cast<int>(plan.rows.size())) + kGap;
    // Once events change the payment, the first month's and the last month's.
    const bool changing = plan.method == loan::RepaymentMethod::EqualInstallment && !scenario.applied.empty();
    text += changing ? "首月还款: " + YuanText(plan.rows.front().payment) + kGap +
                           "末月还款: " + YuanText(plan.rows.back().payment)
                     : PaymentText(plan);
    text += "\n" + TotalsText(plan);

    const loan::ScenarioComparison& c = scenario.comparison;
    text += "\n比原计划 (利息 " + YuanText(c.plain.interest) + ", " + std::to_string(c.plainLastMonth) + " 期): ";
    text += (c.interestSaved >= 0 ? "节省利息 " : "多付利息 ") +
            YuanText(c.interestSaved >= 0 ? c.interestSaved : -c.interestSaved);
    if (c.monthsSaved > 0) {
        text += ", 提前 " + std::to_string(c.monthsSaved) + " 个月还清";
    }
    if (!scenario.ignored.empty()) {
        text += kGap + std::to_string(scenario.ignored.size()) + " 项调整未计入";
    }
    return text;
}

std::string PlanTableText(const loan::RepaymentPlan& plan, char separator, const TableExtras& extras) {
    std::string text;
    text.reserve(64 * (plan.rows.size() + 2));
    for (int column = 0; column < kPlanColumns; ++column) {
        if (column > 0) {
            text += separator;
        }
        text += PlanColumnHeading(column);
    }
    for (const std::string& heading : extras.headings) {
        text += separator + heading;
    }
    text += "\r\n";
    for (size_t r = 0; r < plan.rows.size(); ++r) {
        const loan::PlanRow& row = plan.rows[r];
        text += std::to_string(row.month);
        for (const loan::Fen amount : {row.payment, row.principal, row.interest, row.balance}) {
            text += separator;
            text += loan::FenText(amount);
        }
        for (size_t c = 0; c < extras.headings.size(); ++c) {
            text += separator + extras.cell(r, c);
        }
        text += "\r\n";
    }
    if (!plan.rows.empty()) {
        text += std::string("合计") + separator + loan::FenText(plan.totals.payments) + separator +
                loan::FenText(plan.totals.principal) + separator + loan::FenText(plan.totals.interest) + separator +
                std::string(extras.headings.size(), separator) + "\r\n";
    }
    return text;
}

std::vector<PlanChartYear> PlanChartYears(const loan::RepaymentPlan& plan) {
    std::vector<PlanChartYear> years;
    loan::Fen principal = 0;
    loan::Fen interest = 0;
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const loan::PlanRow& row = plan.rows[i];
        principal += row.principal;
        interest += row.interest;
        if (row.month % 12 == 0 || i + 1 == plan.rows.size()) {
            years.push_back({Yuan(principal), Yuan(interest), Yuan(row.balance)});
            principal = 0;
            interest = 0;
        }
    }
    return years;
}

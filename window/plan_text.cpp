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

std::string PlanHeadingText(const loan::RepaymentPlan& plan) {
    if (plan.problem != loan::PlanProblem::None || plan.rows.empty()) {
        return std::string("无法列出还款计划: ") + loan::PlanProblemText(plan.problem);
    }
    const bool installment = plan.method == loan::RepaymentMethod::EqualInstallment;
    const loan::PlanRow& first = plan.rows.front();
    const loan::PlanRow& last = plan.rows.back();
    const std::string gap = "    ";

    std::string text = "贷款金额: " + YuanText(plan.loan) + gap +
                       "还款方式: " + (installment ? "等额本息" : "等额本金") + gap +
                       "年利率: " + PlanRateText(plan.annualRatePercent) + " %" + gap +
                       "期限: " + PlanTermText(static_cast<int>(plan.rows.size())) + "\n";
    if (installment) {
        text += "每月还款: " + YuanText(first.payment);
        if (last.payment != first.payment) {
            text += " (末月 " + YuanText(last.payment) + ")";
        }
    } else {
        const loan::Fen decrease = plan.rows.size() > 1 ? first.payment - plan.rows[1].payment : 0;
        text += "首月还款: " + YuanText(first.payment) + gap + "每月递减: " + YuanText(decrease) + gap +
                "末月还款: " + YuanText(last.payment);
    }
    text += "\n还款总额: " + YuanText(plan.totals.payments) + gap + "支付利息: " + YuanText(plan.totals.interest);
    if (plan.totals.payments > 0) {
        const double share = 100.0 * Yuan(plan.totals.interest) / Yuan(plan.totals.payments);
        text += " (占还款总额 " + loan::FormatFixed(share, 2) + " %)";
    }
    return text;
}

std::string PlanTableText(const loan::RepaymentPlan& plan, char separator) {
    std::string text;
    text.reserve(64 * (plan.rows.size() + 2));
    for (int column = 0; column < kPlanColumns; ++column) {
        if (column > 0) {
            text += separator;
        }
        text += PlanColumnHeading(column);
    }
    text += "\r\n";
    for (const loan::PlanRow& row : plan.rows) {
        text += std::to_string(row.month);
        for (const loan::Fen amount : {row.payment, row.principal, row.interest, row.balance}) {
            text += separator;
            text += loan::FenText(amount);
        }
        text += "\r\n";
    }
    if (!plan.rows.empty()) {
        text += std::string("合计") + separator + loan::FenText(plan.totals.payments) + separator +
                loan::FenText(plan.totals.principal) + separator + loan::FenText(plan.totals.interest) + separator +
                "\r\n";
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

/*
 * Turns scenario faults and ignored events into Chinese sentences for display. Both kinds of text
 * start from EventName's label where an event is involved, then add the reason. The one-argument
 * IgnoredEventText forwards to the dated one with no date, so the wording lives in one place.
 */
#include "core/scenario_messages.h"

#include "core/plan.h"

namespace loan {

std::string EventName(EventKind kind, int index) {
    // Indexes start at 0 but the texts count from 1: index 2 reads as 第 3.
    const std::string number = std::to_string(index + 1);
    switch (kind) {
        case EventKind::Prepayment:
            return "第 " + number + " 笔提前还款";
        case EventKind::RateChange:
            return "第 " + number + " 笔利率调整";
        case EventKind::Repricing:
            return "第 " + number + " 个 LPR 值";
    }
    return "";
}

std::string ScenarioFaultText(const ScenarioFault& fault) {
    // A fault's default index of -1 would read as 第 0 here, so cases that concern no event must
    // not use this text.
    const std::string event = EventName(fault.kind, fault.index);
    switch (fault.problem) {
        case ScenarioProblem::None:
            return "";
        case ScenarioProblem::Loan:
            return PlanProblemText(fault.loan);
        case ScenarioProblem::FundAmount:
            return "公积金贷款金额不是有效的数字或为负数";
        case ScenarioProblem::FundExceedsLoan:
            return "公积金贷款金额超过需要贷款";
        case ScenarioProblem::FundRate:
            return "公积金贷款利率不是有效的数字或为负数";
        case ScenarioProblem::EventMonth:
            return event + "的月份应为第 1 个月或以后";
        case ScenarioProblem::PrepaymentAmount:
            return event + "的金额不是有效的数字或为负数";
        case ScenarioProblem::EventRate:
            return event + "的利率不是有效的数字或为负数";
        case ScenarioProblem::NoFundPart:
            return event + "指定了公积金贷款，但没有公积金贷款部分";
        case ScenarioProblem::NoCommercialPart:
            // For a repricing the conflict concerns the LPR pricing as a whole, so no single value
            // is numbered.
            return (fault.kind == EventKind::Repricing ? std::string("LPR 定价") : event) +
                   "针对商业贷款，但没有商业贷款部分";
        case ScenarioProblem::LprValue:
            return event + "不是有效的数字，或加点后利率为负数";
        case ScenarioProblem::Spread:
            return "LPR 加点不是有效的数字";
        case ScenarioProblem::RepricingMonth:
            return "重定价月份应为第 2 个月或以后";
        case ScenarioProblem::RateTooLarge:
            // A negative index means there is no event to name; the text then names the fund loan.
            return (fault.index < 0 ? std::string("公积金贷款") : event) + "的利率过大，无法列出还款计划";
    }
    return "";
}

std::string IgnoredEventText(const IgnoredEvent& event) { return IgnoredEventText(event, std::nullopt); }

std::string IgnoredEventText(const IgnoredEvent& event, const std::optional<Date>& date) {
    const std::string when = date ? ChineseDateText(*date) : "第 " + std::to_string(event.month) + " 个月";
    const std::string name = EventName(event.kind, event.index) + "（" + when + "）";
    if (event.reason == IgnoredReason::AfterEnd) {
        return name + "在贷款还清之后，未计入";
    }
    // Every reason but AfterEnd ends up here, so a new IgnoredReason needs its own branch above.
    return name + (event.kind == EventKind::Prepayment ? "金额为零，未计入" : "与当时的利率相同，未计入");
}

}  // namespace loan

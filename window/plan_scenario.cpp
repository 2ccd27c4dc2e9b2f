#include "window/plan_scenario.h"

#include <algorithm>
#include <string_view>

#include "core/event_format.h"
#include "window/plan_stored.h"

namespace {

// A number as the editor shows it again: the shortest text that reads back.
std::string NumberText(double value) { return loan::DecimalText(value); }

std::string WanText(double yuan) { return NumberText(yuan / kYuanPerWan) + " 万元"; }

const char* PartName(std::optional<loan::LoanPart> part) {
    if (!part) {
        return "先还商贷";
    }
    return *part == loan::LoanPart::Fund ? "公积金贷款" : "商业贷款";
}

}  // namespace

const char* EventColumnHeading(int column) {
    static const char* const kHeadings[kEventColumns] = {"月份", "事件", "金额/利率", "方式", "贷款"};
    return column >= 0 && column < kEventColumns ? kHeadings[column] : "";
}

std::vector<EventRow> EventRows(const ScenarioInputs& in) {
    std::vector<EventRow> rows;
    for (std::size_t i = 0; i < in.rateChanges.size(); ++i) {
        const loan::RateChange& c = in.rateChanges[i];
        rows.push_back(
            {true,
             static_cast<int>(i),
             {std::to_string(c.month), "利率调整", NumberText(c.annualRatePercent) + " %", "", PartName(c.part)}});
    }
    for (std::size_t i = 0; i < in.prepayments.size(); ++i) {
        const loan::Prepayment& p = in.prepayments[i];
        const char* way = p.wholeBalance                                    ? "一次还清"
                          : p.follow == loan::PrepaymentFollow::ShortenTerm ? "缩短年限"
                                                                            : "减少月供";
        rows.push_back({false,
                        static_cast<int>(i),
                        {std::to_string(p.month), "提前还款", p.wholeBalance ? "全部" : WanText(p.amount), way,
                         PartName(p.part)}});
    }
    const auto monthOf = [&](const EventRow& r) {
        return r.rateChange ? in.rateChanges[static_cast<std::size_t>(r.index)].month
                            : in.prepayments[static_cast<std::size_t>(r.index)].month;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const EventRow& a, const EventRow& b) { return monthOf(a) < monthOf(b); });
    return rows;
}

const std::vector<const char*>& EditorKindNames() {
    static const std::vector<const char*> kNames = {"提前还款", "利率调整"};
    return kNames;
}

const std::vector<const char*>& EditorWayNames() {
    static const std::vector<const char*> kNames = {"缩短年限", "减少月供", "一次还清"};
    return kNames;
}

const char* EditorValueLabel(EditorKind kind) {
    return kind == EditorKind::Prepayment ? "金额(万元)(&U)" : "利率(%)(&U)";
}

const std::vector<const char*>& EditorPartNames(EditorKind kind) {
    static const std::vector<const char*> kPrepayment = {"先还商贷", "商业贷款", "公积金贷款"};
    static const std::vector<const char*> kRateChange = {"商业贷款", "公积金贷款"};
    return kind == EditorKind::Prepayment ? kPrepayment : kRateChange;
}

EditorTexts EditorFor(const loan::Prepayment& p) {
    EditorTexts e;
    e.kind = EditorKind::Prepayment;
    e.month = std::to_string(p.month);
    e.value = p.wholeBalance ? "" : NumberText(p.amount / kYuanPerWan);
    e.way = p.wholeBalance ? kWholeBalanceWay : p.follow == loan::PrepaymentFollow::ShortenTerm ? 0 : 1;
    e.part = !p.part ? 0 : *p.part == loan::LoanPart::Commercial ? 1 : 2;
    return e;
}

EditorTexts EditorFor(const loan::RateChange& c) {
    EditorTexts e;
    e.kind = EditorKind::RateChange;
    e.month = std::to_string(c.month);
    e.value = NumberText(c.annualRatePercent);
    e.part = c.part == loan::LoanPart::Fund ? 1 : 0;
    return e;
}

EditorEvent EventFromEditor(const EditorTexts& e, int planMonths) {
    EditorEvent out;
    const bool prepayment = e.kind == EditorKind::Prepayment;
    if (planMonths < 1) {
        out.refusal = "没有还款计划, 无法添加调整";
        return out;
    }
    int month = 0;
    if (!loan::ParseMonth(Trimmed(e.month), month) || month > planMonths) {
        out.refusal = "月份应为 1 至 " + std::to_string(planMonths) + " 的整数";
        return out;
    }
    const bool whole = prepayment && e.way == kWholeBalanceWay;
    const std::string_view valueText = Trimmed(e.value);
    double value = 0;
    if (!whole) {
        const char* what = prepayment ? "金额" : "利率";
        if (valueText.empty()) {
            out.refusal = std::string("请填写") + what;
            return out;
        }
        if (!loan::ParseDecimal(valueText, value)) {
            out.refusal = std::string(what) + "应为数字";
            return out;
        }
        if (value < 0) {
            out.refusal = std::string(what) + "不能为负数";
            return out;
        }
    }
    if (prepayment) {
        loan::Prepayment p;
        p.month = month;
        p.wholeBalance = whole;
        p.amount = whole ? 0 : value * kYuanPerWan;
        p.follow = e.way == 1 ? loan::PrepaymentFollow::LowerPayment : loan::PrepaymentFollow::ShortenTerm;
        if (e.part == 1) {
            p.part = loan::LoanPart::Commercial;
        } else if (e.part == 2) {
            p.part = loan::LoanPart::Fund;
        }
        out.prepayment = p;
    } else {
        out.rateChange =
            loan::RateChange{month, value, e.part == 1 ? loan::LoanPart::Fund : loan::LoanPart::Commercial};
    }
    const bool storable = out.prepayment ? IsStorableEvent(*out.prepayment) : IsStorableEvent(*out.rateChange);
    if (!storable) {
        out = EditorEvent{};
        out.refusal = std::string(prepayment ? "金额" : "利率") + "的位数过多";
    }
    return out;
}

namespace {

template <typename Event>
int InsertByMonth(std::vector<Event>& events, const Event& event) {
    const auto at = std::upper_bound(events.begin(), events.end(), event,
                                     [](const Event& a, const Event& b) { return a.month < b.month; });
    const auto index = static_cast<int>(at - events.begin());
    events.insert(at, event);
    return index;
}

}  // namespace

int AddPrepayment(ScenarioInputs& in, const loan::Prepayment& p) { return InsertByMonth(in.prepayments, p); }

int AddRateChange(ScenarioInputs& in, const loan::RateChange& c) { return InsertByMonth(in.rateChanges, c); }

std::vector<PlanChartMark> ScenarioChartMarks(const loan::ScenarioPlan& plan) {
    std::vector<PlanChartMark> marks;
    for (const loan::AppliedEvent& e : plan.applied) {
        const PlanChartMark::Kind kind =
            e.kind == loan::EventKind::Prepayment ? PlanChartMark::Kind::Prepayment : PlanChartMark::Kind::RateChange;
        if (e.month <= 1 && kind == PlanChartMark::Kind::RateChange) {
            continue;  // the rate it starts at
        }
        const PlanChartMark mark{e.month, kind};
        if (std::find(marks.begin(), marks.end(), mark) == marks.end()) {
            marks.push_back(mark);
        }
    }
    return marks;
}

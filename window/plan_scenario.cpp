/*
 * Turns a scenario's inputs into list rows and editor texts, and editor texts back into an event
 * or a refusal. Prepayments and rate changes lie in separate vectors, each with a vector of
 * optional dates that is matched by index and may be shorter. Insertion and removal change a
 * vector and its dates together, so that one index serves both. EventFromEditor stores nothing;
 * its event and date are what AddPrepayment and AddRateChange take. The index in a list row is the
 * one RemoveEvent expects, and it holds until the next insertion or removal.
 */
#include "window/plan_scenario.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

#include "core/date.h"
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

loan::PlanDates PlanDatesFromInputs(const ScenarioInputs& in, std::string* problem) {
    loan::PlanDates dates;
    if (problem != nullptr) {
        problem->clear();
    }
    // The problem text is written only while it is empty, so when both boxes are wrong the first
    // payment date's reason is the one shown. A text that fails leaves its date unset, and the
    // other box is still read.
    const auto read = [problem](const std::string& box, const char* name, std::optional<loan::Date>& date) {
        const std::string_view text = Trimmed(box);
        loan::Date day;
        // A blank box skips the parser and counts as no error; the second test of the text below
        // then keeps the default day from being stored.
        const loan::DateTextError error = text.empty() ? loan::DateTextError::None : loan::ParseDate(text, day);
        if (error != loan::DateTextError::None) {
            if (problem != nullptr && problem->empty()) {
                *problem = std::string(name) + ": " + loan::DateTextErrorText(error);
            }
        } else if (!text.empty()) {
            date = day;
        }
    };
    read(in.firstPayment, "首次还款日", dates.firstPayment);
    read(in.loanDate, "放款日", dates.loanDate);
    dates.repricing = in.lprPriced ? in.repricing : loan::RepricingDay::ByMonth;
    return dates;
}

const std::vector<loan::RepricingDay>& RepricingChoices() {
    static const std::vector<loan::RepricingDay> kChoices = {loan::RepricingDay::ByMonth, loan::RepricingDay::January1,
                                                             loan::RepricingDay::Anniversary};
    return kChoices;
}

const char* EventColumnHeading(int column) {
    static const char* const kHeadings[kEventColumns] = {"月份/日期", "事件", "金额/利率", "方式", "贷款"};
    return column >= 0 && column < kEventColumns ? kHeadings[column] : "";
}

namespace {

// Where an event sorts: its month, or the payment its date falls on (after
// every month when there is no calendar to place it on).
int EventMonth(int month, const std::optional<loan::Date>& date, const loan::PlanCalendar& calendar) {
    if (!date) {
        return month;
    }
    return calendar.HasDates() ? calendar.PaymentOnOrAfter(*date) : std::numeric_limits<int>::max();
}

std::string WhenText(int month, const std::optional<loan::Date>& date) {
    return date ? loan::DateText(*date) : std::to_string(month);
}

}  // namespace

std::vector<EventRow> EventRows(const ScenarioInputs& in, const loan::PlanCalendar& calendar) {
    std::vector<EventRow> rows;
    // The index is taken before the rows are sorted, so it keeps naming the event's place in its
    // own vector.
    for (std::size_t i = 0; i < in.rateChanges.size(); ++i) {
        const loan::RateChange& c = in.rateChanges[i];
        rows.push_back({true,
                        static_cast<int>(i),
                        {WhenText(c.month, EventDateAt(in.rateChangeDates, i)), "利率调整",
                         NumberText(c.annualRatePercent) + " %", "", PartName(c.part)}});
    }
    for (std::size_t i = 0; i < in.prepayments.size(); ++i) {
        const loan::Prepayment& p = in.prepayments[i];
        const char* way = p.wholeBalance                                    ? "一次还清"
                          : p.follow == loan::PrepaymentFollow::ShortenTerm ? "缩短年限"
                                                                            : "减少月供";
        rows.push_back({false,
                        static_cast<int>(i),
                        {WhenText(p.month, EventDateAt(in.prepaymentDates, i)), "提前还款",
                         p.wholeBalance ? "全部" : WanText(p.amount), way, PartName(p.part)}});
    }
    const auto monthOf = [&](const EventRow& r) {
        const auto i = static_cast<std::size_t>(r.index);
        return r.rateChange ? EventMonth(in.rateChanges[i].month, EventDateAt(in.rateChangeDates, i), calendar)
                            : EventMonth(in.prepayments[i].month, EventDateAt(in.prepaymentDates, i), calendar);
    };
    // The sort must be stable: rate changes were pushed first, so one in month 12 stays above a
    // prepayment in month 12, and events of one kind keep their stored order within a month.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const EventRow& a, const EventRow& b) { return monthOf(a) < monthOf(b); });
    return rows;
}

const std::vector<const char*>& EditorKindNames() {
    static const std::vector<const char*> kNames = {"提前还款", "利率调整"};
    return kNames;
}

const std::vector<const char*>& EditorWayNames() {
    // The positions are stored in EditorTexts::way and compared as numbers in EditorFor and
    // EventFromEditor, with kWholeBalanceWay for the last, so a new order here must be followed
    // there.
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

EditorTexts EditorFor(const loan::Prepayment& p, const std::optional<loan::Date>& date) {
    EditorTexts e;
    e.kind = EditorKind::Prepayment;
    e.month = WhenText(p.month, date);
    e.value = p.wholeBalance ? "" : NumberText(p.amount / kYuanPerWan);
    // The whole balance is tested first, since it overrides whatever the event's follow says.
    e.way = p.wholeBalance ? kWholeBalanceWay : p.follow == loan::PrepaymentFollow::ShortenTerm ? 0 : 1;
    e.part = !p.part ? 0 : *p.part == loan::LoanPart::Commercial ? 1 : 2;
    return e;
}

EditorTexts EditorFor(const loan::RateChange& c, const std::optional<loan::Date>& date) {
    EditorTexts e;
    e.kind = EditorKind::RateChange;
    e.month = WhenText(c.month, date);
    e.value = NumberText(c.annualRatePercent);
    // The rate change list has no 先还商贷 entry, so its positions are one lower than a prepayment's:
    // the fund loan is 1 here and 2 there.
    e.part = c.part == loan::LoanPart::Fund ? 1 : 0;
    return e;
}

namespace {

// Digits with a '-' after them: meant as a date, as the event texts read them.
bool LooksLikeDate(std::string_view text) {
    // A dash at the very start does not count: "2030-05-01" is taken as a date, while "-5" goes on
    // to the month check and is refused with the month's range.
    const std::size_t dash = text.find('-');
    return dash != std::string_view::npos && dash > 0;
}

// The editor's date, or why it is refused: a day the plan has a payment on
// or after, from the loan's start to its last payment.
std::string DateRefusal(std::string_view text, int planMonths, const loan::PlanCalendar& calendar, loan::Date& date) {
    const loan::DateTextError error = loan::ParseDate(text, date);
    if (error != loan::DateTextError::None) {
        return loan::DateTextErrorText(error);
    }
    // Without dates in the calendar there is no loan start or last payment to compare with, so
    // this must come before the range is worked out.
    if (!calendar.HasDates()) {
        return "按日期添加调整需要首次还款日";
    }
    const loan::Date start = calendar.LoanStart();
    const loan::Date last = calendar.PaymentDate(planMonths);
    // Both ends are allowed: the day the loan starts and the day of the last payment pass.
    if (date < start || date > last) {
        return "日期应在 " + loan::ChineseDateText(start) + " 至 " + loan::ChineseDateText(last) + " 之间";
    }
    return "";
}

}  // namespace

EditorEvent EventFromEditor(const EditorTexts& e, int planMonths, const loan::PlanCalendar& calendar) {
    EditorEvent out;
    const bool prepayment = e.kind == EditorKind::Prepayment;
    // With no months there is no valid range, and the month check below would refuse with "1 至 0".
    if (planMonths < 1) {
        out.refusal = "没有还款计划, 无法添加调整";
        return out;
    }
    // Stays 0 when the event is given by date; the date then decides where the event sorts.
    int month = 0;
    std::optional<loan::Date> date;
    const std::string_view when = Trimmed(e.month);
    if (LooksLikeDate(when)) {
        loan::Date day;
        out.refusal = DateRefusal(when, planMonths, calendar, day);
        if (!out.refusal.empty()) {
            return out;
        }
        date = day;
    } else if (!loan::ParseMonth(when, month) || month > planMonths) {
        out.refusal = "月份应为 1 至 " + std::to_string(planMonths) + " 的整数";
        return out;
    }
    // The way counts for prepayments only: a rate change whose way is still 2 must have a value
    // all the same.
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
        // Zero passes here; only values below it are refused.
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
        // 一次还清 also ends up as ShortenTerm, but EventRows and EditorFor look at wholeBalance first
        // and so never show it as 缩短年限.
        p.follow = e.way == 1 ? loan::PrepaymentFollow::LowerPayment : loan::PrepaymentFollow::ShortenTerm;
        // Part 0 leaves the part empty, which PartName shows as 先还商贷.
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
    out.date = date;
    // The check needs the finished event with its date, so it comes last. On failure the whole
    // result is reset, so that a refusal never comes with an event.
    const bool storable =
        out.prepayment ? IsStorableEvent(*out.prepayment, out.date) : IsStorableEvent(*out.rateChange, out.date);
    if (!storable) {
        out = EditorEvent{};
        out.refusal = std::string(prepayment ? "金额" : "利率") + "的位数过多";
    }
    return out;
}

namespace {

// No trailing none: a list of events by month alone has no dates at all.
void TrimDates(std::vector<std::optional<loan::Date>>& dates) {
    while (!dates.empty() && !dates.back()) {
        dates.pop_back();
    }
}

// After the last event that falls in the same month or before.
template <typename Event>
int InsertByMonth(std::vector<Event>& events, std::vector<std::optional<loan::Date>>& dates, const Event& event,
                  const std::optional<loan::Date>& date, const loan::PlanCalendar& calendar) {
    // The search runs from the end and stops at the first event that is not later: a new month 12
    // among 3, 12, 12, 20 goes in at index 3. It must finish before the insertion, while events
    // and dates still match by index.
    const int month = EventMonth(event.month, date, calendar);
    std::size_t at = events.size();
    while (at > 0 && EventMonth(events[at - 1].month, EventDateAt(dates, at - 1), calendar) > month) {
        --at;
    }
    events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), event);
    // An undated event beyond the last date needs no entry. One before a dated event needs an
    // empty entry, or the later dates would slide onto the wrong events. For a dated event the gap
    // is filled first: at index 2 with no dates yet, two empty entries go in before it.
    if (date || at < dates.size()) {
        dates.resize(std::max(dates.size(), at));
        dates.insert(dates.begin() + static_cast<std::ptrdiff_t>(at), date);
    }
    TrimDates(dates);
    return static_cast<int>(at);
}

template <typename Event>
void Remove(std::vector<Event>& events, std::vector<std::optional<loan::Date>>& dates, int index) {
    // The index must name an existing event, since erase does not check it.
    const auto at = static_cast<std::size_t>(index);
    events.erase(events.begin() + index);
    // The dates may end before this index; the event then had none and there is nothing to erase.
    if (at < dates.size()) {
        dates.erase(dates.begin() + index);
    }
    // Removing the last dated event can leave empty entries at the end: from none, date only none
    // remains, and the list becomes empty.
    TrimDates(dates);
}

}  // namespace

// Returns the index in the prepayments alone. Events after it move up by one, so rows built
// earlier by EventRows no longer match.
int AddPrepayment(ScenarioInputs& in, const loan::Prepayment& p, const std::optional<loan::Date>& date,
                  const loan::PlanCalendar& calendar) {
    return InsertByMonth(in.prepayments, in.prepaymentDates, p, date, calendar);
}

int AddRateChange(ScenarioInputs& in, const loan::RateChange& c, const std::optional<loan::Date>& date,
                  const loan::PlanCalendar& calendar) {
    return InsertByMonth(in.rateChanges, in.rateChangeDates, c, date, calendar);
}

// Later events of the same kind move down by one, so the rows must be built again before another
// of their indexes is used.
void RemoveEvent(ScenarioInputs& in, bool rateChange, int index) {
    if (rateChange) {
        Remove(in.rateChanges, in.rateChangeDates, index);
    } else {
        Remove(in.prepayments, in.prepaymentDates, index);
    }
}

std::vector<PlanChartMark> ScenarioChartMarks(const loan::ScenarioPlan& plan) {
    std::vector<PlanChartMark> marks;
    for (const loan::AppliedEvent& e : plan.applied) {
        const PlanChartMark::Kind kind =
            e.kind == loan::EventKind::Prepayment ? PlanChartMark::Kind::Prepayment : PlanChartMark::Kind::RateChange;
        // Only rate changes are skipped; a prepayment in month 1 still gets its mark.
        if (e.month <= 1 && kind == PlanChartMark::Kind::RateChange) {
            continue;  // the rate it starts at
        }
        const PlanChartMark mark{e.month, kind};
        // Two prepayments in month 12 give one mark, while a prepayment and a rate change in that
        // month give two. The marks keep the order of the applied events.
        if (std::find(marks.begin(), marks.end(), mark) == marks.end()) {
            marks.push_back(mark);
        }
    }
    return marks;
}

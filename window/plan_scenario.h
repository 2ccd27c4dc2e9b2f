// The plan window's scenario section as data: the texts its boxes hold, the
// scenario they give, the rows of its event list, its event editor and what
// the editor refuses, and the chart's marks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"
#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/scenario.h"

// The boxes as typed: amounts in 万元, rates in percent, the spread in basis
// points, dates YYYY-MM-DD. The events are kept as the core keeps them
// (amounts in 元; an event given by date has month 0 and its date beside it).
struct ScenarioInputs {
    std::string fundAmount;  // 万元
    std::string fundRate;
    bool lprPriced = false;
    std::string lpr;  // "4.65,4.30,3.95"
    std::string spread;
    std::string reprice;  // empty: the 13th month
    std::vector<loan::Prepayment> prepayments;
    std::vector<loan::RateChange> rateChanges;
    // The plan on the calendar: the first payment date (empty: a plan of
    // months), the loan date (empty: the first period a whole month), the
    // LPR's repricing day, and the dates of events given by date, at the
    // events' places (as in loan::LoanScenario: none past the list's end,
    // which holds no trailing none).
    std::string firstPayment;
    std::string loanDate;
    loan::RepricingDay repricing = loan::RepricingDay::ByMonth;
    std::vector<std::optional<loan::Date>> prepaymentDates;
    std::vector<std::optional<loan::Date>> rateChangeDates;

    bool operator==(const ScenarioInputs&) const = default;
};

inline constexpr double kYuanPerWan = 10000;

// The scenario the boxes give. Boxes read as the calculator reads its own
// (a text that is not a number counts as 0); an LPR list that does not read
// gives its reason in `problem` and no LPR pricing.
loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem);

// The dates the boxes give: an empty box (blanks at most) is no date; a
// text that is not a date YYYY-MM-DD gives its reason in `problem` ("首次还款日:
// 这个月没有这一天") and no date. The repricing day counts for an LPR only.
loan::PlanDates PlanDatesFromInputs(const ScenarioInputs& in, std::string* problem);

// The repricing day's choices, in the order of the box's entries:
// 按月份, 每年1月1日, 贷款发放日对应日.
const std::vector<loan::RepricingDay>& RepricingChoices();

// The date of an event at its place (ScenarioInputs::prepaymentDates or ::rateChangeDates).
std::optional<loan::Date> EventDateAt(const std::vector<std::optional<loan::Date>>& dates, std::size_t index);

// The event list: one row per event, by month (rate changes first within a
// month, as they apply), each with the columns below and where it is kept.
// An event given by date shows its date, and sorts by the payment it falls
// on in `calendar` (after all others without one).
inline constexpr int kEventColumns = 5;
const char* EventColumnHeading(int column);  // 月份/日期, 事件, 金额/利率, 方式, 贷款
struct EventRow {
    bool rateChange = false;
    int index = 0;  // in ScenarioInputs::prepayments or ::rateChanges
    std::array<std::string, kEventColumns> texts;
};
std::vector<EventRow> EventRows(const ScenarioInputs& in, const loan::PlanCalendar& calendar = {});

// The text without the blanks and tabs at its ends.
std::string_view Trimmed(std::string_view text);

// The event editor's choices, in the order of its boxes' entries.
enum class EditorKind { Prepayment, RateChange };
const std::vector<const char*>& EditorKindNames();                 // 提前还款, 利率调整
const std::vector<const char*>& EditorWayNames();                  // 缩短年限, 减少月供, 一次还清
const std::vector<const char*>& EditorPartNames(EditorKind kind);  // 先还商贷 (prepayments only), 商业贷款, 公积金贷款
inline constexpr int kWholeBalanceWay = 2;                         // 一次还清: no amount

// The label of the editor's value box: the amount in 万元 or the rate in percent.
const char* EditorValueLabel(EditorKind kind);

// What the editor's boxes hold.
struct EditorTexts {
    EditorKind kind = EditorKind::Prepayment;
    std::string month;  // a month, or a date YYYY-MM-DD
    std::string value;  // 万元 for a prepayment, percent for a rate change
    int way = 0;        // into EditorWayNames
    int part = 0;       // into EditorPartNames(kind)

    bool operator==(const EditorTexts&) const = default;
};
// The editor's texts for an event, given by `date` when it has one.
EditorTexts EditorFor(const loan::Prepayment& p, const std::optional<loan::Date>& date = std::nullopt);
EditorTexts EditorFor(const loan::RateChange& c, const std::optional<loan::Date>& date = std::nullopt);

// The editor's event, or why it is refused: a month that is not a whole
// number from 1 to the plan's months, a date (digits with '-') that is not a
// day YYYY-MM-DD, or one without a first payment date in `calendar`, or
// before the loan starts or after its last payment; a value that is empty,
// not a number or below zero (a prepayment 一次还清 needs none), or one too
// long to be kept. `planMonths`: the months of the plan in view, 0 when
// there is none.
struct EditorEvent {
    std::optional<loan::Prepayment> prepayment;
    std::optional<loan::RateChange> rateChange;
    std::optional<loan::Date> date;  // the event is given by this date (its month 0)
    std::string refusal;             // empty when the event is taken
};
EditorEvent EventFromEditor(const EditorTexts& e, int planMonths, const loan::PlanCalendar& calendar = {});

// Adds an event in month order (after the events of its month; one given by
// date at the month it falls on in `calendar`), and returns its index.
int AddPrepayment(ScenarioInputs& in, const loan::Prepayment& p, const std::optional<loan::Date>& date = std::nullopt,
                  const loan::PlanCalendar& calendar = {});
int AddRateChange(ScenarioInputs& in, const loan::RateChange& c, const std::optional<loan::Date>& date = std::nullopt,
                  const loan::PlanCalendar& calendar = {});
// Removes the event kept at `index`, with its date.
void RemoveEvent(ScenarioInputs& in, bool rateChange, int index);

// The chart's marks: each prepayment and each rate change after the first
// month, once per month and kind.
std::vector<PlanChartMark> ScenarioChartMarks(const loan::ScenarioPlan& plan);

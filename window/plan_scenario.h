// The plan window's scenario section as data, over what its boxes hold
// (window/plan_inputs.h): the rows of its event list, its event editor and
// what the editor refuses, and the chart's marks.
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
#include "window/plan_inputs.h"

// The dates the boxes give: an empty box (blanks at most) is no date; a
// text that is not a date YYYY-MM-DD gives its reason in `problem` ("首次还款日:
// 这个月没有这一天") and no date. The repricing day counts for an LPR only.
loan::PlanDates PlanDatesFromInputs(const ScenarioInputs& in, std::string* problem);

// The repricing day's choices, in the order of the box's entries:
// 按月份, 每年1月1日, 贷款发放日对应日.
const std::vector<loan::RepricingDay>& RepricingChoices();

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

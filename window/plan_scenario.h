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
#include "core/scenario.h"
#include "window/plan_inputs.h"

// The event list: one row per event, by month (rate changes first within a
// month, as they apply), each with the columns below and where it is kept.
inline constexpr int kEventColumns = 5;
const char* EventColumnHeading(int column);  // 月份, 事件, 金额/利率, 方式, 贷款
struct EventRow {
    bool rateChange = false;
    int index = 0;  // in ScenarioInputs::prepayments or ::rateChanges
    std::array<std::string, kEventColumns> texts;
};
std::vector<EventRow> EventRows(const ScenarioInputs& in);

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
    std::string month;
    std::string value;  // 万元 for a prepayment, percent for a rate change
    int way = 0;        // into EditorWayNames
    int part = 0;       // into EditorPartNames(kind)

    bool operator==(const EditorTexts&) const = default;
};
// The editor's texts for an event.
EditorTexts EditorFor(const loan::Prepayment& p);
EditorTexts EditorFor(const loan::RateChange& c);

// The editor's event, or why it is refused: a month that is not a whole
// number from 1 to the plan's months, a value that is empty, not a number or
// below zero (a prepayment 一次还清 needs none), or one too long to be kept.
// `planMonths`: the months of the plan in view, 0 when there is none.
struct EditorEvent {
    std::optional<loan::Prepayment> prepayment;
    std::optional<loan::RateChange> rateChange;
    std::string refusal;  // empty when the event is taken
};
EditorEvent EventFromEditor(const EditorTexts& e, int planMonths);

// Adds an event in month order (after the events of its month), and returns its index.
int AddPrepayment(ScenarioInputs& in, const loan::Prepayment& p);
int AddRateChange(ScenarioInputs& in, const loan::RateChange& c);

// The chart's marks: each prepayment and each rate change after the first
// month, once per month and kind.
std::vector<PlanChartMark> ScenarioChartMarks(const loan::ScenarioPlan& plan);

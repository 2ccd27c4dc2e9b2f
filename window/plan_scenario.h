// The plan window's scenario section as data: the texts its boxes hold, the
// scenario they give, how they are stored beside the window's place, the
// rows of its event list and its event editor, and the chart's marks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart.h"
#include "core/scenario.h"

// The boxes as typed: amounts in 万元, rates in percent, the spread in basis
// points. The events are kept as the core keeps them (amounts in 元).
struct ScenarioInputs {
    std::string fundAmount;  // 万元
    std::string fundRate;
    bool lprPriced = false;
    std::string lpr;  // "4.65,4.30,3.95"
    std::string spread;
    std::string reprice;  // empty: the 13th month
    std::vector<loan::Prepayment> prepayments;
    std::vector<loan::RateChange> rateChanges;

    bool operator==(const ScenarioInputs&) const = default;
};

inline constexpr double kYuanPerWan = 10000;

// The value names the section is stored under, beside the window's place.
inline constexpr std::array<const char*, 8> kScenarioValueNames = {
    "plan_fund_amount", "plan_fund_rate", "plan_lpr_on",      "plan_lpr",
    "plan_spread_bp",   "plan_reprice",   "plan_prepayments", "plan_rate_changes"};

// The stored texts, in the order of kScenarioValueNames, and back. A value
// that is missing (the store's read-failed text) or does not read is empty.
std::array<std::string, 8> StoredScenarioTexts(const ScenarioInputs& in);
ScenarioInputs ScenarioInputsFromStored(const std::array<std::string, 8>& texts, const std::string& readFailed);

// The scenario the boxes give. Boxes read as the calculator reads its own
// (a text that is not a number counts as 0); an LPR list that does not read
// gives its reason in `problem` and no LPR pricing.
loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem);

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

// What the editor's boxes hold.
struct EditorTexts {
    EditorKind kind = EditorKind::Prepayment;
    std::string month;
    std::string value;  // 万元 for a prepayment, percent for a rate change
    int way = 0;        // into EditorWayNames
    int part = 0;       // into EditorPartNames(kind)

    bool operator==(const EditorTexts&) const = default;
};
// The editor's texts for an event, and the event the editor gives (numbers
// read as the calculator reads them; the core says what does not fit).
EditorTexts EditorFor(const loan::Prepayment& p);
EditorTexts EditorFor(const loan::RateChange& c);
loan::Prepayment PrepaymentFromEditor(const EditorTexts& e);
loan::RateChange RateChangeFromEditor(const EditorTexts& e);

// Adds an event in month order (after the events of its month), and returns its index.
int AddPrepayment(ScenarioInputs& in, const loan::Prepayment& p);
int AddRateChange(ScenarioInputs& in, const loan::RateChange& c);

// The columns the plan list adds under a scenario: what prepayments repaid
// (when there are any), and for a combined loan each part's payment.
enum class ScenarioColumn { Prepaid, CommercialPayment, FundPayment };
std::vector<ScenarioColumn> ScenarioColumns(const loan::ScenarioPlan& plan, const loan::LoanScenario& scenario);
const char* ScenarioColumnHeading(ScenarioColumn column);
// A cell of such a column for a row of the combined plan, in the calculator's
// amount texts; `plain`: as a plain two-decimal number ("0.00" for nothing),
// for a spreadsheet.
std::string ScenarioCellText(const loan::ScenarioPlan& plan, std::size_t row, ScenarioColumn column,
                             bool plain = false);

// The chart's marks: each prepayment and each rate change after the first
// month, once per month and kind.
std::vector<PlanChartMark> ScenarioChartMarks(const loan::ScenarioPlan& plan);

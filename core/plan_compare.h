// Plans side by side (方案对比): each plan's figures from the plan the core
// computes for it (core/plan_record.h, the same plan the plan window and the
// command line show), their differences from the first plan, which plan pays
// the least interest and which the lowest first payment, the texts of the
// table's cells, the table for a spreadsheet, and the series a chart draws.
//
//   const PlanComparison comparison = ComparePlans({current, *ReadPlanFile(bytes).record, WithOtherMethod(current)});
//   for (const ComparisonRow row : kComparisonRows) {
//       ... ComparisonRowLabel(row) ...
//       for (std::size_t p = 0; p < comparison.plans.size(); ++p) {
//           ... ComparisonCellText(comparison, row, p), ComparisonDifferenceText(comparison, row, p) ...
//       }
//   }
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/plan.h"
#include "core/plan_record.h"

namespace loan {

// The comparison window takes two to four plans; the functions below take any number.
inline constexpr std::size_t kMinComparedPlans = 2;
inline constexpr std::size_t kMaxComparedPlans = 4;

// What the comparison shows of one plan, in whole 分.
struct PlanFigures {
    bool hasPlan = false;  // false: nothing below is set, `problem` says why
    std::string problem;
    Fen loan = 0;
    Fen commercialLoan = 0;  // the whole loan without a fund part
    Fen fundLoan = 0;
    RepaymentMethod method = RepaymentMethod::EqualInstallment;
    int termMonths = 0;            // the term's whole months
    Fen firstPayment = 0;          // month 1's payment
    Fen lastPayment = 0;           // the last month's, with what a prepayment made that month repaid
    Fen highestPayment = 0;        // the highest month's payment without what prepayments repaid
    PlanTotals totals;             // payments (prepayments with them), principal, interest
    Fen prepaid = 0;               // what prepayments repaid in all
    int lastMonth = 0;             // the month of the last payment
    std::optional<Date> lastDate;  // and its date, when the plan has dates

    bool operator==(const PlanFigures&) const = default;
};

PlanFigures FiguresOf(const ComputedPlan& plan);

// The rows of the comparison, in their order.
enum class ComparisonRow {
    Loan,            // 贷款金额
    CommercialLoan,  // 其中商贷
    FundLoan,        // 其中公积金
    Method,          // 还款方式
    Term,            // 年限
    FirstPayment,    // 首月还款
    LastPayment,     // 末月还款
    HighestPayment,  // 最高月供
    TotalRepaid,     // 还款总额
    Interest,        // 支付利息
    Prepaid,         // 提前还款合计
    PaidOff,         // 结清时间
};
inline constexpr std::array<ComparisonRow, 12> kComparisonRows = {
    ComparisonRow::Loan,        ComparisonRow::CommercialLoan, ComparisonRow::FundLoan,
    ComparisonRow::Method,      ComparisonRow::Term,           ComparisonRow::FirstPayment,
    ComparisonRow::LastPayment, ComparisonRow::HighestPayment, ComparisonRow::TotalRepaid,
    ComparisonRow::Interest,    ComparisonRow::Prepaid,        ComparisonRow::PaidOff};

// "贷款金额", "其中商贷", ...
const char* ComparisonRowLabel(ComparisonRow row);

struct PlanComparison {
    std::vector<std::string> names;  // each plan's PlanDisplayName
    std::vector<ComputedPlan> plans;
    std::vector<PlanFigures> figures;
    // The plan that pays the least interest, and the one with the lowest
    // first payment (the first of equals); -1 when no plan has figures.
    int leastInterest = -1;
    int lowestFirstPayment = -1;
};

PlanComparison ComparePlans(const std::vector<PlanRecord>& records);

// A cell of plan `plan` (from 0): an amount in the calculator's amount text
// ("35,0000.00"), or with `plain` as a plain two-decimal number for a
// spreadsheet ("350000.00"); 等额本息 or 等额本金; the term "20 年 (240 期)";
// the last payment "第 240 期", with dates "2046年12月20日 (第 240 期)". A plan
// without figures: 无法计算 (`plain`: empty).
std::string ComparisonCellText(const PlanComparison& comparison, ComparisonRow row, std::size_t plan,
                               bool plain = false);

// The difference of plan `plan` from the first: "+1,2345.67", "-2507.51"
// (`plain`: "12345.67", "-2507.51"), "0.00"; in months for the term and the
// last payment ("+5 年", "-8 年 4 个月", "0 个月"; `plain`: the months, "-100"),
// by the calendar when both plans have dates. Empty for the first plan, the
// method, and when either plan has no figures.
std::string ComparisonDifferenceText(const PlanComparison& comparison, ComparisonRow row, std::size_t plan,
                                     bool plain = false);

// The marks of a plan: "利息最少", "首月还款最低", both joined by "、", or empty.
std::string ComparisonMarkText(const PlanComparison& comparison, std::size_t plan);

// The comparison as a table for a spreadsheet, the CSV the window exports and
// the command line prints: a heading line (项目, each plan's name, after each
// plan but the first the column of its difference "与<first> 相比"), a line
// per row of kComparisonRows, a line 标记, and a line 说明 with the reasons
// when a plan has no figures. Amounts are plain numbers. Cells are separated
// by `separator`, a cell holding it, a quote or a line break in quotes (its
// quotes doubled); each line ends with CR LF. The program's texts (GBK in the
// windows build, where a file is written in UTF-8 as the plan window writes its CSV).
std::string ComparisonTableText(const PlanComparison& comparison, char separator);

// A chart's series of a plan: the balance owed and what was paid until then.
enum class SeriesStep { Month, Year };
struct SeriesPoint {
    int month = 0;  // the payments made until then: 0 for the start, then the month (a year's last month)
    int year = 0;   // a year's point: its calendar year when the plan has dates, its loan year (from 1) otherwise
    std::optional<Date> date;  // with dates: the payment's date (the start: the loan's start)
    Fen balance = 0;           // principal still owed
    Fen paid = 0;              // paid in all: payments, prepayments with them

    bool operator==(const SeriesPoint&) const = default;
};

// The start, then every month or the end of every year (calendar years with
// dates, as the plan's totals by year count them). Empty without a plan.
std::vector<SeriesPoint> PlanSeries(const ComputedPlan& plan, SeriesStep step);

}  // namespace loan

// What the program prints, as documents for the page layout: the plan
// window's plan and the calculator's results, from the same functions that
// fill the windows. Framework-free (both builds), so that the native tests
// hold them against the command line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/loan_inputs.h"
#include "core/plan_table.h"
#include "print/page_layout.h"
#include "window/plan_scenario.h"

// "打印日期: 2027年1月20日".
std::string PrintedOnText(const loan::Date& today);

// A column of the plan's table as the printout heads it: the export's
// heading without its unit (the printout says once that amounts are in 元),
// so that all fourteen columns of a combined loan fit across a landscape
// page: "还款额", "提前还款", "公积金剩余本金".
std::string PlanPrintHeading(loan::PlanTableColumn column);

// The chart's height on the plan's first page, in % of its width.
inline constexpr int kPlanChartPercent = 45;

// The plan window's printout: the title 还款计划表, the day it is printed,
// the window's heading line by line (the loan and its parts, the method,
// the rates, the term, the payments, the totals and the effects), the LPR
// pricing and the events of its section, a box for the chart, and the table
// the export writes: all its columns, its cells as the export writes them, a
// year boundary above every thirteenth month, a 合计 line.
print::PrintDocument PlanPrintDocument(const loan::Date& today, const std::string& heading,
                                       const ScenarioInputs& section, const loan::PlanTable& table);

// The calculator's inputs as its window holds them: each input's text in the
// order of loan::kInputs (the check box's as "1" or "0"), and the method.
struct CalculatorTexts {
    std::array<std::string, loan::kInputs.size()> inputs;
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
};

// An equal-principal schedule prints this many months side by side on a
// line, so that a year is three lines.
inline constexpr int kPaymentsPerLine = 4;

// The calculator's printout, computed from the texts by the calculator's own
// recalculation: first the inputs, the results and the comparison table;
// for equal principal then, from a page of its own, every month's payment
// (four to a line) and their 合计.
std::vector<print::PrintDocument> CalculatorPrintDocuments(const loan::Date& today, const CalculatorTexts& texts);

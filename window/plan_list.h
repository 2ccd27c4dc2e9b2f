// The plan window's month list as data: its columns, the text of each cell
// and the widest text of each column, and the years its chart draws. Built
// anew from each plan the window shows. On a calendar with dates the list
// has each payment's date (还款日期) after the month, and the years are
// calendar years; otherwise loan years (months 1-12, 13-24, ...). The same
// list shows the years instead (年度汇总): one row per year, as the core
// totals them.
//
// A month's 月供 is its regular payment: what prepayments repaid at the
// month's end shows in 提前还款 (and in the chart as a segment of its own), so
// each row's 月供 is its 本金 plus its 利息 and the balance falls by 本金 and
// 提前还款. Under a scenario the list adds 提前还款 when there are
// prepayments, each part's payment for a combined loan, and the rate charged
// each month wherever the rate changes during the plan.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"
#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/plan_standing.h"
#include "core/scenario.h"

enum class PlanListColumn {
    Month,
    Date,  // the payment's date, on a calendar with dates
    Payment,
    Principal,
    Interest,
    Balance,
    Prepaid,
    CommercialPayment,
    FundPayment,
    Rate,            // the one part's rate
    CommercialRate,  // a combined loan's parts' rates
    FundRate,
    // The view by year: the year (a calendar year, or the loan year "第 1 年"),
    // its payments "1-12", what it repaid (prepayments with it), its interest,
    // what prepayments repaid (with prepayments only) and the balance at its end.
    Year,
    YearMonths,
    YearPayments,
    YearPrincipal,
    YearInterest,
    YearPrepaid,
    YearBalance,
};

const char* PlanListHeading(PlanListColumn column);
// Texts that read from the left: the month, the date and the year.
bool IsLeftAligned(PlanListColumn column);

enum class PlanListView { Months, Years };

class PlanListModel {
public:
    // The plain plan (no scenario), or a scenario's plan: `shown` the plan the
    // list holds (the combined plan; empty when there is none); on `calendar`.
    void Show(const loan::RepaymentPlan& plain, const loan::PlanCalendar& calendar = {});
    void Show(const loan::RepaymentPlan& shown, const loan::ScenarioPlan& scenario, const loan::LoanScenario& with,
              const loan::PlanCalendar& calendar = {});
    // Months or years: the rows, columns and texts below follow the view.
    void SetView(PlanListView view) { m_view = view; }
    PlanListView View() const { return m_view; }

    const std::vector<PlanListColumn>& Columns() const {
        return m_view == PlanListView::Years ? m_yearColumns : m_columns;
    }
    std::size_t RowCount() const { return m_view == PlanListView::Years ? m_years.size() : m_rows.size(); }
    int Month(std::size_t row) const { return m_rows[row].month; }
    // The row's year from 0 for the first: a month's year (calendar or loan
    // year), or the row itself in the view by year. Every second one is tinted.
    int YearIndex(std::size_t row) const;
    // The calculator's amount texts ("35,0000.00"), the month's number, a rate as typed.
    std::string CellText(std::size_t row, std::size_t column) const;
    // The longest text of a column's cells, for its width.
    std::string WidestText(std::size_t column) const;
    // The plan's years for the chart: calendar years on a calendar with
    // dates, else months 1-12, 13-24, ... (the first and the last year may be
    // short), in 元.
    std::vector<PlanChartYear> ChartYears() const;
    // The years as the core totals them (what the view by year shows).
    const std::vector<loan::YearTotals>& Years() const { return m_years; }

    // The same columns and the same cells, row for row.
    bool operator==(const PlanListModel&) const = default;

private:
    struct Row {
        int month = 0;
        loan::Fen payment = 0;  // regular: without what prepayments repaid
        loan::Fen principal = 0;
        loan::Fen interest = 0;
        loan::Fen balance = 0;
        loan::Fen prepaid = 0;
        loan::Fen commercialPayment = 0;
        loan::Fen fundPayment = 0;
        double commercialRate = 0;  // the commercial part's, or the one part's
        double fundRate = 0;
        bool operator==(const Row&) const = default;
    };
    void Fill(const loan::RepaymentPlan& shown, const loan::ScenarioPlan* scenario);
    void SetCalendar(const loan::PlanCalendar& calendar, std::vector<loan::YearTotals> years, bool prepayments);
    loan::Fen Amount(const Row& row, PlanListColumn column) const;
    loan::Fen YearAmount(const loan::YearTotals& year, PlanListColumn column) const;
    std::string YearCellText(std::size_t row, PlanListColumn column) const;

    std::vector<PlanListColumn> m_columns;
    std::vector<Row> m_rows;
    loan::PlanCalendar m_calendar;
    std::vector<PlanListColumn> m_yearColumns;
    std::vector<loan::YearTotals> m_years;
    PlanListView m_view = PlanListView::Months;
};

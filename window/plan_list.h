// The plan window's month list as data: its columns, the text of each cell
// and the widest text of each column, and the years its chart draws. Built
// anew from each plan the window shows.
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
#include "core/plan.h"
#include "core/scenario.h"

enum class PlanListColumn {
    Month,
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
};

const char* PlanListHeading(PlanListColumn column);

class PlanListModel {
public:
    // The plain plan (no scenario), or a scenario's plan: `shown` the plan the
    // list holds (the combined plan; empty when there is none).
    void Show(const loan::RepaymentPlan& plain);
    void Show(const loan::RepaymentPlan& shown, const loan::ScenarioPlan& scenario, const loan::LoanScenario& with);

    const std::vector<PlanListColumn>& Columns() const { return m_columns; }
    std::size_t RowCount() const { return m_rows.size(); }
    int Month(std::size_t row) const { return m_rows[row].month; }
    // The calculator's amount texts ("35,0000.00"), the month's number, a rate as typed.
    std::string CellText(std::size_t row, std::size_t column) const;
    // The longest text of a column's cells, for its width.
    std::string WidestText(std::size_t column) const;
    // The plan's years for the chart: months 1-12, 13-24, ... (the last year
    // may be short), in 元.
    std::vector<PlanChartYear> ChartYears() const;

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
    loan::Fen Amount(const Row& row, PlanListColumn column) const;

    std::vector<PlanListColumn> m_columns;
    std::vector<Row> m_rows;
};

/*
 * Turns a plan into a table of whole numbers, one row for each month, and gives a cell its text
 * and a column its total. The plain and scenario tables are built first; WithDates then slips the
 * date in after the month, so the builders need no calendar. A cell carries no type of its own:
 * CellText and Total read its meaning from the column at the same position, so columns and cells
 * must be added in the same order.
 */
#include "core/plan_table.h"

#include "core/amount_text.h"

namespace loan {
namespace {

constexpr PlanTableColumn kPlanColumns[] = {PlanTableColumn::Month, PlanTableColumn::Payment, PlanTableColumn::Interest,
                                            PlanTableColumn::Principal, PlanTableColumn::Balance};

// The order must match the run from payment to balance in kPlanColumns and in each part's columns.
// It differs from PlanRow's own order, which puts principal before interest.
void AppendAmounts(std::vector<Fen>& cells, const PlanRow& row) {
    cells.insert(cells.end(), {row.payment, row.interest, row.principal, row.balance});
}

// A balance is what is owed at a month's end, so adding balances would count the same debt again
// and again. A new column adds up unless it is listed here.
bool AddsUp(PlanTableColumn column) {
    switch (column) {
        case PlanTableColumn::Month:
        case PlanTableColumn::Date:
        case PlanTableColumn::Balance:
        case PlanTableColumn::CommercialBalance:
        case PlanTableColumn::FundBalance:
            return false;
        default:
            return true;
    }
}

// 20 January 2027 becomes 20270000 + 100 + 20 = 20270120, which CellText takes apart again.
Fen DateCell(const Date& date) { return Fen{date.year} * 10000 + date.month * 100 + date.day; }

// Each row's payment date after its month.
PlanTable WithDates(PlanTable table, const PlanCalendar& calendar) {
    if (!calendar.HasDates()) {
        return table;
    }
    table.columns.insert(table.columns.begin() + 1, PlanTableColumn::Date);
    for (std::vector<Fen>& cells : table.rows) {
        // The month must still be the first cell, as the date is looked up from it.
        cells.insert(cells.begin() + 1, DateCell(calendar.PaymentDate(static_cast<int>(cells.front()))));
    }
    return table;
}

}  // namespace

PlanRow PartRow(const RepaymentPlan& part, int month) {
    // Month m sits at index m - 1. Month 0 wraps to the largest index and so gets the zero row, as
    // does a month after the part's last one.
    const auto index = static_cast<std::size_t>(month) - 1;
    return index < part.rows.size() ? part.rows[index] : PlanRow{month, 0, 0, 0, 0};
}

const char* PlanTableColumnName(PlanTableColumn column) {
    switch (column) {
        case PlanTableColumn::Month:
            return "month";
        case PlanTableColumn::Date:
            return "date";
        case PlanTableColumn::Payment:
            return "payment";
        case PlanTableColumn::Interest:
            return "interest";
        case PlanTableColumn::Principal:
            return "principal";
        case PlanTableColumn::Balance:
            return "balance";
        case PlanTableColumn::Prepaid:
            return "prepaid";
        case PlanTableColumn::CommercialPayment:
            return "commercial_payment";
        case PlanTableColumn::CommercialInterest:
            return "commercial_interest";
        case PlanTableColumn::CommercialPrincipal:
            return "commercial_principal";
        case PlanTableColumn::CommercialBalance:
            return "commercial_balance";
        case PlanTableColumn::FundPayment:
            return "fund_payment";
        case PlanTableColumn::FundInterest:
            return "fund_interest";
        case PlanTableColumn::FundPrincipal:
            return "fund_principal";
        case PlanTableColumn::FundBalance:
            return "fund_balance";
    }
    return "";
}

std::string PlanTable::CellText(std::size_t row, std::size_t column) const {
    const Fen value = rows[row][column];
    switch (columns[column]) {
        case PlanTableColumn::Month:
            return FormatInt(static_cast<int>(value));
        case PlanTableColumn::Date:
            // For 20270120: 20270120 / 10000 = 2027, 202701 % 100 = 1 and 20270120 % 100 = 20.
            return DateText(
                {static_cast<int>(value / 10000), static_cast<int>(value / 100 % 100), static_cast<int>(value % 100)});
        default:
            return FenText(value);
    }
}

std::optional<Fen> PlanTable::Total(std::size_t column) const {
    // No total differs from a total of zero: an amount column of an empty table gives 0.
    if (!AddsUp(columns[column])) {
        return std::nullopt;
    }
    Fen total = 0;
    for (const std::vector<Fen>& row : rows) {
        total += row[column];
    }
    return total;
}

PlanTable MakePlanTable(const RepaymentPlan& plan) {
    PlanTable table;
    table.columns.assign(std::begin(kPlanColumns), std::end(kPlanColumns));
    table.rows.reserve(plan.rows.size());
    for (const PlanRow& row : plan.rows) {
        std::vector<Fen>& cells = table.rows.emplace_back();
        cells.push_back(row.month);
        AppendAmounts(cells, row);
    }
    return table;
}

PlanTable MakePlanTable(const ScenarioPlan& scenario) {
    PlanTable table;
    table.columns.assign(std::begin(kPlanColumns), std::end(kPlanColumns));
    table.columns.push_back(PlanTableColumn::Prepaid);
    // The part columns and the part cells below hang on this one flag, so header and rows keep the
    // same width.
    const bool parts = scenario.HasFundPart();
    if (parts) {
        table.columns.insert(
            table.columns.end(),
            {PlanTableColumn::CommercialPayment, PlanTableColumn::CommercialInterest,
             PlanTableColumn::CommercialPrincipal, PlanTableColumn::CommercialBalance, PlanTableColumn::FundPayment,
             PlanTableColumn::FundInterest, PlanTableColumn::FundPrincipal, PlanTableColumn::FundBalance});
    }
    table.rows.reserve(scenario.combined.rows.size());
    for (const PlanRow& row : scenario.combined.rows) {
        std::vector<Fen>& cells = table.rows.emplace_back();
        cells.reserve(table.columns.size());
        cells.push_back(row.month);
        AppendAmounts(cells, row);
        cells.push_back(scenario.Prepaid(row.month));
        if (parts) {
            // The parts can end in different months, while the combined plan runs to the later
            // end; PartRow fills in zeros for the part that has ended.
            AppendAmounts(cells, PartRow(scenario.commercial, row.month));
            AppendAmounts(cells, PartRow(scenario.fund, row.month));
        }
    }
    return table;
}

PlanTable MakePlanTable(const RepaymentPlan& plan, const PlanCalendar& calendar) {
    return WithDates(MakePlanTable(plan), calendar);
}

PlanTable MakePlanTable(const ScenarioPlan& scenario, const PlanCalendar& calendar) {
    return WithDates(MakePlanTable(scenario), calendar);
}

}  // namespace loan

/*
 * Turns a repayment plan, with or without a scenario's events, into the cell texts of the month
 * list and of its view by year, and into the chart's yearly bars. Show picks the columns, Fill
 * makes the month rows, and SetCalendar keeps the calendar and the year totals; the other methods
 * read what these left, so Show comes first. m_view decides whether a row index means a month or a
 * year, and which column list a column index belongs to. Amounts stay in loan::Fen until they
 * become text or chart values.
 */
#include "window/plan_list.h"

#include <algorithm>
#include <utility>

#include "core/amount_text.h"
#include "core/date.h"
#include "window/plan_text.h"

namespace {

double Yuan(loan::Fen amount) { return static_cast<double>(amount) / 100; }

bool IsRate(PlanListColumn column) {
    return column == PlanListColumn::Rate || column == PlanListColumn::CommercialRate ||
           column == PlanListColumn::FundRate;
}

// A part's rate month by month: where it starts, then each change it took.
class PartRates {
public:
    // Prepayments are left out, so Next takes annualRatePercent only from the other kinds of
    // event. The order of scenario.applied is kept, and Next relies on it being by month.
    PartRates(const loan::ScenarioPlan& scenario, loan::LoanPart part)
        : m_start(part == loan::LoanPart::Fund ? scenario.fund.annualRatePercent
                                               : scenario.commercial.annualRatePercent) {
        for (const loan::AppliedEvent& e : scenario.applied) {
            if (e.part == part && e.kind != loan::EventKind::Prepayment) {
                m_changes.push_back(e);
            }
        }
    }
    // Whether the rate changes after the first month.
    bool Changes() const {
        // A change in month 1 already holds for the first row, so by itself it leaves one rate
        // throughout. A later event counts even when its rate equals the one before.
        return std::any_of(m_changes.begin(), m_changes.end(), [](const loan::AppliedEvent& e) { return e.month > 1; });
    }
    // The rate of a month; months come in order.
    double Next(int month) {
        // The cursor only moves forward, so each pass over the rows needs a new object. Starting
        // at 4.2 with changes to 3.95 in month 13 and 3.5 in month 25, month 12 gives 4.2 and
        // month 13 gives 3.95. Of several changes in one month the last wins.
        while (m_next < m_changes.size() && m_changes[m_next].month <= month) {
            m_rate = m_changes[m_next++].annualRatePercent;
        }
        return m_rate;
    }

private:
    double m_start;
    // Members are initialised in the order they are declared, so m_start must stay above this one.
    double m_rate = m_start;
    std::vector<loan::AppliedEvent> m_changes;  // in month order, as applied
    std::size_t m_next = 0;
};

}  // namespace

const char* PlanListHeading(PlanListColumn column) {
    switch (column) {
        case PlanListColumn::Month:
            return "期数";
        case PlanListColumn::Date:
            return "还款日期";
        case PlanListColumn::Payment:
            return "月供(元)";
        case PlanListColumn::Principal:
            return "本金(元)";
        case PlanListColumn::Interest:
            return "利息(元)";
        case PlanListColumn::Balance:
            return "剩余本金(元)";
        case PlanListColumn::Prepaid:
            return "提前还款(元)";
        case PlanListColumn::CommercialPayment:
            return "商贷月供(元)";
        case PlanListColumn::FundPayment:
            return "公积金月供(元)";
        case PlanListColumn::Rate:
            return "年利率(%)";
        case PlanListColumn::CommercialRate:
            return "商贷利率(%)";
        case PlanListColumn::FundRate:
            return "公积金利率(%)";
        case PlanListColumn::Year:
            return "年度";
        case PlanListColumn::YearMonths:
            return "期数";
        case PlanListColumn::YearPayments:
            return "还款额(元)";
        case PlanListColumn::YearPrincipal:
            return "本金(元)";
        case PlanListColumn::YearInterest:
            return "利息(元)";
        case PlanListColumn::YearPrepaid:
            return "其中提前还款(元)";
        case PlanListColumn::YearBalance:
            return "年末剩余本金(元)";
    }
    return "";
}

bool IsLeftAligned(PlanListColumn column) {
    return column == PlanListColumn::Month || column == PlanListColumn::Date || column == PlanListColumn::Year;
}

namespace {

// The month list's first columns: the month, its date on a calendar, the amounts.
std::vector<PlanListColumn> MonthColumns(const loan::PlanCalendar& calendar) {
    std::vector<PlanListColumn> columns = {PlanListColumn::Month, PlanListColumn::Payment, PlanListColumn::Principal,
                                           PlanListColumn::Interest, PlanListColumn::Balance};
    if (calendar.HasDates()) {
        // The position after the first column puts the date between the month and the payment.
        columns.insert(columns.begin() + 1, PlanListColumn::Date);
    }
    return columns;
}

}  // namespace

void PlanListModel::Show(const loan::RepaymentPlan& plain, const loan::PlanCalendar& calendar) {
    m_columns = MonthColumns(calendar);
    Fill(plain, nullptr);
    SetCalendar(calendar, loan::TotalsByYear(plain, calendar), false);
}

void PlanListModel::Show(const loan::RepaymentPlan& shown, const loan::ScenarioPlan& scenario,
                         const loan::LoanScenario& with, const loan::PlanCalendar& calendar) {
    // A scenario with a fault is not drawn on at all: rows, columns and year totals then come from
    // `shown` alone.
    if (shown.rows.empty() || scenario.fault.problem != loan::ScenarioProblem::None) {
        Show(shown, calendar);
        return;
    }
    m_columns = MonthColumns(calendar);
    Fill(shown, &scenario);
    // The same test adds the prepaid column to both views. It asks whether prepayments were
    // entered, not whether they repaid anything, so the column stays even when each of its cells
    // is empty.
    SetCalendar(calendar, loan::TotalsByYear(scenario, calendar), !with.prepayments.empty());
    if (!with.prepayments.empty()) {
        m_columns.push_back(PlanListColumn::Prepaid);
    }
    const bool parts = scenario.HasFundPart();
    if (parts) {
        m_columns.push_back(PlanListColumn::CommercialPayment);
        m_columns.push_back(PlanListColumn::FundPayment);
    }
    // With a fund part each part gets a rate column of its own, and only if its rate changes;
    // without one the single Rate column serves.
    const bool commercialChanges = PartRates(scenario, loan::LoanPart::Commercial).Changes();
    const bool fundChanges = PartRates(scenario, loan::LoanPart::Fund).Changes();
    if (!parts && commercialChanges) {
        m_columns.push_back(PlanListColumn::Rate);
    }
    if (parts && commercialChanges) {
        m_columns.push_back(PlanListColumn::CommercialRate);
    }
    if (parts && fundChanges) {
        m_columns.push_back(PlanListColumn::FundRate);
    }
}

void PlanListModel::Fill(const loan::RepaymentPlan& shown, const loan::ScenarioPlan* scenario) {
    m_rows.assign(shown.rows.size(), Row{});
    for (std::size_t r = 0; r < shown.rows.size(); ++r) {
        const loan::PlanRow& row = shown.rows[r];
        m_rows[r] = {row.month, row.payment, row.principal, row.interest, row.balance};
    }
    if (scenario == nullptr) {
        // The plain plan's one rate goes into commercialRate because that is the field the Rate
        // column reads.
        for (Row& row : m_rows) {
            row.commercialRate = shown.annualRatePercent;
        }
        return;
    }
    // What prepayments repaid comes off the month's payment and principal,
    // and off the part's payment it repaid.
    for (const loan::AppliedEvent& e : scenario->applied) {
        // Months count from 1. A month of 0 wraps round to the largest size_t and is skipped by
        // the bound check below, like a month past the last row.
        const auto r = static_cast<std::size_t>(e.month) - 1;
        if (e.kind != loan::EventKind::Prepayment || r >= m_rows.size()) {
            continue;
        }
        // Several prepayments in one month, from either part, add up here. The sums must be
        // complete before the loop below subtracts them.
        m_rows[r].prepaid += e.repaid;
    }
    // One part may be paid off before the other; from then on its payment is 0 while the list goes
    // on.
    const auto partPayment = [&](const loan::RepaymentPlan& part, std::size_t r, loan::LoanPart which) {
        if (r >= part.rows.size()) {
            return loan::Fen{0};
        }
        return part.rows[r].payment - scenario->Prepaid(part.rows[r].month, which);
    };
    PartRates commercialRates(*scenario, loan::LoanPart::Commercial);
    PartRates fundRates(*scenario, loan::LoanPart::Fund);
    const bool parts = scenario->HasFundPart();
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        // A month's payment of 105000 元 with 100000 元 prepaid shows 5000, and its principal of
        // 102000 shows 2000. Interest and balance are left as they are.
        row.payment -= row.prepaid;
        row.principal -= row.prepaid;
        if (parts) {
            row.commercialPayment = partPayment(scenario->commercial, r, loan::LoanPart::Commercial);
            row.fundPayment = partPayment(scenario->fund, r, loan::LoanPart::Fund);
        }
        row.commercialRate = commercialRates.Next(row.month);
        row.fundRate = fundRates.Next(row.month);
    }
}

void PlanListModel::SetCalendar(const loan::PlanCalendar& calendar, std::vector<loan::YearTotals> years,
                                bool prepayments) {
    m_calendar = calendar;
    m_years = std::move(years);
    m_yearColumns = {PlanListColumn::Year, PlanListColumn::YearMonths, PlanListColumn::YearPayments,
                     PlanListColumn::YearPrincipal, PlanListColumn::YearInterest};
    if (prepayments) {
        m_yearColumns.push_back(PlanListColumn::YearPrepaid);
    }
    // Added after the optional prepaid column, so the balance is the last column either way.
    m_yearColumns.push_back(PlanListColumn::YearBalance);
}

int PlanListModel::YearIndex(std::size_t row) const {
    if (m_view == PlanListView::Years) {
        return static_cast<int>(row);
    }
    // Counts from 0. With dates, years break at January: a first payment in October gives offset
    // 9, so month 3 falls in year 0 (11 / 12) and month 4 in year 1 (12 / 12). Without dates,
    // months 1 to 12 are year 0.
    const int offset = m_calendar.HasDates() ? m_calendar.firstPayment->month - 1 : 0;
    return (offset + m_rows[row].month - 1) / 12;
}

loan::Fen PlanListModel::YearAmount(const loan::YearTotals& year, PlanListColumn column) const {
    switch (column) {
        case PlanListColumn::YearPayments:
            return year.totals.payments;
        case PlanListColumn::YearPrincipal:
            return year.totals.principal;
        case PlanListColumn::YearInterest:
            return year.totals.interest;
        case PlanListColumn::YearPrepaid:
            return year.prepaid;
        case PlanListColumn::YearBalance:
            return year.balance;
        default:
            // The year and its month range are labels, not amounts; YearCellText and WidestText
            // deal with them before asking for an amount.
            return 0;
    }
}

std::string PlanListModel::YearCellText(std::size_t row, PlanListColumn column) const {
    const loan::YearTotals& y = m_years[row];
    switch (column) {
        case PlanListColumn::Year:
            // With dates the year stands as a bare number; without them it is a count, such as 第 2
            // 年.
            return m_calendar.HasDates() ? loan::FormatInt(y.year) : "第 " + loan::FormatInt(y.year) + " 年";
        case PlanListColumn::YearMonths:
            return loan::FormatInt(y.firstMonth) + "-" + loan::FormatInt(y.lastMonth);
        default:
            return loan::FenAmountText(YearAmount(y, column));
    }
}

loan::Fen PlanListModel::Amount(const Row& row, PlanListColumn column) const {
    switch (column) {
        case PlanListColumn::Payment:
            return row.payment;
        case PlanListColumn::Principal:
            return row.principal;
        case PlanListColumn::Interest:
            return row.interest;
        case PlanListColumn::Balance:
            return row.balance;
        case PlanListColumn::Prepaid:
            return row.prepaid;
        case PlanListColumn::CommercialPayment:
            return row.commercialPayment;
        case PlanListColumn::FundPayment:
            return row.fundPayment;
        default:
            // Month, date and rate columns have no amount; CellText and WidestText handle those
            // before calling this.
            return row.month;
    }
}

// The view is tested first because the same column index means different columns in the two lists.
// Neither index is checked, so the caller must keep both within the current view.
std::string PlanListModel::CellText(std::size_t row, std::size_t column) const {
    if (m_view == PlanListView::Years) {
        return YearCellText(row, m_yearColumns[column]);
    }
    const Row& r = m_rows[row];
    switch (const PlanListColumn c = m_columns[column]) {
        case PlanListColumn::Month:
            return loan::FormatInt(r.month);
        case PlanListColumn::Date:
            return loan::DateText(m_calendar.PaymentDate(r.month));
        case PlanListColumn::Rate:
        case PlanListColumn::CommercialRate:
            // Rate and CommercialRate can share a field, since Show adds only one of them,
            // depending on whether there is a fund part.
            return PlanRateText(r.commercialRate);
        case PlanListColumn::FundRate:
            return PlanRateText(r.fundRate);
        case PlanListColumn::Prepaid:
            // A month without a prepayment gets an empty cell, not a zero amount.
            return r.prepaid > 0 ? loan::FenAmountText(r.prepaid) : std::string();
        default:
            return loan::FenAmountText(Amount(r, c));
    }
}

std::string PlanListModel::WidestText(std::size_t column) const {
    if (m_view == PlanListView::Years) {
        // With no years, size() - 1 below would wrap round to a huge index.
        if (m_years.empty()) {
            return std::string();
        }
        // The last year's label and payments are the longest; the largest amount's text.
        const PlanListColumn c = m_yearColumns[column];
        if (c == PlanListColumn::Year || c == PlanListColumn::YearMonths) {
            return YearCellText(m_years.size() - 1, c);
        }
        loan::Fen largest = 0;
        for (const loan::YearTotals& y : m_years) {
            largest = std::max(largest, YearAmount(y, c));
        }
        return loan::FenAmountText(largest);
    }
    if (m_rows.empty()) {
        return std::string();
    }
    const PlanListColumn c = m_columns[column];
    if (c == PlanListColumn::Date) {
        return loan::DateText(m_calendar.PaymentDate(m_rows.back().month));
    }
    if (IsRate(c)) {
        std::string widest;
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            // Text is made only where either rate differs from the row above, not for every month;
            // testing r == 0 first keeps r - 1 in range. Lengths are compared instead of rates, as
            // a higher rate need not have the longer text.
            if (r == 0 || m_rows[r].commercialRate != m_rows[r - 1].commercialRate ||
                m_rows[r].fundRate != m_rows[r - 1].fundRate) {
                const std::string text = CellText(r, column);
                widest = text.size() > widest.size() ? text : widest;
            }
        }
        return widest;
    }
    if (c == PlanListColumn::Month) {
        // Month numbers rise down the list, so the last has the most digits.
        return loan::FormatInt(m_rows.back().month);
    }
    // The largest amount has the longest text.
    loan::Fen largest = 0;
    for (const Row& r : m_rows) {
        largest = std::max(largest, Amount(r, c));
    }
    return loan::FenAmountText(largest);
}

std::vector<PlanChartYear> PlanListModel::ChartYears() const {
    // The bars' principal is the regular payments': what prepayments repaid is a segment of its own.
    std::vector<PlanChartYear> years;
    years.reserve(m_years.size());
    for (const loan::YearTotals& y : m_years) {
        // The values are matched by position, so their order must follow the fields of
        // PlanChartYear. A year with 150000 元 of principal, 100000 of it prepaid, gives a
        // principal bar of 50000 and a prepaid segment of 100000; without the subtraction the
        // prepaid sum would be drawn twice.
        years.push_back(
            {Yuan(y.totals.principal - y.prepaid), Yuan(y.totals.interest), Yuan(y.balance), Yuan(y.prepaid)});
    }
    return years;
}

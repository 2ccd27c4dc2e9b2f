/*
 * Sets several repayment plans side by side and words their figures for display or for a
 * spreadsheet. ComparePlans computes the plans and condenses them through FiguresOf; the cell,
 * difference and mark texts then read those stored figures without computing a plan again. Names,
 * plans and figures run in parallel, so one index means the same plan in all three, and index 0 is
 * the baseline for the differences. The plain flag selects bare numbers over grouped and worded
 * ones. PlanSeries stands apart and turns one computed plan into points over time.
 */
#include "core/plan_compare.h"

#include <algorithm>

#include "core/plan_standing.h"

namespace loan {
namespace {

constexpr const char* kNoFigures = "无法计算";

// "20 年", "20 年 6 个月", "6 个月", "0 个月".
std::string MonthsText(int months) {
    std::string text;
    // Expects a count that is not negative: -6 would pass neither test and give an empty text,
    // which is why SignedMonthsText strips the sign first.
    if (months / 12 > 0) {
        text = std::to_string(months / 12) + " 年";
    }
    if (months % 12 > 0 || months == 0) {
        text += (text.empty() ? "" : " ") + std::to_string(months % 12) + " 个月";
    }
    return text;
}

std::string AmountText(Fen amount, bool plain) { return plain ? FenText(amount) : FenAmountText(amount); }

// A difference's text: its sign, then the text of its size.
template <typename Number, typename MagnitudeFn>
std::string SignedText(Number difference, MagnitudeFn magnitude) {
    // The sign is taken off before formatting, so the formatter sees just the size. Zero gets no
    // sign at all.
    const std::string text = magnitude(difference < 0 ? -difference : difference);
    return difference > 0 ? "+" + text : difference < 0 ? "-" + text : text;
}

std::string SignedAmountText(Fen difference, bool plain) {
    // FenText writes its own minus, so a plain difference shows "-50.00" or "50.00", without a
    // plus.
    return plain ? FenText(difference) : SignedText(difference, [](Fen f) { return FenAmountText(f); });
}

std::string SignedMonthsText(int difference, bool plain) {
    // Plain gives the bare number of months: -18 stays "-18", where the worded form is "-1 年 6
    // 个月".
    return plain ? std::to_string(difference) : SignedText(difference, MonthsText);
}

// An amount row's figure.
std::optional<Fen> AmountOf(const PlanFigures& f, ComparisonRow row) {
    switch (row) {
        case ComparisonRow::Loan:
            return f.loan;
        case ComparisonRow::CommercialLoan:
            return f.commercialLoan;
        case ComparisonRow::FundLoan:
            return f.fundLoan;
        case ComparisonRow::FirstPayment:
            return f.firstPayment;
        case ComparisonRow::LastPayment:
            return f.lastPayment;
        case ComparisonRow::HighestPayment:
            return f.highestPayment;
        case ComparisonRow::TotalRepaid:
            return f.totals.payments;
        case ComparisonRow::Interest:
            return f.totals.interest;
        case ComparisonRow::Prepaid:
            return f.prepaid;
        // These rows hold no amount; the empty result sends the callers on to their own switch
        // over the row.
        case ComparisonRow::Method:
        case ComparisonRow::Term:
        case ComparisonRow::PaidOff:
            break;
    }
    return std::nullopt;
}

// The plan that has figures and the least of `value`, the first of equals.
template <typename ValueFn>
int Least(const std::vector<PlanFigures>& figures, ValueFn value) {
    // Stays -1 when no plan has figures, an index that matches no plan in ComparisonMarkText.
    int least = -1;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // Plans without figures are passed over, or their unset amounts could win. The strict
        // comparison keeps the earlier of two equals: 300, 200, 200 gives index 1.
        if (figures[i].hasPlan && (least < 0 || value(figures[i]) < value(figures[static_cast<std::size_t>(least)]))) {
            least = static_cast<int>(i);
        }
    }
    return least;
}

// A cell for a spreadsheet: in quotes when it holds the separator, a quote or a line break.
std::string TableCell(const std::string& text, char separator) {
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        return text;
    }
    // Quotes inside are doubled, so a"b becomes "a""b".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

void AppendLine(std::string& table, const std::vector<std::string>& cells, char separator) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        table += i == 0 ? "" : std::string(1, separator);
        table += TableCell(cells[i], separator);
    }
    // The last line ends with a line break too.
    table += "\r\n";
}

}  // namespace

PlanFigures FiguresOf(const ComputedPlan& computed) {
    PlanFigures f;
    const RepaymentPlan& plan = computed.plan;
    // The test for rows also covers front() and back() below, which need at least one row. A plan
    // turned away here keeps its problem text for the table's 说明 line.
    if (!computed.HasPlan() || plan.rows.empty()) {
        f.problem = computed.problem;
        return f;
    }
    f.hasPlan = true;
    f.loan = plan.loan;
    // The split into two loans is read just from a scenario without a fault; otherwise the whole
    // loan counts as commercial and the fund part is 0.
    const bool parts = computed.scenario && computed.scenario->fault.problem == ScenarioProblem::None;
    f.commercialLoan = parts ? computed.scenario->commercial.loan : plan.loan;
    f.fundLoan = parts ? computed.scenario->fund.loan : 0;
    f.method = plan.method;
    f.termMonths = plan.months;
    f.firstPayment = plan.rows.front().payment;
    f.lastPayment = plan.rows.back().payment;
    // A month's prepayment is taken off before the maximum, so a payment of 105000 with 100000
    // prepaid counts as 5000. The first and last payments above keep any prepayment made in their
    // month.
    for (const PlanRow& row : plan.rows) {
        f.highestPayment = std::max(f.highestPayment, row.payment - computed.Prepaid(row.month));
    }
    f.totals = plan.totals;
    if (parts) {
        for (const AppliedEvent& e : computed.scenario->applied) {
            // Other kinds of event add nothing here, whatever they repaid.
            f.prepaid += e.kind == EventKind::Prepayment ? e.repaid : 0;
        }
    }
    // Taken from the last row rather than the term, as a plan can end before its term does.
    f.lastMonth = plan.rows.back().month;
    if (computed.calendar.HasDates()) {
        f.lastDate = computed.calendar.PaymentDate(f.lastMonth);
    }
    return f;
}

const char* ComparisonRowLabel(ComparisonRow row) {
    switch (row) {
        case ComparisonRow::Loan:
            return "贷款金额";
        case ComparisonRow::CommercialLoan:
            return "其中商贷";
        case ComparisonRow::FundLoan:
            return "其中公积金";
        case ComparisonRow::Method:
            return "还款方式";
        case ComparisonRow::Term:
            return "年限";
        case ComparisonRow::FirstPayment:
            return "首月还款";
        case ComparisonRow::LastPayment:
            return "末月还款";
        case ComparisonRow::HighestPayment:
            return "最高月供";
        case ComparisonRow::TotalRepaid:
            return "还款总额";
        case ComparisonRow::Interest:
            return "支付利息";
        case ComparisonRow::Prepaid:
            return "提前还款合计";
        case ComparisonRow::PaidOff:
            return "结清时间";
    }
    return "";
}

// The three vectors grow together in one pass, which keeps their indexes aligned; a record whose
// plan fails still takes its place. With no records both winners are -1.
PlanComparison ComparePlans(const std::vector<PlanRecord>& records) {
    PlanComparison comparison;
    for (const PlanRecord& record : records) {
        comparison.names.push_back(PlanDisplayName(record));
        comparison.plans.push_back(ComputePlan(record));
        comparison.figures.push_back(FiguresOf(comparison.plans.back()));
    }
    comparison.leastInterest = Least(comparison.figures, [](const PlanFigures& f) { return f.totals.interest; });
    comparison.lowestFirstPayment = Least(comparison.figures, [](const PlanFigures& f) { return f.firstPayment; });
    return comparison;
}

std::string ComparisonCellText(const PlanComparison& comparison, ComparisonRow row, std::size_t plan, bool plain) {
    // An index past the last plan throws std::out_of_range.
    const PlanFigures& f = comparison.figures.at(plan);
    if (!f.hasPlan) {
        return plain ? "" : kNoFigures;
    }
    // Amount rows are settled here, so the switch below deals with the method, the term and the
    // payoff.
    if (const std::optional<Fen> amount = AmountOf(f, row)) {
        return AmountText(*amount, plain);
    }
    switch (row) {
        case ComparisonRow::Method:
            return MethodName(f.method);
        case ComparisonRow::Term:
            // 240 months read "20 年 (240 期)".
            return MonthsText(f.termMonths) + " (" + std::to_string(f.termMonths) + " 期)";
        case ComparisonRow::PaidOff: {
            const std::string month = "第 " + std::to_string(f.lastMonth) + " 期";
            return f.lastDate ? ChineseDateText(*f.lastDate) + " (" + month + ")" : month;
        }
        default:
            return "";
    }
}

std::string ComparisonDifferenceText(const PlanComparison& comparison, ComparisonRow row, std::size_t plan,
                                     bool plain) {
    const PlanFigures& f = comparison.figures.at(plan);
    const PlanFigures& first = comparison.figures.at(0);
    // The baseline has no difference to itself, and a difference needs figures on both sides.
    if (plan == 0 || !f.hasPlan || !first.hasPlan) {
        return "";
    }
    if (const std::optional<Fen> amount = AmountOf(f, row)) {
        // The baseline's amount can be dereferenced unchecked because whether AmountOf gives a
        // value depends on the row alone, and this row has just given one.
        return SignedAmountText(*amount - *AmountOf(first, row), plain);
    }
    switch (row) {
        case ComparisonRow::Term:
            return SignedMonthsText(f.termMonths - first.termMonths, plain);
        case ComparisonRow::PaidOff:
            // Final dates are compared when both plans have them, so a different start counts as
            // well; if either has none, the numbers of the last payments are compared instead.
            return SignedMonthsText(f.lastDate && first.lastDate ? MonthsBetween(*first.lastDate, *f.lastDate)
                                                                 : f.lastMonth - first.lastMonth,
                                    plain);
        default:
            return "";
    }
}

std::string ComparisonMarkText(const PlanComparison& comparison, std::size_t plan) {
    std::string text;
    if (comparison.leastInterest == static_cast<int>(plan)) {
        text = "利息最少";
    }
    if (comparison.lowestFirstPayment == static_cast<int>(plan)) {
        // One plan can earn both marks, joined as "利息最少、首月还款最低". The std::string is needed because
        // two character pointers cannot be added.
        text += (text.empty() ? "" : "、") + std::string("首月还款最低");
    }
    return text;
}

std::vector<std::vector<std::string>> ComparisonTableCells(const PlanComparison& comparison, bool plain) {
    const std::size_t count = comparison.plans.size();
    // Each plan's columns: its figure, and after the first its difference.
    const auto line = [&](const std::string& label, auto cell, auto difference) {
        // A line is its label, one cell for the first plan and two for each later one, so three
        // plans give six cells. Lines must all be built here to stay the same width.
        std::vector<std::string> cells{label};
        for (std::size_t p = 0; p < count; ++p) {
            cells.push_back(cell(p));
            if (p > 0) {
                cells.push_back(difference(p));
            }
        }
        return cells;
    };
    std::vector<std::vector<std::string>> table;
    // The count is tested first because names[0] does not exist in an empty comparison.
    const std::string versus = count > 0 ? "与" + comparison.names[0] + "相比" : "";
    table.push_back(line(
        "项目", [&](std::size_t p) { return comparison.names[p]; }, [&](std::size_t) { return versus; }));
    for (const ComparisonRow row : kComparisonRows) {
        table.push_back(line(
            ComparisonRowLabel(row), [&](std::size_t p) { return ComparisonCellText(comparison, row, p, plain); },
            [&](std::size_t p) { return ComparisonDifferenceText(comparison, row, p, plain); }));
    }
    // Fills the difference columns of the lines that have no difference, so that later plans stay
    // under their headings.
    const auto none = [](std::size_t) { return std::string(); };
    table.push_back(line(
        "标记", [&](std::size_t p) { return ComparisonMarkText(comparison, p); }, none));
    const bool anyWithout = std::any_of(comparison.figures.begin(), comparison.figures.end(),
                                        [](const PlanFigures& f) { return !f.hasPlan; });
    // The line of reasons appears just when some plan lacks figures, so the number of lines in the
    // table varies.
    if (anyWithout) {
        table.push_back(line(
            "说明", [&](std::size_t p) { return comparison.figures[p].problem; }, none));
    }
    return table;
}

std::string ComparisonTableText(const PlanComparison& comparison, char separator) {
    std::string table;
    // The exported text takes the plain cells, leaving amounts ungrouped and the figures of a
    // failed plan empty.
    for (const std::vector<std::string>& cells : ComparisonTableCells(comparison, true)) {
        AppendLine(table, cells, separator);
    }
    return table;
}

std::vector<SeriesPoint> PlanSeries(const ComputedPlan& computed, SeriesStep step) {
    std::vector<SeriesPoint> series;
    const RepaymentPlan& plan = computed.plan;
    if (!computed.HasPlan() || plan.rows.empty()) {
        return series;
    }
    const PlanCalendar& calendar = computed.calendar;
    // Month 0 stands for the start of the loan, before any payment. A calendar without dates gives
    // points without a date.
    const auto dateOf = [&](int month) {
        return calendar.HasDates()
                   ? std::optional<Date>(month == 0 ? calendar.LoanStart() : calendar.PaymentDate(month))
                   : std::nullopt;
    };
    // The series opens with the full loan owed and nothing paid, so it has one point more than
    // there are rows or years.
    series.push_back({0, 0, dateOf(0), plan.loan, 0});
    Fen paid = 0;
    if (step == SeriesStep::Month) {
        for (const PlanRow& row : plan.rows) {
            // A running total of whole payments, interest included, so it ends above the loan when
            // interest was charged.
            paid += row.payment;
            series.push_back({row.month, 0, dateOf(row.month), row.balance, paid});
        }
        return series;
    }
    // One point per year, placed at that year's last month with the balance then owed; the month
    // points above carry 0 as their year.
    for (const YearTotals& year : TotalsByYear(plan, calendar)) {
        paid += year.totals.payments;
        series.push_back({year.lastMonth, year.year, dateOf(year.lastMonth), year.balance, paid});
    }
    return series;
}

}  // namespace loan

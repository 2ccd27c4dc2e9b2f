/*
 * Works out from a plan's rows and a calendar what was repaid by a given day, and sums the rows by
 * year. Plain plans and scenarios share the same two helpers: the public functions pass either no
 * events or the scenario's applied ones. The rows already hold prepayments inside payment and
 * principal, so the events only serve to show that share or take it out. Both helpers count on
 * rows that start at month 1 without gaps, since they turn month numbers into positions.
 */
#include "core/plan_standing.h"

#include <algorithm>
#include <cstddef>

namespace loan {
namespace {

// A plain plan has no prepayments; a scenario's are among its applied events.
const std::vector<AppliedEvent> kNoEvents;

// Both ends count, and an empty range (1 to 0 before the first payment) gives 0. A prepayment that
// repaid both parts of a loan has one event for each part, so the sum covers both.
Fen PrepaidIn(const std::vector<AppliedEvent>& applied, int firstMonth, int lastMonth) {
    Fen sum = 0;
    for (const AppliedEvent& e : applied) {
        if (e.kind == EventKind::Prepayment && e.month >= firstMonth && e.month <= lastMonth) {
            sum += e.repaid;
        }
    }
    return sum;
}

Standing StandingOf(const RepaymentPlan& plan, const std::vector<AppliedEvent>& applied, const PlanCalendar& calendar,
                    const Date& day) {
    Standing s;
    s.day = day;
    // The place still holds its default, NoDates, on this return.
    if (!calendar.HasDates()) {
        return s;
    }
    if (plan.rows.empty()) {
        s.place = StandingPlace::NoPlan;
        return s;
    }
    const std::vector<PlanRow>& rows = plan.rows;
    const int count = static_cast<int>(rows.size());
    s.loanDate = calendar.loanDate;
    s.lastMonth = rows.back().month;
    s.lastDate = calendar.PaymentDate(s.lastMonth);

    const bool beforeLoan = day < calendar.LoanStart();
    // Payments are numbered from 1, so the number before the next payment is also how many were
    // made. The calendar is asked without the plan's length, hence the cap: with 360 rows, a next
    // payment of 400 still means 360 made.
    const int made = beforeLoan ? 0 : std::min(calendar.PaymentAfter(day) - 1, count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(made); ++i) {
        s.principalPaid += rows[i].principal;
        s.interestPaid += rows[i].interest;
    }
    s.paymentsMade = made;
    s.prepaid = PrepaidIn(applied, 1, made);
    s.owed = beforeLoan ? 0 : plan.loan - s.principalPaid;
    s.paymentsLeft = count - made;
    if (made < count) {
        // The first unpaid row: payment made + 1 sits at index made.
        const PlanRow& next = rows[static_cast<std::size_t>(made)];
        s.nextMonth = next.month;
        s.nextDate = calendar.PaymentDate(next.month);
        // The row's payment includes that month's prepayment: a row of 105307.27 with 100000.00
        // prepaid leaves 5307.27 as the regular payment.
        s.nextPayment = next.payment - PrepaidIn(applied, next.month, next.month);
    }
    s.place = beforeLoan ? StandingPlace::BeforeLoan : made < count ? StandingPlace::Repaying : StandingPlace::Repaid;
    return s;
}

std::vector<YearTotals> YearsOf(const RepaymentPlan& plan, const std::vector<AppliedEvent>& applied,
                                const PlanCalendar& calendar) {
    // Month m falls in year (offset + m - 1) / 12 counted from firstYear.
    const int offset = calendar.HasDates() ? calendar.firstPayment->month - 1 : 0;
    const int firstYear = calendar.HasDates() ? calendar.firstPayment->year : 1;
    // With a first payment in March 2027 the offset is 2: month 10 gives 11 / 12 = 0, still 2027,
    // and month 11 gives 12 / 12 = 1, January 2028.
    const auto yearIndex = [offset](int month) { return (offset + month - 1) / 12; };
    std::vector<YearTotals> years;
    if (plan.rows.empty()) {
        return years;
    }
    years.reserve(static_cast<std::size_t>(yearIndex(plan.rows.back().month)) + 1);
    for (const PlanRow& row : plan.rows) {
        const int year = firstYear + yearIndex(row.month);
        if (years.empty() || years.back().year != year) {
            years.push_back({year, row.month, row.month, {}, 0, 0});
        }
        YearTotals& y = years.back();
        y.lastMonth = row.month;
        y.totals.payments += row.payment;
        y.totals.principal += row.principal;
        y.totals.interest += row.interest;
        // Overwritten by each row, so the balance of the year's last payment stays.
        y.balance = row.balance;
    }
    for (const AppliedEvent& e : applied) {
        const auto index = static_cast<std::size_t>(yearIndex(e.month));
        // The index fits the list because no year is skipped. The month test matters since
        // division truncates: month 0 with offset 0 would give -1 / 12 = 0 and land in the first
        // year.
        if (e.kind == EventKind::Prepayment && e.month >= 1 && index < years.size()) {
            years[index].prepaid += e.repaid;
        }
    }
    return years;
}

std::string Yuan(Fen amount) { return FenAmountText(amount) + " 元"; }

}  // namespace

Standing StandingOn(const RepaymentPlan& plan, const PlanCalendar& calendar, const Date& day) {
    return StandingOf(plan, kNoEvents, calendar, day);
}

Standing StandingOn(const ScenarioPlan& plan, const PlanCalendar& calendar, const Date& day) {
    return StandingOf(plan.combined, plan.applied, calendar, day);
}

std::string StandingText(const Standing& s) { return StandingText(s, ", "); }

std::string StandingText(const Standing& s, std::string_view afterPaid) {
    const std::string head = "截至 " + ChineseDateText(s.day) + ": ";
    switch (s.place) {
        case StandingPlace::NoDates:
        case StandingPlace::NoPlan:
            return "";
        case StandingPlace::BeforeLoan:
            return head + (s.loanDate ? "尚未放款 (放款日 " + ChineseDateText(*s.loanDate) + ")" : "尚未开始还款") +
                   ", 首次还款日 " + ChineseDateText(s.nextDate);
        case StandingPlace::Repaying:
        case StandingPlace::Repaid:
            break;
    }
    std::string paid = "本金 " + Yuan(s.principalPaid);
    if (s.prepaid > 0) {
        paid += ", 其中提前还款 " + Yuan(s.prepaid);
    }
    paid += ", 利息 " + Yuan(s.interestPaid);
    if (s.place == StandingPlace::Repaid) {
        return head + "已于 " + ChineseDateText(s.lastDate) + " 还清, 共还 " + std::to_string(s.paymentsMade) +
               " 期 (" + paid + ")";
    }
    return head + "已还 " + std::to_string(s.paymentsMade) + " 期 (" + paid + ")" + std::string(afterPaid) +
           "剩余本金 " + Yuan(s.owed) + ", 剩余 " + std::to_string(s.paymentsLeft) + " 期, 下次还款 " +
           ChineseDateText(s.nextDate) + " " + Yuan(s.nextPayment) + ", 末期还款 " + ChineseDateText(s.lastDate);
}

std::vector<YearTotals> TotalsByYear(const RepaymentPlan& plan, const PlanCalendar& calendar) {
    return YearsOf(plan, kNoEvents, calendar);
}

std::vector<YearTotals> TotalsByYear(const ScenarioPlan& plan, const PlanCalendar& calendar) {
    return YearsOf(plan.combined, plan.applied, calendar);
}

}  // namespace loan

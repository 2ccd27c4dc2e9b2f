// Where a loan stands on a day, and what each year of it repaid, read off a
// plan on the calendar (core/calendar_plan.h). The day comes from the
// caller: today for the window, --as-of for the command line.
//
// A payment counts as made on its date, a prepayment with the payment of its
// month (it is paid at that period's end).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/plan.h"
#include "core/scenario.h"

namespace loan {

enum class StandingPlace {
    NoDates,     // the plan has no first payment date
    NoPlan,      // there is no plan to stand in
    BeforeLoan,  // before the loan started (the loan date, or a month before the first payment date)
    Repaying,    // from the loan's start until before the last payment
    Repaid,      // on or after the last payment's date
};

struct Standing {
    Date day;
    StandingPlace place = StandingPlace::NoDates;
    int paymentsMade = 0;
    Fen principalPaid = 0;  // with what prepayments repaid
    Fen interestPaid = 0;
    Fen prepaid = 0;  // what prepayments repaid, part of principalPaid
    Fen owed = 0;     // principal still owed
    int paymentsLeft = 0;
    int nextMonth = 0;  // the next payment, 0 when none is left
    Date nextDate;
    Fen nextPayment = 0;  // its regular payment: principal and interest, without a prepayment made with it
    int lastMonth = 0;    // the plan's last payment
    Date lastDate;
    std::optional<Date> loanDate;  // the calendar's, for the text

    bool operator==(const Standing&) const = default;
};

// The standing of a plan, or of a scenario's combined plan with its
// prepayments, on `day`. Before the loan nothing is paid or owed yet and the
// next payment is the first; NoDates and NoPlan leave everything but the day unset.
Standing StandingOn(const RepaymentPlan& plan, const PlanCalendar& calendar, const Date& day);
Standing StandingOn(const ScenarioPlan& plan, const PlanCalendar& calendar, const Date& day);

// The line the window shows for it, e.g. "截至 2027年2月20日: 已还 2 期 (本金
// 2452.87 元, 利息 9658.90 元), 剩余本金 99,7547.13 元, 剩余 358 期, 下次还款
// 2027年3月20日 5307.27 元, 末期还款 2056年12月20日"; empty for NoDates and NoPlan.
std::string StandingText(const Standing& standing);
// The same with `afterPaid` in place of the ", " between what was paid and
// what is left ("\n" gives two lines for a narrow window).
std::string StandingText(const Standing& standing, std::string_view afterPaid);

// What one year of the plan repaid: a calendar year when the plan has dates,
// otherwise a loan year (months 1-12 are year 1, 13-24 year 2, ...).
struct YearTotals {
    int year = 0;
    int firstMonth = 0;  // the year's first and last payment
    int lastMonth = 0;
    PlanTotals totals;  // its payments, principal (prepayments with it) and interest
    Fen prepaid = 0;    // what prepayments repaid, part of the principal
    Fen balance = 0;    // owed after the year's last payment

    bool operator==(const YearTotals&) const = default;
};

// The years in order, each with at least one payment; their principal adds
// up to the loan.
std::vector<YearTotals> TotalsByYear(const RepaymentPlan& plan, const PlanCalendar& calendar);
std::vector<YearTotals> TotalsByYear(const ScenarioPlan& plan, const PlanCalendar& calendar);

}  // namespace loan

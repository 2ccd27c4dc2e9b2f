// The plan on the calendar, as a bank's dated plan has it: a date for each
// payment, the first period's interest counted by its days, events and the
// LPR's repricing given by date. All of it is optional: without a first
// payment date a plan is the plan of months, unchanged.
//
// The rules:
// - Payment dates. Month 1 is paid on the first payment date (首次还款日),
//   each later month on the same day of its month, or on the month's last
//   day when the month is shorter (31 -> 30 April, 28 or 29 February), and
//   back on the chosen day the month after.
// - The first period by days. With a loan date (放款日, before the first
//   payment date by 62 days at most) the first period's interest is the
//   balance x the daily rate x the days from the loan date (counted) to the
//   first payment date (not counted), rounded to the 分 as every amount; the
//   daily rate is the yearly percentage times the double nearest to 1/36000
//   (a year of 360 days). The first row keeps its principal and its balance:
//   equal installments pay month 1's principal plus that interest, equal
//   principal its principal part plus that interest; later months are
//   unchanged. For a combined loan each part's first row, at the part's
//   starting rate. Without a loan date every period is a whole month.
// - Events by date. A prepayment or a rate change given by a date applies to
//   the first payment due on or after that day (a prepayment at the end of
//   that period, after its payment, as a prepayment given by month).
// - Repricing day (重定价日) of an LPR loan: 1 January each year, or the
//   anniversary of the loan date (贷款发放日对应日; without a loan date, of the
//   first payment date), the anniversary falling on the month's last day in
//   a shorter month (29 February -> 28 February). The loan's first repricing
//   day is the first such day after it started (the loan date, or without
//   one a month before the first payment date); each LPR value after the
//   first applies from the first payment due after its repricing day. The
//   repricing by month number (LprPricing::firstRepricingMonth) stays as it is.
//
// How a caller uses it:
//
//   const DatedScenario dated = ResolveDates(scenario, dates);
//   if (dated.fault.problem != DatesProblem::None) { ... DatesFaultText(dated.fault) ... }
//   const ScenarioPlan plan = ComputeScenarioPlan(outcome, dated);
//   // or, for the plain plan: ComputeRepaymentPlan(outcome, dated.calendar)
//   ... dated.calendar.PaymentDate(row.month) ...
//
// and core/plan_standing.h tells where the loan stands on a day and what
// each year repaid.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date.h"
#include "core/plan.h"
#include "core/scenario.h"

namespace loan {

struct RecalcOutcome;

// The double nearest to 1/36000; the daily rate is the yearly percentage times it.
inline constexpr double kOneThirtySixThousandth = 1.0 / 36000;
static_assert(std::bit_cast<std::uint64_t>(kOneThirtySixThousandth) == 0x3EFD208A5A912E32u);

// The loan date comes at most this many days before the first payment date.
inline constexpr int kMaxFirstPeriodDays = 62;

enum class RepricingDay {
    ByMonth,      // LprPricing::firstRepricingMonth, then every 12 months
    January1,     // 每年1月1日
    Anniversary,  // 贷款发放日对应日
};

// "按月份", "每年1月1日", "贷款发放日对应日".
const char* RepricingDayText(RepricingDay day);
// The word the command line takes and the plan window stores: "month",
// "jan1", "anniversary"; and back (nothing for any other text).
const char* RepricingDayWord(RepricingDay day);
std::optional<RepricingDay> ParseRepricingDayWord(std::string_view word);

// The dates a plan is given, as the user enters them.
struct PlanDates {
    std::optional<Date> firstPayment;  // 首次还款日; none: a plan of months
    std::optional<Date> loanDate;      // 放款日; none: the first period is a whole month
    RepricingDay repricing = RepricingDay::ByMonth;

    bool operator==(const PlanDates&) const = default;
};

// The dates a plan runs on, checked (ResolveDates makes it).
struct PlanCalendar {
    std::optional<Date> firstPayment;
    std::optional<Date> loanDate;
    int firstPeriodDays = 0;  // from the loan date to the first payment date; 0 without a loan date

    bool HasDates() const { return firstPayment.has_value(); }

    // The rest need HasDates().
    // The date month `month` (from 1) is paid on.
    Date PaymentDate(int month) const { return AddMonths(*firstPayment, month - 1); }
    // The first month paid on or after `day`, or strictly after it; 1 for a
    // day before the first payment date. The payments made by the end of a
    // day are PaymentAfter(day) - 1.
    int PaymentOnOrAfter(const Date& day) const;
    int PaymentAfter(const Date& day) const;
    // The day the loan started: the loan date, or a month before the first payment date.
    Date LoanStart() const { return loanDate ? *loanDate : AddMonths(*firstPayment, -1); }

    bool operator==(const PlanCalendar&) const = default;
};

enum class DatesProblem {
    None,
    FirstPayment,                  // not a day of the calendar
    FirstPaymentTooLate,           // the longest term's last payment would fall after 9999-12-31
    LoanDate,                      // not a day of the calendar
    LoanDateWithoutFirstPayment,   // a loan date alone
    LoanDateNotBefore,             // on or after the first payment date
    LoanDateTooEarly,              // more than kMaxFirstPeriodDays before it
    RepricingWithoutFirstPayment,  // an LPR repriced by day (not ByMonth)
    EventDate,                     // an event's date is not a day of the calendar
    EventWithoutFirstPayment,      // an event given by date
};

struct DatesFault {
    DatesProblem problem = DatesProblem::None;
    EventKind kind = EventKind::Prepayment;  // for the event problems: the event's list
    int index = -1;                          // and its place in it, 0 for the first

    bool operator==(const DatesFault&) const = default;
};

// A short Chinese reason the window and the command line show ("放款日应早于首次还款日"); empty for no fault.
std::string DatesFaultText(const DatesFault& fault);

// A scenario whose dates are months, and the calendar its plan runs on.
struct DatedScenario {
    // Every event at the month its date gives, no dates left; the LPR's
    // repricing months set when the repricing is by day.
    LoanScenario scenario;
    PlanCalendar calendar;
    // When set, `scenario` is the one given and `calendar` has no dates:
    // the caller says why rather than making a plan.
    DatesFault fault;
};

// Checks the dates, the first payment date's, the loan date's and the
// events' (in that order), and turns each date into its month.
DatedScenario ResolveDates(const LoanScenario& scenario, const PlanDates& dates);

// The date an event of `given` (a scenario before ResolveDates) was given
// by; none for an event given by its month and for an LPR repricing.
std::optional<Date> EventDate(const LoanScenario& given, EventKind kind, int index);

// The plans of ComputeRepaymentPlan and ComputeScenarioPlan with the first
// period counted by days when the calendar has a loan date (otherwise the
// same plans). A first row whose balance with the interest by days would
// reach kMaxPlanFen leaves no plan: PlanProblem::TooLarge, or for a combined
// loan's fund part ScenarioProblem::RateTooLarge.
RepaymentPlan ComputeRepaymentPlan(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                   double termYears, const PlanCalendar& calendar);
RepaymentPlan ComputeRepaymentPlan(const RecalcOutcome& outcome, const PlanCalendar& calendar);
ScenarioPlan ComputeScenarioPlan(RepaymentMethod method, double loanAmount, double annualRatePercent, double termYears,
                                 const DatedScenario& dated);
ScenarioPlan ComputeScenarioPlan(const RecalcOutcome& outcome, const DatedScenario& dated);

}  // namespace loan

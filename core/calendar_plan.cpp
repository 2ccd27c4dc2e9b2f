/*
 * Checks a loan's optional dates, turns dated events and LPR repricing days into month numbers,
 * and recounts a plan's first-period interest by days. ResolveDates comes first: it stops at the
 * first fault CheckDates finds, and otherwise fills a PlanCalendar and uses it to place the
 * events. The ComputeRepaymentPlan and ComputeScenarioPlan overloads then build the plan of months
 * with their namesakes and adjust its first row and totals through CountFirstPeriodByDays. The
 * only link between the two stages is the calendar, whose firstPeriodDays of 0 means there is
 * nothing to recount.
 */
#include "core/calendar_plan.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/installment.h"
#include "core/plan_rules.h"
#include "core/recalculate.h"
#include "core/scenario_messages.h"

namespace loan {
namespace {

// Repricing days are worked out for this many years at most: the longest
// term ends before the last of them, and the scenario counts any further
// value 12 months after the one before.
constexpr int kRepricingYears = kMaxMonthPasses / 12 + 2;

// Shared by PaymentOnOrAfter and PaymentAfter, which differ only in whether a payment on the day
// itself counts. With a first payment on 15 January and the day 15 March, MonthsBetween gives 2
// and payment 3 falls on that very day: the answer is 3 with onTheDay and 4 without.
int FirstPaymentFrom(const PlanCalendar& calendar, const Date& day, bool onTheDay) {
    const int months = MonthsBetween(*calendar.firstPayment, day);
    if (months < 0) {
        return 1;
    }
    // Month numbers start at 1, so a distance of 0 months is payment 1. If that payment is already
    // past, the next one, months + 2, must be later than the day.
    const Date sameMonth = calendar.PaymentDate(months + 1);
    const bool due = onTheDay ? sameMonth >= day : sameMonth > day;
    return due ? months + 1 : months + 2;
}

// The first event date of a list that is not a day of the calendar, or
// that has no first payment date to fall on.
DatesFault CheckEventDates(EventKind kind, const std::vector<std::optional<Date>>& dates, std::size_t events,
                           bool hasFirstPayment) {
    // The date list may be shorter or longer than the event list. Events past its end count as
    // undated, and dates past the last event are not checked, the same bound PlaceEvents uses.
    for (std::size_t i = 0; i < std::min(dates.size(), events); ++i) {
        if (!dates[i]) {
            continue;
        }
        const int index = static_cast<int>(i);
        // An impossible date is reported before a missing first payment date, so the user hears of
        // the wrong entry itself first.
        if (!IsValidDate(*dates[i])) {
            return {DatesProblem::EventDate, kind, index};
        }
        if (!hasFirstPayment) {
            return {DatesProblem::EventWithoutFirstPayment, kind, index};
        }
    }
    return {};
}

// The order of the checks decides which fault is shown when there are several, and later checks
// lean on earlier ones: dates are validated before any month or day arithmetic is done on them.
// Passing means that a loan date implies a first payment date, and that an event with a date has a
// calendar to fall on.
DatesFault CheckDates(const LoanScenario& scenario, const PlanDates& dates) {
    const std::optional<Date>& first = dates.firstPayment;
    if (first) {
        if (!IsValidDate(*first)) {
            return {DatesProblem::FirstPayment};
        }
        // Tested for the longest term allowed, not the loan's own, because the term is not known
        // here. Month 1 is the first payment itself, hence one month less than kMaxMonthPasses.
        if (AddMonths(*first, kMaxMonthPasses - 1).year > kLastYear) {
            return {DatesProblem::FirstPaymentTooLate};
        }
    }
    if (const std::optional<Date>& loan = dates.loanDate) {
        if (!IsValidDate(*loan)) {
            return {DatesProblem::LoanDate};
        }
        if (!first) {
            return {DatesProblem::LoanDateWithoutFirstPayment};
        }
        // Together with the next check this keeps the first period between 1 and
        // kMaxFirstPeriodDays days, which is why 0 is free to mean no loan date.
        if (*loan >= *first) {
            return {DatesProblem::LoanDateNotBefore};
        }
        if (DaysBetween(*loan, *first) > kMaxFirstPeriodDays) {
            return {DatesProblem::LoanDateTooEarly};
        }
    }
    if (dates.repricing != RepricingDay::ByMonth && !scenario.lpr.lprPercent.empty() && !first) {
        return {DatesProblem::RepricingWithoutFirstPayment};
    }
    const DatesFault prepayments = CheckEventDates(EventKind::Prepayment, scenario.prepaymentDates,
                                                   scenario.prepayments.size(), first.has_value());
    if (prepayments.problem != DatesProblem::None) {
        return prepayments;
    }
    return CheckEventDates(EventKind::RateChange, scenario.rateChangeDates, scenario.rateChanges.size(),
                           first.has_value());
}

// The months the LPR's further values apply from: each the first payment due
// after its repricing day.
std::vector<int> RepricingMonths(const PlanCalendar& calendar, RepricingDay day, std::size_t values) {
    // Needs a calendar with a first payment date and at least one value, since values - 1 is
    // unsigned. For a loan of 10 June 2024 first paid on 10 July 2024, the second value applies
    // from month 7 with January1 (10 January 2025 follows 1 January) and from month 13 with
    // Anniversary, as payment 12 falls on 10 June 2025 itself and PaymentAfter skips it.
    const Date start = calendar.LoanStart();
    const Date anniversaryOf = calendar.loanDate ? *calendar.loanDate : *calendar.firstPayment;
    const int years = static_cast<int>(std::min<std::size_t>(values - 1, kRepricingYears));
    std::vector<int> months;
    months.reserve(static_cast<std::size_t>(years));
    for (int year = 1; year <= years; ++year) {
        // Anniversaries are counted from the original date, not from the previous one, so a 29
        // February shortened to the 28th comes back in the next leap year.
        const Date repricing =
            day == RepricingDay::January1 ? Date{start.year + year, 1, 1} : AddMonths(anniversaryOf, 12 * year);
        months.push_back(calendar.PaymentAfter(repricing));
    }
    return months;
}

template <typename Event>
void PlaceEvents(std::vector<Event>& events, const std::vector<std::optional<Date>>& dates,
                 const PlanCalendar& calendar) {
    // Only the month of a dated event is overwritten; undated events keep the month they were
    // given. The list is not sorted again, so an event's index still matches its place in the
    // scenario the user entered.
    for (std::size_t i = 0; i < std::min(dates.size(), events.size()); ++i) {
        if (dates[i]) {
            events[i].month = calendar.PaymentOnOrAfter(*dates[i]);
        }
    }
}

// The first period's interest by days on what the plan lends, at its
// starting rate; kMaxPlanFen for anything from there on.
Fen FirstPeriodInterest(const RepaymentPlan& plan, int days) {
    // Loan and days are multiplied as integers first, so the amount is rounded once, at the end.
    // For 100,000,000 分 at 3.6% over 31 days the daily rate is 0.0001 and the interest 310,000 分.
    const ExactDouble dailyRate(plan.annualRatePercent * kOneThirtySixThousandth);
    const ExactDouble::Wide interest =
        dailyRate.NearestMagnitude(static_cast<std::uint64_t>(plan.loan) * static_cast<std::uint64_t>(days));
    // Compared in the wide type before narrowing to Fen, so an oversized amount cannot wrap. The
    // capped value then fails the limit test in CountFirstPeriodByDays.
    return interest < ExactDouble::Wide{kMaxPlanFen} ? static_cast<Fen>(interest) : kMaxPlanFen;
}

// The first row's interest by days instead of a month's. Gives what that
// changed of the interest, or nothing when the loan with that interest on it
// would reach kMaxPlanFen (the plan is then left as it was).
std::optional<Fen> CountFirstPeriodByDays(RepaymentPlan& plan, int days) {
    if (plan.rows.empty()) {
        return Fen{0};
    }
    const Fen interest = FirstPeriodInterest(plan, days);
    // Written as a subtraction so that loan plus interest is never formed beyond the limit. It
    // comes before the first write, which is what leaves a refused plan untouched.
    if (interest >= kMaxPlanFen - plan.loan) {
        return std::nullopt;
    }
    PlanRow& first = plan.rows.front();
    // Negative when the days bring less interest than the month did. Row and totals move by the
    // same difference, so the totals still match the sum of the rows.
    const Fen change = interest - first.interest;
    first.interest = interest;
    first.payment += change;
    plan.totals.interest += change;
    plan.totals.payments += change;
    return change;
}

// Keeps the method, rate and term for the caller to show, but no rows or totals, so nothing of the
// refused plan can be read as a result.
RepaymentPlan TooLargePlan(const RepaymentPlan& plan) {
    RepaymentPlan empty;
    empty.method = plan.method;
    empty.annualRatePercent = plan.annualRatePercent;
    empty.termYears = plan.termYears;
    empty.problem = PlanProblem::TooLarge;
    return empty;
}

// A day count of 0 must be kept out here: it would set the first interest to zero instead of
// leaving the month's interest alone. A plan that already has a problem keeps that problem.
void CountFirstPeriodByDays(RepaymentPlan& plan, const PlanCalendar& calendar) {
    if (calendar.firstPeriodDays > 0 && plan.problem == PlanProblem::None &&
        !CountFirstPeriodByDays(plan, calendar.firstPeriodDays)) {
        plan = TooLargePlan(plan);
    }
}

// Each part's first row by days, the combined first row their sum, and the
// comparison over the plans as they are then.
void CountFirstPeriodByDays(ScenarioPlan& plan, const PlanCalendar& calendar) {
    const int days = calendar.firstPeriodDays;
    if (days == 0 || plan.plain.problem != PlanProblem::None) {
        return;
    }
    // Builds the failed result apart and swaps it in whole, because the plain plan or the
    // commercial part may already have been changed when a later part fails. The plain plan is
    // moved out before `plan` is overwritten.
    const auto fail = [&plan](ScenarioFault fault, bool plainToo) {
        ScenarioPlan failed;
        failed.plain = plainToo ? TooLargePlan(plan.plain) : std::move(plan.plain);
        failed.fault = fault;
        plan = std::move(failed);
    };
    if (!CountFirstPeriodByDays(plan.plain, days)) {
        return fail({ScenarioProblem::Loan, PlanProblem::TooLarge}, true);
    }
    // A scenario that already failed still gets its plain plan by days, but its parts, combined
    // plan and comparison are left alone.
    if (plan.fault.problem != ScenarioProblem::None) {
        return;
    }
    // The combined change is the sum of the parts' rounded changes, not a new count on the whole
    // loan, since each part has its own rate. A part without rows adds 0.
    Fen change = 0;
    for (RepaymentPlan* part : {&plan.commercial, &plan.fund}) {
        const std::optional<Fen> partChange = CountFirstPeriodByDays(*part, days);
        if (!partChange) {
            const bool fund = part == &plan.fund;
            // A failing fund part leaves the plain plan usable, so only the scenario is reported;
            // a failing commercial part also replaces the plain plan by a TooLarge one.
            return fail(fund ? ScenarioFault{ScenarioProblem::RateTooLarge}
                             : ScenarioFault{ScenarioProblem::Loan, PlanProblem::TooLarge},
                        !fund);
        }
        change += *partChange;
    }
    PlanRow& first = plan.combined.rows.front();
    first.interest += change;
    first.payment += change;
    plan.combined.totals.interest += change;
    plan.combined.totals.payments += change;
    // Has to come last: it reads both plans, whose first rows and totals have just changed.
    plan.comparison = CompareWithPlain(plan.plain, plan.combined);
}

}  // namespace

int PlanCalendar::PaymentOnOrAfter(const Date& day) const { return FirstPaymentFrom(*this, day, true); }

int PlanCalendar::PaymentAfter(const Date& day) const { return FirstPaymentFrom(*this, day, false); }

const char* RepricingDayText(RepricingDay day) {
    switch (day) {
        case RepricingDay::ByMonth:
            return "按月份";
        case RepricingDay::January1:
            return "每年1月1日";
        case RepricingDay::Anniversary:
            return "贷款发放日对应日";
    }
    return "";
}

const char* RepricingDayWord(RepricingDay day) {
    switch (day) {
        case RepricingDay::ByMonth:
            break;
        case RepricingDay::January1:
            return "jan1";
        case RepricingDay::Anniversary:
            return "anniversary";
    }
    return "month";
}

// Compares with the words RepricingDayWord gives, so the two directions cannot drift apart. The
// match is exact, case included, and a new RepricingDay must be added to this list to be
// recognised.
std::optional<RepricingDay> ParseRepricingDayWord(std::string_view word) {
    for (const RepricingDay day : {RepricingDay::ByMonth, RepricingDay::January1, RepricingDay::Anniversary}) {
        if (word == RepricingDayWord(day)) {
            return day;
        }
    }
    return std::nullopt;
}

// The fault's kind and index are read only for the two event problems; for the others they hold
// their defaults, with an index of -1.
std::string DatesFaultText(const DatesFault& fault) {
    switch (fault.problem) {
        case DatesProblem::None:
            return "";
        case DatesProblem::FirstPayment:
            return "首次还款日不是有效的日期";
        case DatesProblem::FirstPaymentTooLate:
            return "首次还款日太晚，还款日期将超出 9999 年";
        case DatesProblem::LoanDate:
            return "放款日不是有效的日期";
        case DatesProblem::LoanDateWithoutFirstPayment:
            return "给出放款日时还需要首次还款日";
        case DatesProblem::LoanDateNotBefore:
            return "放款日应早于首次还款日";
        case DatesProblem::LoanDateTooEarly:
            return "放款日不能早于首次还款日 " + std::to_string(kMaxFirstPeriodDays) + " 天以上";
        case DatesProblem::RepricingWithoutFirstPayment:
            return "按日期重定价需要首次还款日";
        case DatesProblem::EventDate:
            return EventName(fault.kind, fault.index) + "的日期不是有效的日期";
        case DatesProblem::EventWithoutFirstPayment:
            return EventName(fault.kind, fault.index) + "按日期给出，需要首次还款日";
    }
    return "";
}

DatedScenario ResolveDates(const LoanScenario& scenario, const PlanDates& dates) {
    DatedScenario out;
    out.scenario = scenario;
    out.fault = CheckDates(scenario, dates);
    if (out.fault.problem != DatesProblem::None) {
        return out;
    }
    // The date lists are cleared in the copy only. The dates are read below from the `scenario`
    // parameter, which stays as given and is what EventDate must be asked about afterwards.
    LoanScenario& resolved = out.scenario;
    resolved.prepaymentDates.clear();
    resolved.rateChangeDates.clear();
    if (!dates.firstPayment) {
        return out;  // nothing is dated: the checks above leave no date to place
    }
    PlanCalendar& calendar = out.calendar;
    // The first payment date must be in the calendar before PlaceEvents and RepricingMonths run,
    // as both reach code that dereferences it.
    calendar.firstPayment = dates.firstPayment;
    calendar.loanDate = dates.loanDate;
    calendar.firstPeriodDays = dates.loanDate ? DaysBetween(*dates.loanDate, *dates.firstPayment) : 0;
    PlaceEvents(resolved.prepayments, scenario.prepaymentDates, calendar);
    PlaceEvents(resolved.rateChanges, scenario.rateChangeDates, calendar);
    // A single LPR value has nothing to reprice to, and the guard keeps the count of further
    // values at 1 or more.
    if (dates.repricing != RepricingDay::ByMonth && scenario.lpr.lprPercent.size() > 1) {
        resolved.lprRepricingMonths = RepricingMonths(calendar, dates.repricing, scenario.lpr.lprPercent.size());
    }
    return out;
}

std::optional<Date> EventDate(const LoanScenario& given, EventKind kind, int index) {
    if (kind == EventKind::Repricing || index < 0) {
        return std::nullopt;
    }
    const std::vector<std::optional<Date>>& dates =
        kind == EventKind::Prepayment ? given.prepaymentDates : given.rateChangeDates;
    // The index may lie past the date list, which need not be as long as the event list; such an
    // event was given by month.
    const auto at = static_cast<std::size_t>(index);
    return at < dates.size() ? dates[at] : std::nullopt;
}

RepaymentPlan ComputeRepaymentPlan(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                   double termYears, const PlanCalendar& calendar) {
    // Without the calendar argument this picks the overload that makes the plan of months, so it
    // is not a recursion. The three functions below work the same way.
    RepaymentPlan plan = ComputeRepaymentPlan(method, loanAmount, annualRatePercent, termYears);
    CountFirstPeriodByDays(plan, calendar);
    return plan;
}

RepaymentPlan ComputeRepaymentPlan(const RecalcOutcome& outcome, const PlanCalendar& calendar) {
    RepaymentPlan plan = ComputeRepaymentPlan(outcome);
    CountFirstPeriodByDays(plan, calendar);
    return plan;
}

ScenarioPlan ComputeScenarioPlan(RepaymentMethod method, double loanAmount, double annualRatePercent, double termYears,
                                 const DatedScenario& dated) {
    // Callers check dated.fault first: after a fault the scenario still carries its unresolved
    // dates and the calendar is empty.
    ScenarioPlan plan = ComputeScenarioPlan(method, loanAmount, annualRatePercent, termYears, dated.scenario);
    CountFirstPeriodByDays(plan, dated.calendar);
    return plan;
}

ScenarioPlan ComputeScenarioPlan(const RecalcOutcome& outcome, const DatedScenario& dated) {
    ScenarioPlan plan = ComputeScenarioPlan(outcome, dated.scenario);
    CountFirstPeriodByDays(plan, dated.calendar);
    return plan;
}

}  // namespace loan

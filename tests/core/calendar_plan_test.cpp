/*
 * Checks how a repayment plan follows the calendar once a first payment date, and perhaps a loan
 * date, is given. ResolveDates turns a scenario and its PlanDates into a DatedScenario: a fault,
 * the scenario with its dates replaced by payment months, and a PlanCalendar. ComputeRepaymentPlan
 * and ComputeScenarioPlan then take that result. Expected values are either worked out by hand or
 * come from the same plan computed by months, so a test can show exactly which rows the calendar
 * may change. The random tests draw from one shared generator.
 */
#include "core/calendar_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/event_format.h"
#include "core/installment.h"
#include "core/recalculate.h"
#include "tests/core/plan_checks.h"
#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::Int128;
using testing::PlanFault;

constexpr auto kInstallment = RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = RepaymentMethod::EqualPrincipal;
// Fills the place of an event that goes by its month, since the date lists run parallel to the
// event lists.
constexpr std::optional<Date> kNoDate;

// The default repricing by month lets a test set dates without moving the LPR values, and needs no
// first payment date.
PlanDates Dates(std::optional<Date> first, std::optional<Date> loan = std::nullopt,
                RepricingDay repricing = RepricingDay::ByMonth) {
    return {first, loan, repricing};
}

// An empty scenario is resolved, so a fault here can come from the dates alone. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
PlanCalendar CalendarOf(const PlanDates& dates) {
    const DatedScenario dated = ResolveDates({}, dates);
    EXPECT_EQ(dated.fault, DatesFault{}) << DatesFaultText(dated.fault);
    return dated.calendar;
}

// owed x yearly rate / 360 x days in exact whole numbers, the rate given as
// numerator / denominator percent, rounded to the nearest 分, halves up.
Fen InterestByDays(Fen owed, int days, int rateNumerator, int rateDenominator) {
    // The first factor is already 128 bits wide, so the whole product is formed without overflow.
    const Int128 numerator = Int128{owed} * days * rateNumerator;
    // 36000 is 360 days times 100 for the percent.
    const Int128 denominator = Int128{rateDenominator} * 36000;
    // Adding half the denominator before dividing rounds halves up, for amounts that are not
    // negative. For 100 万 at 49 / 10 percent over 41 days, 200900000000 / 360000 = 558055.56
    // becomes 558056 分, or 5580.56 元.
    return static_cast<Fen>((2 * numerator + denominator) / (2 * denominator));
}

// One generator with a fixed seed serves all the random tests of a run. Its state carries over
// from test to test, so a test run alone draws other dates than it does after the others; repeat
// the whole run to get a failing case back.
std::mt19937& Random() {
    static std::mt19937 random(20261210);
    return random;
}

Date RandomDate(int firstYear, int lastYear) { return testing::RandomDate(Random(), firstYear, lastYear); }

// Each date has to be reckoned from the first payment, not from the payment before. Stepping on
// from 28 February would keep the 28th for good, while the plan returns to 31 March. Month numbers
// start at 1, so month 360 lies 359 months after January 2027, in December 2056.
TEST(CalendarPlanTest, PaymentsFallOnTheChosenDayOrTheShorterMonthsLast) {
    struct Case {
        Date first;
        int month;
        Date date;
    };
    // clang-format off
    const Case cases[] = {
        {{2027, 1, 31},  1, {2027, 1, 31}},
        {{2027, 1, 31},  2, {2027, 2, 28}},   // a common February
        {{2027, 1, 31},  3, {2027, 3, 31}},   // back to the 31st
        {{2027, 1, 31},  4, {2027, 4, 30}},
        {{2027, 1, 31},  6, {2027, 6, 30}},
        {{2027, 1, 31},  7, {2027, 7, 31}},
        {{2027, 1, 31}, 14, {2028, 2, 29}},   // a leap February
        {{2027, 11, 30}, 3, {2028, 1, 30}},
        {{2027, 11, 30}, 4, {2028, 2, 29}},
        {{2027, 11, 30}, 5, {2028, 3, 30}},
        {{2027, 11, 30}, 16, {2029, 2, 28}},
        {{2026, 12, 29}, 3, {2027, 2, 28}},
        {{2026, 12, 29}, 4, {2027, 3, 29}},
        {{2026, 12, 29}, 15, {2028, 2, 29}},
        {{2027, 1, 20}, 360, {2056, 12, 20}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.first) + " month " + std::to_string(c.month));
        EXPECT_EQ(CalendarOf(Dates(c.first)).PaymentDate(c.month), c.date);
    }
}

// The two lookups differ on payment days alone: there PaymentOnOrAfter gives that payment and
// PaymentAfter the next one. A payment day may be a clamped one, such as 28 February for the 31st.
// Days before the first payment give month 1 from both.
TEST(CalendarPlanTest, ADayFindsThePaymentDueOnOrAfterIt) {
    struct Case {
        Date first, day;
        int onOrAfter, after;
    };
    // clang-format off
    const Case cases[] = {
        {{2027, 1, 20}, {2026, 5, 1},   1,  1},
        {{2027, 1, 20}, {2027, 1, 19},  1,  1},
        {{2027, 1, 20}, {2027, 1, 20},  1,  2},
        {{2027, 1, 20}, {2027, 1, 21},  2,  2},
        {{2027, 1, 20}, {2028, 6, 1},  18, 18},
        {{2027, 1, 20}, {2028, 6, 20}, 18, 19},
        {{2027, 1, 20}, {2028, 6, 21}, 19, 19},
        {{2027, 1, 31}, {2027, 2, 27},  2,  2},
        {{2027, 1, 31}, {2027, 2, 28},  2,  3},
        {{2027, 1, 31}, {2027, 3, 1},   3,  3},
        {{2027, 1, 31}, {2028, 2, 28}, 14, 14},
        {{2027, 1, 31}, {2028, 2, 29}, 14, 15},
        {{2027, 1, 31}, {2028, 3, 31}, 15, 16},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.first) + " on " + DateText(c.day));
        const PlanCalendar calendar = CalendarOf(Dates(c.first));
        EXPECT_EQ(calendar.PaymentOnOrAfter(c.day), c.onOrAfter);
        EXPECT_EQ(calendar.PaymentAfter(c.day), c.after);
    }
}

// Several limits are tested from both sides: a loan date 62 days before the first payment holds
// and 63 days does not, and a first payment on 9899-01-31 holds while the next day does not.
TEST(CalendarPlanTest, DatesThatCannotHoldAreRefusedWithAReason) {
    struct Case {
        const char* name;
        PlanDates dates;
        bool lpr;
        std::optional<Date> prepaymentDate, rateChangeDate;
        DatesFault fault;
    };
    constexpr Date kFirst{2027, 1, 20};
    // clang-format off
    const Case cases[] = {
        {"a first payment date alone", Dates(kFirst), false, {}, {}, {}},
        {"a loan date 62 days before", Dates(kFirst, Date{2026, 11, 19}), false, {}, {}, {}},
        {"a loan date the day before", Dates(kFirst, Date{2027, 1, 19}), false, {}, {}, {}},
        {"a repricing day without an LPR", Dates({}, {}, RepricingDay::January1), false, {}, {}, {}},
        {"the latest first payment date", Dates(Date{9899, 1, 31}), false, {}, {}, {}},
        {"no day of the calendar", Dates(Date{2027, 2, 30}), false, {}, {}, {DatesProblem::FirstPayment}},
        {"year 0", Dates(Date{0, 1, 1}), false, {}, {}, {DatesProblem::FirstPayment}},
        {"payments past 9999", Dates(Date{9899, 2, 1}), false, {}, {}, {DatesProblem::FirstPaymentTooLate}},
        {"a loan date of no day", Dates(kFirst, Date{2026, 11, 31}), false, {}, {}, {DatesProblem::LoanDate}},
        {"a loan date alone", Dates({}, Date{2026, 12, 10}), false, {}, {}, {DatesProblem::LoanDateWithoutFirstPayment}},
        {"a loan date on the first payment date", Dates(kFirst, kFirst), false, {}, {}, {DatesProblem::LoanDateNotBefore}},
        {"a loan date after it", Dates(kFirst, Date{2027, 2, 1}), false, {}, {}, {DatesProblem::LoanDateNotBefore}},
        {"a loan date 63 days before", Dates(kFirst, Date{2026, 11, 18}), false, {}, {}, {DatesProblem::LoanDateTooEarly}},
        {"a repricing day with an LPR", Dates({}, {}, RepricingDay::Anniversary), true, {}, {}, {DatesProblem::RepricingWithoutFirstPayment}},
        {"a dated prepayment", Dates({}), false, Date{2028, 6, 20}, {}, {DatesProblem::EventWithoutFirstPayment, EventKind::Prepayment, 1}},
        {"a dated rate change", Dates({}), false, {}, Date{2028, 6, 20}, {DatesProblem::EventWithoutFirstPayment, EventKind::RateChange, 1}},
        {"a prepayment date of no day", Dates(kFirst), false, Date{2028, 2, 30}, {}, {DatesProblem::EventDate, EventKind::Prepayment, 1}},
        {"a rate change date of no day", Dates(kFirst), false, {}, Date{2028, 13, 1}, {DatesProblem::EventDate, EventKind::RateChange, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoanScenario s;
        // The second event of each kind has month 0 and takes its date from the case. Event faults
        // therefore carry index 1, counted from 0, which the message shows as 第 2 笔.
        s.prepayments = {{12, 1000, false, PrepaymentFollow::ShortenTerm, {}},
                         {0, 1000, false, PrepaymentFollow::ShortenTerm, {}}};
        s.rateChanges = {{13, 4.1, LoanPart::Commercial}, {0, 4.2, LoanPart::Commercial}};
        // Where the case gives no date either, month 0 is still no fault of the dates; checking
        // months is left to the plan.
        s.prepaymentDates = {kNoDate, c.prepaymentDate};
        s.rateChangeDates = {kNoDate, c.rateChangeDate};
        // The same repricing day is accepted without LPR values and refused with them if no first
        // payment date is known.
        if (c.lpr) {
            s.lpr.lprPercent = {4.2, 3.95};
        }
        const DatedScenario dated = ResolveDates(s, c.dates);
        EXPECT_EQ(dated.fault, c.fault);
        if (c.fault.problem == DatesProblem::None) {
            EXPECT_EQ(DatesFaultText(dated.fault), "");
            // The checks that follow concern refused dates.
            continue;
        }
        EXPECT_NE(DatesFaultText(dated.fault), "");
        // A refusal must leave nothing half resolved: the scenario comes back unchanged, with no
        // month filled in, and the calendar stays empty.
        EXPECT_EQ(dated.scenario, s) << "the scenario as given";
        EXPECT_FALSE(dated.calendar.HasDates());
    }
    EXPECT_EQ(DatesFaultText({DatesProblem::LoanDateNotBefore}), "放款日应早于首次还款日");
    EXPECT_EQ(DatesFaultText({DatesProblem::LoanDateTooEarly}), "放款日不能早于首次还款日 62 天以上");
    EXPECT_EQ(DatesFaultText({DatesProblem::EventWithoutFirstPayment, EventKind::Prepayment, 1}),
              "第 2 笔提前还款按日期给出，需要首次还款日");
    // Index 0 is named as the first event.
    EXPECT_EQ(DatesFaultText({DatesProblem::EventDate, EventKind::RateChange, 0}),
              "第 1 笔利率调整的日期不是有效的日期");
}

// The first period's interest is the loan x the rate / 360 x its days, the
// rest of the first row and every later row as without a loan date.
TEST(CalendarPlanTest, TheFirstPeriodIsCountedByItsDays) {
    // Rows cover periods longer and shorter than a month, from 1 day up to the limit of 62, both
    // methods, and a zero rate.
    struct Case {
        RepaymentMethod method;
        double loan;
        int rateNumerator, rateDenominator;  // the yearly rate in percent
        double years;
        Date loanDate, firstPayment;
        int days;
        const char* interest;  // worked out by hand
        // The payment is the interest by days plus the principal of the plan by months: 5580.56 +
        // 1223.94 = 6804.50.
        const char* payment;
    };
    // clang-format off
    const Case cases[] = {
        // 100 万 at 4.9 % over 30 years: 5307.27 a month, of which 4083.33 interest
        // and 1223.94 principal in month 1; equal principal repays 2777.78.
        {kInstallment, 1000000, 49, 10, 30, {2026, 12, 10}, {2027, 1, 20}, 41, "5580.56", "6804.50"},
        {kPrincipal,   1000000, 49, 10, 30, {2026, 12, 10}, {2027, 1, 20}, 41, "5580.56", "8358.34"},
        {kInstallment, 1000000, 49, 10, 30, {2027, 1, 15},  {2027, 2, 5},  21, "2858.33", "4082.27"},
        {kPrincipal,   1000000, 49, 10, 30, {2028, 2, 10},  {2028, 3, 10}, 29, "3947.22", "6725.00"},
        {kInstallment, 1000000, 49, 10, 30, {2026, 11, 19}, {2027, 1, 20}, 62, "8438.89", "9662.83"},
        {kPrincipal,   1000000, 49, 10, 30, {2027, 1, 19},  {2027, 1, 20},  1, "136.11",  "2913.89"},
        // 35 万 at 6 % over 20 years: 2507.51 a month, 1750.00 interest in month 1.
        {kInstallment,  350000,  6,  1, 20, {2027, 3, 1},   {2027, 4, 15}, 45, "2625.00", "3382.51"},
        // No interest at a zero rate, whatever the days.
        {kInstallment, 1000000,  0,  1, 30, {2026, 12, 10}, {2027, 1, 20}, 41, "0.00",    "2777.78"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.loanDate) + " to " + DateText(c.firstPayment) +
                     (c.method == kInstallment ? " installments" : " principal"));
        // The plan gets the rate as a double, while InterestByDays keeps the fraction, so its
        // expected value is free of floating-point error.
        const double rate = static_cast<double>(c.rateNumerator) / c.rateDenominator;
        const PlanCalendar calendar = CalendarOf(Dates(c.firstPayment, c.loanDate));
        // The loan date itself is not counted but the payment date is: 21 days left in December
        // and 20 in January make 41.
        ASSERT_EQ(calendar.firstPeriodDays, c.days);
        const RepaymentPlan byMonths = ComputeRepaymentPlan(c.method, c.loan, rate, c.years);
        const RepaymentPlan byDays = ComputeRepaymentPlan(c.method, c.loan, rate, c.years, calendar);
        ASSERT_EQ(PlanFault(byDays), "");
        ASSERT_EQ(byDays.rows.size(), byMonths.rows.size());

        const PlanRow& first = byDays.rows.front();
        // The interest is checked twice, against exact integer arithmetic and against the amount
        // worked out by hand.
        EXPECT_EQ(first.interest, InterestByDays(byDays.loan, c.days, c.rateNumerator, c.rateDenominator));
        EXPECT_EQ(FenText(first.interest), c.interest);
        EXPECT_EQ(FenText(first.payment), c.payment);
        // The days must not touch the principal. If they did, the balance would shift and with it
        // the interest of all later rows.
        EXPECT_EQ(first.principal, byMonths.rows.front().principal);
        EXPECT_EQ(first.balance, byMonths.rows.front().balance);
        EXPECT_TRUE(std::equal(byDays.rows.begin() + 1, byDays.rows.end(), byMonths.rows.begin() + 1));
        // The change is negative for a short period: 21 days cost 2858.33 against a month's
        // 4083.33, so both totals drop by 1225.00.
        const Fen change = first.interest - byMonths.rows.front().interest;
        EXPECT_EQ(byDays.totals.interest, byMonths.totals.interest + change);
        EXPECT_EQ(byDays.totals.payments, byMonths.totals.payments + change);
    }
}

// 100 万 over 30 years from 2026-12-10, first paid 2027-01-20: 70 万 from the
// provident fund at 3.1 %, 30 万 commercial at 4.9 %.
TEST(CalendarPlanTest, EachPartOfACombinedLoanCountsItsFirstPeriodAtItsOwnRate) {
    // The parts add up to less than the plain plan because 70 万 of the loan run at the lower fund
    // rate: 2471.39 + 1674.17 = 4145.56 against 5580.56.
    struct Case {
        const char* name;
        std::vector<RateChange> changes;
        const char* fundInterest;
        const char* commercialInterest;
    };
    // clang-format off
    const Case cases[] = {
        {"the parts' own rates", {}, "2471.39", "1674.17"},
        // A rate change from month 1 is the part's starting rate: 70 万 x 2.6 % / 360 x 41.
        {"a fund rate from month 1", {{1, 2.6, LoanPart::Fund}}, "2072.78", "1674.17"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoanScenario s;
        s.fundAmount = 700000;
        s.fundRatePercent = 3.1;
        s.rateChanges = c.changes;
        // A prepayment in month 1 is paid at the end of that period, so the first interest still
        // runs on the full 70 万 while the row's principal already includes the 50000.
        s.prepayments = {{1, 50000, false, PrepaymentFollow::LowerPayment, LoanPart::Fund}};
        const DatedScenario dated = ResolveDates(s, Dates(Date{2027, 1, 20}, Date{2026, 12, 10}));
        ASSERT_EQ(dated.fault, DatesFault{});
        const ScenarioPlan byDays = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, dated);
        // The scenario passed without its resolved dates gives the same plan by months, the
        // baseline for what the calendar may change.
        const ScenarioPlan byMonths = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, s);
        ASSERT_EQ(byDays.fault, ScenarioFault{});
        for (const RepaymentPlan* plan : {&byDays.plain, &byDays.combined, &byDays.commercial, &byDays.fund}) {
            EXPECT_EQ(PlanFault(*plan), "");
        }
        // The plain plan puts the whole 100 万 at the commercial rate, whatever the fund's share or
        // its rate changes.
        EXPECT_EQ(FenText(byDays.plain.rows[0].interest), "5580.56");
        EXPECT_EQ(FenText(byDays.fund.rows[0].interest), c.fundInterest);
        EXPECT_EQ(FenText(byDays.commercial.rows[0].interest), c.commercialInterest);
        // Each part rounds its own interest to whole 分 and the combined row is their sum; rounding
        // once for the whole loan could differ by a 分.
        EXPECT_EQ(byDays.combined.rows[0].interest, byDays.fund.rows[0].interest + byDays.commercial.rows[0].interest);
        EXPECT_EQ(byDays.combined.rows[0].payment, byDays.fund.rows[0].payment + byDays.commercial.rows[0].payment);
        EXPECT_EQ(byDays.combined.rows[0].principal, byMonths.combined.rows[0].principal) << "the prepayment kept";
        EXPECT_TRUE(std::equal(byDays.combined.rows.begin() + 1, byDays.combined.rows.end(),
                               byMonths.combined.rows.begin() + 1));
        EXPECT_EQ(byDays.applied, byMonths.applied);
        const ScenarioComparison& cmp = byDays.comparison;
        EXPECT_EQ(cmp.plain, byDays.plain.totals);
        EXPECT_EQ(cmp.scenario, byDays.combined.totals);
        // Both sides of the saving count the 41 days; comparing a plan by days with one by months
        // would mix the longer first period into it.
        EXPECT_EQ(cmp.interestSaved, byDays.plain.totals.interest - byDays.combined.totals.interest);
        EXPECT_EQ(cmp.lastMonth, byMonths.comparison.lastMonth);
    }
}

TEST(CalendarPlanTest, EventsGivenByDateApplyToThePaymentDueOnOrAfterThem) {
    struct Case {
        Date date;
        int month;
    };
    // clang-format off
    const Case cases[] = {
        {{2026, 6, 1},   1},   // before the loan: the first payment
        {{2027, 1, 20},  1},
        {{2027, 1, 21},  2},
        {{2028, 6, 1},  18},
        {{2028, 6, 20}, 18},   // the payment's own day
        {{2028, 6, 21}, 19},
        {{2036, 12, 20}, 120},
        {{2036, 12, 31}, 121},
    };
    // clang-format on
    const PlanDates dates = Dates(Date{2027, 1, 20}, Date{2026, 12, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.date));
        // By date, beside events by month that keep working.
        LoanScenario s;
        // The first prepayment and the second rate change keep months of their own, 6 and 150. No
        // case falls in either month, so the amounts checked below come from the dated event
        // alone.
        s.prepayments = {{6, 30000, false, PrepaymentFollow::ShortenTerm, {}},
                         {0, 100000, false, PrepaymentFollow::LowerPayment, {}}};
        s.prepaymentDates = {kNoDate, c.date};
        s.rateChanges = {{0, 4.1, LoanPart::Commercial}, {150, 3.9, LoanPart::Commercial}};
        s.rateChangeDates = {c.date};
        const DatedScenario dated = ResolveDates(s, dates);
        ASSERT_EQ(dated.fault, DatesFault{});
        EXPECT_EQ(dated.scenario.prepayments[0].month, 6);
        EXPECT_EQ(dated.scenario.prepayments[1].month, c.month);
        EXPECT_EQ(dated.scenario.rateChanges[0].month, c.month);
        EXPECT_EQ(dated.scenario.rateChanges[1].month, 150);
        // Resolving empties the date lists, so the months are all that is left to go by.
        EXPECT_TRUE(dated.scenario.prepaymentDates.empty() && dated.scenario.rateChangeDates.empty());

        // The same plan as the events given by those months.
        LoanScenario byMonth = s;
        byMonth.prepayments[1].month = c.month;
        byMonth.rateChanges[0].month = c.month;
        // The copied dates have to go, or the resolution below would work from them again and the
        // comparison would prove nothing.
        byMonth.prepaymentDates.clear();
        byMonth.rateChangeDates.clear();
        const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, dated);
        // Resolved with the same dates, so this plan counts the 41 days too and whole rows can be
        // compared.
        const ScenarioPlan expected = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, ResolveDates(byMonth, dates));
        EXPECT_EQ(plan.combined.rows, expected.combined.rows);
        EXPECT_EQ(plan.applied, expected.applied);
        // Prepaid answers in 分, the prepayment is given in 元.
        EXPECT_EQ(plan.Prepaid(c.month), 100000 * 100) << "paid at the end of that period";
    }

    // Dated after the last payment: past the plan, and listed as such.
    LoanScenario late;
    late.prepayments = {{0, 100000, false, PrepaymentFollow::ShortenTerm, {}}};
    // The 360th payment is due on 2056-12-20, so a date in 2057 resolves to month 361. Resolving
    // is not where it is turned down; the plan lists it as ignored.
    late.prepaymentDates = {Date{2057, 1, 1}};
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, ResolveDates(late, dates));
    ASSERT_EQ(plan.ignored.size(), 1u);
    EXPECT_EQ(plan.ignored[0].reason, IgnoredReason::AfterEnd);
    EXPECT_EQ(plan.ignored[0].month, 361);

    // Without a resolution a dated event is never taken for month 1.
    EXPECT_EQ(ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, late).fault.problem, ScenarioProblem::EventMonth);
}

// A value applies from the first payment strictly after its repricing day, so a payment on that
// very day still uses the old value. With a first payment on 2027-06-10, the repricing of
// 2028-01-01 first reaches the payment of 2028-01-10, which is month 8, and the next one month 20.
TEST(CalendarPlanTest, LprValuesApplyFromThePaymentAfterTheirRepricingDay) {
    struct Case {
        const char* name;
        Date first;
        std::optional<Date> loan;
        RepricingDay repricing;
        std::size_t values;
        std::vector<int> months;  // from the second value on
    };
    constexpr auto kJan1 = RepricingDay::January1;
    constexpr auto kAnniversary = RepricingDay::Anniversary;
    // clang-format off
    const Case cases[] = {
        // Repriced 2027-01-01, before the first payment: it is charged the second value.
        {"1 January, a loan in December", {2027, 1, 20}, Date{2026, 12, 10}, kJan1, 3, {1, 13}},
        {"1 January, a loan in May",      {2027, 6, 10}, Date{2027, 5, 10},  kJan1, 3, {8, 20}},
        // 2028-01-01 is month 10's own day: the next payment is the first after it.
        {"1 January on a payment day",    {2027, 4, 1},  Date{2027, 3, 15},  kJan1, 3, {11, 23}},
        // Without a loan date the loan starts a month before the first payment.
        {"1 January, no loan date",       {2027, 1, 20}, {},                 kJan1, 3, {1, 13}},
        {"1 January, no loan date, 1st",  {2027, 1, 1},  {},                 kJan1, 3, {2, 14}},
        // Repriced 2027-12-10, paid 2027-12-20 (month 12).
        {"the anniversary",               {2027, 1, 20}, Date{2026, 12, 10}, kAnniversary, 3, {12, 24}},
        // A loan on 29 February: repriced on 28 February, on the 29th in 2032; the
        // payments on the 29th fall on the same days, so the March payments are the first after.
        {"the anniversary of a leap day", {2028, 3, 29}, Date{2028, 2, 29},  kAnniversary, 5, {13, 25, 37, 49}},
        // A loan on 28 February paid on the 31st: in a leap year February's payment
        // (the 29th) comes after the repricing day (the 28th), in a common year on it.
        {"the anniversary across leap days", {2027, 3, 31}, Date{2027, 2, 28}, kAnniversary, 6, {12, 25, 37, 49, 60}},
        // Without a loan date the first payment's anniversary is a payment day itself.
        {"the first payment's anniversary", {2027, 1, 20}, {},               kAnniversary, 3, {14, 26}},
        {"a single LPR value",            {2027, 1, 20}, Date{2026, 12, 10}, kJan1, 1, {}},
        {"by month",                      {2027, 1, 20}, Date{2026, 12, 10}, RepricingDay::ByMonth, 3, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoanScenario s;
        s.lpr.lprPercent.assign(c.values, 0);
        for (std::size_t i = 0; i < c.values; ++i) {
            // Steps of 0.25 make each value differ from the one before: 4.6, 4.35, 4.1 and so on.
            s.lpr.lprPercent[i] = 4.6 - 0.25 * static_cast<double>(i);
        }
        s.lpr.spreadBasisPoints = -30;
        const DatedScenario dated = ResolveDates(s, Dates(c.first, c.loan, c.repricing));
        ASSERT_EQ(dated.fault, DatesFault{});
        // The list leaves out the first value, which holds from month 1. It is empty for a single
        // value and for repricing by month.
        EXPECT_EQ(dated.scenario.lprRepricingMonths, c.months);

        // The plan applies each value from its month on; by month the 13th, 25th, ...
        std::vector<int> expected{1};
        for (std::size_t i = 1; i < c.values; ++i) {
            // An empty list means the steps of twelve months: 13, 25 and so on. If the second
            // value already applies from month 1, the expected list reads 1, 1, 13, as both values
            // are listed as applied.
            expected.push_back(c.months.empty() ? 13 + 12 * static_cast<int>(i - 1) : c.months[i - 1]);
        }
        const ScenarioPlan plan = ComputeScenarioPlan(kPrincipal, 1000000, 4.9, 30, dated);
        ASSERT_EQ(plan.fault, ScenarioFault{});
        std::vector<int> applied;
        for (const AppliedEvent& e : plan.applied) {
            applied.push_back(e.month);
        }
        EXPECT_EQ(applied, expected);
    }
}

TEST(CalendarPlanTest, ALoanRepricedBeforeItsFirstPaymentStartsAtTheSecondValue) {
    LoanScenario s;
    s.lpr.lprPercent = {4.2, 3.95};
    const DatedScenario dated = ResolveDates(s, Dates(Date{2027, 1, 20}, Date{2026, 12, 10}, RepricingDay::January1));
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, dated);
    ASSERT_EQ(plan.fault, ScenarioFault{});
    // The second value is the part's starting rate, not a change made after month 1, so the first
    // period's interest uses it as well.
    EXPECT_EQ(plan.commercial.annualRatePercent, 3.95);
    // 100 万 x 3.95 % / 360 x 41 days.
    EXPECT_EQ(FenText(plan.combined.rows[0].interest), "4498.61");
    // The first value, replaced before it was charged, is not reported as an ignored event.
    EXPECT_EQ(plan.ignored.size(), 0u);
}

// Random first payment dates, loans, rates and terms.
TEST(CalendarPlanTest, RandomDatesKeepTheirRules) {
    // The rules are checked on random plans of 1 to 100 years: dates that strictly increase, a
    // plan untouched by a first payment date alone, and a loan date that changes the first row and
    // nothing after it.
    std::mt19937& random = Random();
    std::uniform_real_distribution<double> loanYuan(1000, 5000000);
    std::uniform_real_distribution<double> rate(0, 12);
    std::uniform_int_distribution<int> years(1, 100);
    std::uniform_int_distribution<int> days(1, kMaxFirstPeriodDays);
    for (int i = 0; i < 300; ++i) {
        const Date first = RandomDate(1990, 2100);
        const RepaymentMethod method = i % 2 == 0 ? kInstallment : kPrincipal;
        const double loan = loanYuan(random);
        const double r = rate(random);
        const double term = years(random);
        SCOPED_TRACE(DateText(first) + " " + std::to_string(loan) + " " + std::to_string(r) + " " +
                     std::to_string(term));

        // The dates strictly increase, each on the chosen day or its month's last.
        const PlanCalendar calendar = CalendarOf(Dates(first));
        const RepaymentPlan plain = ComputeRepaymentPlan(method, loan, r, term);
        // Earlier than any date drawn, so the first row passes the ordering check.
        Date before{1, 1, 1};
        for (const PlanRow& row : plain.rows) {
            const Date d = calendar.PaymentDate(row.month);
            ASSERT_TRUE(IsValidDate(d));
            ASSERT_LT(before, d);
            // The day is compared with the first payment's day for each row, so a day lost in a
            // short month would show in the next longer one.
            ASSERT_EQ(d.day, std::min(first.day, DaysInMonth(d.year, d.month)));
            before = d;
        }

        // Without a loan date the plan is today's plan.
        const RepaymentPlan dated = ComputeRepaymentPlan(method, loan, r, term, calendar);
        // A first payment date by itself only puts dates on the rows; without a loan date the
        // first period still counts as a month.
        ASSERT_EQ(dated.rows, plain.rows);
        ASSERT_EQ(dated.totals, plain.totals);

        // With one, only the first row's interest and payment change.
        PlanDates withLoan = Dates(first);
        const int n = days(random);
        Date start = first;
        // Walks back from the first payment one day at a time, which gives a count of days
        // independent of the calendar's own.
        for (int d = 0; d < n; ++d) {
            // From the 1st it goes to the last day of the month before. Day 31 is passed even for
            // months that lack it, relying on AddMonths to cut it to the target month's length:
            // from 1 May it gives 30 April.
            start = start.day > 1 ? Date{start.year, start.month, start.day - 1}
                                  : AddMonths(Date{start.year, start.month, 31}, -1);
        }
        withLoan.loanDate = start;
        const PlanCalendar byDays = CalendarOf(withLoan);
        ASSERT_EQ(byDays.firstPeriodDays, n);
        const RepaymentPlan counted = ComputeRepaymentPlan(method, loan, r, term, byDays);
        ASSERT_EQ(PlanFault(counted), "");
        ASSERT_EQ(counted.rows.size(), plain.rows.size());
        // With the principal and all later rows equal, the interest and payment of row 1 are the
        // parts left to differ.
        ASSERT_EQ(counted.rows[0].principal, plain.rows[0].principal);
        ASSERT_TRUE(std::equal(counted.rows.begin() + 1, counted.rows.end(), plain.rows.begin() + 1));
    }
}

// A scenario whose events are given by date gives the plan of the same events
// by the months the dates fall in, and without dates the plan of months.
TEST(CalendarPlanTest, DatedEventsGiveThePlanOfTheirMonths) {
    std::mt19937& random = Random();
    std::uniform_real_distribution<double> amount(0, 200000);
    for (int i = 0; i < 200; ++i) {
        const Date first = RandomDate(2000, 2060);
        const PlanCalendar calendar = CalendarOf(Dates(first));
        LoanScenario dated;
        LoanScenario byMonth;
        // Every third round has a fund part. The events below name the commercial part or none, so
        // this also covers prepayments without a part in a combined loan.
        dated.fundAmount = byMonth.fundAmount = i % 3 == 0 ? 300000 : 0;
        dated.fundRatePercent = byMonth.fundRatePercent = 3.1;
        for (int e = 0; e < 4; ++e) {
            // Reaches from before the first payment to beyond the 30 years of the plan, so some
            // events land in month 1 and others have to be ignored.
            const Date day = RandomDate(first.year - 1, first.year + 31);
            const int month = calendar.PaymentOnOrAfter(day);
            // Shows the month to be the earliest possible: its payment is not before the day, and
            // the payment before it, if there is one, is.
            ASSERT_GE(calendar.PaymentDate(month), day);
            ASSERT_TRUE(month == 1 || calendar.PaymentDate(month - 1) < day);
            const auto follow = e % 2 == 0 ? PrepaymentFollow::LowerPayment : PrepaymentFollow::ShortenTerm;
            const double yuan = amount(random);
            // The dated copy holds month 0 and a date, the other the month itself; amounts, rates
            // and order are the same, so events falling in one month are met in the same order in
            // both.
            dated.prepayments.push_back({0, yuan, false, follow, {}});
            dated.prepaymentDates.push_back(day);
            byMonth.prepayments.push_back({month, yuan, false, follow, {}});
            dated.rateChanges.push_back({0, 3 + e * 0.5, LoanPart::Commercial});
            dated.rateChangeDates.push_back(day);
            byMonth.rateChanges.push_back({month, 3 + e * 0.5, LoanPart::Commercial});
        }
        const ScenarioPlan fromDates =
            ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, ResolveDates(dated, Dates(first)));
        // Computed without a calendar. That is a fair comparison because no loan date is given and
        // the first period counts as a month in both plans.
        const ScenarioPlan fromMonths = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, byMonth);
        ASSERT_EQ(fromDates.fault, ScenarioFault{});
        ASSERT_EQ(fromDates.combined.rows, fromMonths.combined.rows);
        ASSERT_EQ(fromDates.applied, fromMonths.applied);
        // Events past the end must be turned down alike too, not just give the same rows.
        ASSERT_EQ(fromDates.ignored, fromMonths.ignored);
        ASSERT_EQ(fromDates.comparison, fromMonths.comparison);
    }
}

TEST(CalendarPlanTest, AFirstPeriodBeyondThePlansBoundsGivesNoPlan) {
    // A rate at which a month's interest stays in bounds but 62 days' does not.
    const double loan = 1e10;
    // A month's interest is loan x rate / 1200, here 0.9 of the room between the loan and
    // kMaxPlanFen, so loan and interest together stay below the bound. Over 62 days it is 62 / 30
    // times as much, 1.86 of that room, and goes past it. The factor 100 turns 元 into 分.
    const double rate = 1200.0 * (static_cast<double>(kMaxPlanFen) / (loan * 100) - 1) * 0.9;
    // The plan by months has to work, or the refusal below would not be due to the days.
    ASSERT_EQ(ComputeRepaymentPlan(kInstallment, loan, rate, 30).problem, PlanProblem::None);
    const PlanCalendar calendar = CalendarOf(Dates(Date{2027, 1, 20}, Date{2026, 11, 19}));
    const RepaymentPlan plan = ComputeRepaymentPlan(kInstallment, loan, rate, 30, calendar);
    EXPECT_EQ(plan.problem, PlanProblem::TooLarge);
    // A refused plan comes back empty, with no rows and a loan of 0, so a partial plan cannot be
    // shown by mistake.
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_EQ(plan.loan, 0);

    // Put together by hand with no events, this calendar and no fault of the dates, so the bound
    // is reached in the plan itself.
    const ScenarioPlan scenario = ComputeScenarioPlan(kInstallment, loan, rate, 30, DatedScenario{{}, calendar, {}});
    // When the plain plan already fails, the scenario's fault names the loan and passes on the
    // plan's own problem.
    EXPECT_EQ(scenario.fault, (ScenarioFault{ScenarioProblem::Loan, PlanProblem::TooLarge}));
    EXPECT_EQ(scenario.plain.problem, PlanProblem::TooLarge);
    EXPECT_TRUE(scenario.combined.rows.empty());

    // The fund part at such a rate: the fund's rate is named.
    LoanScenario fund;
    fund.fundAmount = 1e9;
    // The same formula for the fund's amount, so the fund part alone crosses the bound in 62 days.
    fund.fundRatePercent = 1200.0 * (static_cast<double>(kMaxPlanFen) / (fund.fundAmount * 100) - 1) * 0.9;
    const ScenarioPlan fundPlan = ComputeScenarioPlan(kInstallment, loan, 4.9, 30, DatedScenario{fund, calendar, {}});
    EXPECT_EQ(fundPlan.fault.problem, ScenarioProblem::RateTooLarge);
    // The plain plan at 4.9 % is still valid and is kept; the parts, the combined plan and the
    // applied events are left empty.
    EXPECT_EQ(fundPlan.plain.problem, PlanProblem::None);
    EXPECT_TRUE(fundPlan.combined.rows.empty() && fundPlan.fund.rows.empty() && fundPlan.applied.empty());
}

// The window and the command line start from a recalculation.
TEST(CalendarPlanTest, ARecalculationGivesTheSamePlansOnTheCalendar) {
    LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    s.prepayments = {{0, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    s.prepaymentDates = {Date{2028, 6, 20}};
    const DatedScenario dated = ResolveDates(s, Dates(Date{2027, 1, 20}, Date{2026, 12, 10}));
    for (const RepaymentMethod method : {kInstallment, kPrincipal}) {
        // The outcome is filled in by hand with the rate, the years, the loan and the method, in
        // place of a real recalculation.
        RecalcOutcome outcome;
        outcome.inputs.method = method;
        outcome.inputs.d_lilv = 6;
        outcome.inputs.d_nianxian = 20;
        outcome.amounts.loanAmount = 350000;
        // The installment result belongs to the equal installment method, so for equal principal
        // it stays at its default.
        if (method == kInstallment) {
            outcome.installment = ComputeEqualInstallment(350000, 6, 20);
        }
        const RepaymentPlan plan = ComputeRepaymentPlan(outcome, dated.calendar);
        EXPECT_EQ(plan.rows, ComputeRepaymentPlan(method, 350000, 6, 20, dated.calendar).rows);
        // Both methods give the same first interest, since it depends on the loan, the rate and
        // the days and not on how the principal is repaid.
        EXPECT_EQ(FenText(plan.rows[0].interest), "2391.67") << "35 万 x 6 % / 360 x 41 days";
        const ScenarioPlan scenario = ComputeScenarioPlan(outcome, dated);
        EXPECT_EQ(scenario.combined.rows, ComputeScenarioPlan(method, 350000, 6, 20, dated).combined.rows);
        // 2028-06-20 is the day of the 18th payment, 17 months after January 2027, so the
        // prepayment belongs to that period.
        EXPECT_EQ(scenario.Prepaid(18), 50000 * 100);
    }
}

TEST(CalendarPlanTest, RepricingDaysHaveTheirNames) {
    EXPECT_STREQ(RepricingDayText(RepricingDay::January1), "每年1月1日");
    EXPECT_STREQ(RepricingDayText(RepricingDay::Anniversary), "贷款发放日对应日");
    EXPECT_STREQ(RepricingDayText(RepricingDay::ByMonth), "按月份");
}

}  // namespace
}  // namespace loan

/*
 * Checks where a loan stands on a given day, and how its plan adds up year by year. Each dated
 * test first resolves a scenario and its dates into a calendar, computes the plan with it, and
 * then hands the same calendar to the query, so that month numbers and dates belong together. A
 * payment counts as made from its own day on, which is why the cases sit just before, on and just
 * after payment days. Amounts are whole 分 and are mostly compared as text in 元.
 */
#include "core/plan_standing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"

namespace loan {
namespace {

constexpr auto kInstallment = RepaymentMethod::EqualInstallment;

// Repricing is by month throughout, so the first payment and the optional loan date are the only
// dates that vary. A fault is reported with its text but does not stop the test: gtest's fatal
// assertions need a function that returns void, and this one returns the scenario.
DatedScenario Resolved(const LoanScenario& scenario, Date first, std::optional<Date> loan = std::nullopt) {
    const DatedScenario dated = ResolveDates(scenario, {first, loan, RepricingDay::ByMonth});
    EXPECT_EQ(dated.fault, DatesFault{}) << DatesFaultText(dated.fault);
    return dated;
}

// 100 万 at 4.9 % over 30 years, lent on 2026-12-10 and first paid on
// 2027-01-20: 6804.50 then (1223.94 of principal, 41 days' interest of
// 5580.56), 5307.27 a month from the second payment (1228.93 of principal and
// 4078.34 of interest in it), the last on 2056-12-20.
TEST(PlanStandingTest, TheStandingCountsThePaymentsMadeByTheDay) {
    // A null owed or nextPayment leaves that amount unchecked for the day. A nextMonth of 0 means
    // that no payment is left to come, and nextDate is then not compared.
    struct Case {
        Date day;
        StandingPlace place;
        int made;
        const char* owed;
        int nextMonth;
        Date nextDate;
        const char* nextPayment;
    };
    constexpr auto kBefore = StandingPlace::BeforeLoan;
    constexpr auto kRepaying = StandingPlace::Repaying;
    constexpr auto kRepaid = StandingPlace::Repaid;
    // clang-format off
    const Case cases[] = {
        {{2026, 12, 9},  kBefore,   0,   "0.00",      1,   {2027, 1, 20},  "6804.50"},
        {{2026, 12, 10}, kRepaying, 0,   "1000000.00", 1,  {2027, 1, 20},  "6804.50"},
        {{2027, 1, 19},  kRepaying, 0,   "1000000.00", 1,  {2027, 1, 20},  "6804.50"},
        {{2027, 1, 20},  kRepaying, 1,   "998776.06", 2,   {2027, 2, 20},  "5307.27"},
        {{2027, 1, 21},  kRepaying, 1,   "998776.06", 2,   {2027, 2, 20},  "5307.27"},
        {{2027, 2, 19},  kRepaying, 1,   "998776.06", 2,   {2027, 2, 20},  "5307.27"},
        {{2027, 2, 20},  kRepaying, 2,   "997547.13", 3,   {2027, 3, 20},  "5307.27"},
        {{2027, 2, 21},  kRepaying, 2,   "997547.13", 3,   {2027, 3, 20},  "5307.27"},
        {{2056, 12, 19}, kRepaying, 359, nullptr,     360, {2056, 12, 20}, nullptr},
        {{2056, 12, 20}, kRepaid,   360, "0.00",      0,   {},             "0.00"},
        {{2060, 1, 1},   kRepaid,   360, "0.00",      0,   {},             "0.00"},
    };
    // clang-format on
    const DatedScenario dated = Resolved({}, {2027, 1, 20}, Date{2026, 12, 10});
    // The plan needs the same calendar as the standing: the loan date makes the first payment
    // cover 41 days, 21 in December and 20 in January, and so lifts it above the later ones.
    const RepaymentPlan plan = ComputeRepaymentPlan(kInstallment, 1000000, 4.9, 30, dated.calendar);
    ASSERT_EQ(plan.rows.size(), 360u);
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.day));
        const Standing s = StandingOn(plan, dated.calendar, c.day);
        EXPECT_EQ(s.day, c.day);
        EXPECT_EQ(s.place, c.place);
        EXPECT_EQ(s.paymentsMade, c.made);
        // Holds in all three places: 360 are left before the loan is lent, and none once month 360
        // is paid.
        EXPECT_EQ(s.paymentsLeft, 360 - c.made);
        if (c.owed != nullptr) {
            EXPECT_EQ(FenText(s.owed), c.owed);
        }
        EXPECT_EQ(s.nextMonth, c.nextMonth);
        if (c.nextMonth != 0) {
            EXPECT_EQ(s.nextDate, c.nextDate);
            // Strictly later, because a payment due on the day itself is already made: on
            // 2027-02-20 two are made and the next is due on 2027-03-20.
            EXPECT_LT(c.day, s.nextDate);
        }
        if (c.nextPayment != nullptr) {
            EXPECT_EQ(FenText(s.nextPayment), c.nextPayment);
        }
        // The end of the plan does not depend on the day asked about, so it is the same even
        // before the loan and after it is repaid.
        EXPECT_EQ(s.lastMonth, 360);
        EXPECT_EQ(s.lastDate, (Date{2056, 12, 20}));
        // Before the loan is lent the standing owes 0.00 and no payment is made, so the two could
        // not add up to the loan. From the loan date on they must, to the 分: 1223.94 + 998776.06 =
        // 1000000.00 after the first payment.
        if (c.place != kBefore) {
            EXPECT_EQ(s.principalPaid + s.owed, plan.loan);
        }
        EXPECT_EQ(s.prepaid, 0);
    }

    // Two payments by now: principal 1223.94 + 1228.93 = 2452.87, and interest 5580.56 + 4078.34 =
    // 9658.90.
    const Standing two = StandingOn(plan, dated.calendar, {2027, 2, 20});
    EXPECT_EQ(FenText(two.principalPaid), "2452.87");
    EXPECT_EQ(FenText(two.interestPaid), "9658.90");
    EXPECT_EQ(StandingText(two),
              "截至 2027年2月20日: 已还 2 期 (本金 2452.87 元, 利息 9658.90 元), 剩余本金 99,7547.13 元, "
              "剩余 358 期, 下次还款 2027年3月20日 5307.27 元, 末期还款 2056年12月20日");
    // This scenario has a loan date, so the text can name it; without one the wording differs, as
    // the next test shows.
    EXPECT_EQ(StandingText(StandingOn(plan, dated.calendar, {2026, 12, 9})),
              "截至 2026年12月9日: 尚未放款 (放款日 2026年12月10日), 首次还款日 2027年1月20日");
    // Years after the last payment the sums stay at the plan's totals, and the text names the day
    // of the last payment rather than the day asked about.
    const Standing repaid = StandingOn(plan, dated.calendar, {2060, 1, 1});
    EXPECT_EQ(repaid.principalPaid, plan.totals.principal);
    EXPECT_EQ(repaid.interestPaid, plan.totals.interest);
    EXPECT_EQ(StandingText(repaid),
              "截至 2060年1月1日: 已于 2056年12月20日 还清, 共还 360 期 (本金 100,0000.00 元, 利息 " +
                  FenAmountText(plan.totals.interest) + " 元)");
}

// With 2027-01-20 as first payment the loan counts as running from 2026-12-20, so one day decides
// between the two places. The first period is then a regular month, and the first payment is the
// usual 5307.27 instead of 6804.50.
TEST(PlanStandingTest, WithoutALoanDateTheLoanStartsAMonthBeforeTheFirstPayment) {
    const DatedScenario dated = Resolved({}, {2027, 1, 20});
    const RepaymentPlan plan = ComputeRepaymentPlan(kInstallment, 1000000, 4.9, 30, dated.calendar);
    EXPECT_EQ(StandingOn(plan, dated.calendar, {2026, 12, 19}).place, StandingPlace::BeforeLoan);
    EXPECT_EQ(StandingOn(plan, dated.calendar, {2026, 12, 20}).place, StandingPlace::Repaying);
    EXPECT_EQ(StandingText(StandingOn(plan, dated.calendar, {2026, 12, 19})),
              "截至 2026年12月19日: 尚未开始还款, 首次还款日 2027年1月20日");
    EXPECT_EQ(FenText(StandingOn(plan, dated.calendar, {2026, 12, 20}).nextPayment), "5307.27");
}

// The two reasons for having no standing are kept apart by place, though both give an empty text.
// Each half leaves out one thing only: first the calendar has no dates, then the loan is 0 while
// the calendar is a valid one.
TEST(PlanStandingTest, WithoutDatesOrAPlanThereIsNoStanding) {
    const RepaymentPlan plan = ComputeRepaymentPlan(kInstallment, 1000000, 4.9, 30);
    const Standing none = StandingOn(plan, PlanCalendar{}, {2027, 5, 1});
    EXPECT_EQ(none.place, StandingPlace::NoDates);
    EXPECT_EQ(StandingText(none), "");
    const RepaymentPlan empty = ComputeRepaymentPlan(kInstallment, 0, 4.9, 30);
    const Standing noPlan = StandingOn(empty, Resolved({}, {2027, 1, 20}).calendar, {2027, 5, 1});
    EXPECT_EQ(noPlan.place, StandingPlace::NoPlan);
    EXPECT_EQ(StandingText(noPlan), "");
}

// 10 万 prepaid on the payment day 2028-06-20 (month 18), 减少月供.
TEST(PlanStandingTest, APrepaymentCountsWithThePaymentOfItsDay) {
    LoanScenario s;
    // The month is given as 0 because the date at the same index of prepaymentDates decides it.
    // With month 1 in January 2027, month 12 is December 2027 and June 2028 is month 18.
    s.prepayments = {{0, 100000, false, PrepaymentFollow::LowerPayment, {}}};
    s.prepaymentDates = {Date{2028, 6, 20}};
    const DatedScenario dated = Resolved(s, {2027, 1, 20}, Date{2026, 12, 10});
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, dated);
    ASSERT_EQ(plan.applied.size(), 1u);
    ASSERT_EQ(plan.applied[0].month, 18);

    const Standing before = StandingOn(plan, dated.calendar, {2028, 6, 19});
    EXPECT_EQ(before.paymentsMade, 17);
    EXPECT_EQ(before.prepaid, 0);
    EXPECT_EQ(FenText(before.nextPayment), "5307.27") << "the regular payment, not the prepayment";
    EXPECT_EQ(before.nextDate, (Date{2028, 6, 20}));

    const Standing on = StandingOn(plan, dated.calendar, {2028, 6, 20});
    EXPECT_EQ(on.paymentsMade, 18);
    EXPECT_EQ(FenText(on.prepaid), "100000.00");
    // Row 17 is month 18, and its principal includes the prepayment; otherwise the principal paid
    // and the balance owed would not add up to the loan in the next check.
    EXPECT_EQ(on.principalPaid, before.principalPaid + plan.combined.rows[17].principal);
    EXPECT_EQ(on.principalPaid + on.owed, plan.combined.loan);
    EXPECT_EQ(on.nextPayment, plan.applied[0].installment) << "the lower payment after it";
    EXPECT_NE(StandingText(on).find("其中提前还款 10,0000.00 元"), std::string::npos) << StandingText(on);

    // Repaid at once: the last payment is the prepayment's.
    s.prepayments[0].wholeBalance = true;
    // Resolved again because the scenario has changed, this time without a loan date. The amount
    // of 100000 is still set, yet the whole balance is repaid, so wholeBalance takes precedence
    // over it and the plan ends at month 18 instead of 360.
    const DatedScenario all = Resolved(s, {2027, 1, 20});
    const ScenarioPlan repaid = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, all);
    const Standing after = StandingOn(repaid, all.calendar, {2030, 1, 1});
    EXPECT_EQ(after.place, StandingPlace::Repaid);
    EXPECT_EQ(after.lastMonth, 18);
    EXPECT_EQ(after.lastDate, (Date{2028, 6, 20}));
    EXPECT_EQ(after.owed, 0);
}

TEST(PlanStandingTest, YearsAreCalendarYearsWithDatesAndLoanYearsWithout) {
    // A first payment in October leaves months 1 to 3 to 2027. Twenty-nine full years then reach
    // month 3 + 29 x 12 = 351, so the 31st year runs from month 352 to 360. Without dates the
    // years are numbered from 1 and hold twelve months each.
    struct Case {
        const char* name;
        std::optional<Date> first;
        std::size_t years;
        int firstYear;
        int firstYearLastMonth;  // the first year's last month
        int lastYearFirstMonth;
    };
    // clang-format off
    const Case cases[] = {
        {"without dates",       {},             30, 1,    12, 349},
        {"from January",        Date{2027, 1, 20},  30, 2027, 12, 349},
        {"from October",        Date{2027, 10, 20}, 31, 2027,  3, 352},
        {"from December",       Date{2027, 12, 31}, 31, 2027,  1, 350},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoanScenario s;
        s.fundAmount = 300000;
        s.fundRatePercent = 3.1;
        s.prepayments = {{18, 800000, false, PrepaymentFollow::LowerPayment, {}}};  // both parts
        const DatedScenario dated = c.first ? Resolved(s, *c.first) : ResolveDates(s, {});
        const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 4.9, 30, dated);
        // The prepayment names no part and reaches both the commercial and the fund loan, so it is
        // applied as two entries.
        ASSERT_EQ(plan.applied.size(), 2u);
        const std::vector<YearTotals> years = TotalsByYear(plan, dated.calendar);
        ASSERT_EQ(years.size(), c.years);
        EXPECT_EQ(years.front().year, c.firstYear);
        EXPECT_EQ(years.front().firstMonth, 1);
        EXPECT_EQ(years.front().lastMonth, c.firstYearLastMonth);
        EXPECT_EQ(years.back().firstMonth, c.lastYearFirstMonth);
        EXPECT_EQ(years.back().lastMonth, 360);
        EXPECT_EQ(years.back().balance, 0);

        PlanTotals sum;
        Fen prepaid = 0;
        for (std::size_t i = 0; i < years.size(); ++i) {
            const YearTotals& y = years[i];
            EXPECT_EQ(y.year, c.firstYear + static_cast<int>(i));
            // Each year begins right after the one before it, so no month is skipped or counted
            // twice.
            EXPECT_TRUE(i == 0 || y.firstMonth == years[i - 1].lastMonth + 1);
            // A year's balance is what is owed after its last month; rows start at index 0, so
            // month m is row m - 1.
            EXPECT_EQ(y.balance, plan.combined.rows[static_cast<std::size_t>(y.lastMonth) - 1].balance);
            if (c.first) {
                EXPECT_EQ(dated.calendar.PaymentDate(y.firstMonth).year, y.year);
                EXPECT_EQ(dated.calendar.PaymentDate(y.lastMonth).year, y.year);
            } else {
                EXPECT_EQ(y.lastMonth - y.firstMonth, 11);
            }
            // Month 18 falls in a different year from case to case: the second without dates or
            // from January, the third from October (months 16 to 27) or December (months 14 to
            // 25). The other years must show no prepayment.
            const bool holdsMonth18 = y.firstMonth <= 18 && 18 <= y.lastMonth;
            EXPECT_EQ(FenText(y.prepaid), holdsMonth18 ? "800000.00" : "0.00");
            sum.payments += y.totals.payments;
            sum.principal += y.totals.principal;
            sum.interest += y.totals.interest;
            prepaid += y.prepaid;
        }
        // The years together must give back the plan's own totals, and the prepaid amounts of both
        // parts, without a 分 lost.
        EXPECT_EQ(sum, plan.combined.totals);
        EXPECT_EQ(sum.principal, plan.combined.loan);
        EXPECT_EQ(prepaid, plan.Prepaid(18));
    }
    EXPECT_TRUE(TotalsByYear(ComputeRepaymentPlan(kInstallment, 0, 4.9, 30), PlanCalendar{}).empty());
}

}  // namespace
}  // namespace loan

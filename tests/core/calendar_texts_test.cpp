// What the plan on the calendar hands on as texts: the table's date column
// (for loancalc --csv and the window's export), the notes of ignored events
// given by date, and the standing in two lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/plan_standing.h"
#include "core/plan_table.h"
#include "core/scenario.h"
#include "core/scenario_messages.h"

namespace loan {
namespace {

PlanCalendar CalendarFrom(Date firstPayment, std::optional<Date> loanDate = std::nullopt) {
    const DatedScenario dated = ResolveDates(LoanScenario{}, PlanDates{firstPayment, loanDate, RepricingDay::ByMonth});
    EXPECT_EQ(dated.fault.problem, DatesProblem::None);
    return dated.calendar;
}

TEST(CalendarTextsTest, TheTableHasEachPaymentsDateAfterTheMonth) {
    // 12 万 over one year at 6 %; first paid on 31 January 2028, a leap year.
    const PlanCalendar calendar = CalendarFrom(Date{2028, 1, 31});
    const RepaymentPlan plan = ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 120000, 6, 1, calendar);
    const PlanTable table = MakePlanTable(plan, calendar);
    ASSERT_EQ(table.columns.size(), 6u);
    EXPECT_EQ(table.columns[0], PlanTableColumn::Month);
    EXPECT_EQ(table.columns[1], PlanTableColumn::Date);
    EXPECT_STREQ(PlanTableColumnName(PlanTableColumn::Date), "date");
    // The 31st, or the month's last day.
    const char* const kDates[12] = {"2028-01-31", "2028-02-29", "2028-03-31", "2028-04-30", "2028-05-31", "2028-06-30",
                                    "2028-07-31", "2028-08-31", "2028-09-30", "2028-10-31", "2028-11-30", "2028-12-31"};
    ASSERT_EQ(table.rows.size(), 12u);
    for (std::size_t r = 0; r < 12; ++r) {
        EXPECT_EQ(table.CellText(r, 1), kDates[r]);
        EXPECT_EQ(table.CellText(r, 0), std::to_string(r + 1));
    }
    EXPECT_EQ(table.CellText(0, 2), "10600.00") << "10000.00 of principal and a month's 600.00";
    EXPECT_FALSE(table.Total(1)) << "dates do not add up";
    EXPECT_EQ(*table.Total(2), plan.totals.payments);

    // Without dates, and for a scenario's plan, the same columns as before with the date after the month.
    EXPECT_EQ(MakePlanTable(plan, PlanCalendar{}).columns, MakePlanTable(plan).columns);
    ScenarioPlan scenario = ComputeScenarioPlan(RepaymentMethod::EqualPrincipal, 120000, 6, 1, LoanScenario{});
    const PlanTable dated = MakePlanTable(scenario, calendar);
    const PlanTable undated = MakePlanTable(scenario);
    ASSERT_EQ(dated.columns.size(), undated.columns.size() + 1);
    EXPECT_EQ(dated.columns[1], PlanTableColumn::Date);
    EXPECT_EQ(dated.CellText(11, 1), "2028-12-31");
    EXPECT_EQ(dated.CellText(11, 6), undated.CellText(11, 5)) << "the prepaid column moved one on";
}

TEST(CalendarTextsTest, AnIgnoredEventGivenByDateIsNamedByItsDate) {
    // clang-format off
    struct Case { IgnoredEvent event; std::optional<Date> date; const char* text; };
    const Case kCases[] = {
        {{EventKind::Prepayment, 0, 400, IgnoredReason::AfterEnd}, std::nullopt,     "第 1 笔提前还款（第 400 个月）在贷款还清之后，未计入"},
        {{EventKind::Prepayment, 0, 400, IgnoredReason::AfterEnd}, Date{2060, 6, 20}, "第 1 笔提前还款（2060年6月20日）在贷款还清之后，未计入"},
        {{EventKind::Prepayment, 2, 18, IgnoredReason::NoChange},  Date{2028, 6, 1},  "第 3 笔提前还款（2028年6月1日）金额为零，未计入"},
        {{EventKind::RateChange, 1, 13, IgnoredReason::NoChange},  Date{2028, 1, 1},  "第 2 笔利率调整（2028年1月1日）与当时的利率相同，未计入"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(IgnoredEventText(c.event, c.date), c.text);
    }
    EXPECT_EQ(IgnoredEventText(kCases[0].event), kCases[0].text);

    // The date comes from the scenario as given, by the event's list and place.
    LoanScenario given;
    given.prepayments.resize(2);
    given.prepaymentDates = {std::nullopt, Date{2030, 2, 28}};
    given.rateChanges.resize(1);
    EXPECT_EQ(EventDate(given, EventKind::Prepayment, 1), (Date{2030, 2, 28}));
    EXPECT_EQ(EventDate(given, EventKind::Prepayment, 0), std::nullopt);
    EXPECT_EQ(EventDate(given, EventKind::RateChange, 0), std::nullopt) << "no dates for that list";
    EXPECT_EQ(EventDate(given, EventKind::Repricing, 1), std::nullopt);
    EXPECT_EQ(EventDate(given, EventKind::Prepayment, 7), std::nullopt);
}

TEST(CalendarTextsTest, TheStandingBreaksWhereTheCallerAsks) {
    const PlanCalendar calendar = CalendarFrom(Date{2027, 1, 20}, Date{2026, 12, 10});
    const RepaymentPlan plan = ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 1000000, 4.9, 30, calendar);
    const Standing repaying = StandingOn(plan, calendar, Date{2027, 2, 20});
    const std::string line = StandingText(repaying);
    const std::string lines = StandingText(repaying, "\n");
    EXPECT_EQ(lines,
              "截至 2027年2月20日: 已还 2 期 (本金 2452.87 元, 利息 9658.90 元)\n剩余本金 99,7547.13 元, 剩余 358 "
              "期, 下次还款 2027年3月20日 5307.27 元, 末期还款 2056年12月20日");
    std::string joined = lines;
    joined.replace(joined.find('\n'), 1, ", ");
    EXPECT_EQ(joined, line);
    // Before the loan and once repaid there is nothing left to break.
    for (const Date day : {Date{2026, 12, 9}, Date{2056, 12, 20}}) {
        const Standing s = StandingOn(plan, calendar, day);
        EXPECT_EQ(StandingText(s, "\n"), StandingText(s));
    }
}

}  // namespace
}  // namespace loan

// The effects of a scenario told apart on the calendar: with a loan date the
// first period is counted by its days in every plan an effect compares, so
// the effects still add up to the whole saving and each starts from the
// plan the heading shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"
#include "core/plan.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"

namespace loan {
namespace {

constexpr auto kInstallment = RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = RepaymentMethod::EqualPrincipal;

// 100 万 at 4.9 % over 30 years, lent on 2026-12-10 and first paid on
// 2027-01-20: 41 days in the first period.
constexpr double kLoan = 1000000;
constexpr double kRate = 4.9;
constexpr double kYears = 30;
const PlanDates kDates{Date{2027, 1, 20}, Date{2026, 12, 10}, RepricingDay::Anniversary};

LoanScenario Combined() {
    LoanScenario s;
    s.fundAmount = 400000;
    s.fundRatePercent = 3.1;
    s.lpr.lprPercent = {4.2, 3.95, 3.85};
    s.lpr.spreadBasisPoints = -20;
    s.prepayments = {Prepayment{0, 100000, false, PrepaymentFollow::LowerPayment, std::nullopt}};
    s.prepaymentDates = {Date{2028, 6, 21}};
    s.rateChanges = {RateChange{40, 2.85, LoanPart::Fund}};
    return s;
}

TEST(CalendarEffectsTest, EffectsOnTheCalendarAddUpToTheWholeSaving) {
    struct Case {
        const char* what;
        RepaymentMethod method;
        LoanScenario scenario;
    };
    LoanScenario pricedOnly;
    pricedOnly.lpr.lprPercent = {4.35};
    LoanScenario fundOnly;
    fundOnly.fundAmount = 300000;
    fundOnly.fundRatePercent = 2.85;
    const Case cases[] = {
        {"a combined LPR loan with events, installments", kInstallment, Combined()},
        {"the same, equal principal", kPrincipal, Combined()},
        {"an LPR pricing alone", kInstallment, pricedOnly},
        {"a fund part alone, equal principal", kPrincipal, fundOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DatedScenario dated = ResolveDates(c.scenario, kDates);
        ASSERT_EQ(dated.fault.problem, DatesProblem::None);
        ASSERT_EQ(dated.calendar.firstPeriodDays, 41);
        const ScenarioPlan plan = ComputeScenarioPlan(c.method, kLoan, kRate, kYears, dated);
        ASSERT_EQ(plan.fault.problem, ScenarioProblem::None);
        const ScenarioEffects effects = ComputeScenarioEffects(c.method, kLoan, kRate, kYears, dated, plan);

        Fen sum = 0;
        for (const std::optional<PlanEffect>* effect : {&effects.pricing, &effects.fund, &effects.events}) {
            sum += *effect ? (*effect)->interestSaved : 0;
        }
        EXPECT_EQ(sum, plan.comparison.interestSaved);
        // The first effect starts from the plain plan the heading compares with, the last ends at the plan.
        const PlanEffect& first = effects.pricing ? *effects.pricing : effects.fund ? *effects.fund : *effects.events;
        EXPECT_EQ(first.without, plan.plain.totals);
        const PlanEffect& last = effects.events ? *effects.events : effects.fund ? *effects.fund : *effects.pricing;
        EXPECT_EQ(last.with, plan.combined.totals);
        if (effects.fund && effects.events) {
            // Between them, the same loan without its events, on the same calendar.
            LoanScenario withoutEvents = c.scenario;
            withoutEvents.prepayments.clear();
            withoutEvents.prepaymentDates.clear();
            withoutEvents.rateChanges.clear();
            const ScenarioPlan noEvents =
                ComputeScenarioPlan(c.method, kLoan, kRate, kYears, ResolveDates(withoutEvents, kDates));
            EXPECT_EQ(effects.fund->with, noEvents.combined.totals);
            EXPECT_EQ(effects.events->without, noEvents.combined.totals);
        }
    }
}

// The pricing effect of an LPR loan compares two plans whose first period
// is 41 days: at 4.9 % 1000000 × 4.9 % ÷ 360 × 41 = 5580.56 instead of a
// month's 4083.33, at 4.35 % 4954.17 instead of 3625.00.
TEST(CalendarEffectsTest, ThePricingEffectComparesPlansCountedByTheSameDays) {
    LoanScenario priced;
    priced.lpr.lprPercent = {4.35};
    const DatedScenario dated = ResolveDates(priced, kDates);
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, kLoan, kRate, kYears, dated);
    const ScenarioEffects effects = ComputeScenarioEffects(kInstallment, kLoan, kRate, kYears, dated, plan);
    ASSERT_TRUE(effects.pricing);

    const ScenarioPlan byMonths = ComputeScenarioPlan(kInstallment, kLoan, kRate, kYears, priced);
    EXPECT_EQ(effects.pricing->without.interest, byMonths.plain.totals.interest + (558056 - 408333));
    EXPECT_EQ(effects.pricing->with.interest, byMonths.combined.totals.interest + (495417 - 362500));
    EXPECT_EQ(effects.pricing->interestSaved, plan.comparison.interestSaved);
}

}  // namespace
}  // namespace loan

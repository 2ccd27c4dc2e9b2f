// Each effect of a scenario on its own: the fund part, the LPR pricing and the
// events, each against the same loan without it; together the whole saving.
#include "core/scenario_effects.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/plan.h"
#include "core/scenario.h"

namespace loan {
namespace {

constexpr auto kInstallment = RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = RepaymentMethod::EqualPrincipal;

// The calculator's own inputs: amount in 元, rate in percent a year, years as the term.
struct Loan {
    RepaymentMethod method;
    double amount;
    double rate;
    double years;
};

// The worked example, 35 万 at 6 % over 20 years, and the combined loan of
// 100 万 over 30 years at 3.05 %.
constexpr Loan kWorked{kInstallment, 350000, 6, 20};
constexpr Loan kHome{kInstallment, 1000000, 3.05, 30};

// The effects are worked out from a finished plan, so the plan is computed first from the same
// inputs. planOut hands back that very plan, which lets a test hold the effects against the totals
// they came from.
ScenarioEffects EffectsOf(const Loan& loan, const LoanScenario& s, ScenarioPlan* planOut = nullptr) {
    const ScenarioPlan plan = ComputeScenarioPlan(loan.method, loan.amount, loan.rate, loan.years, s);
    if (planOut != nullptr) {
        *planOut = plan;
    }
    return ComputeScenarioEffects(loan.method, loan.amount, loan.rate, loan.years, s, plan);
}

std::string Yuan(Fen fen) { return FenText(fen); }

TEST(ScenarioEffects, APrepaymentAloneIsTheEventsEffect) {
    LoanScenario s;
    // Month, amount, whole balance or not, what follows, and the part; an empty part leaves the
    // choice to the plan.
    s.prepayments = {{12, 100000, false, PrepaymentFollow::ShortenTerm, {}}};
    const ScenarioEffects e = EffectsOf(kWorked, s);
    EXPECT_FALSE(e.fund);
    EXPECT_FALSE(e.pricing);
    ASSERT_TRUE(e.events);
    // 2507.51 goes on; month 144 pays the last of it.
    EXPECT_EQ(Yuan(e.events->interestSaved), "143072.57");
    // The plain term is 240 months, so 240 - 144 = 96; the interest saved is 251801.87 -
    // 108729.30.
    EXPECT_EQ(e.events->monthsSaved, 96);
    EXPECT_EQ(e.events->lastMonth, 144);
    EXPECT_EQ(e.events->lastMonthWithout, 240);
    EXPECT_FALSE(e.lowered) << "a shortened term keeps its payment";
    EXPECT_EQ(e.commercialLastMonth, 0) << "no parts to tell apart";

    s.prepayments[0].follow = PrepaymentFollow::LowerPayment;
    const ScenarioEffects lower = EffectsOf(kWorked, s);
    ASSERT_TRUE(lower.events);
    EXPECT_EQ(Yuan(lower.events->interestSaved), "67827.68");
    EXPECT_EQ(lower.events->monthsSaved, 0);
    // The prepayment falls after the payment of month 12, so the lowered payment starts one month
    // later.
    EXPECT_EQ(lower.lowered, (LoweredPayment{13, 177143})) << "1771.43 a month from month 13";
}

TEST(ScenarioEffects, AFundPartAloneIsTheFundsEffectAgainstTheLoanAllCommercial) {
    LoanScenario s;
    s.fundAmount = 700000;
    s.fundRatePercent = 2.6;
    const ScenarioEffects e = EffectsOf(kHome, s);
    ASSERT_TRUE(e.fund);
    EXPECT_FALSE(e.events) << "no prepayment, no rate change: no saving of theirs";
    EXPECT_EQ(Yuan(e.fund->without.interest), "527500.42") << "100 万 at 3.05 %, 4243.05 a month";
    // The parts cost 308855.57 and 158249.01 of interest, 467104.58 together, against 527500.42
    // for one loan at 3.05 %.
    EXPECT_EQ(Yuan(e.fund->interestSaved), "60395.84");
    EXPECT_EQ(e.fund->monthsSaved, 0);
    EXPECT_EQ(e.commercialLastMonth, 360);
    EXPECT_EQ(e.fundLastMonth, 360);
}

TEST(ScenarioEffects, ACombinedLoanWithAPrepaymentTellsTheTwoSavingsApart) {
    LoanScenario s;
    s.fundAmount = 700000;
    s.fundRatePercent = 2.6;
    s.prepayments = {{24, 400000, false, PrepaymentFollow::LowerPayment, {}}};
    ScenarioPlan plan;
    const ScenarioEffects e = EffectsOf(kHome, s, &plan);
    ASSERT_TRUE(e.fund && e.events);
    EXPECT_EQ(Yuan(e.fund->interestSaved), "60395.84") << "the fund part's saving, without the prepayment";
    EXPECT_EQ(Yuan(plan.comparison.interestSaved), "246747.39");
    // The events' saving is measured against the combined loan without the prepayment, so the two
    // do not overlap: 246747.39 - 60395.84 = 186351.55.
    EXPECT_EQ(e.events->interestSaved, plan.comparison.interestSaved - e.fund->interestSaved);
    // The commercial part's 287385.09 is repaid; the fund part pays 2330.19 from month 25.
    EXPECT_EQ(e.commercialLastMonth, 24);
    EXPECT_EQ(e.fundLastMonth, 360);
    EXPECT_EQ(e.lowered, (LoweredPayment{25, 233019}));
}

TEST(ScenarioEffects, AnLprPricingIsComparedWithTheCalculatorsRate) {
    LoanScenario s;
    // The points are hundredths of a percent: 4.65 - 0.30 = 4.35 % at the start, then 4.00 and
    // 3.65 % from months 13 and 25, set against 4.9 % throughout.
    s.lpr = {{4.65, 4.30, 3.95}, -30, 13};
    const Loan lpr{kInstallment, 1000000, 4.9, 30};
    const ScenarioEffects e = EffectsOf(lpr, s);
    ASSERT_TRUE(e.pricing);
    EXPECT_FALSE(e.fund);
    EXPECT_FALSE(e.events);
    EXPECT_EQ(Yuan(e.pricing->interestSaved), "251360.16");
}

TEST(ScenarioEffects, NothingForAScenarioThatCannotBeComputed) {
    LoanScenario s;
    s.fundAmount = 500000;  // more than the worked example's loan
    EXPECT_EQ(EffectsOf(kWorked, s), ScenarioEffects{});
}

// However a scenario is made up, the effects that apply add up to the whole
// comparison with the plain plan, to the 分, and each is the difference of
// its two plans.
TEST(ScenarioEffects, TheEffectsAddUpToTheWholeSaving) {
    // A fixed seed repeats the same rounds on each run, and taking a remainder avoids the
    // library's distributions, whose results differ between implementations.
    std::mt19937 random(18);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        const Loan loan{pick(2) == 0 ? kInstallment : kPrincipal, 100000.0 + 10000.0 * pick(100), 0.5 * pick(14),
                        5.0 + pick(30)};
        LoanScenario s;
        if (pick(3) != 0) {
            // At most nine tenths go to the fund, so the rate changes below, which name the
            // commercial part, still have a part to act on; 0 tenths means no fund part.
            s.fundAmount = loan.amount * pick(10) / 10;
            s.fundRatePercent = 0.25 * pick(16);
        }
        if (pick(2) == 0) {
            s.lpr = {{3.0 + 0.25 * pick(8), 3.0 + 0.25 * pick(8)}, -50.0 + 10 * pick(10), 13 + pick(24)};
        }
        for (int n = pick(4); n > 0; --n) {
            // Months reach 300 while terms start at 5 years, so some events can fall after the
            // loan has ended; an amount of 0 can be drawn as well.
            s.prepayments.push_back({1 + pick(300), 1000.0 * pick(200), pick(8) == 0,
                                     pick(2) == 0 ? PrepaymentFollow::ShortenTerm : PrepaymentFollow::LowerPayment,
                                     std::nullopt});
        }
        for (int n = pick(3); n > 0; --n) {
            s.rateChanges.push_back({2 + pick(300), 0.5 * pick(12), LoanPart::Commercial});
        }
        ScenarioPlan plan;
        const ScenarioEffects e = EffectsOf(loan, s, &plan);
        if (plan.fault.problem != ScenarioProblem::None) {
            continue;
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(e.pricing.has_value(), !s.lpr.lprPercent.empty());
        EXPECT_EQ(e.fund.has_value(), plan.HasFundPart());
        EXPECT_EQ(e.events.has_value(), !s.prepayments.empty() || !s.rateChanges.empty());
        Fen sum = 0;
        // An effect that does not apply is an empty optional and adds nothing; the others are
        // whole 分, so the sum is compared without tolerance.
        for (const std::optional<PlanEffect>& effect : {e.pricing, e.fund, e.events}) {
            if (effect) {
                EXPECT_EQ(effect->interestSaved, effect->without.interest - effect->with.interest);
                EXPECT_EQ(effect->monthsSaved, effect->lastMonthWithout - effect->lastMonth);
                sum += effect->interestSaved;
            }
        }
        EXPECT_EQ(sum, plan.comparison.interestSaved);
        if (e.events) {
            // The events come last, so the plan with them is the whole scenario.
            EXPECT_EQ(e.events->with, plan.combined.totals);
            EXPECT_EQ(e.events->lastMonth, plan.comparison.lastMonth);
        }
        ++checked;
    }
    // Without this bound the test could pass with nearly all rounds skipped.
    EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace loan

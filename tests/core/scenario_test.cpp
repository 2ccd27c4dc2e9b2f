/*
 * Holds whole scenario plans, with prepayments, rate changes, a fund part and LPR pricing, to
 * three kinds of evidence. Fixed cases state exact rows and totals; ScenarioFaultOf checks the
 * rules that bind a plan's parts, events and comparison together; and ReferencePart computes one
 * part month by month in a separate way, to be compared row by row. RefEvents translates a
 * scenario into the reference's events, which works when each event can be assigned to one part.
 * Randomized tests run the last two over many loans with fixed seeds, so a failure can be
 * repeated.
 */
#include "core/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/amount_text.h"
#include "core/installment.h"
#include "core/recalculate.h"
#include "core/scenario_messages.h"
#include "tests/core/plan_checks.h"
#include "tests/core/test_support.h"

namespace loan {
namespace {

using testing::ExactNearest;
using testing::FirstDifference;
using testing::PlanFault;
using testing::RowTexts;
using testing::Texts;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kInstallment = RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = RepaymentMethod::EqualPrincipal;
constexpr auto kShorten = PrepaymentFollow::ShortenTerm;
constexpr auto kLower = PrepaymentFollow::LowerPayment;
constexpr auto kCommercial = LoanPart::Commercial;
constexpr auto kFund = LoanPart::Fund;

// The amount is in 元 and is paid after that month's regular payment. Leaving out the part lets the
// plan choose: the commercial part first, then the fund part.
Prepayment Prepay(int month, double amount, PrepaymentFollow follow, std::optional<LoanPart> part = std::nullopt) {
    return {month, amount, false, follow, part};
}
// The flag, not the amount of 0, asks for the whole balance, and the follow-up has no bearing
// because nothing is left to pay.
Prepayment PayOff(int month, std::optional<LoanPart> part = std::nullopt) { return {month, 0, true, kShorten, part}; }

RateChange Rate(int month, double rate, LoanPart part = kCommercial) { return {month, rate, part}; }
// A fund amount of 0 leaves the fund part out, so Scenario(0, 0, ...) describes a purely
// commercial loan.
LoanScenario Scenario(double fundAmount, double fundRate, std::vector<Prepayment> prepayments = {},
                      std::vector<RateChange> rateChanges = {}) {
    LoanScenario s;
    s.fundAmount = fundAmount;
    s.fundRatePercent = fundRate;
    s.prepayments = std::move(prepayments);
    s.rateChanges = std::move(rateChanges);
    return s;
}

// One part's rules written out once more, the plain way: interest rounded
// exactly, a recomputed installment from the closed form of the annuity in
// long double, every event in the stated order. Month-1 rate changes set the
// starting rate, whose payment is the calculator's.
struct RefEvent {
    int month;
    bool isRate;
    double rate;  // a rate change
    Fen amount;   // a prepayment; kMaxPlanFen for the whole balance
    PrepaymentFollow follow;
};

// Keeps two pieces of state besides the balance and the rate: rule, which is either a fixed
// payment or a fixed principal part, and end, the last month. A shortening prepayment only marks
// end as unknown; settle works it out later, when a change of payment needs the number of months
// left. amount and yuan are the same loan in 分 and 元, the second for the calculator's formula.
std::vector<PlanRow> ReferencePart(RepaymentMethod method, Fen amount, double yuan, double rate, double years,
                                   std::vector<RefEvent> events) {
    // Rates go before prepayments within a month, and the stable sort keeps events of the same
    // kind in the order given, which matters when an earlier prepayment clears the balance.
    std::stable_sort(events.begin(), events.end(), [](const RefEvent& a, const RefEvent& b) {
        return a.month < b.month || (a.month == b.month && a.isRate && !b.isRate);
    });
    for (const RefEvent& e : events) {
        if (e.isRate && e.month == 1) {
            rate = e.rate;
        }
    }
    const int months = MonthPasses(years * 12);
    const bool installments = method == kInstallment;
    double monthly = rate * kOneTwelveHundredth;
    // Adding half the divisor rounds the principal part to the nearest 分: 35000000 over 240 months
    // is (70000000 + 240) / 480 = 145833, or 1458.33. Equal installments at rate 0 keep this rule
    // too, since the annuity formula would divide by zero.
    struct Rule {
        bool fixedPayment;
        Fen amount;
    } rule{false, (2 * amount + months) / (2 * months)};
    if (installments && monthly != 0) {
        rule = {true, static_cast<Fen>(ExactNearest(ComputeEqualInstallment(yuan, rate, years).monthlyPayment, 100))};
    }
    // A fixed payment repays what is left of it after interest. If interest ever exceeded the
    // payment the difference would be negative, so 0 is used and the balance stays until the last
    // month clears it.
    const auto due = [&](Fen interest) {
        return rule.fixedPayment ? std::max<Fen>(rule.amount - interest, 0) : rule.amount;
    };
    const auto interestOn = [&](Fen owed) { return static_cast<Fen>(ExactNearest(monthly, owed)); };
    // Spreads a balance over n months. r is read back from the double sum monthly + 1, so it holds
    // that sum's rounding and not monthly's own digits. With equal principal 23250004 over 228
    // months gives 46500236 / 456 = 101974, or 1019.74.
    const auto spread = [&](Fen owed, int n) -> Rule {
        if (installments && monthly != 0) {
            const long double r = static_cast<long double>(monthly + 1) - 1;
            const long double power = std::pow(1 + r, static_cast<long double>(n));
            return {true, static_cast<Fen>(std::llround(owed * r * power / (power - 1)))};
        }
        return {false, (2 * owed + n) / (2 * n)};
    };
    Fen owed = amount;
    int end = months;
    bool endKnown = true;
    // Runs the current rule and rate forward, as if no further event came, to find the month that
    // clears the balance. It has to be called before either of them or the balance is changed. For
    // 240655.69 left after month 12 with 2507.51 going on it stops at 144.
    const auto settle = [&](int last) {
        if (endKnown) {
            return;
        }
        Fen left = owed;
        int m = last;
        while (left > 0 && m < end) {
            ++m;
            const Fen interest = interestOn(left);
            // At the old end the rest is taken whole, so the search cannot run past the term.
            left -= m == end ? left : std::min(left, due(interest));
        }
        end = m;
        endKnown = true;
    };

    std::vector<PlanRow> rows;
    for (int month = 1; month <= months && owed > 0; ++month) {
        for (const RefEvent& e : events) {
            // Month 1 was dealt with before the loop, and a rate equal to the one in force changes
            // nothing. Equal principal keeps its principal part and only charges the new interest.
            if (e.month == month && e.isRate && month > 1 && e.rate != rate) {
                if (installments) {
                    settle(month - 1);
                }
                rate = e.rate;
                monthly = rate * kOneTwelveHundredth;
                if (installments) {
                    // This month's payment is still to come, hence the + 1: a change in month 13
                    // of 240 spreads over 228 months. A prepayment in month 12 comes after its
                    // payment and spreads over 240 - 12 = 228 as well.
                    rule = spread(owed, end - month + 1);
                }
            }
        }
        const Fen interest = interestOn(owed);
        // The last month pays whatever is owed, taking up the 分 that rounding left over; that is
        // why a 240th payment can be 1769.46 where the others are 1771.43.
        const Fen principal = month == end ? owed : std::min(owed, due(interest));
        owed -= principal;
        rows.push_back({month, principal + interest, principal, interest, owed});
        for (const RefEvent& e : events) {
            if (e.month != month || e.isRate || owed == 0 || e.amount == 0) {
                continue;
            }
            // Caps the prepayment at the balance, which also turns kMaxPlanFen into a full
            // repayment.
            const Fen repaid = std::min(e.amount, owed);
            if (e.follow == kLower) {
                // Must come before owed is reduced: the lowered payment runs to the end that held
                // without this prepayment. After 10 万 shortening in month 12 has moved the end to
                // 144, a lowering one in month 48 spreads over 96 months, not 192.
                settle(month);
            }
            owed -= repaid;
            // The prepayment joins the regular row of its month, so payment and principal both
            // grow and interest does not.
            rows.back().principal += repaid;
            rows.back().payment += repaid;
            rows.back().balance = owed;
            if (owed == 0) {
                end = month;
            } else if (e.follow == kLower) {
                rule = spread(owed, end - month);
            } else {
                endKnown = false;
            }
        }
    }
    return rows;
}

// The reference's events for one part of a scenario whose events all name
// their part (or that has no fund part).
std::vector<RefEvent> RefEvents(const LoanScenario& s, LoanPart part) {
    std::vector<RefEvent> events;
    for (const RateChange& c : s.rateChanges) {
        if (c.part == part) {
            events.push_back({c.month, true, c.annualRatePercent, 0, kShorten});
        }
    }
    for (const Prepayment& p : s.prepayments) {
        // An unnamed prepayment counts as commercial, which holds only while the amount cannot
        // spill over to a fund part.
        if (p.part.value_or(kCommercial) == part) {
            events.push_back({p.month, false, 0, p.wholeBalance ? kMaxPlanFen : RoundToFen(p.amount), p.follow});
        }
    }
    return events;
}

// What must hold of every scenario plan: the first thing broken, or "".
std::string ScenarioFaultOf(const ScenarioPlan& plan, const LoanScenario& s) {
    // A rejected scenario must leave the combined plan and both parts without rows and carry a
    // text that says why; nothing further can be checked on it.
    if (plan.fault.problem != ScenarioProblem::None) {
        const bool empty = plan.combined.rows.empty() && plan.commercial.rows.empty() && plan.fund.rows.empty();
        return empty && !ScenarioFaultText(plan.fault).empty() ? "" : "a fault with rows or without a reason";
    }
    for (const RepaymentPlan* part : {&plan.combined, &plan.commercial, &plan.fund}) {
        // A part without a loan must have no rows; any other must satisfy the rules of a single
        // plan.
        if (part->loan == 0 ? !part->rows.empty() : !PlanFault(*part).empty()) {
            return (part == &plan.combined ? "combined: "
                    : part == &plan.fund   ? "fund: "
                                           : "commercial: ") +
                   PlanFault(*part);
        }
    }
    if (plan.commercial.loan + plan.fund.loan != plan.plain.loan || plan.combined.loan != plan.plain.loan) {
        return "the parts do not add up to the loan";
    }
    for (std::size_t i = 0; i < plan.combined.rows.size(); ++i) {
        // A part that is repaid early has fewer rows and simply adds nothing from then on, so the
        // combined plan is as long as the longer part.
        PlanRow sum{static_cast<int>(i) + 1, 0, 0, 0, 0};
        for (const RepaymentPlan* part : {&plan.commercial, &plan.fund}) {
            if (i < part->rows.size()) {
                sum.payment += part->rows[i].payment;
                sum.principal += part->rows[i].principal;
                sum.interest += part->rows[i].interest;
                sum.balance += part->rows[i].balance;
            }
        }
        if (sum != plan.combined.rows[i]) {
            return "month " + std::to_string(i + 1) + " is not the sum of the parts";
        }
    }
    std::set<std::pair<EventKind, int>> seen;
    Fen prepaid = 0;
    for (const AppliedEvent& e : plan.applied) {
        // A prepayment split over two parts is applied twice with the same kind and index, so a
        // set counts it once. For ignored events the insertion must succeed, which rules out both
        // a repeat and an overlap with the applied ones.
        seen.insert({e.kind, e.index});
        prepaid += e.repaid;
    }
    for (const IgnoredEvent& e : plan.ignored) {
        if (!seen.insert({e.kind, e.index}).second) {
            return "an event both applied and ignored";
        }
    }
    const std::size_t events = s.prepayments.size() + s.rateChanges.size() + s.lpr.lprPercent.size();
    if (seen.size() != events) {
        return "an event neither applied nor ignored";
    }
    Fen prepaidInRows = 0;
    // Prepayments are added up in two ways, from the applied events and by month through Prepaid,
    // and the two totals must agree and not exceed the loan.
    for (const PlanRow& row : plan.combined.rows) {
        prepaidInRows += plan.Prepaid(row.month);
    }
    if (prepaidInRows != prepaid || prepaid > plan.plain.loan) {
        return "prepayments that the rows do not hold";
    }
    const ScenarioComparison& c = plan.comparison;
    if (c.plain != plan.plain.totals || c.scenario != plan.combined.totals ||
        c.interestSaved != c.plain.interest - c.scenario.interest || c.lastMonth != plan.combined.rows.back().month ||
        c.monthsSaved != c.plainLastMonth - c.lastMonth) {
        return "a comparison that is not the plans'";
    }
    return "";
}

// rows names only selected months, enough to show the change and the closing payment; rowCount is
// also the last month, since rows start at month 1 without gaps.
struct ScenarioCase {
    const char* name;
    RepaymentMethod method;
    LoanScenario scenario;
    std::vector<RowTexts> rows;  // rows of the combined plan, by month
    std::size_t rowCount;
    const char* payments;
    const char* interest;
};

// 35 万 at 6 % over 20 years (the plain plan pays 2507.51 a month, 601801.87
// in all; equal principal 560875.51), checked against an exact calculation
// of the same rules outside the program. After the 12th month's payment the
// balance is 340655.69 (equal principal 332500.04).
// - 10 万 and 缩短年限: 2507.51 stays; 240655.69 at 0.5 % takes 131.06 months
//   more, so the 144th month pays the rest.
// - 10 万 and 减少月供: 240655.69 x 0.005 / (1 - 1.005^-228) = 1771.43.
// - a rate of 4.9 % from month 13: 340655.69 over 228 months at 4.9 / 1200
//   is 2298.84; equal principal keeps 1458.33 and charges 1357.71.
// clang-format off
const ScenarioCase kOneLoan[] = {
    {"installments, 10万 shortening the term", kInstallment, Scenario(0, 0, {Prepay(12, 100000, kShorten)}),
     {{12, "102507.51", "100800.23", "1707.28", "240655.69"},
      {13, "2507.51", "1304.23", "1203.28", "239351.46"},
      {144, "155.37", "154.60", "0.77", "0.00"}},
     144, "458729.30", "108729.30"},
    {"installments, 10万 lowering the payment", kInstallment, Scenario(0, 0, {Prepay(12, 100000, kLower)}),
     {{13, "1771.43", "568.15", "1203.28", "240087.54"},
      {240, "1769.46", "1760.66", "8.80", "0.00"}},
     240, "533974.19", "183974.19"},
    {"installments, paid off in month 60", kInstallment, Scenario(0, 0, {PayOff(60)}),
     {{59, "2507.51", "1011.63", "1495.88", "298165.20"},
      {60, "299656.03", "298165.20", "1490.83", "0.00"}},
     60, "447599.12", "97599.12"},
    {"installments, 4.9 % from month 13", kInstallment, Scenario(0, 0, {}, {Rate(13, 4.9)}),
     {{12, "2507.51", "800.23", "1707.28", "340655.69"},
      {13, "2298.84", "907.83", "1391.01", "339747.86"},
      {240, "2298.41", "2289.06", "9.35", "0.00"}},
     240, "554225.21", "204225.21"},
    {"equal principal, 10万 shortening the term", kPrincipal, Scenario(0, 0, {Prepay(12, 100000, kShorten)}),
     {{12, "103128.12", "101458.33", "1669.79", "232500.04"},
      {13, "2620.83", "1458.33", "1162.50", "231041.71"},
      {172, "628.70", "625.57", "3.13", "0.00"}},
     172, "463769.02", "113769.02"},
    {"equal principal, 10万 lowering the payment", kPrincipal, Scenario(0, 0, {Prepay(12, 100000, kLower)}),
     {{13, "2182.24", "1019.74", "1162.50", "231480.30"},
      {240, "1024.16", "1019.06", "5.10", "0.00"}},
     240, "503624.65", "153624.65"},
    {"equal principal, paid off in month 60", kPrincipal, Scenario(0, 0, {PayOff(60)}),
     {{59, "2785.41", "1458.33", "1327.08", "263958.53"},
      {60, "265278.32", "263958.53", "1319.79", "0.00"}},
     60, "442093.80", "92093.80"},
    {"equal principal, 4.9 % from month 13", kPrincipal, Scenario(0, 0, {}, {Rate(13, 4.9)}),
     {{13, "2816.04", "1458.33", "1357.71", "331041.71"},
      {240, "1465.09", "1459.13", "5.96", "0.00"}},
     240, "525976.75", "175976.75"},
};
// clang-format on

void ExpectRows(const RepaymentPlan& plan, const std::vector<RowTexts>& rows) {
    // A month past the plan's end stops this helper before the index is used; month n is stored at
    // n - 1.
    for (const RowTexts& row : rows) {
        ASSERT_LE(static_cast<std::size_t>(row.month), plan.rows.size()) << row.month;
        EXPECT_EQ(Texts(plan.rows[static_cast<std::size_t>(row.month) - 1]), row);
    }
}

TEST(ScenarioPlanTest, PrepaymentsAndRateChangesOfOneLoan) {
    for (const ScenarioCase& c : kOneLoan) {
        SCOPED_TRACE(c.name);
        const ScenarioPlan plan = ComputeScenarioPlan(c.method, 350000, 6, 20, c.scenario);
        EXPECT_EQ(ScenarioFaultOf(plan, c.scenario), "");
        ExpectRows(plan.combined, c.rows);
        EXPECT_EQ(plan.combined.rows.size(), c.rowCount);
        EXPECT_EQ(FenText(plan.combined.totals.payments), c.payments);
        EXPECT_EQ(FenText(plan.combined.totals.interest), c.interest);
        // Without a fund part the commercial part is the whole loan, so the combined rows must be
        // its rows.
        EXPECT_EQ(plan.combined.rows, plan.commercial.rows);
        // A result of 0 stands for no difference. The reference gets 35000000 分 and 350000 元,
        // which are the same loan.
        EXPECT_EQ(FirstDifference(plan.combined.rows,
                                  ReferencePart(c.method, 35000000, 350000, 6, 20, RefEvents(c.scenario, kCommercial))),
                  0u);

        const ScenarioComparison& compared = plan.comparison;
        EXPECT_EQ(compared.plain, ComputeRepaymentPlan(c.method, 350000, 6, 20).totals);
        EXPECT_EQ(compared.plainLastMonth, 240);
        EXPECT_EQ(compared.lastMonth, static_cast<int>(c.rowCount));
        EXPECT_EQ(compared.monthsSaved, 240 - static_cast<int>(c.rowCount));
        EXPECT_EQ(compared.interestSaved, compared.plain.interest - plan.combined.totals.interest);
        EXPECT_TRUE(plan.ignored.empty());
    }
}

TEST(ScenarioPlanTest, PrepaymentsAndRateChangesAreRecordedWithTheirEffect) {
    const LoanScenario s = Scenario(0, 0, {Prepay(12, 100000, kLower)}, {Rate(13, 4.9)});
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 350000, 6, 20, s);
    EXPECT_EQ(ScenarioFaultOf(plan, s), "");
    ASSERT_EQ(plan.applied.size(), 2u);
    // 240655.69 over 228 months: 1771.43 at 6 %, then at 4.9 % from month 13 with all 228 months left.
    EXPECT_EQ(plan.applied[0], (AppliedEvent{EventKind::Prepayment, 0, 12, kCommercial, 10000000, 0, 177143}));
    EXPECT_EQ(plan.applied[1].month, 13);
    EXPECT_EQ(plan.applied[1].annualRatePercent, 4.9);
    // rows[12] is month 13: the rate change takes effect in the payment of its own month. The
    // prepayment's new installment of 1771.43 would first be due in that same month, so here it is
    // replaced before it is ever paid.
    EXPECT_EQ(plan.applied[1].installment, plan.combined.rows[12].payment);
    EXPECT_EQ(plan.Prepaid(12), 10000000);
    EXPECT_EQ(plan.Prepaid(12, kFund), 0);
    EXPECT_EQ(plan.Prepaid(13), 0);
}

TEST(ScenarioPlanTest, CombinedLoanPaysEachPartItsOwnInstallment) {
    // 100 万: 70 万 from the provident fund at 2.6 %, 30 万 commercial at
    // 3.05 %, 30 years. The two installments, by the closed form in long
    // double: 2802.3779807546 and 1272.9163211907, together 4075.29 a month;
    // each part pays its own in whole 分, 2802.38 + 1272.92 = 4075.30.
    const auto annuity = [](long double loan, long double rate) {
        // Written apart from the program's own formula, in long double, to confirm the figures
        // above; 360 is the number of monthly payments.
        const long double r = rate / 1200;
        const long double power = std::pow(1 + r, 360.0L);
        return loan * r * power / (power - 1);
    };
    const long double fundPayment = annuity(700000, 2.6L);
    const long double commercialPayment = annuity(300000, 3.05L);
    EXPECT_EQ(FormatFixed(static_cast<double>(fundPayment + commercialPayment), 2), "4075.29");
    EXPECT_EQ(GroupAmount(FormatFixed(static_cast<double>(fundPayment + commercialPayment), 2)), "4075.29");
    EXPECT_EQ(FormatFixed(static_cast<double>(fundPayment), 2), "2802.38");
    EXPECT_EQ(FormatFixed(static_cast<double>(commercialPayment), 2), "1272.92");

    const LoanScenario s = Scenario(700000, 2.6);
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 3.05, 30, s);
    EXPECT_EQ(ScenarioFaultOf(plan, s), "");
    EXPECT_TRUE(plan.HasFundPart());
    EXPECT_EQ(plan.fund.loan, 70000000);
    EXPECT_EQ(plan.commercial.loan, 30000000);
    EXPECT_EQ(plan.fund.annualRatePercent, 2.6);
    ASSERT_EQ(plan.combined.rows.size(), 360u);
    EXPECT_EQ(Texts(plan.fund.rows[0]), (RowTexts{1, "2802.38", "1285.71", "1516.67", "698714.29"}));
    EXPECT_EQ(Texts(plan.commercial.rows[0]), (RowTexts{1, "1272.92", "510.42", "762.50", "299489.58"}));
    EXPECT_EQ(Texts(plan.combined.rows[0]), (RowTexts{1, "4075.30", "1796.13", "2279.17", "998203.87"}));
    // The last payments are smaller than the installments because they take exactly the balance
    // left: 2795.09 plus 6.06 of interest.
    EXPECT_EQ(Texts(plan.fund.rows[359]), (RowTexts{360, "2801.15", "2795.09", "6.06", "0.00"}));
    EXPECT_EQ(Texts(plan.commercial.rows[359]), (RowTexts{360, "1270.73", "1267.51", "3.22", "0.00"}));
    EXPECT_EQ(FenText(plan.fund.totals.interest), "308855.57");
    EXPECT_EQ(FenText(plan.commercial.totals.interest), "158249.01");
    EXPECT_EQ(FenAmountText(plan.combined.totals.payments), "146,7104.58");
    EXPECT_EQ(FirstDifference(plan.fund.rows, ReferencePart(kInstallment, 70000000, 700000, 2.6, 30, {})), 0u);
    EXPECT_EQ(FirstDifference(plan.commercial.rows, ReferencePart(kInstallment, 30000000, 300000, 3.05, 30, {})), 0u);

    // Against 100 万 all at 3.05 % (4243.05 a month, 527500.42 of interest).
    EXPECT_EQ(FenText(plan.plain.rows[0].payment), "4243.05");
    EXPECT_EQ(FenText(plan.comparison.plain.interest), "527500.42");
    EXPECT_EQ(FenText(plan.comparison.interestSaved), "60395.84");
    EXPECT_EQ(plan.comparison.monthsSaved, 0);
}

TEST(ScenarioPlanTest, APrepaymentWithoutAPartRepaysTheCommercialPartFirst) {
    // The same combined loan, 40 万 prepaid after the 24th month with 减少月供:
    // the commercial part owes 287385.09 and is repaid; the fund part takes
    // the 112614.91 left and pays 2330.19 from month 25.
    const LoanScenario s = Scenario(700000, 2.6, {Prepay(24, 400000, kLower)});
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 3.05, 30, s);
    EXPECT_EQ(ScenarioFaultOf(plan, s), "");
    ASSERT_EQ(plan.commercial.rows.size(), 24u);
    // The row holds the regular 1272.92 and the 287385.09 prepaid, 288658.01 together.
    EXPECT_EQ(Texts(plan.commercial.rows[23]), (RowTexts{24, "288658.01", "287926.20", "731.81", "0.00"}));
    EXPECT_EQ(Texts(plan.fund.rows[23]), (RowTexts{24, "115417.29", "113966.25", "1451.04", "555746.76"}));
    EXPECT_EQ(Texts(plan.fund.rows[24]), (RowTexts{25, "2330.19", "1126.07", "1204.12", "554620.69"}));
    EXPECT_EQ(Texts(plan.combined.rows[24]), Texts(plan.fund.rows[24]));
    EXPECT_EQ(FenText(plan.fund.totals.payments), "962817.86");
    // The one prepayment is recorded once for each part it touches: 28738509 + 11261491 = 40000000
    // 分. The commercial part has no later payment, hence its installment of 0.
    ASSERT_EQ(plan.applied.size(), 2u);
    EXPECT_EQ(plan.applied[0].part, kCommercial);
    EXPECT_EQ(plan.applied[0].repaid, 28738509);
    EXPECT_EQ(plan.applied[0].installment, 0);
    EXPECT_EQ(plan.applied[1].part, kFund);
    EXPECT_EQ(plan.applied[1].repaid, 11261491);
    EXPECT_EQ(plan.Prepaid(24), 40000000);

    // Named, the part alone is repaid, at most its balance.
    const LoanScenario named = Scenario(700000, 2.6, {Prepay(24, 400000, kLower, kCommercial)});
    const ScenarioPlan alone = ComputeScenarioPlan(kInstallment, 1000000, 3.05, 30, named);
    EXPECT_EQ(ScenarioFaultOf(alone, named), "");
    // The 112614.91 beyond the commercial balance is not passed on to the fund part, whose rows
    // therefore match the loan without a prepayment.
    EXPECT_EQ(alone.Prepaid(24), 28738509);
    EXPECT_EQ(alone.fund.rows, ComputeScenarioPlan(kInstallment, 1000000, 3.05, 30, Scenario(700000, 2.6)).fund.rows);

    // 一次还清 without a part repays the whole loan.
    const LoanScenario all = Scenario(700000, 2.6, {PayOff(24)});
    const ScenarioPlan paidOff = ComputeScenarioPlan(kInstallment, 1000000, 3.05, 30, all);
    EXPECT_EQ(ScenarioFaultOf(paidOff, all), "");
    EXPECT_EQ(paidOff.combined.rows.size(), 24u);
    EXPECT_EQ(paidOff.comparison.monthsSaved, 336);
    EXPECT_EQ(paidOff.comparison.lastMonth, 24);
}

TEST(ScenarioPlanTest, LprLoanRepricesYearly) {
    // 100 万 over 30 years at LPR - 30 bp, repriced in months 13 and 25: the
    // LPR 4.65, 4.30, 3.95 give 4.35 %, 4.00 % and 3.65 %. Installments start
    // at the calculator's payment for 4.35 % and are recomputed on the
    // balance over 348 and 336 months; equal principal keeps 2777.78.
    struct Case {
        RepaymentMethod method;
        std::vector<RowTexts> rows;
        const char* payments;
    };
    // clang-format off
    const Case cases[] = {
        {kInstallment, {{1,   "4978.12", "1353.12", "3625.00", "998646.88"},
                        {12,  "4978.12", "1408.06", "3570.06", "983434.88"},
                        {13,  "4779.23", "1501.11", "3278.12", "981933.77"},
                        {25,  "4589.79", "1654.32", "2935.47", "963433.26"},
                        {360, "4587.11", "4573.20", "13.91",   "0.00"}}, "1659254.96"},
        {kPrincipal,   {{1,   "6402.78", "2777.78", "3625.00", "997222.22"},
                        {13,  "6000.00", "2777.78", "3222.22", "963888.86"},
                        {25,  "5616.67", "2777.78", "2838.89", "930555.50"},
                        {360, "2785.43", "2776.98", "8.45",    "0.00"}}, "1559243.30"},
    };
    // clang-format on
    LoanScenario s;
    // The fields are the LPR values, the points added in hundredths of a percent and the month of
    // the first repricing; later values follow at twelve-month steps.
    s.lpr = {{4.65, 4.30, 3.95}, -30, 13};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        // The calculator's 4.9 % serves only the plain plan here, because the LPR sets the rate
        // from month 1.
        const ScenarioPlan plan = ComputeScenarioPlan(c.method, 1000000, 4.9, 30, s);
        EXPECT_EQ(ScenarioFaultOf(plan, s), "");
        ExpectRows(plan.combined, c.rows);
        EXPECT_EQ(FenText(plan.combined.totals.payments), c.payments);
        // Compared for equality, so 4.65 less 30 points must come out as the very double that 4.35
        // gives.
        EXPECT_EQ(plan.commercial.annualRatePercent, 4.35);
        const int repricingMonths[] = {1, 13, 25};
        const double rates[] = {4.35, 4.0, 3.65};
        ASSERT_EQ(plan.applied.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(plan.applied[i].kind, EventKind::Repricing);
            EXPECT_EQ(plan.applied[i].month, repricingMonths[i]);
            EXPECT_EQ(plan.applied[i].annualRatePercent, rates[i]);
        }
        // The reference starts at 4.35 and needs only the two later rates as events. The follow-up
        // in them is unused for a rate change.
        const std::vector<RefEvent> events{{13, true, 4.0, 0, kShorten}, {25, true, 3.65, 0, kShorten}};
        EXPECT_EQ(FirstDifference(plan.combined.rows, ReferencePart(c.method, 100000000, 1000000, 4.35, 30, events)),
                  0u);
        // The same loan as rate changes of its own.
        const LoanScenario changes = Scenario(0, 0, {}, {Rate(1, 4.35), Rate(13, 4.0), Rate(25, 3.65)});
        EXPECT_EQ(ComputeScenarioPlan(c.method, 1000000, 4.9, 30, changes).combined.rows, plan.combined.rows);
    }
}

TEST(ScenarioPlanTest, EventsOfOneMonthApplyInTheStatedOrder) {
    // The rate from the month's start, the payment, then the prepayments as given.
    const LoanScenario rateFirst = Scenario(0, 0, {Prepay(13, 100000, kLower)}, {Rate(13, 4.9)});
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 350000, 6, 20, rateFirst);
    EXPECT_EQ(ScenarioFaultOf(plan, rateFirst), "");
    // The 1391.01 is interest at 4.9 % on 340655.69; with the payment taken first it would still
    // be charged at 6 %. The principal is 907.83 regular plus 100000 prepaid.
    EXPECT_EQ(Texts(plan.combined.rows[12]), (RowTexts{13, "102298.84", "100907.83", "1391.01", "239747.86"}));
    EXPECT_EQ(plan.applied[0].kind, EventKind::RateChange);
    EXPECT_EQ(plan.applied[1].kind, EventKind::Prepayment);

    // Paid off first, the second prepayment of the month finds nothing owed.
    const LoanScenario twice = Scenario(0, 0, {PayOff(30), Prepay(30, 1000, kShorten)});
    const ScenarioPlan off = ComputeScenarioPlan(kInstallment, 350000, 6, 20, twice);
    EXPECT_EQ(ScenarioFaultOf(off, twice), "");
    ASSERT_EQ(off.ignored.size(), 1u);
    // Index 1 is the second prepayment in the given list; it falls in the very month in which the
    // loan ended, which already counts as after the end.
    EXPECT_EQ(off.ignored[0], (IgnoredEvent{EventKind::Prepayment, 1, 30, IgnoredReason::AfterEnd}));

    // A rate change given for a repricing month overrides the LPR that month.
    LoanScenario both = Scenario(0, 0, {}, {Rate(13, 5.5)});
    both.lpr = {{4.65, 4.30}, 0, 13};
    // The first LPR value with 0 points equals the loan's 4.65, so the rates differ from month 13
    // on: there 4.30 is applied first and 5.5 after it. Both are recorded, but no payment is made
    // at 4.30.
    const ScenarioPlan overridden = ComputeScenarioPlan(kInstallment, 350000, 4.65, 20, both);
    EXPECT_EQ(ScenarioFaultOf(overridden, both), "");
    ASSERT_EQ(overridden.applied.size(), 3u);
    EXPECT_EQ(overridden.applied[1].kind, EventKind::Repricing);
    EXPECT_EQ(overridden.applied[2].kind, EventKind::RateChange);
    const LoanScenario alone = Scenario(0, 0, {}, {Rate(13, 5.5)});
    EXPECT_EQ(overridden.combined.rows, ComputeScenarioPlan(kInstallment, 350000, 4.65, 20, alone).combined.rows);

    // Events given out of month order apply by month.
    const LoanScenario shuffled = Scenario(0, 0, {Prepay(48, 50000, kLower), Prepay(12, 100000, kShorten)});
    const LoanScenario ordered = Scenario(0, 0, {Prepay(12, 100000, kShorten), Prepay(48, 50000, kLower)});
    EXPECT_EQ(ComputeScenarioPlan(kInstallment, 350000, 6, 20, shuffled).combined.rows,
              ComputeScenarioPlan(kInstallment, 350000, 6, 20, ordered).combined.rows);
}

TEST(ScenarioPlanTest, EventsThatChangeNothingAreIgnoredAndSaid) {
    // The month-12 repayment of the fund part ends it, so the fund events of months 13 and 14 come
    // too late while the commercial part runs on to month 240.
    const LoanScenario s = Scenario(
        700000, 2.6,
        {PayOff(12, kFund), Prepay(13, 1000, kShorten, kFund), Prepay(20, 0, kShorten), Prepay(5000, 1000, kLower)},
        {Rate(14, 3.0, kFund), Rate(30, 3.05), Rate(241, 4.0)});
    const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 1000000, 3.05, 20, s);
    EXPECT_EQ(ScenarioFaultOf(plan, s), "");
    EXPECT_EQ(plan.fund.rows.size(), 12u);
    EXPECT_EQ(plan.combined.rows.size(), 240u);
    // Ignored events are listed by month, and their index counts within the scenario's own list of
    // prepayments or rate changes.
    const std::vector<IgnoredEvent> expected{
        {EventKind::Prepayment, 1, 13, IgnoredReason::AfterEnd},  // the fund part is repaid
        {EventKind::RateChange, 0, 14, IgnoredReason::AfterEnd},
        {EventKind::Prepayment, 2, 20, IgnoredReason::NoChange},   // 0.00
        {EventKind::RateChange, 1, 30, IgnoredReason::NoChange},   // the rate in force
        {EventKind::RateChange, 2, 241, IgnoredReason::AfterEnd},  // beyond the term
        {EventKind::Prepayment, 3, 5000, IgnoredReason::AfterEnd},
    };
    EXPECT_EQ(plan.ignored, expected);
    EXPECT_EQ(IgnoredEventText(expected[0]), "第 2 笔提前还款（第 13 个月）在贷款还清之后，未计入");
    EXPECT_EQ(IgnoredEventText(expected[2]), "第 3 笔提前还款（第 20 个月）金额为零，未计入");
    EXPECT_EQ(IgnoredEventText(expected[3]), "第 2 笔利率调整（第 30 个月）与当时的利率相同，未计入");
    // The fund part's events must not leak into the commercial part: its rows match the same loan
    // with no events.
    EXPECT_EQ(plan.commercial.rows,
              ComputeScenarioPlan(kInstallment, 1000000, 3.05, 20, Scenario(700000, 2.6)).commercial.rows);
}

TEST(ScenarioPlanTest, WithoutEventsTheScenarioIsThePlainPlan) {
    std::mt19937_64 random(90210);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 600; ++i) {
        // Taking the exponential of an even draw spreads loans evenly over the magnitudes from 1
        // to 1e8, where a plain draw would give hardly any small ones. Rounding leaves whole 分.
        const double loan = std::round(std::exp(unit(random) * std::log(1e8)) * 100) / 100;
        const double rate = i % 5 == 0 ? 0 : unit(random) * 20;
        // A third of the terms are whole years; the others can range from one month to beyond 101
        // years, so fractional terms and very long ones are drawn too.
        const double years = i % 3 == 0 ? std::ceil(unit(random) * 100) : 1.0 / 12 + unit(random) * 101;
        const RepaymentMethod method = i % 2 == 0 ? kInstallment : kPrincipal;
        SCOPED_TRACE(testing::Sig12(loan) + " 元, " + testing::Sig12(rate) + " %, " + testing::Sig12(years) + " years");
        const RepaymentPlan plain = ComputeRepaymentPlan(method, loan, rate, years);
        // No events at all, and events that all fall after the end: the
        // second goes through the month loop and must still be the plain plan.
        const LoanScenario none;
        // The rate of the late change differs from the loan's, so it could not be dropped for
        // changing nothing; only its month keeps it out of the rows.
        const LoanScenario late = Scenario(0, 0, {Prepay(1300, 1000, kLower)}, {Rate(1213, rate + 1)});
        for (const LoanScenario* s : {&none, &late}) {
            const ScenarioPlan plan = ComputeScenarioPlan(method, loan, rate, years, *s);
            EXPECT_EQ(ScenarioFaultOf(plan, *s), "");
            EXPECT_EQ(FirstDifference(plan.combined.rows, plain.rows), 0u);
            EXPECT_EQ(plan.combined.totals, plain.totals);
            EXPECT_EQ(plan.combined.months, plain.months);
            EXPECT_EQ(plan.comparison.interestSaved, 0);
            EXPECT_EQ(plan.comparison.monthsSaved, 0);
            EXPECT_FALSE(plan.HasFundPart());
        }
    }
}

TEST(ScenarioPlanTest, RandomScenariosAddUpAndFollowTheRules) {
    std::mt19937_64 random(424242);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto pick = [&](int n) { return static_cast<int>(unit(random) * n); };
    for (int i = 0; i < 1500; ++i) {
        const double loan = std::round(std::exp(unit(random) * std::log(1e8)) * 100) / 100;
        const double rate = i % 7 == 0 ? 0 : unit(random) * 15;
        // The term is a whole number of months, from 1 to 1212.
        const double years = std::ceil(unit(random) * 1212) / 12;
        const int months = MonthPasses(years * 12);
        const RepaymentMethod method = i % 2 == 0 ? kInstallment : kPrincipal;
        LoanScenario s;
        // One scenario in three has no fund part; a small loan can also round its share to 0,
        // which the lambda below checks through fundAmount.
        if (i % 3 != 0) {
            s.fundAmount = std::round(loan * unit(random) * 100) / 100;
            s.fundRatePercent = i % 11 == 0 ? 0 : unit(random) * 5;
        }
        // Every event names its part in two of three scenarios, so that each
        // part can be checked against the reference on its own.
        const bool named = i % 3 != 2;
        // With a fund part the choice is even between it and the rest, which is named as
        // commercial or left open. Without one, naming the fund would be an error, so it is not
        // drawn.
        const auto part = [&]() -> std::optional<LoanPart> {
            if (s.fundAmount == 0) {
                return named ? std::optional(kCommercial) : std::nullopt;
            }
            return pick(2) == 0 ? kFund : named ? std::optional(kCommercial) : std::nullopt;
        };
        for (int e = pick(6); e > 0; --e) {
            // Up to a year past the term, so that some events come after the end.
            const int month = 1 + pick(months + 12);
            const auto follow = pick(2) == 0 ? kShorten : kLower;
            if (pick(8) == 0) {
                s.prepayments.push_back(PayOff(month, part()));
            } else {
                // Up to 40 % of the loan, rounded to 分: loan x 40 / 100, so several prepayments
                // can clear it early.
                s.prepayments.push_back(Prepay(month, std::round(loan * unit(random) * 40) / 100, follow, part()));
            }
        }
        for (int e = pick(5); e > 0; --e) {
            // A rate change needs a part, unlike a prepayment, so an open choice becomes
            // commercial.
            const std::optional<LoanPart> p = part();
            s.rateChanges.push_back(
                {1 + pick(months + 12), pick(6) == 0 ? 0 : unit(random) * 15, p.value_or(kCommercial)});
        }
        if (i % 5 == 0) {
            // LPR from 3 to 5 with at most 50 points off leaves a rate of 2.5 % or more, so the
            // scenario is never refused for a negative one.
            s.lpr = {{3 + unit(random) * 2, 3 + unit(random) * 2, 3 + unit(random) * 2},
                     -50 + unit(random) * 100,
                     2 + pick(24)};
        }
        SCOPED_TRACE(testing::Sig12(loan) + " 元, " + testing::Sig12(rate) + " %, " + std::to_string(months) +
                     " months, method " + std::to_string(static_cast<int>(method)) + ", scenario " + std::to_string(i));

        const ScenarioPlan plan = ComputeScenarioPlan(method, loan, rate, years, s);
        ASSERT_EQ(plan.fault.problem, ScenarioProblem::None) << ScenarioFaultText(plan.fault);
        EXPECT_EQ(ScenarioFaultOf(plan, s), "");
        // The reference covers neither LPR values nor prepayments that choose their part, so only
        // the other scenarios are compared with it; the general rules above are checked for all.
        if (named && s.lpr.lprPercent.empty()) {
            const Fen fund = RoundToFen(s.fundAmount);
            const Fen commercial = RoundToFen(loan) - fund;
            // The remainder is taken in whole 分 and then turned into 元, as subtracting two doubles
            // could leave a stray last digit.
            const double commercialYuan = fund == 0 ? loan : static_cast<double>(commercial) / 100;
            if (commercial > 0) {
                EXPECT_EQ(FirstDifference(plan.commercial.rows, ReferencePart(method, commercial, commercialYuan, rate,
                                                                              years, RefEvents(s, kCommercial))),
                          0u);
            }
            if (fund > 0) {
                EXPECT_EQ(FirstDifference(plan.fund.rows, ReferencePart(method, fund, s.fundAmount, s.fundRatePercent,
                                                                        years, RefEvents(s, kFund))),
                          0u);
            }
        }
    }
}

TEST(ScenarioPlanTest, ScenariosThatCannotBeComputedSayWhy) {
    LoanScenario lprNaN;
    lprNaN.lpr = {{4.2, kNaN}, 0, 13};
    LoanScenario lprNegative;
    // 0.2 % less 30 points is -0.1 %, a finite value that is still refused.
    lprNegative.lpr = {{0.2}, -30, 13};
    LoanScenario spread;
    spread.lpr = {{4.2}, kInf, 13};
    LoanScenario reprice;
    // Month 1 already uses the first value, so repricing can start in month 2 at the earliest.
    reprice.lpr = {{4.2}, 0, 1};
    struct Case {
        LoanScenario scenario;
        ScenarioFault fault;
        const char* text;
    };
    // Event faults carry the kind and the zero-based index of the event; the texts count from 1.
    const auto event = [](ScenarioProblem p, EventKind kind, int index) {
        return ScenarioFault{p, PlanProblem::None, kind, index};
    };
    // clang-format off
    const Case cases[] = {
        {Scenario(kNaN, 2.6),    {ScenarioProblem::FundAmount},      "公积金贷款金额不是有效的数字或为负数"},
        {Scenario(-1, 2.6),      {ScenarioProblem::FundAmount},      "公积金贷款金额不是有效的数字或为负数"},
        {Scenario(350000.01, 2.6), {ScenarioProblem::FundExceedsLoan}, "公积金贷款金额超过需要贷款"},
        {Scenario(100000, -1),   {ScenarioProblem::FundRate},        "公积金贷款利率不是有效的数字或为负数"},
        {Scenario(100000, kInf), {ScenarioProblem::FundRate},        "公积金贷款利率不是有效的数字或为负数"},
        {Scenario(100000, 1e15), {ScenarioProblem::RateTooLarge},    "公积金贷款的利率过大，无法列出还款计划"},
        {Scenario(0, 0, {Prepay(12, 1000, kShorten), Prepay(0, 1000, kShorten)}),
         event(ScenarioProblem::EventMonth, EventKind::Prepayment, 1), "第 2 笔提前还款的月份应为第 1 个月或以后"},
        {Scenario(0, 0, {Prepay(12, -5, kShorten)}),
         event(ScenarioProblem::PrepaymentAmount, EventKind::Prepayment, 0), "第 1 笔提前还款的金额不是有效的数字或为负数"},
        {Scenario(0, 0, {Prepay(12, kNaN, kShorten)}),
         event(ScenarioProblem::PrepaymentAmount, EventKind::Prepayment, 0), "第 1 笔提前还款的金额不是有效的数字或为负数"},
        {Scenario(0, 0, {Prepay(12, 1000, kShorten, kFund)}),
         event(ScenarioProblem::NoFundPart, EventKind::Prepayment, 0), "第 1 笔提前还款指定了公积金贷款，但没有公积金贷款部分"},
        {Scenario(0, 0, {}, {Rate(-3, 4.0)}),
         event(ScenarioProblem::EventMonth, EventKind::RateChange, 0), "第 1 笔利率调整的月份应为第 1 个月或以后"},
        {Scenario(0, 0, {}, {Rate(12, 4.0), Rate(24, -kInf)}),
         event(ScenarioProblem::EventRate, EventKind::RateChange, 1), "第 2 笔利率调整的利率不是有效的数字或为负数"},
        {Scenario(0, 0, {}, {Rate(12, 4.0, kFund)}),
         event(ScenarioProblem::NoFundPart, EventKind::RateChange, 0), "第 1 笔利率调整指定了公积金贷款，但没有公积金贷款部分"},
        {Scenario(0, 0, {}, {Rate(12, 1e15)}),
         event(ScenarioProblem::RateTooLarge, EventKind::RateChange, 0), "第 1 笔利率调整的利率过大，无法列出还款计划"},
        {lprNaN,      event(ScenarioProblem::LprValue, EventKind::Repricing, 1), "第 2 个 LPR 值不是有效的数字，或加点后利率为负数"},
        {lprNegative, event(ScenarioProblem::LprValue, EventKind::Repricing, 0), "第 1 个 LPR 值不是有效的数字，或加点后利率为负数"},
        {spread,      {ScenarioProblem::Spread},         "LPR 加点不是有效的数字"},
        {reprice,     {ScenarioProblem::RepricingMonth}, "重定价月份应为第 2 个月或以后"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One loan serves all cases, so each fault can only come from the scenario; 350000.01
        // exceeds it by a single 分.
        const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 350000, 6, 20, c.scenario);
        EXPECT_EQ(plan.fault, c.fault);
        EXPECT_EQ(ScenarioFaultText(plan.fault), c.text);
        EXPECT_EQ(ScenarioFaultOf(plan, c.scenario), "");
        EXPECT_EQ(plan.plain.rows.size(), 240u) << "the plain plan stays for the window's heading";
    }

    // The loan's own problem comes first, with the plan's reason.
    const ScenarioPlan noLoan = ComputeScenarioPlan(kInstallment, 0, 6, 20, Scenario(kNaN, 2.6));
    // The fund amount is NaN too, so this pins the order of the checks: the loan is looked at
    // before the scenario.
    EXPECT_EQ(noLoan.fault, (ScenarioFault{ScenarioProblem::Loan, PlanProblem::NoLoan}));
    EXPECT_EQ(ScenarioFaultText(noLoan.fault), PlanProblemText(PlanProblem::NoLoan));
    EXPECT_TRUE(noLoan.combined.rows.empty());

    // The fund part may be the whole loan, and a prepayment naming no part
    // repays it; an event for the commercial part, which it leaves empty, is
    // an error as one for a missing fund part is.
    const LoanScenario whole = Scenario(350000, 2.6, {Prepay(12, 1000, kShorten)});
    const ScenarioPlan allFund = ComputeScenarioPlan(kPrincipal, 350000, 6, 20, whole);
    EXPECT_EQ(ScenarioFaultOf(allFund, whole), "");
    EXPECT_TRUE(allFund.commercial.rows.empty());
    EXPECT_EQ(allFund.combined.rows, allFund.fund.rows);
    EXPECT_TRUE(allFund.ignored.empty());
    LoanScenario wholeLpr = Scenario(350000, 2.6);
    wholeLpr.lpr = {{4.2}, 0, 13};
    // In the second case the change to the fund part at index 0 is valid and the prepayment finds
    // the fund part, so the fault names index 1.
    const struct {
        LoanScenario scenario;
        ScenarioFault fault;
        const char* text;
    } kNoCommercial[] = {
        {Scenario(350000, 2.6, {Prepay(5, 100, kShorten, kCommercial)}),
         {ScenarioProblem::NoCommercialPart, PlanProblem::None, EventKind::Prepayment, 0},
         "第 1 笔提前还款针对商业贷款，但没有商业贷款部分"},
        {Scenario(350000, 2.6, {Prepay(5, 100, kShorten)}, {Rate(12, 3.0, kFund), Rate(13, 5.0)}),
         {ScenarioProblem::NoCommercialPart, PlanProblem::None, EventKind::RateChange, 1},
         "第 2 笔利率调整针对商业贷款，但没有商业贷款部分"},
        {wholeLpr,
         {ScenarioProblem::NoCommercialPart, PlanProblem::None, EventKind::Repricing, 0},
         "LPR 定价针对商业贷款，但没有商业贷款部分"},
    };
    for (const auto& c : kNoCommercial) {
        const ScenarioPlan plan = ComputeScenarioPlan(kInstallment, 350000, 6, 20, c.scenario);
        EXPECT_EQ(plan.fault, c.fault) << c.text;
        EXPECT_EQ(ScenarioFaultText(plan.fault), c.text);
        EXPECT_TRUE(plan.combined.rows.empty());
    }
}

TEST(ScenarioPlanTest, FromARecalculationAsFromItsNumbers) {
    testing::Recorder window;
    // The basement inputs are left unset and contribute nothing; 5000 x 100 less 30 % gives the
    // loan of 350000.
    window.edits = {{Input::HousePrice, "5000"},
                    {Input::HouseArea, "100"},
                    {Input::DownPayment, "30"},
                    {Input::Rate, "4.9"},
                    {Input::Term, "20"}};
    window.method = RepaymentMethod::EqualInstallment;
    RecalcIo io = window.Io();
    const RecalcOutcome outcome = Recalculate(io);
    const LoanScenario s = Scenario(100000, 2.85, {Prepay(36, 50000, kLower)}, {Rate(61, 4.2)});
    // The outcome overload must take the method, loan, rate and term from the recalculation, so
    // spelling out the same numbers gives the same rows and comparison.
    const ScenarioPlan fromOutcome = ComputeScenarioPlan(outcome, s);
    const ScenarioPlan fromNumbers = ComputeScenarioPlan(kInstallment, outcome.amounts.loanAmount, 4.9, 20, s);
    EXPECT_EQ(ScenarioFaultOf(fromOutcome, s), "");
    EXPECT_EQ(fromOutcome.combined.rows, fromNumbers.combined.rows);
    EXPECT_EQ(fromOutcome.comparison, fromNumbers.comparison);
    // An empty scenario brings the result back to the plain plan of that outcome.
    EXPECT_EQ(ComputeScenarioPlan(outcome, {}).combined.rows, ComputeRepaymentPlan(outcome).rows);
}

}  // namespace
}  // namespace loan

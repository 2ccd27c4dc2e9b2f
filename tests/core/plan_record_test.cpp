/*
 * Checks the way from the texts in the calculator's and the plan window's boxes to a computed
 * plan. Inputs and scenario texts are stored as typed, SetUpScenario turns the scenario texts into
 * numbers and dates, and ComputePlan gives either the rows and totals or one problem text. The
 * tests follow that order: storing and reading texts first, then the scenario and its way back
 * through ScenarioTextsOf, then whole plans against fixed figures, and last the variants made from
 * an existing record. Amounts in boxes are in units of 10000 yuan where noted, and payments are in
 * fen.
 */
#include "core/plan_record.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/plan.h"
#include "core/scenario_messages.h"
#include "tests/core/plan_records.h"

namespace loan {
namespace {

using testing::Day;
using testing::MillionRecord;
using testing::PrepaymentOf;
using testing::WholeBalanceOf;
using testing::WorkedExampleRecord;

TEST(PlanRecord, InputsTakeAndGiveTheTextsTheCalculatorStores) {
    CalculatorTexts texts;
    const std::vector<std::pair<Input, const char*>> stored = {
        {Input::HousePrice, "5000"}, {Input::HouseArea, " 100"}, {Input::BasementPrice, "@Error@"},
        {Input::BasementArea, ""},   {Input::DownPayment, "30"}, {Input::Rate, "4.9abc"},
        {Input::Term, "150"}};
    // All inputs are set before the first one is read. Two inputs sharing one field would pass if
    // each were checked right after it was set, but here the later text would show up in the
    // earlier one.
    for (const auto& [input, text] : stored) {
        SetStoredText(texts, input, text);
    }
    for (const auto& [input, text] : stored) {
        EXPECT_EQ(StoredText(texts, input), text) << StoredName(input);
    }
    EXPECT_EQ(texts.houseArea, " 100");
    EXPECT_EQ(texts.term, "150");

    // The check box, as the calculator loads its stored state: any whole number but 0 ticks it.
    for (const auto& [text, ticked] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"2", true}, {"0", false}, {"", false}, {"@Error@", false}, {"-1", true}}) {
        SetStoredText(texts, Input::BasementFinanced, text);
        EXPECT_EQ(texts.basementFinanced, ticked) << text;
        // Only the ticked state is kept and not the text, so "2" and "-1" come back as "1", and an
        // empty or error text comes back as "0".
        EXPECT_EQ(StoredText(texts, Input::BasementFinanced), ticked ? "1" : "0");
    }
}

TEST(PlanRecord, TheTermIsCutAsItsBoxCutsIt) {
    // clang-format off
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"20", "20"}, {"100", "100"}, {"101", "100"}, {"150", "100"}, {"101.5", "100"},
        {"99.9", "99.9"}, {"abc", "abc"}, {"", ""}, {"1e9", "1e9"}, {"99999999999", "100"}};
    // clang-format on
    for (const auto& [typed, kept] : cases) {
        // Only a number above 100 is replaced, by "100"; any other text stays as typed, even "abc"
        // or an empty one. "1e9" stays too while "99999999999" is cut, so an exponent does not
        // make a number large here.
        EXPECT_EQ(TermBoxText(typed), kept) << typed;
    }
    // The plan of a stored term of 150 years is the box's 100 years.
    PlanRecord r = WorkedExampleRecord();
    r.calculator.term = "150";
    // 100 years of 12 months are 1200. The record still holds "150", so the cut is made when the
    // plan is computed and not only when the box is filled.
    EXPECT_EQ(ComputePlan(r).plan.months, 1200);
}

TEST(PlanRecord, TheScenarioBoxesReadAsTheCalculatorReadsItsBoxes) {
    ScenarioTexts t;
    t.fundAmount = "70";
    t.fundRate = "2.6abc";
    t.lpr = "4.65,4.30";  // kept while LPR pricing is off, and not used
    t.spread = "-30";
    ScenarioSetup setup = SetUpScenario(t);
    // The box is in units of 10000 yuan, so "70" is 700000. Below, "2.6abc" gives 2.6 because the
    // number at the start of the text counts and the rest is ignored.
    EXPECT_EQ(setup.scenario.fundAmount, 700000);
    EXPECT_EQ(setup.scenario.fundRatePercent, 2.6);
    EXPECT_TRUE(setup.scenario.lpr.lprPercent.empty());
    EXPECT_EQ(setup.problem, "");

    t.fundAmount = "七十";
    t.lprPriced = true;
    setup = SetUpScenario(t);
    // A text without a number counts as 0 and is no fault in itself. The LPR list further down is
    // stricter: an empty entry between two commas is a problem.
    EXPECT_EQ(setup.scenario.fundAmount, 0);
    EXPECT_EQ(setup.scenario.lpr.lprPercent, (std::vector<double>{4.65, 4.30}));
    EXPECT_EQ(setup.scenario.lpr.spreadBasisPoints, -30);
    EXPECT_EQ(setup.scenario.lpr.firstRepricingMonth, 13);  // a blank box
    t.reprice = " 25";
    EXPECT_EQ(SetUpScenario(t).scenario.lpr.firstRepricingMonth, 25);

    t.lpr = "4.65,,3.95";
    setup = SetUpScenario(t);
    EXPECT_EQ(setup.problem, "LPR 应为以逗号分隔的年利率, 如 4.2,3.95");
    // ComputePlan must pass on the problem found while reading the boxes in the same words,
    // although the calculator's part of this record is good.
    EXPECT_EQ(ComputePlan(PlanRecord{"", "", WorkedExampleRecord().calculator, t, {}}).problem, setup.problem);
}

TEST(PlanRecord, EventsByDateLeaveTheirMonthToTheDate) {
    ScenarioTexts t;
    t.prepayments = {PrepaymentOf(7, 100000), PrepaymentOf(12, 50000)};
    t.prepaymentDates = {Day(2028, 6, 20)};
    const ScenarioSetup setup = SetUpScenario(t);
    // The dated event loses its month 7 and gets 0, since the date is to place it. The second
    // prepayment has no entry in the shorter list of dates and keeps its month 12.
    EXPECT_EQ(setup.scenario.prepayments[0].month, 0);
    EXPECT_EQ(setup.scenario.prepayments[1].month, 12);
    EXPECT_EQ(setup.scenario.prepaymentDates, (std::vector<std::optional<Date>>{Day(2028, 6, 20)}));

    // A list of dates shorter by events without one is the same scenario.
    ScenarioTexts longer = t;
    longer.prepaymentDates.push_back(std::nullopt);
    EXPECT_EQ(longer, t);
    longer.prepaymentDates.back() = Day(2029, 1, 1);
    EXPECT_NE(longer, t);
    // A dated event's month is not part of it; an event by month's is.
    ScenarioTexts placed = t;
    placed.prepayments[0].month = 18;
    EXPECT_EQ(placed, t);
    placed.prepayments[1].month = 13;
    EXPECT_NE(placed, t);
}

TEST(PlanRecord, TheCommandLinesScenarioFillsTheBoxesThatGiveItBack) {
    LoanScenario s;
    s.fundAmount = 123456.78;
    s.fundRatePercent = 2.6;
    s.lpr = {{4.65, 4.3}, -30, 7};
    // The second prepayment has month 0 because its date, at the same position in the next line,
    // places it. SetUpScenario gives a dated event month 0 too, so the two scenarios can be equal.
    s.prepayments = {PrepaymentOf(12, 100000, PrepaymentFollow::LowerPayment, LoanPart::Fund), WholeBalanceOf(0)};
    s.prepaymentDates = {std::nullopt, Day(2030, 1, 20)};
    s.rateChanges = {{13, 4.9, LoanPart::Commercial}};
    const PlanDates dates{Day(2027, 1, 20), std::nullopt, RepricingDay::Anniversary};
    const ScenarioTexts texts = ScenarioTextsOf(s, dates);
    // 123456.78 yuan divided by 10000, with all its digits. A text rounded to fewer decimals would
    // change the amount when it is read back.
    EXPECT_EQ(texts.fundAmount, "12.345678");
    EXPECT_EQ(texts.fundRate, "2.6");
    EXPECT_TRUE(texts.lprPriced);
    EXPECT_EQ(texts.lpr, "4.65,4.3");
    EXPECT_EQ(texts.spread, "-30");
    EXPECT_EQ(texts.reprice, "7");
    const ScenarioSetup back = SetUpScenario(texts);
    // The amount is divided for the text and multiplied again on the way back, which may change
    // the last bit of a double, so it is compared in whole fen. It is then set to the original
    // value so that the other fields can be compared exactly.
    EXPECT_EQ(RoundToFen(back.scenario.fundAmount), RoundToFen(s.fundAmount));
    LoanScenario same = back.scenario;
    same.fundAmount = s.fundAmount;
    EXPECT_EQ(same, s);
    EXPECT_EQ(back.dates, dates);

    // No fund part and no LPR: empty boxes, as the plan window starts.
    const ScenarioTexts plain = ScenarioTextsOf(LoanScenario{});
    EXPECT_EQ(plain, ScenarioTexts{});
}

// The README's figures, worked out from the rules and not from this code.
struct Expected {
    const char* what;
    PlanRecord record;
    // The number of monthly payments until the loan is paid off, which may be fewer than the term
    // when there are prepayments.
    int rows;
    Fen first;
    // Fen are whole numbers, so 250751 is 2507.51 yuan. A value of -1 here or in the interest
    // means that the figure is not checked for this case; no true payment or interest is below 0.
    Fen last;
    Fen interest;
};

// The worked example borrows 350000 yuan at 6 % over 240 months. With equal principal each month
// repays 1458.33, and the first one adds 1750.00 of interest, giving 3208.33. After 239 months
// 1459.13 is left, because the cents cut off add up, so the last payment is that plus 7.30 of
// interest, 1466.43. This is why first and last are checked apart.
TEST(PlanRecord, ComputesThePlansTheReadmeWorksOut) {
    PlanRecord shorten = WorkedExampleRecord();
    shorten.scenario.prepayments = {PrepaymentOf(12, 100000)};
    PlanRecord all = WorkedExampleRecord();
    // Paying the whole balance after month 60 ends the plan there, so it has 60 rows and the last
    // one holds the usual payment and the balance, 299656.03 yuan in all.
    all.scenario.prepayments = {WholeBalanceOf(60)};
    PlanRecord change = WorkedExampleRecord();
    change.scenario.rateChanges = {{13, 4.9, LoanPart::Commercial}};
    PlanRecord combined = MillionRecord("3.05", "30");
    combined.scenario.fundAmount = "70";
    combined.scenario.fundRate = "2.6";
    PlanRecord lpr = MillionRecord("4.9", "30");
    lpr.scenario.lprPriced = true;
    lpr.scenario.lpr = "4.65,4.30,3.95";
    lpr.scenario.spread = "-30";
    PlanRecord dated = MillionRecord("4.9", "30");
    dated.scenario.dates.firstPayment = Day(2027, 1, 20);
    // From 10 December to 20 January is 41 days. At 4.9 % on a million and 360 days a year they
    // cost 5580.56 yuan, and with the usual principal of 1223.94 the first payment is 6804.50. The
    // second, checked below, is back at 5307.27.
    dated.scenario.dates.loanDate = Day(2026, 12, 10);

    // clang-format off
    const std::vector<Expected> cases = {
        {"worked example",          WorkedExampleRecord(),                              240, 250751, 250698, 25180187},
        {"equal principal",         WorkedExampleRecord(RepaymentMethod::EqualPrincipal), 240, 320833, 146643, 21087551},
        {"10 万 after 12, shorten", shorten,                                            144, 250751, 15537,  10872930},
        {"all after 60",            all,                                                60,  250751, 29965603, 9759912},
        {"4.9 % from 13",           change,                                             240, 250751, -1,     20422521},
        {"combined loan",           combined,                                           360, 407530, -1,     52750042 - 6039584},
        {"LPR less 30 bp",          lpr,                                                360, 497812, -1,     -1},
        {"first period by days",    dated,                                              360, 680450, -1,     -1},
    };
    // clang-format on
    for (const Expected& c : cases) {
        const ComputedPlan computed = ComputePlan(c.record);
        // ASSERT and not EXPECT, here and for the row count: front() and back() on a plan without
        // rows would be undefined behaviour, so the test has to stop first.
        ASSERT_EQ(computed.problem, "") << c.what;
        ASSERT_EQ(static_cast<int>(computed.plan.rows.size()), c.rows) << c.what;
        EXPECT_EQ(computed.plan.rows.front().payment, c.first) << c.what;
        if (c.last >= 0) {
            EXPECT_EQ(computed.plan.rows.back().payment, c.last) << c.what;
        }
        if (c.interest >= 0) {
            EXPECT_EQ(computed.plan.totals.interest, c.interest) << c.what;
        }
    }
    const ComputedPlan rates = ComputePlan(change);
    // Rows count from 0, so rows[12] is month 13, the first one at the changed rate.
    EXPECT_EQ(rates.plan.rows[12].payment, 229884);
    const ComputedPlan priced = ComputePlan(lpr);
    // The spread of -30 is taken off each LPR value: 4.65 gives 4.35 % for the first year, 4.30
    // gives 4.00 % from month 13 and 3.95 gives 3.65 % from month 25. The blank repricing box
    // stands for month 13.
    EXPECT_EQ(priced.plan.rows[12].payment, 477923);
    EXPECT_EQ(priced.plan.rows[24].payment, 458979);
    EXPECT_EQ(priced.plan.totals.payments, 165925496);
    const ComputedPlan byDays = ComputePlan(dated);
    EXPECT_EQ(byDays.plan.rows[1].payment, 530727);
    // Payment 1 is on 20 January 2027, so payment 360 comes 359 months later, which is 29 years
    // and 11 months.
    EXPECT_EQ(byDays.calendar.PaymentDate(360), Day(2056, 12, 20));
    EXPECT_EQ(ComputePlan(combined).scenario->fund.rows.front().payment, 280238);
}

TEST(PlanRecord, SaysWhyThereIsNoPlanInThePlanWindowsWords) {
    PlanRecord empty;
    PlanRecord fundTooLarge = WorkedExampleRecord();
    // "36" is 360000 yuan, just above the example's loan of 350000, so the fund part alone is too
    // large.
    fundTooLarge.scenario.fundAmount = "36";
    fundTooLarge.scenario.fundRate = "3";
    PlanRecord loanDateAlone = WorkedExampleRecord();
    loanDateAlone.scenario.dates.loanDate = Day(2026, 12, 10);
    PlanRecord datedWithoutFirst = WorkedExampleRecord();
    // Its month is 0 and only its date places it. Without a first payment date there is no
    // calendar to turn that date into a month, and the message names the event by its kind and its
    // position 0.
    datedWithoutFirst.scenario.prepayments = {PrepaymentOf(0, 1000)};
    datedWithoutFirst.scenario.prepaymentDates = {Day(2028, 1, 1)};
    PlanRecord shortTerm = WorkedExampleRecord();
    shortTerm.calculator.term = "0";

    // clang-format off
    const std::vector<std::pair<PlanRecord, std::string>> cases = {
        {empty,             PlanProblemText(PlanProblem::NoLoan)},
        {shortTerm,         PlanProblemText(PlanProblem::TermTooShort)},
        {fundTooLarge,      ScenarioFaultText({ScenarioProblem::FundExceedsLoan})},
        {loanDateAlone,     DatesFaultText({DatesProblem::LoanDateWithoutFirstPayment})},
        {datedWithoutFirst, DatesFaultText({DatesProblem::EventWithoutFirstPayment, EventKind::Prepayment, 0})},
    };
    // clang-format on
    for (const auto& [record, reason] : cases) {
        const ComputedPlan computed = ComputePlan(record);
        EXPECT_FALSE(computed.HasPlan()) << reason;
        EXPECT_EQ(computed.problem, reason);
        // Guards the table itself: if a text function gave an empty string, the comparison above
        // could pass with no reason shown.
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(computed.plan.rows.empty()) << reason;
    }
}

TEST(PlanRecord, VariantsChangeOneThingAndSaySoInTheirName) {
    PlanRecord current = WorkedExampleRecord();
    current.scenario.prepayments = {PrepaymentOf(12, 100000)};
    current.scenario.prepaymentDates = {std::nullopt};
    current.scenario.rateChanges = {{13, 4.9, LoanPart::Commercial}};

    const PlanRecord principal = WithOtherMethod(current);
    // The record has no name yet, so the variant's name starts with the words for the current
    // plan. A record with a name starts with that name instead, as checked further down.
    EXPECT_EQ(principal.name, "当前方案换成等额本金");
    EXPECT_EQ(principal.calculator.method, RepaymentMethod::EqualPrincipal);
    PlanRecord back = WithOtherMethod(principal);
    EXPECT_EQ(back.name, "当前方案换成等额本金换成等额本息");
    // Each change adds to the name, so switching the method twice restores the calculator but not
    // the name. The name is put back first, so that the comparison is about the rest of the
    // record.
    back.name = current.name;
    EXPECT_EQ(back, current);

    current.name = "30年商贷";
    EXPECT_EQ(WithOtherMethod(current).name, "30年商贷换成等额本金");
    const std::optional<PlanRecord> longer = WithTermChangedBy(current, 5);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->calculator.term, "25");
    EXPECT_EQ(longer->name, "30年商贷年限改为 25 年");
    EXPECT_EQ(ComputePlan(*longer).plan.months, 300);
    EXPECT_EQ(WithTermChangedBy(current, -5)->calculator.term, "15");

    const std::optional<PlanRecord> without = WithoutPrepayments(current);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->name, "30年商贷不提前还款");
    EXPECT_TRUE(without->scenario.prepayments.empty());
    EXPECT_EQ(without->scenario.rateChanges, current.scenario.rateChanges);
    // With no prepayments left to take out there is nothing to vary, so the result is an empty
    // optional and not an equal copy.
    EXPECT_FALSE(WithoutPrepayments(*without));

    // Terms the box does not take give no variant: below a year, above 100.
    // clang-format off
    const std::vector<std::tuple<const char*, int, const char*>> terms = {
        {"96", 5, nullptr}, {"95", 5, "100"}, {"6", -5, "1"}, {"5", -5, nullptr}, {"150", -5, "95"},
        {"150", 5, nullptr}, {"20.5", 5, "25.5"}, {"abc", 5, "5"}, {"20", 0, nullptr}};
    // clang-format on
    for (const auto& [term, years, changed] : terms) {
        PlanRecord r = WorkedExampleRecord();
        r.calculator.term = term;
        // The term is cut as its box cuts it before the years are added: "150" counts as 100, so 5
        // less gives "95" and 5 more gives 105, which is above the limit and has no variant. "abc"
        // counts as 0 and gives "5", and a change of 0 years gives none.
        const std::optional<PlanRecord> variant = WithTermChangedBy(r, years);
        EXPECT_EQ(variant.has_value(), changed != nullptr) << term << " " << years;
        // Both are tested because a failed check above does not stop the loop: reading an empty
        // variant or comparing with a null text would end the whole test run.
        if (variant && changed) {
            EXPECT_EQ(variant->calculator.term, changed) << term << " " << years;
        }
    }
}

TEST(PlanRecord, TheFundBoxTextOfAnAmountInYuan) {
    EXPECT_EQ(WanText(700000), "70");
    EXPECT_EQ(WanText(123456.78), "12.345678");
    // An amount of 0 gives "0" here, while ScenarioTextsOf leaves the box empty when there is no
    // fund part, so that choice is made there and not in this function.
    EXPECT_EQ(WanText(0), "0");
    EXPECT_EQ(ParseNumber(WanText(123456.78)) * kYuanPerWan, 123456.78);
}

}  // namespace
}  // namespace loan

// The plan window's scenario section as data: its boxes' texts, the event
// list and editor, what the editor refuses, the chart's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_text.h"
#include "window/plan_scenario.h"

namespace {

using loan::LoanPart;
using loan::PrepaymentFollow;
using Row = std::array<std::string, kEventColumns>;

TEST(PlanScenario, BoxesGiveTheScenarioAmountsInWan) {
    ScenarioInputs in;
    in.fundAmount = "10.5";
    in.fundRate = "2.85";
    in.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    // Starts with a text so that the check below proves a good scenario clears the problem and
    // does not merely leave it alone.
    std::string problem = "left over";
    loan::LoanScenario s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "");
    // The box counts in units of 10000 yuan, so 10.5 gives 105000.
    EXPECT_EQ(s.fundAmount, 105000);
    EXPECT_EQ(s.fundRatePercent, 2.85);
    EXPECT_EQ(s.prepayments, in.prepayments);
    EXPECT_TRUE(s.lpr.lprPercent.empty()) << "LPR unticked: the calculator's rate";

    // Texts that are not numbers count as 0, as in the calculator's boxes.
    in.fundAmount = "abc";
    // The problem pointer may be null when the caller doesn't want the message.
    EXPECT_EQ(ScenarioFromInputs(in, nullptr).fundAmount, 0);

    in.lprPriced = true;
    in.lpr = "4.65, 4.30";
    in.spread = "-30";
    s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.lpr, (loan::LprPricing{{4.65, 4.3}, -30, 13})) << "repriced from the 13th month unless given";
    in.reprice = "7";
    EXPECT_EQ(ScenarioFromInputs(in, nullptr).lpr.firstRepricingMonth, 7);
    // The doubled comma leaves an empty price between 4.65 and 4.3. The whole list is then dropped
    // rather than the readable prices being kept, and the problem says what form is expected.
    in.lpr = "4.65,,4.3";
    s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "LPR 应为以逗号分隔的年利率, 如 4.2,3.95");
    EXPECT_TRUE(s.lpr.lprPercent.empty());
}

TEST(PlanScenario, EventListByMonthAndTheEditorBothWays) {
    ScenarioInputs in;
    // Added out of order on purpose, month 60 before month 12, since adding has to keep the list
    // sorted by month. The value returned is the position the new event took: the month-12
    // prepayment of 10000 goes after the one already there, at 1, and pushes month 60 to 2.
    AddPrepayment(in, {60, 0, true, PrepaymentFollow::ShortenTerm, LoanPart::Fund});
    AddPrepayment(in, {12, 105000, false, PrepaymentFollow::LowerPayment, {}});
    EXPECT_EQ(AddPrepayment(in, {12, 10000, false, PrepaymentFollow::ShortenTerm, LoanPart::Commercial}), 1)
        << "after the month's other prepayment";
    AddRateChange(in, {12, 4.9, LoanPart::Commercial});
    AddRateChange(in, {25, 2.6, LoanPart::Fund});
    // The rows merge two separate lists by month. Within month 12 the rate change comes first,
    // then the prepayments in the order they were added.
    const std::vector<EventRow> rows = EventRows(in);
    ASSERT_EQ(rows.size(), 5u);
    // clang-format off
    const Row expected[] = {
        {"12", "利率调整", "4.9 %",    "",         "商业贷款"},
        {"12", "提前还款", "10.5 万元", "减少月供", "先还商贷"},
        {"12", "提前还款", "1 万元",    "缩短年限", "商业贷款"},
        {"25", "利率调整", "2.6 %",    "",         "公积金贷款"},
        {"60", "提前还款", "全部",      "一次还清", "公积金贷款"},
    };
    // clang-format on
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].texts, expected[r]) << r;
    }
    EXPECT_TRUE(rows[0].rateChange);
    // index counts within the event's own list and not in the merged rows: row 2 is prepayment 1.
    // rateChange tells which of the two lists it refers to.
    EXPECT_EQ(rows[2].index, 1);

    // Loading an event into the editor and reading it back must give the same event, otherwise
    // opening one and confirming it unchanged would alter the plan.
    for (const loan::Prepayment& p : in.prepayments) {
        EXPECT_EQ(EventFromEditor(EditorFor(p), 240).prepayment, p) << p.month;
    }
    for (const loan::RateChange& c : in.rateChanges) {
        EXPECT_EQ(EventFromEditor(EditorFor(c), 240).rateChange, c) << c.month;
    }
    // The two numbers are the choices of way and part. Way 0 shortens the term and way 1 lowers
    // the payment.
    EXPECT_EQ(EditorFor(in.prepayments[0]), (EditorTexts{EditorKind::Prepayment, "12", "10.5", 1, 0}));
    // Part choices depend on the kind: the fund is 1 for a rate change but 2 for a prepayment,
    // whose choice 0 names no part.
    EXPECT_EQ(EditorFor(in.rateChanges[1]), (EditorTexts{EditorKind::RateChange, "25", "2.6", 0, 1}));
    EXPECT_EQ(EditorPartNames(EditorKind::RateChange).size(), 2u) << "a rate change names its part";
    EXPECT_EQ(EventFromEditor({EditorKind::Prepayment, " 12 ", " 3 ", 0, 2}, 240).prepayment,
              (loan::Prepayment{12, 30000, false, PrepaymentFollow::ShortenTerm, LoanPart::Fund}))
        << "blanks around the texts";
    // Repaying the whole balance is stored with amount 0 and ShortenTerm, whatever the editor's
    // amount box holds.
    EXPECT_EQ(EventFromEditor({EditorKind::Prepayment, "60", "", kWholeBalanceWay, 0}, 240).prepayment,
              (loan::Prepayment{60, 0, true, PrepaymentFollow::ShortenTerm, {}}))
        << "一次还清 needs no amount";
    EXPECT_STREQ(EditorValueLabel(EditorKind::Prepayment), "金额(万元)(&U)");
    EXPECT_STREQ(EditorValueLabel(EditorKind::RateChange), "利率(%)(&U)");
}

// The editor refuses what would empty the plan or change it unseen, and says why.
TEST(PlanScenario, TheEditorRefusesAMonthOutsideThePlanAndAValueThatIsNotANumber) {
    // An empty refusal means that the event must be taken.
    struct Case {
        EditorTexts editor;
        int planMonths;
        const char* refusal;
    };
    using K = EditorKind;
    // clang-format off
    const Case kCases[] = {
        {{K::Prepayment, "0", "5", 0, 0}, 240, "月份应为 1 至 240 的整数"},
        {{K::Prepayment, "241", "5", 0, 0}, 240, "月份应为 1 至 240 的整数"},
        {{K::Prepayment, "", "5", 0, 0}, 240, "月份应为 1 至 240 的整数"},
        {{K::Prepayment, "12a", "5", 0, 0}, 240, "月份应为 1 至 240 的整数"},
        {{K::Prepayment, "-3", "5", 0, 0}, 240, "月份应为 1 至 240 的整数"},
        {{K::RateChange, "1200", "4.9", 0, 0}, 1200, ""},
        {{K::Prepayment, "12", "", 0, 0}, 240, "请填写金额"},
        {{K::Prepayment, "12", "  ", 1, 0}, 240, "请填写金额"},
        {{K::RateChange, "12", "", 0, 0}, 240, "请填写利率"},
        {{K::Prepayment, "12", "5万", 0, 0}, 240, "金额应为数字"},
        {{K::Prepayment, "12", "abc", 0, 0}, 240, "金额应为数字"},
        {{K::RateChange, "12", "4,9", 0, 0}, 240, "利率应为数字"},
        {{K::Prepayment, "12", "-5", 0, 0}, 240, "金额不能为负数"},
        {{K::RateChange, "12", "-0.5", 0, 0}, 240, "利率不能为负数"},
        {{K::Prepayment, "12", "1e-300", 0, 0}, 240, "金额的位数过多"},
        {{K::Prepayment, "12", "1e300", 0, 0}, 240, "金额的位数过多"},
        {{K::Prepayment, "12", "5", 0, 0}, 0, "没有还款计划, 无法添加调整"},
        {{K::Prepayment, "12", "0", 0, 0}, 240, ""},
        {{K::Prepayment, "12", "1e3", 0, 0}, 240, ""},
        {{K::Prepayment, "12", "abc", kWholeBalanceWay, 0}, 240, ""},
    };
    // clang-format on
    for (const Case& c : kCases) {
        const EditorEvent e = EventFromEditor(c.editor, c.planMonths);
        // The upper limit is the plan's own length, so month 1200 is good in a plan of 1200
        // months, and a plan without months gets a message of its own. An amount of 0 and the form
        // 1e3 are taken, while 1e-300 and 1e300 are refused for their digits. With the whole
        // balance chosen the amount is not read at all, so even "abc" passes.
        EXPECT_EQ(e.refusal, c.refusal) << c.editor.month << " / " << c.editor.value;
        // An event and a refusal exclude each other: the caller gets one or the other, never both
        // or neither.
        const bool taken = e.prepayment.has_value() || e.rateChange.has_value();
        EXPECT_EQ(taken, e.refusal.empty()) << c.editor.month << " / " << c.editor.value;
    }
}

TEST(PlanScenario, TheChartMarksEachMonthOfAnEventOnce) {
    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    // The second prepayment, in month 300, lies beyond the plan's 240 months and must leave no
    // mark.
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                     {300, 1000, false, PrepaymentFollow::ShortenTerm, {}}};
    // Both parts change their rate in month 61, which has to give a single mark.
    s.rateChanges = {{1, 5.5, LoanPart::Commercial}, {61, 4.9, LoanPart::Commercial}, {61, 3.0, LoanPart::Fund}};
    const loan::ScenarioPlan plan =
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    // The marks mean something only for a scenario that could be computed, so the test stops here
    // if it was refused. An event after the plan's end is not a fault.
    ASSERT_EQ(plan.fault.problem, loan::ScenarioProblem::None);
    // One mark a month and kind; the first month's rate is where the loan starts.
    EXPECT_EQ(ScenarioChartMarks(plan), (std::vector<PlanChartMark>{{12, PlanChartMark::Kind::Prepayment},
                                                                    {61, PlanChartMark::Kind::RateChange}}));
}

}  // namespace

// The plan window's scenario section as data: its boxes' texts, what they
// store, the event list and editor, the extra columns, the marks, the heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_text.h"
#include "window/plan_scenario.h"
#include "window/plan_text.h"

namespace {

using loan::LoanPart;
using loan::PrepaymentFollow;
using Row = std::array<std::string, kEventColumns>;

TEST(PlanScenario, BoxesGiveTheScenarioAmountsInWan) {
    ScenarioInputs in;
    in.fundAmount = "10.5";
    in.fundRate = "2.85";
    in.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    std::string problem = "left over";
    loan::LoanScenario s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.fundAmount, 105000);
    EXPECT_EQ(s.fundRatePercent, 2.85);
    EXPECT_EQ(s.prepayments, in.prepayments);
    EXPECT_TRUE(s.lpr.lprPercent.empty()) << "LPR unticked: the calculator's rate";

    // Texts that are not numbers count as 0, as in the calculator's boxes.
    in.fundAmount = "abc";
    EXPECT_EQ(ScenarioFromInputs(in, nullptr).fundAmount, 0);

    in.lprPriced = true;
    in.lpr = "4.65, 4.30";
    in.spread = "-30";
    s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.lpr, (loan::LprPricing{{4.65, 4.3}, -30, 13})) << "repriced from the 13th month unless given";
    in.reprice = "7";
    EXPECT_EQ(ScenarioFromInputs(in, nullptr).lpr.firstRepricingMonth, 7);
    in.lpr = "4.65,,4.3";
    s = ScenarioFromInputs(in, &problem);
    EXPECT_EQ(problem, "LPR 应为以逗号分隔的年利率, 如 4.2,3.95");
    EXPECT_TRUE(s.lpr.lprPercent.empty());
}

TEST(PlanScenario, StoredTextsReadBackAndMissingValuesAreEmpty) {
    ScenarioInputs in;
    in.fundAmount = "10";
    in.fundRate = "2.85";
    in.lprPriced = true;
    in.lpr = "4.2,3.95";
    in.spread = "-20";
    in.reprice = "13";
    in.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                      {60, 0, true, PrepaymentFollow::ShortenTerm, LoanPart::Fund}};
    in.rateChanges = {{13, 4.9, LoanPart::Commercial}};
    const std::array<std::string, 8> texts = StoredScenarioTexts(in);
    EXPECT_EQ(texts, (std::array<std::string, 8>{"10", "2.85", "1", "4.2,3.95", "-20", "13",
                                                 "12:50000:lower;60:all:shorten:fund", "13:4.9:commercial"}));
    EXPECT_EQ(ScenarioInputsFromStored(texts, "@Error@"), in);

    std::array<std::string, 8> missing;
    missing.fill("@Error@");
    EXPECT_EQ(ScenarioInputsFromStored(missing, "@Error@"), ScenarioInputs{});
    missing[6] = "12:50000:lower;garbage";
    EXPECT_EQ(ScenarioInputsFromStored(missing, "@Error@").prepayments.size(), 1u);
}

TEST(PlanScenario, EventListByMonthAndTheEditorBothWays) {
    ScenarioInputs in;
    AddPrepayment(in, {60, 0, true, PrepaymentFollow::ShortenTerm, LoanPart::Fund});
    AddPrepayment(in, {12, 105000, false, PrepaymentFollow::LowerPayment, {}});
    EXPECT_EQ(AddPrepayment(in, {12, 10000, false, PrepaymentFollow::ShortenTerm, LoanPart::Commercial}), 1)
        << "after the month's other prepayment";
    AddRateChange(in, {12, 4.9, LoanPart::Commercial});
    AddRateChange(in, {25, 2.6, LoanPart::Fund});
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
    EXPECT_EQ(rows[2].index, 1);

    for (const loan::Prepayment& p : in.prepayments) {
        EXPECT_EQ(PrepaymentFromEditor(EditorFor(p)), p) << p.month;
    }
    for (const loan::RateChange& c : in.rateChanges) {
        EXPECT_EQ(RateChangeFromEditor(EditorFor(c)), c) << c.month;
    }
    EXPECT_EQ(EditorFor(in.prepayments[0]), (EditorTexts{EditorKind::Prepayment, "12", "10.5", 1, 0}));
    EXPECT_EQ(EditorFor(in.rateChanges[1]), (EditorTexts{EditorKind::RateChange, "25", "2.6", 0, 1}));
    EXPECT_EQ(EditorPartNames(EditorKind::RateChange).size(), 2u) << "a rate change names its part";
    // What the editor holds is read as the calculator reads its boxes.
    const loan::Prepayment typed = PrepaymentFromEditor({EditorKind::Prepayment, "x", "3万", 0, 2});
    EXPECT_EQ(typed, (loan::Prepayment{0, 30000, false, PrepaymentFollow::ShortenTerm, LoanPart::Fund}));
}

TEST(PlanScenario, ColumnsMarksAndHeadingOfACombinedLoan) {
    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                     {300, 1000, false, PrepaymentFollow::ShortenTerm, {}}};
    s.rateChanges = {{1, 5.5, LoanPart::Commercial}, {61, 4.9, LoanPart::Commercial}, {61, 3.0, LoanPart::Fund}};
    const loan::ScenarioPlan plan =
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    ASSERT_EQ(plan.fault.problem, loan::ScenarioProblem::None);

    EXPECT_EQ(ScenarioColumns(plan, s),
              (std::vector<ScenarioColumn>{ScenarioColumn::Prepaid, ScenarioColumn::CommercialPayment,
                                           ScenarioColumn::FundPayment}));
    EXPECT_STREQ(ScenarioColumnHeading(ScenarioColumn::FundPayment), "公积金月供(元)");
    EXPECT_EQ(ScenarioCellText(plan, 11, ScenarioColumn::Prepaid), "5,0000.00");
    EXPECT_EQ(ScenarioCellText(plan, 10, ScenarioColumn::Prepaid), "") << "no prepayment that month";
    EXPECT_EQ(ScenarioCellText(plan, 0, ScenarioColumn::CommercialPayment),
              loan::FenAmountText(plan.commercial.rows[0].payment));
    EXPECT_EQ(ScenarioCellText(plan, 0, ScenarioColumn::FundPayment), loan::FenAmountText(plan.fund.rows[0].payment));
    EXPECT_EQ(ScenarioCellText(plan, 5000, ScenarioColumn::FundPayment), "");

    // One mark a month and kind; the first month's rate is where the loan starts.
    EXPECT_EQ(ScenarioChartMarks(plan), (std::vector<PlanChartMark>{{12, PlanChartMark::Kind::Prepayment},
                                                                    {61, PlanChartMark::Kind::RateChange}}));

    const std::string heading = ScenarioHeadingText(plan, "");
    const loan::ScenarioComparison& c = plan.comparison;
    EXPECT_EQ(
        heading,
        "贷款金额: 35,0000.00 元 (商贷 25,0000.00 元, 公积金 10,0000.00 元)    年利率: 商贷 5.5 %, 公积金 2.85 %\n"
        "还款方式: 等额本息    期限: 20 年 (240 期)    首月还款: " +
            loan::FenAmountText(plan.combined.rows.front().payment) +
            " 元    末月还款: " + loan::FenAmountText(plan.combined.rows.back().payment) + " 元\n" +
            "还款总额: " + loan::FenAmountText(c.scenario.payments) +
            " 元    支付利息: " + loan::FenAmountText(c.scenario.interest) + " 元 (占还款总额 " +
            loan::FormatFixed(
                100.0 * static_cast<double>(c.scenario.interest) / static_cast<double>(c.scenario.payments), 2) +
            " %)\n比原计划 (利息 25,1801.87 元, 240 期): 节省利息 " + loan::FenAmountText(c.interestSaved) +
            " 元    1 项调整未计入");

    // What cannot be computed says why; the boxes' own problem first.
    loan::LoanScenario bad = s;
    bad.fundAmount = 400000;
    const loan::ScenarioPlan none =
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, bad);
    EXPECT_EQ(ScenarioHeadingText(none, ""), "无法列出还款计划: 公积金贷款金额超过需要贷款");
    EXPECT_EQ(ScenarioHeadingText(plan, "LPR 应为以逗号分隔的年利率, 如 4.2,3.95"),
              "无法列出还款计划: LPR 应为以逗号分隔的年利率, 如 4.2,3.95");
    EXPECT_TRUE(ScenarioColumns(none, bad).empty());
}

}  // namespace

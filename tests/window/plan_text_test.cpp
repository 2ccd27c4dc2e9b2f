// The plan window's texts: its heading, plain and under a scenario, and the
// table for a spreadsheet, from plans the core computes.
#include "window/plan_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/amount_text.h"
#include "core/plan_table.h"
#include "core/scenario_effects.h"

namespace {

using loan::LoanPart;
using loan::PrepaymentFollow;
using loan::RepaymentMethod;

// A part that is zero is left out: 240 months name only years, 8 only months, and 246 = 20 × 12 +
// 6 names both.
TEST(PlanText, TermAndRateReadAsTyped) {
    struct Term {
        int months;
        const char* text;
    };
    // clang-format off
    constexpr Term kTerms[] = {
        {240, "20 年 (240 期)"},
        {246, "20 年 6 个月 (246 期)"},
        {8, "8 个月 (8 期)"},
        {1212, "101 年 (1212 期)"},
    };
    // clang-format on
    for (const Term& t : kTerms) {
        EXPECT_EQ(PlanTermText(t.months), t.text);
    }
    struct Rate {
        double percent;
        const char* text;
    };
    // Trailing zeros and a bare decimal point are not shown, and 4.16666 is rounded to four
    // decimals.
    constexpr Rate kRates[] = {{6, "6"}, {4.9, "4.9"}, {3.25, "3.25"}, {0, "0"}, {4.16666, "4.1667"}};
    for (const Rate& r : kRates) {
        EXPECT_EQ(PlanRateText(r.percent), r.text);
    }
}

// Interest as a percentage of all payments. Both are cast before dividing so that the fraction is
// kept: 251801.87 of 601801.87 gives 41.84. The payments must not be zero, so this suits only
// plans that have rows.
std::string Share(const loan::PlanTotals& t) {
    return loan::FormatFixed(100.0 * static_cast<double>(t.interest) / static_cast<double>(t.payments), 2);
}

TEST(PlanText, HeadingOfTheWorkedExampleForBothMethods) {
    const loan::RepaymentPlan installment =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    ASSERT_EQ(installment.rows.size(), 240u);
    // Amounts are grouped by four digits, not three. The figures can be checked by hand: 239 ×
    // 2507.51 + 2506.98 = 601801.87, and taking off the 350000 borrowed leaves 251801.87. The last
    // month differs because it takes up the rounding of the others.
    EXPECT_EQ(PlanHeadingText(installment),
              "贷款金额: 35,0000.00 元    还款方式: 等额本息    年利率: 6 %\n"
              "期限: 20 年 (240 期)\n"
              "每月还款: 2507.51 元 (末月 2506.98 元)\n"
              "还款总额: 60,1801.87 元    支付利息: 25,1801.87 元 (占还款总额 " +
                  Share(installment.totals) + " %)");

    const loan::RepaymentPlan principal = loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 350000, 6, 20);
    const std::string second = PlanHeadingText(principal);
    EXPECT_NE(second.find("还款方式: 等额本金"), std::string::npos) << second;
    // First month: 1458.33 principal + 1750.00 interest; each month 1458.33 × 0.5 % less interest.
    EXPECT_NE(second.find("\n首月还款: 3208.33 元    每月递减: 7.29 元    末月还款: " +
                          loan::FenAmountText(principal.rows.back().payment) + " 元\n"),
              std::string::npos)
        << second;

    // A plan opened from a comparison row names that row's term.
    const loan::RepaymentPlan row = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 24.6);
    // 24.6 years are 295.2 months, rounded up to 296, which is 24 years and 8 months, while the
    // comparison row is named as 25 years. Passing the row's years as the second argument is what
    // adds that name.
    EXPECT_NE(PlanHeadingText(row, 24.6).find("\n期限: 24 年 8 个月 (296 期), 按对比栏 25 年\n"), std::string::npos)
        << PlanHeadingText(row, 24.6);

    // A loan of 0 has no plan, so the heading is the reason alone, with none of the usual lines.
    const loan::RepaymentPlan none = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20);
    EXPECT_EQ(PlanHeadingText(none), std::string("无法列出还款计划: ") + loan::PlanProblemText(none.problem));
}

// 10 万 of the worked example's 35 万 from the provident fund at 2.85 %, 5 万
// prepaid after month 12 (减少月供, the commercial part first), 4.9 % for
// the commercial part from month 61: each effect on its own line.
TEST(PlanText, ACombinedLoansHeadingTellsEachSavingApart) {
    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    // Month 300 lies past the 240 months of the term, so this prepayment never takes effect; the
    // heading reports it as the one adjustment not counted.
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}},
                     {300, 1000, false, PrepaymentFollow::ShortenTerm, {}}};
    s.rateChanges = {{61, 4.9, LoanPart::Commercial}};
    const auto plan = loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, s);
    const auto effects = loan::ComputeScenarioEffects(RepaymentMethod::EqualInstallment, 350000, 6, 20, s, plan);
    ASSERT_TRUE(effects.fund && effects.events && effects.lowered);
    const loan::RepaymentPlan& c = plan.combined;
    // Figures written out here are checked by value; those taken from the plan are checked only
    // for their place and format. The first payment is the sum of both parts: 1791.08 on 250000 at
    // 6 % and 547.12 on 100000 at 2.85 % make 2338.20. The prepayment in month 12 changes the
    // payment from month 13 on.
    const std::string expected =
        "贷款金额: 35,0000.00 元 (商贷 25,0000.00 元, 公积金 10,0000.00 元)\n"
        "还款方式: 等额本息    年利率: 商贷 首月 6 %、末月 4.9 %, 公积金 2.85 %\n"
        "期限: 20 年 (240 期)\n"
        "首月还款: 2338.20 元    末月还款: " +
        loan::FenAmountText(c.rows.back().payment) + " 元\n" + "还款总额: " + loan::FenAmountText(c.totals.payments) +
        " 元    支付利息: " + loan::FenAmountText(c.totals.interest) + " 元 (占还款总额 " + Share(c.totals) + " %)\n" +
        "公积金贷款: 比全部为商贷节省利息 4,0635.30 元\n" + "提前还款和利率调整: 节省利息 " +
        loan::FenAmountText(effects.events->interestSaved) + " 元    1 项调整未计入\n" + "减少月供后第 13 期起月供 " +
        loan::FenAmountText(effects.lowered->payment) + " 元    商贷第 240 期还清, 公积金第 240 期还清";
    EXPECT_EQ(ScenarioHeadingText(plan, s, effects, ""), expected);
    // The fund part's saving and the events' saving add up to the plan's whole saving, so the two
    // lines never count the same interest twice.
    EXPECT_EQ(effects.events->interestSaved, plan.comparison.interestSaved - effects.fund->interestSaved);

    // What cannot be computed says why; the boxes' own problem first.
    loan::LoanScenario bad = s;
    bad.fundAmount = 400000;
    const auto none = loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, bad);
    EXPECT_EQ(ScenarioHeadingText(none, bad, {}, ""), "无法列出还款计划: 公积金贷款金额超过需要贷款");
    EXPECT_EQ(ScenarioHeadingText(plan, s, effects, "LPR 应为以逗号分隔的年利率, 如 4.2,3.95"),
              "无法列出还款计划: LPR 应为以逗号分隔的年利率, 如 4.2,3.95");
}

TEST(PlanText, AnLprLoansHeadingNamesItsFirstAndLastRateAndWhatThePricingSaves) {
    loan::LoanScenario s;
    // The spread is in hundredths of a percent: 4.65 − 0.30 = 4.35 for the first month and 3.95 −
    // 0.30 = 3.65 for the last. The rate from the middle value, 4.30, is not named in the heading.
    s.lpr = {{4.65, 4.30, 3.95}, -30, 13};
    s.prepayments = {{60, 100000, false, PrepaymentFollow::ShortenTerm, {}}};
    const auto plan = loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 1000000, 4.9, 30, s);
    const auto effects = loan::ComputeScenarioEffects(RepaymentMethod::EqualInstallment, 1000000, 4.9, 30, s, plan);
    ASSERT_TRUE(effects.pricing && effects.events);
    const std::string heading = ScenarioHeadingText(plan, s, effects, "", 30);
    EXPECT_NE(heading.find("\n还款方式: 等额本息    年利率: 首月 4.35 %、末月 3.65 %\n"), std::string::npos) << heading;
    EXPECT_NE(
        heading.find("\n期限: " + PlanTermText(static_cast<int>(plan.combined.rows.size())) + ", 按对比栏 30 年\n"),
        std::string::npos)
        << "the term as the prepayment shortened it: " << heading;
    EXPECT_NE(heading.find("\n按 LPR 定价: 比按年利率 4.9 % 节省利息 " +
                           loan::FenAmountText(effects.pricing->interestSaved) + " 元\n"),
              std::string::npos)
        << heading;
    // With prepayments alone the line is titled 提前还款; the combined loan above, which also has a
    // rate change, gets 提前还款和利率调整.
    EXPECT_NE(heading.find("\n提前还款: 节省利息 " + loan::FenAmountText(effects.events->interestSaved) + " 元, 提前 " +
                           std::to_string(effects.events->monthsSaved) + " 个月还清 (第 " +
                           std::to_string(effects.events->lastMonth) + " 期)"),
              std::string::npos)
        << heading;
    // Without this, the match above would also pass on a line saying that 0 months were saved.
    EXPECT_GT(effects.events->monthsSaved, 0);
    EXPECT_EQ(heading.find("公积金"), std::string::npos) << "no fund part, no line of its";
}

TEST(PlanText, TheTableForASpreadsheetIsTheCommandLinesWithChineseHeadings) {
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    const loan::PlanTable table = loan::MakePlanTable(plan);
    const std::string csv = PlanTableText(table, ',', "\n", false);
    // A find() result of 0 means the text starts with this. Amounts are not grouped here, since a
    // comma inside one would split its cell. Month 1 checks as 2507.51 − 1750.00 = 757.51 and
    // 350000 − 757.51 = 349242.49.
    EXPECT_EQ(csv.find("期数,还款额(元),利息(元),本金(元),剩余本金(元)\n1,2507.51,1750.00,757.51,349242.49\n2,"), 0u);
    const std::string last = "240," + loan::FenText(plan.rows.back().payment) + "," +
                             loan::FenText(plan.rows.back().interest) + "," +
                             loan::FenText(plan.rows.back().principal) + ",0.00\n";
    EXPECT_EQ(csv.substr(csv.size() - last.size()), last) << "no totals line";

    const std::string clip = PlanTableText(table, '\t', "\r\n", true);
    EXPECT_EQ(clip.find("期数\t还款额(元)\t利息(元)\t本金(元)\t剩余本金(元)\r\n1\t2507.51\t"), 0u);
    // Balances have no total, so the line ends with an empty cell after its last tab. The
    // principal column adds up to the amount borrowed.
    const std::string totals = "合计\t" + loan::FenText(plan.totals.payments) + "\t" +
                               loan::FenText(plan.totals.interest) + "\t350000.00\t\r\n";
    EXPECT_EQ(clip.substr(clip.size() - totals.size()), totals);

    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    s.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    const loan::PlanTable parts =
        loan::MakePlanTable(loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, s));
    const std::string heading = PlanTableText(parts, ',', "\n", false);
    // Five columns for the whole loan, one for the prepaid amount and four for each part make 14.
    EXPECT_EQ(heading.substr(0, heading.find('\n')),
              "期数,还款额(元),利息(元),本金(元),剩余本金(元),其中提前还款(元),商贷还款额(元),商贷利息(元),"
              "商贷本金(元),商贷剩余本金(元),公积金还款额(元),公积金利息(元),公积金本金(元),公积金剩余本金(元)");

    const loan::PlanTable empty =
        loan::MakePlanTable(loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20));
    // The totals are asked for, yet a table without rows gives its heading line and nothing else.
    EXPECT_EQ(PlanTableText(empty, ',', "\n", true), "期数,还款额(元),利息(元),本金(元),剩余本金(元)\n");
}

}  // namespace

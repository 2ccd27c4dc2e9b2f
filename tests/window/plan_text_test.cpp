// The plan window's texts and layout, from plans the core computes.
#include <gtest/gtest.h>

#include <string>

#include "window/plan_dlg.h"
#include "window/plan_text.h"

namespace {

using loan::RepaymentMethod;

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
    constexpr Rate kRates[] = {{6, "6"}, {4.9, "4.9"}, {3.25, "3.25"}, {0, "0"}, {4.16666, "4.1667"}};
    for (const Rate& r : kRates) {
        EXPECT_EQ(PlanRateText(r.percent), r.text);
    }
}

TEST(PlanText, HeadingOfTheWorkedExampleForBothMethods) {
    const loan::RepaymentPlan installment =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    ASSERT_EQ(installment.rows.size(), 240u);
    const std::string totals = "还款总额: " + loan::FenAmountText(installment.totals.payments) +
                               " 元    支付利息: " + loan::FenAmountText(installment.totals.interest) +
                               " 元 (占还款总额 ";
    const std::string heading = PlanHeadingText(installment);
    EXPECT_EQ(heading.find("贷款金额: 35,0000.00 元    还款方式: 等额本息    年利率: 6 %    期限: 20 年 (240 期)\n"
                           "每月还款: 2507.51 元"),
              0u)
        << heading;
    EXPECT_NE(heading.find("\n" + totals), std::string::npos) << heading;

    const loan::RepaymentPlan principal = loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 350000, 6, 20);
    const std::string second = PlanHeadingText(principal);
    // First month: 1458.33 principal + 1750.00 interest; each month 1458.33 × 0.5 % less interest.
    EXPECT_NE(second.find("还款方式: 等额本金"), std::string::npos) << second;
    EXPECT_NE(second.find("\n首月还款: 3208.33 元    每月递减: 7.29 元    末月还款: " +
                          loan::FenAmountText(principal.rows.back().payment) + " 元\n"),
              std::string::npos)
        << second;

    const loan::RepaymentPlan none = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20);
    EXPECT_EQ(PlanHeadingText(none), std::string("无法列出还款计划: ") + loan::PlanProblemText(none.problem));
}

TEST(PlanText, TableForASpreadsheetAddsUpAndUsesPlainNumbers) {
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20);
    const std::string csv = PlanTableText(plan, ',');
    EXPECT_EQ(csv.find("期数,月供(元),本金(元),利息(元),剩余本金(元)\r\n1,2507.51,757.51,1750.00,349242.49\r\n2,"), 0u);
    const std::string last = "240," + loan::FenText(plan.rows.back().payment) + "," +
                             loan::FenText(plan.rows.back().principal) + "," +
                             loan::FenText(plan.rows.back().interest) + ",0.00\r\n";
    const std::string totals =
        "合计," + loan::FenText(plan.totals.payments) + ",350000.00," + loan::FenText(plan.totals.interest) + ",\r\n";
    EXPECT_EQ(csv.substr(csv.size() - last.size() - totals.size()), last + totals);
    size_t lines = 0;
    for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 242u);
    EXPECT_EQ(PlanTableText(plan, '\t').find("期数\t月供(元)\t本金(元)\t利息(元)\t剩余本金(元)\r\n1\t2507.51\t"), 0u);

    const loan::RepaymentPlan empty = loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 0, 6, 20);
    EXPECT_EQ(PlanTableText(empty, ','), "期数,月供(元),本金(元),利息(元),剩余本金(元)\r\n");
}

TEST(PlanText, CellsAreTheCalculatorsAmountTexts) {
    const loan::PlanRow row{13, 250751, 80000, 170751, 34000000};
    const char* const kCells[] = {"13", "2507.51", "800.00", "1707.51", "34,0000.00"};
    for (int column = 0; column < kPlanColumns; ++column) {
        EXPECT_EQ(PlanCellText(row, column), kCells[column]) << column;
    }
}

TEST(PlanText, ChartYearsSumTwelveMonthsEachAndKeepAShortLastYear) {
    const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 350000, 6, 20.5);
    ASSERT_EQ(plan.rows.size(), 246u);
    const std::vector<PlanChartYear> years = PlanChartYears(plan);
    ASSERT_EQ(years.size(), 21u);
    double principal = 0;
    loan::Fen firstYearInterest = 0;
    for (int i = 0; i < 12; ++i) {
        firstYearInterest += plan.rows[static_cast<size_t>(i)].interest;
    }
    EXPECT_DOUBLE_EQ(years[0].interest, static_cast<double>(firstYearInterest) / 100);
    EXPECT_DOUBLE_EQ(years[0].balance, static_cast<double>(plan.rows[11].balance) / 100);
    for (const PlanChartYear& y : years) {
        principal += y.principal;
    }
    EXPECT_NEAR(principal, 350000, 1e-6);
    EXPECT_EQ(years.back().balance, 0);
}

TEST(PlanWindowLayout, ListAndChartShareTheSpaceSideBySideOrStacked) {
    const CSize buttons[3] = {CSize(80, 24), CSize(70, 24), CSize(70, 24)};
    for (const CSize client : {CSize(900, 500), CSize(500, 800)}) {
        const PlanWindowLayout l = LayoutPlanWindow(client, 10, 40, 60, 420, buttons);
        const bool wide = client.cx > client.cy;
        EXPECT_EQ(l.heading, CRect(10, 10, client.cx - 10, 50));
        EXPECT_EQ(l.inputs, CRect(10, 50, client.cx - 10, 110)) << "the scenario section under the heading";
        EXPECT_GT(l.list.top, l.inputs.bottom);
        EXPECT_EQ(l.buttons[2].right, client.cx - 10);
        EXPECT_EQ(l.buttons[2].bottom, client.cy - 10);
        EXPECT_LT(l.buttons[0].right, l.buttons[1].left);
        EXPECT_LT(l.buttons[1].right, l.buttons[2].left);
        EXPECT_GT(l.list.top, l.heading.bottom);
        EXPECT_LT(std::max(l.list.bottom, l.chart.bottom), l.buttons[0].top);
        if (wide) {
            EXPECT_EQ(l.list.top, l.chart.top);
            EXPECT_EQ(l.list.Width(), 420) << "as wide as its columns";
            EXPECT_LT(l.list.right, l.chart.left);
            EXPECT_EQ(l.chart.right, client.cx - 10);
        } else {
            EXPECT_EQ(l.list.left, l.chart.left);
            EXPECT_LT(l.list.bottom, l.chart.top);
        }
        EXPECT_GT(l.list.Width() * l.list.Height(), client.cx * client.cy / 4) << "the list takes the space";
    }
}

}  // namespace

#include "cli/plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/output.h"
#include "core/amount_text.h"
#include "tests/cli/worked_example.h"

namespace {

using clitest::WorkedExample;

std::vector<std::string> CsvLines(const cli::Options& options) {
    std::istringstream csv(cli::FormatCsv(cli::RepaymentPlan(cli::Calculate(options).outcome)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The last balance is a rounding residue of either sign.
testing::Matcher<std::string> EndsAtZero(const std::string& prefix) {
    return testing::AnyOf(prefix + "0.00", prefix + "-0.00");
}

TEST(RepaymentPlanCsv, EqualInstallmentWorkedExample) {
    const std::vector<std::string> lines = CsvLines(WorkedExample("20", loan::RepaymentMethod::EqualInstallment));
    ASSERT_EQ(lines.size(), 241u);
    EXPECT_EQ(lines[0], "month,payment,interest,principal,balance");
    EXPECT_EQ(lines[1], "1,2507.51,1750.00,757.51,349242.49");
    EXPECT_THAT(lines[240], EndsAtZero("240,2507.51,12.48,2495.03,"));
}

TEST(RepaymentPlanCsv, EqualPrincipalWorkedExample) {
    const std::vector<std::string> lines = CsvLines(WorkedExample("1", loan::RepaymentMethod::EqualPrincipal));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "month,payment,interest,principal,balance");
    EXPECT_EQ(lines[1], "1,30916.67,1750.00,29166.67,320833.33");
    EXPECT_EQ(lines[2], "2,30770.83,1604.17,29166.67,291666.67");
    EXPECT_THAT(lines[12], EndsAtZero("12,29312.50,145.83,29166.67,"));
}

TEST(RepaymentPlanCsv, NoMonthsGiveTheHeaderAlone) {
    for (const auto method : {loan::RepaymentMethod::EqualInstallment, loan::RepaymentMethod::EqualPrincipal}) {
        for (const char* years : {"0", "", "-3"}) {
            EXPECT_THAT(CsvLines(WorkedExample(years, method)),
                        testing::ElementsAre("month,payment,interest,principal,balance"))
                << years;
        }
    }
}

TEST(RepaymentPlan, EqualInstallmentRepaysTheLoanOverTheLoopsMonths) {
    struct Case {
        const char* years;
        std::size_t months;
    };
    for (const Case c : {Case{"20", 240}, Case{"12.3", 148}, Case{"0.01", 1}, Case{"100", 1200}}) {
        SCOPED_TRACE(c.years);
        const cli::Calculation calc = cli::Calculate(WorkedExample(c.years, loan::RepaymentMethod::EqualInstallment));
        const std::vector<cli::PlanMonth> plan = cli::RepaymentPlan(calc.outcome);
        ASSERT_EQ(plan.size(), c.months);
        double repaid = 0;
        double previous = calc.outcome.amounts.loanAmount;
        for (const cli::PlanMonth& m : plan) {
            EXPECT_EQ(m.payment, calc.outcome.installment->monthlyPayment);
            EXPECT_NEAR(m.interest + m.principal, m.payment, 1e-9);
            EXPECT_LT(m.balance, previous);
            previous = m.balance;
            repaid += m.principal;
        }
        EXPECT_EQ(plan.front().month, 1);
        EXPECT_EQ(plan.back().month, static_cast<int>(c.months));
        EXPECT_NEAR(plan.back().balance, 0, 1e-6);
        EXPECT_NEAR(repaid, calc.outcome.amounts.loanAmount, 1e-6);
    }
}

TEST(RepaymentPlan, EqualPrincipalFollowsTheSchedule) {
    for (const char* years : {"1", "2", "1.05", "100"}) {
        SCOPED_TRACE(years);
        const cli::Calculation calc = cli::Calculate(WorkedExample(years, loan::RepaymentMethod::EqualPrincipal));
        const loan::EqualPrincipalSchedule& schedule = *calc.outcome.schedule;
        const std::vector<cli::PlanMonth> plan = cli::RepaymentPlan(calc.outcome);
        ASSERT_EQ(plan.size(), schedule.payments.size());
        ASSERT_EQ(plan.size(), calc.payments.size());
        double previous = calc.outcome.amounts.loanAmount;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].month, static_cast<int>(i) + 1);
            EXPECT_EQ(plan[i].payment, schedule.payments[i]);
            EXPECT_EQ(plan[i].principal, schedule.principalPart);
            EXPECT_NEAR(plan[i].interest + plan[i].principal, plan[i].payment, 1e-9);
            EXPECT_LT(plan[i].balance, previous);
            previous = plan[i].balance;
        }
    }
    // With a fractional month count every month still repays a full part, so
    // the thirteenth of 12.6 months overpays.
    const cli::Calculation calc = cli::Calculate(WorkedExample("1.05", loan::RepaymentMethod::EqualPrincipal));
    const std::vector<cli::PlanMonth> plan = cli::RepaymentPlan(calc.outcome);
    ASSERT_EQ(plan.size(), 13u);
    EXPECT_EQ(calc.payments.back(), " 13=2,7861.11 元");
    EXPECT_EQ(loan::FormatFixed(plan.back().payment, 2), "27861.11");
    EXPECT_NEAR(plan.back().balance, 350000.0 - 13 * 350000.0 / 12.6, 1e-6);
}

TEST(RepaymentPlan, InstallmentMonthCountEdges) {
    struct Case {
        double months;
        std::size_t rows;
    };
    const Case cases[] = {
        {0, 0},       {-12, 0},       {std::nan(""), 0}, {0.12, 1},    {1, 1},
        {147.6, 148}, {1211.5, 1212}, {1212, 1212},      {1e12, 1212}, {HUGE_VAL, 1212},
    };
    for (const Case& c : cases) {
        loan::InstallmentResult r;
        r.monthlyFactor = 1.005;
        r.months = c.months;
        r.monthlyPayment = 1000;
        EXPECT_EQ(cli::InstallmentPlan(1000, r).size(), c.rows) << c.months;
    }
}

TEST(RepaymentPlan, OneMonthRepaysEverything) {
    loan::InstallmentResult r;
    r.monthlyFactor = 1.005;
    r.months = 0.12;
    r.monthlyPayment = 351750;
    const std::vector<cli::PlanMonth> plan = cli::InstallmentPlan(350000, r);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NEAR(plan[0].interest, 1750, 1e-9);
    EXPECT_NEAR(plan[0].principal, 350000, 1e-9);
    EXPECT_NEAR(plan[0].balance, 0, 1e-9);
}

TEST(RepaymentPlanCsv, NonFiniteAmountsUseTheNumberTexts) {
    const std::vector<cli::PlanMonth> plan = {{1, HUGE_VAL, std::nan(""), -HUGE_VAL, -0.0},
                                              {2, 12345.675, 0.004, 1e21, -1.5}};
    EXPECT_EQ(cli::FormatCsv(plan),
              "month,payment,interest,principal,balance\n"
              "1,inf,nan,-inf,-0.00\n"
              "2," +
                  loan::FormatFixed(12345.675, 2) + ",0.00,1000000000000000000000.00,-1.50\n");
}

}  // namespace

// The repayment plan as loancalc prints it: --csv and the plan of --json.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/output.h"
#include "tests/cli/json_reader.h"
#include "tests/cli/plan_texts.h"
#include "tests/cli/worked_example.h"

namespace {

using clitest::Fen;
using clitest::Fields;
using clitest::WorkedExample;
using testjson::Value;

constexpr const char* kCsvHeading = "month,payment,interest,principal,balance";
constexpr auto kInstallment = loan::RepaymentMethod::EqualInstallment;
constexpr auto kPrincipal = loan::RepaymentMethod::EqualPrincipal;

// Runs the whole path from options to printed text. Index 0 is the heading, so lines[i] is month
// i.
std::vector<std::string> CsvLines(const cli::Options& options) {
    return clitest::Lines(cli::FormatCsv(cli::Calculate(options).plan));
}

TEST(LoancalcCsv, WorkedExamplePlans) {
    struct Case {
        loan::RepaymentMethod method;
        std::size_t line;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {kInstallment, 1,   "1,2507.51,1750.00,757.51,349242.49"},
        {kInstallment, 120, "120,2507.51,1136.16,1371.35,225859.77"},
        {kInstallment, 240, "240,2506.98,12.47,2494.51,0.00"},
        {kPrincipal,   1,   "1,3208.33,1750.00,1458.33,348541.67"},
        {kPrincipal,   240, "240,1466.43,7.30,1459.13,0.00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::vector<std::string> lines = CsvLines(WorkedExample("20", c.method));
        // Twenty years give 240 months plus the heading. This must stop the test on a mismatch,
        // since lines[240] is read below. The last rows show where rounding goes: with equal
        // principal, 239 payments of 1458.33 repay 348540.87, which leaves 1459.13 for month 240.
        ASSERT_EQ(lines.size(), 241u);
        EXPECT_EQ(lines[0], kCsvHeading);
        EXPECT_EQ(lines[c.line], c.text);
    }
}

// What the old plan got wrong: the printed columns must add up to the 分.
TEST(LoancalcCsv, PrintedColumnsAddUpToTheLoan) {
    for (const auto method : {kInstallment, kPrincipal}) {
        for (const char* years : {"20", "12.3", "100", "1", "1e999"}) {
            SCOPED_TRACE(std::string(years) + " years, method " + std::to_string(static_cast<int>(method)));
            const std::vector<std::string> lines = CsvLines(WorkedExample(years, method));
            ASSERT_GT(lines.size(), 1u);
            // The loan of 350000.00 counted in 分, 100 to the yuan. Whole numbers make the sums
            // below exact, which doubles would not.
            std::int64_t owed = 35000000;
            std::int64_t repaid = 0;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::vector<std::string> f = Fields(lines[i]);
                ASSERT_EQ(f.size(), 5u) << lines[i];
                EXPECT_EQ(f[0], std::to_string(i));
                // In month 1 of the 20-year installment plan, 250751 = 175000 + 75751, and the
                // balance is 35000000 - 75751 = 34924249.
                EXPECT_EQ(Fen(f[1]), Fen(f[2]) + Fen(f[3])) << lines[i];
                EXPECT_EQ(Fen(f[4]), owed - Fen(f[3])) << lines[i];
                // Carries on from the printed balance, so one wrong balance is not reported again
                // in every later row.
                owed = Fen(f[4]);
                repaid += Fen(f[3]);
            }
            EXPECT_EQ(owed, 0);
            // Summed apart from the balances, so it still catches a wrong total when owed has
            // followed a misprinted balance.
            EXPECT_EQ(repaid, 35000000);
        }
    }
}

TEST(LoancalcCsv, NoPlanGivesTheHeadingAlone) {
    struct Case {
        const char* price;
        const char* rate;
        const char* years;
        loan::PlanProblem problem;
    };
    // clang-format off
    const Case cases[] = {
        {"5000", "6",  "0",    loan::PlanProblem::TermTooShort},
        {"5000", "6",  "",     loan::PlanProblem::TermTooShort},
        {"5000", "6",  "-3",   loan::PlanProblem::TermTooShort},
        {"5000", "-1", "20",   loan::PlanProblem::NegativeRate},
        {"",     "6",  "20",   loan::PlanProblem::NoLoan},
        {"1e999", "6", "20",   loan::PlanProblem::NotFinite},
    };
    // clang-format on
    for (const auto method : {kInstallment, kPrincipal}) {
        // Each row makes a plan impossible in one way. Note that 1e999 as a price gives NotFinite,
        // while the same text as a term still yields a plan in the test above.
        for (const Case& c : cases) {
            cli::Options options = WorkedExample(c.years, method);
            options.price = c.price;
            options.rate = c.rate;
            const cli::Calculation calc = cli::Calculate(options);
            EXPECT_EQ(calc.plan.problem, c.problem) << c.price << " " << c.rate << " " << c.years;
            // ElementsAre also fixes the number of lines, so a single stray row after the heading
            // fails.
            EXPECT_THAT(CsvLines(options), testing::ElementsAre(kCsvHeading));
        }
    }
}

TEST(LoancalcJson, PlanIsTheCsvPlan) {
    for (const auto method : {kInstallment, kPrincipal}) {
        for (const char* years : {"20", "12.3", "1"}) {
            SCOPED_TRACE(years);
            const cli::Options options = WorkedExample(years, method);
            const Value json = testjson::Parse(cli::FormatJson(cli::Calculate(options)));
            const std::vector<std::string> lines = CsvLines(options);
            const Value& plan = json["plan"];
            // The extra one is the CSV heading. The loop reads lines[i + 1], so a mismatch has to
            // end the test here.
            ASSERT_EQ(plan.items.size() + 1, lines.size());
            std::int64_t payments = 0;
            std::int64_t interest = 0;
            for (std::size_t i = 0; i < plan.items.size(); ++i) {
                const Value& row = plan[i];
                EXPECT_THAT(row.Keys(), testing::ElementsAre("month", "payment", "interest", "principal", "balance"));
                // The reader fills text for strings as well as numbers, so the comparison below
                // would not notice a month written in quotes.
                EXPECT_EQ(row["month"].kind, Value::Kind::Number);
                // Rebuilds the CSV line from the text as written; going through number would lose
                // trailing zeros, as in 1750.00.
                EXPECT_EQ(row["month"].text + "," + row["payment"].text + "," + row["interest"].text + "," +
                              row["principal"].text + "," + row["balance"].text,
                          lines[i + 1]);
                payments += Fen(row["payment"].text);
                interest += Fen(row["interest"].text);
            }
            const Value& totals = json["planTotals"];
            EXPECT_THAT(totals.Keys(), testing::ElementsAre("payments", "interest", "principal"));
            // The totals must equal the sum of the rounded rows, not a separately rounded figure.
            EXPECT_EQ(Fen(totals["payments"].text), payments);
            EXPECT_EQ(Fen(totals["interest"].text), interest);
            EXPECT_EQ(totals["principal"].text, "350000.00");
            EXPECT_EQ(json["planProblem"].kind, Value::Kind::Null);
        }
    }
    // The summary keeps its own arithmetic: the unrounded payment times 240.
    const Value json = testjson::Parse(cli::FormatJson(cli::Calculate(WorkedExample("20", kInstallment))));
    // 239 payments of 2507.51 and a last one of 2506.98 make 601801.87. The unrounded payment,
    // about 2507.508705, times 240 gives the slightly larger figure below, so the two are not
    // meant to agree.
    EXPECT_EQ(json["planTotals"]["payments"].text, "601801.87");
    // The tolerance is half a unit in the sixth decimal, the precision of the expected figure.
    EXPECT_NEAR(json["totalRepaid"].number, 601802.089122, 5e-7);
}

TEST(LoancalcJson, NoPlanSaysWhy) {
    const Value json = testjson::Parse(cli::FormatJson(cli::Calculate(WorkedExample("0", kInstallment))));
    EXPECT_TRUE(json["plan"].items.empty());
    // Empty items alone would also be true of null or a string, so the kind is checked too.
    EXPECT_EQ(json["plan"].kind, Value::Kind::Array);
    EXPECT_EQ(json["planTotals"]["payments"].text, "0.00");
    EXPECT_EQ(json["planProblem"].text, "贷款年限不足一个月");
}

}  // namespace

// The comparison's figures against what loancalc --json prints for the same
// plan: the same core functions give the same 分. Native build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/plan_compare.h"
#include "core/plan_file.h"

namespace loan {
namespace {

// A plan record of a command line, as loancalc's --save would make it.
PlanRecord RecordOf(const cli::Options& o) {
    PlanRecord r;
    // The values go in by position, so their order has to follow the members of the calculator
    // part; two swapped texts could still compile.
    r.calculator = {o.price, o.area, o.basementPrice, o.basementArea, o.basementFinanced,
                    o.down,  o.rate, o.years,         o.method};
    r.scenario = ScenarioTextsOf(o.scenario);
    return r;
}

// Turns a JSON amount such as "2507.51" into 250751 fen. The product with 100 may land just beside
// a whole number, so it is rounded; a bare cast could lose a fen. The text must be ungrouped,
// since stod would stop at a comma and read "35,0000.00" as 35. A JSON value that is not a string
// makes get throw, which fails the test.
Fen FenOf(const nlohmann::json& text) {
    const std::string s = text.get<std::string>();
    return static_cast<Fen>(std::llround(std::stod(s) * 100));
}

// Sends each command line down two paths: straight through Calculate and FormatJson, and as a
// record through a plan file into ComparePlans. Both results are then compared in fen. The cases
// cover both methods, a financed basement, prepayments, rate changes, combined loans and
// repricing.
TEST(PlanComparedWithLoancalc, FiguresAreThoseLoancalcJsonPrints) {
    // clang-format off
    const std::vector<std::vector<std::string_view>> commandLines = {
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20"},
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20", "--method", "principal"},
        {"--price", "5000", "--area", "100", "--basement-price", "3000", "--basement-area", "20", "--basement-financed",
         "--down", "30", "--rate", "4.9", "--years", "150"},
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20", "--prepay", "12:100000"},
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20", "--prepay", "12:100000:lower",
         "--rate-change", "13:4.9"},
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20", "--prepay", "60:all"},
        {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30", "--fund-amount", "700000",
         "--fund-rate", "2.6", "--prepay", "24:400000:lower"},
        {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30", "--fund-amount", "123456.78",
         "--fund-rate", "2.6", "--method", "principal", "--rate-change", "37:3.1:fund"},
        {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30", "--lpr", "4.65,4.30,3.95",
         "--spread-bp", "-30"},
        {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30", "--lpr", "4.65,4.30", "--reprice", "7",
         "--prepay", "100:all:commercial"},
    };
    // clang-format on
    std::vector<PlanRecord> records;
    // Filled in step with records: entry i of both comes from command line i, and the index first
    // + p below relies on that.
    std::vector<nlohmann::json> printed;
    for (const auto& args : commandLines) {
        const cli::CommandLine parsed = cli::ParseCommandLine(args);
        ASSERT_EQ(parsed.action, cli::CommandLine::Action::Run) << parsed.error;
        printed.push_back(nlohmann::json::parse(cli::FormatJson(cli::Calculate(parsed.options))));
        // Through a file, as --save and --plan would take it.
        const PlanFileRead read = ReadPlanFile(WritePlanFile(RecordOf(parsed.options)).bytes);
        // Checked before the record is dereferenced in the next line; a failed read ends the test
        // here.
        ASSERT_EQ(read.error, "");
        records.push_back(*read.record);
    }
    // The records are compared in batches of at most kMaxComparedPlans, and std::min keeps the end
    // of the last batch inside the vector. Figures are indexed within a batch by p, the JSON over
    // the whole list by first + p.
    for (std::size_t first = 0; first < records.size(); first += kMaxComparedPlans) {
        const std::vector<PlanRecord> compared(
            records.begin() + static_cast<std::ptrdiff_t>(first),
            records.begin() + static_cast<std::ptrdiff_t>(std::min(first + kMaxComparedPlans, records.size())));
        const PlanComparison comparison = ComparePlans(compared);
        for (std::size_t p = 0; p < compared.size(); ++p) {
            const nlohmann::json& json = printed[first + p];
            const PlanFigures& f = comparison.figures[p];
            const std::string what = std::to_string(first + p);
            // An assertion rather than an expectation, because the lines below take the first and
            // last row of the plan.
            ASSERT_TRUE(f.hasPlan) << what;
            const nlohmann::json& plan = json["plan"];
            EXPECT_EQ(f.method, json["method"] == "installment" ? RepaymentMethod::EqualInstallment
                                                                : RepaymentMethod::EqualPrincipal)
                << what;
            EXPECT_EQ(f.firstPayment, FenOf(plan.front()["payment"])) << what;
            EXPECT_EQ(f.lastPayment, FenOf(plan.back()["payment"])) << what;
            EXPECT_EQ(f.lastMonth, plan.back()["month"].get<int>()) << what;
            EXPECT_EQ(f.totals.payments, FenOf(json["planTotals"]["payments"])) << what;
            EXPECT_EQ(f.totals.interest, FenOf(json["planTotals"]["interest"])) << what;
            EXPECT_EQ(f.totals.principal, FenOf(json["planTotals"]["principal"])) << what;
            // The highest payment is worked out again from the rows. A row's payment includes any
            // prepayment made that month, so that part is taken off first: 102507.51 with
            // 100000.00 prepaid counts as 2507.51. Rows without a "prepaid" key count as 0.
            Fen highest = 0;
            Fen prepaid = 0;
            for (const nlohmann::json& row : plan) {
                const Fen rowPrepaid = row.contains("prepaid") ? FenOf(row["prepaid"]) : 0;
                highest = std::max(highest, FenOf(row["payment"]) - rowPrepaid);
                prepaid += rowPrepaid;
            }
            EXPECT_EQ(f.highestPayment, highest) << what;
            EXPECT_EQ(f.prepaid, prepaid) << what;
            // With two parts, the commercial loan comes first and the fund loan second. In the
            // other cases the fund loan has to be 0.
            if (json.contains("scenario") && json["scenario"]["parts"].size() == 2) {
                EXPECT_EQ(f.commercialLoan, FenOf(json["scenario"]["parts"][0]["loan"])) << what;
                EXPECT_EQ(f.fundLoan, FenOf(json["scenario"]["parts"][1]["loan"])) << what;
            } else {
                EXPECT_EQ(f.fundLoan, 0) << what;
            }
            // Every row the same, not only the figures.
            ASSERT_EQ(comparison.plans[p].plan.rows.size(), plan.size()) << what;
            // The sizes were asserted equal just above, so r is a valid index into both lists.
            for (std::size_t r = 0; r < plan.size(); ++r) {
                const PlanRow& row = comparison.plans[p].plan.rows[r];
                EXPECT_EQ(row.payment, FenOf(plan[r]["payment"])) << what << " " << r;
                EXPECT_EQ(row.balance, FenOf(plan[r]["balance"])) << what << " " << r;
            }
        }
    }
}

}  // namespace
}  // namespace loan

// A loan scenario on loancalc's command line, and the plan it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/scenario.h"
#include "tests/cli/json_reader.h"
#include "tests/cli/plan_texts.h"
#include "tests/cli/worked_example.h"

namespace {

using clitest::Fen;
using clitest::Fields;
using clitest::Lines;
using clitest::WorkedExample;
using testjson::Value;

// Drives the program from argument list to printed plan. Arguments go through ParseCommandLine
// into Options, Calculate turns those into a Calculation, and the CSV, JSON and text formatters
// print its scenario. The CSV is checked by arithmetic across its own columns, and the JSON is
// then compared with the CSV's text, so a slip in one output shows against the other. Money is
// compared as whole fen through Fen, which keeps the sums exact. The tests share no state; each
// builds its own options.
constexpr auto kInstallment = loan::RepaymentMethod::EqualInstallment;
constexpr auto kShorten = loan::PrepaymentFollow::ShortenTerm;
constexpr auto kLower = loan::PrepaymentFollow::LowerPayment;
constexpr auto kFund = loan::LoanPart::Fund;
constexpr auto kCommercial = loan::LoanPart::Commercial;

// Takes the arguments without a program name. The check is an EXPECT because GoogleTest's ASSERT
// macros need a function returning void, so after a failed parse the caller still gets whatever
// options came back, with the parser's message in the log.
cli::Options Parsed(const std::vector<std::string_view>& args) {
    const cli::CommandLine parsed = cli::ParseCommandLine(args);
    EXPECT_EQ(parsed.action, cli::CommandLine::Action::Run) << parsed.error;
    return parsed.options;
}

// 100 万 (10000 元/m2 x 100 m2, nothing down) at 3.05 % over 30 years.
cli::Options Million(std::vector<std::string_view> scenario) {
    std::vector<std::string_view> args = {"--price", "10000", "--area", "100", "--rate", "3.05", "--years", "30"};
    args.insert(args.end(), scenario.begin(), scenario.end());
    return Parsed(args);
}

TEST(ScenarioOptions, ReadsEveryScenarioOption) {
    // Mixes '--option value' with '--option=value', repeats options that collect into lists in the
    // order given, and passes -30 as a value although it starts with a dash.
    const cli::Options o =
        Parsed({"--fund-amount", "700000", "--fund-rate=2.6", "--prepay", "12:100000", "--prepay=24:50000.5:lower:fund",
                "--prepay", "60:all:commercial", "--rate-change", "13:4.9", "--rate-change", "25:3.1:fund", "--lpr",
                "4.65,4.30", "--spread-bp", "-30", "--reprice", "7"});
    const loan::LoanScenario& s = o.scenario;
    EXPECT_TRUE(o.HasScenario());
    EXPECT_EQ(s.fundAmount, 700000);
    EXPECT_EQ(s.fundRatePercent, 2.6);
    // A prepayment without a third field shortens the term, and one without a part keeps the part
    // empty. For 'all' the amount is 0 and the flag carries the meaning, so the amount can't be
    // read without the flag.
    EXPECT_THAT(s.prepayments, testing::ElementsAre(loan::Prepayment{12, 100000, false, kShorten, {}},
                                                    loan::Prepayment{24, 50000.5, false, kLower, kFund},
                                                    loan::Prepayment{60, 0, true, kShorten, kCommercial}));
    // Unlike a prepayment, a rate change without a part is stored as commercial: 13:4.9 comes back
    // with kCommercial filled in.
    EXPECT_THAT(s.rateChanges,
                testing::ElementsAre(loan::RateChange{13, 4.9, kCommercial}, loan::RateChange{25, 3.1, kFund}));
    EXPECT_EQ(s.lpr, (loan::LprPricing{{4.65, 4.3}, -30, 7}));

    EXPECT_FALSE(Parsed({"--price", "5000", "--json"}).HasScenario());
    // With the LPR alone, the spread is 0 and the first repricing falls in month 13, a year after
    // the first payment.
    EXPECT_EQ(Parsed({"--lpr", "4.2"}).scenario.lpr, (loan::LprPricing{{4.2}, 0, 13}));
}

// Each row gives one faulty command line and the whole message expected for it. 1e999 overflows a
// double, and nan and inf are spellings that standard number parsing accepts, yet all three must
// be refused. The bad spread and repricing rows add a valid --lpr, so that the bad value is
// reported and not an absent --lpr. The last row holds a real line break, which must come out
// escaped to keep the error on one line.
TEST(ScenarioOptions, RejectsMalformedEventsWithOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {{"--prepay", "12"},                "loancalc: bad --prepay '12': expected MONTH:AMOUNT[:shorten|lower][:fund|commercial]"},
        {{"--prepay", "0:100"},             "loancalc: bad --prepay '0:100': the month must be a whole number from 1 to 999999999"},
        {{"--prepay", "12:-5"},             "loancalc: bad --prepay '12:-5': the amount must be a number of 元 from 0, or all"},
        {{"--prepay", "12:1e999"},          "loancalc: bad --prepay '12:1e999': the amount must be a number of 元 from 0, or all"},
        {{"--prepay", "12:5:later"},        "loancalc: bad --prepay '12:5:later': use shorten, lower, fund or commercial after the amount"},
        {{"--prepay", "12:5:lower:shorten"}, "loancalc: bad --prepay '12:5:lower:shorten': shorten or lower, and fund or commercial, may each be given once"},
        {{"--rate-change", "13"},           "loancalc: bad --rate-change '13': expected MONTH:RATE[:fund|commercial]"},
        {{"--rate-change", "13:nan"},       "loancalc: bad --rate-change '13:nan': the rate must be an annual percentage from 0"},
        {{"--rate-change", "13:4:lower"},   "loancalc: bad --rate-change '13:4:lower': use fund or commercial after the rate"},
        {{"--fund-amount", "70万"},         "loancalc: bad --fund-amount '70万': expected an amount of 元 from 0"},
        {{"--fund-amount", "-1", "--fund-rate", "2"}, "loancalc: bad --fund-amount '-1': expected an amount of 元 from 0"},
        {{"--fund-rate", "inf"},            "loancalc: bad --fund-rate 'inf': expected an annual percentage from 0"},
        {{"--lpr", "4.2,,3.9"},             "loancalc: bad --lpr '4.2,,3.9': expected annual percentages from 0, separated by commas"},
        {{"--lpr", "4.2", "--spread-bp", "x"}, "loancalc: bad --spread-bp 'x': expected a number of basis points"},
        {{"--lpr", "4.2", "--reprice", "1"}, "loancalc: bad --reprice '1': expected the month of the first repricing, from 2 to 999999999"},
        {{"--prepay"},                      "loancalc: option '--prepay' needs a value"},
        {{"--fund-amount", "1"},            "loancalc: --fund-amount needs --fund-rate"},
        {{"--fund-rate", "2.6"},            "loancalc: --fund-rate needs --fund-amount"},
        {{"--spread-bp", "-30"},            "loancalc: --spread-bp needs --lpr"},
        {{"--reprice", "13"},               "loancalc: --reprice needs --lpr"},
        {{"--prepay", "12:\n5"},            "loancalc: bad --prepay '12:\\x0a5': the amount must be a number of 元 from 0, or all"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const cli::CommandLine parsed = cli::ParseCommandLine(c.args);
        EXPECT_EQ(parsed.action, cli::CommandLine::Action::Fail);
        EXPECT_EQ(parsed.exitStatus, 2);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(LoancalcScenarioCsv, EveryColumnAddsUpAndIsTheCoresPlan) {
    const cli::Options options = Million({"--fund-amount", "700000", "--fund-rate", "2.6", "--prepay",
                                          "24:400000:lower", "--prepay", "60:50000:fund", "--rate-change", "37:3.5"});
    const cli::Calculation calc = cli::Calculate(options);
    ASSERT_TRUE(calc.scenario);
    const loan::ScenarioPlan& scenario = *calc.scenario;
    const std::vector<std::string> lines = Lines(cli::FormatScenarioCsv(scenario));
    ASSERT_EQ(lines.size(), scenario.combined.rows.size() + 1);
    EXPECT_EQ(lines[0],
              "month,payment,interest,principal,balance,prepaid,commercial_payment,commercial_interest,"
              "commercial_principal,commercial_balance,fund_payment,fund_interest,fund_principal,fund_balance");
    // Month 1 by hand: 300000 x 3.05 % / 12 = 762.50 and 700000 x 2.6 % / 12 = 1516.67, together
    // the combined interest of 2279.17.
    EXPECT_EQ(lines[1],
              "1,4075.30,2279.17,1796.13,998203.87,0.00,1272.92,762.50,510.42,299489.58,2802.38,1516.67,"
              "1285.71,698714.29");
    std::int64_t owed[3] = {100000000, 30000000, 70000000};  // combined, commercial, fund
    std::int64_t prepaid = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 14u) << lines[i];
        EXPECT_EQ(f[0], std::to_string(i));
        for (std::size_t part = 0; part < 3; ++part) {
            // Gives 1, 6 and 10. The combined block has a fifth column, prepaid, so the parts'
            // blocks start one further on than steps of four from 1 would put them.
            const std::size_t at = part == 0 ? 1 : 2 + 4 * part;  // payment, interest, principal, balance
            // Principal includes the money prepaid, so the sum holds in prepayment months too: in
            // month 24, 2182.85 + 401892.45 = 404075.30, of which 400000 is the prepayment.
            EXPECT_EQ(Fen(f[at]), Fen(f[at + 1]) + Fen(f[at + 2])) << lines[i];
            EXPECT_EQ(Fen(f[at + 3]), owed[part] - Fen(f[at + 2])) << lines[i];
            owed[part] = Fen(f[at + 3]);
        }
        for (std::size_t column = 1; column <= 4; ++column) {
            // Payment is f[1] = f[6] + f[10], and balance f[4] = f[9] + f[13]. Prepaid, f[5], has
            // no column per part and is totalled separately.
            EXPECT_EQ(Fen(f[column]), Fen(f[column + 5]) + Fen(f[column + 9])) << lines[i];
        }
        prepaid += Fen(f[5]);
    }
    EXPECT_THAT(owed, testing::Each(0));
    EXPECT_EQ(prepaid, 40000000 + 5000000);
    // The 400000 names no part, so it clears the commercial loan first. Beyond the regular
    // principal of 541.11 that takes 287385.09, and the fund gets the other 112614.91 on top of
    // its regular 1351.34. The rate change in month 37 thus meets a commercial part that already
    // owes nothing.
    EXPECT_EQ(lines[24],
              "24,404075.30,2182.85,401892.45,555746.76,400000.00,288658.01,731.81,287926.20,0.00,"
              "115417.29,1451.04,113966.25,555746.76");
    // With a scenario, the calculation's main plan is the combined one, so output that reads
    // calc.plan shows the scenario's months.
    EXPECT_EQ(calc.plan.rows, scenario.combined.rows);

    // Without a fund part, the prepaid column alone follows the plain columns.
    const cli::Options plain = WorkedExample("20", kInstallment);
    cli::Options prepaying = plain;
    prepaying.scenario.prepayments = {{12, 100000, false, kLower, {}}};
    const std::vector<std::string> one = Lines(cli::FormatScenarioCsv(*cli::Calculate(prepaying).scenario));
    EXPECT_EQ(one[0], "month,payment,interest,principal,balance,prepaid");
    EXPECT_EQ(one[12], "12,102507.51,1707.28,100800.23,240655.69,100000.00");
    // The lower payment starts the month after the prepayment. Interest is 240655.69 x 0.5 % =
    // 1203.28, and the payment drops from 2507.51 to 1771.43 because the smaller debt is still
    // spread over the remaining 228 months.
    EXPECT_EQ(one[13], "13,1771.43,1203.28,568.15,240087.54,0.00");
    EXPECT_EQ(Lines(cli::FormatCsv(cli::Calculate(plain).plan))[13], "13,2507.51,1703.28,804.23,339851.46");
}

TEST(LoancalcScenarioJson, PlanFollowsTheScenarioAndAddsTheComparison) {
    const cli::Options options =
        Million({"--fund-amount", "700000", "--fund-rate", "2.6", "--prepay", "24:400000:lower", "--prepay", "400:1000",
                 "--lpr", "3.45,3.1", "--spread-bp", "-40"});
    const cli::Calculation calc = cli::Calculate(options);
    const Value json = testjson::Parse(cli::FormatJson(calc));
    const std::vector<std::string> csv = Lines(cli::FormatScenarioCsv(*calc.scenario));
    const Value& plan = json["plan"];
    ASSERT_EQ(plan.items.size() + 1, csv.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const Value& row = plan[i];
        EXPECT_THAT(row.Keys(), testing::ElementsAre("month", "payment", "interest", "principal", "balance", "prepaid",
                                                     "commercial", "fund"));
        // Rebuilds the month's CSV line from the JSON texts in the CSV's column order, so the two
        // outputs must agree to the last character, not merely in value.
        std::string line = row["month"].text;
        for (const char* key : {"payment", "interest", "principal", "balance", "prepaid"}) {
            line += "," + row[key].text;
        }
        for (const char* part : {"commercial", "fund"}) {
            for (const char* key : {"payment", "interest", "principal", "balance"}) {
                line += "," + row[part][key].text;
            }
        }
        EXPECT_EQ(line, csv[i + 1]);
    }

    const Value& s = json["scenario"];
    EXPECT_THAT(s.Keys(), testing::ElementsAre("parts", "events", "ignored", "comparison"));
    EXPECT_EQ(s["parts"].items.size(), 2u);
    EXPECT_EQ(s["parts"][0]["part"].text, "commercial");
    EXPECT_EQ(s["parts"][0]["rate"].text, "3.05");
    EXPECT_EQ(s["parts"][1]["loan"].text, "700000.00");
    // The LPR's first value is the commercial rate from the first month, 3.45 % less 40 bp.
    const Value& events = s["events"];
    // Two repricings and one prepayment make four events, because the 400000 reaches both parts
    // and is reported once for each. The prepayment for month 400 is listed under ignored instead.
    ASSERT_EQ(events.items.size(), 4u);
    EXPECT_EQ(events[0]["kind"].text, "repricing");
    EXPECT_EQ(events[0]["rate"].text, "3.05");
    EXPECT_EQ(events[1]["kind"].text, "repricing");
    EXPECT_EQ(events[1]["month"].text, "13");
    EXPECT_EQ(events[1]["rate"].text, "2.7");
    EXPECT_EQ(events[2]["kind"].text, "prepayment");
    EXPECT_EQ(events[2]["part"].text, "commercial");
    EXPECT_EQ(events[3]["part"].text, "fund");
    EXPECT_EQ(Fen(events[2]["repaid"].text) + Fen(events[3]["repaid"].text), 40000000);
    EXPECT_EQ(events[2]["installment"].text, "0.00");
    ASSERT_EQ(s["ignored"].items.size(), 1u);
    EXPECT_EQ(s["ignored"][0]["number"].text, "2");
    EXPECT_EQ(s["ignored"][0]["note"].text, "第 2 笔提前还款（第 400 个月）在贷款还清之后，未计入");

    const Value& c = s["comparison"];
    const loan::ScenarioComparison& expected = calc.scenario->comparison;
    EXPECT_EQ(Fen(c["plainTotals"]["interest"].text), expected.plain.interest);
    // That is 360 payments of about 4243.06: the plain plan is the whole million at 3.05 %, so the
    // comparison also credits the scenario with the fund's lower rate.
    EXPECT_EQ(c["plainTotals"]["payments"].text, "1527500.42");
    EXPECT_EQ(Fen(c["scenarioTotals"]["payments"].text), expected.scenario.payments);
    EXPECT_EQ(json["planTotals"]["payments"].text, c["scenarioTotals"]["payments"].text);
    EXPECT_EQ(Fen(c["interestSaved"].text), expected.interestSaved);
    EXPECT_EQ(c["plainLastMonth"].text, "360");
    // The prepayment lowers the payment and keeps the term, so the fund part still runs to month
    // 360 and no month is saved.
    EXPECT_EQ(c["lastMonth"].text, "360");
    EXPECT_EQ(c["monthsSaved"].text, "0");

    // Without scenario options the JSON is what it was.
    const Value plain = testjson::Parse(cli::FormatJson(cli::Calculate(WorkedExample("20", kInstallment))));
    EXPECT_EQ(plain.Keys().back(), "planProblem");
    EXPECT_THAT(plain["plan"][0].Keys(), testing::ElementsAre("month", "payment", "interest", "principal", "balance"));
}

TEST(LoancalcScenarioText, AccountOfTheScenarioAfterTheTable) {
    cli::Options options = WorkedExample("20", kInstallment);
    options.scenario.prepayments = {{12, 100000, false, kShorten, {}}, {300, 1000, false, kShorten, {}}};
    // Amounts are grouped by four digits: 60,1801.87 is 601801.87. The saving is 601801.87 -
    // 458729.30 = 143072.57, and 240 - 144 gives the 96 months.
    EXPECT_EQ(cli::FormatScenarioText(*cli::Calculate(options).scenario),
              "\n还款计划:\n"
              "原计划: 共还款 60,1801.87 元, 利息 25,1801.87 元, 共 240 个月\n"
              "新计划: 共还款 45,8729.30 元, 利息 10,8729.30 元, 共 144 个月\n"
              "节省利息: 14,3072.57 元, 提前 96 个月还清\n"
              "第 2 笔提前还款（第 300 个月）在贷款还清之后，未计入\n");

    const std::string combined =
        cli::FormatScenarioText(*cli::Calculate(Million({"--fund-amount", "700000", "--fund-rate", "2.6"})).scenario);
    EXPECT_THAT(combined,
                testing::HasSubstr("商业贷款: 30,0000.00 元, 年利率 3.05%\n公积金贷款: 70,0000.00 元, 年利率 2.6%\n"));
    // The line ends right after the amount: both plans last 360 months, so the words about
    // finishing early are left out.
    EXPECT_THAT(combined, testing::HasSubstr("节省利息: 6,0395.84 元\n"));
}

}  // namespace

// The plan on the calendar from loancalc's command line: the date options,
// what they refuse, and the dates, the standing and the years it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/date.h"
#include "tests/cli/json_reader.h"
#include "tests/cli/plan_texts.h"
#include "tests/cli/process_run.h"

namespace {

using clitest::CommandCase;
using clitest::Fen;
using clitest::Fields;
using clitest::Lines;
using clitest::ProcessRun;
using clitest::RunLoancalc;
using testjson::Value;

// 100 万 (10000 元/m2 x 100 m2, nothing down) at 4.9 % over 30 years, and
// the same lent on 2026-12-10 and first paid on 2027-01-20: 41 days.
const std::vector<std::string> kMillion = {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30"};
// The 41 days are the 21 left in December after the 10th and the 20 of January; the loan date
// itself is not counted.
const std::vector<std::string> kDated = {"--price",         "10000",      "--area",      "100",
                                         "--rate",          "4.9",        "--years",     "30",
                                         "--first-payment", "2027-01-20", "--loan-date", "2026-12-10"};

// Takes the loan by value, so the shared constants stay unchanged. The additions go last, and a
// repeated option overrides the earlier one: the tests append --years 2 to a loan that already
// says --years 30.
std::vector<std::string> With(std::vector<std::string> loan, const std::vector<std::string>& more) {
    loan.insert(loan.end(), more.begin(), more.end());
    return loan;
}

// Parses and calculates inside the test process, for tests that need the figures and not the
// program's exit status. The string views point into args, which lives until the function returns.
cli::Calculation CalculateFor(const std::vector<std::string>& args) {
    const cli::CommandLine parsed = cli::ParseCommandLine(std::vector<std::string_view>(args.begin(), args.end()));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    // On a refused command line the failure is recorded with the parser's message and the
    // calculation still runs.
    EXPECT_EQ(parsed.action, cli::CommandLine::Action::Run) << parsed.error;
    return cli::Calculate(parsed.options);
}

TEST(LoancalcDates, ReadsEveryDateOption) {
    // Mixes the two spellings, a value as the next argument and a value after an equals sign, and
    // gives --prepay twice, once by month and once by date.
    const cli::CommandLine parsed =
        cli::ParseCommandLine({"--first-payment", "2027-01-20", "--loan-date=2026-12-10", "--lpr", "4.2,3.9",
                               "--repricing", "anniversary", "--as-of", "2030-02-28", "--by-year", "--prepay",
                               "12:1000", "--prepay", "2028-06-20:100000:lower", "--rate-change", "2029-01-01:3.95"});
    // The options are looked at only when parsing succeeded; otherwise the parser's message is
    // shown.
    ASSERT_EQ(parsed.action, cli::CommandLine::Action::Run) << parsed.error;
    const cli::Options& o = parsed.options;
    // The three calendar settings are compared as one value: first payment date, loan date and
    // repricing day.
    EXPECT_EQ(o.dates,
              (loan::PlanDates{loan::Date{2027, 1, 20}, loan::Date{2026, 12, 10}, loan::RepricingDay::Anniversary}));
    EXPECT_EQ(o.asOf, (loan::Date{2030, 2, 28}));
    EXPECT_TRUE(o.byYear);
    EXPECT_TRUE(o.HasDates());
    // Dated events have month 0 and their date at the same place; one by month none.
    ASSERT_EQ(o.scenario.prepayments.size(), 2u);
    // The order of the events is that of the command line, so the first is the one given by month.
    EXPECT_EQ(o.scenario.prepayments[0].month, 12);
    EXPECT_EQ(o.scenario.prepayments[1].month, 0);
    // The date list runs parallel to the prepayments: the event by month keeps an empty place, so
    // that index 1 still belongs to the dated one.
    EXPECT_THAT(o.scenario.prepaymentDates, testing::ElementsAre(std::nullopt, loan::Date{2028, 6, 20}));
    EXPECT_THAT(o.scenario.rateChangeDates, testing::ElementsAre(loan::Date{2029, 1, 1}));
    // The other repricing value. It is accepted because --lpr and --first-payment stand beside it,
    // both of which --repricing needs.
    EXPECT_EQ(cli::ParseCommandLine({"--lpr", "4", "--first-payment", "2027-01-20", "--repricing", "jan1"})
                  .options.dates.repricing,
              loan::RepricingDay::January1);

    // Events by month alone leave the scenario as it was before dates.
    const cli::Options months = cli::ParseCommandLine({"--prepay", "12:1000", "--rate-change", "13:4"}).options;
    // The date lists stay empty, not filled with empty places, when no event has a date. Code that
    // walks them beside the events must allow for the shorter list.
    EXPECT_TRUE(months.scenario.prepaymentDates.empty());
    EXPECT_TRUE(months.scenario.rateChangeDates.empty());
    EXPECT_FALSE(months.HasDates());
    // --by-year alone does not make a plan dated: loan years can be totalled without a calendar.
    EXPECT_FALSE(cli::ParseCommandLine({"--by-year"}).options.HasDates());
}

// The option parser's messages are English, as --help is, with the argument
// as typed; what the calculation refuses is said in the window's Chinese.
// clang-format off
const CommandCase kCommandLines[] = {
    {kMillion, {"--first-payment", "2027-02-30"},   2, "loancalc: bad --first-payment '2027-02-30': that month has no such day\n"},
    {kMillion, {"--first-payment", "0000-01-01"},   2, "loancalc: bad --first-payment '0000-01-01': the year must be from 0001 to 9999\n"},
    {kMillion, {"--first-payment=tomorrow"},        2, "loancalc: bad --first-payment 'tomorrow': expected a date YYYY-MM-DD\n"},
    {kMillion, {"--first-payment", "2027-1-20"},    2, "loancalc: bad --first-payment '2027-1-20': expected a date YYYY-MM-DD\n"},
    {kMillion, {"--first-payment", " 2027-01-20"},  2, "loancalc: bad --first-payment ' 2027-01-20': expected a date YYYY-MM-DD\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--loan-date", "2026-13-01"},
                                                    2, "loancalc: bad --loan-date '2026-13-01': the month must be from 01 to 12\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--as-of", "2027-02-29"},
                                                    2, "loancalc: bad --as-of '2027-02-29': that month has no such day\n"},
    {kMillion, {"--first-payment"},                 2, "loancalc: option '--first-payment' needs a value\n"},
    {kMillion, {"--by-year=1"},                     2, "loancalc: option '--by-year' takes no value\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--lpr", "4", "--repricing", "monthly"},
                                                    2, "loancalc: unknown repricing 'monthly' (use jan1 or anniversary)\n"},
    {kMillion, {"--loan-date", "2026-12-10"},       2, "loancalc: --loan-date needs --first-payment\n"},
    {kMillion, {"--as-of", "2027-01-01"},           2, "loancalc: --as-of needs --first-payment\n"},
    {kMillion, {"--lpr", "4,3.8", "--repricing", "jan1"},
                                                    2, "loancalc: --repricing needs --first-payment\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--repricing", "anniversary"},
                                                    2, "loancalc: --repricing needs --lpr\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--lpr", "4,3.8", "--reprice", "13", "--repricing", "jan1"},
                                                    2, "loancalc: --repricing and --reprice cannot be used together\n"},
    {kMillion, {"--prepay", "12:1000", "--prepay", "2028-06-20:100000:lower"},
                                                    2, "loancalc: --prepay '2028-06-20:100000:lower' gives a date: it needs --first-payment\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--rate-change", "2027-02-30:4"},
                                                    2, "loancalc: bad --rate-change '2027-02-30:4': the date must be a day of the calendar, YYYY-MM-DD\n"},
    // The loan date: before the first payment date, by 62 days at most.
    {kMillion, {"--first-payment", "2027-01-20", "--loan-date", "2027-01-21"},
                                                    2, "loancalc: --loan-date '2027-01-21': 放款日应早于首次还款日\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--loan-date", "2027-01-20"},
                                                    2, "loancalc: --loan-date '2027-01-20': 放款日应早于首次还款日\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--loan-date", "2026-11-18"},
                                                    2, "loancalc: --loan-date '2026-11-18': 放款日不能早于首次还款日 62 天以上\n"},
    {kMillion, {"--first-payment", "2027-01-20", "--loan-date", "2026-11-19", "--as-of", "2026-11-19"},
                                                    0, "", "截至 2026年11月19日: 已还 0 期 (本金 0.00 元, 利息 0.00 元), 剩余本金 100,0000.00 元, 剩余 360 期, 下次还款 2027年1月20日 9662.83 元"},
    {kMillion, {"--first-payment", "9950-01-01"},   2, "loancalc: --first-payment '9950-01-01': 首次还款日太晚，还款日期将超出 9999 年\n"},
    // The standing on the days around the loan.
    {kDated, {"--as-of", "2026-12-09"},             0, "", "\n截至 2026年12月9日: 尚未放款 (放款日 2026年12月10日), 首次还款日 2027年1月20日\n"},
    {kDated, {"--as-of", "2027-01-19"},             0, "", "\n截至 2027年1月19日: 已还 0 期 (本金 0.00 元, 利息 0.00 元), 剩余本金 100,0000.00 元, 剩余 360 期, 下次还款 2027年1月20日 6804.50 元, 末期还款 2056年12月20日\n"},
    {kDated, {"--as-of", "2027-01-20"},             0, "", "\n截至 2027年1月20日: 已还 1 期 (本金 1223.94 元, 利息 5580.56 元), 剩余本金 99,8776.06 元, 剩余 359 期, 下次还款 2027年2月20日 5307.27 元"},
    {kDated, {"--as-of", "2056-12-19"},             0, "", "剩余 1 期, 下次还款 2056年12月20日 "},
    {kDated, {"--as-of", "2056-12-20"},             0, "", "\n截至 2056年12月20日: 已于 2056年12月20日 还清, 共还 360 期 (本金 100,0000.00 元, 利息"},
    {kMillion, {"--first-payment", "2027-01-20", "--as-of", "2026-12-19"},
                                                    0, "", "\n截至 2026年12月19日: 尚未开始还款, 首次还款日 2027年1月20日\n"},
    // Events by date: on the payment due on or after the day; one after the
    // loan is named by its date (the notes in month order: 2060-06-20 is month 402).
    {kDated, {"--prepay", "2028-06-21:100000", "--csv"},
                                                    0, "", "\n19,2028-07-20,105307.27,"},
    {kDated, {"--prepay", "2028-06-20:100000", "--csv"},
                                                    0, "", "\n18,2028-06-20,105307.27,"},
    {kDated, {"--prepay", "2060-06-20:100000", "--prepay", "400:5", "--csv"},
                                                    0, "loancalc: note: 第 2 笔提前还款（第 400 个月）在贷款还清之后，未计入\n"
                                                       "loancalc: note: 第 1 笔提前还款（2060年6月20日）在贷款还清之后，未计入\n",
                                                       "month,date,payment,interest,principal,balance,prepaid\n1,2027-01-20,6804.50,5580.56,1223.94,998776.06,0.00\n"},
    {kDated, {"--prepay", "2060-06-20:100000"},     0, "", "\n第 1 笔提前还款（2060年6月20日）在贷款还清之后，未计入\n"},
    // A plan that cannot be made has no standing to tell.
    {kDated, {"--rate", "-1", "--as-of", "2030-01-01"}, 0, "", "\n无法列出还款计划: 利率不能为负数\n"},
    {kDated, {"--years", "0", "--csv"},             1, "loancalc: 无法列出还款计划: 贷款年限不足一个月\n", "month,date,payment,interest,principal,balance\n"},
};
// clang-format on

TEST(LoancalcDates, EachCommandLineGivesItsStatusAndMessage) {
    // The statuses in the table are 2 for a command line that is refused, 1 for a CSV whose plan
    // cannot be made, and 0 otherwise, also when notes are printed. Two pairs of rows mark exact
    // limits: a loan date of 2026-11-19 is 11 + 31 + 20 = 62 days before the first payment and
    // accepted, the day before it refused; a prepayment on 2028-06-20 falls on payment 18, one a
    // day later on payment 19.
    for (const CommandCase& c : kCommandLines) {
        clitest::ExpectCommandLine(c);
    }
}

// Without a loan date the plan on the calendar is the plan of months, row by
// row: --first-payment only puts a date after each month.
TEST(LoancalcDates, AFirstPaymentDateAloneOnlyAddsTheDates) {
    // One loan for each way a plan can vary: the plain one, equal principal, one with a prepayment
    // and a rate change, and one with a fund part that is repaid early.
    const std::vector<std::vector<std::string>> loans = {
        kMillion,
        With(kMillion, {"--method", "principal"}),
        With(kMillion, {"--prepay", "12:100000:lower", "--rate-change", "37:3.9"}),
        With(kMillion, {"--fund-amount", "300000", "--fund-rate", "3.1", "--prepay", "60:all"}),
    };
    for (const std::vector<std::string>& loan : loans) {
        // Names the loan's arguments in a failure, since the same checks run for all four.
        SCOPED_TRACE(testing::PrintToString(loan));
        // The reference comes from the program itself, run on the same loan without dates, so no
        // expected rows are kept here.
        const std::vector<std::string> months = Lines(RunLoancalc(With(loan, {"--csv"})).out);
        const ProcessRun dated = RunLoancalc(With(loan, {"--csv", "--first-payment", "2028-01-31"}));
        EXPECT_EQ(dated.status, 0);
        const std::vector<std::string> lines = Lines(dated.out);
        // Equal line counts let one index serve both outputs in the loop below.
        ASSERT_EQ(lines.size(), months.size());
        ASSERT_GT(lines.size(), 13u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> fields = Fields(lines[i]);
            // The date is the second field, and taking it out must leave something to compare.
            ASSERT_GT(fields.size(), 2u);
            const std::string date = fields[1];
            // With the date column taken out, the line must equal the undated one field by field,
            // the heading included.
            fields.erase(fields.begin() + 1);
            EXPECT_EQ(fields, Fields(months[i]));
            if (i == 0) {
                EXPECT_EQ(date, "date");
            }
        }
        // The 31st, or the last day of a shorter month (2028 is a leap year).
        EXPECT_EQ(Fields(lines[1])[1], "2028-01-31");
        EXPECT_EQ(Fields(lines[2])[1], "2028-02-29");
        EXPECT_EQ(Fields(lines[4])[1], "2028-04-30");
        // After the shorter months the day is the 31st again. Each date follows from the first
        // payment day; one counted on from the previous date would stay at the 29th or 30th.
        EXPECT_EQ(Fields(lines[13])[1], "2029-01-31");
        // 2029 is not a leap year, so the same month now ends on the 28th.
        EXPECT_EQ(Fields(lines[14])[1], "2029-02-28");
    }
}

// The first period by its days, worked out here from the plan of months:
// the first row keeps its principal, its interest is 100 万 × 4.9 % ÷ 360 ×
// 41 days, and every later row is the plan of months' own.
TEST(LoancalcDates, TheFirstPeriodIsCountedByTheDaysFromTheLoanDate) {
    // Both methods are run because the rule is the same for them: only the interest of the first
    // row is counted by days.
    for (const char* method : {"installment", "principal"}) {
        SCOPED_TRACE(method);
        const std::vector<std::string> months = Lines(RunLoancalc(With(kMillion, {"--csv", "--method", method})).out);
        const std::vector<std::string> days = Lines(RunLoancalc(With(kDated, {"--csv", "--method", method})).out);
        // The heading and 360 months.
        ASSERT_EQ(days.size(), 361u);
        ASSERT_EQ(months.size(), 361u);
        // With dates the columns are month, date, payment, interest, principal and balance. The
        // undated row lacks the date, so the same figure stands one index lower there: principal
        // is first[4] but monthly[3].
        const std::vector<std::string> first = Fields(days[1]);
        const std::vector<std::string> monthly = Fields(months[1]);
        // Counted in fen: 1000000 × 100 × 0.049 / 360 × 41 = 558055.56, rounded to 558056, or
        // 5580.56 yuan. Rounding comes once, at the end; rounding the interest of a single day
        // first would give another sum.
        const std::int64_t byDays = std::llround(1000000.0L * 100 * 4.9L / 100 / 360 * 41);
        EXPECT_EQ(byDays, 558056);
        EXPECT_EQ(Fen(first[3]), byDays);
        EXPECT_EQ(first[4], monthly[3]) << "the principal is the month's";
        // The payment is made up again from its parts: 1223.94 + 5580.56 = 6804.50, the first
        // payment shown in the command line table.
        EXPECT_EQ(Fen(first[2]), Fen(first[4]) + byDays);
        // The principal is unchanged, so the balance is too, and that is why the later rows can
        // match the undated plan.
        EXPECT_EQ(first[5], monthly[4]);
        // Starts at 2, past the heading and the one row that differs.
        for (std::size_t i = 2; i < days.size(); ++i) {
            std::vector<std::string> fields = Fields(days[i]);
            fields.erase(fields.begin() + 1);
            ASSERT_EQ(fields, Fields(months[i])) << i;
        }
    }
}

TEST(LoancalcDates, JsonHasEachRowsDateTheStandingAndTheYears) {
    // Formats the calculation directly, without running the program. The prepayment lowers the
    // payments and leaves the term alone, so the plan still has 360 rows.
    const cli::Calculation calc =
        CalculateFor(With(kDated, {"--prepay", "2028-06-20:100000:lower", "--as-of", "2028-07-01", "--json"}));
    const Value json = testjson::Parse(cli::FormatJson(calc));
    // The last four keys are the ones this command line adds to those of a plain loan: scenario
    // for the prepayment, calendar and standing for the dates, and years.
    EXPECT_THAT(json.Keys(),
                testing::ElementsAre("method", "totalPrice", "downPayment", "loanAmount", "monthlyPayment",
                                     "totalRepaid", "interest", "summary", "payments", "comparison", "plan",
                                     "planTotals", "planProblem", "scenario", "calendar", "standing", "years"));
    const Value& plan = json["plan"];
    // Asserted because the checks below use fixed rows such as plan[17] and plan[23].
    ASSERT_EQ(plan.items.size(), 360u);
    EXPECT_THAT(plan[0].Keys(),
                testing::ElementsAre("month", "date", "payment", "interest", "principal", "balance", "prepaid"));
    // One month before the first payment, so the first row passes the same checks as the others.
    loan::Date before{2026, 12, 20};
    for (const Value& row : plan.items) {
        loan::Date date;
        // Parsing the text back also shows that it is a real calendar day in the form the date
        // options accept.
        ASSERT_EQ(loan::ParseDate(row["date"].text, date), loan::DateTextError::None);
        EXPECT_GT(date, before);
        EXPECT_EQ(date.day, 20);
        // Exactly one month from row to row: no month is left out or repeated, not even at the
        // turn of a year.
        EXPECT_EQ(loan::MonthsBetween(before, date), 1);
        before = date;
    }
    // Rows count from 0 and months from 1, so plan[17] is month 18: twelve payments in 2027 and
    // the sixth of 2028.
    EXPECT_EQ(plan[17]["date"].text, "2028-06-20");
    EXPECT_EQ(plan[17]["prepaid"].text, "100000.00");

    const Value& calendar = json["calendar"];
    EXPECT_EQ(calendar["firstPayment"].text, "2027-01-20");
    EXPECT_EQ(calendar["loanDate"].text, "2026-12-10");
    // The count that the first period's interest is based on, the same 41 days as in the test
    // above.
    EXPECT_EQ(calendar["firstPeriodDays"].number, 41);
    // The event keeps the date as it was given, beside the month it falls in.
    EXPECT_EQ(json["scenario"]["events"][0]["date"].text, "2028-06-20");

    // On 2028-07-01 eighteen payments are made, the 10 万 with the last of them.
    const Value& standing = json["standing"];
    EXPECT_EQ(standing["asOf"].text, "2028-07-01");
    EXPECT_EQ(standing["place"].text, "repaying");
    // 2028-07-01 lies between payment 18 on 2028-06-20 and payment 19 on 2028-07-20.
    EXPECT_EQ(standing["paymentsMade"].number, 18);
    EXPECT_EQ(standing["prepaid"].text, "100000.00");
    std::int64_t principal = 0;
    std::int64_t interest = 0;
    // Adds up the rows already paid, in whole fen, so the sums are exact and can be compared for
    // equality.
    for (std::size_t i = 0; i < 18; ++i) {
        principal += Fen(plan[i]["principal"].text);
        interest += Fen(plan[i]["interest"].text);
    }
    EXPECT_EQ(Fen(standing["principalPaid"].text), principal);
    EXPECT_EQ(Fen(standing["interestPaid"].text), interest);
    // What is still owed is the balance after the last payment made, which already takes the
    // prepayment into account.
    EXPECT_EQ(standing["owed"].text, plan[17]["balance"].text);
    EXPECT_EQ(standing["nextMonth"].number, 19);
    EXPECT_EQ(standing["nextDate"].text, "2028-07-20");
    // The next payment is month 19, so row 18, the first one at the lowered amount.
    EXPECT_EQ(standing["nextPayment"].text, plan[18]["payment"].text);
    // The last date is that of the loan without a prepayment, since only the payment was lowered.
    EXPECT_EQ(standing["lastDate"].text, "2056-12-20");
    // Only the beginning is fixed here; the amounts after the bracket were checked above as
    // separate keys.
    EXPECT_EQ(standing["text"].text.rfind("截至 2028年7月1日: 已还 18 期 (", 0), 0u);

    // Calendar years: 2027 has months 1-12, 2028 months 13-24 with the prepayment.
    const Value& years = json["years"];
    // The first payment is in January, so the 360 months fill 30 whole calendar years, 2027 to
    // 2056.
    ASSERT_EQ(years.items.size(), 30u);
    EXPECT_THAT(years[0].Keys(), testing::ElementsAre("year", "firstMonth", "lastMonth", "payments", "principal",
                                                      "interest", "prepaid", "balance"));
    std::int64_t repaid = 0;
    for (std::size_t y = 0; y < years.items.size(); ++y) {
        EXPECT_EQ(years[y]["year"].number, 2027 + static_cast<double>(y));
        // Year 0 starts at month 1, year 1 at month 13 and year 29 at month 349.
        EXPECT_EQ(years[y]["firstMonth"].number, 12 * static_cast<double>(y) + 1);
        repaid += Fen(years[y]["principal"].text);
    }
    // The years' principal adds up to the whole loan, 1000000.00 yuan or 100000000 fen. The
    // prepaid 100000.00 is therefore part of it, and the prepaid key shows that part again; adding
    // the two would count it twice.
    EXPECT_EQ(repaid, 100000000);
    EXPECT_EQ(years[1]["prepaid"].text, "100000.00");
    // plan[23] is month 24, December 2028: a year's balance is the one after its last payment.
    EXPECT_EQ(years[1]["balance"].text, plan[23]["balance"].text);

    // Repaid: no next payment.
    const Value repaidJson = testjson::Parse(cli::FormatJson(CalculateFor(With(kDated, {"--as-of", "2060-01-01"}))));
    // 2060-01-01 is past the last payment of 2056-12-20, so the place changes from "repaying" to
    // "repaid" and the fields of a next payment have nothing to tell.
    EXPECT_EQ(repaidJson["standing"]["place"].text, "repaid");
    EXPECT_EQ(repaidJson["standing"]["nextDate"].kind, Value::Kind::Null);
    EXPECT_EQ(repaidJson["standing"]["paymentsLeft"].number, 0);
}

// --by-year prints a table of the years: calendar years with dates (a first
// year of the months left in it), loan years without.
TEST(LoancalcDates, ByYearPrintsEachYearsTotals) {
    // Fixes --as-of so that the standing does not depend on the day the test runs. The appended
    // --years 2 takes the place of the 30 years in kMillion.
    const ProcessRun calendar = RunLoancalc(
        With(kMillion, {"--years", "2", "--first-payment", "2027-10-15", "--as-of", "2027-01-01", "--by-year"}));
    EXPECT_EQ(calendar.status, 0);
    // Cuts the output at the table's title, with the newline before it, which gives the blank
    // first line counted below. Without the title substr throws, and the test fails there.
    const std::string table = calendar.out.substr(calendar.out.find("\n年度汇总:\n"));
    const std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 6u) << table;  // a blank line, the title, the heading, 2027, 2028 and 2029
    // Each column as wide as its widest text, the texts to its right.
    EXPECT_THAT(lines[2], testing::StartsWith("年度   期数  还款额(元)"));
    // 24 payments from October 2027 spread over three calendar years: 3 in 2027, 12 in 2028 and
    // the remaining 9 in 2029.
    EXPECT_THAT(lines[3], testing::StartsWith("2027    1-3  "));
    EXPECT_THAT(lines[4], testing::StartsWith("2028   4-15  "));
    EXPECT_THAT(lines[5], testing::StartsWith("2029  16-24  "));
    EXPECT_THAT(lines[5], testing::EndsWith("  0.00"));
    // No loan date was given, so before the first payment the text says that repayment has not
    // begun, and not that the loan is still to be paid out.
    EXPECT_NE(calendar.out.find("\n截至 2027年1月1日: 尚未开始还款, 首次还款日 2027年10月15日\n"), std::string::npos);

    const ProcessRun loanYears = RunLoancalc(With(kMillion, {"--years", "2", "--by-year"}));
    const std::vector<std::string> loanLines = Lines(loanYears.out.substr(loanYears.out.find("\n年度汇总:\n")));
    // A blank line, the title, the heading and two rows: loan years begin with the first payment,
    // so 24 months make two full ones.
    ASSERT_EQ(loanLines.size(), 5u);
    EXPECT_THAT(loanLines[3], testing::StartsWith("第 1 年   1-12  "));
    EXPECT_THAT(loanLines[4], testing::StartsWith("第 2 年  13-24  "));
    // The standing needs dates, and --by-year alone does not bring it in.
    EXPECT_EQ(loanYears.out.find("截至"), std::string::npos) << "no dates, no standing";
}

// Without --as-of the standing is today's, the day on this machine's clock.
TEST(LoancalcDates, TheStandingIsTodaysByDefault) {
    // The clock is read before and after the run, to notice a midnight that passes in between.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, while loan::Date holds the calendar's own
    // numbers.
    const loan::Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    const ProcessRun run = RunLoancalc(With(kDated, {}));
    const std::time_t after = std::time(nullptr);
    std::tm then{};
    localtime_r(&after, &then);
    // When the two days differ, the program may have seen either of them, so the run proves
    // nothing and the test is skipped, not failed.
    if (then.tm_mday != local.tm_mday) {
        GTEST_SKIP() << "the day changed while loancalc ran";
    }
    // Looks only for the date and the colon after it. What follows depends on the day the test
    // runs: not yet lent, being repaid or repaid.
    EXPECT_NE(run.out.find("\n截至 " + loan::ChineseDateText(today) + ": "), std::string::npos) << run.out;
}

}  // namespace

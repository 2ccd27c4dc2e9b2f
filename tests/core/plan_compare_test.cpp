/*
 * Checks the comparison of several plans from figures to finished texts. Records built by small
 * helpers go into ComparePlans, whose result holds a name, figures and a computed plan per record,
 * along with the indexes of the plans marked as best. The cell, difference, mark and table
 * functions then turn that result into text, with the first plan as the baseline of the
 * differences. PlanSeries is tested on computed plans directly, by month and by year. Amounts in
 * figures and series are whole fen, so 35000000 is 350000.00.
 */
#include "core/plan_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plan_standing.h"
#include "tests/core/plan_records.h"

namespace loan {
namespace {

using testing::Day;
using testing::MillionRecord;
using testing::PrepaymentOf;
using testing::WorkedExampleRecord;

// The prepayment is given in yuan, 100000, and shows up in the figures as 10000000 fen.
PlanRecord Shortened() {
    PlanRecord r = WorkedExampleRecord();
    r.name = "第12个月提前还10万";
    r.scenario.prepayments = {PrepaymentOf(12, 100000)};
    return r;
}

// The fund amount is a text in units of 10000 yuan: "70" is 700000 yuan, or 70000000 fen, and the
// other 300000 yuan of the million stay commercial.
PlanRecord Combined() {
    PlanRecord r = MillionRecord("3.05", "30");
    r.name = "组合贷";
    r.scenario.fundAmount = "70";
    r.scenario.fundRate = "2.6";
    return r;
}

// The README's figures: the worked example in either method, 10 万 prepaid
// after month 12 (缩短年限), and the combined loan of 100 万.
TEST(PlanCompare, EachPlansFiguresAreTheFiguresOfItsPlan) {
    const PlanComparison c = ComparePlans(
        {WorkedExampleRecord(), WorkedExampleRecord(RepaymentMethod::EqualPrincipal), Shortened(), Combined()});
    ASSERT_EQ(c.figures.size(), 4u);
    EXPECT_EQ(c.names, (std::vector<std::string>{"当前方案", "当前方案", "第12个月提前还10万", "组合贷"}));

    // Compared as a whole, so members not set here, such as fundLoan and prepaid, are expected to
    // keep their defaults.
    PlanFigures worked;
    worked.hasPlan = true;
    worked.loan = worked.commercialLoan = 35000000;
    worked.termMonths = worked.lastMonth = 240;
    worked.firstPayment = worked.highestPayment = 250751;
    // The last month takes up the rounding: 239 payments of 250751 and one of 250698 add up to
    // 60180187, the total below.
    worked.lastPayment = 250698;
    worked.totals = {60180187, 35000000, 25180187};
    EXPECT_EQ(c.figures[0], worked);

    // The principal part is 350000 / 240, rounded to 1458.33. After 239 such months 348540.87 is
    // repaid, which leaves 1459.13 for the last one.
    PlanFigures principal = worked;
    principal.method = RepaymentMethod::EqualPrincipal;
    principal.firstPayment = principal.highestPayment = 320833;  // 1458.33 + 1750.00
    principal.lastPayment = 146643;                              // 1459.13 + 7.30
    principal.totals = {56087551, 35000000, 21087551};
    EXPECT_EQ(c.figures[1], principal);

    const PlanFigures& shortened = c.figures[2];
    EXPECT_EQ(shortened.firstPayment, 250751);
    EXPECT_EQ(shortened.highestPayment, 250751);  // month 12 pays 10250751 with the prepayment
    EXPECT_EQ(shortened.lastPayment, 15537);
    EXPECT_EQ(shortened.lastMonth, 144);
    // The term stays the agreed 240 months although the plan is paid off in month 144; termMonths
    // and lastMonth are separate figures.
    EXPECT_EQ(shortened.termMonths, 240);
    EXPECT_EQ(shortened.prepaid, 10000000);
    EXPECT_EQ(shortened.totals.interest, 10872930);
    EXPECT_EQ(shortened.totals.payments, 35000000 + 10872930);

    const PlanFigures& combined = c.figures[3];
    EXPECT_EQ(combined.loan, 100000000);
    EXPECT_EQ(combined.commercialLoan, 30000000);
    EXPECT_EQ(combined.fundLoan, 70000000);
    EXPECT_EQ(combined.firstPayment, 407530);
    EXPECT_EQ(combined.totals.interest, 52750042 - 6039584);

    // An index into the plans, not an amount. The interests are 25180187, 21087551, 10872930 and
    // 46710458 fen, so the third plan wins.
    EXPECT_EQ(c.leastInterest, 2);
    EXPECT_EQ(c.lowestFirstPayment, 0);  // the first of the two at 2507.51
}

TEST(PlanCompare, CellsAndDifferencesInTheCalculatorsAmountTexts) {
    PlanRecord dated = Shortened();
    dated.scenario.dates.firstPayment = Day(2027, 1, 20);
    const PlanComparison c = ComparePlans({WorkedExampleRecord(), WorkedExampleRecord(RepaymentMethod::EqualPrincipal),
                                           dated, *WithTermChangedBy(WorkedExampleRecord(), 5)});
    // One expected cell with its difference from plan 0 in two forms. The display form groups
    // digits by four and carries a plus sign. The plain form has neither and gives terms in
    // months, so "-8 年" becomes "-96", which is 144 - 240. Plan 0 has no difference, and neither
    // has the method, even where it differs.
    struct Cell {
        ComparisonRow row;
        std::size_t plan;
        const char* text;
        const char* difference;
        const char* plainDifference;
    };
    // clang-format off
    const std::vector<Cell> cells = {
        {ComparisonRow::Loan,           0, "35,0000.00",        "",           ""},
        {ComparisonRow::Loan,           1, "35,0000.00",        "0.00",       "0.00"},
        {ComparisonRow::FundLoan,       1, "0.00",              "0.00",       "0.00"},
        {ComparisonRow::Method,         0, "等额本息",           "",           ""},
        {ComparisonRow::Method,         1, "等额本金",           "",           ""},
        {ComparisonRow::Term,           0, "20 年 (240 期)",     "",           ""},
        {ComparisonRow::Term,           3, "25 年 (300 期)",     "+5 年",      "60"},
        {ComparisonRow::FirstPayment,   1, "3208.33",           "+700.82",    "700.82"},
        {ComparisonRow::LastPayment,    1, "1466.43",           "-1040.55",   "-1040.55"},
        {ComparisonRow::Interest,       1, "21,0875.51",        "-4,0926.36", "-40926.36"},
        {ComparisonRow::Interest,       2, "10,8729.30",        "-14,3072.57", "-143072.57"},
        {ComparisonRow::TotalRepaid,    0, "60,1801.87",        "",           ""},
        {ComparisonRow::Prepaid,        2, "10,0000.00",        "+10,0000.00", "100000.00"},
        {ComparisonRow::PaidOff,        0, "第 240 期",          "",           ""},
        {ComparisonRow::PaidOff,        2, "2038年12月20日 (第 144 期)", "-8 年", "-96"},
        {ComparisonRow::PaidOff,        3, "第 300 期",          "+5 年",      "60"},
    };
    // clang-format on
    for (const Cell& cell : cells) {
        const std::string label = ComparisonRowLabel(cell.row);
        EXPECT_EQ(ComparisonCellText(c, cell.row, cell.plan), cell.text) << label << " " << cell.plan;
        EXPECT_EQ(ComparisonDifferenceText(c, cell.row, cell.plan), cell.difference) << label << " " << cell.plan;
        EXPECT_EQ(ComparisonDifferenceText(c, cell.row, cell.plan, true), cell.plainDifference)
            << label << " " << cell.plan;
    }
    // The same flag drops the grouping from the cell itself, which would otherwise read
    // "21,0875.51".
    EXPECT_EQ(ComparisonCellText(c, ComparisonRow::Interest, 1, true), "210875.51");
    EXPECT_EQ(ComparisonMarkText(c, 0), "");
    EXPECT_EQ(ComparisonMarkText(c, 2), "利息最少");
    EXPECT_EQ(ComparisonMarkText(c, 3), "首月还款最低");  // 2255.05 over 25 years
}

TEST(PlanCompare, APlanWithoutFiguresSaysWhyAndIsNeitherMarkedNorCompared) {
    PlanRecord broken = WorkedExampleRecord();
    broken.name = "没有贷款";
    // A down payment of 100 % leaves nothing to borrow, so this record has no plan.
    broken.calculator.downPayment = "100";
    // The broken plan is put first on purpose of the baseline: with no figures there, the second
    // plan has nothing to be compared with and its difference is empty.
    const PlanComparison c = ComparePlans({broken, WorkedExampleRecord()});
    EXPECT_FALSE(c.figures[0].hasPlan);
    EXPECT_EQ(c.figures[0].problem, PlanProblemText(PlanProblem::NoLoan));
    EXPECT_EQ(ComparisonCellText(c, ComparisonRow::Interest, 0), "无法计算");
    // The plain form leaves the cell empty instead of putting words into a column of numbers.
    EXPECT_EQ(ComparisonCellText(c, ComparisonRow::Interest, 0, true), "");
    EXPECT_EQ(ComparisonDifferenceText(c, ComparisonRow::Interest, 1), "");
    EXPECT_EQ(c.leastInterest, 1);
    EXPECT_EQ(c.lowestFirstPayment, 1);
    // With no plan to choose from, the index is -1, so callers must test it before using it.
    EXPECT_EQ(ComparePlans({broken, broken}).leastInterest, -1);
    EXPECT_TRUE(PlanSeries(c.plans[0], SeriesStep::Month).empty());
}

TEST(PlanCompare, TheTableForASpreadsheet) {
    PlanRecord named = WorkedExampleRecord(RepaymentMethod::EqualPrincipal);
    // Holds both a comma and quotes, so in the comma-separated table the name has to be quoted and
    // its inner quotes doubled.
    named.name = "等额本金, \"对照\"";
    PlanRecord broken = WorkedExampleRecord();
    broken.name = "没有贷款";
    broken.calculator.downPayment = "100";
    const PlanComparison c = ComparePlans({WorkedExampleRecord(), named, broken});
    // Plans after the first take two columns, their value and the difference from the first plan,
    // which the heading names. Three plans thus make six fields per line, and the broken plan
    // leaves its two empty except in the last line, which gives the reason.
    const std::string expected =
        std::string("项目,当前方案,\"等额本金, \"\"对照\"\"\",与当前方案相比,没有贷款,与当前方案相比\r\n") +
        "贷款金额,350000.00,350000.00,0.00,,\r\n"
        "其中商贷,350000.00,350000.00,0.00,,\r\n"
        "其中公积金,0.00,0.00,0.00,,\r\n"
        "还款方式,等额本息,等额本金,,,\r\n"
        "年限,20 年 (240 期),20 年 (240 期),0,,\r\n"
        "首月还款,2507.51,3208.33,700.82,,\r\n"
        "末月还款,2506.98,1466.43,-1040.55,,\r\n"
        "最高月供,2507.51,3208.33,700.82,,\r\n"
        "还款总额,601801.87,560875.51,-40926.36,,\r\n"
        "支付利息,251801.87,210875.51,-40926.36,,\r\n"
        "提前还款合计,0.00,0.00,0.00,,\r\n"
        "结清时间,第 240 期,第 240 期,0,,\r\n"
        "标记,首月还款最低,利息最少,,,\r\n"
        "说明,,,," +
        std::string(PlanProblemText(PlanProblem::NoLoan)) + ",\r\n";
    EXPECT_EQ(ComparisonTableText(c, ','), expected);
    // Tab-separated for the clipboard: the name in quotes for its quotes alone.
    const std::string tabs = ComparisonTableText(c, '\t');
    EXPECT_EQ(tabs.substr(0, tabs.find("\r\n")),
              "项目\t当前方案\t\"等额本金, \"\"对照\"\"\"\t与当前方案相比\t没有贷款\t与当前方案相比");
    PlanRecord comma = named;
    // A comma alone needs no quoting once the separator is a tab.
    comma.name = "等额本金, 对照";
    const std::string plainName = ComparisonTableText(ComparePlans({comma, comma}), '\t');
    EXPECT_EQ(plainName.substr(0, plainName.find("\r\n")),
              "项目\t等额本金, 对照\t等额本金, 对照\t与等额本金, 对照相比");
}

TEST(PlanCompare, SeriesStartAtTheLoanAndEndRepaid) {
    PlanRecord dated = Shortened();
    dated.scenario.dates.firstPayment = Day(2027, 1, 20);
    dated.scenario.dates.loanDate = Day(2026, 12, 20);
    for (const PlanRecord& record : {WorkedExampleRecord(), Shortened(), dated, Combined()}) {
        const ComputedPlan computed = ComputePlan(record);
        const RepaymentPlan& plan = computed.plan;
        const std::vector<SeriesPoint> months = PlanSeries(computed, SeriesStep::Month);
        // One point more than there are rows: the series opens with a point before the first
        // payment, where the whole loan is owed and nothing is paid. Point i therefore belongs to
        // row i - 1.
        ASSERT_EQ(months.size(), plan.rows.size() + 1);
        EXPECT_EQ(months.front().balance, plan.loan);
        EXPECT_EQ(months.front().paid, 0);
        EXPECT_EQ(months.back().balance, 0);
        EXPECT_EQ(months.back().paid, plan.totals.payments);
        for (std::size_t i = 1; i < months.size(); ++i) {
            const PlanRow& row = plan.rows[i - 1];
            EXPECT_EQ(months[i].month, row.month);
            EXPECT_EQ(months[i].balance, row.balance);
            // paid is a running sum, so the step between neighbouring points is that month's
            // payment, prepayment included.
            EXPECT_EQ(months[i].paid - months[i - 1].paid, row.payment);
        }
        const std::vector<SeriesPoint> years = PlanSeries(computed, SeriesStep::Year);
        EXPECT_EQ(years.front(), months.front());
        EXPECT_EQ(years.back().balance, 0);
        EXPECT_EQ(years.back().paid, plan.totals.payments);
        for (std::size_t i = 1; i < years.size(); ++i) {
            // Monthly point m stands at index m, so a yearly point's month serves directly as the
            // index of the monthly point it must equal.
            EXPECT_EQ(years[i].balance, months[static_cast<std::size_t>(years[i].month)].balance);
            EXPECT_EQ(years[i].paid, months[static_cast<std::size_t>(years[i].month)].paid);
            // Without dates the years count 0, 1, 2 and so on. With dates the opening point still
            // has year 0 and the next has the calendar year, 0 + 1 + 2026 = 2027; from there the
            // steps are 1 again.
            EXPECT_EQ(years[i].year, years[i - 1].year + 1 + (i == 1 && computed.calendar.HasDates() ? 2026 : 0));
        }
    }
    const ComputedPlan computed = ComputePlan(dated);
    const std::vector<SeriesPoint> years = PlanSeries(computed, SeriesStep::Year);
    // The opening point carries the loan date, not the date of the first payment.
    EXPECT_EQ(years.front().date, Day(2026, 12, 20));
    EXPECT_EQ(years[1].year, 2027);
    EXPECT_EQ(years[1].date, Day(2027, 12, 20));  // the year's last payment
    EXPECT_EQ(years.back().year, 2038);           // month 144 is paid on 2038-12-20
    // 240 months make 20 yearly points, and the opening point makes 21.
    EXPECT_EQ(PlanSeries(ComputePlan(WorkedExampleRecord()), SeriesStep::Year).size(), 21u);
}

}  // namespace
}  // namespace loan

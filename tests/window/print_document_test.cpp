// What the program prints, without a printer: the plan window's printout
// against the command line's loancalc --csv (in-process, and once through
// the program itself), the calculator's against its worked example, and
// both laid out on A4 with metrics of the calculator's font.
#include "window/print_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "print/page_layout.h"
#include "window/plan_scenario.h"
#include "window/plan_text.h"

namespace {

using print::LayoutProblem;
using print::PrintDocument;
using Row = std::vector<std::string>;

// The one print date passed to the documents built here, so the expected date line can be a
// literal: 2027年1月20日, with no zero before the month.
constexpr loan::Date kDay{2027, 1, 20};

// -- The command line ---------------------------------------------------------------

cli::Calculation Loancalc(const std::vector<std::string>& args) {
    // The views point into the strings of args, which the caller keeps alive until this function
    // returns, so parsing and calculating both read live text.
    const std::vector<std::string_view> views(args.begin(), args.end());
    const cli::CommandLine command = cli::ParseCommandLine(views);
    // A rejected command line fails here with the parser's own message, but the check does not
    // stop the function: Calculate still runs on whatever options were parsed.
    EXPECT_EQ(command.action, cli::CommandLine::Action::Run) << command.error;
    return cli::Calculate(command.options);
}

// The rows of a CSV text below its heading, each split at its commas.
std::vector<Row> CsvRows(const std::string& csv) {
    // A plain split with no notion of quotes, so it suits cells that hold no comma themselves. A
    // trailing empty cell is lost, as getline finds nothing after the last comma: "1,2," gives two
    // cells. A blank line would give an empty row, which the callers' row[0] could not read.
    std::vector<Row> rows;
    std::istringstream lines(csv);
    std::string line;
    // Reads the heading and drops it; the same variable is then reused for the data lines.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        Row cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Keeps just the cells, in order, so a printed table can be compared with CsvRows in one check.
// Year marks, headings and totals are left out and need checks of their own.
std::vector<Row> DocumentRows(const PrintDocument& document) {
    std::vector<Row> rows;
    for (const print::TableRow& row : document.table.rows) rows.push_back(row.cells);
    return rows;
}

// "123.45" in 分, for sums worked out apart from the program.
long long Fen(const std::string& amount) {
    // The amount must have a point, exactly two decimals and no grouping commas: stoll stops at a
    // comma, so "35,0000.00" would be read as 35 元. Whole numbers keep the sums exact, where
    // adding doubles could drift by a 分.
    const std::size_t point = amount.find('.');
    // The sign is taken from the text because "-0.50" has a whole part of 0, which cannot carry
    // it; this way the result is -50 and not 50.
    const bool negative = !amount.empty() && amount[0] == '-';
    const long long whole = std::llabs(std::stoll(amount.substr(0, point)));
    const long long cents = std::stoll(amount.substr(point + 1));
    return (negative ? -1 : 1) * (whole * 100 + cents);
}

// Matches a part of a line, so a caller can name one item of a line that holds several. With
// EXPECT_FALSE it therefore demands that the text appears nowhere in the lines.
bool HasLine(const PrintDocument& document, const std::string& text) {
    for (const std::string& line : document.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// One loan described twice: calculator plus section feed the window's path, calculator plus
// scenario the command line's. The two descriptions must be kept in step by hand, or the
// comparison of rows fails for a reason that lies in the case itself.
struct PlanCase {
    std::vector<std::string> calculator;  // the calculator's inputs as options
    ScenarioInputs section;               // what the window's section holds
    std::vector<std::string> scenario;    // the same as options
};

// The order matters, since other tests pick cases by index: 0 is the plain 20-year loan, 1 the
// 100-year one by equal principal, 2 the combined loan with events, 3 the LPR one. Add new cases
// at the end.
std::vector<PlanCase> PlanCases() {
    // 5000 元 times 100 m2 is 50 万元, and 30 % down leaves the loan of 35,0000.00 元 that the
    // printouts are checked for. The years stay last in the list.
    const std::vector<std::string> worked = {"--price", "5000",   "--area", "100",     "--down",
                                             "30",      "--rate", "6",      "--years", "20"};
    std::vector<std::string> century = worked;
    // Replaces the years, which works because they are the last element; it has to come before the
    // insert below, which puts the method there.
    century.back() = "100";
    century.insert(century.end(), {"--method", "principal"});
    ScenarioInputs combined;
    // The section takes this amount in 万元, so "10" here pairs with --fund-amount 100000 below. The
    // prepayments, by contrast, hold 元: 50000 is printed as 5 万元.
    combined.fundAmount = "10";
    combined.fundRate = "2.85";
    combined.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}},
                            {60, 0, true, loan::PrepaymentFollow::ShortenTerm, loan::LoanPart::Fund}};
    // Names the commercial part outright, while the matching option 61:4.9 names none. Equal rows
    // therefore also depend on the command line applying such a change to the commercial loan.
    combined.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    ScenarioInputs lpr;
    lpr.lprPriced = true;
    lpr.lpr = "4.65,4.30,3.95";
    lpr.spread = "-30";
    return {
        {worked, {}, {}},
        {century, {}, {}},
        {worked,
         combined,
         {"--fund-amount", "100000", "--fund-rate", "2.85", "--prepay", "12:50000:lower", "--prepay", "60:all:fund",
          "--rate-change", "61:4.9"}},
        {worked, lpr, {"--lpr", "4.65,4.30,3.95", "--spread-bp", "-30"}},
    };
}

// The plan window's printout for a case: its heading and table as the window makes them.
PrintDocument WindowsPrintout(const PlanCase& c) {
    const cli::Calculation calculator = Loancalc(c.calculator);
    std::string problem;
    // An empty section is valid input and gives a plain scenario; a section that cannot be read
    // would leave its message in problem.
    const loan::LoanScenario scenario = ScenarioFromInputs(c.section, &problem);
    EXPECT_EQ(problem, "");
    // A plain scenario goes through the simple plan and its own heading and table, the others
    // through the scenario plan. The two kinds of table differ in their columns, so the choice
    // must agree with the one CommandLineCsv makes.
    if (scenario.IsPlain()) {
        const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(calculator.outcome);
        return PlanPrintDocument(kDay, PlanHeadingText(plan), c.section, loan::MakePlanTable(plan));
    }
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(calculator.outcome, scenario);
    const loan::ScenarioEffects effects = loan::ComputeScenarioEffects(calculator.outcome, scenario, plan);
    return PlanPrintDocument(kDay, ScenarioHeadingText(plan, scenario, effects, ""), c.section,
                             loan::MakePlanTable(plan));
}

std::string CommandLineCsv(const PlanCase& c) {
    std::vector<std::string> args = c.calculator;
    args.insert(args.end(), c.scenario.begin(), c.scenario.end());
    args.push_back("--csv");
    const cli::Calculation line = Loancalc(args);
    // The calculation holds a scenario just when the options asked for one; without it the plain
    // plan is exported. This is the counterpart of the IsPlain branch in WindowsPrintout.
    return line.scenario ? cli::FormatScenarioCsv(*line.scenario) : cli::FormatCsv(line.plan);
}

TEST(PlanPrintout, ItsTableIsTheCommandLinesCsvRowForRowWithYearsMarkedAndItsTotals) {
    for (const PlanCase& c : PlanCases()) {
        // The options of the case, joined for the trace, so that a failure inside the loop tells
        // which case it came from.
        std::string trace;
        for (const std::string& arg : c.calculator) trace += arg + " ";
        for (const std::string& arg : c.scenario) trace += arg + " ";
        SCOPED_TRACE(trace);
        const PrintDocument document = WindowsPrintout(c);
        const std::vector<Row> csv = CsvRows(CommandLineCsv(c));
        // Guards the indexing of csv[0] below and keeps an empty export from passing as equal to
        // an empty table.
        ASSERT_GT(csv.size(), 100u);
        EXPECT_EQ(DocumentRows(document), csv) << "every row once, in order, cell for cell";
        ASSERT_EQ(document.table.columns.size(), csv[0].size()) << "every column of the export";
        for (std::size_t r = 0; r < csv.size(); ++r) {
            // The first cell is the month number. Months 13, 25, 37 and so on start a year; month
            // 1 gives the same remainder but is left out, as no earlier year needs dividing from
            // it.
            const int month = std::stoi(csv[r][0]);
            ASSERT_EQ(document.table.rows[r].startsYear, month > 1 && month % 12 == 1) << "month " << month;
        }
        // The totals: the amounts summed, the balances left blank.
        ASSERT_EQ(document.table.totals.size(), csv[0].size());
        EXPECT_EQ(document.table.totals[0], "合计");
        // Starts at 1 because column 0 holds month numbers, whose place in the totals is taken by
        // the label.
        for (std::size_t column = 1; column < csv[0].size(); ++column) {
            const std::string& heading = document.table.columns[column].heading;
            // A remaining balance is a state and not a flow, so adding it up over the months would
            // mean nothing. Matching by part of the heading covers the balance columns of a
            // combined loan too.
            if (heading.find("剩余本金") != std::string::npos) {
                EXPECT_EQ(document.table.totals[column], "") << heading;
                continue;
            }
            // Summed from the command line's cells, so the printed total must equal the rounded
            // amounts a reader can add up on paper, to the 分.
            long long sum = 0;
            for (const Row& row : csv) sum += Fen(row[column]);
            EXPECT_EQ(Fen(document.table.totals[column]), sum) << heading;
        }
        EXPECT_EQ(document.title, "还款计划表");
        EXPECT_EQ(document.lines.front(), "打印日期: 2027年1月20日");
        EXPECT_EQ(document.chartPercent, kPlanChartPercent);
        // Amounts in the heading are grouped by four digits, after 万, unlike the table's cells,
        // which Fen can read.
        EXPECT_TRUE(HasLine(document, "贷款金额: 35,0000.00 元"));
    }
}

TEST(PlanPrintout, ListsTheSectionsEventsAndItsLprPricing) {
    const std::vector<PlanCase> cases = PlanCases();
    const PrintDocument combined = WindowsPrintout(cases[2]);
    EXPECT_TRUE(HasLine(combined, "提前还款和利率调整:"));
    // The prepayment names no part of the loan, and the line then states the order: the commercial
    // loan is paid first. The one in month 60 names the fund loan and is printed with that
    // instead.
    EXPECT_TRUE(HasLine(combined, "第 12 期: 提前还款 5 万元, 减少月供, 先还商贷"));
    EXPECT_TRUE(HasLine(combined, "第 60 期: 提前还款 全部, 一次还清, 公积金贷款"));
    EXPECT_TRUE(HasLine(combined, "第 61 期: 利率调整 4.9 %, 商业贷款"));
    EXPECT_TRUE(HasLine(combined, "公积金贷款: 比全部为商贷"));
    // With LPR pricing switched off the section must not mention it at all; the second half checks
    // the reverse, that a section without events prints no heading for them.
    EXPECT_FALSE(HasLine(combined, "LPR"));
    const PrintDocument lpr = WindowsPrintout(cases[3]);
    EXPECT_TRUE(HasLine(lpr, "商贷按 LPR 定价: LPR 4.65,4.30,3.95, 加点 -30 基点, 第 13 期起每 12 个月重定价"));
    EXPECT_FALSE(HasLine(lpr, "提前还款和利率调整"));
}

// loancalc itself, run as a user runs it, prints the rows the printout holds.
TEST(PlanPrintout, TheCommandLineProgramPrintsTheSameRows) {
    const std::string command =
        std::string(LOANCALC_CLI) + " --price 5000 --area 100 --down 30 --rate 6 --years 20 --method principal --csv";
    // Runs the built program through the shell and reads its standard output; a program that
    // cannot be started shows up as a non-zero status from pclose, not as a null pipe.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string csv;
    char buffer[4096];
    // Reads until fread returns nothing, since a pipe may deliver the text in pieces. The output
    // must be drained before pclose waits for the program, which could otherwise block on a full
    // pipe.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) csv.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0) << command;
    // The same options as in the command string above, without --csv; the two must be changed
    // together.
    PlanCase c{
        {"--price", "5000", "--area", "100", "--down", "30", "--rate", "6", "--years", "20", "--method", "principal"},
        {},
        {}};
    const std::vector<Row> rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), 240u);
    EXPECT_EQ(DocumentRows(WindowsPrintout(c)), rows);
}

// -- The calculator ------------------------------------------------------------------

CalculatorTexts Texts(const char* years, loan::RepaymentMethod method, const char* basement = "0") {
    CalculatorTexts texts;
    // The order is fixed by position: price, area, basement price, basement area, whether the
    // basement can be financed ("0" prints 否, "1" prints 是), down payment in percent, rate in
    // percent, years.
    texts.inputs = {"5000", "100", "0", "0", basement, "30", "6", years};
    texts.method = method;
    return texts;
}

TEST(CalculatorPrintout, TheWorkedExampleOfEqualPrincipal) {
    const std::vector<PrintDocument> documents =
        CalculatorPrintDocuments(kDay, Texts("1", loan::RepaymentMethod::EqualPrincipal));
    ASSERT_EQ(documents.size(), 2u) << "the results, then the months";
    const PrintDocument& results = documents[0];
    EXPECT_EQ(results.title, "房贷计算结果");
    // clang-format off
    const std::vector<std::string> kLines = {
        "打印日期: 2027年1月20日",
        "",
        "房子价格: 5000 元/m2    房子面积: 100 m2",
        "地下室价格: 0 元/m2    地下室面积: 0 平米    地下室可贷款: 否",
        "首付: 30 %    贷款利率: 6 % /年    贷款年限: 1 年",
        "还款方式: 等额本金",
        "",
        "计算结果",
        "房子总价: 50,0000.00 元",
        "需要首付: 15,0000.00 元",
        "需要贷款: 35,0000.00 元",
        "实际还款: 36,1375.00 元",
        "支付利息:  1,1375.00 元",
        "月还款: 首月 3,0916.67 元, 末月 2,9312.50 元, 共 12 期, 逐月见后",
        "",
        "对比栏",
    };
    // One row for each comparison term: years, monthly payment, total interest. Equal principal
    // has no single monthly payment, hence the dash. Interest is the first month's 1750 元 times
    // (months + 1) / 2: for 30 years 1750 x 361 / 2 = 315875.
    const std::vector<Row> kComparison = {
        {"30", "-", "31,5875.00"}, {"25", "-", "26,3375.00"}, {"20", "-", "21,0875.00"}, {"15", "-", "15,8375.00"},
        {"10", "-", "10,5875.00"}, {"5", "-", "5,3375.00"},   {"1", "-", "1,1375.00"},
    };
    // clang-format on
    EXPECT_EQ(results.lines, kLines);
    EXPECT_EQ(DocumentRows(results), kComparison);
    ASSERT_EQ(results.table.columns.size(), 3u);
    EXPECT_EQ(results.table.columns[1].heading, "月付(元)");
    EXPECT_EQ(results.chartPercent, 0);

    const PrintDocument& months = documents[1];
    EXPECT_EQ(months.title, "逐月还款");
    // Each payment takes two cells, its month number and its amount, so four payments on a line
    // make eight columns.
    ASSERT_EQ(months.table.columns.size(), 2u * kPaymentsPerLine);
    // clang-format off
    const std::vector<Row> kMonths = {
        {"1", "3,0916.67", "2", "3,0770.83", "3", "3,0625.00", "4", "3,0479.17"},
        {"5", "3,0333.33", "6", "3,0187.50", "7", "3,0041.67", "8", "2,9895.83"},
        {"9", "2,9750.00", "10", "2,9604.17", "11", "2,9458.33", "12", "2,9312.50"},
    };
    // clang-format on
    EXPECT_EQ(DocumentRows(months), kMonths);
    // Just two cells, though the table has eight columns: the label and the sum of the payments,
    // 350000 of principal plus 11375 of interest.
    EXPECT_EQ(months.table.totals, (Row{"合计", "36,1375.00"})) << "the summary's 实际还款";
}

TEST(CalculatorPrintout, AYearIsThreeLinesOfMonthsAndTheLastLineMayBeShort) {
    struct Case {
        const char* years;
        std::size_t lines;
        std::size_t lastCells;
        std::vector<std::size_t> yearLines;  // the lines that start a year
    };
    // clang-format off
    const Case kCases[] = {
        {"2",   6,   8, {3}},
        {"1.5", 5,   4, {3}},        // 18 months
        {"100", 300, 8, {}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // Names the term that failed.
        SCOPED_TRACE(c.years);
        const auto documents = CalculatorPrintDocuments(kDay, Texts(c.years, loan::RepaymentMethod::EqualPrincipal));
        ASSERT_EQ(documents.size(), 2u);
        const print::PrintTable& table = documents[1].table;
        ASSERT_EQ(table.rows.size(), c.lines);
        EXPECT_EQ(table.rows.back().cells.size(), c.lastCells);
        for (std::size_t line = 0; line < table.rows.size(); ++line) {
            EXPECT_EQ(table.rows[line].cells[0], std::to_string(line * kPaymentsPerLine + 1));
            const bool yearLine = line > 0 && line % 3 == 0;
            EXPECT_EQ(table.rows[line].startsYear, yearLine) << "line " << line;
        }
        for (const std::size_t line : c.yearLines) EXPECT_TRUE(table.rows[line].startsYear);
    }
}

TEST(CalculatorPrintout, EqualInstallmentsAndTermsWithoutMonthsPrintTheResultsAlone) {
    struct Case {
        const char* years;
        loan::RepaymentMethod method;
        const char* basement;
        const char* payment;
        const char* financed;
    };
    // clang-format off
    const Case kCases[] = {
        {"20", loan::RepaymentMethod::EqualInstallment, "0", "月还款: 2507.51 元", "地下室可贷款: 否"},
        {"0",  loan::RepaymentMethod::EqualPrincipal,   "1", "月还款: 无",         "地下室可贷款: 是"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.years);
        const auto documents = CalculatorPrintDocuments(kDay, Texts(c.years, c.method, c.basement));
        // No second document: equal instalments are all told by one figure, and a term of 0 years
        // has no months to list.
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_TRUE(HasLine(documents[0], c.payment));
        EXPECT_TRUE(HasLine(documents[0], c.financed));
    }
    const auto installment = CalculatorPrintDocuments(kDay, Texts("20", loan::RepaymentMethod::EqualInstallment));
    // The comparison starts at 30 years whatever term was entered. Its interest comes from the
    // unrounded payment: 2098.43 x 360 less the loan would give 40,5434.80, not 40,5433.66.
    EXPECT_EQ(installment[0].table.rows.front().cells, (Row{"30", "2098.43", "40,5433.66"}));
}

// -- On A4 in the calculator's font ----------------------------------------------

// 宋体 as the layout meets it, at 600 DPI: a Chinese character an em wide,
// a Latin one half of it, a line an em high (its ascent and descent make an
// em, with no leading). Wine's stand-in for it has taller lines: 28 pages
// there for the 100-year plan where 宋体 itself gives about 21.
struct SongtiMetrics : print::TextMetrics {
    static int Em(print::TextStyle style, int percent) {
        // Sizes are in tenths of a point, 720 to the inch: text of 100 is 10 points, or 83 dots at
        // 600 DPI, and a title of 160 is 133. Multiplying before the one division means the
        // fraction is cut off just once.
        return (style == print::TextStyle::Title ? 160 : 100) * 600 * percent / (720 * 100);
    }
    int LineHeight(print::TextStyle style, int percent) const override { return Em(style, percent); }
    int TextWidth(print::TextStyle style, int percent, std::string_view text) const override {
        int halves = 0;
        // Read as unsigned, or bytes from 0x80 up could be negative and pass for ASCII.
        // Continuation bytes, 0x80 to 0xBF, match neither branch and add no width, so a three-byte
        // character counts once.
        for (const unsigned char byte : text) {
            if (byte < 0x80)
                halves += 1;
            else if (byte >= 0xC0)
                halves += 2;  // a UTF-8 lead byte: a character as wide as an em
        }
        // Halves are counted first and divided at the end, so odd ems lose at most half a dot per
        // text: two Latin letters at 83 dots are 83 wide, not 2 x 41 = 82.
        return halves * Em(style, percent) / 2;
    }
};

print::PageGeometry A4(PageOrientation orientation) {
    print::PageGeometry page;
    const bool upright = orientation == PageOrientation::Portrait;
    // 210 by 297 mm at 600 DPI, 210 / 25.4 x 600 being 4961. The printable area equals the paper,
    // so it is the margins that limit the layout.
    page.paperWidth = page.printableWidth = upright ? 4961 : 7016;
    page.paperHeight = page.printableHeight = upright ? 7016 : 4961;
    page.dpiX = page.dpiY = 600;
    return page;  // the default margins: 20 mm left and right, 15 mm top and bottom
}

TEST(PrintoutOnA4, FiveOrSixColumnsFitUprightFourteenNeedTheLandscapeWay) {
    const std::vector<PlanCase> cases = PlanCases();
    const SongtiMetrics metrics;
    struct Case {
        const PlanCase* plan;
        bool uprightFits;
        int minPages, maxPages;  // upright, or across when it does not fit
    };
    // Takes cases by their index in PlanCases; cases must outlive this array, which holds pointers
    // into it.
    const Case kCases[] = {
        {&cases[0], true, 5, 8},
        {&cases[1], true, 18, 30},
        {&cases[3], true, 5, 8},
        {&cases[2], false, 5, 12},
    };
    for (const Case& c : kCases) {
        const PrintDocument document = WindowsPrintout(*c.plan);
        SCOPED_TRACE(std::to_string(document.table.columns.size()) + " columns");
        const print::PrintLayout upright = print::LayOutDocument(A4(PageOrientation::Portrait), metrics, document);
        EXPECT_EQ(upright.problem == LayoutProblem::None, c.uprightFits);
        // The conditional yields a temporary in both branches, a copy of upright or the new
        // landscape layout, and binding it to a const reference keeps it alive to the end of the
        // loop body.
        const print::PrintLayout& fitting =
            c.uprightFits ? upright : print::LayOutDocument(A4(PageOrientation::Landscape), metrics, document);
        ASSERT_EQ(fitting.problem, LayoutProblem::None);
        if (c.uprightFits) {
            EXPECT_EQ(fitting.tablePercent, 100) << "at full size";
        } else {
            // Too many columns must be reported as such, and not as some other problem, before
            // landscape is tried.
            EXPECT_EQ(upright.problem, LayoutProblem::TooWide);
            EXPECT_GE(fitting.tablePercent, 80) << "condensed a little at most";
        }
        // A range and not an exact count, because the number of pages also depends on the room
        // taken by headings, spacing and chart.
        EXPECT_GE(int(fitting.pages.size()), c.minPages);
        EXPECT_LE(int(fitting.pages.size()), c.maxPages);
    }
    // The shortest and the longest term of the months table; results and months must each fit
    // upright without being condensed.
    for (const char* years : {"1", "100"}) {
        SCOPED_TRACE(years);
        for (const PrintDocument& document :
             CalculatorPrintDocuments(kDay, Texts(years, loan::RepaymentMethod::EqualPrincipal))) {
            const print::PrintLayout layout = print::LayOutDocument(A4(PageOrientation::Portrait), metrics, document);
            EXPECT_EQ(layout.problem, LayoutProblem::None);
            EXPECT_EQ(layout.tablePercent, 100);
        }
    }
}

}  // namespace

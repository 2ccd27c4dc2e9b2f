/*
 * Checks a loan calculation by what loancalc prints of it, as JSON and as plain or coloured text.
 * The JSON loan cases go from options through the calculation and the formatter and are then
 * parsed back, so they test the emitted text and not the structures behind it. Expected summaries,
 * schedule entries and table rows of the worked example come from the table header under
 * tests/core, so a change of those figures is made there. Number writing, string escaping and the
 * limit on the term are also tested on their own, without a loan.
 */
#include "cli/calculation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/output.h"
#include "tests/cli/json_reader.h"
#include "tests/cli/worked_example.h"
#include "tests/core/worked_example_table.h"

namespace {

using testjson::Value;

using clitest::WorkedExample;

Value JsonOf(const cli::Options& options) { return testjson::Parse(cli::FormatJson(cli::Calculate(options))); }

// The expected cells of one comparison row, as the display texts the JSON carries, not as numbers.
struct Row {
    const char* term;
    const char* payment;
    const char* interest;
    bool shaded;
};

// The sizes are asserted before the loop so that no index runs past either list. A failed ASSERT
// leaves only this helper; the calling test goes on.
void ExpectComparison(const Value& comparison, const std::vector<Row>& rows) {
    ASSERT_EQ(comparison.kind, Value::Kind::Array);
    ASSERT_EQ(comparison.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Value& row = comparison[i];
        EXPECT_THAT(row.Keys(), testing::ElementsAre("term", "payment", "interest", "shaded"));
        EXPECT_EQ(row["term"].text, rows[i].term);
        EXPECT_EQ(row["payment"].text, rows[i].payment);
        EXPECT_EQ(row["interest"].text, rows[i].interest);
        EXPECT_EQ(row["shaded"].kind, Value::Kind::Bool);
        EXPECT_EQ(row["shaded"].boolean, rows[i].shaded);
    }
}

// A table's rows as the comparison shows them: every second row shaded.
template <std::size_t N>
std::vector<Row> ShadedRows(const std::array<std::array<const char*, 3>, N>& table) {
    std::vector<Row> rows;
    // rows.size() is read before the row is added, so it is the new row's index: 0 gives false, 1
    // gives true, 2 gives false.
    for (const auto& row : table) rows.push_back({row[0], row[1], row[2], rows.size() % 2 == 1});
    return rows;
}

std::vector<std::string> Texts(const Value& array) {
    std::vector<std::string> texts;
    for (const Value& item : array.items) {
        EXPECT_EQ(item.kind, Value::Kind::String);
        texts.push_back(item.text);
    }
    return texts;
}

TEST(LoancalcJson, EqualInstallmentWorkedExample) {
    const cli::Options options = WorkedExample("20", loan::RepaymentMethod::EqualInstallment);
    const Value json = JsonOf(options);

    // ElementsAre also fixes the order of the keys, so a key added or moved in the output must be
    // changed here too.
    EXPECT_THAT(json.Keys(), testing::ElementsAre("method", "totalPrice", "downPayment", "loanAmount", "monthlyPayment",
                                                  "totalRepaid", "interest", "summary", "payments", "comparison",
                                                  "plan", "planTotals", "planProblem"));
    EXPECT_EQ(json["method"].text, "installment");
    EXPECT_EQ(json["totalPrice"].number, 500000);
    EXPECT_EQ(json["downPayment"].number, 150000);
    EXPECT_EQ(json["loanAmount"].number, 350000);
    // The text of a number is how it was written: whole amounts carry no fraction and no exponent.
    EXPECT_EQ(json["totalPrice"].text, "500000");
    EXPECT_EQ(json["loanAmount"].text, "350000");
    // The tolerance is half a unit of the last decimal given: eight decimals here, so 5e-9; six in
    // the two totals below, so 5e-7.
    EXPECT_NEAR(json["monthlyPayment"].number, 2507.50870467, 5e-9);
    EXPECT_NEAR(json["totalRepaid"].number, 601802.089122, 5e-7);
    EXPECT_NEAR(json["interest"].number, 251802.089122, 5e-7);

    // The numbers read back to the very doubles computed.
    const cli::Calculation calc = cli::Calculate(options);
    // Compared for exact equality on purpose: a number written with too few digits would pass the
    // tolerances above and fail here.
    EXPECT_EQ(json["monthlyPayment"].number, calc.outcome.installment->monthlyPayment);
    EXPECT_EQ(json["totalRepaid"].number, calc.outcome.installment->totalRepaid);
    EXPECT_EQ(json["interest"].number, calc.outcome.installment->interest);

    EXPECT_EQ(json["summary"].text, loan::testing::kWorkedExampleSummary);
    EXPECT_THAT(Texts(json["payments"]), testing::ElementsAre(" 2507.51 元"));
    ExpectComparison(json["comparison"], ShadedRows(loan::testing::kWorkedExampleRows));
}

TEST(LoancalcJson, EqualPrincipalWorkedExample) {
    const Value json = JsonOf(WorkedExample("1", loan::RepaymentMethod::EqualPrincipal));

    EXPECT_EQ(json["method"].text, "principal");
    EXPECT_EQ(json["loanAmount"].number, 350000);
    // Equal principal has a different payment every month, so there is no single figure to give,
    // and null here is not an error.
    EXPECT_EQ(json["monthlyPayment"].kind, Value::Kind::Null);
    EXPECT_NEAR(json["totalRepaid"].number, 361375, 1e-6);
    // At 6 % a year the first month's interest is 350000 × 0.005 = 1750, falling evenly over 12
    // months: 1750 × 13 / 2 = 11375.
    EXPECT_NEAR(json["interest"].number, 11375, 1e-6);
    EXPECT_EQ(json["summary"].text, loan::testing::kOneYearPrincipalSummary);
    EXPECT_THAT(Texts(json["payments"]), testing::ElementsAreArray(loan::testing::kOneYearPrincipalEntries));
    ExpectComparison(json["comparison"], ShadedRows(loan::testing::kOneYearPrincipalRows));
}

// One loan and what the JSON must hold for its three figures. The price and the term replace those
// of the worked example; the rest of the loan stays.
struct NonFiniteCase {
    const char* price;
    const char* years;
    loan::RepaymentMethod method;
    const char* monthlyPayment;  // the JSON text: the key's value, and its reason when it is null; null: a number
    const char* totalRepaid;
    const char* interest;
};

// JSON has no infinities: such a figure is null, its reason beside it.
TEST(LoancalcJson, FiguresThatAreNotFiniteAreNullWithTheirReason) {
    using loan::RepaymentMethod;
    // The %s stands for the figure's own key, so one pattern serves all three figures: under
    // totalRepaid it asks for a totalRepaidProblem right after the null.
    constexpr const char* kTermTooShort = "null,\"%sProblem\":\"贷款年限不足一个月\"";
    constexpr const char* kNoLoan = "null,\"%sProblem\":\"贷款金额为零或负数\"";
    constexpr const char* kOutOfRange = "null,\"%sProblem\":\"结果超出了数的范围\"";
    // clang-format off
    const NonFiniteCase cases[] = {
        {"5000",  "0",     RepaymentMethod::EqualInstallment, kTermTooShort, kTermTooShort, kTermTooShort},
        {"-5000", "0",     RepaymentMethod::EqualInstallment, kNoLoan,       kNoLoan,       kNoLoan},
        {"",      "",      RepaymentMethod::EqualInstallment, kNoLoan,       kNoLoan,       kNoLoan},
        {"5000",  "0",     RepaymentMethod::EqualPrincipal,   "null",        "0",           "-350000"},
        // A term beyond every month loop has its plan; its total is infinite.
        {"5000",  "1e308", RepaymentMethod::EqualInstallment, nullptr,       kOutOfRange,   kOutOfRange},
    };
    // clang-format on
    const auto figure = [](const char* key, const char* pattern) {
        // Without a pattern only the key is looked for; that its value is finite is not checked by
        // this search.
        if (pattern == nullptr) {
            return "\"" + std::string(key) + "\":";  // some finite number
        }
        std::string value = pattern;
        // Plain patterns such as "null" and "0" have no %s and are used as they stand.
        const std::size_t at = value.find("%s");
        if (at != std::string::npos) {
            value.replace(at, 2, key);
        }
        // The closing comma ends the value, so an expected 0 does not match a figure that merely
        // begins with 0, such as 0.5.
        return "\"" + std::string(key) + "\":" + value + ",";
    };
    for (const NonFiniteCase& c : cases) {
        cli::Options options = WorkedExample(c.years, c.method);
        options.price = c.price;
        const std::string text = cli::FormatJson(cli::Calculate(options));
        SCOPED_TRACE(text);
        const Value json = testjson::Parse(text);
        EXPECT_NE(text.find(figure("monthlyPayment", c.monthlyPayment)), std::string::npos);
        EXPECT_NE(text.find(figure("totalRepaid", c.totalRepaid)), std::string::npos);
        EXPECT_NE(text.find(figure("interest", c.interest)), std::string::npos);
        // monthlyPayment is left out because under equal principal it is null without a reason.
        // For these five keys a null and a reason must come together or not at all.
        for (const char* key : {"totalPrice", "downPayment", "loanAmount", "totalRepaid", "interest"}) {
            const bool hasReason =
                json.Keys().end() != std::find(json.Keys().begin(), json.Keys().end(), std::string(key) + "Problem");
            EXPECT_EQ(json[key].kind == Value::Kind::Null, hasReason) << key;
        }
    }
    const Value principal = JsonOf(WorkedExample("0", loan::RepaymentMethod::EqualPrincipal));
    // A term of 0 years has no month to list, so the array is there but empty.
    EXPECT_TRUE(principal["payments"].items.empty());
}

TEST(LoancalcJson, NumbersAreShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    // Covers the places where the form changes: 1e20 is written out in full and 1e21 with an
    // exponent, negative zero keeps its sign, and infinities and NaNs of either sign become null.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {350000, "350000"},
        {1e300, "1e+300"},
        {2507.5087046736053, "2507.5087046736053"},
        {500000, "500000"},
        {5e-324, "5e-324"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e-7, "0.00000015"},
        {-60000.5, "-60000.5"},
        {HUGE_VAL, "null"},
        {-HUGE_VAL, "null"},
        {std::nan(""), "null"},
        {-std::nan(""), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::JsonNumber(c.value), c.text);
    }
}

TEST(LoancalcJson, StringsAreEscaped) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a zero byte: built with
        // length 3, it keeps the \x00 that would otherwise end the text.
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x00", 3), "\"\\u0001\\u001f\\u0000\""},
        {"元 \x7f", "\"元 \x7f\""},
        {"\xff\x80", "\"\xff\x80\""},  // bytes of 0x80 and above pass through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::JsonString(c.in), c.out);
    }
}

struct ClampCase {
    const char* in;
    const char* out;
};

TEST(TermBox, LeadingWholeNumberAbove100BecomesHundred) {
    // Only the leading whole number counts. "150abc" and "0150" lead with 150 and become "100";
    // "100.9" leads with 100 and "1e9" with 1, neither above 100, so both stay as typed. Empty,
    // wordy and negative texts are unchanged too.
    const ClampCase cases[] = {
        {"150", "100"},  {"101", "100"},  {"100", "100"},   {"99", "99"},           {"150abc", "100"},
        {" 200", "100"}, {"+101", "100"}, {"-500", "-500"}, {"100.9", "100.9"},     {"1e9", "1e9"},
        {"", ""},        {"abc", "abc"},  {"0150", "100"},  {"99999999999", "100"},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(cli::TermBoxText(c.in), c.out) << c.in;
    }
}

TEST(TermBox, ClampedTermIsWhatTheRecalculationReads) {
    // The typed 150 becomes 100 before the calculation reads it, which gives 100 × 12 = 1200
    // monthly entries.
    const cli::Calculation calc = cli::Calculate(WorkedExample("150", loan::RepaymentMethod::EqualPrincipal));
    EXPECT_EQ(calc.outcome.inputs.d_nianxian, 100);
    ASSERT_EQ(calc.payments.size(), 1200u);
    EXPECT_EQ(calc.payments.back().substr(0, 5), "1200=");
    ASSERT_EQ(calc.comparison.size(), 6u);  // 100 is a multiple of 5: no row of its own

    // An exponent is not a whole number above 100 and passes, as in the window.
    const cli::Calculation exponent = cli::Calculate(WorkedExample("1e9", loan::RepaymentMethod::EqualInstallment));
    EXPECT_EQ(exponent.outcome.inputs.d_nianxian, 1e9);
}

TEST(LoancalcText, ShowsSummaryEntriesAndTableAsTheWindow) {
    const cli::Calculation calc = cli::Calculate(WorkedExample("20", loan::RepaymentMethod::EqualInstallment));
    const std::string plain = cli::FormatText(calc, false);
    // No escape character may appear without colour, so the text can go to a file or a pipe.
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    // rfind with position 0 tests for a beginning: the summary must open the output, with nothing
    // before it.
    EXPECT_EQ(plain.rfind(calc.summary + "\n\n月还款:\n 2507.51 元\n\n", 0), 0u) << plain;
    // Columns right-aligned to the widest cell; a Chinese character takes two columns.
    EXPECT_NE(plain.find("\n年数  月付(元)    利息(元)\n"
                         "  30   2098.43  40,5433.66\n"
                         "  25   2255.05  32,6516.47\n"),
              std::string::npos)
        << plain;
    // The table is the last thing printed, and its last line ends with a newline.
    EXPECT_TRUE(plain.ends_with("\n   5   6766.48   5,5988.83\n")) << plain;

    const std::string coloured = cli::FormatText(calc, true);
    // The colour starts at the first column and is reset before the newline, so the shading does
    // not run into the next row.
    EXPECT_NE(coloured.find("\n\x1b[34;47m  25   2255.05  32,6516.47\x1b[0m\n"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\n  20   2507.51  25,1802.09\n"), std::string::npos);
    std::size_t shadedRows = 0;
    // Each search starts one byte past the last match, so every shaded row is counted once.
    for (std::size_t at = coloured.find("\x1b[34;47m"); at != std::string::npos;
         at = coloured.find("\x1b[34;47m", at + 1)) {
        ++shadedRows;
    }
    // Six rows, of which those with index 1, 3 and 5 are shaded.
    EXPECT_EQ(shadedRows, 3u);
}

TEST(LoancalcText, ListsEveryScheduleEntryInMonthOrder) {
    const cli::Calculation calc = cli::Calculate(WorkedExample("2", loan::RepaymentMethod::EqualPrincipal));
    const std::string text = cli::FormatText(calc, false);
    // 350000 / 24 = 14583.33 of principal each month; the first month adds 1750.00 of interest,
    // giving 16333.33, and the last 72.92, giving 14656.25. Amounts are grouped by four digits.
    const std::size_t first = text.find("\n  1=1,6333.33 元\n");
    const std::size_t last = text.find("\n 24=1,4656.25 元\n");
    // Both must be found before they are compared, as npos is a number too and would distort the
    // order check.
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_LT(first, last);
    // A dash stands for the monthly payment that equal principal does not have. The interest over
    // 360 months is 1750 × 361 / 2 = 315875.
    EXPECT_NE(text.find("\n  30         -  31,5875.00\n"), std::string::npos) << text;
}

}  // namespace

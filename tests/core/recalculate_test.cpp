/*
 * Drives Recalculate through the Recorder, which supplies the typed texts and logs the calls made
 * on it. WorkedExample prepares the inputs along with stale output, ReadsAndWrites and Rows build
 * the expected calls, and the in-order tests compare the whole log, so a missing, extra or
 * reordered call fails. The remaining tests look at the outcome and the final state: odd number
 * texts, empty inputs, repeated runs on one Recorder and terms large enough to overflow.
 */
#include "core/recalculate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/test_support.h"
#include "tests/core/worked_example_table.h"

namespace loan {
namespace {

using testing::Bits;
using testing::Recorder;
using Log = std::vector<std::string>;

// House price 5000, area 100, no basement, down payment 30, rate 6.
Recorder WorkedExample(const std::string& term, bool installment) {
    // The loan is 5000 x 100 = 500000 less 30 %, that is 350000. Without installment the Recorder
    // keeps its initial method, which the equal-principal tests rely on.
    Recorder r;
    r.edits = {{Input::HousePrice, "5000"}, {Input::HouseArea, "100"},  {Input::BasementPrice, "0"},
               {Input::BasementArea, "0"},  {Input::DownPayment, "30"}, {Input::Rate, "6"},
               {Input::Term, term}};
    if (installment) {
        r.method = RepaymentMethod::EqualInstallment;
    }
    // Leftover entries and rows let the tests see that a recalculation clears the old output
    // before it writes; starting empty would hide a missing clear.
    r.entries = {"old 1", "old 2"};
    r.rows.resize(4, std::vector<testing::Cell>(3));
    return r;
}

// Each text is stored right after it is read and before the next one is read, and the method is
// asked for first. The check box goes through IsChecked and is stored as 0 or 1, which basement
// supplies.
Log ReadsAndWrites(const std::string& term, const char* basement = "0") {
    return {"GetMethod",
            "GetText(d_jiage)",
            "WriteValue(d_jiage,5000)",
            "GetText(d_mianji)",
            "WriteValue(d_mianji,100)",
            "GetText(d_jiage_dixiashi)",
            "WriteValue(d_jiage_dixiashi,0)",
            "GetText(d_mianji_dixiashi)",
            "WriteValue(d_mianji_dixiashi,0)",
            "IsChecked(bDixiashiDaikuan)",
            std::string("WriteValue(bDixiashiDaikuan,") + basement + ")",
            "GetText(d_shoufu)",
            "WriteValue(d_shoufu,30)",
            "GetText(d_lilv)",
            "WriteValue(d_lilv,6)",
            "GetText(d_nianxian)",
            "WriteValue(d_nianxian," + term + ")"};
}

void Append(Log& log, const Log& more) { log.insert(log.end(), more.begin(), more.end()); }

// Expected calls for the table: a row is added with its first cell, then cells 1 and 2 are set.
// Colouring comes after the last row, once the row count is known, and covers rows 1, 3 and 5 of
// six, in all three columns.
Log Rows(const std::vector<std::array<const char*, 3>>& rows) {
    Log log;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string r = std::to_string(i);
        log.push_back(std::string("AddRow(") + rows[i][0] + "||)");
        log.push_back("SetCellText(" + r + ",1," + rows[i][1] + ")");
        log.push_back("SetCellText(" + r + ",2," + rows[i][2] + ")");
    }
    log.push_back("GetRowCount");
    for (std::size_t row = 1; row < rows.size(); row += 2) {
        for (int column = 0; column < 3; ++column) {
            log.push_back("SetCellColors(" + std::to_string(row) + "," + std::to_string(column) +
                          ",00FA0000,00C0C0C0)");
        }
    }
    return log;
}

TEST(RecalculateTest, EqualInstallmentInOrder) {
    Recorder r = WorkedExample("20", true);
    RecalcIo io = r.Io();
    const auto outcome = Recalculate(io);

    Log expected = ReadsAndWrites("20");
    // Equal installments need a single entry because one payment stands for the whole term; the
    // selection follows the adding, since entry 0 must exist first.
    Append(expected, {"Empty", "AddString( 2507.51 元)", "SetCurSel(0)",
                      std::string("SetText(") + testing::kWorkedExampleSummary + ")", "DeleteAllRows"});
    Append(expected, Rows(testing::WorkedExampleRowsAs<std::array<const char*, 3>>()));
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(r.entries, (Log{" 2507.51 元"}));
    EXPECT_EQ(r.selected, 0);

    EXPECT_EQ(outcome.inputs.method, RepaymentMethod::EqualInstallment);
    EXPECT_EQ(outcome.amounts.loanAmount, 350000);
    ASSERT_TRUE(outcome.installment.has_value());
    EXPECT_FALSE(outcome.schedule.has_value());
    EXPECT_EQ(outcome.installment->months, 240);
}

TEST(RecalculateTest, EqualPrincipalInOrder) {
    Recorder r = WorkedExample("1", false);
    RecalcIo io = r.Io();
    const auto outcome = Recalculate(io);

    Log expected = ReadsAndWrites("1");
    Append(expected, {"Empty"});
    const Log entries(testing::kOneYearPrincipalEntries.begin(), testing::kOneYearPrincipalEntries.end());
    for (const auto& entry : entries) {
        expected.push_back("AddString(" + entry + ")");
    }
    Append(expected,
           {"SetCurSel(0)", "SetText(" + std::string(testing::kOneYearPrincipalSummary) + ")", "DeleteAllRows"});
    Append(expected, Rows(testing::RowsAs<std::array<const char*, 3>>(testing::kOneYearPrincipalRows)));
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(r.entries, entries);
    EXPECT_EQ(r.selected, 0);

    EXPECT_EQ(outcome.inputs.method, RepaymentMethod::EqualPrincipal);
    ASSERT_TRUE(outcome.schedule.has_value());
    EXPECT_FALSE(outcome.installment.has_value());
    EXPECT_EQ(outcome.schedule->payments.size(), 12u);
}

TEST(RecalculateTest, EqualPrincipalWithoutMonthsSelectsNothing) {
    Recorder r = WorkedExample("0", false);
    RecalcIo io = r.Io();
    Recalculate(io);
    EXPECT_TRUE(r.entries.empty());
    EXPECT_EQ(r.selected, -1);
    // rfind with position 0 can match only at the start of the text, so this says that no logged
    // call begins with SetCurSel: an empty box has no entry 0 to select.
    for (const auto& call : r.log) {
        EXPECT_NE(call.rfind("SetCurSel", 0), 0u) << call;
    }
    EXPECT_EQ(r.summary,
              "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
              "实际还款:       0.00 元\n\n支付利息: -350000.00 元");
    EXPECT_EQ(r.rows.size(), 6u);
}

// A box that cannot be emptied at once: its entry 0 goes as many times as it
// counts entries, and nothing else is asked of it.
TEST(RecalculateTest, BoxWithoutItsOwnEmptyingLosesEntryZeroOneAtATime) {
    struct Box : PaymentBox {
        Log log;
        Log entries{"a", "b", "c"};
        int GetCount() override {
            log.push_back("GetCount");
            return static_cast<int>(entries.size());
        }
        void DeleteString(int index) override {
            log.push_back("DeleteString(" + std::to_string(index) + ")");
            // Erasing shifts the rest down: after a goes, b is entry 0, so deleting index 0 three
            // times removes all three.
            entries.erase(entries.begin() + index);
        }
        void AddString(const std::string&) override { log.push_back("AddString"); }
        void SetCurSel(int) override { log.push_back("SetCurSel"); }
    } box;
    box.Empty();
    EXPECT_EQ(box.log, (Log{"GetCount", "DeleteString(0)", "DeleteString(0)", "DeleteString(0)"}));
    EXPECT_TRUE(box.entries.empty());
}

TEST(RecalculateTest, TextsAreStoredAsTypedAndReadLikeAtof) {
    Recorder r;
    // Reading takes the longest leading number: 12,5 stops at the comma and gives 12, 30abc gives
    // 30, and text without a leading number gives 0. 0x10 gives 0, as reading stops at the x
    // instead of taking a hexadecimal 16.
    r.edits = {{Input::HousePrice, "@Error@"}, {Input::HouseArea, "12,5"},    {Input::BasementPrice, " 1e2"},
               {Input::BasementArea, ""},      {Input::DownPayment, "30abc"}, {Input::Rate, "-.5e1"},
               {Input::Term, "0x10"}};
    r.method = RepaymentMethod::EqualInstallment;
    r.checked = {Input::BasementFinanced};
    RecalcIo io = r.Io();
    const auto outcome = Recalculate(io);
    EXPECT_EQ(r.stored, (std::map<std::string, std::string>{{"d_jiage", "@Error@"},
                                                            {"d_mianji", "12,5"},
                                                            {"d_jiage_dixiashi", " 1e2"},
                                                            {"d_mianji_dixiashi", ""},
                                                            {"bDixiashiDaikuan", "1"},
                                                            {"d_shoufu", "30abc"},
                                                            {"d_lilv", "-.5e1"},
                                                            {"d_nianxian", "0x10"}}));
    const LoanInputs& in = outcome.inputs;
    EXPECT_EQ(in.d_jiage, 0);
    EXPECT_EQ(in.d_mianji, 12);
    EXPECT_EQ(in.d_jiage_dixiashi, 100);
    EXPECT_EQ(in.d_mianji_dixiashi, 0);
    EXPECT_TRUE(in.bDixiashiDaikuan);
    EXPECT_EQ(in.d_shoufu, 30);
    EXPECT_EQ(in.d_lilv, -5);
    EXPECT_EQ(in.d_nianxian, 0);
}

TEST(RecalculateTest, EveryInputEmpty) {
    Recorder r;
    r.method = RepaymentMethod::EqualInstallment;
    RecalcIo io = r.Io();
    const auto outcome = Recalculate(io);
    // Comparing bits also tells 0.0 from -0.0, which == would treat as equal.
    EXPECT_EQ(Bits(outcome.amounts.totalPrice), Bits(0.0));
    EXPECT_EQ(Bits(outcome.amounts.downPayment), Bits(0.0));
    EXPECT_EQ(Bits(outcome.amounts.loanAmount), Bits(0.0));
    EXPECT_TRUE(std::isnan(outcome.installment->monthlyPayment));
    EXPECT_EQ(r.entries, (Log{"     nan 元"}));
    EXPECT_EQ(r.summary,
              "房子总价:       0.00 元\n\n需要首付:       0.00 元\n\n需要贷款:       0.00 元\n\n"
              "实际还款:        nan 元\n\n支付利息:        nan 元");
    ASSERT_EQ(r.rows.size(), 6u);
    // The table uses its own fixed terms instead of the empty one, so a loan of 0 shows 0.00 there
    // even though the payment above is NaN.
    for (const auto& row : r.RowTexts()) {
        EXPECT_EQ(row[1], "0.00");
        EXPECT_EQ(row[2], "0.00");
    }
    EXPECT_EQ(r.stored.size(), 8u);
    EXPECT_EQ(r.stored["d_jiage"], "");
    EXPECT_EQ(r.stored["bDixiashiDaikuan"], "0");
}

TEST(RecalculateTest, EachRecalculationRebuildsTheOutputs) {
    Recorder r = WorkedExample("12.3", true);
    RecalcIo io = r.Io();
    Recalculate(io);
    // 12.3 years is not among the six fixed terms and gets a seventh row; 20 is one of them, so
    // the next run has six. Rows or entries left from an earlier run would raise these counts.
    EXPECT_EQ(r.rows.size(), 7u);
    r.edits[Input::Term] = "20";
    Recalculate(io);
    EXPECT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.entries.size(), 1u);
    r.method = RepaymentMethod::EqualPrincipal;
    r.edits[Input::Term] = "2";
    Recalculate(io);
    EXPECT_EQ(r.entries.size(), 24u);
    EXPECT_EQ(r.rows.size(), 7u);
}

TEST(RecalculateTest, ExponentTermsStayBounded) {
    // 1e999 is too large for a double and is read as infinity, and 1e308 overflows once multiplied
    // by 12; both must stop at the same bound as 1e9.
    for (const char* term : {"1e9", "1e308", "1e999", "-1e999"}) {
        for (const bool installment : {true, false}) {
            Recorder r = WorkedExample(term, installment);
            RecalcIo io = r.Io();
            const auto outcome = Recalculate(io);
            EXPECT_LE(r.entries.size(), static_cast<std::size_t>(kMaxMonthPasses)) << term;
            EXPECT_GE(r.rows.size(), 6u) << term;
            EXPECT_LE(r.rows.size(), 7u) << term;
            // The negative term passes no months, so only the others fill the box up to the limit.
            if (!installment && term[0] != '-') {
                EXPECT_EQ(r.entries.size(), static_cast<std::size_t>(kMaxMonthPasses)) << term;
            }
        }
    }
}

}  // namespace
}  // namespace loan

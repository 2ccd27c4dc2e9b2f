// The comparison window as data: the plans it compares and their variants,
// how their list is remembered through the store's cut, and the table it
// shows against the core's cells and the exported table.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/plan_compare.h"
#include "window/compare_model.h"

namespace {

using Variant = ComparedPlan::Variant;
using Source = ComparedPlan::Source;

// The fields stand in the order price, area, the second price and area (both 0 here), a flag, the
// down payment in percent, the rate, the term in years and the method. 5000 times 100 less 30 %
// leaves 350000 to borrow; at 6 % over 20 years that costs about 25,1802 in interest, which the
// table test below checks to the last digit.
loan::PlanRecord WorkedExample() {
    loan::PlanRecord r;
    r.calculator = {"5000", "100", "0", "0", false, "30", "6", "20", loan::RepaymentMethod::EqualInstallment};
    return r;
}

// A store that keeps values as the calculator's does: cut at 256 bytes.
struct Store {
    std::map<std::string, std::string> values;
    // Only the names handed in are changed. A value left over from a longer list therefore stays
    // until it is written as empty, which is what the list test below looks for.
    void Write(const std::vector<std::pair<std::string, std::string>>& written) {
        for (const auto& [name, text] : written) {
            values[name] = text.substr(0, kStoreCutLength - 1);
        }
    }
    // A name that was not written reads as nullopt, which is different from a value stored as
    // empty text.
    StoredComparison Read() const {
        return ReadStoredComparison([this](const std::string& name) -> std::optional<std::string> {
            const auto found = values.find(name);
            return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }
};

// Each pair is checked in both directions, from plan to text and from text back to plan, so a
// change to the stored wording fails here before it makes remembered lists unreadable.
TEST(ComparedPlans, EachSourceAndVariantReadsBackFromItsStoredText) {
    // clang-format off
    const std::vector<std::pair<ComparedPlan, const char*>> kCases = {
        {{Source::Current, "", Variant::None}, "plan current"},
        {{Source::Current, "", Variant::OtherMethod}, "other-method current"},
        {{Source::File, "C:\\方案\\30年 商贷.fdplan", Variant::None}, "plan file C:\\方案\\30年 商贷.fdplan"},
        {{Source::File, "D:\\a.json", Variant::LongerTerm}, "term+5 file D:\\a.json"},
        {{Source::Current, "", Variant::ShorterTerm}, "term-5 current"},
        {{Source::File, "\\\\server\\share\\b.fdplan", Variant::WithoutPrepayments}, "no-prepayments file \\\\server\\share\\b.fdplan"},
    };
    // clang-format on
    for (const auto& [plan, text] : kCases) {
        EXPECT_EQ(ComparedPlanText(plan), text);
        EXPECT_EQ(ReadComparedPlan(text), plan) << text;
        EXPECT_TRUE(IsStorableComparedPlan(plan)) << text;
    }
    // Near misses that must be refused: a missing variant or source, a file without a path,
    // letters after a valid word, an unknown variant, another case, a doubled space and a term
    // step other than 5.
    for (const char* text : {"", "current", "plan", "plan ", "plan currently", "plan file ", "other current",
                             "Plan current", "plan  current", "term+6 current"}) {
        EXPECT_EQ(ReadComparedPlan(text), std::nullopt) << text;
    }
}

TEST(ComparedPlans, TheListIsRememberedOneValueAPlanAndWhatWouldBeCutIsNot) {
    Store store;
    EXPECT_FALSE(store.Read().stored) << "nothing remembered yet";
    // 3 + 300 + 7 = 310 bytes, and "plan file " in front makes 320, well past the cut.
    const std::string longPath = "C:\\" + std::string(300, 'x') + ".fdplan";
    const std::vector<ComparedPlan> plans = {
        {Source::Current, "", Variant::None},
        {Source::File, longPath, Variant::None},  // its text would be cut: not stored
        {Source::File, "C:\\b.fdplan", Variant::OtherMethod},
    };
    EXPECT_FALSE(IsStorableComparedPlan(plans[1]));
    // The second argument is the number of plan values the store already holds, 0 for a fresh one.
    // The next write passes read.values, so that it knows which old values to empty.
    store.Write(StoredComparisonValues(plans, 0));
    StoredComparison read = store.Read();
    EXPECT_TRUE(read.stored);
    // The plan that cannot be stored is left out when writing and is not part of the count, so
    // reading finds two whole plans and nothing to drop.
    EXPECT_EQ(read.plans, (std::vector<ComparedPlan>{plans[0], plans[2]}));
    EXPECT_EQ(read.dropped, 0);
    EXPECT_EQ(read.values, 2);

    // A shorter list empties the values it no longer uses.
    store.Write(StoredComparisonValues({plans[0]}, read.values));
    EXPECT_EQ(store.values["compare_plan_2"], "");
    read = store.Read();
    EXPECT_EQ(read.plans, (std::vector<ComparedPlan>{plans[0]}));

    // What does not read whole is dropped and counted, never taken for another plan.
    store.values = {{"compare_plan_count", "6"},
                    {"compare_plan_1", "plan current"},
                    {"compare_plan_2", "plan file " + std::string(250, 'y')},  // at the cut: may have lost its end
                    {"compare_plan_3", "nonsense"},
                    {"compare_plan_4", "term-5 current"},
                    {"compare_plan_5", "plan current"}};
    // The values were set directly, without Write's cut, so the second is 10 + 250 = 260 bytes
    // long and is refused for its length alone. Values 1 and 4 read, 2 and 3 do not.
    read = store.Read();
    EXPECT_EQ(read.plans, (std::vector<ComparedPlan>{{Source::Current, "", Variant::None},
                                                     {Source::Current, "", Variant::ShorterTerm}}));
    // Value 5 would read well and value 6 does not exist, yet both count as dropped because they
    // lie past the fourth place.
    EXPECT_EQ(read.dropped, 4) << "two that did not read, two beyond the four";
    // A count that is no number gives no plans at all, even though the values under it are still
    // there, and is reported as one dropped.
    store.values["compare_plan_count"] = "two";
    EXPECT_EQ(store.Read().plans.size(), 0u);
    EXPECT_EQ(store.Read().dropped, 1);
}

TEST(ComparedPlans, VariantsAreTheCoresAndSayWhyWhereTheyDoNotApply) {
    loan::PlanRecord base = WorkedExample();
    // The entry names what the plan would become: an equal installment plan offers equal
    // principal, and a term of 20 years offers 25 and 15.
    EXPECT_EQ(VariantMenuText(base, Variant::OtherMethod), "换成等额本金");
    EXPECT_EQ(VariantMenuText(base, Variant::LongerTerm), "年限改为 25 年");
    EXPECT_EQ(VariantMenuText(base, Variant::ShorterTerm), "年限改为 15 年");
    EXPECT_EQ(VariantMenuText(base, Variant::WithoutPrepayments), "不提前还款");
    EXPECT_EQ(ComparedRecordOf(base, Variant::OtherMethod).record, loan::WithOtherMethod(base));
    EXPECT_EQ(ComparedRecordOf(base, Variant::LongerTerm).record, loan::WithTermChangedBy(base, 5));
    EXPECT_EQ(ComparedRecordOf(base, Variant::None).name, "当前方案");

    // The worked example has no scenario, so there is no prepayment to take away. The result
    // carries no record, but still a name and a reason that the window can show.
    const ComparedRecord none = ComparedRecordOf(base, Variant::WithoutPrepayments);
    EXPECT_FALSE(none.record);
    EXPECT_EQ(none.name, "当前方案不提前还款");
    EXPECT_EQ(none.problem, "这个方案没有提前还款");
    // 98 + 5 = 103 is beyond 100 years, so the texts name the step of 5 years and not a resulting
    // term.
    base.calculator.term = "98";
    base.name = "长期";
    EXPECT_EQ(VariantMenuText(base, Variant::LongerTerm), "年限加 5 年");
    const ComparedRecord longer = ComparedRecordOf(base, Variant::LongerTerm);
    EXPECT_FALSE(longer.record);
    EXPECT_EQ(longer.name, "长期年限加 5 年");
    EXPECT_EQ(longer.problem, "年限加 5 年后不在 1 至 100 年之间");
    EXPECT_EQ(ComparedPlanSourceText({Source::File, "C:\\a.fdplan", Variant::OtherMethod}), "C:\\a.fdplan");
    // A default ComparedPlan is the current plan without a variant, which is also the first of the
    // default pair below.
    EXPECT_EQ(ComparedPlanSourceText({}), "计算器的当前输入");
    EXPECT_EQ(DefaultComparedPlans(), (std::vector<ComparedPlan>{{}, {Source::Current, "", Variant::OtherMethod}}));
}

// A variant that does not apply stands in its place without figures; the
// marks and the differences are those of the plans that have them.
TEST(ComparedPlans, APlanWithoutARecordTakesItsPlaceWithoutFigures) {
    loan::PlanRecord base = WorkedExample();
    base.calculator.term = "98";
    const std::vector<ComparedRecord> records = {ComparedRecordOf(base, Variant::None),
                                                 ComparedRecordOf(base, Variant::LongerTerm),
                                                 ComparedRecordOf(base, Variant::ShorterTerm)};
    const loan::PlanComparison c = CompareRecords(records);
    // The reference leaves the middle plan out, so its index 1 corresponds to index 2 in c. Equal
    // figures show that the plan without a record does not disturb the others.
    const loan::PlanComparison computed = loan::ComparePlans({*records[0].record, *records[2].record});
    ASSERT_EQ(c.plans.size(), 3u);
    EXPECT_EQ(c.names, (std::vector<std::string>{"当前方案", "当前方案年限加 5 年", "当前方案年限改为 93 年"}));
    EXPECT_EQ(c.figures[0], computed.figures[0]);
    EXPECT_EQ(c.figures[2], computed.figures[1]);
    EXPECT_FALSE(c.figures[1].hasPlan);
    EXPECT_EQ(c.figures[1].problem, "年限加 5 年后不在 1 至 100 年之间");
    // The index counts all three places, the one without figures included.
    EXPECT_EQ(c.leastInterest, 2) << "93 years pay less interest than 98";
    EXPECT_EQ(c.lowestFirstPayment, 0);
    EXPECT_EQ(loan::ComparisonCellText(c, loan::ComparisonRow::Interest, 1), "无法计算");
    const std::string table = loan::ComparisonTableText(c, ',');
    // Three plans make six columns: the heading, the first plan, then a plan and its difference
    // twice. The reason stands in the second plan's column and the other cells of the row are
    // empty.
    EXPECT_NE(table.find("说明,,年限加 5 年后不在 1 至 100 年之间,,,\r\n"), std::string::npos) << table;
}

// The table on screen: the exported table's rows and columns, cell for
// cell, in the calculator's amount texts; the marked cells are the plans
// the core marks.
TEST(ComparedPlans, TheTableOnScreenHasTheExportedTablesCellsInAmountTexts) {
    const loan::PlanRecord base = WorkedExample();
    const loan::PlanComparison c = loan::ComparePlans(
        {base, loan::WithOtherMethod(base), *loan::WithTermChangedBy(base, 5), *loan::WithTermChangedBy(base, -5)});
    const ComparisonScreen screen = ComparisonScreenTable(c);
    // Four plans give 1 + 1 + 3 * 2 = 8 headings, since each plan after the first is followed by
    // its difference from the first.
    EXPECT_EQ(screen.headings, (std::vector<std::string>{"项目", "当前方案", "当前方案换成等额本金", "与当前方案相比",
                                                         "当前方案年限改为 25 年", "与当前方案相比",
                                                         "当前方案年限改为 15 年", "与当前方案相比"}));
    ASSERT_EQ(screen.rows.size(), loan::kComparisonRows.size() + 1) << "the rows and 标记; every plan has figures";
    const std::string exported = loan::ComparisonTableText(c, '\t');
    std::vector<std::vector<std::string>> lines;
    // The exported text is split back into cells. The walk relies on each line, the last included,
    // ending in \r\n, because from moves 2 bytes past the end found.
    for (std::size_t from = 0; from < exported.size();) {
        const std::size_t end = exported.find("\r\n", from);
        std::vector<std::string> cells;
        const std::string line = exported.substr(from, end - from);
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            // Without a further tab the length is huge and substr takes the rest of the line, so
            // an empty last cell is kept as well.
            cells.push_back(line.substr(at, tab - at));
            if (tab == std::string::npos) {
                break;
            }
            at = tab + 1;
        }
        lines.push_back(cells);
        from = end + 2;
    }
    // The exported text has one line more, its headings, hence the r + 1 in the comparisons below.
    ASSERT_EQ(lines.size(), screen.rows.size() + 1);
    EXPECT_EQ(lines[0], screen.headings);
    for (std::size_t r = 0; r < loan::kComparisonRows.size(); ++r) {
        const loan::ComparisonRow row = loan::kComparisonRows[r];
        ASSERT_EQ(screen.rows[r].size(), screen.headings.size());
        EXPECT_EQ(screen.rows[r][0], lines[r + 1][0]);
        for (std::size_t p = 0; p < c.plans.size(); ++p) {
            // The screen shows the core's plain cell text, while the exported line holds the form
            // asked for with true. Both are checked, so the two cannot drift apart.
            EXPECT_EQ(screen.rows[r][static_cast<std::size_t>(PlanColumn(p))], loan::ComparisonCellText(c, row, p));
            EXPECT_EQ(lines[r + 1][static_cast<std::size_t>(PlanColumn(p))], loan::ComparisonCellText(c, row, p, true));
            // The first plan is the one compared against and has no difference column.
            if (p > 0) {
                EXPECT_EQ(screen.rows[r][static_cast<std::size_t>(DifferenceColumn(p))],
                          loan::ComparisonDifferenceText(c, row, p));
            }
        }
    }
    EXPECT_EQ(screen.rows.back(), lines.back()) << "标记 as exported";
    EXPECT_EQ(screen.rows[9][1], "25,1801.87") << "the worked example's interest, to the 分";
    // The 15 years pay the least interest; equal installments over 25 years the lowest first payment.
    EXPECT_EQ(c.leastInterest, 3);
    EXPECT_EQ(c.lowestFirstPayment, 2);
    // The row numbers are written out and then asserted, so that a changed row order fails here
    // plainly and not as a puzzling mark. The marks come in row order, the first payment before
    // the interest.
    const std::size_t interestRow = 9, firstPaymentRow = 5;
    ASSERT_EQ(loan::kComparisonRows[interestRow], loan::ComparisonRow::Interest);
    ASSERT_EQ(loan::kComparisonRows[firstPaymentRow], loan::ComparisonRow::FirstPayment);
    EXPECT_EQ(screen.marked, (std::vector<ComparisonScreen::Cell>{{static_cast<int>(firstPaymentRow), PlanColumn(2)},
                                                                  {static_cast<int>(interestRow), PlanColumn(3)}}));
}

}  // namespace

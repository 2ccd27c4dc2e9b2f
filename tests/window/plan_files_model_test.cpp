// Saved plans in the plan window, as data: the record the window's boxes
// make and give back, what the window refuses to open, the file name it
// offers, and the files it writes against the file of the documented format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gbk_utf8.h"
#include "core/plan_file.h"
#include "tests/window/combined_plan.h"
#include "window/plan_files.h"
#include "window/plan_layout.h"
#include "window/plan_stored.h"

namespace {

using loan::PrepaymentFollow;

ScenarioInputs CombinedWithEvents() {
    ScenarioInputs in;
    in.fundAmount = "10";
    in.fundRate = "2.85";
    in.prepayments = {{12, 50000, false, PrepaymentFollow::LowerPayment, {}}};
    in.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    return in;
}

loan::CalculatorTexts WorkedExample() {
    return {"5000", "100", "0", "0", false, "30", "6", "20", loan::RepaymentMethod::EqualInstallment};
}

// On the calendar: the date boxes as dates in the record, the events by
// date beside their events, the repricing day; and back as the boxes show
// them. A date box that does not read is no date, and saving says why.
TEST(PlanFiles, TheWindowsDatesGoIntoTheRecordAndComeBackAsTheBoxesShowThem) {
    ScenarioInputs in;
    in.lprPriced = true;
    in.lpr = "4.65,4.3";
    in.firstPayment = " 2027-01-20";
    in.loanDate = "2026-12-10";
    in.repricing = loan::RepricingDay::Anniversary;
    in.prepayments = {{12, 50000, false, loan::PrepaymentFollow::ShortenTerm, {}},
                      {0, 100000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    in.prepaymentDates = {std::nullopt, loan::Date{2028, 6, 20}};
    in.rateChanges = {{0, 3.95, loan::LoanPart::Commercial}};
    in.rateChangeDates = {loan::Date{2029, 1, 1}};
    const loan::PlanRecord record = CurrentPlanRecord(WorkedExample(), in, std::nullopt);
    EXPECT_EQ(record.scenario.dates.firstPayment, (loan::Date{2027, 1, 20}));
    EXPECT_EQ(record.scenario.dates.loanDate, (loan::Date{2026, 12, 10}));
    EXPECT_EQ(record.scenario.dates.repricing, loan::RepricingDay::Anniversary);
    EXPECT_EQ(SaveRefusal(in), "");
    // Through the file and back: the boxes as they show a date.
    const loan::PlanFileRead read = loan::ReadPlanFile(loan::WritePlanFile(record).bytes);
    ASSERT_TRUE(read.record) << read.error;
    ScenarioInputs shown = in;
    shown.firstPayment = "2027-01-20";
    EXPECT_EQ(WindowScenario(read.record->scenario), shown);
    // The plan the window shows is the record's.
    const loan::ComputedPlan computed = loan::ComputePlan(*read.record);
    EXPECT_TRUE(computed.HasPlan()) << computed.problem;
    EXPECT_TRUE(computed.calendar.HasDates());

    in.loanDate = "2026-02-30";
    EXPECT_FALSE(CurrentPlanRecord(WorkedExample(), in, std::nullopt).scenario.dates.loanDate);
    EXPECT_EQ(SaveRefusal(in).rfind("放款日: ", 0), 0u) << SaveRefusal(in);
}

TEST(PlanFiles, TheWindowsScenarioGoesIntoTheRecordAndComesBackAsItWas) {
    ScenarioInputs in = CombinedWithEvents();
    in.lprPriced = true;
    in.lpr = " 4.65,4.30";  // as typed, blanks and all
    in.spread = "-30";
    in.reprice = "";
    EXPECT_EQ(WindowScenario(RecordScenario(in)), in);
    // The record computes what the window shows: the same scenario.
    std::string problem;
    const loan::ScenarioSetup setup = loan::SetUpScenario(RecordScenario(in));
    EXPECT_EQ(setup.scenario, ScenarioFromInputs(in, &problem));
    EXPECT_EQ(setup.problem, problem);
}

TEST(PlanFiles, TheNameTheNoteAndUnknownFieldsOfTheOpenedPlanGoIntoTheNextSave) {
    const ScenarioInputs in = CombinedWithEvents();
    loan::PlanRecord opened;
    opened.name = "组合贷款";
    opened.note = "第一套房";
    opened.calculator = WorkedExample();
    opened.scenario = RecordScenario(in);
    opened.kept.file = {{"source", "\"bank\""}};
    opened.kept.scenario = {{"zz", "1"}};
    opened.kept.prepayments = {{{"memo", "\"bonus\""}}};

    loan::CalculatorTexts typed = WorkedExample();
    typed.rate = "4.9";
    loan::PlanRecord saved = CurrentPlanRecord(typed, in, opened);
    EXPECT_EQ(saved.name, "组合贷款");
    EXPECT_EQ(saved.note, "第一套房");
    EXPECT_EQ(saved.calculator, typed) << "the calculator as it is now";
    EXPECT_EQ(saved.kept, opened.kept) << "the same events: their fields stay beside them";

    // Once the events changed, an event's own fields could stand beside
    // another event: they go, the file's and the scenario's stay.
    ScenarioInputs changed = in;
    changed.prepayments.insert(changed.prepayments.begin(), loan::Prepayment{6, 10000, false, {}, {}});
    saved = CurrentPlanRecord(typed, changed, opened);
    EXPECT_TRUE(saved.kept.prepayments.empty());
    EXPECT_EQ(saved.kept.file, opened.kept.file);
    EXPECT_EQ(saved.kept.scenario, opened.kept.scenario);

    // Nothing opened: an unnamed plan.
    saved = CurrentPlanRecord(typed, in, std::nullopt);
    EXPECT_EQ(saved.name, "");
    EXPECT_TRUE(saved.kept.empty());
}

TEST(PlanFiles, ARecordTheWindowCannotShowWholeIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        void (*change)(loan::PlanRecord&);
        const char* refusal;  // empty: shown
    };
    // clang-format off
    const Case kCases[] = {
        {"a plan of the window's own", [](loan::PlanRecord&) {}, ""},
        {"fifty prepayments", [](loan::PlanRecord& r) {
             r.scenario.prepayments.assign(50, loan::Prepayment{12, 1000, false, {}, {}}); }, ""},
        {"fifty-one prepayments", [](loan::PlanRecord& r) {
             r.scenario.prepayments.assign(51, loan::Prepayment{12, 1000, false, {}, {}}); },
         "方案有 51 笔提前还款, 还款计划表最多 50 笔"},
        {"sixty rate changes", [](loan::PlanRecord& r) {
             r.scenario.rateChanges.assign(60, loan::RateChange{12, 4, loan::LoanPart::Commercial}); },
         "方案有 60 笔利率调整, 还款计划表最多 50 笔"},
        {"an amount too long to store", [](loan::PlanRecord& r) {
             r.scenario.prepayments = {{12, 1000, false, {}, {}}, {24, 1e300, false, {}, {}}}; },
         "方案的第 2 笔提前还款的金额位数过多"},
        {"a plan on the calendar, an event by its date", [](loan::PlanRecord& r) {
             r.scenario.dates.firstPayment = loan::Date{2027, 1, 20};
             r.scenario.prepayments = {{0, 1000, false, {}, {}}};
             r.scenario.prepaymentDates = {loan::Date{2028, 6, 20}}; }, ""},
        {"a dated amount too long to store", [](loan::PlanRecord& r) {
             r.scenario.prepayments = {{0, 1e300, false, {}, {}}};
             r.scenario.prepaymentDates = {loan::Date{2028, 6, 20}}; },
         "方案的第 1 笔提前还款的金额位数过多"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        loan::PlanRecord record;
        record.calculator = WorkedExample();
        c.change(record);
        EXPECT_EQ(WindowRefusal(record), c.refusal) << c.what;
        if (*c.refusal == '\0') {
            for (std::size_t i = 0; i < record.scenario.prepayments.size(); ++i) {
                EXPECT_TRUE(
                    IsStorableEvent(record.scenario.prepayments[i], EventDateAt(record.scenario.prepaymentDates, i)))
                    << c.what << ": what is shown can be stored";
            }
        }
    }
}

TEST(PlanFiles, TheOfferedFileNameIsThePlansNameWithoutWhatAFileNameCannotHold) {
    struct Case {
        const char* name;
        const char* file;
    };
    // clang-format off
    const Case kCases[] = {
        {"30年商贷", "30年商贷.fdplan"},
        {"", "房贷方案.fdplan"},
        {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij.fdplan"},
        {"  . 组合\t贷款 .. ", "组合贷款.fdplan"},
        {"...", "房贷方案.fdplan"},
        {"20 年 (提前还款)", "20 年 (提前还款).fdplan"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(PlanFileName(c.name), c.file) << c.name;
    }
    if (loan::kProgramTextsAreGbk) {
        // GBK trail bytes that are '\\' and '|' belong to their characters: 诉 is D4 5C.
        EXPECT_EQ(PlanFileName("\xD4\x5C\xCB\xCF"), "\xD4\x5C\xCB\xCF.fdplan");
    }
    EXPECT_EQ(CannotOpenText("C:\\方案\\a.fdplan", "方案文件缺少 calculator.rate"),
              "无法打开方案文件:\nC:\\方案\\a.fdplan\n\n方案文件缺少 calculator.rate");
}

// The 方案 button on the left of the bottom row, after the button back to
// the calculator's term (when that shows) and the view by year's box, apart
// from the buttons on the right.
TEST(PlanFiles, TheButtonOfSavedPlansStandsOnTheLeftOfTheBottomRow) {
    for (const unsigned dpi : {96u, 144u, 192u}) {
        const auto px = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
        for (const bool follow : {false, true}) {
            SCOPED_TRACE(std::to_string(dpi) + (follow ? " with the term button" : ""));
            PlanWindowMetrics m;
            m.margin = px(10);
            m.gap = px(5);
            m.headingHeight = px(96);
            m.section = {px(498), px(262)};
            m.listWidth = px(420);
            m.listMinimum = {px(200), px(100)};
            m.chartMinimumWidth = px(140);
            m.chartPreferredWidth = px(260);
            m.follow = follow ? LayoutSize{px(105), px(21)} : LayoutSize{};
            m.view = {px(84), px(21)};
            m.files = {px(69), px(21)};
            for (LayoutSize& b : m.buttons) {
                b = {px(80), px(21)};
            }
            // At the least size too: the row as wide as it needs.
            for (const LayoutSize client : {PlanWindowMinimumClient(m), LayoutSize{px(1004), px(720)}}) {
                const PlanWindowLayout l = LayoutPlanWindow(client, m);
                EXPECT_EQ(l.files.Width(), m.files.cx);
                EXPECT_EQ(l.files.top, l.buttons[0].top);
                EXPECT_EQ(l.files.left, l.view.right + 2 * m.gap) << "after the view by year's box";
                EXPECT_FALSE(l.files.Overlaps(l.follow));
                EXPECT_LT(l.files.right, l.buttons[0].left);
                EXPECT_EQ(l.buttons[kPlanButtonCount - 1].right, client.cx - m.margin);
                EXPECT_FALSE(l.files.Overlaps(l.list));
                EXPECT_FALSE(l.files.Overlaps(l.chart));
            }
        }
    }
}

// The file the window writes for the worked example under the scenario of
// the pictures is the documented file that the command line's --save
// writes too (tests/window/combined_plan.h).
TEST(PlanFiles, TheWindowsFileOfTheCombinedLoanIsTheDocumentedFile) {
    loan::PlanRecord record = CurrentPlanRecord(combined_plan::Calculator(), combined_plan::Scenario(), std::nullopt);
    record.name = combined_plan::kName;
    record.note = combined_plan::kNote;
    const loan::PlanFileWrite file = loan::WritePlanFile(record);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.bytes, combined_plan::FileBytes());
    const loan::PlanFileRead read = loan::ReadPlanFile(combined_plan::FileBytes());
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, record);
    EXPECT_EQ(WindowScenario(read.record->scenario), combined_plan::Scenario());
}

}  // namespace

// The plan window's pieces on the calendar, without a window: the date boxes
// and the repricing day, events entered by date, what is stored of them, the
// list's date column and its view by year, the heading's dates and standing,
// and the bottom row's box for the view by year.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/plan_standing.h"
#include "core/scenario.h"
#include "core/event_format.h"
#include "window/plan_layout.h"
#include "window/plan_list.h"
#include "window/plan_scenario.h"
#include "window/plan_stored.h"
#include "window/plan_text.h"

namespace {

using loan::Date;
using loan::LoanPart;
using loan::PrepaymentFollow;
using loan::RepaymentMethod;
using Row = std::vector<std::string>;

// Resolves the dates of an empty scenario, so a fault here can only come from the date boxes
// themselves. The check is non-fatal, so a caller given bad dates records a failure and still goes
// on with whatever calendar came back.
loan::PlanCalendar CalendarOf(const ScenarioInputs& in) {
    const loan::DatedScenario dated = loan::ResolveDates(loan::LoanScenario{}, PlanDatesFromInputs(in, nullptr));
    EXPECT_EQ(dated.fault.problem, loan::DatesProblem::None);
    return dated.calendar;
}

// Inputs with the two date boxes filled and the rest at their defaults. An empty loan date means
// none was entered.
ScenarioInputs DatedInputs(const char* firstPayment, const char* loanDate = "") {
    ScenarioInputs in;
    in.firstPayment = firstPayment;
    in.loanDate = loanDate;
    return in;
}

// Each row gives the two box texts, the dates expected from them and the message. A bad loan date
// does not cost a good first payment date, and when both boxes are wrong only the first payment's
// problem is told.
TEST(PlanDatesModel, TheDateBoxesGiveTheDatesOrWhyNot) {
    struct Case {
        const char* firstPayment;
        const char* loanDate;
        std::optional<Date> first;
        std::optional<Date> loan;
        const char* problem;
    };
    // clang-format off
    const Case kCases[] = {
        {"",             "",             std::nullopt,     std::nullopt,      ""},
        {"  ",           "",             std::nullopt,     std::nullopt,      ""},
        {"2027-01-20",   "",             Date{2027, 1, 20}, std::nullopt,     ""},
        {" 2027-01-20 ", "2026-12-10",   Date{2027, 1, 20}, Date{2026, 12, 10}, ""},
        {"2027-02-30",   "",             std::nullopt,     std::nullopt,      "首次还款日: 这个月没有这一天"},
        {"2027-1-20",    "",             std::nullopt,     std::nullopt,      "首次还款日: 日期应写成 YYYY-MM-DD，如 2027-01-20"},
        {"2027-01-20",   "0000-12-10",   Date{2027, 1, 20}, std::nullopt,     "放款日: 年份应在 0001 到 9999 之间"},
        {"明天",         "2026-13-01",   std::nullopt,     std::nullopt,      "首次还款日: 日期应写成 YYYY-MM-DD，如 2027-01-20"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.firstPayment) + " / " + c.loanDate);
        // Starts with text in it, so the rows that expect an empty problem prove that the call
        // clears the string instead of leaving it alone.
        std::string problem = "left over";
        const loan::PlanDates dates = PlanDatesFromInputs(DatedInputs(c.firstPayment, c.loanDate), &problem);
        EXPECT_EQ(dates.firstPayment, c.first);
        EXPECT_EQ(dates.loanDate, c.loan);
        EXPECT_EQ(problem, c.problem);
    }
    // The repricing day counts for an LPR only.
    ScenarioInputs in = DatedInputs("2027-01-20");
    // The inputs are not priced by LPR yet, so this choice has to read back as by month. It counts
    // once lprPriced is set, without being chosen again.
    in.repricing = loan::RepricingDay::Anniversary;
    EXPECT_EQ(PlanDatesFromInputs(in, nullptr).repricing, loan::RepricingDay::ByMonth);
    in.lprPriced = true;
    EXPECT_EQ(PlanDatesFromInputs(in, nullptr).repricing, loan::RepricingDay::Anniversary);
    ASSERT_EQ(RepricingChoices().size(), 3u);
    // The choices are used by position, and January 1 is the second of them.
    EXPECT_STREQ(loan::RepricingDayText(RepricingChoices()[1]), "每年1月1日");
}

// 35 万 at 6 % over 20 years, first paid on 2027-01-31: month 2 is paid on
// 2027-02-28, month 240 on 2046-12-31; lent on 2026-12-20.
TEST(PlanDatesModel, TheEditorTakesAnEventByDateWithinThePlansDays) {
    // The loan date and the last payment date are the bounds for an event's date, and both belong
    // to the range: 2026-12-20 and 2046-12-31 are taken, while the day before the one and the day
    // after the other are refused.
    const loan::PlanCalendar calendar = CalendarOf(DatedInputs("2027-01-31", "2026-12-20"));
    struct Case {
        EditorTexts editor;
        // A pointer, so that a row can choose between the dated calendar and the empty one.
        const loan::PlanCalendar* calendar;
        const char* refusal;
        // Empty for a refused event and also for one entered by month; the refusal text tells the
        // two apart.
        std::optional<Date> date;
    };
    using K = EditorKind;
    // A calendar without a first payment date, on which a date cannot be placed and is refused
    // with a message of its own.
    const loan::PlanCalendar none;
    // clang-format off
    const Case kCases[] = {
        {{K::Prepayment, "2028-06-20", "10", 1, 0}, &calendar, "",                                  Date{2028, 6, 20}},
        {{K::RateChange, " 2029-01-01 ", "3.95", 0, 1}, &calendar, "",                              Date{2029, 1, 1}},
        {{K::Prepayment, "2026-12-20", "10", 0, 0}, &calendar, "",                                  Date{2026, 12, 20}},
        {{K::Prepayment, "2046-12-31", "", kWholeBalanceWay, 0}, &calendar, "",                     Date{2046, 12, 31}},
        {{K::Prepayment, "2026-12-19", "10", 0, 0}, &calendar, "日期应在 2026年12月20日 至 2046年12月31日 之间", std::nullopt},
        {{K::Prepayment, "2047-01-01", "10", 0, 0}, &calendar, "日期应在 2026年12月20日 至 2046年12月31日 之间", std::nullopt},
        {{K::Prepayment, "2028-02-30", "10", 0, 0}, &calendar, "这个月没有这一天",                   std::nullopt},
        {{K::Prepayment, "2028-6-20", "10", 0, 0},  &calendar, "日期应写成 YYYY-MM-DD，如 2027-01-20", std::nullopt},
        {{K::Prepayment, "2028-06-20", "10", 0, 0}, &none,     "按日期添加调整需要首次还款日",        std::nullopt},
        {{K::Prepayment, "2028-06-20", "abc", 0, 0}, &calendar, "金额应为数字",                     std::nullopt},
        // A month still reads as before, a minus sign is no date.
        {{K::Prepayment, "12", "10", 0, 0},         &calendar, "",                                  std::nullopt},
        {{K::Prepayment, "-3", "10", 0, 0},         &calendar, "月份应为 1 至 240 的整数",            std::nullopt},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.editor.month);
        // 240 is the plan's length in months. It bounds an event entered by month, as the refusal
        // of "-3" shows.
        const EditorEvent e = EventFromEditor(c.editor, 240, *c.calendar);
        EXPECT_EQ(e.refusal, c.refusal);
        EXPECT_EQ(e.date, c.date);
        const bool taken = e.prepayment || e.rateChange;
        // An event is made exactly when there is no refusal, so a refused text can never leave a
        // half-made event behind.
        EXPECT_EQ(taken, e.refusal.empty());
        if (e.date) {
            // Month 0 marks an event whose month comes from its date. The real month is found
            // later, from the calendar in use.
            EXPECT_EQ(e.prepayment ? e.prepayment->month : e.rateChange->month, 0) << "placed by its date";
            // The editor shows the event as it was given.
            const EditorTexts again =
                e.prepayment ? EditorFor(*e.prepayment, e.date) : EditorFor(*e.rateChange, e.date);
            // The text comes from the parsed date, not from what was typed, so " 2029-01-01 "
            // returns without its spaces.
            EXPECT_EQ(again.month, loan::DateText(*e.date));
        }
    }
}

// Prepayments are kept in the order of the payments they fall on, and their dates lie in a second
// list that is matched to them by index. Adding and removing must move both lists together, or a
// date would pass to another event.
TEST(PlanDatesModel, EventsByDateSortByThePaymentTheyFallOnAndKeepTheirDates) {
    ScenarioInputs in = DatedInputs("2027-01-20");
    const loan::PlanCalendar calendar = CalendarOf(in);
    // Month 0, as the date given with it on adding decides the place. The 100000 yuan shows as 10
    // 万元 in the rows.
    const loan::Prepayment p{0, 100000, false, PrepaymentFollow::LowerPayment, std::nullopt};
    // 2028-06-21 falls on month 19, 2028-06-20 on month 18.
    EXPECT_EQ(AddPrepayment(in, {30, 5000, false, PrepaymentFollow::ShortenTerm, {}}), 0);
    // The result is the event's index in the sorted list. Month 19 goes before the month 30
    // already there, so it is 0 again.
    EXPECT_EQ(AddPrepayment(in, p, Date{2028, 6, 21}, calendar), 0);
    EXPECT_EQ(AddPrepayment(in, {18, 2000, false, PrepaymentFollow::ShortenTerm, {}}), 0);
    // Month 18 is taken already, and the new event goes behind the one that was there first: index
    // 1, ahead of month 19 and month 30.
    EXPECT_EQ(AddPrepayment(in, p, Date{2028, 6, 20}, calendar), 1) << "after the month's other prepayment";
    AddRateChange(in, {0, 3.95, LoanPart::Commercial}, Date{2029, 1, 1}, calendar);
    EXPECT_EQ(in.prepayments.size(), 4u);
    // The order is now month 18, 2028-06-20, 2028-06-21, month 30. The last has no date and its
    // entry is left off, so this list may be shorter than the prepayments, and an index past its
    // end means no date.
    EXPECT_EQ(in.prepaymentDates,
              (std::vector<std::optional<Date>>{std::nullopt, Date{2028, 6, 20}, Date{2028, 6, 21}}))
        << "no trailing none";
    // The rows merge both kinds of event by month: the rate change at month 25 comes between the
    // prepayments of months 19 and 30.
    const std::vector<EventRow> rows = EventRows(in, calendar);
    // Fatal, because the loop below indexes the five expected rows with the number of the actual
    // row.
    ASSERT_EQ(rows.size(), 5u);
    // clang-format off
    const std::array<std::string, kEventColumns> kExpected[] = {
        {"18",         "提前还款", "0.2 万元", "缩短年限", "先还商贷"},
        {"2028-06-20", "提前还款", "10 万元",  "减少月供", "先还商贷"},
        {"2028-06-21", "提前还款", "10 万元",  "减少月供", "先还商贷"},
        {"2029-01-01", "利率调整", "3.95 %",   "",         "商业贷款"},  // month 25
        {"30",         "提前还款", "0.5 万元", "缩短年限", "先还商贷"},
    };
    // clang-format on
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].texts, kExpected[r]) << r;
    }
    // Without a first payment date the dated ones go last, as in one month
    // (rate changes first, then each list in its order).
    const std::vector<EventRow> unplaced = EventRows(in);
    // Months 18 and 30 take rows 0 and 1, as they need no calendar, so the dated events begin at
    // row 2.
    EXPECT_EQ(unplaced[2].texts[0], "2029-01-01");
    EXPECT_EQ(unplaced[3].texts[0], "2028-06-20");
    EXPECT_EQ(unplaced[4].texts[0], "2028-06-21");

    // Removing an event takes its date with it; the scenario has the dates at the events' places.
    RemoveEvent(in, false, 1);
    EXPECT_EQ(in.prepaymentDates, (std::vector<std::optional<Date>>{std::nullopt, Date{2028, 6, 21}}));
    // Index 1 is now the prepayment of 2028-06-21. With it gone only undated ones are left, and
    // the date list shrinks to nothing instead of holding empty entries.
    RemoveEvent(in, false, 1);
    EXPECT_TRUE(in.prepaymentDates.empty());
    const loan::LoanScenario s = ScenarioFromInputs(in, nullptr);
    EXPECT_EQ(s.rateChangeDates, in.rateChangeDates);
    EXPECT_EQ(s.prepayments, in.prepayments);
}

// What the store cuts at 256 bytes, read back through the window's reader.
class CutStore {
public:
    // Cuts without any sign of it, so a value that was too long shows up only as a difference when
    // it is read back. Names that are not written again keep their old values.
    void WriteAll(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [name, text] : values) {
            m_values[name] = text.substr(0, kStoreCutLength);
        }
    }
    // The reader holds a pointer to this store and looks values up when called, so the store must
    // outlive it. A name that is not there gives nothing, which differs from a value that is there
    // but empty.
    StoredValueReader Reader() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = m_values.find(name);
            return found == m_values.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
    }
    // Open to the test, which plants and erases single values to imitate other contents of the
    // store.
    std::map<std::string, std::string> m_values;
};

// Writes the inputs through the cutting store and expects equal inputs back, then changes the
// stored values to see what the reader drops.
TEST(PlanDatesModel, DatesAndEventsByDateAreStoredWhole) {
    ScenarioInputs in = DatedInputs("2027-01-31", " 2026-12-20");
    in.lprPriced = true;
    in.lpr = "4.2,3.95";
    in.repricing = loan::RepricingDay::January1;
    const loan::PlanCalendar calendar = CalendarOf(in);
    AddPrepayment(in, {12, 50000, false, PrepaymentFollow::ShortenTerm, {}});
    // 2028-02-29 is the payment day of month 14, after the prepayment of month 12, so this one is
    // stored as number 2. The half yuan in the amount must survive the round trip too.
    AddPrepayment(in, {0, 100000.5, false, PrepaymentFollow::LowerPayment, LoanPart::Commercial}, Date{2028, 2, 29},
                  calendar);
    AddRateChange(in, {0, 3.85, LoanPart::Commercial}, Date{2030, 1, 1}, calendar);
    CutStore store;
    store.WriteAll(StoredScenarioValues(in, 0, 0));
    EXPECT_EQ(store.m_values.at("plan_first_payment"), "2027-01-31");
    EXPECT_EQ(store.m_values.at("plan_loan_date"), " 2026-12-20") << "the box as typed";
    EXPECT_EQ(store.m_values.at("plan_repricing"), "jan1");
    EXPECT_EQ(store.m_values.at("plan_prepayment_2"), "2028-02-29:100000.5:lower:commercial");
    EXPECT_EQ(store.m_values.at("plan_rate_change_1"), "2030-01-01:3.85:commercial");
    const StoredScenario read = ReadStoredScenario(store.Reader());
    // Compares the inputs as a whole, so the space typed before the loan date has to come back as
    // well.
    EXPECT_EQ(read.inputs, in);
    EXPECT_EQ(read.dropped, 0);

    // The repricing words are the command line's; anything else is by month.
    // clang-format off
    struct Word { const char* text; loan::RepricingDay day; };
    // Spaces around a word are ignored, but its case counts: " anniversary " is known and "Jan1"
    // is not.
    const Word kWords[] = {{"month", loan::RepricingDay::ByMonth}, {"jan1", loan::RepricingDay::January1},
                           {" anniversary ", loan::RepricingDay::Anniversary}, {"Jan1", loan::RepricingDay::ByMonth},
                           {"", loan::RepricingDay::ByMonth}, {"2", loan::RepricingDay::ByMonth}};
    // clang-format on
    for (const Word& w : kWords) {
        EXPECT_EQ(ParseStoredRepricing(w.text), w.day) << w.text;
    }
    for (const loan::RepricingDay day : RepricingChoices()) {
        EXPECT_EQ(ParseStoredRepricing(loan::RepricingDayWord(day)), day);
    }

    // A dated entry the store holds but a date of no calendar is dropped,
    // never made into an event of another month; the joined lists of earlier
    // versions held months alone.
    store.m_values["plan_prepayment_3"] = "2028-02-30:1000";
    // The count has to rise with the planted entry, so that the reader is told of a third one.
    store.m_values["plan_prepayment_count"] = "3";
    store.m_values["plan_rate_changes"] = "13:4.9;2030-01-01:3.85";
    // With the count gone the reader takes the joined list. The single entry plan_rate_change_1 is
    // still in the store, yet it must not turn up in the result.
    store.m_values.erase("plan_rate_change_count");
    const StoredScenario again = ReadStoredScenario(store.Reader());
    EXPECT_EQ(again.inputs.prepayments.size(), 2u);
    // The entry "13:4.9" names no loan part and reads as the commercial one.
    EXPECT_EQ(again.inputs.rateChanges, (std::vector<loan::RateChange>{{13, 4.9, LoanPart::Commercial}}));
    EXPECT_TRUE(again.inputs.rateChangeDates.empty());
    // One is the prepayment of February 30, the other the dated entry in the joined list of rate
    // changes.
    EXPECT_EQ(again.dropped, 2);
}

// The cells of one row in the order of the columns now shown, so an index into the result means
// another column once the view or the dates change.
Row RowTexts(const PlanListModel& list, std::size_t row) {
    Row texts;
    for (std::size_t c = 0; c < list.Columns().size(); ++c) {
        texts.push_back(list.CellText(row, c));
    }
    return texts;
}

// The headings in the same column order as RowTexts.
Row Headings(const PlanListModel& list) {
    Row headings;
    for (const PlanListColumn c : list.Columns()) {
        headings.emplace_back(PlanListHeading(c));
    }
    return headings;
}

// 12 万 over two years at 6 %, equal principal (5000.00 of principal a
// month), first paid on 2027-10-31: 2027 has three payments, 2028 twelve,
// 2029 nine.
TEST(PlanDatesModel, TheListHasTheDatesAndAViewByCalendarYear) {
    // The same plan is shown by month, then by calendar year, and last without dates.
    const loan::PlanCalendar calendar = CalendarOf(DatedInputs("2027-10-31"));
    const loan::RepaymentPlan plan =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 120000, 6, 2, calendar);
    PlanListModel list;
    list.Show(plan, calendar);
    EXPECT_EQ(Headings(list), (Row{"期数", "还款日期", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)"}));
    // 120000 at 0.5 % a month is 600.00 of interest, and 115000 stays owing. Amounts are grouped
    // by four digits, hence 11,5000.00.
    EXPECT_EQ(RowTexts(list, 0), (Row{"1", "2027-10-31", "5600.00", "5000.00", "600.00", "11,5000.00"}));
    EXPECT_EQ(RowTexts(list, 1)[1], "2027-11-30");
    // The fifth payment falls in February of a leap year, so the 31st becomes the 29th. The
    // November payment before it was moved to the 30th without changing the later ones.
    EXPECT_EQ(RowTexts(list, 4)[1], "2028-02-29");
    EXPECT_EQ(list.WidestText(1), "2029-09-30");
    EXPECT_TRUE(IsLeftAligned(PlanListColumn::Date));
    // The tint changes with the calendar year: months 1-3, 4-15, 16-24.
    EXPECT_EQ(list.YearIndex(2), 0);
    EXPECT_EQ(list.YearIndex(3), 1);
    EXPECT_EQ(list.YearIndex(14), 1);
    EXPECT_EQ(list.YearIndex(15), 2);

    // Changes the columns and rows of the plan already shown; it need not be shown again.
    list.SetView(PlanListView::Years);
    EXPECT_EQ(Headings(list), (Row{"年度", "期数", "还款额(元)", "本金(元)", "利息(元)", "年末剩余本金(元)"}));
    ASSERT_EQ(list.RowCount(), 3u);
    // 2027: 3 × 5000.00 of principal and 600.00 + 575.00 + 550.00 of interest.
    EXPECT_EQ(RowTexts(list, 0), (Row{"2027", "1-3", "1,6725.00", "1,5000.00", "1725.00", "10,5000.00"}));
    EXPECT_EQ(RowTexts(list, 1)[1], "4-15");
    EXPECT_EQ(RowTexts(list, 2)[1], "16-24");
    // The last year has to end with nothing owing.
    EXPECT_EQ(RowTexts(list, 2).back(), "0.00");
    EXPECT_EQ(list.WidestText(1), "16-24");
    // In the view by year each row is a year of its own, so the index equals the row.
    EXPECT_EQ(list.YearIndex(2), 2);
    const std::vector<PlanChartYear> chart = list.ChartYears();
    ASSERT_EQ(chart.size(), 3u) << "the chart by calendar year too";
    // The chart's figures are in yuan, whereas the year totals of the list are in fen.
    EXPECT_DOUBLE_EQ(chart[0].principal, 15000);
    EXPECT_DOUBLE_EQ(chart[0].interest, 1725);

    // Without dates: loan years, no date column.
    PlanListModel months;
    // Without a calendar the date column is missing, and a year is twelve payments counted from
    // the first: 24 months make two rows, not three.
    months.Show(loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 120000, 6, 2));
    EXPECT_EQ(Headings(months).size(), 5u);
    months.SetView(PlanListView::Years);
    ASSERT_EQ(months.RowCount(), 2u);
    EXPECT_EQ(RowTexts(months, 0)[0], "第 1 年");
    EXPECT_EQ(RowTexts(months, 1)[1], "13-24");
}

// A scenario with a prepayment gives the view by year one more column. The amount belongs to the
// year of the payment it is made with.
TEST(PlanDatesModel, AScenariosYearsHaveItsPrepaymentsOfTheirOwn) {
    ScenarioInputs in = DatedInputs("2027-01-20");
    const loan::PlanCalendar calendar = CalendarOf(in);
    AddPrepayment(in, {0, 50000, false, PrepaymentFollow::LowerPayment, {}}, Date{2028, 3, 1}, calendar);
    const loan::LoanScenario s = ScenarioFromInputs(in, nullptr);
    // Resolving the dates turns the prepayment's date into a month of the plan, which the
    // computation needs. The inputs alone hold month 0.
    const loan::DatedScenario dated = loan::ResolveDates(s, PlanDatesFromInputs(in, nullptr));
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(RepaymentMethod::EqualInstallment, 350000, 6, 20, dated);
    ASSERT_EQ(plan.fault.problem, loan::ScenarioProblem::None);
    PlanListModel list;
    // Needs the scenario as well as its plan, and the calendar for the dates; the combined plan
    // supplies the rows.
    list.Show(plan.combined, plan, s, calendar);
    list.SetView(PlanListView::Years);
    ASSERT_EQ(Headings(list),
              (Row{"年度", "期数", "还款额(元)", "本金(元)", "利息(元)", "其中提前还款(元)", "年末剩余本金(元)"}));
    // The 5 万 with the payment of 2028-03-20, month 15, in 2028.
    EXPECT_EQ(RowTexts(list, 1)[5], "5,0000.00");
    EXPECT_EQ(RowTexts(list, 0)[5], "0.00");
    loan::Fen principal = 0;
    for (const loan::YearTotals& y : list.Years()) {
        principal += y.totals.principal;
    }
    // 350000 yuan in fen. The prepayment counts as principal here, and the years together repay
    // the loan exactly, with no fen lost between them.
    EXPECT_EQ(principal, 35000000);
    EXPECT_DOUBLE_EQ(list.ChartYears()[1].prepaid, 50000);
}

// 100 万 at 4.9 % over 30 years, lent on 2026-12-10, first paid on
// 2027-01-20: the first payment 6804.50, then 5307.27 (equal principal
// 8358.34, then 6849.77 less 11.34 a month).
TEST(PlanDatesModel, TheHeadingTellsTheFirstPeriodByDaysTheDatesAndTheStanding) {
    // From 2026-12-10 to 2027-01-20 is 41 days. Their interest is 1000000 × 4.9 % × 41 / 360 =
    // 5580.56, and with 1223.94 of principal that makes the first payment of 6804.50. An ordinary
    // month's interest would be 4083.33, which gives 5307.27.
    const loan::PlanCalendar calendar = CalendarOf(DatedInputs("2027-01-20", "2026-12-10"));
    const loan::RepaymentPlan plan =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 1000000, 4.9, 30, calendar);
    const std::string heading = PlanHeadingText(plan, std::nullopt, calendar);
    // The search text stops before the last month's amount, so that figure is not checked here.
    EXPECT_NE(heading.find("\n首月还款: 6804.50 元    每月还款: 5307.27 元 (末月 "), std::string::npos) << heading;
    const loan::RepaymentPlan principal =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualPrincipal, 1000000, 4.9, 30, calendar);
    EXPECT_NE(PlanHeadingText(principal, std::nullopt, calendar).find("首月还款: 8358.34 元    每月递减: 11.34 元"),
              std::string::npos);
    // Without a loan date the first month is a month like the others.
    const loan::PlanCalendar months = CalendarOf(DatedInputs("2027-01-20"));
    const loan::RepaymentPlan plain =
        loan::ComputeRepaymentPlan(RepaymentMethod::EqualInstallment, 1000000, 4.9, 30, months);
    // The dates alone change nothing in this part of the heading; only a loan date makes the first
    // payment differ.
    EXPECT_EQ(PlanHeadingText(plain, std::nullopt, months), PlanHeadingText(plain));

    // A payment due on the very day counts as made: on 2027-02-20 two are paid. Their principal is
    // 1223.94 + 1228.93 = 2452.87 and their interest 5580.56 + 4078.34 = 9658.90.
    EXPECT_EQ(CalendarHeadingText(calendar, loan::StandingOn(plan, calendar, Date{2027, 2, 20})),
              "首次还款日: 2027年1月20日    放款日: 2026年12月10日 (首期 41 天, 按日计息)\n"
              "截至 2027年2月20日: 已还 2 期 (本金 2452.87 元, 利息 9658.90 元)\n"
              "剩余本金 99,7547.13 元, 剩余 358 期, 下次还款 2027年3月20日 5307.27 元, 末期还款 2056年12月20日");
    // Before the first payment there are no paid amounts to tell, and without a loan date the part
    // about the first period is left out.
    EXPECT_EQ(CalendarHeadingText(months, loan::StandingOn(plain, months, Date{2026, 12, 19})),
              "首次还款日: 2027年1月20日\n截至 2026年12月19日: 尚未开始还款, 首次还款日 2027年1月20日");
    // With no dates the text is empty, without even a line break.
    EXPECT_EQ(CalendarHeadingText(loan::PlanCalendar{}, loan::Standing{}), "");
}

// The view by year's box goes on the left of the bottom row, after the
// button back to the calculator's term when that shows; the least width
// keeps the row whole.
TEST(PlanDatesModel, TheViewByYearsBoxHasItsPlaceInTheBottomRow) {
    for (const unsigned dpi : {96u, 144u, 192u}) {
        for (const bool follow : {false, true}) {
            SCOPED_TRACE(std::to_string(dpi) + (follow ? " with the follow button" : ""));
            // Every measure is scaled by itself before it is added up. The expected sums below are
            // built from the scaled values too, so rounding at 144 dpi cannot make them differ.
            const auto px = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
            PlanWindowMetrics m;
            m.margin = px(10);
            m.gap = px(5);
            m.headingHeight = px(16) * 8;
            m.section = {px(300), px(280)};
            m.listWidth = px(600);
            m.listMinimum = {px(200), px(100)};
            m.chartMinimumWidth = px(140);
            m.chartPreferredWidth = px(260);
            // A size of zero stands for the button not being shown, and then it takes no gap
            // either.
            m.follow = follow ? LayoutSize{px(110), px(28)} : LayoutSize{};
            m.view = {px(90), px(28)};
            const int widths[kPlanButtonCount] = {64, 86, 86, 64, 64};
            int buttons = 0;
            for (int i = 0; i < kPlanButtonCount; ++i) {
                m.buttons[i] = {px(widths[i]), px(28)};
                // Adds a gap after each button, the last one included; the row width below takes
                // that one off again.
                buttons += m.buttons[i].cx + m.gap;
            }
            const LayoutSize least = PlanWindowMinimumClient(m);
            // At 96 dpi the buttons with the gaps between them take 384 and the box with its
            // double gap 100, so the row is 484 wide, or 604 with the follow button. The two
            // margins add 20.
            const int row = (follow ? m.follow.cx + 2 * m.gap : 0) + m.view.cx + 2 * m.gap + buttons - m.gap;
            EXPECT_EQ(least.cx, row + 2 * m.margin) << "the bottom row is the widest part here";
            // The least size is where parts would first overlap; the large one shows that the box
            // stays at the left when there is room to spare.
            for (const LayoutSize client : {least, LayoutSize{px(1000), px(800)}}) {
                const PlanWindowLayout l = LayoutPlanWindow(client, m);
                EXPECT_EQ(l.view.Width(), m.view.cx);
                EXPECT_EQ(l.view.top, l.buttons[0].top);
                EXPECT_EQ(l.view.left, follow ? l.follow.right + 2 * m.gap : m.margin);
                // The buttons may stand further off in a wide window, so only the smallest
                // distance is demanded.
                EXPECT_LE(l.view.right + m.gap, l.buttons[0].left);
                EXPECT_GT(l.view.top, l.list.bottom);
            }
        }
    }
}

}  // namespace

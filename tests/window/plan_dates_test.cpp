// The repayment plan window on the calendar, driven in-process through its
// real controls: dates typed into its boxes, the 还款日期 column, the first
// period by its days, where the loan stands today, events given by date,
// the repricing day, the view by year, the chart's calendar years, and all
// of it remembered across a restart.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plan_chart/plan_chart.h"
#include "core/amount_text.h"
#include "core/date.h"
#include "base/codepage.h"
#include "framework/dpi.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

class PlanDatesTest : public CalculatorTest {};

HWND PlanWindow() { return FindThreadDialog("还款计划表"); }

// The calculator with the plan window opened from its system menu.
void WithPlan(const std::function<void(HWND dlg, HWND plan)>& body) {
    RunCalculator([&](HWND dlg) {
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        body(dlg, plan);
    });
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Heading(HWND plan) { return ItemText(plan, IDC_PLAN_HEADING); }

HWND List(HWND plan) { return ::GetDlgItem(plan, IDC_PLAN_LIST); }

int RowCount(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

Row RowOf(HWND list, int row) { return ListRowTexts(list, row, static_cast<int>(ListHeadings(list).size())); }

// A date typed into a box key by key, as a user types it; what the heading
// said after each key.
std::vector<std::string> TypeDate(HWND plan, int id, const std::string& text) {
    SetItemText(plan, id, "");
    std::vector<std::string> headings;
    for (const char ch : text) {
        TypeChar(plan, id, ch);
        headings.push_back(Heading(plan));
    }
    return headings;
}

// A choice in a drop-down list, with the notification a mouse choice sends.
void Choose(HWND dlg, int id, int index) {
    const HWND combo = ::GetDlgItem(dlg, id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The editor filled as a user would, then 添加: kind 0 a prepayment (way,
// part), 1 a rate change.
void AddEvent(HWND plan, int kind, const char* when, const char* value, int way = 0) {
    Choose(plan, IDC_PLAN_EVENT_KIND, kind);
    SetItemText(plan, IDC_PLAN_EVENT_MONTH, when);
    SetItemText(plan, IDC_PLAN_EVENT_VALUE, value);
    if (kind == 0) {
        Choose(plan, IDC_PLAN_EVENT_WAY, way);
    }
    Click(plan, IDC_PLAN_EVENT_ADD);
}

std::vector<int> ColumnWidths(HWND list) {
    std::vector<int> widths;
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        widths.push_back(static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
    }
    return widths;
}

int ColumnOf(HWND list, const std::string& heading) {
    const std::vector<std::string> headings = ListHeadings(list);
    const auto at = std::find(headings.begin(), headings.end(), heading);
    return at == headings.end() ? -1 : static_cast<int>(at - headings.begin());
}

// Today on the clock the window reads, and a month from it.
loan::Date Today() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

loan::Date FirstOfMonth(const loan::Date& day, int months) { return loan::AddMonths({day.year, day.month, 1}, months); }

// The worked example, 35 万 at 6 % over 20 years, first paid on 2027-01-20
// and lent on 2026-12-10: 41 days, 350000 × 6 % ÷ 360 × 41 = 2391.67 of
// interest instead of a month's 1750.00; the first payment 757.51 of
// principal and that, 3149.18.
TEST_F(PlanDatesTest, DatesTypedIntoTheBoxesGiveTheDateColumnAndTheFirstPeriodByDays) {
    StoreInputs(kWorkedExample);
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const HWND list = List(plan);
        EXPECT_EQ(ListHeadings(list).size(), 5u) << "no dates, no date column";

        const std::vector<std::string> typing = TypeDate(plan, IDC_PLAN_FIRST_PAYMENT, "2027-01-20");
        EXPECT_TRUE(Contains(typing[6], "无法列出还款计划: 首次还款日: 日期应写成 YYYY-MM-DD")) << typing[6];
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FIRST_PAYMENT), "2027-01-20");
        EXPECT_EQ(ListHeadings(list), (Row{"期数", "还款日期", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)"}));
        EXPECT_EQ(RowOf(list, 0), (Row{"1", "2027-01-20", "2507.51", "757.51", "1750.00", "34,9242.49"}));
        EXPECT_EQ(RowOf(list, 1)[1], "2027-02-20");
        EXPECT_EQ(RowOf(list, 239)[1], "2046-12-20");
        std::string heading = Heading(plan);
        EXPECT_TRUE(Contains(heading, "\n每月还款: 2507.51 元")) << heading;
        EXPECT_TRUE(Contains(heading, "\n首次还款日: 2027年1月20日")) << heading;
        EXPECT_FALSE(Contains(heading, "放款日")) << heading;

        TypeDate(plan, IDC_PLAN_LOAN_DATE, "2026-12-10");
        EXPECT_EQ(RowOf(list, 0), (Row{"1", "2027-01-20", "3149.18", "757.51", "2391.67", "34,9242.49"}));
        EXPECT_EQ(RowOf(list, 1), (Row{"2", "2027-02-20", "2507.51", "761.30", "1746.21", "34,8481.19"}))
            << "from the second month, the plan of months";
        heading = Heading(plan);
        EXPECT_TRUE(Contains(heading, "\n首月还款: 3149.18 元    每月还款: 2507.51 元")) << heading;
        EXPECT_TRUE(Contains(heading, "放款日: 2026年12月10日 (首期 41 天, 按日计息)")) << heading;

        // Dates that do not hold together: the reason, and no plan.
        SetItemText(plan, IDC_PLAN_LOAN_DATE, "2027-01-21");
        EXPECT_EQ(Heading(plan), "无法列出还款计划: 放款日应早于首次还款日");
        EXPECT_EQ(RowCount(list), 0);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EXPORT)));
        SetItemText(plan, IDC_PLAN_LOAN_DATE, "2026-11-18");
        EXPECT_EQ(Heading(plan), "无法列出还款计划: 放款日不能早于首次还款日 62 天以上");
        SetItemText(plan, IDC_PLAN_LOAN_DATE, "");
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "2027-02-29");
        EXPECT_EQ(Heading(plan), "无法列出还款计划: 首次还款日: 这个月没有这一天");

        // Emptied, the plan is the plan of months again.
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "");
        EXPECT_EQ(ListHeadings(list).size(), 5u);
        EXPECT_EQ(RowOf(list, 0), (Row{"1", "2507.51", "757.51", "1750.00", "34,9242.49"}));
        EXPECT_FALSE(Contains(Heading(plan), "首次还款日"));
    });
    ExpectStoredInputs(kWorkedExample);
}

// Where the loan stands today: with the first payment on the 1st five months
// ago six payments are made; one three months ahead has not started; one
// twenty-seven years ago is repaid.
TEST_F(PlanDatesTest, TheHeadingSaysWhereTheLoanStandsToday) {
    StoreInputs(kWorkedExample);
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const loan::Date today = Today();
        const std::string asOf = "截至 " + loan::ChineseDateText(today) + ": ";

        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, loan::DateText(FirstOfMonth(today, -5)).c_str());
        std::string heading = Heading(plan);
        if (Today() != today) {
            GTEST_SKIP() << "the day changed while the test ran";
        }
        EXPECT_TRUE(Contains(heading, "\n" + asOf + "已还 6 期 (本金 ")) << heading;
        EXPECT_TRUE(Contains(heading, "\n剩余本金 ")) << "what is left on a line of its own: " << heading;
        EXPECT_TRUE(Contains(heading, ", 剩余 234 期, 下次还款 " + loan::ChineseDateText(FirstOfMonth(today, 1)) +
                                          " 2507.51 元, 末期还款 " + loan::ChineseDateText(FirstOfMonth(today, 234))))
            << heading;

        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, loan::DateText(FirstOfMonth(today, 3)).c_str());
        heading = Heading(plan);
        EXPECT_TRUE(Contains(heading,
                             "\n" + asOf + "尚未开始还款, 首次还款日 " + loan::ChineseDateText(FirstOfMonth(today, 3))))
            << heading;

        const loan::Date longAgo = FirstOfMonth(today, -27 * 12);
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, loan::DateText(longAgo).c_str());
        heading = Heading(plan);
        EXPECT_TRUE(Contains(
            heading, "\n" + asOf + "已于 " + loan::ChineseDateText(FirstOfMonth(longAgo, 239)) + " 还清, 共还 240 期"))
            << heading;
    });
}

// 提前还款 by date lands on the payment due on or after it; the editor shows
// the date again; a date needs a first payment date and one inside the plan.
TEST_F(PlanDatesTest, EventsEnteredByDateLandOnTheirPayments) {
    StoreInputs(kWorkedExample);
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const HWND list = List(plan);
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        AddEvent(plan, 0, "2028-06-20", "10", 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "按日期添加调整需要首次还款日");
        EXPECT_EQ(RowCount(events), 0);

        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "2027-01-20");
        AddEvent(plan, 0, "2028-06-21", "10", 1);  // after the 18th payment's day: the 19th
        AddEvent(plan, 0, "12", "1", 0);
        ASSERT_EQ(RowCount(events), 2);
        EXPECT_EQ(ListRowTexts(events, 0, 5), (Row{"12", "提前还款", "1 万元", "缩短年限", "先还商贷"}));
        EXPECT_EQ(ListRowTexts(events, 1, 5), (Row{"2028-06-21", "提前还款", "10 万元", "减少月供", "先还商贷"}));
        const int prepaid = ColumnOf(list, "提前还款(元)");
        ASSERT_GT(prepaid, 0);
        EXPECT_EQ(RowOf(list, 18)[1], "2028-07-20");
        EXPECT_EQ(RowOf(list, 18)[static_cast<std::size_t>(prepaid)], "10,0000.00");
        EXPECT_EQ(RowOf(list, 17)[static_cast<std::size_t>(prepaid)], "");
        EXPECT_EQ(RowOf(list, 11)[static_cast<std::size_t>(prepaid)], "1,0000.00");

        // Selected, the event shows its date; changed to the 18th payment's own day, it moves there.
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(events, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "2028-06-21");
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "2028-06-20");
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        EXPECT_EQ(RowOf(list, 17)[static_cast<std::size_t>(prepaid)], "10,0000.00");
        EXPECT_EQ(RowOf(list, 18)[static_cast<std::size_t>(prepaid)], "");

        // Outside the plan's days: refused, the list unchanged.
        AddEvent(plan, 0, "2026-12-19", "1", 0);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "日期应在 2026年12月20日 至 2046年12月20日 之间");
        EXPECT_EQ(RowCount(events), 2);

        // A later first payment date moves the dated event with it, not the one by month.
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "2027-06-20");
        EXPECT_EQ(RowOf(list, 12)[static_cast<std::size_t>(prepaid)], "10,0000.00") << "2028-06-20 is month 13 now";
        EXPECT_EQ(RowOf(list, 11)[static_cast<std::size_t>(prepaid)], "1,0000.00");
        EXPECT_EQ(ListRowTexts(events, 0, 1), (Row{"12"}));
        // Without a first payment date a dated event cannot be placed: the
        // plan says why (the event by month 12 is the list's first).
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "");
        EXPECT_EQ(Heading(plan), "无法列出还款计划: 第 2 笔提前还款按日期给出，需要首次还款日");
        EXPECT_EQ(RowCount(list), 0);
    });
}

// An LPR loan first paid on 2027-03-20 (no loan date, so it starts on
// 2027-02-20): repriced on 1 January the second value applies from the first
// payment after 2028-01-01, month 11; on the anniversary of the first payment
// date, after 2028-03-20, month 14.
TEST_F(PlanDatesTest, TheRepricingDayChoosesTheMonthTheNextLprApplies) {
    StoreInputs(kWorkedExample);
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const HWND list = List(plan);
        const HWND repricing = ::GetDlgItem(plan, IDC_PLAN_REPRICING);
        EXPECT_FALSE(::IsWindowEnabled(repricing)) << "an LPR's choice";
        Click(plan, IDC_PLAN_LPR_ON);
        SetItemText(plan, IDC_PLAN_LPR, "4.65,4.30");
        SetItemText(plan, IDC_PLAN_SPREAD, "-30");
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "2027-03-20");
        EXPECT_TRUE(::IsWindowEnabled(repricing));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_REPRICE)));
        const int rate = ColumnOf(list, "年利率(%)");
        ASSERT_GT(rate, 0) << "the rate changes during the plan";
        EXPECT_EQ(RowOf(list, 11)[static_cast<std::size_t>(rate)], "4.35") << "by month: from the 13th";
        EXPECT_EQ(RowOf(list, 12)[static_cast<std::size_t>(rate)], "4");

        struct Case {
            int choice;
            int firstMonth;  // of the second LPR value
        };
        for (const Case c : {Case{1, 11}, Case{2, 14}}) {
            Choose(plan, IDC_PLAN_REPRICING, c.choice);
            SCOPED_TRACE(WindowText(repricing));
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_REPRICE))) << "the month is not used";
            EXPECT_EQ(RowOf(list, c.firstMonth - 2)[static_cast<std::size_t>(rate)], "4.35");
            EXPECT_EQ(RowOf(list, c.firstMonth - 1)[static_cast<std::size_t>(rate)], "4");
        }
        // By day without a first payment date: the reason.
        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "");
        EXPECT_EQ(Heading(plan), "无法列出还款计划: 按日期重定价需要首次还款日");
    });
}

// 年度汇总: the list by year, its rows the years as the core totals them;
// calendar years with dates (a first year of the three payments from
// October), the chart's axis the same years; remembered.
TEST_F(PlanDatesTest, TheViewByYearListsEachYearAndTheChartHasCalendarYears) {
    StoreInputs(kWorkedExample);
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const HWND list = List(plan);
        auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(::GetDlgItem(plan, IDC_PLAN_CHART)));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetCalendar(), PlanChartCalendar{}) << "loan years without dates";
        Click(plan, IDC_PLAN_YEAR_VIEW);
        EXPECT_EQ(ListHeadings(list), (Row{"年度", "期数", "还款额(元)", "本金(元)", "利息(元)", "年末剩余本金(元)"}));
        ASSERT_EQ(RowCount(list), 20);
        EXPECT_EQ(RowOf(list, 0)[0], "第 1 年");
        EXPECT_EQ(RowOf(list, 19)[1], "229-240");

        SetItemText(plan, IDC_PLAN_FIRST_PAYMENT, "2027-10-20");
        ASSERT_EQ(RowCount(list), 21) << "2027 to 2047";
        EXPECT_EQ(RowOf(list, 0)[0], "2027");
        EXPECT_EQ(RowOf(list, 0)[1], "1-3");
        EXPECT_EQ(RowOf(list, 0)[2], "7522.53") << "three payments of 2507.51";
        EXPECT_EQ(RowOf(list, 20)[1], "232-240");
        EXPECT_EQ(RowOf(list, 20)[5], "0.00");
        long long principal = 0;
        for (int r = 0; r < 21; ++r) {
            std::string text = RowOf(list, r)[3];
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
            principal += std::stoll(text);
        }
        EXPECT_EQ(principal, 35000000) << "the years' principal is the loan";
        EXPECT_EQ(chart->GetCalendar(), (PlanChartCalendar{2027, 9}));
        EXPECT_EQ(chart->GetYears().size(), 21u);
        EXPECT_DOUBLE_EQ(chart->GetYears()[0].interest, 5238.62) << "1750.00, 1746.21 and 1742.41";
        EXPECT_EQ(Stored("plan_year_view"), "1");
    });
    // Opened again, by year still; unticked, by month.
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        EXPECT_TRUE(IsItemChecked(plan, IDC_PLAN_YEAR_VIEW));
        EXPECT_EQ(RowCount(List(plan)), 21);
        Click(plan, IDC_PLAN_YEAR_VIEW);
        EXPECT_EQ(RowCount(List(plan)), 240);
        EXPECT_EQ(ListHeadings(List(plan))[1], "还款日期");
    });
    EXPECT_EQ(Stored("plan_year_view"), "0");
    ExpectStoredInputs(kWorkedExample);
}

// Everything on the calendar the window was given comes back after a
// restart: the boxes, the repricing day, the events by date; the
// calculator's eight values are untouched.
TEST_F(PlanDatesTest, TheDatesAndTheEventsByDateAreRememberedAcrossARestart) {
    StoreInputs(kWorkedExample);
    Row eventsBefore;
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        Click(plan, IDC_PLAN_LPR_ON);
        SetItemText(plan, IDC_PLAN_LPR, "4.2,3.95");
        Choose(plan, IDC_PLAN_REPRICING, 2);
        TypeDate(plan, IDC_PLAN_FIRST_PAYMENT, "2027-01-31");
        TypeDate(plan, IDC_PLAN_LOAN_DATE, "2026-12-20");
        AddEvent(plan, 0, "2028-02-29", "5.5", 1);
        AddEvent(plan, 1, "2029-01-01", "3.85");
        AddEvent(plan, 0, "60", "", 2);
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        ASSERT_EQ(RowCount(events), 3);
        for (int r = 0; r < 3; ++r) {
            eventsBefore.push_back(ListRowTexts(events, r, 1)[0]);
        }
    });
    EXPECT_EQ(Stored("plan_first_payment"), "2027-01-31");
    EXPECT_EQ(Stored("plan_loan_date"), "2026-12-20");
    EXPECT_EQ(Stored("plan_repricing"), "anniversary");
    EXPECT_EQ(Stored("plan_prepayment_count"), "2");
    EXPECT_EQ(Stored("plan_prepayment_1"), "2028-02-29:55000:lower");
    EXPECT_EQ(Stored("plan_rate_change_1"), "2029-01-01:3.85:commercial");
    EXPECT_EQ(eventsBefore, (Row{"2028-02-29", "2029-01-01", "60"}));
    ExpectStoredInputs(kWorkedExample);

    WithPlan([&](HWND /*dlg*/, HWND plan) {
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FIRST_PAYMENT), "2027-01-31");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_LOAN_DATE), "2026-12-20");
        EXPECT_EQ(WindowText(::GetDlgItem(plan, IDC_PLAN_REPRICING)), "贷款发放日对应日");
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        ASSERT_EQ(RowCount(events), 3);
        Row eventsAfter;
        for (int r = 0; r < 3; ++r) {
            eventsAfter.push_back(ListRowTexts(events, r, 1)[0]);
        }
        EXPECT_EQ(eventsAfter, eventsBefore);
        const std::string heading = Heading(plan);
        EXPECT_TRUE(Contains(heading, "放款日: 2026年12月20日 (首期 42 天, 按日计息)")) << heading;
        // 2028-02-29 is the 14th payment's own day (2028-02-29 in a leap year).
        const int prepaid = ColumnOf(List(plan), "提前还款(元)");
        ASSERT_GT(prepaid, 0);
        EXPECT_EQ(RowOf(List(plan), 13)[1], "2028-02-29");
        EXPECT_EQ(RowOf(List(plan), 13)[static_cast<std::size_t>(prepaid)], "5,5000.00");
    });
}

// With dates, the most columns and events by date: at the size the window
// opens at every column shows without a horizontal scroll bar, and the date
// boxes, the editor's box and the event list show their dates whole; the
// view by year fits too.
TEST_F(PlanDatesTest, TheDatesShowWholeAndEveryColumnFitsAtTheFirstSize) {
    StoreInputs(kWorkedExample);
    Store("plan_fund_amount", "10");
    Store("plan_fund_rate", "2.85");
    Store("plan_lpr_on", "1");
    Store("plan_lpr", "4.65,4.3,3.95");
    Store("plan_spread_bp", "-30");
    Store("plan_first_payment", "2027-01-31");
    Store("plan_loan_date", "2026-12-20");
    Store("plan_repricing", "jan1");
    Store("plan_prepayment_count", "2");
    Store("plan_prepayment_1", "2028-02-29:50000:lower");
    Store("plan_prepayment_2", "60:20000");
    Store("plan_rate_change_count", "1");
    Store("plan_rate_change_1", "2029-12-31:2.6:fund");
    WithPlan([&](HWND /*dlg*/, HWND plan) {
        const HWND list = List(plan);
        ASSERT_EQ(ListHeadings(list).size(), 11u) << "the date beside a combined loan's columns";
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "2046-12-31");
        ::UpdateWindow(plan);
        const UINT dpi = AfxGetWindowDpi(plan);
        const int px3 = AfxScaleForDpi(3, dpi);
        for (const bool years : {false, true}) {
            SCOPED_TRACE(years ? "by year" : "by month");
            if (years) {
                Click(plan, IDC_PLAN_YEAR_VIEW);
            }
            RECT client{};
            ::GetClientRect(list, &client);
            EXPECT_EQ(::GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0) << "no horizontal scroll bar";
            const std::vector<int> widths = ColumnWidths(list);
            int sum = 0;
            for (const int w : widths) {
                sum += w;
            }
            EXPECT_LE(sum, client.right);
            const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
            const std::vector<std::string> headings = ListHeadings(list);
            for (int r = 0; r < std::min(RowCount(list), 30); ++r) {
                const Row cells = RowOf(list, r);
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    EXPECT_LE(TextExtent(list, cells[c]).cx + 2 * px3, widths[c]) << headings[c] << " " << cells[c];
                    EXPECT_LE(TextExtent(header, headings[c]).cx + 2 * px3, widths[c]) << headings[c];
                }
            }
        }
        for (const int id : {IDC_PLAN_FIRST_PAYMENT, IDC_PLAN_LOAN_DATE, IDC_PLAN_EVENT_MONTH}) {
            const HWND box = ::GetDlgItem(plan, id);
            RECT r{};
            ::GetClientRect(box, &r);
            const DWORD margins = static_cast<DWORD>(::SendMessageW(box, EM_GETMARGINS, 0, 0));
            EXPECT_LE(TextExtent(box, WindowText(box)).cx,
                      r.right - LOWORD(margins) - HIWORD(margins) - AfxScaleForDpi(1, dpi))
                << WindowText(box);
        }
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        const std::vector<int> eventWidths = ColumnWidths(events);
        for (int r = 0; r < RowCount(events); ++r) {
            const std::string when = ListRowTexts(events, r, 1)[0];
            EXPECT_LE(TextExtent(events, when).cx + 2 * px3, eventWidths[0]) << when;
        }
        // The heading's longest lines are whole too.
        const HWND heading = ::GetDlgItem(plan, IDC_PLAN_HEADING);
        const std::string text = WindowText(heading);
        RECT room{};
        ::GetClientRect(heading, &room);
        for (std::size_t from = 0, to; from < text.size(); from = to + 1) {
            to = std::min(text.find('\n', from), text.size());
            EXPECT_LE(TextExtent(heading, text.substr(from, to - from)).cx, room.right) << text.substr(from, to - from);
        }
        EXPECT_LE(TextExtent(heading, text, room.right).cy, room.bottom) << "the heading's last line: " << text;
    });
}

}  // namespace
}  // namespace window_test

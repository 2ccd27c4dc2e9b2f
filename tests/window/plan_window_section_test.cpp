// The plan window's scenario section and its event editor: a combined loan,
// events added, changed and removed, what the editor refuses and its bound.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plan_chart/plan_chart.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

TEST_F(PlanWindowTest, ScenarioACombinedLoanAndAPrepaymentAddedAndRemoved) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND dlg, HWND plan) {
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        EXPECT_EQ(ListHeadings(list).size(), 5u) << "no scenario: the plain plan's columns";
        EXPECT_EQ(EventCount(plan), 0);

        // 10 万 of the 35 万 from the provident fund at 2.85 %, typed into the section.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "贷款金额: 35,0000.00 元 (商贷 25,0000.00 元, 公积金 10,0000.00 元)")) << heading;
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 6 %, 公积金 2.85 %")) << heading;
        EXPECT_TRUE(Contains(heading, "每月还款: 2338.20 元")) << heading;
        // The fund part's saving against the same loan all commercial: the
        // plain plan's 25,1801.87 of interest less the combined loan's.
        EXPECT_TRUE(Contains(heading, "\n公积金贷款: 比全部为商贷节省利息 4,0635.30 元")) << heading;
        EXPECT_FALSE(Contains(heading, "提前还款")) << "no prepayment, no saving of its own";
        EXPECT_EQ(ListHeadings(list),
                  (Row{"期数", "月供(元)", "本金(元)", "利息(元)", "剩余本金(元)", "商贷月供(元)", "公积金月供(元)"}));
        EXPECT_EQ(ListRowTexts(list, 0, 7),
                  (Row{"1", "2338.20", "850.70", "1487.50", "34,9149.30", "1791.08", "547.12"}));

        // 5 万 prepaid after the 12th month, 减少月供, the commercial part first.
        AddEvent(plan, 0, "12", "5", 1, 0);
        ASSERT_EQ(EventCount(plan), 1);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5),
                  (Row{"12", "提前还款", "5 万元", "减少月供", "先还商贷"}));
        heading = ItemText(plan, IDC_PLAN_HEADING);
        // Together 7,4549.00 less than the plain plan: the fund part's share and the prepayment's own.
        EXPECT_TRUE(
            Contains(heading, "\n公积金贷款: 比全部为商贷节省利息 4,0635.30 元\n提前还款: 节省利息 3,3913.70 元"))
            << heading;
        EXPECT_TRUE(Contains(heading, "减少月供后第 13 期起月供 1970.16 元")) << heading;
        EXPECT_TRUE(Contains(heading, "商贷第 240 期还清, 公积金第 240 期还清")) << heading;
        EXPECT_EQ(ListHeadings(list)[5], "提前还款(元)");
        // Month 12 pays its 2338.20 as before; the 5 万 is in its own column.
        EXPECT_EQ(ListRowTexts(list, 11, 8),
                  (Row{"12", "2338.20", "889.40", "1448.80", "28,9561.13", "5,0000.00", "1791.08", "547.12"}));
        EXPECT_EQ(ListRowTexts(list, 12, 8)[1], "1970.16") << "the commercial part's payment recomputed";
        EXPECT_TRUE(ChartShows(plan, kChartPrepayment)) << "the chart marks the prepayment";
        auto* chart = dynamic_cast<CPlanChart*>(CWnd::FromHandlePermanent(::GetDlgItem(plan, IDC_PLAN_CHART)));
        ASSERT_NE(chart, nullptr);
        ASSERT_GE(chart->GetYears().size(), 1u);
        EXPECT_DOUBLE_EQ(chart->GetYears()[0].prepaid, 50000) << "the first year's bar has the prepayment as a segment";

        // 复制 gives the command line's columns: with the fund part, fourteen.
        Click(plan, IDC_PLAN_COPY);
        const std::wstring clipboard = ClipboardText();
        const std::wstring heading0 = clipboard.substr(0, clipboard.find(L'\r'));
        EXPECT_EQ(std::count(heading0.begin(), heading0.end(), L'\t'), 13);
        EXPECT_NE(clipboard.find(L"\r\n12\t52338.20\t1448.80\t50889.40\t289561.13\t50000.00\t"), std::wstring::npos);

        // The calculator still leads: a keystroke recomputes the scenario too.
        TypeChar(dlg, IDC_TERM, '5');
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "提前还款: 节省利息")) << "205 years is clamped to 100";
        EXPECT_EQ(PlanRowCount(plan), 1200);
        SetItemText(dlg, IDC_TERM, "20");

        // Selecting the event fills the editor; 删除 takes it away.
        SelectEvent(plan, 0);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "5");
        Click(plan, IDC_PLAN_EVENT_REMOVE);
        EXPECT_EQ(EventCount(plan), 0);
        heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "节省利息 4,0635.30 元")) << heading;
        EXPECT_FALSE(Contains(heading, "提前还款")) << heading;
        EXPECT_EQ(ListHeadings(list).size(), 7u);
        EXPECT_FALSE(ChartShows(plan, kChartPrepayment));

        // Emptied again, the section leaves the plain plan.
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "");
        EXPECT_EQ(ListHeadings(list).size(), 5u);
        EXPECT_FALSE(Contains(ItemText(plan, IDC_PLAN_HEADING), "公积金"));
        EXPECT_EQ(PlanRowTexts(plan, 0), (Row{"1", "2507.51", "757.51", "1750.00", "34,9242.49"}));
    });
    ExpectStoredInputs(kWorkedExample);
}

// After 删除 the editor shows the event the list selects, and 修改 changes that
// one; a click on the selected row shows it again after the editor was changed.
TEST_F(PlanWindowTest, DeleteThenModifyChangesOnlyTheSelectedEvent) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        AddEvent(plan, 0, "12", "5", 0, 0);
        AddEvent(plan, 1, "61", "4.9", 0, 0);
        ASSERT_EQ(EventCount(plan), 2);
        SelectEvent(plan, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "61");
        Click(plan, IDC_PLAN_EVENT_REMOVE);
        ASSERT_EQ(EventCount(plan), 1);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5)[1], "提前还款");
        // The list selects the prepayment: the editor shows it, not the rate change removed.
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "5");
        EXPECT_EQ(::SendDlgItemMessageW(plan, IDC_PLAN_EVENT_KIND, CB_GETCURSEL, 0, 0), 0);
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        EXPECT_EQ(EventRowTexts(plan), (std::vector<Row>{{"12", "提前还款", "5 万元", "缩短年限", "先还商贷"}}))
            << "修改 without a change leaves the event as it was";
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "6");
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        EXPECT_EQ(EventRowTexts(plan), (std::vector<Row>{{"12", "提前还款", "6 万元", "缩短年限", "先还商贷"}}));

        // A click on the row already selected brings its event back into the editor.
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "99");
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        RECT row{};
        row.left = LVIR_LABEL;
        ::SendMessageW(events, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        const LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
        ::SendMessageW(events, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(events, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_MONTH), "12");
    });
}

// What the editor cannot take is refused at 添加 and 修改 with a short reason
// beside it, and the list stays as it was; the editor never turns an amount
// into a rate, takes no amount for 一次还清, and the Delete key removes the
// selected event.
TEST_F(PlanWindowTest, RefusedMonthsAndValuesLeaveTheListUnchanged) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        AddEvent(plan, 0, "12", "5", 0, 0);
        ASSERT_EQ(EventCount(plan), 1);
        const std::vector<Row> before = EventRowTexts(plan);
        const std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        struct Case {
            int kind;
            const char* month;
            const char* value;
            const char* note;
        };
        // clang-format off
        const Case kCases[] = {
            {0, "0", "5", "月份应为 1 至 240 的整数"},
            {0, "241", "5", "月份应为 1 至 240 的整数"},
            {1, "", "4.9", "月份应为 1 至 240 的整数"},
            {0, "24", "", "请填写金额"},
            {1, "24", "", "请填写利率"},
            {0, "24", "abc", "金额应为数字"},
            {1, "24", "4,9", "利率应为数字"},
            {0, "24", "-5", "金额不能为负数"},
        };
        // clang-format on
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.month) + " / " + c.value);
            for (const int button : {IDC_PLAN_EVENT_ADD, IDC_PLAN_EVENT_CHANGE}) {
                SelectEvent(plan, 0);
                Choose(plan, IDC_PLAN_EVENT_KIND, c.kind);
                SetItemText(plan, IDC_PLAN_EVENT_MONTH, c.month);
                SetItemText(plan, IDC_PLAN_EVENT_VALUE, c.value);
                Click(plan, button);
                EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), c.note);
                EXPECT_EQ(EventRowTexts(plan), before);
                EXPECT_EQ(ItemText(plan, IDC_PLAN_HEADING), heading) << "the plan as it was";
            }
        }
        // A good event clears the reason.
        AddEvent(plan, 0, "24", "1", 0, 0);
        EXPECT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "");

        // 提前还款 ↔ 利率调整 starts the value afresh: 10 万 does not become 10 %.
        Choose(plan, IDC_PLAN_EVENT_KIND, 0);
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "10");
        Choose(plan, IDC_PLAN_EVENT_KIND, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_UNIT), "利率(%)(&U)");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_WAY))) << "a rate change has no way";
        Choose(plan, IDC_PLAN_EVENT_KIND, 0);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_UNIT), "金额(万元)(&U)");
        // 一次还清 takes no amount.
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "3");
        Choose(plan, IDC_PLAN_EVENT_WAY, 2);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_VALUE)));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "");
        SetItemText(plan, IDC_PLAN_EVENT_MONTH, "200");
        Click(plan, IDC_PLAN_EVENT_ADD);
        ASSERT_EQ(EventCount(plan), 3);
        EXPECT_EQ(EventRowTexts(plan)[2], (Row{"200", "提前还款", "全部", "一次还清", "先还商贷"}));
        Choose(plan, IDC_PLAN_EVENT_WAY, 0);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_VALUE)));

        // The Delete key in the list removes the selected event; with none
        // selected 修改 and 删除 are disabled.
        const HWND events = ::GetDlgItem(plan, IDC_PLAN_EVENTS);
        SelectEvent(plan, 1);
        ::SetFocus(events);
        ::SendMessageW(events, WM_KEYDOWN, VK_DELETE, 0);
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(EventRowTexts(plan)[1][0], "200") << "the 24th month's event went";
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED;
        ::SendMessageW(events, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_CHANGE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_REMOVE)));
        SelectEvent(plan, 0);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(plan, IDC_PLAN_EVENT_CHANGE)));
    });
}

// The window keeps a bounded number of events, and says so when the bound is reached.
TEST_F(PlanWindowTest, TheEventsBoundIsSaidWhenReached) {
    StoreInputs(kWorkedExample);
    StoredSection section;
    for (int i = 1; i <= 50; ++i) {
        section.prepayments.push_back(std::to_string(i) + ":100");
    }
    StoreSection(section);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        ASSERT_EQ(EventCount(plan), 50);
        AddEvent(plan, 0, "60", "1", 0, 0);
        EXPECT_EQ(EventCount(plan), 50);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "提前还款最多 50 笔, 不能再添加");
        AddEvent(plan, 1, "60", "4.9", 0, 0);
        EXPECT_EQ(EventCount(plan), 51) << "a rate change still fits";
    });
}

}  // namespace
}  // namespace window_test

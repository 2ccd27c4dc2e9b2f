// What the plan window keeps across a restart: its place (used only where it
// can be grabbed), its scenario section and events, in the registry and in
// portable mode, and the old joined lists that the store cut.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file.h"
#include "controls/plan_chart/plan_chart_layout.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "res/resource.h"
#include "tests/window/window_test.h"
#include "window/plan_text.h"

namespace window_test {
namespace {

const char* CPlanDlgPlaceName(size_t i) {
    constexpr const char* kNames[4] = {"plan_left", "plan_top", "plan_right", "plan_bottom"};
    return kNames[i];
}

// Opens the plan with the places stored (none for an empty text) and gives
// the rectangle it opened at.
RECT OpenedAt(const std::vector<std::string>& stored) {
    ClearStore();
    StoreInputs(kWorkedExample);
    for (size_t i = 0; i < stored.size(); ++i) {
        Store(CPlanDlgPlaceName(i), stored[i]);
    }
    RECT placed{};
    RunCalculator([&](HWND dlg) {
        OpenPlanFromSystemMenu(dlg);
        if (const HWND plan = PlanWindow()) {
            ::GetWindowRect(plan, &placed);
        }
    });
    return placed;
}

// loancalc.ini beside the test program while it lives, with the worked
// example's inputs: the calculator's store keeps every value in its
// [Brackwell] section, none in the registry.
class PortableFile {
public:
    // `more`: further lines of the section.
    explicit PortableFile(const std::string& more = "") {
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        m_path = exe;
        m_path = m_path.substr(0, m_path.find_last_of(L'\\') + 1) + L"loancalc.ini";
        AfxWriteWholeFile(m_path.c_str(),
                          "[Brackwell]\r\nd_jiage=5000\r\nd_mianji=100\r\nd_jiage_dixiashi=0\r\nd_mianji_dixiashi=0\r\n"
                          "bDixiashiDaikuan=0\r\nd_shoufu=30\r\nd_lilv=6\r\nd_nianxian=20\r\n" +
                              more);
    }
    ~PortableFile() { ::DeleteFileW(m_path.c_str()); }
    PortableFile(const PortableFile&) = delete;
    PortableFile& operator=(const PortableFile&) = delete;

    std::string Bytes() const { return AfxReadWholeFile(m_path.c_str()).value_or(""); }

private:
    std::wstring m_path;
};

// Thirty events typed into the editor: twenty prepayments, amounts with
// decimals, each way and part, and ten rate changes of either part; far
// more than one stored text of 256 bytes holds.
void AddThirtyEvents(HWND plan) {
    for (int i = 1; i <= 20; ++i) {
        const std::string month = std::to_string(6 * i);
        const std::string amount = std::to_string(i) + ".57";
        AddEvent(plan, 0, month.c_str(), amount.c_str(), i % 2, i % 3);
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string month = std::to_string(7 * i + 1);
        const std::string rate = "4." + std::to_string(i + 10);
        AddEvent(plan, 1, month.c_str(), rate.c_str(), 0, i % 2);
    }
}

TEST_F(PlanWindowTest, EscClosesThePlanWhichOpensAgainWhereItWas) {
    StoreInputs(kWorkedExample);
    RECT reopened{}, moved{};
    RunCalculator(
        [&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            // A little larger than it opened, so never below its smallest size
            // at any display scale, and at the screen's top left.
            RECT opened{};
            ::GetWindowRect(plan, &opened);
            ::MoveWindow(plan, 50, 60, opened.right - opened.left + 10, opened.bottom - opened.top + 10, TRUE);
            // As large as the screen lets it be.
            ::GetWindowRect(plan, &moved);
            const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
            ::SetFocus(list);
            PostKey(list, VK_ESCAPE);
            Later(
                [&, dlg] {
                    EXPECT_EQ(PlanWindow(), nullptr) << "Esc closes the plan window";
                    EXPECT_TRUE(::IsWindow(dlg)) << "and only the plan window";
                    OpenPlanFromSystemMenu(dlg);
                    if (const HWND again = PlanWindow()) {
                        ::GetWindowRect(again, &reopened);
                    }
                    ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                },
                200);
        },
        RunOptions{false});
    EXPECT_EQ(Stored("plan_left"), "50");
    EXPECT_EQ(Stored("plan_top"), "60");
    EXPECT_EQ(Stored("plan_right"), std::to_string(moved.right));
    EXPECT_EQ(Stored("plan_bottom"), std::to_string(moved.bottom));
    EXPECT_EQ(reopened.left, 50);
    EXPECT_EQ(reopened.top, 60);
    EXPECT_EQ(reopened.right, moved.right);
    EXPECT_EQ(reopened.bottom, moved.bottom);
    // The calculator's eight values are the ones it always stores.
    ExpectStoredInputs(kWorkedExample);
}

// A stored place is used only where the caption can be grabbed on the work
// area and the window fits it; otherwise the window opens where it opens
// without one, beside the calculator.
TEST_F(PlanWindowTest, AStoredPlaceIsUsedOnlyWhereItsCaptionCanBeGrabbed) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT first = OpenedAt({});
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    EXPECT_NE(::MonitorFromRect(&first, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_GE(first.left, work.left);
    EXPECT_LE(first.right, work.right) << "the first place is on the work area";
    EXPECT_LE(first.bottom, work.bottom);
    const auto text = [](LONG v) { return std::to_string(v); };
    struct Case {
        std::vector<std::string> stored;
        const char* why;
    };
    const Case kCases[] = {
        {{"20000", "20000", "20700", "20500"}, "a monitor that has gone"},
        {{"50", "60", "60", "70"}, "too small to use"},
        {{"50", "60", "40", "560"}, "inside out"},
        {{"x", "", "-", "9999999999"}, "not numbers"},
        {{text(work.right - 14), text(work.bottom - 8), text(work.right - 14 + width), text(work.bottom - 8 + height)},
         "14 x 8 pixels of it on the screen"},
        {{text(work.left + 20), text(work.top - 10), text(work.left + 20 + width), text(work.top - 10 + height)},
         "its caption above the work area"},
        {{"0", "0", "16000", "16000"}, "larger than the screen"},
        {{text(work.left - width * 2 / 3 - 1), "40", text(work.left - width * 2 / 3 - 1 + width), text(40 + height)},
         "less than a third of its width on the screen"},
    };
    for (const Case& c : kCases) {
        const RECT placed = OpenedAt(c.stored);
        EXPECT_TRUE(::EqualRect(&placed, &first)) << c.why << ": " << placed.left << "," << placed.top;
    }
    // A third of its width on the screen, the caption whole: used as stored.
    const std::vector<std::string> third = {text(work.left - width * 2 / 3), "40",
                                            text(work.left - width * 2 / 3 + width), text(40 + height)};
    const RECT placed = OpenedAt(third);
    EXPECT_EQ(placed.left, work.left - width * 2 / 3);
    EXPECT_EQ(placed.top, 40);
}

TEST_F(PlanWindowTest, ScenarioRateChangesLprAndReasonsAndItIsRememberedAcrossARestart) {
    StoreInputs(kWorkedExample);
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        const HWND list = ::GetDlgItem(plan, IDC_PLAN_LIST);
        SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
        SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
        AddEvent(plan, 0, "12", "5", 1, 0);
        AddEvent(plan, 1, "13", "4.9", 0, 0);  // 4.9 % for the commercial part from month 13
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5),
                  (Row{"13", "利率调整", "4.9 %", "", "商业贷款"}));
        std::string heading = ItemText(plan, IDC_PLAN_HEADING);
        // 10,1547.95 less than the plain plan in all, 4,0635.30 of it the fund part's.
        EXPECT_TRUE(Contains(heading, "\n提前还款和利率调整: 节省利息 6,0912.65 元")) << heading;
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 首月 6 %、末月 4.9 %, 公积金 2.85 %")) << heading;
        EXPECT_TRUE(ChartShows(plan, kChartRateChange)) << "the chart marks the rate change";
        // The rate each month was charged at, where it changes.
        const Row headings = ListHeadings(list);
        ASSERT_EQ(headings.back(), "商贷利率(%)");
        EXPECT_EQ(ListRowTexts(list, 11, static_cast<int>(headings.size())).back(), "6");
        EXPECT_EQ(ListRowTexts(list, 12, static_cast<int>(headings.size())).back(), "4.9");

        // 修改: the selected rate change becomes 5.5 %.
        SelectEvent(plan, 1);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_VALUE), "4.9");
        SetItemText(plan, IDC_PLAN_EVENT_VALUE, "5.5");
        Click(plan, IDC_PLAN_EVENT_CHANGE);
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5)[2], "5.5 %");

        // A month before the first is refused at 添加, with the reason beside
        // the editor; the list and the plan stay as they were.
        AddEvent(plan, 0, "0", "1", 0, 2);
        EXPECT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "月份应为 1 至 240 的整数");
        EXPECT_EQ(PlanRowCount(plan), 240);

        Click(plan, IDC_PLAN_LPR_ON);
        SetItemText(plan, IDC_PLAN_LPR, "4.2,,3.9");
        EXPECT_TRUE(Contains(ItemText(plan, IDC_PLAN_HEADING), "LPR 应为以逗号分隔的年利率"))
            << ItemText(plan, IDC_PLAN_HEADING);
        SetItemText(plan, IDC_PLAN_LPR, "6.3,5.8");
        SetItemText(plan, IDC_PLAN_SPREAD, "-30");
        heading = ItemText(plan, IDC_PLAN_HEADING);
        EXPECT_TRUE(Contains(heading, "年利率: 商贷 首月 6 %、末月 5.5 %, 公积金 2.85 %"))
            << "6.3 % less 30 bp: " << heading;
        EXPECT_TRUE(Contains(heading, "\n按 LPR 定价: 比按年利率 6 % ")) << heading;
        ::SendMessageW(plan, WM_COMMAND, IDCANCEL, 0);
    });

    // Stored beside the window's place, an event to a value; the calculator's eight values as ever.
    EXPECT_EQ(Stored("plan_fund_amount"), "10");
    EXPECT_EQ(Stored("plan_fund_rate"), "2.85");
    EXPECT_EQ(Stored("plan_lpr_on"), "1");
    EXPECT_EQ(Stored("plan_lpr"), "6.3,5.8");
    EXPECT_EQ(Stored("plan_spread_bp"), "-30");
    EXPECT_EQ(Stored("plan_prepayment_count"), "1");
    EXPECT_EQ(Stored("plan_prepayment_1"), "12:50000:lower");
    EXPECT_EQ(Stored("plan_rate_change_count"), "1");
    EXPECT_EQ(Stored("plan_rate_change_1"), "13:5.5:commercial");
    EXPECT_EQ(Stored("plan_prepayments"), std::nullopt) << "the joined lists are not written any more";
    ExpectStoredInputs(kWorkedExample);

    std::string heading;
    WithPlanWindow([&](HWND /*dlg*/, HWND plan) {
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FUND_AMOUNT), "10");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_FUND_RATE), "2.85");
        EXPECT_TRUE(IsItemChecked(plan, IDC_PLAN_LPR_ON));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_LPR), "6.3,5.8");
        EXPECT_EQ(ItemText(plan, IDC_PLAN_SPREAD), "-30");
        ASSERT_EQ(EventCount(plan), 2);
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 0, 5),
                  (Row{"12", "提前还款", "5 万元", "减少月供", "先还商贷"}));
        EXPECT_EQ(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), 1, 5),
                  (Row{"13", "利率调整", "5.5 %", "", "商业贷款"}));
        EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "");
        heading = ItemText(plan, IDC_PLAN_HEADING);
    });
    const loan::LoanScenario expected = [] {
        loan::LoanScenario s;
        s.fundAmount = 100000;
        s.fundRatePercent = 2.85;
        s.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
        s.rateChanges = {{13, 5.5, loan::LoanPart::Commercial}};
        s.lpr = {{6.3, 5.8}, -30, 13};
        return s;
    }();
    const loan::ScenarioPlan plan =
        loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, expected);
    const loan::ScenarioEffects effects =
        loan::ComputeScenarioEffects(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, expected, plan);
    EXPECT_EQ(heading, ScenarioHeadingText(plan, expected, effects, "")) << "the plan the stored scenario gives";
}

TEST_F(PlanWindowTest, ThirtyEventsSurviveARestartInTheRegistryAndInPortableMode) {
    for (const bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : "registry");
        ClearStore();
        std::optional<PortableFile> file;
        if (portable) {
            file.emplace();
        }
        StoreInputs(kWorkedExample);
        std::vector<Row> entered;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            SetItemText(plan, IDC_PLAN_FUND_AMOUNT, "10");
            SetItemText(plan, IDC_PLAN_FUND_RATE, "2.85");
            AddThirtyEvents(plan);
            entered = EventRowTexts(plan);
            EXPECT_EQ(ItemText(plan, IDC_PLAN_EVENT_NOTE), "") << "every event taken";
        });
        ASSERT_EQ(entered.size(), 30u);
        if (portable) {
            EXPECT_EQ(Stored("plan_fund_amount"), std::nullopt) << "nothing in the registry";
            EXPECT_NE(file->Bytes().find("plan_fund_amount=10"), std::string::npos);
        }
        std::vector<Row> reopened;
        std::string note;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            reopened = EventRowTexts(plan);
            note = ItemText(plan, IDC_PLAN_EVENT_NOTE);
        });
        EXPECT_EQ(reopened, entered) << "every event back, each as it was entered";
        EXPECT_EQ(note, "");
    }
}

// A list stored whole in the old joined form, then one that the store cut at
// 256 bytes in the middle of its last event ("...;200:1000" of 200:100000):
// the events that read whole come back, the cut one is not made into a
// prepayment of 1000 元, and the window says one was dropped.
TEST_F(PlanWindowTest, AnOldListThatWasCutKeepsItsWholeEventsAndSaysTheRestWereDropped) {
    std::string whole;
    std::vector<std::string> months;
    for (int month = 12; whole.size() < 246; month += 12) {
        whole += (whole.empty() ? "" : ";") + std::to_string(month) + ":15700:lower";
        months.push_back(std::to_string(month));
    }
    const std::string cut = (whole + ";200:100000:shorten").substr(0, 256);
    ASSERT_EQ(cut.substr(whole.size()), ";200:1000") << "a cut that still reads as an event";
    struct Case {
        std::string stored;
        size_t events;
        bool dropped;
    };
    const Case kCases[] = {{whole, months.size(), false}, {cut, months.size(), true}};
    for (const bool portable : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(portable ? "portable" : "registry");
            ClearStore();
            std::optional<PortableFile> file;
            if (portable) {
                file.emplace("plan_prepayments=" + c.stored + "\r\nplan_rate_changes=61:4.9:commercial;xx;121:5.1\r\n");
            } else {
                StoreInputs(kWorkedExample);
                Store("plan_prepayments", c.stored);
                Store("plan_rate_changes", "61:4.9:commercial;xx;121:5.1");
            }
            std::vector<Row> rows;
            std::string note;
            RunCalculator([&](HWND dlg) {
                OpenPlanFromSystemMenu(dlg);
                const HWND plan = PlanWindow();
                ASSERT_NE(plan, nullptr);
                rows = EventRowTexts(plan);
                note = ItemText(plan, IDC_PLAN_EVENT_NOTE);
            });
            SCOPED_TRACE(c.stored);
            ASSERT_EQ(rows.size(), c.events + 2) << "the prepayments read whole and the two rate changes";
            size_t prepayment = 0;
            for (const Row& row : rows) {
                if (row[1] == "提前还款") {
                    ASSERT_LT(prepayment, months.size());
                    EXPECT_EQ(row, (Row{months[prepayment++], "提前还款", "1.57 万元", "减少月供", "先还商贷"}));
                }
            }
            EXPECT_EQ(prepayment, c.events);
            // "xx" is dropped in either case; the cut event as well in the second.
            const std::string expected = std::to_string(c.dropped ? 2 : 1);
            EXPECT_NE(note.find(expected + " 项"), std::string::npos) << note;
            EXPECT_NE(note.find("舍弃"), std::string::npos) << note;
        }
    }
}

}  // namespace
}  // namespace window_test

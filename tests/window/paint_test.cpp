// What a keystroke paints: each output of the calculator and of the plan
// window that changed is painted once, after the recalculation (nothing of it
// in between), an output that stayed as it was not at all, and what shows
// then is exactly what painting every window whole shows.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// Counts what the watched windows are sent while it lives: WM_PAINT, and
// WM_SETTEXT (a static draws its new text as it takes it).
class MessageCounter {
public:
    MessageCounter() = default;
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    ~MessageCounter() {
        for (auto& [wnd, watched] : All()) {
            ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watched.old));
        }
        All().clear();
    }

    void Watch(HWND wnd) {
        ASSERT_NE(wnd, nullptr);
        const auto old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageCounter::Proc)));
        All()[wnd] = Watched{old, 0, 0};
    }
    void Reset() {
        for (auto& [wnd, watched] : All()) {
            watched.paints = watched.texts = 0;
        }
    }
    int Paints(HWND wnd) const { return All().at(wnd).paints; }
    int Texts(HWND wnd) const { return All().at(wnd).texts; }

private:
    struct Watched {
        WNDPROC old;
        int paints;
        int texts;
    };
    static std::map<HWND, Watched>& All() {
        static std::map<HWND, Watched> all;
        return all;
    }
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Watched& watched = All().at(wnd);
        watched.paints += message == WM_PAINT;
        watched.texts += message == WM_SETTEXT;
        return ::CallWindowProcW(watched.old, wnd, message, wParam, lParam);
    }
};

HWND ListHeader(HWND list) { return reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// Paints what is due in `top` and its children.
void PaintDue(HWND top) { ::RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// The pixels of each window as they show now, and after painting `top` and
// everything in it whole anew.
std::vector<std::vector<COLORREF>> Pixels(const std::vector<HWND>& windows) {
    std::vector<std::vector<COLORREF>> pixels;
    for (HWND wnd : windows) {
        pixels.push_back(WindowCapture(wnd).Pixels());
    }
    return pixels;
}

std::vector<std::vector<COLORREF>> PixelsPaintedWhole(HWND top, const std::vector<HWND>& windows) {
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return Pixels(windows);
}

// A change a user makes in the calculator (a text typed into an edit, or a
// button clicked) and which of its outputs it changes.
struct Change {
    const char* what;
    int id;
    const char* text;  // null: click the button
    bool rows;         // the comparison list's
    bool payments;     // the payment box
    bool summary;
    bool plan;  // the plan window's
};

void Make(HWND dlg, const Change& change) {
    if (change.text != nullptr) {
        SetItemText(dlg, change.id, change.text);
    } else {
        Click(dlg, change.id);
    }
}

// clang-format off
// From the worked example, one after the other. A leading zero, or the
// basement financed while there is no basement, changes no figure; the
// equal-principal rows do not depend on the calculator's own term when it
// has no row of its own.
constexpr Change kChanges[] = {
    {"rate 5",                    IDC_RATE,              "5",     true,  true,  true,  true},
    {"rate 05",                   IDC_RATE,              "05",    false, false, false, false},
    {"term 12: a row of its own", IDC_TERM,              "12",    true,  true,  true,  true},
    {"term 012",                  IDC_TERM,              "012",   false, false, false, false},
    {"term 3: the row moves",     IDC_TERM,              "3",     true,  true,  true,  true},
    {"term 20: six rows",         IDC_TERM,              "20",    true,  true,  true,  true},
    {"house area 90",             IDC_HOUSE_AREA,        "90",    true,  true,  true,  true},
    {"basement financed, none",   IDC_CHECK_BASEMENT,    nullptr, false, false, false, false},
    {"equal principal",           IDC_RADIO_PRINCIPAL,   nullptr, true,  true,  true,  true},
    {"rate 5.0",                  IDC_RATE,              "5.0",   false, false, false, false},
    {"term 100: 1200 entries",    IDC_TERM,              "100",   false, true,  true,  true},
    {"equal installments",        IDC_RADIO_INSTALLMENT, nullptr, true,  true,  true,  true},
};
// clang-format on

TEST_F(CalculatorTest, AKeystrokePaintsWhatItChangedOnceAndShowsWhatAWholeRepaintShows) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND header = ListHeader(list);
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        const HWND summary = ::GetDlgItem(dlg, IDC_SUMMARY);
        const std::vector<HWND> outputs = {list, combo, summary};
        MessageCounter counter;
        for (HWND wnd : {list, header, combo, summary}) {
            counter.Watch(wnd);
        }
        for (const Change& change : kChanges) {
            PaintDue(dlg);
            const Screen before = Look(dlg);
            counter.Reset();
            Make(dlg, change);
            // Nothing of the list or the box is painted while they change.
            EXPECT_EQ(counter.Paints(list), 0) << change.what;
            EXPECT_EQ(counter.Paints(combo), 0) << change.what;

            PaintDue(dlg);
            EXPECT_EQ(counter.Paints(list), change.rows ? 1 : 0) << change.what;
            EXPECT_EQ(counter.Paints(combo), change.payments ? 1 : 0) << change.what;
            EXPECT_EQ(counter.Texts(summary), change.summary ? 1 : 0) << change.what;
            EXPECT_EQ(counter.Paints(header), 0) << change.what << ": the headings stay as they are";
            const Screen after = Look(dlg);
            EXPECT_EQ(after.rows != before.rows, change.rows) << change.what;
            EXPECT_EQ(after.combo != before.combo, change.payments) << change.what;
            EXPECT_EQ(after.summary != before.summary, change.summary) << change.what;

            const auto shown = Pixels(outputs);
            EXPECT_TRUE(shown == PixelsPaintedWhole(dlg, outputs)) << change.what;
        }
    });
}

// The calculator shows with its stored values and its figures already in
// place: nothing is set after it shows (it never shows empty first), and each
// of its windows paints once.
TEST_F(CalculatorTest, TheWindowShowsWithItsStoredValuesAndPaintsEachWindowOnce) {
    StoreInputs(kWorkedExample);
    static std::optional<Screen> atShow;
    static std::optional<MessageCounter> counter;
    static std::vector<HWND> windows;
    atShow.reset();
    windows.clear();
    const HHOOK hook = ::SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam && !atShow &&
                WindowText(sent->hwnd) == kCalculatorCaption) {
                atShow = Look(sent->hwnd);
                counter.emplace();
                windows = {sent->hwnd};
                ::EnumChildWindows(
                    sent->hwnd,
                    [](HWND child, LPARAM) -> BOOL {
                        windows.push_back(child);
                        return TRUE;
                    },
                    0);
                for (HWND wnd : windows) {
                    counter->Watch(wnd);
                }
            }
            return ::CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    RunCalculator(
        [&](HWND) {
            WhenShown(kCalculatorCaption, [&](HWND dlg) {
                ::UnhookWindowsHookEx(hook);
                ASSERT_NE(dlg, nullptr);
                PaintDue(dlg);
                ASSERT_TRUE(atShow.has_value()) << "the window was never shown";
                EXPECT_EQ(atShow->edits, (std::vector<std::string>{"5000", "100", "0", "0", "30", "6", "20"}));
                EXPECT_EQ(atShow->rows, kWorkedExampleRows);
                EXPECT_EQ(atShow->summary, kWorkedExampleSummary);
                EXPECT_EQ(atShow->combo.size(), 1u);
                EXPECT_TRUE(Look(dlg) == *atShow);
                for (HWND wnd : windows) {
                    if (!::IsWindowVisible(wnd)) {
                        continue;
                    }
                    const std::string what =
                        ClassOf(wnd) + " " + std::to_string(::GetDlgCtrlID(wnd)) + " \"" + WindowText(wnd) + "\"";
                    EXPECT_EQ(counter->Texts(wnd), 0) << what << ": set after the window showed";
                    EXPECT_EQ(counter->Paints(wnd), 1) << what;
                }
                counter.reset();
                ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
            });
        },
        {.closeAfterBody = false});
    counter.reset();
}

// The rows change in place, yet the list is left as rows made anew leave it:
// the row a right click selected, and the focus on it, are gone.
TEST_F(CalculatorTest, ARecalculationLeavesNoRowSelectedOrFocused) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        ::SetFocus(list);
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(list, LVM_SETSELECTIONMARK, 0, 2);
        ASSERT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2);

        SetItemText(dlg, IDC_RATE, "5");
        EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), -1);
        EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), -1);
        EXPECT_EQ(::SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0), -1);
        EXPECT_EQ(::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
        PaintDue(dlg);
        const auto shown = Pixels({list});
        EXPECT_TRUE(shown == PixelsPaintedWhole(dlg, {list}));
    });
}

// The plan window follows the calculator: its list rows, heading and chart
// repaint once when the plan changes, not at all when it stays the same.
TEST_F(CalculatorTest, ThePlanWindowPaintsOnlyWhenThePlanChanges) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0);
        const HWND plan = FindThreadDialog("还款计划表");
        ASSERT_NE(plan, nullptr);
        const HWND planList = ::GetDlgItem(plan, IDC_PLAN_LIST);
        const HWND planHeader = ListHeader(planList);
        const HWND chart = ::GetDlgItem(plan, IDC_PLAN_CHART);
        const HWND heading = ::GetDlgItem(plan, IDC_PLAN_HEADING);
        const std::vector<HWND> parts = {planList, chart, heading};
        MessageCounter counter;
        for (HWND wnd : {planList, planHeader, chart, heading}) {
            counter.Watch(wnd);
        }
        const auto columnWidths = [&] {
            std::vector<int> widths;
            const int columns = static_cast<int>(::SendMessageW(planHeader, HDM_GETITEMCOUNT, 0, 0));
            for (int c = 0; c < columns; ++c) {
                widths.push_back(static_cast<int>(::SendMessageW(planList, LVM_GETCOLUMNWIDTH, c, 0)));
            }
            return widths;
        };
        for (const Change& change : kChanges) {
            PaintDue(dlg);
            PaintDue(plan);
            const std::vector<int> widthsBefore = columnWidths();
            counter.Reset();
            Make(dlg, change);
            PaintDue(dlg);
            PaintDue(plan);
            const int once = change.plan ? 1 : 0;
            EXPECT_EQ(counter.Paints(planList), once) << change.what;
            EXPECT_EQ(counter.Paints(chart), once) << change.what;
            EXPECT_EQ(counter.Texts(heading), once) << change.what;
            if (columnWidths() == widthsBefore) {
                EXPECT_EQ(counter.Paints(planHeader), 0) << change.what << ": the headings stay as they are";
            }

            const auto shown = Pixels(parts);
            EXPECT_TRUE(shown == PixelsPaintedWhole(plan, parts)) << change.what;
        }
    });
}

}  // namespace
}  // namespace window_test

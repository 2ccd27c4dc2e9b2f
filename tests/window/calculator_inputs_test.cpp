// The calculator's inputs and its recalculation: every change recomputes,
// repaints and stores what changed; the boxes' own rules (the term's bound,
// digits only); both methods.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// The pixels of a control as they are on screen now, after any painting that
// is due (force: after painting it whole anew).
std::vector<COLORREF> ControlPixels(HWND wnd, bool force) {
    ::RedrawWindow(wnd, nullptr, nullptr,
                   (force ? RDW_INVALIDATE | RDW_ERASE | RDW_FRAME : 0) | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return WindowCapture(wnd).Pixels();
}

TEST_F(CalculatorTest, EveryInputChangeRecalculatesAndStores) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        SetItemText(dlg, IDC_RATE, "5");
        EXPECT_EQ(Stored("d_lilv"), "5");
        EXPECT_EQ(ComboEntries(dlg), (std::vector<std::string>{" 2309.85 元"}));

        SetItemText(dlg, IDC_RATE, "6");
        SetItemText(dlg, IDC_BASEMENT_PRICE, "3000");
        SetItemText(dlg, IDC_BASEMENT_AREA, "20");
        EXPECT_EQ(Stored("d_jiage_dixiashi"), "3000");
        EXPECT_EQ(Stored("d_mianji_dixiashi"), "20");
        // Not financed: the loan stays that of the house alone.
        EXPECT_EQ(ComboEntries(dlg), (std::vector<std::string>{" 2507.51 元"}));

        Click(dlg, IDC_CHECK_BASEMENT);
        EXPECT_TRUE(IsItemChecked(dlg, IDC_CHECK_BASEMENT));
        EXPECT_EQ(Stored("bDixiashiDaikuan"), "1");
        EXPECT_EQ(ComboEntries(dlg), (std::vector<std::string>{" 2808.41 元"}));
        EXPECT_EQ(ItemText(dlg, IDC_SUMMARY),
                  "房子总价: 56,0000.00 元\n\n需要首付: 16,8000.00 元\n\n需要贷款: 39,2000.00 元\n\n"
                  "实际还款: 67,4018.34 元\n\n支付利息: 28,2018.34 元");

        SetItemText(dlg, IDC_HOUSE_PRICE, "");
        EXPECT_EQ(Stored("d_jiage"), "");
        SetItemText(dlg, IDC_HOUSE_PRICE, "5000");
        SetItemText(dlg, IDC_HOUSE_AREA, "12,5");
        EXPECT_EQ(Stored("d_mianji"), "12,5");
        SetItemText(dlg, IDC_DOWN_PAYMENT, "100");
        EXPECT_EQ(Stored("d_shoufu"), "100");
        EXPECT_EQ(ItemText(dlg, IDC_SUMMARY)
                      .rfind("房子总价: 12,0000.00 元\n\n需要首付: 12,0000.00 元\n\n需要贷款:       0.00 元", 0),
                  0u)
            << ItemText(dlg, IDC_SUMMARY);
    });
}

// A change stores the input it changed and leaves the others' stored texts as
// they are; once the user has been in another window and is back, the next
// change stores all eight as the calculator shows them, over whatever another
// copy of it or a registry editor left there meanwhile.
TEST_F(CalculatorTest, StoresWhatChangedAndEverythingOnceActiveAgain) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        SetItemText(dlg, IDC_RATE, "4");
        Store("d_mianji", "90");
        Store("d_shoufu", "20");
        SetItemText(dlg, IDC_RATE, "5");
        EXPECT_EQ(Stored("d_lilv"), "5");
        EXPECT_EQ(Stored("d_mianji"), "90");
        EXPECT_EQ(Stored("d_shoufu"), "20");

        const HWND other = ::CreateWindowExA(0, "STATIC", "elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                             nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        ::SetActiveWindow(other);
        ::SetActiveWindow(dlg);
        ::DestroyWindow(other);
        ASSERT_EQ(::GetActiveWindow(), dlg);

        SetItemText(dlg, IDC_RATE, "6");
        const char* shown[] = {"5000", "100", "0", "0", "0", "30", "6", "20"};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Stored(kValueNames[i]), shown[i]) << kValueNames[i];
        }
    });
}

// A recalculation holds back the repainting of the payment box and the list
// until it is done: afterwards both are on screen, and what the next paint
// shows is exactly what painting them whole shows.
TEST_F(CalculatorTest, OutputsAreRepaintedAfterEachChange) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        struct Change {
            int id;
            const char* text;
        };
        constexpr Change kChanges[] = {{IDC_RATE, "5"}, {IDC_TERM, "12"}, {IDC_TERM, "3"}, {IDC_HOUSE_AREA, "90"}};
        for (const Change& change : kChanges) {
            const std::vector<COLORREF> before = ControlPixels(list, false);
            SetItemText(dlg, change.id, change.text);
            EXPECT_TRUE(::IsWindowVisible(list)) << change.text;
            EXPECT_TRUE(::IsWindowVisible(combo)) << change.text;
            const std::vector<COLORREF> listShown = ControlPixels(list, false);
            const std::vector<COLORREF> comboShown = ControlPixels(combo, false);
            EXPECT_NE(listShown, before) << change.text;
            EXPECT_TRUE(listShown == ControlPixels(list, true)) << change.text;
            EXPECT_TRUE(comboShown == ControlPixels(combo, true)) << change.text;
        }
        Click(dlg, IDC_RADIO_PRINCIPAL);
        EXPECT_TRUE(ControlPixels(list, false) == ControlPixels(list, true));
        EXPECT_TRUE(ControlPixels(combo, false) == ControlPixels(combo, true));
    });
}

TEST_F(CalculatorTest, TermIsClampedToHundredAsItIsTyped) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        SetItemText(dlg, IDC_TERM, "150");
        EXPECT_EQ(ItemText(dlg, IDC_TERM), "100");
        EXPECT_EQ(Stored("d_nianxian"), "100");

        // A fourth digit after "100" is undone at once.
        TypeChar(dlg, IDC_TERM, '0');
        EXPECT_EQ(ItemText(dlg, IDC_TERM), "100");
        EXPECT_EQ(Stored("d_nianxian"), "100");

        SetItemText(dlg, IDC_TERM, "3");
        TypeChar(dlg, IDC_TERM, '5');
        EXPECT_EQ(ItemText(dlg, IDC_TERM), "35");
        EXPECT_EQ(Stored("d_nianxian"), "35");
        // 35 years get no own row: six fixed rows.
        EXPECT_EQ(ListRows(dlg).size(), 6u);
    });
}

TEST_F(CalculatorTest, DigitOnlyEditsRefuseLetters) {
    struct Case {
        int id;
        const char* name;
        bool acceptsLetters;
    };
    constexpr Case kCases[] = {
        {IDC_DOWN_PAYMENT, "d_shoufu", false},
        {IDC_TERM, "d_nianxian", false},
        {IDC_RATE, "d_lilv", true},
        {IDC_HOUSE_PRICE, "d_jiage", true},
        {IDC_BASEMENT_AREA, "d_mianji_dixiashi", true},
    };
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        for (const Case& c : kCases) {
            SetItemText(dlg, c.id, "1");
            TypeChar(dlg, c.id, 'a');
            const char* expected = c.acceptsLetters ? "1a" : "1";
            EXPECT_EQ(ItemText(dlg, c.id), expected) << c.id;
            EXPECT_EQ(Stored(c.name), expected) << c.id;
            TypeChar(dlg, c.id, '2');
            EXPECT_EQ(ItemText(dlg, c.id), std::string(expected) + "2") << c.id;
        }
    });
}

TEST_F(CalculatorTest, EqualPrincipalListsOneEntryPerMonth) {
    StoreInputs({"5000", "100", "0", "0", "0", "30", "6", "1"});
    RunCalculator([&](HWND dlg) {
        Click(dlg, IDC_RADIO_PRINCIPAL);
        EXPECT_TRUE(IsItemChecked(dlg, IDC_RADIO_PRINCIPAL));
        EXPECT_FALSE(IsItemChecked(dlg, IDC_RADIO_INSTALLMENT));
        EXPECT_EQ(ComboEntries(dlg), (std::vector<std::string>(loan::testing::kOneYearPrincipalEntries.begin(),
                                                               loan::testing::kOneYearPrincipalEntries.end())));
        EXPECT_EQ(ComboSelection(dlg), 0);
        EXPECT_EQ(ItemText(dlg, IDC_SUMMARY), loan::testing::kOneYearPrincipalSummary);
        EXPECT_EQ(ListRows(dlg), loan::testing::RowsAs<Row>(loan::testing::kOneYearPrincipalRows));

        // The longest term the box lets through: 1200 months, in order.
        SetItemText(dlg, IDC_TERM, "100");
        const std::vector<std::string> entries = ComboEntries(dlg);
        ASSERT_EQ(entries.size(), 1200u);
        for (size_t i = 0; i < entries.size(); ++i) {
            char prefix[16];
            ::wsprintfA(prefix, "%3d=", static_cast<int>(i + 1));
            ASSERT_EQ(entries[i].rfind(prefix, 0), 0u) << entries[i];
        }
        EXPECT_EQ(entries.front(), "  1=2041.67 元");
        EXPECT_EQ(ComboSelection(dlg), 0);
        EXPECT_EQ(Stored("d_nianxian"), "100");

        // The method is not stored; back to equal installments, one entry.
        Click(dlg, IDC_RADIO_INSTALLMENT);
        EXPECT_EQ(ComboEntries(dlg).size(), 1u);
    });
}

TEST_F(CalculatorTest, MethodIsNotRemembered) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) { Click(dlg, IDC_RADIO_PRINCIPAL); });
    bool installment = false;
    RunCalculator([&](HWND dlg) { installment = IsItemChecked(dlg, IDC_RADIO_INSTALLMENT); });
    EXPECT_TRUE(installment);
}

}  // namespace
}  // namespace window_test

// The calculator's system menu (its entries, its window commands) and the
// keys that close the calculator.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// The last three entries are read by position into tail, and the one before them is checked to be
// a separator. With a count of 10, positions 7 to 9 are read and position 6 is the separator. Both
// results are judged after the calculator has closed.
TEST_F(CalculatorTest, SystemMenuEndsWithTheAboutPlanAndPrintEntries) {
    std::vector<std::pair<UINT, std::string>> tail;
    bool separator = false;
    RunCalculator([&](HWND dlg) {
        const HMENU menu = ::GetSystemMenu(dlg, FALSE);
        const int count = ::GetMenuItemCount(menu);
        // The positions count - 4 to count - 1 are read below, so fewer than four entries would
        // give a negative position. This assertion leaves only the lambda; tail then stays empty
        // and the checks after the run fail too.
        ASSERT_GE(count, 4);
        for (int i = count - 3; i < count; ++i) {
            wchar_t text[128] = {};
            ::GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
            tail.emplace_back(::GetMenuItemID(menu, i), Gbk936(text));
        }
        separator = (::GetMenuState(menu, count - 4, MF_BYPOSITION) & MF_SEPARATOR) != 0;
    });
    EXPECT_TRUE(separator);
    EXPECT_EQ(tail, (std::vector<std::pair<UINT, std::string>>{{IDM_ABOUTBOX, "关于 Tovarin(&A)..."},
                                                               {IDM_PLANBOX, "还款计划表(&P)..."},
                                                               {IDM_PRINTBOX, "打印(&D)..."}}));
}

TEST_F(CalculatorTest, SystemMenuCommandsKeepWorking) {
    StoreInputs(kWorkedExample);
    bool minimised = false;
    bool restored = false;
    // The body closes the dialog itself through SC_CLOSE, hence closeAfterBody = false, and the
    // result shows how that command ended it. The close is posted, so the body can finish before
    // it is handled, while minimising and restoring are sent and can be checked on the next line.
    const INT_PTR result = RunCalculator(
        [&](HWND dlg) {
            ::SendMessageW(dlg, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            minimised = ::IsIconic(dlg) != FALSE;
            ::SendMessageW(dlg, WM_SYSCOMMAND, SC_RESTORE, 0);
            restored = ::IsIconic(dlg) == FALSE;
            ::PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        {.closeAfterBody = false});
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CalculatorTest, EnterAndEscapeInAnEditCloseTheCalculator) {
    struct Case {
        UINT key;
        INT_PTR result;
    };
    constexpr Case kCases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    StoreInputs(kWorkedExample);
    for (const Case& c : kCases) {
        // Kept outside the lambda so that the handle can be tested once the dialog is gone.
        HWND seenDlg = nullptr;
        const INT_PTR result = RunCalculator(
            [&](HWND dlg) {
                seenDlg = dlg;
                const HWND edit = ::GetDlgItem(dlg, IDC_RATE);
                ::SetFocus(edit);
                // The key goes to the focused edit and not to the dialog, so the test covers the
                // way from a control to the dialog's closing.
                PostKey(edit, c.key);
            },
            {.closeAfterBody = false});
        EXPECT_EQ(result, c.result) << "key " << c.key;
        EXPECT_FALSE(::IsWindow(seenDlg));
    }
    // Nothing is saved on closing beyond what the recalculations stored.
    EXPECT_EQ(Stored("d_lilv"), "6");
}

}  // namespace
}  // namespace window_test

// The calculator as it opens: the stored inputs in its boxes, its results,
// its table's rows and shading, its icon, and the application object that
// runs it.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/compare_list/compare_list.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// Screen colours of a list cell as painted: the background is the colour
// found most often in the cell. The text colour is the one farthest from it:
// an anti-aliased font blends its edges towards the background, so the most
// frequent other colour may be a blend, while a fully covered pixel has the
// text colour itself, as every text pixel of a font drawn without smoothing
// has.
struct CellPixels {
    COLORREF back;
    COLORREF text;
};

CellPixels PaintedCell(HWND dlg, int row, int column) {
    const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rc{};
    rc.top = column;
    rc.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rc));
    if (column == 0) {
        // Column 0's bounds span the whole row; it ends where column 1 starts.
        RECT next{};
        next.top = 1;
        next.left = LVIR_BOUNDS;
        ::SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&next));
        rc.right = next.left;
    }
    std::map<COLORREF, int> counts;
    const WindowCapture image(list);
    for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
        for (int x = rc.left + 1; x < rc.right - 1; ++x) {
            ++counts[image.At(x, y)];
        }
    }
    CellPixels cell{CLR_INVALID, CLR_INVALID};
    int backCount = 0;
    for (auto [colour, n] : counts) {
        if (n > backCount) {
            backCount = n;
            cell.back = colour;
        }
    }
    int textDistance = 0;
    for (auto [colour, n] : counts) {
        const int distance = ColourDistance(colour, cell.back);
        if (distance > textDistance) {
            textDistance = distance;
            cell.text = colour;
        }
    }
    return cell;
}

TEST_F(CalculatorTest, FirstStartShowsTheMissingValueTextAndStoresIt) {
    Screen seen;
    RunCalculator([&](HWND dlg) {
        EXPECT_EQ(WindowText(dlg), kCalculatorCaption);
        seen = Look(dlg);
    });

    for (size_t i = 0; i < seen.edits.size(); ++i) {
        EXPECT_EQ(seen.edits[i], "@Error@") << "edit " << kAllEdits[i];
    }
    EXPECT_FALSE(seen.basement);
    EXPECT_TRUE(seen.installment);
    EXPECT_FALSE(seen.principal);
    EXPECT_EQ(
        seen.summary.rfind("房子总价:       0.00 元\n\n需要首付:       0.00 元\n\n需要贷款:       0.00 元\n\n", 0), 0u)
        << seen.summary;
    EXPECT_EQ(seen.combo.size(), 1u);
    EXPECT_EQ(seen.selection, 0);
    ASSERT_EQ(seen.rows.size(), 6u);
    EXPECT_EQ(seen.rows[0], (Row{"30", "0.00", "0.00"}));

    for (const char* name : kValueNames) {
        const std::string expected = std::string(name) == "bDixiashiDaikuan" ? "0" : "@Error@";
        EXPECT_EQ(Stored(name), expected) << name;
    }
}

TEST_F(CalculatorTest, StoredWorkedExampleOpensWithItsResults) {
    StoreInputs(kWorkedExample);
    Screen seen;
    std::vector<CellPixels> painted;
    std::vector<CCompareList::RowData> rowData;
    RunCalculator([&](HWND dlg) {
        seen = Look(dlg);
        auto* list = dynamic_cast<CCompareList*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_COMPARE_LIST)));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetRowCount(); ++row) {
            ASSERT_NE(list->GetRowData(row), nullptr);
            rowData.push_back(*list->GetRowData(row));
        }
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 3; ++column) {
                painted.push_back(PaintedCell(dlg, row, column));
            }
        }
    });

    EXPECT_EQ(seen.edits, (std::vector<std::string>{"5000", "100", "0", "0", "30", "6", "20"}));
    EXPECT_FALSE(seen.basement);
    EXPECT_EQ(seen.combo, (std::vector<std::string>{" 2507.51 元"}));
    EXPECT_EQ(seen.selection, 0);
    EXPECT_EQ(seen.summary, kWorkedExampleSummary);
    EXPECT_EQ(seen.rows, kWorkedExampleRows);

    // Every second row blue on silver, the others in the window's colours:
    // as the rows hold them and as they are painted.
    ASSERT_EQ(rowData.size(), 6u);
    for (int row = 0; row < 6; ++row) {
        const bool shaded = row % 2 == 1;
        const auto& data = rowData[static_cast<size_t>(row)];
        const COLORREF text = shaded ? 0x00FA0000u : ::GetSysColor(COLOR_WINDOWTEXT);
        const COLORREF back = shaded ? 0x00C0C0C0u : ::GetSysColor(COLOR_WINDOW);
        EXPECT_EQ(data.texts, kWorkedExampleRows[static_cast<size_t>(row)]) << row;
        EXPECT_EQ(data.textColors, (std::vector<COLORREF>{text, text, text})) << row;
        EXPECT_EQ(data.backColors, (std::vector<COLORREF>{back, back, back})) << row;
    }
    ASSERT_EQ(painted.size(), 18u);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CellPixels& cell = painted[static_cast<size_t>(row * 3 + column)];
            const bool shaded = row % 2 == 1;
            EXPECT_EQ(cell.back, shaded ? 0x00C0C0C0u : ::GetSysColor(COLOR_WINDOW)) << row << "," << column;
            EXPECT_EQ(cell.text, shaded ? 0x00FA0000u : ::GetSysColor(COLOR_WINDOWTEXT)) << row << "," << column;
        }
    }

    ExpectStoredInputs(kWorkedExample);
}

TEST_F(CalculatorTest, StoredTermAboveHundredOpensAsHundred) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    constexpr Case kCases[] = {
        {"150", "100"}, {"100", "100"}, {"101x", "100"}, {" 200", "100"}, {"99", "99"}, {"1e3", "1e3"}, {"-5", "-5"},
    };
    for (const Case& c : kCases) {
        ClearStore();
        StoreInputs(kWorkedExample);
        Store("d_nianxian", c.stored);
        std::string shown;
        RunCalculator([&](HWND dlg) { shown = ItemText(dlg, IDC_TERM); });
        EXPECT_EQ(shown, c.shown) << "stored " << c.stored;
        EXPECT_EQ(Stored("d_nianxian"), c.shown) << "stored " << c.stored;
    }
}

TEST_F(CalculatorTest, StoredBasementFlagSetsTheCheckBox) {
    struct Case {
        const char* stored;  // nullptr: no value
        bool checked;
        const char* restored;
    };
    constexpr Case kCases[] = {
        {"1", true, "1"}, {"0", false, "0"}, {"x", false, "0"}, {" 1abc", true, "1"}, {nullptr, false, "0"},
    };
    for (const Case& c : kCases) {
        ClearStore();
        StoreInputs({"5000", "100", "3000", "20", "0", "30", "6", "20"});
        if (c.stored != nullptr) {
            Store("bDixiashiDaikuan", c.stored);
        } else {
            Unstore("bDixiashiDaikuan");
        }
        bool checked = !c.checked;
        std::vector<std::string> combo;
        RunCalculator([&](HWND dlg) {
            checked = IsItemChecked(dlg, IDC_CHECK_BASEMENT);
            combo = ComboEntries(dlg);
        });
        const char* label = c.stored ? c.stored : "(none)";
        EXPECT_EQ(checked, c.checked) << label;
        EXPECT_EQ(Stored("bDixiashiDaikuan"), c.restored) << label;
        // Financed, the basement is part of the loan; otherwise it is paid at purchase.
        EXPECT_EQ(combo, (std::vector<std::string>{c.checked ? " 2808.41 元" : " 2507.51 元"})) << label;
    }
}

TEST_F(CalculatorTest, WindowCarriesTheApplicationIcon) {
    HICON big = nullptr;
    HICON small = nullptr;
    HICON drag = nullptr;
    RunCalculator([&](HWND dlg) {
        big = reinterpret_cast<HICON>(::SendMessageW(dlg, WM_GETICON, ICON_BIG, 0));
        small = reinterpret_cast<HICON>(::SendMessageW(dlg, WM_GETICON, ICON_SMALL, 0));
        drag = reinterpret_cast<HICON>(::SendMessageW(dlg, WM_QUERYDRAGICON, 0, 0));
    });
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(small, big);
    EXPECT_EQ(drag, big);
}

TEST_F(CalculatorTest, InitInstanceRunsTheCalculatorAsMainWindowAndEnds) {
    StoreInputs(kWorkedExample);
    bool isMainWindow = false;
    std::string caption;
    WhenShown(kCalculatorCaption, [&](HWND dlg) {
        caption = dlg ? WindowText(dlg) : "";
        isMainWindow = dlg != nullptr && theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->m_hWnd == dlg;
        if (dlg) {
            ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }
    });
    ArmWatchdog();
    const BOOL result = theApp.InitInstance();
    CancelAll();
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(caption, kCalculatorCaption);
    EXPECT_TRUE(isMainWindow);
    EXPECT_EQ(ThreadDialogs().size(), 0u);
}

// ---- display scale ---------------------------------------------------------
// These run at 96 DPI and, in prefixes of their own, at 144 and 192 DPI
// (LOANCALC_WINE_DPI): every expectation is worked out from the window's DPI.

}  // namespace
}  // namespace window_test

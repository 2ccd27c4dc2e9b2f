// The calculator dialog driven in-process through its real controls: texts set
// into the edits raise the controls' own change notifications, clicks and keys
// are window messages, and what is checked is what the user sees on screen and
// what the registry holds.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dpi.h"
#include "framework/file.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
#include "controls/compare_list/compare_list.h"
#include "controls/plan_chart/plan_chart.h"
#include "core/plan.h"
#include "core/scenario.h"
#include "loancalc_version.h"
#include "res/resource.h"
#include "tests/core/worked_example_table.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"
#include "window/loan_app.h"
#include "window/loan_dlg.h"
#include "window/plan_text.h"

// The test program's application object: the dialog finds its resources and
// its owner through it, as in loancalc.exe.
CLoanApp theApp;

namespace window_test {

constexpr const char* kKeyPath = "Software\\Brackwell";
constexpr const char* kCalculatorCaption = "房 贷 计 算 器";
constexpr const char* kAboutCaption = "关于 房贷计算器";
constexpr DWORD kWatchdogMs = 15000;

constexpr int kAllEdits[] = {IDC_HOUSE_PRICE, IDC_HOUSE_AREA, IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA, IDC_DOWN_PAYMENT,
                             IDC_RATE,        IDC_TERM};
constexpr const char* kValueNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                       "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};

// ---- registry ----------------------------------------------------------

// The values as a code page 936 system's ANSI functions store them, on every
// locale: GBK converted with 936, held in UTF-16.
void ClearStore() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath); }

void Store(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring wide = Wide936(text);
    ::RegSetValueExW(key, Wide936(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                     static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

std::optional<std::string> Stored(const char* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = 0;
    const LONG rc =
        ::RegQueryValueExW(key, Wide936(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    return Gbk936(buffer);
}

std::vector<const char*> InputTexts(const StoredInputs& in) {
    return {in.jiage, in.mianji, in.jiageDixiashi, in.mianjiDixiashi, in.daikuan, in.shoufu, in.lilv, in.nianxian};
}

void StoreInputs(const StoredInputs& in) {
    const std::vector<const char*> texts = InputTexts(in);
    for (int i = 0; i < 8; ++i) {
        Store(kValueNames[i], texts[i]);
    }
}

void ExpectStoredInputs(const StoredInputs& in) {
    const std::vector<const char*> texts = InputTexts(in);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Stored(kValueNames[i]), texts[i]) << kValueNames[i];
    }
}

// ---- what the user sees -------------------------------------------------

std::string WindowText(HWND wnd) { return WindowTextGbk(wnd); }

std::string ItemText(HWND dlg, int id) { return WindowText(::GetDlgItem(dlg, id)); }

void SetItemText(HWND dlg, int id, const char* text) { ::SetDlgItemTextW(dlg, id, Wide936(text).c_str()); }

bool IsItemChecked(HWND dlg, int id) { return ::IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

std::vector<std::string> ComboEntries(HWND dlg) {
    const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
    std::vector<std::string> entries;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<wchar_t> buffer(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1);
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        entries.push_back(Gbk936(buffer.data()));
    }
    return entries;
}

int ComboSelection(HWND dlg) {
    return static_cast<int>(::SendDlgItemMessageW(dlg, IDC_COMBO_PAYMENT, CB_GETCURSEL, 0, 0));
}

// The texts of a list row's first `columns` cells.
Row ListRowTexts(HWND list, int r, int columns) {
    Row row;
    for (int c = 0; c < columns; ++c) {
        wchar_t buffer[256] = {};
        LVITEMW item{};
        item.iSubItem = c;
        item.pszText = buffer;
        item.cchTextMax = 256;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
        row.push_back(Gbk936(buffer));
    }
    return row;
}

std::vector<Row> ListRows(HWND dlg) {
    const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
    std::vector<Row> rows;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        rows.push_back(ListRowTexts(list, r, 3));
    }
    return rows;
}

Screen Look(HWND dlg) {
    Screen s;
    for (int id : kAllEdits) {
        s.edits.push_back(ItemText(dlg, id));
    }
    s.basement = IsItemChecked(dlg, IDC_CHECK_BASEMENT);
    s.installment = IsItemChecked(dlg, IDC_RADIO_INSTALLMENT);
    s.principal = IsItemChecked(dlg, IDC_RADIO_PRINCIPAL);
    s.combo = ComboEntries(dlg);
    s.selection = ComboSelection(dlg);
    s.summary = ItemText(dlg, IDC_SUMMARY);
    s.rows = ListRows(dlg);
    return s;
}

// The pixels of a control as they are on screen now, after any painting that
// is due (force: after painting it whole anew).
std::vector<COLORREF> ControlPixels(HWND wnd, bool force) {
    ::RedrawWindow(wnd, nullptr, nullptr,
                   (force ? RDW_INVALIDATE | RDW_ERASE | RDW_FRAME : 0) | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return WindowCapture(wnd).Pixels();
}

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

int ColourDistance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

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

// ---- running the dialog ---------------------------------------------------

// Work handed to the modal loop that runs when a thread timer fires.
std::map<UINT_PTR, std::function<void()>>& PendingWork() {
    static std::map<UINT_PTR, std::function<void()>> work;
    return work;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto found = PendingWork().find(id);
    if (found == PendingWork().end()) {
        return;
    }
    auto work = std::move(found->second);
    PendingWork().erase(found);
    work();
}

// Runs fn from whichever message loop is running when the timer fires.
UINT_PTR Later(std::function<void()> fn, UINT delayMs) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, delayMs, RunPending);
    PendingWork()[id] = std::move(fn);
    return id;
}

// Work left over when a dialog has closed refers to a finished test.
void CancelAll() {
    for (auto& [id, work] : PendingWork()) {
        ::KillTimer(nullptr, id);
    }
    PendingWork().clear();
}

// Every dialog window this thread has open, newest first.
std::vector<HWND> ThreadDialogs() {
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            char cls[16] = {};
            ::GetClassNameA(wnd, cls, sizeof cls);
            if (std::string(cls) == "#32770" && ::IsWindowVisible(wnd)) {
                reinterpret_cast<std::vector<HWND>*>(out)->push_back(wnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindThreadDialog(const char* caption) {
    for (HWND wnd : ThreadDialogs()) {
        if (WindowText(wnd) == caption) {
            return wnd;
        }
    }
    return nullptr;
}

// Runs fn with the dialog of that caption once it is on screen (a dialog made
// without WS_VISIBLE shows when its modal loop first goes idle), or with null
// when it has not shown within a few seconds.
void WhenShown(const char* caption, std::function<void(HWND)> fn, int triesLeft = 300) {
    Later(
        [caption, fn = std::move(fn), triesLeft]() mutable {
            const HWND wnd = FindThreadDialog(caption);
            if (wnd != nullptr || triesLeft == 0) {
                fn(wnd);
            } else {
                WhenShown(caption, std::move(fn), triesLeft - 1);
            }
        },
        10);
}

// A test that leaves a dialog open would hang the run: after a while every
// dialog of the thread is cancelled and the test fails.
void ArmWatchdog() {
    Later(
        [] {
            ADD_FAILURE() << "a dialog was still open after " << kWatchdogMs << " ms";
            for (HWND wnd : ThreadDialogs()) {
                ::PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
            }
        },
        kWatchdogMs);
}

// Opens the calculator modally and runs body inside its modal loop once the
// dialog is up. Returns DoModal's result.
INT_PTR RunCalculator(const std::function<void(HWND)>& body, RunOptions options) {
    CLoanDlg dlg;
    theApp.m_pMainWnd = &dlg;
    Later([&] {
        const HWND wnd = dlg.m_hWnd;
        body(wnd);
        if (options.closeAfterBody && ::IsWindow(wnd)) {
            ::PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
        }
    });
    ArmWatchdog();
    const INT_PTR result = dlg.DoModal();
    CancelAll();
    theApp.m_pMainWnd = nullptr;
    return result;
}

void PostKey(HWND wnd, UINT vk) {
    const UINT scan = ::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(wnd, WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(scan) << 16));
    ::PostMessageW(wnd, WM_KEYUP, vk, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
}

// Types one character into an edit at the end of its text, as the keyboard would.
void TypeChar(HWND dlg, int id, char ch) {
    const HWND edit = ::GetDlgItem(dlg, id);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ::SendMessageW(edit, WM_CHAR, static_cast<unsigned char>(ch), 1);
}

void ClickAt(HWND wnd) {
    RECT rc{};
    ::GetClientRect(wnd, &rc);
    const LPARAM at = MAKELPARAM((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
    ::SendMessageW(wnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(wnd, WM_LBUTTONUP, 0, at);
}

void Click(HWND dlg, int id) { ::SendMessageW(::GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

// The DPI the tests were started for: LOANCALC_WINE_DPI, the prefix's
// LogPixels; 96 when not given.
UINT TheRunsDpi() {
    const char* asked = std::getenv("LOANCALC_WINE_DPI");
    return asked != nullptr && *asked != '\0' ? UINT(std::atoi(asked)) : 96u;
}

void CalculatorTest::SetUp() {
    // What the framework's WinMain does before InitInstance.
    ASSERT_TRUE(AfxInitCommonControls());
    ClearStore();
    ASSERT_NE(::FindResourceA(nullptr, MAKEINTRESOURCEA(CLoanDlg::IDD), MAKEINTRESOURCEA(5)), nullptr)
        << "the test program carries the calculator's resources";
}

void CalculatorTest::TearDown() { ClearStore(); }

const std::vector<Row> kWorkedExampleRows = loan::testing::WorkedExampleRowsAs<Row>();
const std::string kWorkedExampleSummary = loan::testing::kWorkedExampleSummary;

// ---- opening ----------------------------------------------------------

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
            HKEY key = nullptr;
            ::RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_WRITE, &key);
            ::RegDeleteValueA(key, "bDixiashiDaikuan");
            ::RegCloseKey(key);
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

// The term column is 40 pixels at 96 DPI, scaled to the window's; the two
// amounts share the rest (at 96 DPI: half the list less 20 pixels each).
TEST_F(CalculatorTest, ColumnsAreHeadedAndSizedToTheList) {
    std::vector<std::pair<std::string, int>> columns;
    int listWidth = 0;
    UINT dpi = 0;
    RunCalculator([&](HWND dlg) {
        dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        RECT rc{};
        ::GetClientRect(list, &rc);
        listWidth = rc.right - rc.left;
        for (int i = 0;; ++i) {
            wchar_t buffer[64] = {};
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = buffer;
            column.cchTextMax = 64;
            if (!::SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column))) {
                break;
            }
            columns.emplace_back(Gbk936(buffer), column.cx);
        }
    });
    const int term = AfxScaleForDpi(40, dpi);
    const int half = (listWidth - term) / 2;
    if (dpi == 96) {
        EXPECT_EQ(half, listWidth / 2 - 20);
    }
    EXPECT_EQ(columns,
              (std::vector<std::pair<std::string, int>>{{"年数", term}, {"月付(元)", half}, {"利息(元)", half}}));
    EXPECT_LE(term + 2 * half, listWidth) << "no horizontal scroll bar";
}

// ---- editing ----------------------------------------------------------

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

// An input method's full-width digit reaches the edit as one UTF-16
// character (U+FF10..U+FF19) on every locale.
void TypeWide(HWND dlg, int id, wchar_t ch) {
    const HWND edit = ::GetDlgItem(dlg, id);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ::SendMessageW(edit, WM_CHAR, ch, 1);
}

// The digit-only edits refuse it as they refuse a letter; the others keep it
// and store it in GBK, and the number read from the text ends before it, as
// before a letter: "1２" yuan a square metre prices 100 m2 at 100 yuan.
TEST_F(CalculatorTest, FullWidthDigitsAreRefusedOrKeptAsLettersAreOnEveryLocale) {
    struct Case {
        int id;
        const char* name;
        const char* kept;
    };
    constexpr Case kCases[] = {
        {IDC_DOWN_PAYMENT, "d_shoufu", "1"},
        {IDC_TERM, "d_nianxian", "1"},
        {IDC_RATE, "d_lilv", "1２"},
        {IDC_HOUSE_PRICE, "d_jiage", "1２"},
    };
    StoreInputs(kWorkedExample);
    std::string summary;
    RunCalculator([&](HWND dlg) {
        for (const Case& c : kCases) {
            SetItemText(dlg, c.id, "1");
            TypeWide(dlg, c.id, L'\xFF12');
            EXPECT_EQ(ItemText(dlg, c.id), c.kept) << c.name;
            EXPECT_EQ(Stored(c.name), c.kept) << c.name;
        }
        summary = ItemText(dlg, IDC_SUMMARY);
    });
    EXPECT_EQ(summary.rfind("房子总价:     100.00 元\n", 0), 0u) << summary;
}

TEST_F(CalculatorTest, EqualPrincipalListsOneEntryPerMonth) {
    StoreInputs({"5000", "100", "0", "0", "0", "30", "6", "1"});
    RunCalculator([&](HWND dlg) {
        Click(dlg, IDC_RADIO_PRINCIPAL);
        EXPECT_TRUE(IsItemChecked(dlg, IDC_RADIO_PRINCIPAL));
        EXPECT_FALSE(IsItemChecked(dlg, IDC_RADIO_INSTALLMENT));
        EXPECT_EQ(ComboEntries(dlg), (std::vector<std::string>{
                                         "  1=3,0916.67 元",
                                         "  2=3,0770.83 元",
                                         "  3=3,0625.00 元",
                                         "  4=3,0479.17 元",
                                         "  5=3,0333.33 元",
                                         "  6=3,0187.50 元",
                                         "  7=3,0041.67 元",
                                         "  8=2,9895.83 元",
                                         "  9=2,9750.00 元",
                                         " 10=2,9604.17 元",
                                         " 11=2,9458.33 元",
                                         " 12=2,9312.50 元",
                                     }));
        EXPECT_EQ(ComboSelection(dlg), 0);
        EXPECT_EQ(ItemText(dlg, IDC_SUMMARY),
                  "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
                  "实际还款: 36,1375.00 元\n\n支付利息:  1,1375.00 元");
        EXPECT_EQ(ListRows(dlg), (std::vector<Row>{{"30", "-", "31,5875.00"},
                                                   {"25", "-", "26,3375.00"},
                                                   {"20", "-", "21,0875.00"},
                                                   {"15", "-", "15,8375.00"},
                                                   {"10", "-", "10,5875.00"},
                                                   {"5", "-", "5,3375.00"},
                                                   {"1", "-", "1,1375.00"}}));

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

// ---- closing ----------------------------------------------------------

TEST_F(CalculatorTest, EnterAndEscapeInAnEditCloseTheCalculator) {
    struct Case {
        UINT key;
        INT_PTR result;
    };
    constexpr Case kCases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    StoreInputs(kWorkedExample);
    for (const Case& c : kCases) {
        HWND seenDlg = nullptr;
        const INT_PTR result = RunCalculator(
            [&](HWND dlg) {
                seenDlg = dlg;
                const HWND edit = ::GetDlgItem(dlg, IDC_RATE);
                ::SetFocus(edit);
                PostKey(edit, c.key);
            },
            {.closeAfterBody = false});
        EXPECT_EQ(result, c.result) << "key " << c.key;
        EXPECT_FALSE(::IsWindow(seenDlg));
    }
    // Nothing is saved on closing beyond what the recalculations stored.
    EXPECT_EQ(Stored("d_lilv"), "6");
}

TEST_F(CalculatorTest, SystemMenuCommandsKeepWorking) {
    StoreInputs(kWorkedExample);
    bool minimised = false;
    bool restored = false;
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

// ---- About box ----------------------------------------------------------

TEST_F(CalculatorTest, SystemMenuEndsWithTheAboutAndPlanEntries) {
    std::vector<std::pair<UINT, std::string>> tail;
    bool separator = false;
    RunCalculator([&](HWND dlg) {
        const HMENU menu = ::GetSystemMenu(dlg, FALSE);
        const int count = ::GetMenuItemCount(menu);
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
                                                               {IDM_COMPAREBOX, "方案对比(&V)..."}}));
}

enum class Opener { SystemMenu, PictureButton };
enum class Closer { OkButton, EnterKey, EscapeKey, CloseBox };

void Open(HWND dlg, Opener how) {
    if (how == Opener::SystemMenu) {
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    } else {
        ClickAt(::GetDlgItem(dlg, IDC_PICTURE_BUTTON));
    }
}

void Close(HWND about, Closer how) {
    const HWND ok = ::GetDlgItem(about, IDOK);
    switch (how) {
        case Closer::OkButton:
            ::SendMessageW(ok, BM_CLICK, 0, 0);
            break;
        case Closer::EnterKey:
            PostKey(ok, VK_RETURN);
            break;
        case Closer::EscapeKey:
            PostKey(ok, VK_ESCAPE);
            break;
        case Closer::CloseBox:
            ::PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

TEST_F(CalculatorTest, AboutBoxOpensOverTheCalculatorAndClosesBackToIt) {
    struct Case {
        Opener open;
        Closer close;
    };
    constexpr Case kCases[] = {
        {Opener::SystemMenu, Closer::OkButton},    {Opener::SystemMenu, Closer::EscapeKey},
        {Opener::SystemMenu, Closer::CloseBox},    {Opener::PictureButton, Closer::OkButton},
        {Opener::PictureButton, Closer::EnterKey}, {Opener::PictureButton, Closer::EscapeKey},
    };
    StoreInputs(kWorkedExample);
    for (const Case& c : kCases) {
        const std::string label = std::string(c.open == Opener::SystemMenu ? "system menu" : "picture button") +
                                  ", closer " + std::to_string(static_cast<int>(c.close));
        bool opened = false;
        bool ownedByCalculator = false;
        bool calculatorDisabled = false;
        POINT offCentre{-1000, -1000};  // the box's centre less the calculator's
        std::string version;
        bool closedBack = false;
        bool enabledAfter = false;
        Screen before, after;
        RunCalculator([&](HWND dlg) {
            SetItemText(dlg, IDC_RATE, "5.5");
            before = Look(dlg);
            WhenShown(kAboutCaption, [&](HWND about) {
                opened = about != nullptr;
                if (!opened) {
                    return;
                }
                ownedByCalculator = ::GetWindow(about, GW_OWNER) == dlg;
                calculatorDisabled = !::IsWindowEnabled(dlg);
                RECT box{}, calculator{};
                ::GetWindowRect(about, &box);
                ::GetWindowRect(dlg, &calculator);
                offCentre = {(box.left + box.right - calculator.left - calculator.right) / 2,
                             (box.top + box.bottom - calculator.top - calculator.bottom) / 2};
                for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                    if (WindowText(child).rfind("房贷计算器", 0) == 0) {
                        version = WindowText(child);
                    }
                }
                Close(about, c.close);
            });
            Open(dlg, c.open);  // returns when the box has closed
            closedBack = FindThreadDialog(kAboutCaption) == nullptr;
            enabledAfter = ::IsWindowEnabled(dlg) != FALSE;
            after = Look(dlg);
        });
        EXPECT_TRUE(opened) << label;
        EXPECT_TRUE(ownedByCalculator) << label;
        EXPECT_TRUE(calculatorDisabled) << label;
        // Centred on the calculator, not at the top left of the screen.
        EXPECT_LE(std::abs(offCentre.x), 1) << label << ": " << offCentre.x;
        EXPECT_LE(std::abs(offCentre.y), 1) << label << ": " << offCentre.y;
        EXPECT_EQ(version, LOANCALC_ABOUT_TEXT) << label;
        EXPECT_TRUE(closedBack) << label;
        EXPECT_TRUE(enabledAfter) << label;
        EXPECT_TRUE(before == after) << label;
        EXPECT_EQ(Stored("d_lilv"), "5.5") << label;
    }
}

// ---- the Chinese texts as drawn ---------------------------------------------

std::vector<std::string> ListHeadings(HWND list) {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    std::vector<std::string> headings;
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 64;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        headings.push_back(Gbk936(buffer));
    }
    return headings;
}

// The shape a text leaves in an area: every pixel that is not the area's
// background, within the smallest rectangle holding them all.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> set;
    bool operator==(const Ink&) const = default;
};

COLORREF MostFrequent(const DibCanvas& image, const RECT& area) {
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ++counts[image.At(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

COLORREF Farthest(const DibCanvas& image, const RECT& area, COLORREF back) {
    COLORREF farthest = back;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (ColourDistance(image.At(x, y), back) > ColourDistance(farthest, back)) {
                farthest = image.At(x, y);
            }
        }
    }
    return farthest;
}

Ink InkIn(const DibCanvas& image, const RECT& area, COLORREF back) {
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (image.At(x, y) != back) {
                box = {std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                       std::max(box.bottom, LONG(y + 1))};
            }
        }
    }
    Ink ink;
    ink.width = std::max(0, int(box.right - box.left));
    ink.height = std::max(0, int(box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            ink.set.push_back(image.At(x, y) != back);
        }
    }
    return ink;
}

// What `area` of a control shows, against the GBK text drawn by DrawTextW in
// the control's font and colours, in a box of the same size.
struct DrawnText {
    Ink shown;
    Ink expected;
};

DrawnText CompareDrawn(HWND control, RECT area, const std::string& gbk, UINT format) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const WindowCapture image(control);
    const COLORREF back = MostFrequent(image, area);
    DibCanvas ref(area.right - area.left, area.bottom - area.top, back);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ old = ::SelectObject(ref.Dc(), font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(ref.Dc(), Farthest(image, area, back));
    ::SetBkMode(ref.Dc(), TRANSPARENT);
    RECT box{0, 0, ref.Width(), ref.Height()};
    ::DrawTextW(ref.Dc(), Wide936(gbk).c_str(), -1, &box, format);
    ::SelectObject(ref.Dc(), old);
    return {InkIn(image, area, back), InkIn(ref, RECT{0, 0, ref.Width(), ref.Height()}, back)};
}

// A static control's text as the static draws it.
DrawnText CompareStatic(HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    UINT format = DT_EXPANDTABS | DT_WORDBREAK;
    format |= (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT : (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : DT_LEFT;
    format |= (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : 0;
    RECT client{};
    ::GetClientRect(control, &client);
    return CompareDrawn(control, client, WindowText(control), format);
}

// The statics of a dialog that show a text with Chinese in it.
std::vector<HWND> ChineseStatics(HWND dlg) {
    std::vector<HWND> statics;
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        ::GetClassNameW(child, cls, 32);
        const std::string text = WindowText(child);
        const bool chinese = std::any_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) != 0; });
        const LONG type = ::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
        if (lstrcmpiW(cls, L"Static") == 0 && chinese && type <= SS_RIGHT && ::IsWindowVisible(child)) {
            statics.push_back(child);
        }
    }
    return statics;
}

// On every system locale the labels, the summary, the amounts, the headings
// and the About box show the Chinese characters themselves: what is on the
// screen is what DrawTextW makes of the texts in code page 936.
TEST_F(CalculatorTest, ChineseTextsAreDrawnAsTheirCharacters) {
    StoreInputs(kWorkedExample);
    std::vector<std::pair<std::string, DrawnText>> drawn;
    RunCalculator([&](HWND dlg) {
        for (HWND label : ChineseStatics(dlg)) {
            drawn.emplace_back(WindowText(label), CompareStatic(label));
        }
        // The payment box's face, left of its button.
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        RECT face{};
        ::GetClientRect(combo, &face);
        face.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        ::InflateRect(&face, -3, -3);
        const std::string amount = ComboEntries(dlg).at(0);
        drawn.emplace_back(amount, CompareDrawn(combo, face, amount, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
        // Each heading within its item's edges.
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
        const std::vector<std::string> headings = ListHeadings(list);
        for (size_t i = 0; i < headings.size(); ++i) {
            RECT item{};
            ::SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
            ::InflateRect(&item, -3, -3);
            drawn.emplace_back(headings[i], CompareDrawn(header, item, headings[i],
                                                         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP));
        }
        WhenShown(kAboutCaption, [&](HWND about) {
            if (about == nullptr) {
                return;
            }
            for (HWND label : ChineseStatics(about)) {
                drawn.emplace_back(WindowText(label), CompareStatic(label));
            }
            ::PostMessageW(about, WM_COMMAND, IDOK, 0);
        });
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    std::vector<std::string> texts;
    for (const auto& entry : drawn) {
        texts.push_back(entry.first);
    }
    for (const std::string& wanted : {std::string("房子价格"), kWorkedExampleSummary, std::string(" 2507.51 元"),
                                      std::string("月付(元)"), std::string(LOANCALC_ABOUT_TEXT)}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    }
    for (const auto& [text, d] : drawn) {
        EXPECT_GT(d.expected.width, 0) << text;
        EXPECT_TRUE(d.shown == d.expected) << text << ": shown " << d.shown.width << "x" << d.shown.height << ", drawn "
                                           << d.expected.width << "x" << d.expected.height;
    }
}

// ---- the application object ------------------------------------------------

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

TEST_F(CalculatorTest, OpensAtTheDisplaysDpi) {
    UINT dialog = 0, list = 0;
    RunCalculator([&](HWND dlg) {
        dialog = AfxGetWindowDpi(dlg);
        list = AfxGetWindowDpi(::GetDlgItem(dlg, IDC_COMPARE_LIST));
    });
    EXPECT_EQ(dialog, TheRunsDpi()) << "the prefix's LogPixels";
    EXPECT_EQ(list, dialog);
}

TEST(HousePicture, TheNearestDrawnScaleAndTheSmallerHalfway) {
    struct Case {
        UINT dpi;
        WORD id;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {72, IDB_HOUSE}, {96, IDB_HOUSE}, {119, IDB_HOUSE}, {120, IDB_HOUSE},
        {121, IDB_HOUSE_150}, {144, IDB_HOUSE_150}, {168, IDB_HOUSE_150},
        {169, IDB_HOUSE_200}, {192, IDB_HOUSE_200}, {288, IDB_HOUSE_200},
    };
    // clang-format on
    for (const Case& c : kCases) EXPECT_EQ(HousePictureForDpi(c.dpi), c.id) << c.dpi;
}

// The size `text` takes in `wnd`'s font; DT_WORDBREAK within `width` when
// it is given, else one line.
SIZE TextExtent(HWND wnd, const std::string& text, int width) {
    const HDC dc = ::GetDC(wnd);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(wnd, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc, Wide936(text).c_str(), -1, &r,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc, old);
    ::ReleaseDC(wnd, dc);
    return {r.right - r.left, r.bottom - r.top};
}

std::string ClassOf(HWND wnd) {
    char name[64] = {};
    ::GetClassNameA(wnd, name, sizeof name);
    return name;
}

// Every label, check box, radio button, group box, edit and the summary of
// the calculator shows its whole text: measured in the control's own font
// against the room the control gives it.
//
// Three labels of the template are narrower than their text in the fonts Wine
// puts in place of SimSun, at 100 % too (by 17 % and by one pixel): those may
// overflow by no more than a fifth of their room at any scale.
bool NarrowInTheTemplate(const std::string& text) {
    return text == "元/m2" || text == "等额本息 还款" || text == "等额本金 还款";
}

TEST_F(CalculatorTest, NoLabelOrAmountIsClipped) {
    StoreInputs({"5000", "100", "2000", "20", "1", "30", "6", "30"});
    RunCalculator([&](HWND dlg) {
        const int dpi = int(AfxGetWindowDpi(dlg));
        const int box = ::GetSystemMetrics(SM_CXMENUCHECK);
        int measured = 0;
        for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::string text = WindowText(child);
            const std::string cls = ClassOf(child);
            const LONG style = ::GetWindowLongA(child, GWL_STYLE);
            if (text.empty() || !(style & WS_VISIBLE) || cls == "ComboBox")
                continue;
            RECT client{};
            ::GetClientRect(child, &client);
            int room = client.right;
            const int kind = style & 0x0F;
            if (cls == "Button" && (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON))
                room -= box + AfxScaleForDpi(3, UINT(dpi));  // the box and its gap
            else if (cls == "Button" && kind == BS_GROUPBOX)
                room -= 2 * AfxScaleForDpi(8, UINT(dpi));
            else if (cls == "Edit")
                room -= 2 * AfxScaleForDpi(1, UINT(dpi));
            SCOPED_TRACE(cls + " \"" + text + "\" at " + std::to_string(dpi));
            if (::GetDlgCtrlID(child) == IDC_SUMMARY) {
                EXPECT_LE(TextExtent(child, text, room).cy, client.bottom) << "the summary's last line";
                for (size_t from = 0, to; from <= text.size(); from = to + 1) {
                    to = std::min(text.find('\n', from), text.size());
                    EXPECT_LE(TextExtent(child, text.substr(from, to - from)).cx, room);
                }
            } else {
                const int allowed = NarrowInTheTemplate(text) ? room / 5 : 0;
                EXPECT_LE(TextExtent(child, text).cx, room + allowed);
                EXPECT_LE(TextExtent(child, text).cy, client.bottom);
            }
            ++measured;
        }
        EXPECT_GT(measured, 20) << "the labels, boxes and edits were measured";

        // The payment's entry within the drop-down box, less its arrow.
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
        const std::string entry = ComboEntries(dlg).at(0);
        EXPECT_LE(TextExtent(combo, entry).cx, info.rcItem.right - info.rcItem.left) << entry;

        // Each cell of the table within its column, less the cell margin.
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        for (const Row& row : ListRows(dlg)) {
            for (size_t column = 0; column < row.size(); ++column) {
                const int width = int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
                EXPECT_LE(TextExtent(list, row[column]).cx + AfxScaleForDpi(3, UINT(dpi)), width) << row[column];
            }
        }
    });
}

// The smallest rectangle of the pixels that are not `face`.
RECT InkBounds(const DibCanvas& image, COLORREF face) {
    RECT r{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y) == face)
                continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    }
    return r;
}

// The house of bitmap `id` as the button shows it: the box of its pixels
// that are not the transparent white.
RECT HouseBounds(WORD id, SIZE* picture = nullptr) {
    const HBITMAP bmp =
        static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
    EXPECT_NE(bmp, nullptr);
    BITMAP info{};
    ::GetObjectA(bmp, sizeof info, &info);
    if (picture != nullptr)
        *picture = {info.bmWidth, info.bmHeight};
    DibCanvas canvas(info.bmWidth, info.bmHeight, RGB(255, 255, 255));
    const HDC source = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(source, bmp);
    ::BitBlt(canvas.Dc(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bmp);
    return InkBounds(canvas, RGB(255, 255, 255));
}

// The button shows the house drawn for its scale at that picture's own size
// (never stretched), centred, so the house fills the same share of the
// button at every scale.
TEST_F(CalculatorTest, TheHousePictureIsTheOneDrawnForTheScaleAndFillsTheSameShareOfItsButton) {
    RECT shown{}, client{};
    UINT dpi = 0;
    RunCalculator([&](HWND dlg) {
        dpi = AfxGetWindowDpi(dlg);
        const HWND button = ::GetDlgItem(dlg, IDC_PICTURE_BUTTON);
        ::GetClientRect(button, &client);
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const WindowCapture image(button);
        shown = InkBounds(image, image.At(0, 0));
    });
    SIZE picture{};
    const RECT house = HouseBounds(HousePictureForDpi(dpi), &picture);
    EXPECT_EQ(shown.right - shown.left, house.right - house.left);
    EXPECT_EQ(shown.bottom - shown.top, house.bottom - house.top);
    // The picture centred in the button.
    EXPECT_EQ(shown.left - house.left, (client.right - picture.cx) / 2);
    EXPECT_EQ(shown.top - house.top, (client.bottom - picture.cy) / 2);
    // The button grows with the dialog's font, the picture with the DPI: the
    // 100 % house in the button brought back to 100 % takes the same share.
    const RECT house100 = HouseBounds(IDB_HOUSE);
    const double across = double(shown.right - shown.left) / client.right;
    const double down = double(shown.bottom - shown.top) / client.bottom;
    EXPECT_NEAR(across, (house100.right - house100.left) / (client.right * 96.0 / dpi), 0.05) << client.right;
    EXPECT_NEAR(down, (house100.bottom - house100.top) / (client.bottom * 96.0 / dpi), 0.05) << client.bottom;
}

// A move to a monitor of another scale: Windows sends the new DPI and the
// place it suggests; the window takes it and its columns, picture button and
// picture follow.
TEST_F(CalculatorTest, DpiChangedMovesTheWindowAndRescalesWhatItSizesInPixels) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const UINT dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND button = ::GetDlgItem(dlg, IDC_PICTURE_BUTTON);
        auto widths = [list] {
            std::vector<int> w;
            for (int i = 0; i < 3; ++i) w.push_back(int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0)));
            return w;
        };
        RECT buttonRect{};
        ::GetClientRect(button, &buttonRect);
        // The dialog manager scales the controls with the dialog's font where
        // it does (Windows with per-monitor awareness, version 2; not Wine):
        // the button is given the size it would have.
        auto houseWidth = [button, buttonRect](int times) {
            ::SetWindowPos(button, nullptr, 0, 0, times * buttonRect.right, times * buttonRect.bottom,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            const WindowCapture image(button);
            const RECT r = InkBounds(image, image.At(0, 0));
            return r.right - r.left;
        };
        const std::vector<int> before = widths();
        RECT window{};
        ::GetWindowRect(dlg, &window);

        const UINT twice = 2 * dpi;
        RECT suggested{window.left + 10, window.top + 20, window.left + 10 + 2 * (window.right - window.left),
                       window.top + 20 + 2 * (window.bottom - window.top)};
        ::SendMessageA(dlg, WM_DPICHANGED, MAKEWPARAM(twice, twice), reinterpret_cast<LPARAM>(&suggested));
        RECT moved{};
        ::GetWindowRect(dlg, &moved);
        EXPECT_TRUE(::EqualRect(&moved, &suggested));
        const std::vector<int> after = widths();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i], 2 * before[i]) << i;
        const RECT large = HouseBounds(HousePictureForDpi(twice));
        EXPECT_EQ(houseWidth(2), large.right - large.left);

        // And back.
        ::SendMessageA(dlg, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
        EXPECT_EQ(widths(), before);
        const RECT own = HouseBounds(HousePictureForDpi(dpi));
        EXPECT_EQ(houseWidth(1), own.right - own.left);
        // What it shows stays.
        EXPECT_EQ(ListRows(dlg), kWorkedExampleRows);
    });
}

// The About box at this scale: its icons at the system's icon size and its
// texts whole.
TEST_F(CalculatorTest, AboutBoxShowsItsIconsAtTheSystemSizeAndItsTextsWhole) {
    StoreInputs(kWorkedExample);
    std::vector<SIZE> icons;
    int texts = 0;
    RunCalculator([&](HWND dlg) {
        WhenShown(kAboutCaption, [&](HWND about) {
            ASSERT_NE(about, nullptr);
            for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                const auto icon = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
                if (icon != nullptr) {
                    ICONINFO info{};
                    ASSERT_TRUE(::GetIconInfo(icon, &info));
                    BITMAP bits{};
                    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
                    icons.push_back({bits.bmWidth, bits.bmHeight});
                    ::DeleteObject(info.hbmColor);
                    ::DeleteObject(info.hbmMask);
                    continue;
                }
                const std::string text = WindowText(child);
                if (text.empty())
                    continue;
                RECT client{};
                ::GetClientRect(child, &client);
                EXPECT_LE(TextExtent(child, text).cx, client.right) << text;
                ++texts;
            }
            Close(about, Closer::OkButton);
        });
        Open(dlg, Opener::SystemMenu);
    });
    EXPECT_EQ(texts, 2);
    ASSERT_EQ(icons.size(), 2u);
    for (const SIZE& icon : icons) {
        EXPECT_EQ(icon.cx, ::GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(icon.cy, ::GetSystemMetrics(SM_CYICON));
    }
    // Both icons have an image of that very size: never stretched.
    {
        const HMODULE module = ::GetModuleHandleA(nullptr);
        for (const int id : {IDR_MAINFRAME, IDI_HOUSE_LARGE}) {
            const HRSRC group = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14));
            ASSERT_NE(group, nullptr);
            auto* dir = static_cast<BYTE*>(::LockResource(::LoadResource(module, group)));
            const int size = ::GetSystemMetrics(SM_CXICON);
            const int image = ::LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
            const HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(image), MAKEINTRESOURCEA(3));
            ASSERT_NE(found, nullptr);
            BITMAPINFOHEADER header{};
            std::memcpy(&header, ::LockResource(::LoadResource(module, found)), sizeof header);
            EXPECT_EQ(header.biWidth, size) << "icon " << id;
        }
    }
}

// A click on the interest heading sorts the table and marks the heading: the
// mark in the heading's right end, its size from the header's height, its
// lines one pixel at 96 DPI scaled.
TEST_F(CalculatorTest, TheSortMarkStandsAtItsScaledPlaceInTheClickedHeading) {
    StoreInputs(kWorkedExample);
    RunCalculator([&](HWND dlg) {
        const UINT dpi = AfxGetWindowDpi(dlg);
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        RECT item{};
        ASSERT_TRUE(::SendMessageA(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(header, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(ListRows(dlg).front()[0], "10") << "sorted by the interest as text: 11,6286.11 first";
        ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const WindowCapture image(header);
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
        RECT mark{item.right, item.bottom, item.left, item.top};
        for (int y = item.top; y < item.bottom; ++y) {
            for (int x = (item.left + item.right) / 2; x < item.right - 2; ++x) {
                const COLORREF c = image.At(x, y);
                if (c != light && c != dark)
                    continue;
                mark.left = std::min<LONG>(mark.left, x);
                mark.right = std::max<LONG>(mark.right, x + 1);
                mark.top = std::min<LONG>(mark.top, y);
                mark.bottom = std::max<LONG>(mark.bottom, y + 1);
            }
        }
        ASSERT_LT(mark.left, mark.right) << "a mark in the heading";
        const int o = (item.bottom - item.top) / 4, p = AfxScaleForDpi(1, dpi);
        EXPECT_LE(mark.right, item.right - o + p);
        EXPECT_GE(mark.left, item.right - 3 * o - 3 * p);
        EXPECT_GE(mark.right - mark.left, 2 * o);
        // Ascending: the bottom edge is light, p pixels thick.
        int thickness = 0;
        for (int y = (item.top + item.bottom) / 2; y < item.bottom; ++y)
            thickness += image.At((mark.left + mark.right) / 2, y) == light;
        EXPECT_EQ(thickness, p);
    });
}

}  // namespace window_test

// The window tests' harness (window_test.h).
#include "tests/window/window_test.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plan_chart/plan_chart.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "window/loan_dlg.h"

// The test program's application object: the dialog finds its resources and
// its owner through it, as in loancalc.exe.
CLoanApp theApp;

namespace window_test {

namespace {

constexpr const char* kKeyPath = "Software\\Brackwell";
// Must stay longer than a full WhenDialog wait (300 tries of 10 ms, at least 3 s), so that a
// missing dialog is reported by its own null call before the watchdog steps in.
constexpr DWORD kWatchdogMs = 15000;

// The order must match kValueNames, because StoreInputs and ExpectStoredInputs pair the two by
// index over 8 entries. The pointers are those held in `in`, not copies of the texts.
std::vector<const char*> InputTexts(const StoredInputs& in) {
    return {in.jiage, in.mianji, in.jiageDixiashi, in.mianjiDixiashi, in.daikuan, in.shoufu, in.lilv, in.nianxian};
}

// Work handed to the modal loop that runs when a thread timer fires.
std::map<UINT_PTR, std::function<void()>>& PendingWork() {
    static std::map<UINT_PTR, std::function<void()>> work;
    return work;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    // A Windows timer repeats until it is killed, so the kill above makes the work run once. A
    // tick already in the queue when CancelAll ran can still arrive here; its id is no longer in
    // the map and it is ignored.
    auto found = PendingWork().find(id);
    if (found == PendingWork().end()) {
        return;
    }
    // The entry leaves the map before the work runs. The work may call Later, which can be given
    // the same timer id again, or open a modal loop that runs other entries; erasing afterwards
    // could drop the new work.
    auto work = std::move(found->second);
    PendingWork().erase(found);
    work();
}

}  // namespace

// ---- registry ----------------------------------------------------------

void ClearStore() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath); }

void Store(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Registry strings are written as UTF-16 and the size is in bytes with the terminator: "4.65"
    // gives (4 + 1) * 2 = 10.
    const std::wstring wide = Wide936(text);
    ::RegSetValueExW(key, Wide936(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                     static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

// Gives nullopt when the key or value is missing, when the value is not REG_SZ, and when it is too
// long for the buffer. An empty stored string is a result of its own, distinct from a missing
// value.
std::optional<std::string> Stored(const char* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t buffer[1024] = {};
    // One wchar_t is held back, so the zeroed buffer stays terminated even if the value was stored
    // without a terminator. That leaves room for 1023 characters.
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

void Unstore(const char* name) {
    HKEY key = nullptr;
    ::RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_WRITE, &key);
    ::RegDeleteValueA(key, name);
    ::RegCloseKey(key);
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
        // A missing value compares unequal to any text, even "", so it fails here. EXPECT lets the
        // loop go on and report the other names as well.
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
        // CB_GETLBTEXTLEN does not count the terminator that CB_GETLBTEXT writes, hence the extra
        // element.
        std::vector<wchar_t> buffer(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1);
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        entries.push_back(Gbk936(buffer.data()));
    }
    return entries;
}

// Gives -1 (CB_ERR) when no entry is selected.
int ComboSelection(HWND dlg) {
    return static_cast<int>(::SendDlgItemMessageW(dlg, IDC_COMBO_PAYMENT, CB_GETCURSEL, 0, 0));
}

Row ListRowTexts(HWND list, int r, int columns) {
    Row row;
    for (int c = 0; c < columns; ++c) {
        // Cleared for each cell, so a cell without text reads as "" and not as its neighbour's
        // text. Texts longer than 255 characters are cut.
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

// Copies the dialog's state into plain values, so a Screen can still be compared after the dialog
// has changed or closed. The edits follow the order of kAllEdits.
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

// A column with an empty heading still gets an entry, which AllRows relies on when it takes the
// size of this vector as the column count.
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

// With width 0 the text is measured as a single line; with a positive width it is wrapped at that
// width and the height covers the resulting lines. DT_CALCRECT only measures and draws nothing.
SIZE TextExtent(HWND wnd, const std::string& text, int width) {
    const HDC dc = ::GetDC(wnd);
    // A window's DC does not come with the control's font selected, so without this the
    // measurement would be for another font.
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

// Sums the differences of the three channels, giving 0 for equal colours and 765 for black against
// white. RGB(10, 20, 30) and RGB(13, 18, 30) are 3 + 2 + 0 = 5 apart.
int ColourDistance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

RECT InkBounds(const DibCanvas& image, COLORREF face) {
    // Starts inside out so that the first differing pixel sets all four sides. Right and bottom
    // are exclusive: a lone pixel at (4, 7) gives {4, 7, 5, 8}. If the image is `face` throughout,
    // right stays at -1, less than left.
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

// Copies the bitmap resource onto a canvas whose pixels InkBounds can read, and treats pure white
// as background. The bounds are relative to the picture's top left corner; `picture` may be null
// if its full size is not wanted.
RECT HouseBounds(WORD id, SIZE* picture) {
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

// ---- running the dialog ---------------------------------------------------

UINT_PTR Later(std::function<void()> fn, UINT delayMs) {
    // Without a window the system picks the id, and the tick is delivered by whatever message loop
    // this thread runs next. Nothing runs until then, so storing the work after starting the timer
    // is in time.
    const UINT_PTR id = ::SetTimer(nullptr, 0, delayMs, RunPending);
    PendingWork()[id] = std::move(fn);
    return id;
}

// Also destroys the stored functions and what they captured. Called after DoModal returns, while
// the objects they refer to still exist.
void CancelAll() {
    for (auto& [id, work] : PendingWork()) {
        ::KillTimer(nullptr, id);
    }
    PendingWork().clear();
}

std::vector<HWND> ThreadDialogs() {
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            char cls[16] = {};
            ::GetClassNameA(wnd, cls, sizeof cls);
            // "#32770" is the window class of system dialogs, so message boxes and file dialogs of
            // this thread are found too. The lambda has to be captureless to serve as the
            // callback, and so reaches the vector through the LPARAM.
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

// Works like WhenDialog but matches an exact caption. The caption is kept as a pointer across the
// tries, so it should be a literal or otherwise outlive them; `fn` has to cope with null.
void WhenShown(const char* caption, std::function<void(HWND)> fn, int triesLeft) {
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

void ArmWatchdog() {
    // Runs inside whichever modal loop is active. Cancelling the visible dialogs lets nested loops
    // end, so that DoModal can return and the test finishes with a failure instead of hanging.
    Later(
        [] {
            ADD_FAILURE() << "a dialog was still open after " << kWatchdogMs << " ms";
            for (HWND wnd : ThreadDialogs()) {
                ::PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
            }
        },
        kWatchdogMs);
}

INT_PTR RunCalculator(const std::function<void(HWND)>& body, RunOptions options) {
    CLoanDlg dlg;
    theApp.m_pMainWnd = &dlg;
    // The body is queued before DoModal because that call blocks; it runs from the dialog's own
    // loop. A fatal assertion in the body leaves just the body, so the close below still happens.
    Later([&] {
        // The handle is copied so that IsWindow can tell afterwards whether the body has already
        // closed the dialog.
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
    // A key message's lParam holds the repeat count in the low word, the scan code from bit 16
    // and, on release, bits 30 and 31 set. Enter, scan code 0x1C, gives 0x001C0001 down and
    // 0xC01C0001 up.
    const UINT scan = ::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(wnd, WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(scan) << 16));
    ::PostMessageW(wnd, WM_KEYUP, vk, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
}

// Puts the caret behind the existing text first, so the character is appended. The cast keeps
// bytes from 0x80 up from being sign-extended in the message.
void TypeChar(HWND dlg, int id, char ch) {
    const HWND edit = ::GetDlgItem(dlg, id);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ::SendMessageW(edit, WM_CHAR, static_cast<unsigned char>(ch), 1);
}

// Returns after the click has been handled. If the handler opens a modal dialog, that is after the
// dialog closes, so its answer must be queued beforehand.
void Click(HWND dlg, int id) { ::SendMessageW(::GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

UINT TheRunsDpi() {
    const char* asked = std::getenv("LOANCALC_WINE_DPI");
    // An unset or empty variable means 96; text that is not a number gives 0.
    return asked != nullptr && *asked != '\0' ? UINT(std::atoi(asked)) : 96u;
}

void CalculatorTest::SetUp() {
    // What the framework's WinMain does before InitInstance.
    ASSERT_TRUE(AfxInitCommonControls());
    // Done here as well as in TearDown, so values left by a run that was cut short cannot reach
    // this test.
    ClearStore();
    ASSERT_NE(::FindResourceA(nullptr, MAKEINTRESOURCEA(CLoanDlg::IDD), MAKEINTRESOURCEA(5)), nullptr)
        << "the test program carries the calculator's resources";
}

void CalculatorTest::TearDown() { ClearStore(); }

// ---- the repayment plan window ---------------------------------------------

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

HWND PlanWindow() { return FindThreadDialog(kPlanCaption); }

void OpenPlanFromSystemMenu(HWND dlg) { ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_PLANBOX, 0); }

void WithPlanWindow(const std::function<void(HWND dlg, HWND plan)>& body) {
    RunCalculator([&](HWND dlg) {
        // The command is sent, not posted, so it has been handled by the time the window is looked
        // up on the next line.
        OpenPlanFromSystemMenu(dlg);
        const HWND plan = PlanWindow();
        ASSERT_NE(plan, nullptr);
        body(dlg, plan);
    });
}

int PlanRowCount(HWND plan) {
    return static_cast<int>(::SendDlgItemMessageW(plan, IDC_PLAN_LIST, LVM_GETITEMCOUNT, 0, 0));
}

Row PlanRowTexts(HWND plan, int row) { return ListRowTexts(::GetDlgItem(plan, IDC_PLAN_LIST), row, 5); }

std::vector<int> ColumnWidths(HWND list) {
    std::vector<int> widths;
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) widths.push_back(int(::SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0)));
    return widths;
}

// Repaints the chart at once, then scans its client area until a pixel equals the colour exactly;
// a blended edge pixel does not count.
bool ChartShows(HWND plan, COLORREF colour) {
    const HWND chart = ::GetDlgItem(plan, IDC_PLAN_CHART);
    ::RedrawWindow(chart, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r{};
    ::GetClientRect(chart, &r);
    const HDC dc = ::GetDC(chart);
    bool found = false;
    for (int y = 0; y < r.bottom && !found; ++y) {
        for (int x = 0; x < r.right && !found; ++x) {
            found = ::GetPixel(dc, x, y) == colour;
        }
    }
    ::ReleaseDC(chart, dc);
    return found;
}

// An empty result can mean that the clipboard could not be opened, that it holds no Unicode text,
// or that the text is empty. The data handle belongs to the clipboard and is copied from, not
// freed.
std::wstring ClipboardText() {
    std::wstring text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    return text;
}

void StoreSection(const StoredSection& s) {
    Store("plan_fund_amount", s.fundAmount);
    Store("plan_fund_rate", s.fundRate);
    Store("plan_lpr_on", s.lprOn);
    Store("plan_lpr", s.lpr);
    Store("plan_spread_bp", s.spread);
    // List entries are numbered from 1: two prepayments store the count "2" and the names ending
    // in _1 and _2. Storing a shorter list later lowers the count but leaves the higher-numbered
    // values in place.
    Store("plan_prepayment_count", std::to_string(s.prepayments.size()));
    for (size_t i = 0; i < s.prepayments.size(); ++i) {
        Store(("plan_prepayment_" + std::to_string(i + 1)).c_str(), s.prepayments[i]);
    }
    Store("plan_rate_change_count", std::to_string(s.rateChanges.size()));
    for (size_t i = 0; i < s.rateChanges.size(); ++i) {
        Store(("plan_rate_change_" + std::to_string(i + 1)).c_str(), s.rateChanges[i]);
    }
}

StoredSection WidestSection() {
    return {"10", "2.85", "1", "4.65,4.3,3.95", "-30", {"12:50000:lower", "60:20000"}, {"25:2.6:fund"}};
}

// CB_SETCURSEL does not make the combo box notify its parent, so the CBN_SELCHANGE a user's choice
// would cause is sent by hand.
void Choose(HWND dlg, int id, int index) {
    const HWND combo = ::GetDlgItem(dlg, id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int EventCount(HWND plan) {
    return static_cast<int>(::SendDlgItemMessageW(plan, IDC_PLAN_EVENTS, LVM_GETITEMCOUNT, 0, 0));
}

void SelectEvent(HWND plan, int row) {
    LVITEMA state{};
    // The mask names the state bits to change; bits set in `state` but not in the mask would be
    // ignored.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageW(plan, IDC_PLAN_EVENTS, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&state));
}

void AddEvent(HWND plan, int kind, const char* month, const char* value, int way, int part) {
    Choose(plan, IDC_PLAN_EVENT_KIND, kind);
    SetItemText(plan, IDC_PLAN_EVENT_MONTH, month);
    SetItemText(plan, IDC_PLAN_EVENT_VALUE, value);
    // `way` is used for kind 0 alone; for other kinds the argument is ignored and the box is left
    // as it is.
    if (kind == 0) {
        Choose(plan, IDC_PLAN_EVENT_WAY, way);
    }
    Choose(plan, IDC_PLAN_EVENT_PART, part);
    Click(plan, IDC_PLAN_EVENT_ADD);
}

std::vector<Row> EventRowTexts(HWND plan) {
    std::vector<Row> rows;
    for (int r = 0; r < EventCount(plan); ++r) {
        rows.push_back(ListRowTexts(::GetDlgItem(plan, IDC_PLAN_EVENTS), r, 5));
    }
    return rows;
}

// Turns a label's source text into what is displayed, dropping the ampersand that marks an access
// key: "&Open" becomes "Open" and "A&&B" becomes "A&B". An ampersand at the very end has nothing
// to mark and is kept.
std::string Shown(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

}  // namespace window_test

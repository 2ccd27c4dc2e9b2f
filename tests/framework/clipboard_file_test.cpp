// Texts leaving the program: the clipboard and the common save dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/clipboard.h"
#include "framework/commdlg.h"
#include "tests/support/gui_support.h"

namespace {

// Checks how text gets out of the program, by using the real clipboard and the real save dialog.
// Clipboard texts are placed through the framework and read back as Unicode. The save dialog
// blocks in DoModal, so a timer set beforehand finds its window from inside that loop, types a
// name and presses a button. That order matters: WhenDialogShows has to be called before DoModal,
// on the same thread.
std::string TempPath(const char* name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    // GetTempPathA ends its path with a backslash, so the name can follow directly.
    return std::string(dir) + name;
}

std::wstring ClipboardUnicode() {
    CClipboard clipboard(nullptr);
    // The two failures return different texts, so a failed comparison shows which step went wrong.
    if (!clipboard.IsOpen())
        return L"(not open)";
    HANDLE data = clipboard.GetData(CF_UNICODETEXT);
    if (data == nullptr)
        return L"(none)";
    // Copied while the memory is locked; the handle still belongs to the clipboard and must not be
    // freed here.
    std::wstring text(static_cast<const wchar_t*>(::GlobalLock(data)));
    ::GlobalUnlock(data);
    return text;
}

TEST(Clipboard, TextReplacesWhatTheClipboardHeldAsUnicode) {
    ASSERT_TRUE(AfxSetClipboardText(nullptr, "旧的"));
    ASSERT_TRUE(AfxSetClipboardText(nullptr, "期数\t本金\r\n1\t1458.33\r\n"));
    EXPECT_EQ(ClipboardUnicode(), L"\u671f\u6570\t\u672c\u91d1\r\n1\t1458.33\r\n");
    EXPECT_TRUE(CClipboard(nullptr).IsOpen()) << "closed again when the text was placed";
}

TEST(FileDialog, FilterPairsBecomeNulSeparatedWholeCharacters) {
    // In code page 936 the second byte of a character can be 0x7C, the code of '|', so the filter
    // has to be split by characters and not by bytes.
    CFileDialog dlg(FALSE, "csv", "plan.csv", OFN_OVERWRITEPROMPT, "纜|*.csv|全部|*.*||");
    // The length is passed because a string built from the pointer alone would end at the first
    // NUL.
    const std::string expected("纜\0*.csv\0全部\0*.*\0\0", sizeof("纜\0*.csv\0全部\0*.*\0\0"));
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFilter, expected.size()), expected);
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, "plan.csv");
    EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "csv");
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_OVERWRITEPROMPT);
}

// Runs `fn` with the save dialog once it is on screen (from inside its loop).
void WhenDialogShows(const char* title, std::function<void(HWND)> fn) {
    // A timer callback can't capture anything, so its state is static and only one wait can be
    // pending at a time.
    static std::function<void(HWND)> pending;
    static const char* wanted = nullptr;
    static int tries = 0;
    pending = std::move(fn);
    wanted = title;
    tries = 500;
    ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND dlg = ::FindWindowW(L"#32770", Wide936(wanted).c_str());
        // Gives up after 500 ticks of 10 ms, about five seconds, and then calls fn with a null
        // window, which fn must handle.
        if (dlg == nullptr && --tries > 0)
            return;
        ::KillTimer(nullptr, id);
        // Moved out first, so pending is free again should fn set up another wait.
        auto run = std::move(pending);
        run(dlg);
    });
}

// The dialog's file name box: a combo box in the explorer style, an edit in the old one.
void TypeFileName(HWND dlg, const char* name) {
    for (int id : {0x47C, 0x480}) {
        if (HWND box = ::GetDlgItem(dlg, id))
            ::SetWindowTextA(box, name);
    }
}

TEST(FileDialog, SaveDialogGivesTheChosenPathOrCancel) {
    const std::string dir = TempPath("");
    for (const bool choose : {true, false}) {
        CFileDialog dlg(FALSE, "csv", "plan.csv", OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, "CSV|*.csv||");
        // Only the pointer is stored, so dir must live until DoModal returns.
        dlg.m_ofn.lpstrInitialDir = dir.c_str();
        dlg.m_ofn.lpstrTitle = "保存测试";
        bool shown = false;
        // Capturing by reference works because the callback runs inside the DoModal call below,
        // while these locals still exist.
        WhenDialogShows("保存测试", [&](HWND box) {
            shown = box != nullptr;
            if (box == nullptr)
                return;
            if (choose) {
                TypeFileName(box, "chosen");
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            } else {
                ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(shown);
        if (choose) {
            EXPECT_EQ(result, IDOK);
            const std::string path = dlg.GetPathName().str();
            // "\chosen.csv" is 11 characters long; only "chosen" was typed, so the ending comes
            // from the default extension.
            EXPECT_EQ(path.substr(path.size() - 11), "\\chosen.csv") << path << ": the default extension is added";
        } else {
            EXPECT_EQ(result, IDCANCEL);
        }
    }
}

}  // namespace

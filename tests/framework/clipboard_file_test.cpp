// Texts leaving the program: code page 936 conversions, the clipboard, files
// and the common save dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/file.h"
#include "framework/clipboard.h"
#include "framework/commdlg.h"
#include "tests/support/gui_support.h"

namespace {

std::string TempPath(const char* name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

TEST(CodePage, GbkTextsConvertToUtf16AndUtf8) {
    struct Case {
        const char* gbk;
        std::wstring wide;
        std::string utf8;
    };
    // clang-format off
    const Case kCases[] = {
        {"", L"", ""},
        {"1,2345.67", L"1,2345.67", "1,2345.67"},
        {"期数", L"\u671f\u6570", "\xE6\x9C\x9F\xE6\x95\xB0"},
        {"纜|", L"\u7e9c|", "\xE7\xBA\x9C|"},  // a trail byte that reads as '|'
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(AfxWideFromGbk(c.gbk), c.wide) << c.gbk;
        EXPECT_EQ(AfxUtf8FromGbk(c.gbk), c.utf8) << c.gbk;
    }
}

std::wstring ClipboardUnicode() {
    CClipboard clipboard(nullptr);
    if (!clipboard.IsOpen())
        return L"(not open)";
    HANDLE data = clipboard.GetData(CF_UNICODETEXT);
    if (data == nullptr)
        return L"(none)";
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

TEST(File, WritesReadsAndReportsFailures) {
    const std::string path = TempPath("loancalc-file-test.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_TRUE(file.Write("\xEF\xBB\xBFlong text", 12));
        EXPECT_TRUE(file.Close());
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) << "an existing file is emptied";
        EXPECT_TRUE(file.Write("ab", 2));
    }  // closed by the destructor
    char buffer[16] = {};
    CFile reader;
    ASSERT_TRUE(reader.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
    reader.Close();
    ::DeleteFileA(path.c_str());

    CFile missing;
    EXPECT_FALSE(missing.Open(TempPath("no-such-dir\\x.csv").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(missing.Write("x", 1));
    EXPECT_EQ(missing.Read(buffer, 1), 0u);
}

TEST(FileDialog, FilterPairsBecomeNulSeparatedWholeCharacters) {
    CFileDialog dlg(FALSE, "csv", "plan.csv", OFN_OVERWRITEPROMPT, "纜|*.csv|全部|*.*||");
    const std::string expected("纜\0*.csv\0全部\0*.*\0\0", sizeof("纜\0*.csv\0全部\0*.*\0\0"));
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFilter, expected.size()), expected);
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, "plan.csv");
    EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "csv");
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_OVERWRITEPROMPT);
}

// Runs `fn` with the save dialog once it is on screen (from inside its loop).
void WhenDialogShows(const char* title, std::function<void(HWND)> fn) {
    static std::function<void(HWND)> pending;
    static const char* wanted = nullptr;
    static int tries = 0;
    pending = std::move(fn);
    wanted = title;
    tries = 500;
    ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND dlg = ::FindWindowW(L"#32770", Wide936(wanted).c_str());
        if (dlg == nullptr && --tries > 0)
            return;
        ::KillTimer(nullptr, id);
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
        dlg.m_ofn.lpstrInitialDir = dir.c_str();
        dlg.m_ofn.lpstrTitle = "保存测试";
        bool shown = false;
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
            EXPECT_EQ(path.substr(path.size() - 11), "\\chosen.csv") << path << ": the default extension is added";
        } else {
            EXPECT_EQ(result, IDCANCEL);
        }
    }
}

}  // namespace

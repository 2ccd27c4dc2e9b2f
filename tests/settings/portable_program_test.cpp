// The calculator itself in portable mode: loancalc.exe copied into a folder
// of its own with a loancalc.ini beside it, started, one input changed
// through its window, closed; then the file's bytes, the files beside it,
// the registry and what the program said. The cases are the settings file's
// table, which the native tests run against the file's text functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/file.h"
#include "tests/settings/ini_cases.h"
#include "tests/support/calculator_process.h"

namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Brackwell";
constexpr DWORD kWaitMs = 15000;

struct ValueControl {
    const char* name;
    int id;
};
constexpr ValueControl kControls[] = {
    {"d_jiage", 1000},          {"d_mianji", 1001}, {"d_jiage_dixiashi", 1015}, {"d_mianji_dixiashi", 1016},
    {"bDixiashiDaikuan", 1011}, {"d_shoufu", 1002}, {"d_lilv", 1003},           {"d_nianxian", 1004}};

int ControlOf(const char* name) {
    for (const ValueControl& c : kControls) {
        if (std::string(c.name) == name) {
            return c.id;
        }
    }
    ADD_FAILURE() << "no control for " << name;
    return 0;
}

std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string FileBytes(const std::wstring& path) { return AfxReadWholeFile(path.c_str()).value_or("<missing>"); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    EXPECT_TRUE(AfxWriteWholeFile(path.c_str(), bytes));
}

// The stored text of a value in the calculator's registry key, or "<none>".
std::wstring Registry(const char* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return L"<none>";
    }
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    const LONG rc =
        ::RegQueryValueExW(key, Widened(name).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::wstring(buffer) : L"<none>";
}

bool RegistryKeyExists() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

// Top-level windows on the X display cost Wine a wait for the window manager
// each time one is hidden (the virtual display has none). The calculators
// run on a Wine desktop of their own, and the test looks for their windows
// there.
constexpr const wchar_t* kDesktop = L"loancalc-portable";

bool UsePrivateDesktop() {
    static const bool done = [] {
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr) == ERROR_SUCCESS) {
            const wchar_t size[] = L"1024x768";
            ::RegSetValueExW(key, kDesktop, 0, REG_SZ, reinterpret_cast<const BYTE*>(size), sizeof size);
            ::RegCloseKey(key);
        }
        const HDESK desk = ::CreateDesktopW(kDesktop, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        return desk != nullptr && ::SetThreadDesktop(desk);
    }();
    return done;
}

// The calculator started from the Windows folder on the tests' desktop, its
// window and what it says.
class Calculator : public CalculatorProcess {
public:
    explicit Calculator(const std::wstring& exe) : CalculatorProcess(exe, kWaitMs, kDesktop) {}

    // The check box as its stored text, the other items' texts.
    std::wstring Text(int id) const {
        if (id == 1011) {
            return ::SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED ? L"1" : L"0";
        }
        return CalculatorProcess::Text(id);
    }

    // The text of the message box the program shows, closed with OK; empty
    // when none shows within waitMs.
    std::wstring TakeMessage(DWORD waitMs) const {
        const HWND box = WaitForWindow(processId(), L"房贷计算器", waitMs, L"#32770");
        if (box == nullptr) {
            return L"";
        }
        const std::wstring text = TextOf(::GetDlgItem(box, 0xFFFF));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitUntilGone(box, kWaitMs);
        return text;
    }
};

// The program under test: the build's loancalc.exe, named on the command line
// by its Unix path (Wine's drive Z: is the Unix root).
std::wstring g_program;

std::wstring ProgramPath() {
    std::wstring path = g_program;
    if (!path.empty() && path[0] == L'/') {
        path = L"Z:" + path;
    }
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the files in a folder, sorted.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                names.push_back(found.cFileName);
            }
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    return Sorted(names);
}

void ClearRegistry() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath); }

class PortableProgramTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        ASSERT_FALSE(g_program.empty()) << "name loancalc.exe on the command line";
        ASSERT_TRUE(UsePrivateDesktop());
        ClearRegistry();
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"便携 计算器-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                   std::to_wstring(GetParam());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        m_exe = m_folder + L"\\loancalc.exe";
        ASSERT_TRUE(::CopyFileW(ProgramPath().c_str(), m_exe.c_str(), FALSE)) << "no " << ProgramPath().size();
        m_ini = m_folder + L"\\loancalc.ini";
    }
    void TearDown() override {
        ::SetFileAttributesW(m_ini.c_str(), FILE_ATTRIBUTE_NORMAL);
        for (const std::wstring& name : FolderNames(m_folder)) {
            ::DeleteFileW((m_folder + L"\\" + name).c_str());
        }
        ::RemoveDirectoryW(m_folder.c_str());
        ClearRegistry();
    }
    std::wstring m_folder;
    std::wstring m_exe;
    std::wstring m_ini;
};

TEST_P(PortableProgramTest, KeepsEveryByteItDoesNotOwnAndSaysWhenItGivesUpTheFile) {
    const initest::IniCase c = initest::IniCases()[GetParam()];
    SCOPED_TRACE(c.what);
    WriteFileBytes(m_ini, c.before);
    const std::string running = "loancalc.ini." + std::to_string(::GetCurrentProcessId()) + ".tmp";
    for (const initest::Leftover& left : c.leftovers) {
        WriteFileBytes(m_folder + L"\\" + Widened(left.name == initest::kRunning ? running : left.name), "partial");
    }
    if (c.lock == initest::Lock::ReadOnly) {
        ASSERT_TRUE(::SetFileAttributesW(m_ini.c_str(), FILE_ATTRIBUTE_READONLY));
    }

    std::vector<std::wstring> messages;
    {
        Calculator calculator(m_exe);
        ASSERT_NE(calculator.window(), nullptr) << "the calculator did not open";
        // A file it cannot use from the start is reported as it opens (or, at
        // the latest, caught by the wait after the keystroke).
        messages.push_back(calculator.TakeMessage(200));
        for (const auto& [name, text] : c.shown) {
            EXPECT_EQ(calculator.Text(ControlOf(name)), AfxWideFromGbk(text)) << name;
        }
        CFile held;
        if (c.lock == initest::Lock::Held) {
            ASSERT_TRUE(held.Open(m_ini.c_str(), CFile::modeRead));
        }
        calculator.Type(ControlOf(c.name), AfxWideFromGbk(c.typed));
        messages.push_back(calculator.TakeMessage(c.reported ? 2000 : 200));
        held.Close();
        if (c.reported) {
            // Another change: the program does not say it twice.
            calculator.Type(ControlOf(c.name), AfxWideFromGbk(c.typed + "0"));
            calculator.Type(ControlOf(c.name), AfxWideFromGbk(c.typed));
            messages.push_back(calculator.TakeMessage(200));
        }
        EXPECT_TRUE(calculator.Close());
    }

    ::SetFileAttributesW(m_ini.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::string after = FileBytes(m_ini);
    EXPECT_EQ(after.size(), c.after.size());
    if (after.size() < 4096) {
        EXPECT_EQ(after, c.after);
    } else {
        EXPECT_TRUE(after == c.after) << "the large file differs";
    }

    int said = 0;
    for (const std::wstring& message : messages) {
        if (!message.empty()) {
            ++said;
            EXPECT_NE(message.find(m_ini), std::wstring::npos) << "the message names the file";
            EXPECT_NE(message.find(L"注册表"), std::wstring::npos) << "and says where the values go";
        }
    }
    EXPECT_EQ(said, c.reported ? 1 : 0);

    if (c.reported || c.lock == initest::Lock::ReadOnly) {
        EXPECT_EQ(Registry(c.name), AfxWideFromGbk(c.typed)) << "the registry keeps the values from then on";
    } else {
        EXPECT_FALSE(RegistryKeyExists()) << "portable mode leaves nothing in the registry";
    }

    // The program's own leftovers are gone, and no write leaves a new file behind.
    std::vector<std::wstring> expected = {L"loancalc.exe", L"loancalc.ini"};
    for (const initest::Leftover& left : c.leftovers) {
        if (!left.removed) {
            expected.push_back(Widened(left.name == initest::kRunning ? running : left.name));
        }
    }
    EXPECT_EQ(FolderNames(m_folder), Sorted(expected));
}

INSTANTIATE_TEST_SUITE_P(IniCases, PortableProgramTest, ::testing::Range<std::size_t>(0, initest::IniCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return "case" + std::to_string(param.param);
                         });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        g_program = Widened(argv[1]);
    }
    return RUN_ALL_TESTS();
}

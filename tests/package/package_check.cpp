// Checks the packages as a user meets them, from inside the Wine prefix that
// tests/package/package_test.sh made fresh for them. The script runs one
// group at a time, in this order:
//   Installed.*  after the installer ran silently
//   Uninstall.*  runs the registered silent uninstaller and checks what is left
//   Portable.*   the portable package unpacked into LOANCALC_PORTABLE_DIR
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "loancalc_version.h"

namespace {

constexpr const wchar_t* kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\loancalc";
constexpr const wchar_t* kInputsKey = L"Software\\Brackwell";
constexpr const wchar_t* kCalculatorCaption = L"房 贷 计 算 器";
constexpr const wchar_t* kAboutCaption = L"关于 房贷计算器";
constexpr const wchar_t* kShortcutName = L"房贷计算器.lnk";
constexpr DWORD kWaitMs = 30000;

std::wstring Widen(const char* utf8) {
    std::wstring wide(std::strlen(utf8) + 1, L'\0');
    wide.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), int(wide.size())) - 1);
    return wide;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Folder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_EQ(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK) << csidl;
    return path;
}

std::wstring InstallFolder() { return Folder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\loancalc"; }
std::wstring StartMenuShortcut() { return Folder(CSIDL_PROGRAMS) + L"\\" + kShortcutName; }
std::wstring DesktopShortcut() { return Folder(CSIDL_DESKTOPDIRECTORY) + L"\\" + kShortcutName; }

// ---- registry ----------------------------------------------------------------

bool KeyExists(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

// Every value of the key as (name, type and bytes).
std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> KeyValues(HKEY root, const wchar_t* path) {
    std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> values;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        std::vector<BYTE> data(4096);
        DWORD size = DWORD(data.size());
        DWORD type = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
            break;
        }
        data.resize(size);
        values[name] = {type, data};
    }
    ::RegCloseKey(key);
    return values;
}

std::optional<std::wstring> TextValue(HKEY root, const wchar_t* path, const wchar_t* name) {
    const auto values = KeyValues(root, path);
    const auto it = values.find(name);
    if (it == values.end() || it->second.first != REG_SZ) {
        return std::nullopt;
    }
    std::wstring text(reinterpret_cast<const wchar_t*>(it->second.second.data()), it->second.second.size() / 2);
    text.resize(std::wcslen(text.c_str()));
    return text;
}

std::optional<std::string> StoredInput(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kInputsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    char buffer[1024] = {};
    DWORD size = sizeof buffer - 1;
    const LONG rc = ::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Stored through the wide function: back to the program's GBK.
    char gbk[1024] = {};
    ::WideCharToMultiByte(936, 0, reinterpret_cast<const wchar_t*>(buffer), -1, gbk, sizeof gbk, nullptr, nullptr);
    return std::string(gbk);
}

// ---- files -----------------------------------------------------------------------

std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    ::CloseHandle(file);
    return bytes;
}

struct Shortcut {
    std::wstring target;
    std::wstring folder;
};

std::optional<Shortcut> ReadShortcut(const std::wstring& path) {
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    std::optional<Shortcut> result;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            wchar_t target[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            link->GetPath(target, MAX_PATH, nullptr, 0);
            link->GetWorkingDirectory(folder, MAX_PATH);
            result = Shortcut{target, folder};
        }
        file->Release();
    }
    link->Release();
    return result;
}

std::wstring VersionText(const std::wstring& exe, const wchar_t* field) {
    DWORD ignored = 0;
    std::vector<BYTE> data(::GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    if (data.empty() || !::GetFileVersionInfoW(exe.c_str(), 0, DWORD(data.size()), data.data())) {
        return L"<no version resource>";
    }
    void* value = nullptr;
    UINT size = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\080403a8\\") + field;
    if (!::VerQueryValueW(data.data(), query.c_str(), &value, &size)) {
        return L"<missing>";
    }
    return static_cast<const wchar_t*>(value);
}

// ---- the program's windows ------------------------------------------------------------

std::wstring TextOf(HWND wnd) {
    wchar_t text[1024] = {};
    ::SendMessageW(wnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring CaptionOf(HWND wnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// The visible top-level window of the process with that caption, waited for.
HWND WaitForWindow(DWORD processId, const wchar_t* caption) {
    struct Search {
        DWORD pid;
        const wchar_t* caption;
        HWND found;
    } search{processId, caption, nullptr};
    for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
        ::EnumWindows(
            [](HWND wnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD pid = 0;
                ::GetWindowThreadProcessId(wnd, &pid);
                if (pid == s->pid && ::IsWindowVisible(wnd) && CaptionOf(wnd) == s->caption) {
                    s->found = wnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            return search.found;
        }
        ::Sleep(50);
    }
    return nullptr;
}

// loancalc.exe started as a user starts it (from a folder that is not its
// own), its calculator window, and closed with Esc's command at the end.
class Calculator {
public:
    explicit Calculator(const std::wstring& exe) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + exe + L"\"";
        const std::wstring elsewhere = Folder(CSIDL_WINDOWS);
        if (::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, elsewhere.c_str(),
                             &startup, &m_process)) {
            m_window = WaitForWindow(m_process.dwProcessId, kCalculatorCaption);
        }
    }
    ~Calculator() {
        Close();
        if (m_process.hProcess) {
            ::TerminateProcess(m_process.hProcess, 1);
            ::CloseHandle(m_process.hProcess);
            ::CloseHandle(m_process.hThread);
        }
    }
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    HWND window() const { return m_window; }
    DWORD processId() const { return m_process.dwProcessId; }
    HWND Item(int id) const { return ::GetDlgItem(m_window, id); }
    // Sent, so that the recalculation (and its stores) has run when it returns.
    void Type(int id, const wchar_t* text) const {
        ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    std::wstring Text(int id) const { return TextOf(Item(id)); }
    std::wstring PaymentEntry() const {
        wchar_t text[256] = {};
        ::SendMessageW(Item(1012), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // True when the program ended.
    bool Close() {
        if (!m_process.hProcess) {
            return false;
        }
        if (m_window) {
            ::PostMessageW(m_window, WM_COMMAND, IDCANCEL, 0);
            m_window = nullptr;
        }
        return ::WaitForSingleObject(m_process.hProcess, kWaitMs) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

// The texts of the About box that the system menu's About entry opens.
std::vector<std::wstring> AboutBoxTexts(const Calculator& calculator) {
    ::PostMessageW(calculator.window(), WM_SYSCOMMAND, 0x10, 0);
    const HWND about = WaitForWindow(calculator.processId(), kAboutCaption);
    std::vector<std::wstring> texts;
    if (about == nullptr) {
        return texts;
    }
    for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(TextOf(child));
    }
    ::PostMessageW(about, WM_COMMAND, IDOK, 0);
    for (DWORD waited = 0; ::IsWindow(about) && waited < kWaitMs; waited += 50) {
        ::Sleep(50);
    }
    return texts;
}

class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};
const auto* const kCom = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

// ---- after the silent install ----------------------------------------------------------

TEST(Installed, RegisteredInTheUsersInstalledPrograms) {
    const std::wstring folder = InstallFolder();
    EXPECT_EQ(TextValue(HKEY_CURRENT_USER, kUninstallKey, L"DisplayName"), L"房贷计算器");
    EXPECT_EQ(TextValue(HKEY_CURRENT_USER, kUninstallKey, L"DisplayVersion"), Widen(LOANCALC_VERSION));
    EXPECT_EQ(TextValue(HKEY_CURRENT_USER, kUninstallKey, L"Publisher"), L"Brackwell");
    const auto location = TextValue(HKEY_CURRENT_USER, kUninstallKey, L"InstallLocation");
    ASSERT_TRUE(location);
    EXPECT_TRUE(SamePath(*location, folder)) << *location;
    const auto icon = TextValue(HKEY_CURRENT_USER, kUninstallKey, L"DisplayIcon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(SamePath(*icon, folder + L"\\loancalc.exe,0")) << *icon;
    EXPECT_TRUE(SamePath(TextValue(HKEY_CURRENT_USER, kUninstallKey, L"UninstallString").value_or(L""),
                         L"\"" + folder + L"\\uninstall.exe\""));
    // For this user only: nothing in the machine's part of the registry.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

    for (const wchar_t* file : {L"loancalc.exe", L"uninstall.exe", L"README.txt"}) {
        EXPECT_TRUE(Exists(folder + L"\\" + file)) << file;
    }
    // The installed copy keeps its inputs in the registry.
    EXPECT_FALSE(Exists(folder + L"\\loancalc.ini"));
    EXPECT_EQ(VersionText(folder + L"\\loancalc.exe", L"ProductVersion"), Widen(LOANCALC_VERSION));
    EXPECT_EQ(VersionText(folder + L"\\loancalc.exe", L"ProductName"), L"房贷计算器");
}

TEST(Installed, ShortcutsOpenTheInstalledProgram) {
    for (const std::wstring& path : {StartMenuShortcut(), DesktopShortcut()}) {
        const std::optional<Shortcut> shortcut = ReadShortcut(path);
        ASSERT_TRUE(shortcut) << testing::PrintToString(path);
        EXPECT_TRUE(SamePath(shortcut->target, InstallFolder() + L"\\loancalc.exe")) << shortcut->target;
        EXPECT_TRUE(SamePath(shortcut->folder, InstallFolder())) << shortcut->folder;
    }
}

TEST(Installed, ProgramStartsFromItsFolderShowsItsVersionAndStoresInTheRegistry) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kInputsKey);
    Calculator calculator(InstallFolder() + L"\\loancalc.exe");
    ASSERT_NE(calculator.window(), nullptr) << "the calculator window did not show";
    EXPECT_EQ(calculator.Text(1000), L"@Error@");  // the first start on this account

    calculator.Type(1000, L"5000");
    calculator.Type(1001, L"100");
    calculator.Type(1002, L"30");
    calculator.Type(1003, L"6");
    calculator.Type(1004, L"20");
    EXPECT_EQ(calculator.PaymentEntry(), L" 2507.51 元");
    EXPECT_EQ(StoredInput(L"d_jiage"), "5000");
    EXPECT_EQ(StoredInput(L"d_nianxian"), "20");

    const std::vector<std::wstring> about = AboutBoxTexts(calculator);
    EXPECT_NE(std::find(about.begin(), about.end(), L"房贷计算器 v" + Widen(LOANCALC_VERSION)), about.end())
        << testing::PrintToString(about.size());
    EXPECT_TRUE(calculator.Close());
    EXPECT_FALSE(Exists(InstallFolder() + L"\\loancalc.ini"));
}

// ---- the silent uninstall ---------------------------------------------------------------

TEST(Uninstall, RemovesProgramShortcutsAndRegistrationAndKeepsTheInputs) {
    const auto inputs = KeyValues(HKEY_CURRENT_USER, kInputsKey);
    ASSERT_FALSE(inputs.empty()) << "the installed program stored no inputs";

    // As the installed programs list runs it. The uninstaller starts a copy
    // of itself and returns at once: wait for the copy's work.
    const std::optional<std::wstring> quiet = TextValue(HKEY_CURRENT_USER, kUninstallKey, L"QuietUninstallString");
    ASSERT_TRUE(quiet);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = *quiet;
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, kWaitMs), WAIT_OBJECT_0);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    for (DWORD waited = 0;
         waited < 2 * kWaitMs && (Exists(InstallFolder()) || KeyExists(HKEY_CURRENT_USER, kUninstallKey));
         waited += 100) {
        ::Sleep(100);
    }

    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(Exists(DesktopShortcut()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUninstallKey));
    EXPECT_EQ(KeyValues(HKEY_CURRENT_USER, kInputsKey), inputs);
}

// ---- the portable package, unpacked ------------------------------------------------------

TEST(Portable, RunsFromItsFolderWithItsInputsInItsFile) {
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"LOANCALC_PORTABLE_DIR", folder, MAX_PATH), 0u);
    const std::wstring exe = std::wstring(folder) + L"\\loancalc.exe";
    const std::wstring ini = std::wstring(folder) + L"\\loancalc.ini";
    // The user guide: the README's Chinese part, for Notepad (UTF-8 with a
    // byte order mark, CRLF), without the pictures and the developers' part.
    const std::string guide = FileBytes(std::wstring(folder) + L"\\README.txt");
    EXPECT_EQ(guide.rfind("\xEF\xBB\xBF# ", 0), 0u);
    EXPECT_NE(guide.find("loancalc.ini"), std::string::npos);
    EXPECT_EQ(guide.find("!["), std::string::npos);
    EXPECT_EQ(guide.find("For developers"), std::string::npos);
    EXPECT_EQ(guide.find("\n"), guide.find("\r\n") + 1);
    const std::string shipped = FileBytes(ini);
    ASSERT_NE(shipped.find("[Brackwell]\r\n"), std::string::npos) << shipped;

    ::RegDeleteTreeW(HKEY_CURRENT_USER, kInputsKey);
    {
        Calculator calculator(exe);
        ASSERT_NE(calculator.window(), nullptr) << "the calculator window did not show";
        EXPECT_EQ(calculator.Text(1000), L"@Error@");
        calculator.Type(1000, L"5000");
        calculator.Type(1001, L"100");
        calculator.Type(1015, L"0");
        calculator.Type(1016, L"五十");  // not a number: counts as 0, stored as typed
        calculator.Type(1002, L"30");
        calculator.Type(1003, L"6");
        calculator.Type(1004, L"20");
        EXPECT_EQ(calculator.PaymentEntry(), L" 2507.51 元");
        EXPECT_TRUE(calculator.Close());
    }
    // The shipped lines first, then the eight values; GBK bytes.
    EXPECT_EQ(FileBytes(ini), shipped +
                                  "d_jiage=5000\r\nd_mianji=100\r\nd_jiage_dixiashi=0\r\n"
                                  "d_mianji_dixiashi=\xCE\xE5\xCA\xAE\r\nbDixiashiDaikuan=0\r\n"
                                  "d_shoufu=30\r\nd_lilv=6\r\nd_nianxian=20\r\n");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kInputsKey));

    // The next start reads them back.
    Calculator again(exe);
    ASSERT_NE(again.window(), nullptr);
    EXPECT_EQ(again.Text(1000), L"5000");
    EXPECT_EQ(again.Text(1016), L"五十");
    EXPECT_EQ(again.Text(1004), L"20");
    EXPECT_EQ(again.PaymentEntry(), L" 2507.51 元");
    EXPECT_TRUE(again.Close());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kInputsKey));
}

}  // namespace

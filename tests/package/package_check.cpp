// Checks the packages as a user meets them, from inside the Wine prefix that
// tests/package/package_test.sh made fresh for them. The script runs one
// group at a time, in this order:
//   Wizard.FirstInstall*       the installer (LOANCALC_INSTALLER) page by page
//   Installed.*                what it installed, and the program's first start
//   Wizard.Update*             the installer again while the program runs
//   Silent.*                   the silent installer while the program runs
//   Uninstall.*                the registered uninstaller, page by page, while
//                              the program runs, and what is left
//   Portable.*                 the portable package unpacked into LOANCALC_PORTABLE_DIR
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/file.h"
#include "loancalc_version.h"
#include "tests/support/calculator_process.h"

namespace {

constexpr const wchar_t* kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\loancalc";
constexpr const wchar_t* kInputsKey = L"Software\\Brackwell";
constexpr const wchar_t* kAboutCaption = L"关于 房贷计算器";
constexpr const wchar_t* kShortcutName = L"房贷计算器.lnk";
constexpr const wchar_t* kSetupCaption = L"房贷计算器 安装";
constexpr const wchar_t* kUninstallCaption = L"房贷计算器 卸载";
constexpr DWORD kWaitMs = 30000;
// What the packages may weigh: the stripped program is about 1.4 MB.
constexpr DWORD kMaxProgramBytes = 3 * 1024 * 1024;

// The worked example the packages give a first start, as the calculator stores it.
// clang-format off
const std::vector<std::pair<const wchar_t*, const char*>> kWorkedExample = {
    {L"d_jiage", "5000"}, {L"d_mianji", "100"}, {L"d_jiage_dixiashi", "0"}, {L"d_mianji_dixiashi", "0"},
    {L"bDixiashiDaikuan", "0"}, {L"d_shoufu", "30"}, {L"d_lilv", "6"}, {L"d_nianxian", "20"},
};
// clang-format on
constexpr const wchar_t* kWorkedExampleEntry = L" 2507.51 元";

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
std::wstring StartMenuFolder() { return Folder(CSIDL_PROGRAMS) + L"\\房贷计算器"; }
std::wstring StartMenuShortcut() { return StartMenuFolder() + L"\\" + kShortcutName; }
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

std::string FileBytes(const std::wstring& path) { return AfxReadWholeFile(path.c_str()).value_or(""); }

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

std::wstring CaptionOf(HWND wnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// loancalc.exe started as a user starts it (from a folder that is not its
// own), its calculator window, and closed with Esc's command at the end.
class Calculator : public CalculatorProcess {
public:
    explicit Calculator(const std::wstring& exe) : CalculatorProcess(exe, kWaitMs) {}

    std::wstring PaymentEntry() const {
        wchar_t text[256] = {};
        ::SendMessageW(Item(1012), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

// The texts of the About box that the system menu's About entry opens.
std::vector<std::wstring> AboutBoxTexts(const Calculator& calculator) {
    ::PostMessageW(calculator.window(), WM_SYSCOMMAND, 0x10, 0);
    const HWND about = WaitForWindow(calculator.processId(), kAboutCaption, kWaitMs);
    std::vector<std::wstring> texts;
    if (about == nullptr) {
        return texts;
    }
    for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(TextOf(child));
    }
    ::PostMessageW(about, WM_COMMAND, IDOK, 0);
    WaitUntilGone(about, kWaitMs);
    return texts;
}

class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};
const auto* const kCom = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

// ---- the installer's and the uninstaller's windows --------------------------------------

std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    return name;
}

// Memory in another process, for the list and tree view messages, whose
// pointers the system does not carry across processes.
class RemoteBuffer {
public:
    RemoteBuffer(HWND wnd, size_t size) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process) {
            m_address = static_cast<BYTE*>(::VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        }
    }
    ~RemoteBuffer() {
        if (m_address) {
            ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        }
        if (m_process) {
            ::CloseHandle(m_process);
        }
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    BYTE* at(size_t offset) const { return m_address ? m_address + offset : nullptr; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return m_address && ::WriteProcessMemory(m_process, at(offset), data, size, nullptr);
    }
    std::wstring ReadText(size_t offset, size_t chars) const {
        std::wstring text(chars, L'\0');
        if (!m_address || !::ReadProcessMemory(m_process, at(offset), text.data(), chars * sizeof(wchar_t), nullptr)) {
            return L"";
        }
        text.resize(std::wcslen(text.c_str()));
        return text;
    }

private:
    HANDLE m_process = nullptr;
    BYTE* m_address = nullptr;
};

constexpr int kItemChars = 1024;

std::vector<std::wstring> ListViewTexts(HWND list) {
    std::vector<std::wstring> texts;
    RemoteBuffer remote(list, sizeof(LVITEMW) + kItemChars * sizeof(wchar_t));
    const int count = int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.cchTextMax = kItemChars;
        item.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof item));
        if (!remote.Write(0, &item, sizeof item)) {
            break;
        }
        ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote.at(0)));
        texts.push_back(remote.ReadText(sizeof item, kItemChars));
    }
    return texts;
}

std::vector<std::wstring> TreeViewTexts(HWND tree) {
    std::vector<std::wstring> texts;
    RemoteBuffer remote(tree, sizeof(TVITEMW) + kItemChars * sizeof(wchar_t));
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM first) {
        for (HTREEITEM at = first; at; at = TreeView_GetNextSibling(tree, at)) {
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = at;
            item.cchTextMax = kItemChars;
            item.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof item));
            if (remote.Write(0, &item, sizeof item)) {
                ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.at(0)));
                texts.push_back(remote.ReadText(sizeof item, kItemChars));
            }
            walk(TreeView_GetChild(tree, at));
        }
    };
    walk(TreeView_GetRoot(tree));
    return texts;
}

// Every text a user can see in the window: its caption, its controls' texts,
// the items of its lists and trees.
void CollectTexts(HWND wnd, std::vector<std::wstring>& texts) {
    if (!::IsWindowVisible(wnd)) {
        return;
    }
    const std::wstring cls = ClassOf(wnd);
    if (cls == L"SysListView32") {
        for (std::wstring& text : ListViewTexts(wnd)) texts.push_back(std::move(text));
    } else if (cls == L"SysTreeView32") {
        for (std::wstring& text : TreeViewTexts(wnd)) texts.push_back(std::move(text));
    } else if (std::wstring text = TextOf(wnd); !text.empty()) {
        texts.push_back(text);
    }
    for (HWND child = ::GetWindow(wnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CollectTexts(child, texts);
    }
}

std::vector<std::wstring> TextsOf(HWND wnd) {
    std::vector<std::wstring> texts;
    CollectTexts(wnd, texts);
    return texts;
}

bool Holds(const std::vector<std::wstring>& texts, const std::wstring& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) { return t.find(part) != t.npos; });
}

// What is left of a text once file names and paths are taken out: the
// installer shows the files it writes and the folder it writes them to (a
// path runs to the end of its line: folder names hold blanks).
std::wstring WithoutPaths(const std::wstring& text) {
    static const std::wregex kPath(LR"([A-Za-z]:\\[^\r\n]*|[^\s"“”:：]+\.(exe|txt|ini|lnk|dll|bmp|tmp))");
    return std::regex_replace(text, kPath, L" ");
}

// English words (two Latin letters or more, beside the size units) and a
// blank before a Chinese punctuation mark.
std::vector<std::wstring> LanguageFaults(const std::vector<std::wstring>& texts) {
    static const std::wregex kWord(L"[A-Za-z]{2,}");
    static const std::wregex kStrayBlank(L" [，。；：？！、）]|（ ");
    std::vector<std::wstring> faults;
    for (const std::wstring& text : texts) {
        const std::wstring words = WithoutPaths(text);
        bool fault = std::regex_search(text, kStrayBlank);
        for (std::wsregex_iterator it(words.begin(), words.end(), kWord), end; it != end && !fault; ++it) {
            const std::wstring word = it->str();
            fault = word != L"KB" && word != L"MB" && word != L"GB";
        }
        if (fault) {
            faults.push_back(text);
        }
    }
    return faults;
}

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3 + 1, '\0');
    bytes.resize(
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), int(bytes.size()), nullptr, nullptr) - 1);
    return bytes;
}

std::string Listed(const std::vector<std::wstring>& texts) {
    std::string list;
    for (const std::wstring& text : texts) list += "\n  \"" + Utf8(text) + "\"";
    return list;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms = kWaitMs) {
    for (DWORD waited = 0; waited < ms; waited += 100) {
        if (done()) {
            return true;
        }
        ::Sleep(100);
    }
    return done();
}

// A visible top-level window with that caption, of any process (the
// uninstaller runs as a copy of itself).
HWND FindCaption(const wchar_t* caption) {
    struct Search {
        const wchar_t* caption;
        HWND found;
    } search{caption, nullptr};
    ::EnumWindows(
        [](HWND wnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            std::wstring shown = CaptionOf(wnd);
            // The pages' subcaption (" ", which the wizard's pages set) ends the caption.
            shown.erase(shown.find_last_not_of(L' ') + 1);
            if (::IsWindowVisible(wnd) && shown == s->caption) {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A message box the wizard shows: a visible top-level window of its process
// other than the wizard.
HWND FindMessageBox(HWND wizard) {
    struct Search {
        HWND wizard;
        DWORD pid;
        HWND found;
    } search{wizard, 0, nullptr};
    ::GetWindowThreadProcessId(wizard, &search.pid);
    ::EnumWindows(
        [](HWND wnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(wnd, &pid);
            if (wnd != s->wizard && pid == s->pid && ::IsWindowVisible(wnd) && ClassOf(wnd) == L"#32770") {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A click on a button of a dialog, as the button reports it.
void Press(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The installer's or the uninstaller's wizard, driven as a user drives it:
// each page read whole, then its button pressed. Every text it showed, on
// its pages and in its message boxes, is kept for the language check.
class Wizard {
public:
    explicit Wizard(const wchar_t* caption) {
        WaitFor([&] { return (m_window = FindCaption(caption)) != nullptr; });
    }
    HWND window() const { return m_window; }
    const std::vector<std::wstring>& seen() const { return m_seen; }

    // Waits until the page shows that text (and the wizard's Next button is
    // enabled, as it is once a page has done its work; a page that ends the
    // wizard early leaves only 取消); keeps its texts.
    bool WaitForPage(const std::wstring& part, int button = IDOK) {
        // What shows on the way counts as well (the files being copied).
        return WaitFor([&] {
            const std::vector<std::wstring> texts = TextsOf(m_window);
            Keep(texts);
            return Holds(texts, part) && ::IsWindowEnabled(::GetDlgItem(m_window, button));
        });
    }
    void Next() { Press(m_window, IDOK); }
    void Cancel() { Press(m_window, IDCANCEL); }
    // Unticks the page's check box with that text.
    bool Untick(const std::wstring& text) {
        HWND box = nullptr;
        std::function<void(HWND)> find = [&](HWND wnd) {
            for (HWND child = ::GetWindow(wnd, GW_CHILD); child && !box; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (ClassOf(child) == L"Button" && TextOf(child) == text) {
                    box = child;
                }
                find(child);
            }
        };
        find(m_window);
        if (box) {
            ::SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        return box != nullptr;
    }
    // The message box it shows next, its texts kept; null when none came.
    HWND WaitForMessageBox(DWORD ms = kWaitMs) {
        HWND box = nullptr;
        WaitFor([&] { return (box = FindMessageBox(m_window)) != nullptr; }, ms);
        if (box) {
            ::Sleep(200);  // its buttons and texts in place
            Keep(TextsOf(box));
        }
        return box;
    }
    bool Ended() const {
        return WaitFor([&] { return !::IsWindow(m_window); });
    }

private:
    void Keep(const std::vector<std::wstring>& texts) {
        for (const std::wstring& text : texts) {
            if (std::find(m_seen.begin(), m_seen.end(), text) == m_seen.end()) {
                m_seen.push_back(text);
            }
        }
    }

    HWND m_window = nullptr;
    std::vector<std::wstring> m_seen;
};

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

Started Start(std::wstring command) {
    Started started;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started.ok = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &started.process);
    return started;
}

DWORD Finish(Started& started) {
    DWORD code = DWORD(-1);
    if (started.ok) {
        ::WaitForSingleObject(started.process.hProcess, kWaitMs);
        ::GetExitCodeProcess(started.process.hProcess, &code);
        ::CloseHandle(started.process.hProcess);
        ::CloseHandle(started.process.hThread);
        started.ok = false;
    }
    return code;
}

std::wstring Installer() { return Environment(L"LOANCALC_INSTALLER"); }

// The installer's pages up to the one that copies the files: welcome,
// folder, parts, each checked for its heading.
void WalkToInstall(Wizard& wizard) {
    ASSERT_TRUE(wizard.WaitForPage(L"欢迎使用 房贷计算器 安装程序"));
    wizard.Next();
    ASSERT_TRUE(wizard.WaitForPage(L"选择安装位置"));
    wizard.Next();
    ASSERT_TRUE(wizard.WaitForPage(L"选择组件"));
    wizard.Next();  // 安装
}

// The finish page, which follows the copying at once, without starting the
// program, and the wizard's end.
void FinishWithoutRunning(Wizard& wizard) {
    ASSERT_TRUE(wizard.WaitForPage(L"房贷计算器 安装程序结束"));
    EXPECT_TRUE(wizard.Untick(L"运行 房贷计算器"));
    wizard.Next();
    EXPECT_TRUE(wizard.Ended());
}

std::vector<std::wstring> ButtonTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Button" && ::IsWindowVisible(child)) {
            texts.push_back(TextOf(child));
        }
    }
    return texts;
}

// The share of the window's pixels on screen that are near the colour.
double ShareOfColour(HWND wnd, COLORREF colour) {
    RECT rect{};
    ::GetWindowRect(wnd, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return 0;
    }
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(dc, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    int close = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            close += std::abs(GetRValue(c) - GetRValue(colour)) < 40 &&
                     std::abs(GetGValue(c) - GetGValue(colour)) < 40 && std::abs(GetBValue(c) - GetBValue(colour)) < 40;
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return double(close) / (width * height);
}

// The welcome page's picture: the static control showing a bitmap.
HWND PictureOf(HWND wizard) {
    HWND found = nullptr;
    std::function<void(HWND)> find = [&](HWND wnd) {
        for (HWND child = ::GetWindow(wnd, GW_CHILD); child && !found; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (ClassOf(child) == L"Static" && ::IsWindowVisible(child) &&
                (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
                found = child;
            }
            find(child);
        }
    };
    find(wizard);
    return found;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    return AfxWriteWholeFile(path.c_str(), bytes) != FALSE;
}

// The installer keeps the files' times, so a copy is told by its contents:
// an installed file made stale shows whether the installer copied again.
constexpr const char* kStale = "stale";
std::wstring InstalledGuide() { return InstallFolder() + L"\\README.txt"; }

DWORD FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return data.nFileSizeLow;
}

// ---- the first installation, page by page ------------------------------------------------

TEST(Wizard, FirstInstallIsChineseOnEveryPageAndGivesTheWorkedExample) {
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, kInputsKey)) << "not a fresh prefix";
    // Its manifest declares it aware of the display's scale, so Windows does
    // not stretch it.
    {
        const HMODULE setup = ::LoadLibraryExW(Installer().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(setup, nullptr);
        const HRSRC manifest = ::FindResourceW(setup, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
        ASSERT_NE(manifest, nullptr);
        const std::string text(static_cast<const char*>(::LockResource(::LoadResource(setup, manifest))),
                               ::SizeofResource(setup, manifest));
        EXPECT_TRUE(std::regex_search(text, std::regex("<dpiAware[^>]*>\\s*true\\s*</dpiAware>"))) << text;
        ::FreeLibrary(setup);
    }

    Started setup = Start(L"\"" + Installer() + L"\"");
    ASSERT_TRUE(setup.ok);
    Wizard wizard(kSetupCaption);
    ASSERT_NE(wizard.window(), nullptr) << "no installer window";
    ASSERT_TRUE(wizard.WaitForPage(L"欢迎使用 房贷计算器 安装程序"));
    // The welcome page's picture is the program's house: its red roof and
    // its olive door (no part of NSIS's own picture).
    const HWND picture = PictureOf(wizard.window());
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(ShareOfColour(picture, RGB(255, 0, 0)), 0.03);
    EXPECT_GT(ShareOfColour(picture, RGB(128, 128, 0)), 0.002);

    // 取消 asks first; 否 goes on.
    wizard.Cancel();
    const HWND ask = wizard.WaitForMessageBox();
    ASSERT_NE(ask, nullptr) << "no question on 取消";
    Press(ask, IDNO);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(ask); }));

    wizard.Next();
    ASSERT_TRUE(wizard.WaitForPage(L"选择安装位置"));
    wizard.Next();
    ASSERT_TRUE(wizard.WaitForPage(L"选择组件"));
    wizard.Next();
    FinishWithoutRunning(wizard);
    EXPECT_EQ(Finish(setup), 0u);

    EXPECT_TRUE(Holds(wizard.seen(), L"桌面快捷方式"));
    EXPECT_EQ(LanguageFaults(wizard.seen()), std::vector<std::wstring>{}) << Listed(LanguageFaults(wizard.seen()));
    for (const auto& [name, text] : kWorkedExample) {
        EXPECT_EQ(StoredInput(name), text) << Utf8(name);
    }
}

// ---- after the first installation ----------------------------------------------------------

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
    // Help points at what exists, the installed guide; there is no website.
    EXPECT_TRUE(
        SamePath(TextValue(HKEY_CURRENT_USER, kUninstallKey, L"HelpLink").value_or(L""), folder + L"\\README.txt"));
    const auto values = KeyValues(HKEY_CURRENT_USER, kUninstallKey);
    // The size the installed programs list shows, in KB: the stripped program's.
    const auto size = values.find(L"EstimatedSize");
    ASSERT_NE(size, values.end());
    ASSERT_EQ(size->second.first, DWORD(REG_DWORD));
    DWORD kilobytes = 0;
    std::memcpy(&kilobytes, size->second.second.data(), sizeof kilobytes);
    EXPECT_GT(kilobytes, 0u);
    EXPECT_LT(kilobytes, kMaxProgramBytes / 1024);
    for (const wchar_t* name : {L"URLInfoAbout", L"URLUpdateInfo"}) {
        EXPECT_EQ(values.count(name), 0u) << Utf8(name);
    }
    // For this user only: nothing in the machine's part of the registry.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

    for (const wchar_t* file : {L"loancalc.exe", L"uninstall.exe", L"README.txt"}) {
        EXPECT_TRUE(Exists(folder + L"\\" + file)) << file;
    }
    // The installed copy keeps its inputs in the registry.
    EXPECT_FALSE(Exists(folder + L"\\loancalc.ini"));
    EXPECT_EQ(VersionText(folder + L"\\loancalc.exe", L"ProductVersion"), Widen(LOANCALC_VERSION));
    EXPECT_EQ(VersionText(folder + L"\\loancalc.exe", L"ProductName"), L"房贷计算器");
    // Shipped without its debug information.
    EXPECT_GT(FileSize(folder + L"\\loancalc.exe"), 0u);
    EXPECT_LT(FileSize(folder + L"\\loancalc.exe"), kMaxProgramBytes);
}

TEST(Installed, StartMenuFolderHoldsTheProgramItsGuideAndItsUninstaller) {
    struct Case {
        std::wstring shortcut, target;
    };
    const Case kCases[] = {
        {StartMenuShortcut(), InstallFolder() + L"\\loancalc.exe"},
        {DesktopShortcut(), InstallFolder() + L"\\loancalc.exe"},
        {StartMenuFolder() + L"\\使用说明.lnk", InstallFolder() + L"\\README.txt"},
        {StartMenuFolder() + L"\\卸载 房贷计算器.lnk", InstallFolder() + L"\\uninstall.exe"},
    };
    for (const Case& c : kCases) {
        const std::optional<Shortcut> shortcut = ReadShortcut(c.shortcut);
        ASSERT_TRUE(shortcut) << Utf8(c.shortcut);
        EXPECT_TRUE(SamePath(shortcut->target, c.target)) << Utf8(shortcut->target);
        EXPECT_TRUE(SamePath(shortcut->folder, InstallFolder())) << Utf8(shortcut->folder);
    }
    EXPECT_FALSE(Exists(Folder(CSIDL_PROGRAMS) + L"\\" + kShortcutName));
}

TEST(Installed, FirstStartShowsTheWorkedExampleAndItsVersionAndStoresWhatIsTyped) {
    Calculator calculator(InstallFolder() + L"\\loancalc.exe");
    ASSERT_NE(calculator.window(), nullptr) << "the calculator window did not show";
    EXPECT_EQ(calculator.Text(1000), L"5000");
    EXPECT_EQ(calculator.Text(1004), L"20");
    EXPECT_EQ(calculator.PaymentEntry(), kWorkedExampleEntry);

    // The user's own figures from now on: an update must keep them.
    calculator.Type(1003, L"4.9");
    EXPECT_NE(calculator.PaymentEntry(), kWorkedExampleEntry);
    EXPECT_EQ(StoredInput(L"d_lilv"), "4.9");

    const std::vector<std::wstring> about = AboutBoxTexts(calculator);
    EXPECT_NE(std::find(about.begin(), about.end(), L"房贷计算器 v" + Widen(LOANCALC_VERSION)), about.end())
        << testing::PrintToString(about.size());
    EXPECT_TRUE(calculator.Close());
    EXPECT_FALSE(Exists(InstallFolder() + L"\\loancalc.ini"));
}

// ---- updating over a running copy -----------------------------------------------------------

TEST(Wizard, UpdateOverRunningCopyAsksToCloseItAndKeepsTheInputs) {
    const std::wstring exe = InstallFolder() + L"\\loancalc.exe";
    const auto inputs = KeyValues(HKEY_CURRENT_USER, kInputsKey);
    ASSERT_EQ(StoredInput(L"d_lilv"), "4.9") << "the inputs typed after the first install";
    ASSERT_TRUE(WriteFileBytes(InstalledGuide(), kStale));
    std::vector<std::wstring> seen;
    {
        Calculator running(exe);
        ASSERT_NE(running.window(), nullptr);

        // 取消 at the question stops before anything is copied.
        Started setup = Start(L"\"" + Installer() + L"\"");
        Wizard wizard(kSetupCaption);
        ASSERT_NE(wizard.window(), nullptr);
        WalkToInstall(wizard);
        HWND ask = wizard.WaitForMessageBox();
        ASSERT_NE(ask, nullptr) << "no question about the running program";
        EXPECT_TRUE(Holds(TextsOf(ask), L"房贷计算器正在运行")) << Listed(TextsOf(ask));
        const std::vector<std::wstring> buttons = ButtonTexts(ask);
        ASSERT_EQ(buttons.size(), 2u) << Listed(buttons);
        EXPECT_EQ(buttons[0].rfind(L"重试", 0), 0u) << Listed(buttons);
        EXPECT_EQ(buttons[1].rfind(L"取消", 0), 0u) << Listed(buttons);
        Press(ask, IDCANCEL);
        ASSERT_TRUE(wizard.WaitForPage(L"安装中止", IDCANCEL));
        EXPECT_TRUE(::IsWindow(running.window()));
        EXPECT_EQ(FileBytes(InstalledGuide()), kStale);
        wizard.Cancel();
        if (const HWND sure = wizard.WaitForMessageBox(3000)) {
            Press(sure, IDYES);
        }
        EXPECT_TRUE(wizard.Ended());
        Finish(setup);
        seen = wizard.seen();

        // 重试 once it is closed goes on. A file some other program holds
        // open then gets the installer's own question, 重试 once it is free.
        CFile held(::CreateFileW(InstalledGuide().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held.IsOpen());
        Started again = Start(L"\"" + Installer() + L"\"");
        Wizard update(kSetupCaption);
        ASSERT_NE(update.window(), nullptr);
        WalkToInstall(update);
        ask = update.WaitForMessageBox();
        ASSERT_NE(ask, nullptr) << "no question about the running program";
        EXPECT_TRUE(running.Close());
        Press(ask, IDRETRY);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(ask); }));
        const HWND busy = update.WaitForMessageBox();
        ASSERT_NE(busy, nullptr) << "no question about the file held open";
        EXPECT_TRUE(Holds(TextsOf(busy), L"无法写入文件")) << Listed(TextsOf(busy));
        EXPECT_EQ(ButtonTexts(busy).size(), 3u) << Listed(ButtonTexts(busy));  // 中止, 重试, 忽略
        held.Close();
        Press(busy, IDRETRY);
        FinishWithoutRunning(update);
        EXPECT_EQ(Finish(again), 0u);
        seen.insert(seen.end(), update.seen().begin(), update.seen().end());
    }
    EXPECT_EQ(LanguageFaults(seen), std::vector<std::wstring>{}) << Listed(LanguageFaults(seen));
    EXPECT_EQ(FileBytes(InstalledGuide()).rfind("\xEF\xBB\xBF", 0), 0u) << "the files were not copied again";
    EXPECT_EQ(KeyValues(HKEY_CURRENT_USER, kInputsKey), inputs);

    Calculator updated(exe);
    ASSERT_NE(updated.window(), nullptr);
    EXPECT_EQ(updated.Text(1003), L"4.9");
    EXPECT_TRUE(updated.Close());
}

// The silent installer cannot ask: over a running copy it stops before
// copying, with the status of an aborted installation.
TEST(Silent, InstallOverRunningCopyStopsBeforeCopying) {
    const std::wstring exe = InstallFolder() + L"\\loancalc.exe";
    ASSERT_TRUE(WriteFileBytes(InstalledGuide(), kStale));
    Calculator running(exe);
    ASSERT_NE(running.window(), nullptr);
    Started setup = Start(L"\"" + Installer() + L"\" /S");
    ASSERT_TRUE(setup.ok);
    EXPECT_EQ(Finish(setup), 2u);
    EXPECT_TRUE(::IsWindow(running.window()));
    EXPECT_EQ(FileBytes(InstalledGuide()), kStale);
    EXPECT_TRUE(running.Close());
}

// ---- the uninstaller, page by page ------------------------------------------------------------

TEST(Uninstall, AsksToCloseTheRunningProgramRemovesEverythingAndKeepsTheInputs) {
    const auto inputs = KeyValues(HKEY_CURRENT_USER, kInputsKey);
    ASSERT_FALSE(inputs.empty()) << "the installed program stored no inputs";
    const std::optional<std::wstring> command = TextValue(HKEY_CURRENT_USER, kUninstallKey, L"UninstallString");
    ASSERT_TRUE(command);

    std::vector<std::wstring> seen;
    {
        Calculator running(InstallFolder() + L"\\loancalc.exe");
        ASSERT_NE(running.window(), nullptr);
        // As the installed programs list runs it. The uninstaller starts a
        // copy of itself and returns at once: the copy has the window.
        Started uninstaller = Start(*command);
        ASSERT_TRUE(uninstaller.ok);
        Wizard wizard(kUninstallCaption);
        ASSERT_NE(wizard.window(), nullptr) << "no uninstaller window";
        ASSERT_TRUE(wizard.WaitForPage(L"从本机卸载 房贷计算器。"));
        wizard.Next();  // 卸载
        const HWND ask = wizard.WaitForMessageBox();
        ASSERT_NE(ask, nullptr) << "no question about the running program";
        EXPECT_TRUE(Holds(TextsOf(ask), L"房贷计算器正在运行")) << Listed(TextsOf(ask));
        EXPECT_TRUE(Exists(InstallFolder() + L"\\loancalc.exe"));
        EXPECT_TRUE(running.Close());
        Press(ask, IDRETRY);
        ASSERT_TRUE(wizard.WaitForPage(L"卸载完成"));
        wizard.Next();  // 关闭
        EXPECT_TRUE(wizard.Ended());
        Finish(uninstaller);
        seen = wizard.seen();
    }
    EXPECT_EQ(LanguageFaults(seen), std::vector<std::wstring>{}) << Listed(LanguageFaults(seen));
    WaitFor([] { return !Exists(InstallFolder()) && !KeyExists(HKEY_CURRENT_USER, kUninstallKey); });

    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_FALSE(Exists(StartMenuFolder()));
    EXPECT_FALSE(Exists(DesktopShortcut()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUninstallKey));
    EXPECT_EQ(KeyValues(HKEY_CURRENT_USER, kInputsKey), inputs);
}

// ---- the portable package, unpacked ------------------------------------------------------

TEST(Portable, RunsFromItsFolderWithTheWorkedExampleAndItsInputsInItsFile) {
    const std::wstring folder = Environment(L"LOANCALC_PORTABLE_DIR");
    ASSERT_FALSE(folder.empty());
    const std::wstring exe = folder + L"\\loancalc.exe";
    const std::wstring ini = folder + L"\\loancalc.ini";
    EXPECT_LT(FileSize(exe), kMaxProgramBytes);
    // The user guide for Notepad: UTF-8 with a byte order mark, CRLF, the
    // README's Chinese part without its markup and without the developers' part.
    const std::string guide = FileBytes(folder + L"\\README.txt");
    EXPECT_EQ(guide.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(guide.find("loancalc.ini"), std::string::npos);
    for (const char* markup : {"![", "](", "**", "`", "|", "<!--", "\n#", "For developers"}) {
        EXPECT_EQ(guide.find(markup), std::string::npos) << markup;
    }
    EXPECT_EQ(guide.find("\n"), guide.find("\r\n") + 1);
    const std::string shipped = FileBytes(ini);
    ASSERT_NE(shipped.find("[Brackwell]\r\n"), std::string::npos) << shipped;

    ::RegDeleteTreeW(HKEY_CURRENT_USER, kInputsKey);
    {
        Calculator calculator(exe);
        ASSERT_NE(calculator.window(), nullptr) << "the calculator window did not show";
        // The first start: the file's worked example.
        EXPECT_EQ(calculator.Text(1000), L"5000");
        EXPECT_EQ(calculator.PaymentEntry(), kWorkedExampleEntry);
        calculator.Type(1016, L"五十");  // not a number: counts as 0, stored as typed
        EXPECT_EQ(calculator.PaymentEntry(), kWorkedExampleEntry);
        EXPECT_TRUE(calculator.Close());
    }
    // The changed line in its place, every other byte as shipped; GBK.
    std::string expected = shipped;
    const std::string line = "d_mianji_dixiashi=0\r\n";
    ASSERT_NE(expected.find(line), std::string::npos) << shipped;
    expected.replace(expected.find(line), line.size(), "d_mianji_dixiashi=\xCE\xE5\xCA\xAE\r\n");
    EXPECT_EQ(FileBytes(ini), expected);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kInputsKey));

    // The next start reads them back.
    Calculator again(exe);
    ASSERT_NE(again.window(), nullptr);
    EXPECT_EQ(again.Text(1000), L"5000");
    EXPECT_EQ(again.Text(1016), L"五十");
    EXPECT_EQ(again.Text(1004), L"20");
    EXPECT_EQ(again.PaymentEntry(), kWorkedExampleEntry);
    EXPECT_TRUE(again.Close());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kInputsKey));
}

}  // namespace

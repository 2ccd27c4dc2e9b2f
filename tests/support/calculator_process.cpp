/*
 * Starts the calculator as a child process and drives its dialog from outside with window
 * messages. The constructor launches the executable and polls for its window; Type and Close act
 * on the handle found there, and the destructor tries Close before it terminates the process. The
 * two wait helpers sleep between looks and count only the slept time, so a slow look makes the
 * real wait longer than the limit.
 */
#include "tests/support/calculator_process.h"

namespace {

constexpr DWORD kPollMs = 20;
constexpr const wchar_t* kCalculatorCaption = L"房 贷 计 算 器";

}  // namespace

std::wstring TextOf(HWND wnd) {
    wchar_t text[1024] = {};
    ::SendMessageW(wnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND WaitForWindow(DWORD processId, const std::wstring& caption, DWORD waitMs, const wchar_t* windowClass) {
    struct Search {
        DWORD processId;
        const std::wstring* caption;
        const wchar_t* windowClass;
        HWND found;
    };
    // The bound is inclusive: a waitMs of 0 still looks once, and 100 looks six times, at 0, 20,
    // 40, 60, 80 and 100.
    for (DWORD waited = 0; waited <= waitMs; waited += kPollMs) {
        Search search{processId, &caption, windowClass, nullptr};
        ::EnumWindows(
            [](HWND wnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(wnd, &owner);
                wchar_t cls[64] = {};
                ::GetClassNameW(wnd, cls, 64);
                // TextOf comes last because it sends a message that the window's own thread must
                // answer; this way only visible windows of the wanted process and class are asked.
                if (owner == s->processId && (s->windowClass == nullptr || std::wstring(cls) == s->windowClass) &&
                    ::IsWindowVisible(wnd) && TextOf(wnd) == *s->caption) {
                    s->found = wnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        ::Sleep(kPollMs);
    }
    return nullptr;
}

bool WaitUntilGone(HWND wnd, DWORD waitMs) {
    for (DWORD waited = 0; ::IsWindow(wnd) && waited < waitMs; waited += kPollMs) {
        ::Sleep(kPollMs);
    }
    return !::IsWindow(wnd);
}

CalculatorProcess::CalculatorProcess(const std::wstring& exe, DWORD waitMs, const wchar_t* desktop) : m_waitMs(waitMs) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring desktopName = desktop != nullptr ? desktop : L"";
    if (desktop != nullptr) {
        // lpDesktop points into desktopName, which therefore has to live until CreateProcessW has
        // returned.
        startup.lpDesktop = desktopName.data();
    }
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to its
    // command line, so it gets a buffer of its own.
    std::wstring command = L"\"" + exe + L"\"";
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, windows, &startup,
                         &m_process)) {
        m_window = WaitForWindow(m_process.dwProcessId, kCalculatorCaption, m_waitMs, L"#32770");
    }
}

CalculatorProcess::~CalculatorProcess() {
    Close();
    // Reached whether or not Close saw the program end: terminating an ended process merely fails,
    // and both handles still have to be closed.
    if (m_process.hProcess) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hProcess);
        ::CloseHandle(m_process.hThread);
    }
}

void CalculatorProcess::Type(int id, const std::wstring& text) const {
    ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool CalculatorProcess::Close() {
    if (!m_process.hProcess) {
        return false;
    }
    // Forgetting the window makes a second Close, such as the destructor's after a test's own,
    // wait again without posting another command.
    if (m_window) {
        ::PostMessageW(m_window, WM_COMMAND, IDCANCEL, 0);
        m_window = nullptr;
    }
    return ::WaitForSingleObject(m_process.hProcess, m_waitMs) == WAIT_OBJECT_0;
}

// loancalc.exe run by a test as a process of its own, started as a user
// starts it (from a folder that is not its own), and the windows it shows:
// for the tests of the program as built (portable mode) and as installed (the
// packages).
#pragma once

#include <windows.h>

#include <string>

// A window's text, of any process's window.
std::wstring TextOf(HWND wnd);

// The visible top-level window of the process with that caption (and of that
// class, when one is given), once it shows; null when none has within waitMs.
HWND WaitForWindow(DWORD processId, const std::wstring& caption, DWORD waitMs, const wchar_t* windowClass = nullptr);

// Waits until the window is gone, at most waitMs; whether it went.
bool WaitUntilGone(HWND wnd, DWORD waitMs);

// The calculator started from the Windows folder (on the Wine desktop of that
// name, when one is given), its window found by its caption; closed with
// Esc's command when the object goes, and ended if it does not end.
class CalculatorProcess {
public:
    CalculatorProcess(const std::wstring& exe, DWORD waitMs, const wchar_t* desktop = nullptr);
    ~CalculatorProcess();
    CalculatorProcess(const CalculatorProcess&) = delete;
    CalculatorProcess& operator=(const CalculatorProcess&) = delete;

    // The calculator's window; null when it did not start or show.
    HWND window() const { return m_window; }
    DWORD processId() const { return m_process.dwProcessId; }
    HWND Item(int id) const { return ::GetDlgItem(m_window, id); }
    std::wstring Text(int id) const { return TextOf(Item(id)); }
    // Sent, so that the recalculation and its stores have run when it returns.
    void Type(int id, const std::wstring& text) const;
    // True when the program ended.
    bool Close();

protected:
    DWORD WaitMs() const { return m_waitMs; }

private:
    DWORD m_waitMs;
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

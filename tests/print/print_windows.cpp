/*
 * Drives the program's windows in-process from inside their own modal loops. Work is queued before
 * a loop starts, because DoModal and SendMessage block until the dialogs they open have closed.
 * RunCalculator queues its body this way, and the body opens the plan window and arms
 * AnswerDialogs before pressing anything. Windows the tests open are spared from the watchdog.
 * Inputs pass through the registry, so they must be stored before the calculator opens.
 */
#include "tests/print/print_windows.h"

#include "core/loan_inputs.h"
#include "base/codepage.h"
#include "framework/win_app.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "tests/print/print_dialogs.h"
#include "tests/support/gui_support.h"
#include "window/loan_dlg.h"

namespace {

constexpr const char* kKeyPath = "Software\\Brackwell";

}  // namespace

// -- The stored values --------------------------------------------------------

void ClearStore() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath); }

// Through the program's own store, in the registry.
void Store(const char* name, const std::string& text) { CRegStore(std::wstring()).WriteValue(name, text); }
std::string Stored(const char* name) { return CRegStore(std::wstring()).ReadValue(name); }

Inputs WithTerm(const char* years) {
    Inputs in = kWorkedExample;
    in.texts[7] = years;
    return in;
}

void StoreInputs(const Inputs& in) {
    for (std::size_t i = 0; i < loan::kInputs.size(); ++i) Store(loan::StoredName(loan::kInputs[i]), in.texts[i]);
}

// -- The windows ----------------------------------------------------------------

std::string WindowText(HWND wnd) { return WindowTextGbk(wnd); }

std::string ItemText(HWND dlg, int id) { return WindowText(::GetDlgItem(dlg, id)); }

// Opens the calculator modally and runs `body` inside its modal loop.
void RunCalculator(const std::function<void(HWND)>& body) {
    CLoanDlg dlg;
    CWinApp* app = AfxGetApp();
    app->m_pMainWnd = &dlg;
    Later(
        [&] {
            DialogWatchdog::Spare(dlg.m_hWnd);
            body(dlg.m_hWnd);
            // The body may have closed the calculator already; otherwise Cancel is posted, so the
            // loop ends after this callback returns.
            if (::IsWindow(dlg.m_hWnd))
                ::PostMessageW(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        1);
    dlg.DoModal();
    // The queued callback refers to `dlg` and `body`, so it must not outlive this call if DoModal
    // returned early.
    CancelLater();
    app->m_pMainWnd = nullptr;
}

HWND OpenPlan(HWND calculator) {
    ::SendMessageW(calculator, WM_SYSCOMMAND, IDM_PLANBOX, 0);
    const HWND plan = ThreadDialog({calculator});
    DialogWatchdog::Spare(plan);
    return plan;
}

// Ctrl+P on the control with the focus, the Ctrl key held as the keyboard holds it.
void PressCtrlP() {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The key state is the thread's own and persists, so Ctrl's former value is put back at the
    // end.
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, 'P', 1);
    ::PostMessageW(focus, WM_KEYUP, 'P', 0xC0000001);
    MSG msg;
    // Let the keys through the window's loop while Ctrl is down.
    for (int i = 0; i < 2 && ::PeekMessageW(&msg, focus, WM_KEYDOWN, WM_KEYUP, PM_REMOVE); ++i) {
        // Accelerators are handled in pre-translation; dispatching directly would bypass them.
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    keys[VK_CONTROL] = before;
    ::SetKeyboardState(keys);
}

void EnterKey(HWND) { PressKey(VK_RETURN); }
void EscapeKey(HWND) { PressKey(VK_ESCAPE); }
Answer Button(int id) {
    return [id](HWND box) { CloseMessageBox(box, id); };
}

void AnswerDialogs(std::vector<HWND> windows, std::vector<Answer> answers, std::vector<Seen>& seen, std::size_t step) {
    if (step >= answers.size())
        return;
    WhenDialogShows(
        [windows, answers, &seen, step](HWND dialog) mutable {
            if (dialog == nullptr)
                return;
            // Recorded before answering, since the answer may destroy the dialog. `seen` is held
            // by reference and must outlive the modal loop.
            seen.push_back({dialog, WindowText(dialog), MessageBoxText(dialog)});
            answers[step](dialog);
            // Added to the known windows so that the next wait does not take this dialog for a new
            // one.
            windows.push_back(dialog);
            AnswerDialogs(windows, answers, seen, step + 1);
        },
        windows);
}

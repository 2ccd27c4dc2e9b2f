// The floor the calculator's timings are measured against: a dialog with one
// edit box whose change notification does nothing, in the calculator's font.
// bare_dialog.exe shows it on its own; the bench opens it beside the
// calculator.
#pragma once

#include <windows.h>

#define IDD_BARE_DIALOG 990
#define IDC_BARE_EDIT 1000

#ifndef RC_INVOKED

inline constexpr const char* kBareCaption = "bare dialog";

inline INT_PTR CALLBACK BareDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                ::EndDialog(dlg, LOWORD(wParam));  // also ends the modeless one: the bench destroys it
                return TRUE;
            }
            return FALSE;  // EN_CHANGE of the edit: nothing to do
        default:
            return FALSE;
    }
}

#endif  // RC_INVOKED

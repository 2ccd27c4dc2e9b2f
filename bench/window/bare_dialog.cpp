// A program that shows the bare dialog and nothing else: the start-up floor.
// With --common-controls it loads and initialises the common controls first,
// as the calculator's template needs them; with --calculator-template it
// shows the calculator's dialog template instead, through the same procedure
// that does nothing: what the window's controls cost to create and paint,
// without any of the program's own work. With --shell-and-dialogs it loads
// the shell, the file and print dialogs and the print spooler first, as a
// program that imports them loads them at its start.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <initializer_list>

#include "bench/window/bare_dialog.h"
#include "res/resource.h"

namespace {

// Loaded here, not imported: the bare dialog on its own must not pay for the
// common controls.
bool LoadCommonControls() {
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const HMODULE comctl = ::LoadLibraryA("comctl32.dll");
    const FARPROC found = comctl ? ::GetProcAddress(comctl, "InitCommonControlsEx") : nullptr;
    const auto init = reinterpret_cast<InitFn>(reinterpret_cast<void (*)()>(found));
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    return init != nullptr && init(&classes);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
    const bool calculator = std::strstr(cmdLine, "--calculator-template") != nullptr;
    if ((calculator || std::strstr(cmdLine, "--common-controls") != nullptr) && !LoadCommonControls()) {
        return 1;
    }
    if (std::strstr(cmdLine, "--shell-and-dialogs") != nullptr) {
        for (const char* dll : {"shell32.dll", "comdlg32.dll", "winspool.drv"}) {
            if (::LoadLibraryA(dll) == nullptr) {
                return 1;
            }
        }
    }
    const int id = calculator ? IDD_LOANCALC_DIALOG : IDD_BARE_DIALOG;
    ::DialogBoxParamA(instance, MAKEINTRESOURCEA(id), nullptr, BareDialogProc, 0);
    return 0;
}

// A program that shows the bare dialog and nothing else: the start-up floor.
#include <windows.h>

#include "bench/window/bare_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_BARE_DIALOG), nullptr, BareDialogProc, 0);
    return 0;
}

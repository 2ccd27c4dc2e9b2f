/*
 * Widens the name into a local that outlives the shell call, because the request structure only
 * borrows its pointer.
 */
#include "framework/shell.h"

#include "base/codepage.h"

BOOL AfxShellOpen(LPCSTR file, int show) {
    const CWideText wide(file);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = wide;
    info.nShow = show;
    return ::ShellExecuteExW(&info);
}

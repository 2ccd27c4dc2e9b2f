// The shell: opening a file or an address with the program registered for it.
#pragma once

#include "framework/platform.h"

// Opens a GBK file name or address with its program ("open"), showing no
// error of its own; TRUE when the shell started it.
BOOL AfxShellOpen(LPCSTR file, int show);

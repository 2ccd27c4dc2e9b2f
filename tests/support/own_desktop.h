// A Wine desktop of the program's own for its windows. Toplevel windows on the
// X display cost Wine a wait for the window manager each time one is hidden
// (there is none on a virtual display, so every wait runs out); on a desktop
// of its own Wine manages the windows itself, and the program's windows and
// focus stay out of every other program's way.
#pragma once

#include <string>

// Puts the calling thread, before it makes any window, on the Wine desktop
// `name` (made on first use): 1024 x 768 pixels at 96 DPI, as large in inches
// at the prefix's LogPixels. Threads started later begin on the process's
// first desktop; a thread whose windows belong with the others calls this
// with the same name. False when Wine refused.
bool UseDesktopOfItsOwn(const std::wstring& name);

// The program's file name without its folder and ".exe".
std::wstring ProgramName();

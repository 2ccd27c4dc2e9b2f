// The program's module: the instance it runs as, the module its resources come
// from, and where the application keeps its main window. Below the windows
// and the application object, so that texts, GDI objects, menus and windows
// find their resources, and a window its end, without knowing the application.
#pragma once

#include "framework/platform.h"

class CWnd;

// The instance the program runs as: the one WinMain was given, else the
// program's own module.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE instance);

// The module resources are loaded from: the one set, else the instance.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// The module holding resource `name` of `type`: the resource module when it has
// it, else the program's module.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// The application's main window, as the application object registers it
// (the address of its m_pMainWnd; null for none).
void AfxSetMainWndSlot(CWnd** slot);
CWnd* AfxGetMainWnd();
// A window object has lost its window: when it was the main window, the
// application has none any more.
void AfxForgetMainWnd(const CWnd* wnd);

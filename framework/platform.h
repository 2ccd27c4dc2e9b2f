// The Win32 headers every framework header needs, in the order they need them.
// NOMINMAX, STRICT, _WIN32_WINNT and _WIN32_IE come from the framework target's
// compile definitions. UNICODE stays undefined: the framework calls the wide
// ("W") functions by their own names, with texts converted in codepage.h.
#pragma once

#ifdef UNICODE
#error "the framework names the wide Win32 functions itself"
#endif

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

// Marks message handlers in class bodies; expands to nothing.
#define afx_msg

// The framework's own reflected messages: a control's object sees the
// notification it sent to its parent as WM_REFLECT_BASE + the message.
#define WM_REFLECT_BASE 0xBC00
// The old common colour message: reflected WM_CTLCOLORxxx arrive as
// WM_REFLECT_BASE + WM_CTLCOLOR with the CTLCOLOR_xxx kind.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// The scale a window is drawn at: its DPI, and pixel sizes given at 96 DPI
// (100 %) turned into that DPI's pixels.
#pragma once

#include "framework/platform.h"

// 100 %: the DPI the program's own pixel sizes are given at.
constexpr UINT kAfxDefaultDpi = 96;

// The DPI of the monitor `hWnd` is on (GetDpiForWindow, Windows 10 1607 and
// later); where that call does not exist, the DPI of the screen (the system
// scale). Never 0.
UINT AfxGetWindowDpi(HWND hWnd);

// `pixels` at 96 DPI in pixels at `dpi`, rounded half away from zero as
// Windows rounds (MulDiv).
inline int AfxScaleForDpi(int pixels, UINT dpi) { return ::MulDiv(pixels, int(dpi), int(kAfxDefaultDpi)); }
// The other way: pixels at `dpi` in pixels at 96 DPI.
inline int AfxUnscaleForDpi(int pixels, UINT dpi) { return ::MulDiv(pixels, int(kAfxDefaultDpi), int(dpi)); }

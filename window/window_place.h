// Where the calculator's own windows beside it (the plan window, the
// comparison window) open, and how their places are remembered: the normal
// rectangle as four texts through the calculator's settings store
// (window/plan_place.h has the rules, platform-free).
#pragma once

#include <functional>
#include <vector>

#include "controls/plan_chart/plan_geometry.h"
#include "framework/types.h"
#include "framework/wnd.h"
#include "settings/reg_store.h"

using WindowPlaceNames = const char* const[4];  // left, top, right, bottom

// The work area of every monitor.
std::vector<LayoutRect> MonitorWorkAreas();

// Places the window, hidden, where it opens: at its stored place when that
// is a sensible size (at least `minTrack`) and its caption can be grabbed on
// a monitor it fits; otherwise beside its owner, its client area as
// `defaultClient` gives it for the room a client area has on the owner's
// work area, within that work area.
void PlaceStoredOrBesideOwner(CWnd& wnd, CRegStore& settings, WindowPlaceNames names, CSize minTrack,
                              const std::function<LayoutSize(LayoutSize room)>& defaultClient);

// Stores the window's normal (restored) rectangle under the four names.
void StoreWindowPlace(CWnd& wnd, CRegStore& settings, WindowPlaceNames names);

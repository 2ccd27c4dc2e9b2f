/*
 * Restores and saves a window's normal rectangle through four settings texts. On opening, the
 * texts are parsed and checked against the current monitors; if they are refused, a default place
 * is worked out from the owner's rectangle, its monitor's work area and the window's frame. Both
 * directions go through WINDOWPLACEMENT, so the same kind of rectangle is stored and set.
 */
#include "window/window_place.h"

#include <array>
#include <optional>
#include <string>

#include "window/plan_place.h"

namespace {

CRect ToCRect(const LayoutRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

LayoutRect ToLayout(const RECT& r) {
    return LayoutRect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom)};
}

}  // namespace

std::vector<LayoutRect> MonitorWorkAreas() {
    std::vector<LayoutRect> areas;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM out) -> BOOL {
            // GetMonitorInfoW needs cbSize filled in beforehand. A monitor whose query fails is
            // left out, and returning TRUE carries on with the next one.
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (::GetMonitorInfoW(monitor, &info)) {
                reinterpret_cast<std::vector<LayoutRect>*>(out)->push_back(ToLayout(info.rcWork));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

void PlaceStoredOrBesideOwner(CWnd& wnd, CRegStore& settings, WindowPlaceNames names, CSize minTrack,
                              const std::function<LayoutSize(LayoutSize room)>& defaultClient) {
    // The current placement is read first so that only the normal rectangle and the show command
    // change in it.
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (!wnd.GetWindowPlacement(&place)) {
        return;
    }
    std::array<std::string, 4> texts;
    PlanPlaceTexts read;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = settings.ReadValue(names[i]);
        // A failed read leaves its entry in `read` as it was initialised, so the failure marker is
        // not parsed as a coordinate.
        if (texts[i] != CRegStore::kReadFailed) {
            read[i] = texts[i];
        }
    }
    // A stored place is taken only when it is a sensible size and its caption
    // can still be grabbed on a monitor it fits (a monitor may have gone since).
    const int caption = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
    const std::optional<PlanPlace> stored = ReadPlanPlace(read, minTrack.cx, minTrack.cy);
    if (stored && IsUsablePlanPlace(*stored, MonitorWorkAreas(), caption)) {
        place.rcNormalPosition = ToCRect(*stored);
    } else {
        // Stays an empty rectangle at the origin when there is no owner; MONITOR_DEFAULTTONEAREST
        // still yields a monitor then.
        CRect owner;
        if (HWND ownerWnd = ::GetWindow(wnd.m_hWnd, GW_OWNER)) {
            ::GetWindowRect(ownerWnd, &owner);
        }
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromRect(&owner, MONITOR_DEFAULTTONEAREST), &monitor);
        // Adjusting an empty rectangle leaves just the borders, caption and menu: (-8, -31, 8, 8)
        // would mean 16 by 39 pixels. A 1920 by 1040 work area then offers a client room of 1904
        // by 1001, and the frame is added back to the client size chosen.
        CRect frame(0, 0, 0, 0);
        ::AdjustWindowRectEx(&frame, wnd.GetStyle(), ::GetMenu(wnd.m_hWnd) != nullptr, wnd.GetExStyle());
        const CRect work = monitor.rcWork;
        const LayoutSize client =
            defaultClient(LayoutSize{work.Width() - frame.Width(), work.Height() - frame.Height()});
        const LayoutSize size{client.cx + frame.Width(), client.cy + frame.Height()};
        place.rcNormalPosition = ToCRect(DefaultPlanPlace(ToLayout(owner), ToLayout(work), size, 8));
    }
    // SetWindowPlacement also applies showCmd, so hiding here keeps the window from appearing
    // before its caller shows it.
    place.showCmd = SW_HIDE;
    wnd.SetWindowPlacement(&place);
}

void StoreWindowPlace(CWnd& wnd, CRegStore& settings, WindowPlaceNames names) {
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    // Returning here leaves the previously stored values untouched.
    if (!wnd.GetWindowPlacement(&place)) {
        return;
    }
    const std::array<std::string, 4> texts = PlanPlaceStoredTexts(ToLayout(place.rcNormalPosition));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        settings.WriteValue(names[i], texts[i]);
    }
}

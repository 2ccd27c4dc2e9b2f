// The plan window's remembered place: its normal (restored) rectangle, stored
// as four decimal texts beside the calculator's values, and the rule for
// whether a stored place is used. Platform-free, so that the native tests and
// the fuzzer reach it; the window asks Windows for the monitors' work areas.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/plan_chart/plan_geometry.h"

// A rectangle in screen pixels, as Win32 keeps it.
using PlanPlace = LayoutRect;

// The largest width or height a stored place may have.
inline constexpr int kMaxPlanPlaceExtent = 16384;

// The four stored texts in the order left, top, right, bottom; nullopt for a
// value that could not be read.
using PlanPlaceTexts = std::array<std::optional<std::string_view>, 4>;

// The stored place, when all four values were read and the rectangle is a
// sensible size: at least minWidth by minHeight (the window's least size) and
// at most kMaxPlanPlaceExtent each way. Each text reads as atoi reads it.
std::optional<PlanPlace> ReadPlanPlace(const PlanPlaceTexts& texts, int minWidth, int minHeight);

// The texts that store a place, in the order of ReadPlanPlace.
std::array<std::string, 4> PlanPlaceStoredTexts(const PlanPlace& place);

// Whether the window can open at `place` on a desktop of these monitors'
// work areas: its caption bar (the top `captionHeight` pixels of the place)
// can be grabbed on one of them, all of its height and at least a third of
// the window's width on that work area, and the window's size fits that
// work area.
bool IsUsablePlanPlace(const PlanPlace& place, const std::vector<LayoutRect>& workAreas, int captionHeight);

// The place beside the owner window (`gap` to its right, its top aligned),
// moved left and up as far as it takes to stay on the work area, and no
// larger than the work area.
PlanPlace DefaultPlanPlace(const LayoutRect& owner, const LayoutRect& work, LayoutSize size, int gap);

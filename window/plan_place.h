// The plan window's remembered place: its normal (restored) rectangle, stored
// as four decimal texts beside the calculator's values. Platform-free, so that
// the native tests and the fuzzer reach it; whether a place is still on some
// monitor is the window's to ask.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A rectangle in screen pixels, as Win32 keeps it.
struct PlanPlace {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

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

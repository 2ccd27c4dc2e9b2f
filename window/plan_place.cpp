#include "window/plan_place.h"

#include <cstdint>

#include "core/loan_inputs.h"

std::optional<PlanPlace> ReadPlanPlace(const PlanPlaceTexts& texts, int minWidth, int minHeight) {
    int sides[4] = {};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) {
            return std::nullopt;
        }
        sides[i] = loan::ParseLeadingInt(*texts[i]);
    }
    const PlanPlace place{sides[0], sides[1], sides[2], sides[3]};
    // Each side may be anywhere in 32 bits: the extents do not fit in one.
    const std::int64_t width = std::int64_t{place.right} - place.left;
    const std::int64_t height = std::int64_t{place.bottom} - place.top;
    const bool sensible =
        width >= minWidth && height >= minHeight && width <= kMaxPlanPlaceExtent && height <= kMaxPlanPlaceExtent;
    if (!sensible) {
        return std::nullopt;
    }
    return place;
}

std::array<std::string, 4> PlanPlaceStoredTexts(const PlanPlace& place) {
    return {std::to_string(place.left), std::to_string(place.top), std::to_string(place.right),
            std::to_string(place.bottom)};
}

/*
 * Turns four stored texts into a rectangle and back, and decides where a window may open. Reading
 * checks only the values and the size, without any monitor; whether the rectangle can be used is
 * measured separately against the work areas. A place that reads well can therefore still be
 * refused on the present monitors. No state is kept between the calls.
 */
#include "window/plan_place.h"

#include <algorithm>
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

bool IsUsablePlanPlace(const PlanPlace& place, const std::vector<LayoutRect>& workAreas, int captionHeight) {
    // In 64 bits: a stored side may be anywhere in 32.
    using Wide = std::int64_t;
    const Wide width = Wide{place.right} - place.left;
    const Wide height = Wide{place.bottom} - place.top;
    // At least one pixel row counts as caption: with 0, a place that only touches a work area's
    // edge would pass the height test.
    const Wide caption = std::max(1, captionHeight);
    if (width <= 0 || height <= 0) {
        return false;
    }
    for (const LayoutRect& work : workAreas) {
        const Wide across = std::min<Wide>(place.right, work.right) - std::max<Wide>(place.left, work.left);
        const Wide down = std::min<Wide>(Wide{place.top} + caption, work.bottom) - std::max<Wide>(place.top, work.top);
        // The overlap cannot exceed the caption, so this asks for its full height. Multiplying
        // avoids rounding a third of the width: of 1000 pixels, 333 fail and 334 pass.
        const bool grabbed = down >= caption && across * 3 >= width;
        const bool fits = width <= Wide{work.right} - work.left && height <= Wide{work.bottom} - work.top;
        if (grabbed && fits) {
            return true;
        }
    }
    return false;
}

PlanPlace DefaultPlanPlace(const LayoutRect& owner, const LayoutRect& work, LayoutSize size, int gap) {
    const int width = std::min(size.cx, work.Width());
    const int height = std::min(size.cy, work.Height());
    // std::clamp needs an upper bound not below the lower one, which the inner max ensures. On a
    // work area from 0 to 1920, an owner ending at 1500, a gap of 10 and a width of 800 give 1120
    // instead of 1510.
    const int x = std::clamp(owner.right + gap, work.left, std::max(work.left, work.right - width));
    const int y = std::clamp(owner.top, work.top, std::max(work.top, work.bottom - height));
    return {x, y, x + width, y + height};
}

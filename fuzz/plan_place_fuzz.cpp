// Fuzzes the reading of the plan window's stored place and the rule that
// decides whether it is used, and aborts when a place is taken that is not
// what the texts say or not a sensible size, when what is stored does not
// read back, when a place is used whose caption cannot be grabbed on a work
// area or which does not fit one, or when the default place leaves the work
// area.
//
// Input: two bytes give the window's least width and height (0 to 1020
// pixels), one the caption's height (0 to 255), one the number of work
// areas (0 to 3), then each work area as four little-endian 32-bit sides;
// the rest, split at NUL bytes, are the four texts left, top, right and
// bottom, a missing one standing for a value that could not be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "core/loan_inputs.h"
#include "fuzz/invariant.h"
#include "window/plan_place.h"

using fuzzcheck::Check;

namespace {

std::int32_t Side(const std::uint8_t* data) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | data[i];
    }
    std::int32_t side = 0;
    std::memcpy(&side, &value, sizeof side);
    return side;
}

// Whether the place may be used on `work`, worked out apart from the rule:
// the caption's rectangle clipped to the work area, counted pixel by pixel
// in 64 bits.
bool GrabbedAndFits(const PlanPlace& place, const LayoutRect& work, int caption) {
    using Wide = std::int64_t;
    const Wide width = Wide{place.right} - place.left;
    const Wide height = Wide{place.bottom} - place.top;
    const Wide captionBottom = Wide{place.top} + std::max(1, caption);
    const Wide left = std::max<Wide>(place.left, work.left);
    const Wide right = std::min<Wide>(place.right, work.right);
    const Wide top = std::max<Wide>(place.top, work.top);
    const Wide bottom = std::min<Wide>(captionBottom, work.bottom);
    const bool wholeHeight = top == place.top && bottom == captionBottom;
    return width > 0 && height > 0 && wholeHeight && (right - left) * 3 >= width &&
           width <= Wide{work.right} - work.left && height <= Wide{work.bottom} - work.top;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const int minWidth = data[0] * 4;
    const int minHeight = data[1] * 4;
    const int caption = data[2];
    const std::size_t areas = data[3] % 4;
    data += 4;
    size -= 4;
    std::vector<LayoutRect> work;
    for (std::size_t i = 0; i < areas && size >= 16; ++i, data += 16, size -= 16) {
        work.push_back({Side(data), Side(data + 4), Side(data + 8), Side(data + 12)});
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    PlanPlaceTexts texts;
    for (std::optional<std::string_view>& text : texts) {
        if (rest.empty()) {
            break;
        }
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    // The default place beside an owner stays on a work area it fits.
    for (const LayoutRect& area : work) {
        const std::int64_t areaWidth = std::int64_t{area.right} - area.left;
        const std::int64_t areaHeight = std::int64_t{area.bottom} - area.top;
        if (areaWidth <= 0 || areaHeight <= 0 || areaWidth > kMaxPlanPlaceExtent || areaHeight > kMaxPlanPlaceExtent ||
            area.left < -(1 << 24) || area.top < -(1 << 24) || area.right > (1 << 24) || area.bottom > (1 << 24)) {
            continue;
        }
        const LayoutRect owner{area.left + minWidth, area.top + minHeight, area.left + minWidth + 300,
                               area.top + minHeight + 400};
        const PlanPlace placed = DefaultPlanPlace(owner, area, {minWidth, minHeight}, 8);
        Check(area.Contains(placed), "a default place off the work area");
        Check(placed.Width() == std::min<int>(minWidth, area.Width()) &&
                  placed.Height() == std::min<int>(minHeight, area.Height()),
              "a default place of another size");
    }

    const std::optional<PlanPlace> place = ReadPlanPlace(texts, minWidth, minHeight);
    if (!place) {
        return 0;
    }
    for (const std::optional<std::string_view>& text : texts) {
        Check(text.has_value(), "a place taken with a value missing");
    }
    Check(place->left == loan::ParseLeadingInt(*texts[0]) && place->top == loan::ParseLeadingInt(*texts[1]) &&
              place->right == loan::ParseLeadingInt(*texts[2]) && place->bottom == loan::ParseLeadingInt(*texts[3]),
          "a side other than its text reads");
    const std::int64_t width = std::int64_t{place->right} - place->left;
    const std::int64_t height = std::int64_t{place->bottom} - place->top;
    Check(width >= minWidth && height >= minHeight, "a place smaller than the least size");
    Check(width <= kMaxPlanPlaceExtent && height <= kMaxPlanPlaceExtent, "a place larger than any screen");

    const auto stored = PlanPlaceStoredTexts(*place);
    const std::optional<PlanPlace> again =
        ReadPlanPlace({stored[0], stored[1], stored[2], stored[3]}, minWidth, minHeight);
    Check(again && *again == *place, "a stored place does not read back");

    const bool used = IsUsablePlanPlace(*place, work, caption);
    const bool sane = std::any_of(work.begin(), work.end(),
                                  [&](const LayoutRect& area) { return GrabbedAndFits(*place, area, caption); });
    Check(!used || sane, "a place used whose caption cannot be grabbed or that does not fit the work area");
    Check(used || !sane, "a sane place not used");
    return 0;
}

// Fuzzes the reading of the plan window's stored place and aborts when a place
// is taken that is not what the texts say or not a sensible size, or when what
// is stored does not read back.
//
// Input: the first two bytes give the window's least width and height (0 to
// 1020 pixels); the rest, split at NUL bytes, are the four texts left, top,
// right and bottom, a missing one standing for a value that could not be read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/loan_inputs.h"
#include "fuzz/invariant.h"
#include "window/plan_place.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int minWidth = data[0] * 4;
    const int minHeight = data[1] * 4;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    PlanPlaceTexts texts;
    for (std::optional<std::string_view>& text : texts) {
        if (rest.empty()) {
            break;
        }
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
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
    Check(again && again->left == place->left && again->top == place->top && again->right == place->right &&
              again->bottom == place->bottom,
          "a stored place does not read back");
    return 0;
}

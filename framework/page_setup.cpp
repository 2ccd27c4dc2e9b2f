/*
 * Turns a page setup into a line of six blank-separated fields and back: paper, orientation word,
 * then the left, top, right and bottom margins. Writing checks no ranges; IsValidPageSetup holds
 * the limits for that. Reading splits and counts the fields first, then converts them, and one bad
 * field rejects the whole text.
 */
#include "framework/page_setup.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::string_view kPortrait = "portrait";
constexpr std::string_view kLandscape = "landscape";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number of decimal digits no larger than `max`; nothing else.
std::optional<int> ReadNumber(std::string_view field, int max) {
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow. Leading zeros
    // count: 00012 reads as 12, 000012 is refused.
    if (field.empty() || field.size() > 5)
        return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

}  // namespace

bool IsValidPageSetup(const PageSetup& setup) {
    const auto marginOk = [](int m) { return m >= 0 && m <= kMarginMax; };
    return setup.paper >= 1 && setup.paper <= kPaperMax &&
           (setup.orientation == PageOrientation::Portrait || setup.orientation == PageOrientation::Landscape) &&
           marginOk(setup.margins.left) && marginOk(setup.margins.top) && marginOk(setup.margins.right) &&
           marginOk(setup.margins.bottom);
}

std::string PageSetupText(const PageSetup& setup) {
    std::string text = std::to_string(setup.paper);
    text += ' ';
    text += setup.orientation == PageOrientation::Landscape ? kLandscape : kPortrait;
    for (const int margin : {setup.margins.left, setup.margins.top, setup.margins.right, setup.margins.bottom}) {
        text += ' ';
        text += std::to_string(margin);
    }
    return text;
}

std::optional<PageSetup> PageSetupFromText(std::string_view text) {
    std::array<std::string_view, 6> fields;
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // Reached after trailing blanks as well, so they add no empty field.
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // A seventh field is refused before it could be stored past the end of the array.
        if (count == fields.size())
            return std::nullopt;
        fields[count++] = text.substr(start, i - start);
    }
    if (count != fields.size())
        return std::nullopt;

    PageSetup setup;
    const auto paper = ReadNumber(fields[0], kPaperMax);
    // ReadNumber accepts 0, which is valid for a margin but not for the paper.
    if (!paper || *paper < 1)
        return std::nullopt;
    setup.paper = *paper;
    if (fields[1] == kPortrait)
        setup.orientation = PageOrientation::Portrait;
    else if (fields[1] == kLandscape)
        setup.orientation = PageOrientation::Landscape;
    else
        return std::nullopt;
    // Same order as PageSetupText writes them; changing just one of the two would swap margins
    // without any error.
    int* const margins[] = {&setup.margins.left, &setup.margins.top, &setup.margins.right, &setup.margins.bottom};
    for (std::size_t m = 0; m < 4; ++m) {
        const auto value = ReadNumber(fields[2 + m], kMarginMax);
        if (!value)
            return std::nullopt;
        *margins[m] = *value;
    }
    return setup;
}

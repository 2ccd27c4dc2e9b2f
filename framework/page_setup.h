// How a printout lies on the paper: which paper, which way up, how wide the
// margins. Platform-free (both builds): the printing wrapper puts it into a
// printer's DEVMODE, and the window keeps it beside its own values as one
// text value of the settings store, which reads back whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A DEVMODE's dmPaperSize for A4 (DMPAPER_A4; print.cpp asserts it).
inline constexpr int kPaperA4 = 9;
// The largest dmPaperSize (a short); sizes above DMPAPER_USER are a driver's own.
inline constexpr int kPaperMax = 32767;
// The widest margin kept, in 0.01 mm: 10 cm.
inline constexpr int kMarginMax = 10000;

enum class PageOrientation { Portrait, Landscape };

// In 0.01 mm from the paper's edges, as the page setup dialog gives them.
struct PageMargins {
    int left = 2000;
    int top = 1500;
    int right = 2000;
    int bottom = 1500;

    bool operator==(const PageMargins&) const = default;
};

struct PageSetup {
    int paper = kPaperA4;  // 1 .. kPaperMax
    PageOrientation orientation = PageOrientation::Portrait;
    PageMargins margins;  // each 0 .. kMarginMax

    bool operator==(const PageSetup&) const = default;
};

// Every field inside its range.
bool IsValidPageSetup(const PageSetup& setup);

// "9 portrait 2000 1500 2000 1500": the paper, the orientation and the left,
// top, right and bottom margins. Meant for a valid setup.
std::string PageSetupText(const PageSetup& setup);

// The setup a PageSetupText wrote: six fields separated by blanks (blanks at
// the ends are ignored), numbers in plain decimal digits, each field inside
// its range. Anything else gives nothing, and the caller keeps its default.
std::optional<PageSetup> PageSetupFromText(std::string_view text);

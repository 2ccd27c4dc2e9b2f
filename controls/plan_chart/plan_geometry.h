// Pixel geometry without Win32, for the layouts of the plan window and its
// chart: pure functions of sizes, which the native tests and fuzzers reach.
// The rectangles are as Win32 keeps them (right and bottom exclusive).
#pragma once

struct LayoutPoint {
    int x = 0;
    int y = 0;

    bool operator==(const LayoutPoint&) const = default;
};

struct LayoutSize {
    int cx = 0;
    int cy = 0;

    bool operator==(const LayoutSize&) const = default;
};

struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(const LayoutRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool Overlaps(const LayoutRect& r) const {
        return !IsEmpty() && !r.IsEmpty() && r.left < right && left < r.right && r.top < bottom && top < r.bottom;
    }

    bool operator==(const LayoutRect&) const = default;
};

// The DPI that pixel sizes are given at: 100 %.
inline constexpr unsigned kLayoutDefaultDpi = 96;

// `pixels` at 96 DPI in pixels at `dpi`, rounded half away from zero, as
// Windows' MulDiv rounds (and so AfxScaleForDpi).
constexpr int ScaleToDpi(int pixels, unsigned dpi) {
    const long long product = static_cast<long long>(pixels) * static_cast<long long>(dpi);
    const long long half = kLayoutDefaultDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kLayoutDefaultDpi
                                         : -((-product + half) / kLayoutDefaultDpi));
}

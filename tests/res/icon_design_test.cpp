// Every image of the two icons shows one house: the 16-colour house of the
// 16 and 32 pixel images. Each size is loaded as Windows loads it and drawn
// over a colour no icon uses; at the same places relative to its size every
// image has the same colour there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

// The sizes of an icon group's images, as its directory lists them.
std::vector<int> GroupSizes(int id) {
    std::vector<int> sizes;
    HRSRC res = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
    if (!res) {
        return sizes;
    }
    const BYTE* dir = static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), res)));
    WORD count = 0;
    std::memcpy(&count, dir + 4, 2);
    for (WORD i = 0; i < count; ++i) {
        const BYTE width = dir[6 + 14 * i];
        sizes.push_back(width == 0 ? 256 : width);
    }
    return sizes;
}

constexpr COLORREF kBackground = RGB(255, 0, 255);

// The icon at that size drawn over the background; pixels as COLORREFs, row by row.
std::vector<COLORREF> DrawnIcon(int id, int size) {
    std::vector<COLORREF> pixels;
    HICON icon = static_cast<HICON>(::LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
    if (!icon) {
        return pixels;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP canvas = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    HBRUSH brush = ::CreateSolidBrush(kBackground);
    const RECT all{0, 0, size, size};
    ::FillRect(dc, &all, brush);
    ::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (int i = 0; i < size * size; ++i) {
        pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    }
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
    ::DeleteObject(canvas);
    ::DeleteDC(dc);
    ::DestroyIcon(icon);
    return pixels;
}

struct Named {
    const char* name;
    COLORREF colour;
};

// The colours of the 16-colour house and the background.
constexpr Named kColours[] = {
    {"black", RGB(0, 0, 0)},       {"maroon", RGB(128, 0, 0)},   {"green", RGB(0, 128, 0)},
    {"olive", RGB(128, 128, 0)},   {"navy", RGB(0, 0, 128)},     {"silver", RGB(192, 192, 192)},
    {"red", RGB(255, 0, 0)},       {"yellow", RGB(255, 255, 0)}, {"aqua", RGB(0, 255, 255)},
    {"white", RGB(255, 255, 255)}, {"background", kBackground},
};

// The name of the nearest of those colours.
std::string Nearest(COLORREF c) {
    const char* best = "";
    long bestDistance = -1;
    for (const Named& n : kColours) {
        const long dr = long(GetRValue(c)) - GetRValue(n.colour);
        const long dg = long(GetGValue(c)) - GetGValue(n.colour);
        const long db = long(GetBValue(c)) - GetBValue(n.colour);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = n.name;
        }
    }
    return best;
}

TEST(IconDesign, EverySizeOfBothIconsIsTheSameHouse) {
    struct Place {
        const char* part;
        double x, y;  // relative to the size
        const char* colour;
    };
    // clang-format off
    constexpr Place kPlaces[] = {
        {"roof",         0.297, 0.39,  "red"},
        {"walls",        0.297, 0.828, "white"},
        {"door",         0.5,   0.80,  "olive"},
        {"lawn",         0.5,   0.95,  "green"},
        {"top left",     0.0,   0.0,   "background"},
        {"top right",    0.99,  0.0,   "background"},
        {"beside walls", 0.05,  0.70,  "background"},
    };
    // clang-format on
    for (const int id : {IDR_MAINFRAME, IDI_HOUSE_LARGE}) {
        const std::vector<int> sizes = GroupSizes(id);
        ASSERT_FALSE(sizes.empty()) << id;
        for (const int size : sizes) {
            SCOPED_TRACE("icon " + std::to_string(id) + " at " + std::to_string(size));
            const std::vector<COLORREF> pixels = DrawnIcon(id, size);
            ASSERT_EQ(pixels.size(), size_t(size) * size);
            for (const Place& p : kPlaces) {
                const int x = int(p.x * size);
                const int y = int(p.y * size);
                EXPECT_EQ(Nearest(pixels[size_t(y) * size + x]), p.colour) << p.part << " at " << x << "," << y;
            }
        }
    }
}

// The About box shows icon 131 at the system's icon size: 32 pixels at 100 %.
TEST(IconDesign, LargeHouseHasAnImageForEachAboutBoxScale) {
    EXPECT_EQ(GroupSizes(IDI_HOUSE_LARGE), (std::vector<int>{32, 48, 64}));
}

}  // namespace

#include "controls/picture_button/picture_images.h"

#include <utility>

#include "framework/gdi.h"
#include "framework/module.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Stores `bitmap` in `entry` (so that it is freed with the entry from here on)
// and builds its mask: 0, or 1 when its information cannot be read, 2 when it
// gets no mask.
DWORD StoreBitmap(PictureBitmap& entry, OwnedBitmap bitmap, COLORREF transparent,
                  const PictureImages::MaskMaker& makeMask) {
    entry.hBitmap = std::move(bitmap);
    entry.transparent = transparent;
    BITMAP info{};
    if (::GetObjectW(entry.hBitmap.get(), sizeof(info), &info) == 0)
        return 1;
    entry.width = info.bmWidth;
    entry.height = info.bmHeight;
    entry.hMask.reset(makeMask(entry.hBitmap.get(), entry.width, entry.height, entry.transparent));
    return entry.hMask != nullptr ? 0 : 2;
}

// Stores `icon` in `entry` with its size: FALSE when the icon cannot be read.
bool StoreIcon(PictureIcon& entry, OwnedIcon icon) {
    entry.hIcon = std::move(icon);
    ICONINFO info{};
    if (!::GetIconInfo(entry.hIcon.get(), &info))
        return false;
    // The icon's information comes with copies of its bitmaps.
    const OwnedBitmap color(info.hbmColor);
    const OwnedBitmap mask(info.hbmMask);
    BITMAP bits{};
    ::GetObjectW(color ? color.get() : mask.get(), sizeof(bits), &bits);
    entry.width = bits.bmWidth;
    // A monochrome icon keeps its image and mask one above the other.
    entry.height = color ? bits.bmHeight : bits.bmHeight / 2;
    return true;
}

}  // namespace

HBITMAP CreatePictureMask(HBITMAP bitmap, int width, int height, COLORREF transparent) {
    HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
    if (mask == nullptr)
        return nullptr;
    CDC source;
    CDC maskDC;
    source.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CScopedSelect sourceSelected(source, bitmap);
    CScopedSelect maskSelected(maskDC, mask);

    // Colour to monochrome: the transparent colour becomes 1, all else 0.
    const COLORREF oldBk = source.SetBkColor(transparent);
    maskDC.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    // Monochrome back onto the picture: 1 turns black, 0 keeps the pixel.
    source.SetTextColor(kWhite);
    source.SetBkColor(kBlack);
    source.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);

    source.SetBkColor(oldBk);
    return mask;
}

HBITMAP LoadPictureBitmap(WORD id) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_BITMAP);
    return static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

DWORD PictureImages::AttachBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap out, COLORREF outTransparent,
                                   const MaskMaker& makeMask) {
    Release();
    if (in == nullptr)
        return 0;  // `out` goes with its owner here
    DWORD result = StoreBitmap(bitmaps[0], std::move(in), inTransparent, makeMask);
    if (result == 0 && out != nullptr)
        result = StoreBitmap(bitmaps[1], std::move(out), outTransparent, makeMask);
    if (result != 0)
        Release();
    return result;
}

DWORD PictureImages::SetIcons(OwnedIcon in, OwnedIcon out) {
    for (PictureIcon& icon : icons) icon = PictureIcon{};
    OwnedIcon given[2] = {std::move(in), std::move(out)};
    for (int i = 0; i < 2 && given[i] != nullptr; ++i) {
        if (!StoreIcon(icons[i], std::move(given[i]))) {
            for (PictureIcon& icon : icons) icon = PictureIcon{};
            return 1;
        }
    }
    return 0;
}

void PictureImages::Release() {
    for (PictureIcon& icon : icons) icon = PictureIcon{};
    for (PictureBitmap& bitmap : bitmaps) bitmap = PictureBitmap{};
}

// The picture button's pictures: a pair of bitmaps, each with the mask of its
// transparent colour, and a pair of icons, entry 0 ("in": the pointer over the
// button, or pressed) and entry 1 ("out", optional); and the handle types that
// own them and the button's cursor. Every handle here is freed when its owner
// is emptied or goes.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "framework/platform.h"

struct FreeBitmap {
    void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
};
struct FreeIcon {
    void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
struct FreeCursor {
    void operator()(HCURSOR cursor) const { ::DestroyCursor(cursor); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, FreeBitmap>;
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, FreeIcon>;
using OwnedCursor = std::unique_ptr<std::remove_pointer_t<HCURSOR>, FreeCursor>;

struct PictureIcon {
    OwnedIcon hIcon;
    int width = 0;
    int height = 0;
};

struct PictureBitmap {
    OwnedBitmap hBitmap;
    int width = 0;
    int height = 0;
    OwnedBitmap hMask;
    COLORREF transparent = 0;
};

// The monochrome mask of `bitmap` (1 where it has the transparent colour),
// which also turns those pixels of the bitmap black. Null when it cannot be
// made.
HBITMAP CreatePictureMask(HBITMAP bitmap, int width, int height, COLORREF transparent);

// Bitmap resource `id`, loaded from the module that holds it; null when there
// is none.
HBITMAP LoadPictureBitmap(WORD id);

class PictureImages {
public:
    // How a bitmap's mask is made (CreatePictureMask, or a button's own).
    using MaskMaker = std::function<HBITMAP(HBITMAP bitmap, int width, int height, COLORREF transparent)>;

    // Every earlier picture, icons included, is freed first; then both bitmaps
    // are taken, whatever happens: the out bitmap is used only beside an in
    // bitmap, and whatever is not kept is freed here. 0 done (a null in
    // bitmap leaves no picture); 1 a bitmap's information cannot be read;
    // 2 a bitmap gets no mask. On a failure no picture is kept.
    DWORD AttachBitmaps(OwnedBitmap in, COLORREF inTransparent, OwnedBitmap out, COLORREF outTransparent,
                        const MaskMaker& makeMask);
    // Takes both icons (`out` may be null), whatever happens, in place of the
    // earlier icons; the bitmaps are kept. 0 done; 1 an icon cannot be read,
    // and no icon is kept.
    DWORD SetIcons(OwnedIcon in, OwnedIcon out);
    // Frees every picture.
    void Release();

    PictureIcon icons[2];
    PictureBitmap bitmaps[2];
};

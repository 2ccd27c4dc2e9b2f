/*
 * Finds the picture's top-left corner for each alignment and takes the picture's room out of the
 * caption's rectangle, using nothing but its arguments.
 */
#include "controls/picture_button/picture_place.h"

namespace {

// Only the near edge moves: in an item 100 wide a picture 16 wide starts 42 further right, while
// the far edge stays the item's.
void CentreAcross(RECT& r, int width) { r.left += ((r.right - r.left) - width) / 2; }
void CentreDown(RECT& r, int height) { r.top += ((r.bottom - r.top) - height) / 2; }

}  // namespace

RECT PlacePictureRect(const PicturePlacement& p, const RECT& item, RECT& caption) {
    const int gap = ::MulDiv(3, int(p.dpi), 96);
    const int shift = ::MulDiv(1, int(p.dpi), 96);
    RECT pic = item;
    switch (p.align) {
        case PictureLeft:
            if (!p.captionPresent) {
                CentreAcross(pic, p.width);
            } else {
                pic.left += gap;
                caption.left += p.width + gap;
            }
            CentreDown(pic, p.height);
            break;
        case PictureAbove:
            CentreAcross(pic, p.width);
            if (!p.captionPresent) {
                CentreDown(pic, p.height);
            } else {
                pic.top = 0;
                pic.bottom -= gap;
                caption.top += p.height;
            }
            break;
        case PictureRight:
            if (!p.captionPresent) {
                CentreAcross(pic, p.width);
            } else {
                // The new right edge needs the old left one, so it is set first. At 96 DPI a
                // caption from 0 to 100 beside a picture 16 wide becomes 3 to 84.
                caption.right = caption.right - caption.left - p.width;
                caption.left = gap;
                pic.left = p.clientRight - p.width;
                pic.right += gap;
                CentreDown(pic, p.height);
            }
            break;
        default:
            break;
    }
    if (p.pushedLook && !p.checkMode)
        ::OffsetRect(&pic, shift, shift);
    return pic;
}

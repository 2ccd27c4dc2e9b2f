#include "controls/picture_button/picture_place.h"

namespace {

void CentreAcross(RECT& r, int width) { r.left += ((r.right - r.left) - width) / 2; }
void CentreDown(RECT& r, int height) { r.top += ((r.bottom - r.top) - height) / 2; }

}  // namespace

RECT PlacePictureRect(const PicturePlacement& p, const RECT& item, RECT& caption) {
    RECT pic = item;
    switch (p.align) {
        case PictureLeft:
            if (!p.captionPresent) {
                CentreAcross(pic, p.width);
            } else {
                pic.left += 3;
                caption.left += p.width + 3;
            }
            CentreDown(pic, p.height);
            break;
        case PictureAbove:
            CentreAcross(pic, p.width);
            if (!p.captionPresent) {
                CentreDown(pic, p.height);
            } else {
                pic.top = 0;
                pic.bottom -= 3;
                caption.top += p.height;
            }
            break;
        case PictureRight:
            if (!p.captionPresent) {
                CentreAcross(pic, p.width);
            } else {
                caption.right = caption.right - caption.left - p.width;
                caption.left = 3;
                pic.left = p.clientRight - p.width;
                pic.right += 3;
                CentreDown(pic, p.height);
            }
            break;
        default:
            break;
    }
    if (p.pushedLook && !p.checkMode)
        ::OffsetRect(&pic, 1, 1);
    return pic;
}

#include "controls/picture_button/picture_look.h"

int PictureFaceRow(bool hovering, bool pushed, bool focus) {
    if (hovering || pushed)
        return ColorRowIn;
    return focus ? ColorRowFocus : ColorRowOut;
}

namespace {

// A check box looks pressed while checked; a push button while its menu is open.
bool IsPushed(const PictureButtonState& s) {
    if (s.checkMode)
        return s.selected || s.checked;
    return s.selected || s.menuDropped;
}

PictureEdge EdgeOf(const PictureButtonState& s, bool pushed) {
    if (!s.flatLook)
        return pushed ? PictureEdge::ShadowFrame : PictureEdge::ThreeD;
    // The flat look shows its border only while pressed or under the pointer.
    return s.flatBorder && (pushed || s.hovering) ? PictureEdge::Flat : PictureEdge::None;
}

}  // namespace

PictureButtonLook ChoosePictureLook(const PictureButtonState& s) {
    PictureButtonLook look{};
    look.pushed = IsPushed(s);
    look.shifted = look.pushed && !s.checkMode;
    look.blackFrame = !s.flatLook && (s.focus || s.isDefault);
    look.parentFace = s.parentBackground;
    look.faceRow = PictureFaceRow(s.hovering, look.pushed, s.focus);
    look.edge = EdgeOf(s, look.pushed);
    look.captionRow = s.hovering || look.pushed ? ColorRowIn : ColorRowOut;
    look.focusMark = (!s.flatLook || s.flatFocusMark) && s.focus && !s.noFocusRect;
    return look;
}

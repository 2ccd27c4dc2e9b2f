// Where the picture of a picture button stands: a pure function of the item,
// the picture's size and the button's settings, kept apart so that it can be
// checked without a window.
#pragma once

#include "framework/platform.h"

// Where the picture stands relative to the caption; any other value leaves the
// picture at the item's top-left corner.
enum PictureAlign : unsigned char {
    PictureLeft = 0,
    PictureAbove = 1,
    PictureRight = 2,
};

struct PicturePlacement {
    unsigned char align;  // PictureAlign value
    bool captionPresent;
    bool pushedLook;
    bool checkMode;
    int width;  // the picture's size
    int height;
    int clientRight;  // right edge of the button's client rectangle
    // The DPI the button draws at: the gaps beside the caption and the
    // pressed look's shift are given at 96 DPI and scale with it.
    unsigned dpi = 96;
};

// The picture rectangle for item rectangle `item`; `caption` (the caption's
// rectangle) gives up the room the picture takes. Centring divides with
// truncation toward zero, so a picture wider than the item starts left of it.
RECT PlacePictureRect(const PicturePlacement& p, const RECT& item, RECT& caption);

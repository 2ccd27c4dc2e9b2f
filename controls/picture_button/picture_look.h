// How a picture button looks in one drawing pass: a pure function of the
// button's state, kept apart so that it can be checked as a table. The
// drawing pass works the look out first, then draws it layer by layer.
#pragma once

// The rows of the button's colour table.
enum PictureColorRow : int {
    ColorRowIn = 0,     // pointer over the button, or pressed
    ColorRowOut = 1,    // at rest
    ColorRowFocus = 2,  // at rest with the focus (the face only)
};

struct PictureButtonState {
    // The owner-draw request's state: ODS_SELECTED (the mouse or the space bar
    // holds the button down), ODS_FOCUS, ODS_NOFOCUSRECT.
    bool selected = false, focus = false, noFocusRect = false;
    // The button's modes and settings.
    bool checkMode = false, isDefault = false, flatLook = true, flatBorder = true, flatFocusMark = false,
         parentBackground = false;
    // What goes on: check state 1 (check-box mode), its drop-down menu open,
    // the pointer over it.
    bool checked = false, menuDropped = false, hovering = false;
};

// The edge drawn around the face.
enum class PictureEdge : unsigned char {
    None,
    Flat,         // PaintEdge: raised, sunken while pushed
    ShadowFrame,  // 3-D look pushed: a one-pixel frame in the shadow colour
    ThreeD,       // 3-D look at rest: the four lines of a raised edge
};

struct PictureButtonLook {
    bool pushed;      // the pressed look
    bool shifted;     // the picture and caption move one pixel right and down
    bool blackFrame;  // a black frame round the item, the face one pixel inside it
    bool parentFace;  // the parent's pixels are the face (else PaintFace fills it)
    int faceRow;      // the colour row PaintFace fills with
    PictureEdge edge;
    int captionRow;  // the colour row of an enabled caption
    bool focusMark;  // a focus rectangle three pixels inside the face
};

// The colour row of the face: In while hovering or pushed, else Focus with the
// focus, else Out.
int PictureFaceRow(bool hovering, bool pushed, bool focus);

PictureButtonLook ChoosePictureLook(const PictureButtonState& state);

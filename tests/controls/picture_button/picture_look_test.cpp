/*
 * Checks ChoosePictureLook, which turns a button's state into the set of drawing decisions for one
 * paint. A table pairs each state with the complete look expected for it, and one test loops over
 * the rows and compares field by field. No window or drawing surface is involved, since the
 * function gets everything from the state passed in. A new rule about the look is covered by
 * adding a row.
 */
#include "controls/picture_button/picture_look.h"

#include <gtest/gtest.h>

namespace {

using Edge = PictureEdge;
constexpr int In = ColorRowIn, Out = ColorRowOut, Focus = ColorRowFocus;

struct LookCase {
    const char* name;
    // Rows name just the fields they change, so the rest take the defaults of PictureButtonState.
    // Changing a default therefore changes what many rows test.
    PictureButtonState state;
    // Filled by position, so swapping two bool members of PictureButtonLook would still compile
    // and compare the wrong fields.
    PictureButtonLook look;  // pushed, shifted, blackFrame, parentFace, faceRow, edge, captionRow, focusMark
};

// The calculator's button: flat, no flat border.
constexpr PictureButtonState kCalculator{.flatBorder = false};
// A 3-D push button.
constexpr PictureButtonState k3D{.flatLook = false};

// clang-format off
const LookCase kCases[] = {
    {"calculator at rest",        kCalculator,                                         {false, false, false, false, Out,   Edge::None,        Out, false}},
    {"calculator pressed",        {.selected = true, .flatBorder = false},             {true,  true,  false, false, In,    Edge::None,        In,  false}},
    {"calculator hovered",        {.flatBorder = false, .hovering = true},             {false, false, false, false, In,    Edge::None,        In,  false}},
    {"calculator focused",        {.focus = true, .flatBorder = false},                {false, false, false, false, Focus, Edge::None,        Out, false}},
    {"flat at rest",              {},                                                  {false, false, false, false, Out,   Edge::None,        Out, false}},
    {"flat hovered",              {.hovering = true},                                  {false, false, false, false, In,    Edge::Flat,        In,  false}},
    {"flat pressed",              {.selected = true},                                  {true,  true,  false, false, In,    Edge::Flat,        In,  false}},
    {"flat, menu open",           {.menuDropped = true},                               {true,  true,  false, false, In,    Edge::Flat,        In,  false}},
    {"flat focused, mark asked",  {.focus = true, .flatFocusMark = true},              {false, false, false, false, Focus, Edge::None,        Out, true}},
    {"flat focused, no rect",     {.focus = true, .noFocusRect = true, .flatFocusMark = true},
                                                                                       {false, false, false, false, Focus, Edge::None,        Out, false}},
    {"parent background",         {.parentBackground = true},                          {false, false, false, true,  Out,   Edge::None,        Out, false}},
    {"3-D at rest",               k3D,                                                 {false, false, false, false, Out,   Edge::ThreeD,      Out, false}},
    {"3-D focused",               {.focus = true, .flatLook = false},                  {false, false, true,  false, Focus, Edge::ThreeD,      Out, true}},
    {"3-D default",               {.isDefault = true, .flatLook = false},              {false, false, true,  false, Out,   Edge::ThreeD,      Out, false}},
    {"3-D pressed",               {.selected = true, .flatLook = false},               {true,  true,  false, false, In,    Edge::ShadowFrame, In,  false}},
    {"3-D hovered keeps its edge",{.flatLook = false, .hovering = true},               {false, false, false, false, In,    Edge::ThreeD,      In,  false}},
    {"check box checked",         {.checkMode = true, .checked = true},                {true,  false, false, false, In,    Edge::Flat,        In,  false}},
    {"check box held down",       {.selected = true, .checkMode = true},               {true,  false, false, false, In,    Edge::Flat,        In,  false}},
    {"check box, menu open",      {.checkMode = true, .menuDropped = true},            {false, false, false, false, Out,   Edge::None,        Out, false}},
    {"push button checked",       {.checked = true},                                   {false, false, false, false, Out,   Edge::None,        Out, false}},
};
// clang-format on

TEST(PictureLook, FollowsTheStateOfTheButton) {
    for (const LookCase& c : kCases) {
        // The EXPECT checks below carry on after a failure, so the row name is what tells one
        // row's messages from another's.
        SCOPED_TRACE(c.name);
        const PictureButtonLook look = ChoosePictureLook(c.state);
        EXPECT_EQ(look.pushed, c.look.pushed);
        // Kept apart from pushed because check-box mode splits them: a held check box looks pushed
        // but its contents stay in place.
        EXPECT_EQ(look.shifted, c.look.shifted);
        // Expected in the 3-D focused and 3-D default rows, and in no flat row, focused or not.
        EXPECT_EQ(look.blackFrame, c.look.blackFrame);
        EXPECT_EQ(look.parentFace, c.look.parentFace);
        EXPECT_EQ(look.faceRow, c.look.faceRow);
        // Pressing a 3-D button swaps ThreeD for ShadowFrame, while hovering leaves it. A flat
        // button gains its edge on hover or press, unless flatBorder is off.
        EXPECT_EQ(look.edge, c.look.edge);
        // Independent of faceRow: with focus the face uses the Focus row while the caption stays
        // on Out.
        EXPECT_EQ(look.captionRow, c.look.captionRow);
        // A flat button needs flatFocusMark as well as focus, and noFocusRect overrides both. The
        // 3-D focused row gets the mark without asking.
        EXPECT_EQ(look.focusMark, c.look.focusMark);
    }
}

}  // namespace

// The picture button and the About box: the house drawn for the display's
// scale, and the box opened from the system menu or the button, over the
// calculator, closed back to it.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dpi.h"
#include "loancalc_version.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"
#include "window/loan_dlg.h"

namespace window_test {
namespace {

enum class Opener { SystemMenu, PictureButton };

enum class Closer { OkButton, EnterKey, EscapeKey, CloseBox };

// The messages are sent, not posted, so the button has handled the whole click when this returns.
void ClickAt(HWND wnd) {
    RECT rc{};
    ::GetClientRect(wnd, &rc);
    const LPARAM at = MAKELPARAM((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
    ::SendMessageW(wnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(wnd, WM_LBUTTONUP, 0, at);
}

// Either way returns only after the box has closed, so what is to happen inside the box must be
// handed to WhenShown before this call.
void Open(HWND dlg, Opener how) {
    if (how == Opener::SystemMenu) {
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    } else {
        ClickAt(::GetDlgItem(dlg, IDC_PICTURE_BUTTON));
    }
}

// The keys are aimed at the OK button and go through PostKey, because a dialog turns Enter and
// Escape into commands in its message loop, which a message sent straight to the button would pass
// by.
void Close(HWND about, Closer how) {
    const HWND ok = ::GetDlgItem(about, IDOK);
    switch (how) {
        case Closer::OkButton:
            ::SendMessageW(ok, BM_CLICK, 0, 0);
            break;
        case Closer::EnterKey:
            PostKey(ok, VK_RETURN);
            break;
        case Closer::EscapeKey:
            PostKey(ok, VK_ESCAPE);
            break;
        case Closer::CloseBox:
            ::PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

// Each case runs a calculator of its own. The callbacks only record what they see, and the
// expectations follow once the run is over, so a failed one cannot leave a box open.
TEST_F(CalculatorTest, AboutBoxOpensOverTheCalculatorAndClosesBackToIt) {
    struct Case {
        Opener open;
        Closer close;
    };
    // Six of the eight pairs: each opener and each closer occurs at least once, but Enter is not
    // tried from the system menu, nor the close box from the picture button.
    constexpr Case kCases[] = {
        {Opener::SystemMenu, Closer::OkButton},    {Opener::SystemMenu, Closer::EscapeKey},
        {Opener::SystemMenu, Closer::CloseBox},    {Opener::PictureButton, Closer::OkButton},
        {Opener::PictureButton, Closer::EnterKey}, {Opener::PictureButton, Closer::EscapeKey},
    };
    StoreInputs(kWorkedExample);
    for (const Case& c : kCases) {
        // The closer appears as its number in the enum, so "closer 2" is EscapeKey.
        const std::string label = std::string(c.open == Opener::SystemMenu ? "system menu" : "picture button") +
                                  ", closer " + std::to_string(static_cast<int>(c.close));
        bool opened = false;
        bool ownedByCalculator = false;
        bool calculatorDisabled = false;
        // Starts far outside the tolerance, so that a box that was never measured fails the
        // centring checks.
        POINT offCentre{-1000, -1000};  // the box's centre less the calculator's
        std::string version;
        bool closedBack = false;
        bool enabledAfter = false;
        Screen before, after;
        RunCalculator([&](HWND dlg) {
            // The edit is made before the box opens: it has to show in both looks at the
            // calculator and be the stored rate after the run.
            SetItemText(dlg, IDC_RATE, "5.5");
            before = Look(dlg);
            WhenShown(kAboutCaption, [&](HWND about) {
                opened = about != nullptr;
                // There is nothing to measure or close here; the values keep their failing
                // defaults and are reported after the run.
                if (!opened) {
                    return;
                }
                ownedByCalculator = ::GetWindow(about, GW_OWNER) == dlg;
                calculatorDisabled = !::IsWindowEnabled(dlg);
                RECT box{}, calculator{};
                ::GetWindowRect(about, &box);
                ::GetWindowRect(dlg, &calculator);
                // Left plus right is twice a centre, so half the difference of the sums is the
                // distance between centres. A box from 300 to 500 over a calculator from 200 to
                // 602 gives (800 - 802) / 2 = -1, within the one pixel allowed for rounding.
                offCentre = {(box.left + box.right - calculator.left - calculator.right) / 2,
                             (box.top + box.bottom - calculator.top - calculator.bottom) / 2};
                for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                    // rfind from position 0 can match only at the very start, which makes this a
                    // prefix test.
                    if (WindowText(child).rfind("房贷计算器", 0) == 0) {
                        version = WindowText(child);
                    }
                }
                Close(about, c.close);
            });
            Open(dlg, c.open);  // returns when the box has closed
            closedBack = FindThreadDialog(kAboutCaption) == nullptr;
            enabledAfter = ::IsWindowEnabled(dlg) != FALSE;
            after = Look(dlg);
        });
        EXPECT_TRUE(opened) << label;
        EXPECT_TRUE(ownedByCalculator) << label;
        EXPECT_TRUE(calculatorDisabled) << label;
        // Centred on the calculator, not at the top left of the screen.
        EXPECT_LE(std::abs(offCentre.x), 1) << label << ": " << offCentre.x;
        EXPECT_LE(std::abs(offCentre.y), 1) << label << ": " << offCentre.y;
        EXPECT_EQ(version, LOANCALC_ABOUT_TEXT) << label;
        EXPECT_TRUE(closedBack) << label;
        EXPECT_TRUE(enabledAfter) << label;
        EXPECT_TRUE(before == after) << label;
        EXPECT_EQ(Stored("d_lilv"), "5.5") << label;
    }
}

// The About box at this scale: its icons at the system's icon size and its
// texts whole.
TEST_F(CalculatorTest, AboutBoxShowsItsIconsAtTheSystemSizeAndItsTextsWhole) {
    StoreInputs(kWorkedExample);
    std::vector<SIZE> icons;
    int texts = 0;
    RunCalculator([&](HWND dlg) {
        WhenShown(kAboutCaption, [&](HWND about) {
            // A failed ASSERT leaves only this callback, not the test; the counts checked after
            // the run still fail then.
            ASSERT_NE(about, nullptr);
            for (HWND child = ::GetWindow(about, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                // A child that returns an icon is measured as an icon; the others go on to the
                // text check.
                const auto icon = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
                if (icon != nullptr) {
                    // GetIconInfo creates both bitmaps for the caller, hence the two deletes. An
                    // icon without a colour bitmap is measured by its mask.
                    ICONINFO info{};
                    ASSERT_TRUE(::GetIconInfo(icon, &info));
                    BITMAP bits{};
                    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
                    icons.push_back({bits.bmWidth, bits.bmHeight});
                    ::DeleteObject(info.hbmColor);
                    ::DeleteObject(info.hbmMask);
                    continue;
                }
                const std::string text = WindowText(child);
                if (text.empty())
                    continue;
                RECT client{};
                ::GetClientRect(child, &client);
                // A client rectangle starts at 0, so its right edge is the room the text has.
                EXPECT_LE(TextExtent(child, text).cx, client.right) << text;
                ++texts;
            }
            Close(about, Closer::OkButton);
        });
        Open(dlg, Opener::SystemMenu);
    });
    // The exact counts keep the test from passing when the loop found no children to measure.
    EXPECT_EQ(texts, 2);
    ASSERT_EQ(icons.size(), 2u);
    for (const SIZE& icon : icons) {
        EXPECT_EQ(icon.cx, ::GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(icon.cy, ::GetSystemMetrics(SM_CYICON));
    }
    // Both icons have an image of that very size: never stretched.
    {
        const HMODULE module = ::GetModuleHandleA(nullptr);
        for (const int id : {IDR_MAINFRAME, IDI_HOUSE_LARGE}) {
            // An icon is stored as a group, a directory of its images, and the images themselves
            // are separate resources. The group is found first, the directory names the image for
            // the wanted size, and the second lookup fetches that image.
            const HRSRC group = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14));
            ASSERT_NE(group, nullptr);
            auto* dir = static_cast<BYTE*>(::LockResource(::LoadResource(module, group)));
            const int size = ::GetSystemMetrics(SM_CXICON);
            // This picks the best fit, which need not be an exact one, so the width in the image's
            // own header is compared below.
            const int image = ::LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
            const HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(image), MAKEINTRESOURCEA(3));
            ASSERT_NE(found, nullptr);
            BITMAPINFOHEADER header{};
            // Only the width is of use for the comparison: the height in an icon image's header
            // counts the colour and the mask rows together, 64 for an icon of 32 x 32.
            std::memcpy(&header, ::LockResource(::LoadResource(module, found)), sizeof header);
            EXPECT_EQ(header.biWidth, size) << "icon " << id;
        }
    }
}

// The cases sit on both sides of each switch. 120 lies halfway between 96 and 144, and 168 halfway
// between 144 and 192; both still take the smaller picture, and one DPI more takes the larger. 72
// and 288 lie beyond the drawn scales and get the nearest end.
TEST(HousePicture, TheNearestDrawnScaleAndTheSmallerHalfway) {
    struct Case {
        UINT dpi;
        WORD id;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {72, IDB_HOUSE}, {96, IDB_HOUSE}, {119, IDB_HOUSE}, {120, IDB_HOUSE},
        {121, IDB_HOUSE_150}, {144, IDB_HOUSE_150}, {168, IDB_HOUSE_150},
        {169, IDB_HOUSE_200}, {192, IDB_HOUSE_200}, {288, IDB_HOUSE_200},
    };
    // clang-format on
    for (const Case& c : kCases) EXPECT_EQ(HousePictureForDpi(c.dpi), c.id) << c.dpi;
}

// The button shows the house drawn for its scale at that picture's own size
// (never stretched), centred, so the house fills the same share of the
// button at every scale.
TEST_F(CalculatorTest, TheHousePictureIsTheOneDrawnForTheScaleAndFillsTheSameShareOfItsButton) {
    RECT shown{}, client{};
    UINT dpi = 0;
    RunCalculator([&](HWND dlg) {
        dpi = AfxGetWindowDpi(dlg);
        const HWND button = ::GetDlgItem(dlg, IDC_PICTURE_BUTTON);
        ::GetClientRect(button, &client);
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Copied after the redraw with RDW_UPDATENOW, which has the button painted before the call
        // returns.
        const WindowCapture image(button);
        shown = InkBounds(image, image.At(0, 0));
    });
    SIZE picture{};
    // These bounds are relative to the picture, those in shown to the button, so their difference
    // is where the picture starts. A picture 40 wide in a button 100 wide has to start at (100 -
    // 40) / 2 = 30.
    const RECT house = HouseBounds(HousePictureForDpi(dpi), &picture);
    EXPECT_EQ(shown.right - shown.left, house.right - house.left);
    EXPECT_EQ(shown.bottom - shown.top, house.bottom - house.top);
    // The picture centred in the button.
    EXPECT_EQ(shown.left - house.left, (client.right - picture.cx) / 2);
    EXPECT_EQ(shown.top - house.top, (client.bottom - picture.cy) / 2);
    // The button grows with the dialog's font, the picture with the DPI: the
    // 100 % house in the button brought back to 100 % takes the same share.
    const RECT house100 = HouseBounds(IDB_HOUSE);
    // Shares of the button, not pixels, so that runs at different scales can be held against the
    // same 100 % house.
    const double across = double(shown.right - shown.left) / client.right;
    const double down = double(shown.bottom - shown.top) / client.bottom;
    // At 144 DPI a button 150 wide counts as 150 * 96 / 144 = 100. The tolerance of 0.05 leaves
    // room for a font, and with it a button, that does not grow exactly with the DPI.
    EXPECT_NEAR(across, (house100.right - house100.left) / (client.right * 96.0 / dpi), 0.05) << client.right;
    EXPECT_NEAR(down, (house100.bottom - house100.top) / (client.bottom * 96.0 / dpi), 0.05) << client.bottom;
}

}  // namespace
}  // namespace window_test

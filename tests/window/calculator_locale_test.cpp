// The calculator on every system locale (the suite runs again on an English
// and a Traditional Chinese system): the Chinese texts drawn as their
// characters, an input method's full-width digits taken as letters are.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "loancalc_version.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/window_test.h"

namespace window_test {
namespace {

// The shape a text leaves in an area: every pixel that is not the area's
// background, within the smallest rectangle holding them all.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> set;
    bool operator==(const Ink&) const = default;
};

COLORREF MostFrequent(const DibCanvas& image, const RECT& area) {
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ++counts[image.At(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

COLORREF Farthest(const DibCanvas& image, const RECT& area, COLORREF back) {
    COLORREF farthest = back;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (ColourDistance(image.At(x, y), back) > ColourDistance(farthest, back)) {
                farthest = image.At(x, y);
            }
        }
    }
    return farthest;
}

Ink InkIn(const DibCanvas& image, const RECT& area, COLORREF back) {
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (image.At(x, y) != back) {
                box = {std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                       std::max(box.bottom, LONG(y + 1))};
            }
        }
    }
    Ink ink;
    ink.width = std::max(0, int(box.right - box.left));
    ink.height = std::max(0, int(box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            ink.set.push_back(image.At(x, y) != back);
        }
    }
    return ink;
}

// What `area` of a control shows, against the GBK text drawn by DrawTextW in
// the control's font and colours, in a box of the same size.
struct DrawnText {
    Ink shown;
    Ink expected;
};

DrawnText CompareDrawn(HWND control, RECT area, const std::string& gbk, UINT format) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const WindowCapture image(control);
    const COLORREF back = MostFrequent(image, area);
    DibCanvas ref(area.right - area.left, area.bottom - area.top, back);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ old = ::SelectObject(ref.Dc(), font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(ref.Dc(), Farthest(image, area, back));
    ::SetBkMode(ref.Dc(), TRANSPARENT);
    RECT box{0, 0, ref.Width(), ref.Height()};
    ::DrawTextW(ref.Dc(), Wide936(gbk).c_str(), -1, &box, format);
    ::SelectObject(ref.Dc(), old);
    return {InkIn(image, area, back), InkIn(ref, RECT{0, 0, ref.Width(), ref.Height()}, back)};
}

// A static control's text as the static draws it.
DrawnText CompareStatic(HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    UINT format = DT_EXPANDTABS | DT_WORDBREAK;
    format |= (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT : (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : DT_LEFT;
    format |= (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : 0;
    RECT client{};
    ::GetClientRect(control, &client);
    return CompareDrawn(control, client, WindowText(control), format);
}

// The statics of a dialog that show a text with Chinese in it.
std::vector<HWND> ChineseStatics(HWND dlg) {
    std::vector<HWND> statics;
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        ::GetClassNameW(child, cls, 32);
        const std::string text = WindowText(child);
        const bool chinese = std::any_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) != 0; });
        const LONG type = ::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
        if (lstrcmpiW(cls, L"Static") == 0 && chinese && type <= SS_RIGHT && ::IsWindowVisible(child)) {
            statics.push_back(child);
        }
    }
    return statics;
}

// An input method's full-width digit reaches the edit as one UTF-16
// character (U+FF10..U+FF19) on every locale.
void TypeWide(HWND dlg, int id, wchar_t ch) {
    const HWND edit = ::GetDlgItem(dlg, id);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ::SendMessageW(edit, WM_CHAR, ch, 1);
}

// On every system locale the labels, the summary, the amounts, the headings
// and the About box show the Chinese characters themselves: what is on the
// screen is what DrawTextW makes of the texts in code page 936.
TEST_F(CalculatorTest, ChineseTextsAreDrawnAsTheirCharacters) {
    StoreInputs(kWorkedExample);
    std::vector<std::pair<std::string, DrawnText>> drawn;
    RunCalculator([&](HWND dlg) {
        for (HWND label : ChineseStatics(dlg)) {
            drawn.emplace_back(WindowText(label), CompareStatic(label));
        }
        // The payment box's face, left of its button.
        const HWND combo = ::GetDlgItem(dlg, IDC_COMBO_PAYMENT);
        RECT face{};
        ::GetClientRect(combo, &face);
        face.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        ::InflateRect(&face, -3, -3);
        const std::string amount = ComboEntries(dlg).at(0);
        drawn.emplace_back(amount, CompareDrawn(combo, face, amount, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
        // Each heading within its item's edges.
        const HWND list = ::GetDlgItem(dlg, IDC_COMPARE_LIST);
        const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
        const std::vector<std::string> headings = ListHeadings(list);
        for (size_t i = 0; i < headings.size(); ++i) {
            RECT item{};
            ::SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
            ::InflateRect(&item, -3, -3);
            drawn.emplace_back(headings[i], CompareDrawn(header, item, headings[i],
                                                         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP));
        }
        WhenShown(kAboutCaption, [&](HWND about) {
            if (about == nullptr) {
                return;
            }
            for (HWND label : ChineseStatics(about)) {
                drawn.emplace_back(WindowText(label), CompareStatic(label));
            }
            ::PostMessageW(about, WM_COMMAND, IDOK, 0);
        });
        ::SendMessageW(dlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    std::vector<std::string> texts;
    for (const auto& entry : drawn) {
        texts.push_back(entry.first);
    }
    for (const std::string& wanted : {std::string("房子价格"), kWorkedExampleSummary, std::string(" 2507.51 元"),
                                      std::string("月付(元)"), std::string(LOANCALC_ABOUT_TEXT)}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    }
    for (const auto& [text, d] : drawn) {
        EXPECT_GT(d.expected.width, 0) << text;
        EXPECT_TRUE(d.shown == d.expected) << text << ": shown " << d.shown.width << "x" << d.shown.height << ", drawn "
                                           << d.expected.width << "x" << d.expected.height;
    }
}

// The digit-only edits refuse it as they refuse a letter; the others keep it
// and store it in GBK, and the number read from the text ends before it, as
// before a letter: "1２" yuan a square metre prices 100 m2 at 100 yuan.
TEST_F(CalculatorTest, FullWidthDigitsAreRefusedOrKeptAsLettersAreOnEveryLocale) {
    struct Case {
        int id;
        const char* name;
        const char* kept;
    };
    constexpr Case kCases[] = {
        {IDC_DOWN_PAYMENT, "d_shoufu", "1"},
        {IDC_TERM, "d_nianxian", "1"},
        {IDC_RATE, "d_lilv", "1２"},
        {IDC_HOUSE_PRICE, "d_jiage", "1２"},
    };
    StoreInputs(kWorkedExample);
    std::string summary;
    RunCalculator([&](HWND dlg) {
        for (const Case& c : kCases) {
            SetItemText(dlg, c.id, "1");
            TypeWide(dlg, c.id, L'\xFF12');
            EXPECT_EQ(ItemText(dlg, c.id), c.kept) << c.name;
            EXPECT_EQ(Stored(c.name), c.kept) << c.name;
        }
        summary = ItemText(dlg, IDC_SUMMARY);
    });
    EXPECT_EQ(summary.rfind("房子总价:     100.00 元\n", 0), 0u) << summary;
}

}  // namespace
}  // namespace window_test

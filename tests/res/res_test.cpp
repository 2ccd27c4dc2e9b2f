// The calculator's resources as the program sees them once linked in.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "loancalc_version.h"
#include "res/resource.h"

namespace {

// Reads the calculator's resources back out of the running test program and compares them with
// expected values. Dialogs are checked twice: Reader decodes the raw template bytes into a
// Template for LoadTemplate, and DialogWindow then lets Windows build the real window, whose
// controls are measured. Reader also serves IconGroup; strings, bitmaps, the version block and the
// manifest go through the Windows calls for them. The narrow Chinese literals are compared as GBK
// bytes, hence the assertion: two characters of two bytes and a terminator make 5, where UTF-8
// would make 7.
static_assert(sizeof("关于") == 5, "texts must be compiled as GBK");

// A null name gives the module of the running executable, so the resources must be linked into the
// test program itself.
HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

// --- dialog templates ---------------------------------------------------------

struct Item {
    // Read as an unsigned 32-bit value and cast, so 0xFFFFFFFF in the template becomes the -1 that
    // unnamed controls are listed with.
    int id;
    std::wstring cls;   // a class name, or "#n" for a predefined class atom
    std::wstring text;  // a text, or "#n" for a resource ordinal
    DWORD style;
};

// The decoded header and items of one dialog. The defaults are what remains when the resource is
// missing or when the template carries no font.
struct Template {
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu, cls, caption;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::wstring face;
    std::vector<Item> items;
};

// A forward cursor over resource bytes. It has no notion of where the data ends, so the caller
// must read the fields in the exact order and number the format lays down; one read too few or too
// many shifts everything after it. It keeps a pointer into the resource and copies nothing up
// front.
class Reader {
public:
    explicit Reader(const BYTE* p) : m_p(p), m_start(p) {}
    WORD Word() {
        WORD v;
        // Copied rather than read through a WORD pointer, so m_p need not be aligned.
        std::memcpy(&v, m_p, 2);
        m_p += 2;
        return v;
    }
    DWORD Dword() { return Word() | DWORD(Word()) << 16; }
    short Short() { return short(Word()); }
    BYTE Byte() { return *m_p++; }
    // Reads up to and including the zero word, so an empty text still consumes two bytes and the
    // cursor stands on the next field.
    std::wstring Text() {
        std::wstring s;
        for (WORD c; (c = Word()) != 0;) {
            s += wchar_t(c);
        }
        return s;
    }
    // Handles the format's three cases: 0xFFFF followed by an ordinal, a text, or a single zero
    // word for nothing. The words FFFF 0080 give "#128"; a lone zero word falls through to Text()
    // and gives an empty string.
    std::wstring TextOrOrdinal() {
        WORD first;
        // Peeks without moving the cursor, because in the text case this word is already the first
        // character and Text() has to read it.
        std::memcpy(&first, m_p, 2);
        if (first == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return Text();
    }
    // Counted from the start of the resource, not from the address. At offset 26 the remainder is
    // 2 and the cursor moves 2 to 28; at 28 the outer % 4 turns a step of 4 into 0.
    void AlignDword() { m_p += (4 - (m_p - m_start) % 4) % 4; }
    void Skip(size_t n) { m_p += n; }

private:
    const BYTE* m_p;
    const BYTE* m_start;
};

// Walks an extended dialog template from front to back. A missing resource is recorded as a
// failure and yields an empty Template, so the caller carries on and its later comparisons fail
// too instead of crashing.
Template LoadTemplate(int id) {
    Template t;
    HRSRC res = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    EXPECT_NE(res, nullptr) << "dialog " << id;
    if (!res) {
        return t;
    }
    Reader r(static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), res))));
    // These checks also move the cursor past the two words, so they cannot be dropped without
    // putting a plain read in their place.
    EXPECT_EQ(r.Word(), 1);       // version
    EXPECT_EQ(r.Word(), 0xFFFF);  // extended template
    r.Dword();                    // help id
    t.exStyle = r.Dword();
    t.style = r.Dword();
    const WORD count = r.Word();
    // The comma operator fixes the order of the reads from left to right, which the format needs:
    // x, y, width, height.
    t.x = r.Short(), t.y = r.Short(), t.cx = r.Short(), t.cy = r.Short();
    t.menu = r.TextOrOrdinal();
    t.cls = r.TextOrOrdinal();
    t.caption = r.Text();
    // The font fields are present just when this style bit is set. Reading them without it would
    // consume the start of the first item.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        t.weight = r.Word();
        t.italic = r.Byte();
        t.charset = r.Byte();
        t.face = r.Text();
    }
    for (WORD i = 0; i < count; ++i) {
        // Items begin on a 4-byte boundary, while the texts and creation data before them can end
        // anywhere, so the cursor is aligned before an item and not after the last one.
        r.AlignDword();
        Item item;
        r.Dword();  // help id
        EXPECT_EQ(r.Dword(), 0u) << "extended style of item " << i;
        item.style = r.Dword();
        // Four 16-bit values, x, y, width and height, so 8 bytes are passed over.
        r.Skip(4 * sizeof(short));  // its place: checked on the dialog as a window
        item.id = int(r.Dword());
        item.cls = r.TextOrOrdinal();
        item.text = r.TextOrOrdinal();
        // The inner read takes the byte count and moves past it before the skip happens; a count
        // of 0 skips nothing more.
        r.Skip(r.Word());  // creation data
        t.items.push_back(item);
    }
    return t;
}

// A predefined class may be stored as its atom or as its name; either creates the same control.
std::wstring ClassName(const std::wstring& cls) {
    // The order is that of the predefined atoms, because the index is added to 0x80: "#133" is
    // 0x80 + 5 and so becomes ComboBox. Reordering the table would silently map atoms to wrong
    // names.
    const wchar_t* kAtoms[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    for (int i = 0; i < 6; ++i) {
        if (cls == L"#" + std::to_wstring(0x80 + i)) {
            return kAtoms[i];
        }
    }
    // A class without an atom here, such as SysListView32, is passed through under its own name.
    return cls;
}

// Both sides are normalised first, so "#129" equals "EDIT"; letter case is ignored because Windows
// ignores it in class names.
bool SameClass(const std::wstring& a, const std::wstring& b) {
    return ::lstrcmpiW(ClassName(a).c_str(), ClassName(b).c_str()) == 0;
}

// In the form TextOrOrdinal() produces, with the atom in decimal: 128 is 0x80.
const std::wstring kButton = L"#128", kEdit = L"#129", kStatic = L"#130", kCombo = L"#133";
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEditStyle = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// SS_CENTERIMAGE centres the text vertically, so a label given the same height as its edit box
// reads level with it.
constexpr DWORD kRightLabel = kChild | SS_RIGHT | SS_CENTERIMAGE | WS_GROUP;
constexpr DWORD kLeftLabel = kChild | SS_LEFT | SS_CENTERIMAGE | WS_GROUP;

// What a control is, as far as its behaviour goes: where it stands is checked
// on the dialog as a window, by how the controls stand to each other.
struct Control {
    int id;
    std::wstring cls;
    std::wstring text;
    DWORD style;
};

// Compares by position, so the order of the items is checked along with their contents.
void ExpectControls(const Template& t, const std::vector<Control>& expected) {
    // Stops this helper on a different count, which keeps the loop from indexing past the shorter
    // list. It leaves the helper alone, and the calling test goes on.
    ASSERT_EQ(t.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Item& got = t.items[i];
        const Control& want = expected[i];
        SCOPED_TRACE("item " + std::to_string(i) + ", id " + std::to_string(want.id));
        EXPECT_EQ(got.id, want.id);
        EXPECT_TRUE(SameClass(got.cls, want.cls));
        EXPECT_EQ(got.text, want.text);
        // Compared as a whole, so an extra style bit fails just as a missing one does; the values
        // are shown in hex to make the differing bit easy to find.
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " != " << want.style;
    }
}

// Checks what the dialogs have in common; callers pass what differs. DS_SETFONT is added here and
// must not be left out of a template, since without it the font fields would not be read and would
// stay 0.
void ExpectFrame(const Template& t, DWORD style, DWORD exStyle, const wchar_t* caption) {
    // At (0, 0): placed by the window itself, not by the template.
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_GT(t.cx, 0);
    EXPECT_GT(t.cy, 0);
    EXPECT_EQ(t.style, style | DS_SETFONT) << std::hex << t.style;
    EXPECT_EQ(t.exStyle, exStyle);
    EXPECT_EQ(t.menu, L"");
    EXPECT_EQ(t.cls, L"");
    EXPECT_EQ(t.caption, caption);
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, DEFAULT_CHARSET);
    EXPECT_EQ(t.face, L"宋体");
}

// A control added to the dialog must be added here at the same position. OK and Cancel are listed
// with WS_CHILD in place of kChild because they are hidden. The first radio button carries
// WS_GROUP and the second does not, which puts the two in one group; the next WS_GROUP, on the
// first label, ends it.
TEST(CalculatorDialogTemplate, HasTheControlsOfTheCalculator) {
    const Template t = LoadTemplate(IDD_LOANCALC_DIALOG);
    ExpectFrame(t, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | WS_VISIBLE,
                WS_EX_APPWINDOW, L"房 贷 计 算 器");
    // In template order, which is the tab order.
    // clang-format off
    ExpectControls(t, {
        {IDC_HOUSE_PRICE,       kEdit,   L"",             kEditStyle},
        {IDC_HOUSE_AREA,        kEdit,   L"",             kEditStyle},
        {IDC_BASEMENT_PRICE,    kEdit,   L"",             kEditStyle},
        {IDC_BASEMENT_AREA,     kEdit,   L"",             kEditStyle},
        {IDC_CHECK_BASEMENT,    kButton, L"地下室可贷款", kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
        {IDC_DOWN_PAYMENT,      kEdit,   L"",             kEditStyle | ES_NUMBER},
        {IDC_RATE,              kEdit,   L"",             kEditStyle},
        {IDC_TERM,              kEdit,   L"",             kEditStyle | ES_NUMBER},
        {IDC_RADIO_INSTALLMENT, kButton, L"等额本息 还款", kChild | BS_AUTORADIOBUTTON | WS_GROUP},
        {IDC_RADIO_PRINCIPAL,   kButton, L"等额本金 还款", kChild | BS_AUTORADIOBUTTON},
        {IDC_COMBO_PAYMENT,     kCombo,  L"",             kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
        {IDOK,                  kButton, L"确定",         WS_CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDCANCEL,              kButton, L"取消",         WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP},
        {-1,                    kStatic, L"房子价格",     kRightLabel},
        {-1,                    kStatic, L"房子面积",     kRightLabel},
        {-1,                    kStatic, L"元/m2",        kLeftLabel},
        {-1,                    kStatic, L"m2",           kLeftLabel},
        {-1,                    kStatic, L"首    付",     kRightLabel},
        {-1,                    kStatic, L"% ",           kLeftLabel},
        {-1,                    kStatic, L"贷款利率",     kRightLabel},
        {-1,                    kStatic, L"% /年",        kLeftLabel},
        {-1,                    kStatic, L"贷款年限",     kRightLabel},
        {-1,                    kStatic, L"年",           kLeftLabel},
        {IDC_SUMMARY,           kStatic, L"",             kChild | SS_LEFT | WS_GROUP},
        {-1,                    kButton, L"对比栏",       kChild | BS_GROUPBOX},
        {IDC_COMPARE_LIST,      L"SysListView32", L"",    kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP},
        {IDC_PICTURE_BUTTON,    kButton, L"",             kChild | BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP},
        {-1,                    kStatic, L"地下室价格",   kRightLabel},
        {-1,                    kStatic, L"地下室面积",   kRightLabel},
        {-1,                    kStatic, L"元/m2",        kLeftLabel},
        {-1,                    kStatic, L"平米",         kLeftLabel},
        {-1,                    kButton, L"计算结果",     kChild | BS_GROUPBOX},
        {-1,                    kStatic, L"月还款:",      kRightLabel},
    });
    // clang-format on
}

// The icons are static controls whose text is a resource ordinal, so the expected text is "#" and
// the number, as TextOrOrdinal() writes it.
TEST(AboutBoxTemplate, HasTheVersionLineAndBothIcons) {
    const Template t = LoadTemplate(IDD_ABOUTBOX);
    ExpectFrame(t, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, L"关于 房贷计算器");
    // clang-format off
    ExpectControls(t, {
        {-1,   kStatic, L"#" + std::to_wstring(IDR_MAINFRAME),   kChild | SS_ICON},
        {-1,   kStatic, L"" LOANCALC_ABOUT_TEXT,                 kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},
        {IDOK, kButton, L"确定",                                 kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
        {-1,   kStatic, L"#" + std::to_wstring(IDI_HOUSE_LARGE), kChild | SS_ICON},
    });
    // clang-format on
}

// --- the dialogs as windows -----------------------------------------------------

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Owns one modeless dialog for the length of a scope. Creation can fail without an exception, so a
// test must check get() against null before using it.
class DialogWindow {
public:
    explicit DialogWindow(int id) {
        // The list view class has to be registered before the dialog is created: Windows gives no
        // dialog at all when the class of one of its controls is unknown.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        // The dialog procedure handles nothing, so the controls keep the state the template gave
        // them, with no program code filling them in.
        m_hWnd = ::CreateDialogParamA(Module(), MAKEINTRESOURCEA(id), nullptr, IgnoreMessages, 0);
    }
    ~DialogWindow() {
        // Null when the dialog could not be created; there is nothing to destroy then.
        if (m_hWnd) {
            ::DestroyWindow(m_hWnd);
        }
    }
    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// In GBK, converted with code page 936 from what the window holds.
std::string TextOf(HWND wnd) {
    wchar_t wide[256] = {};
    // At most 255 units are fetched, leaving room for the terminator; a longer text is cut.
    const int units = ::GetWindowTextW(wnd, wide, 256);
    // Large enough for the worst case: 255 units at two GBK bytes are 510, and 511 are offered.
    // For an empty text nothing is converted and the zeroed buffer gives "".
    char buffer[512] = {};
    ::WideCharToMultiByte(936, 0, wide, units, buffer, sizeof(buffer) - 1, nullptr, nullptr);
    return buffer;
}

TEST(CalculatorDialogWindow, OpensWithItsControlsAndGbkTexts) {
    DialogWindow dlg(IDD_LOANCALC_DIALOG);
    ASSERT_NE(dlg.get(), nullptr);
    EXPECT_EQ(TextOf(dlg.get()), "房 贷 计 算 器");
    struct Case {
        int id;
        const char* cls;
        const char* text;
    };
    constexpr Case kControls[] = {
        {IDC_HOUSE_PRICE, "Edit", ""},
        {IDC_HOUSE_AREA, "Edit", ""},
        {IDC_BASEMENT_PRICE, "Edit", ""},
        {IDC_BASEMENT_AREA, "Edit", ""},
        {IDC_CHECK_BASEMENT, "Button", "地下室可贷款"},
        {IDC_DOWN_PAYMENT, "Edit", ""},
        {IDC_RATE, "Edit", ""},
        {IDC_TERM, "Edit", ""},
        {IDC_RADIO_INSTALLMENT, "Button", "等额本息 还款"},
        {IDC_RADIO_PRINCIPAL, "Button", "等额本金 还款"},
        {IDC_COMBO_PAYMENT, "ComboBox", ""},
        {IDOK, "Button", "确定"},
        {IDCANCEL, "Button", "取消"},
        {IDC_SUMMARY, "Static", ""},
        {IDC_COMPARE_LIST, "SysListView32", ""},
        {IDC_PICTURE_BUTTON, "Button", ""},
    };
    for (const Case& c : kControls) {
        HWND item = ::GetDlgItem(dlg.get(), c.id);
        // Stops at the first missing control, since the calls below need a valid window.
        ASSERT_NE(item, nullptr) << c.id;
        char cls[64] = {};
        ::GetClassNameA(item, cls, sizeof(cls));
        EXPECT_STRCASEEQ(cls, c.cls) << c.id;
        EXPECT_EQ(TextOf(item), c.text) << c.id;
    }
    // IsWindowVisible also says no when the parent is hidden. The check tells something about the
    // button itself because the calculator's template has WS_VISIBLE.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg.get(), IDOK)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg.get(), IDCANCEL)));

    // Tab goes through the visible tab stops in template order and wraps.
    const int kTabOrder[] = {IDC_HOUSE_PRICE,    IDC_HOUSE_AREA,   IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA,
                             IDC_CHECK_BASEMENT, IDC_DOWN_PAYMENT, IDC_RATE,           IDC_TERM,
                             IDC_COMBO_PAYMENT,  IDC_COMPARE_LIST, IDC_PICTURE_BUTTON};
    // Starts at the first stop by hand. The radio buttons are not in the list because their
    // templates have no WS_TABSTOP, and the hidden OK and Cancel are passed over.
    HWND at = ::GetDlgItem(dlg.get(), kTabOrder[0]);
    // Runs one step beyond the last index to test the wrap: with 11 stops, the 11th tab is
    // compared with entry 11 % 11 = 0, the house price.
    for (size_t i = 1; i <= std::size(kTabOrder); ++i) {
        at = ::GetNextDlgTabItem(dlg.get(), at, FALSE);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(at), kTabOrder[i % std::size(kTabOrder)]) << "after tab " << i;
    }
}

// The calculator's controls as they stand on the dialog, in its client
// coordinates (a combo box at its closed height).
struct Placed {
    int id;
    std::string text;
    RECT rect;
    bool groupBox;
};

// Collects the direct children that have the visible style, with their rectangles in client
// coordinates. Hidden buttons are left out so that they don't count as covering something.
std::vector<Placed> VisibleControls(HWND dlg) {
    std::vector<Placed> controls;
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The control's own style bit is tested, which does not depend on whether the dialog
        // itself is showing.
        const DWORD style = DWORD(::GetWindowLongW(child, GWL_STYLE));
        if (!(style & WS_VISIBLE))
            continue;
        // Filled in screen coordinates, then mapped to the dialog's client area as two points, the
        // top left and bottom right corners.
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
        wchar_t cls[32] = {};
        ::GetClassNameW(child, cls, 32);
        // The button type is a number in the low bits, not a set of flags, so it must be masked
        // and compared whole. The class is tested first because the same bits mean other things in
        // other classes.
        const bool groupBox = ::lstrcmpiW(cls, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        controls.push_back({::GetDlgCtrlID(child), TextOf(child), r, groupBox});
    }
    return controls;
}

// The control with `id` (and, for the unnamed ones, `text`); it must be there.
RECT Find(const std::vector<Placed>& controls, int id, const char* text = nullptr) {
    for (const Placed& c : controls) {
        if (c.id == id && (text == nullptr || c.text == text))
            return c.rect;
    }
    ADD_FAILURE() << "no control " << id << " " << (text ? text : "");
    return RECT{};
}

// The label `text` on the row of `box`: as high as the box and level with it.
const Placed* LabelOnRow(const std::vector<Placed>& controls, const char* text, const RECT& box) {
    for (const Placed& c : controls) {
        if (c.text == text && c.rect.top == box.top && c.rect.bottom == box.bottom)
            return &c;
    }
    return nullptr;
}

// Shared edges count as inside.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(CalculatorDialogWindow, ControlsStandApartInTheirRowsAndGroups) {
    DialogWindow dlg(IDD_LOANCALC_DIALOG);
    ASSERT_NE(dlg.get(), nullptr);
    const std::vector<Placed> controls = VisibleControls(dlg.get());
    // Keeps the loops below from passing on an empty or nearly empty list. The template has 33
    // items, two of them hidden, which leaves 31.
    ASSERT_GT(controls.size(), 20u);
    RECT client{};
    ::GetClientRect(dlg.get(), &client);

    // Every control on the dialog; none covers another, and a group box holds
    // a control wholly or not at all.
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(Inside(a.rect, client)) << a.id << " " << a.text;
        // Starting at i + 1 visits a pair once and doesn't compare a control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            RECT common{};
            // Controls that merely touch have an empty intersection and pass: one ending at x =
            // 100 and another starting at 100 share no pixel.
            if (!::IntersectRect(&common, &a.rect, &b.rect))
                continue;
            // Asked both ways round, since either of the two may be the group box.
            const bool nested = (a.groupBox && Inside(b.rect, a.rect)) || (b.groupBox && Inside(a.rect, b.rect));
            EXPECT_TRUE(nested) << a.id << " " << a.text << " and " << b.id << " " << b.text;
        }
    }

    // Each input box in one row with its name on the left and its unit on the right.
    struct Row {
        int edit;
        const char* name;
        const char* unit;
    };
    // clang-format off
    constexpr Row kRows[] = {
        {IDC_HOUSE_PRICE,    "房子价格",   "元/m2"},
        {IDC_HOUSE_AREA,     "房子面积",   "m2"},
        {IDC_BASEMENT_PRICE, "地下室价格", "元/m2"},
        {IDC_BASEMENT_AREA,  "地下室面积", "平米"},
        {IDC_DOWN_PAYMENT,   "首    付",   "% "},
        {IDC_RATE,           "贷款利率",   "% /年"},
        {IDC_TERM,           "贷款年限",   "年"},
    };
    // clang-format on
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // If the box is missing this is an empty rectangle; no label is then expected to match it,
        // and the assertions below end the test before a null pointer is used.
        const RECT edit = Find(controls, row.edit);
        const Placed* name = LabelOnRow(controls, row.name, edit);
        const Placed* unit = LabelOnRow(controls, row.unit, edit);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(unit, nullptr);
        // Equal edges are allowed: a label may end exactly where its box begins.
        EXPECT_LE(name->rect.right, edit.left);
        EXPECT_GE(unit->rect.left, edit.right);
    }
    // The rows one below the other, in the order of the tab stops.
    for (size_t i = 1; i < std::size(kRows); ++i) {
        // Strictly below, comparing neighbours in kRows; that table therefore has to stay in tab
        // order.
        EXPECT_LT(Find(controls, kRows[i - 1].edit).top, Find(controls, kRows[i].edit).top) << i;
    }
    // The payment box level with its name, on its right.
    const RECT payment = Find(controls, IDC_COMBO_PAYMENT);
    const RECT paymentName = Find(controls, -1, "月还款:");
    EXPECT_LE(paymentName.right, payment.left);
    // Just the tops are compared, because the closed height of a combo box need not be the height
    // given to its label.
    EXPECT_EQ(paymentName.top, payment.top);

    // The results and the payment box in their group, the table in its own.
    const RECT results = Find(controls, -1, "计算结果");
    for (const RECT& inside : {Find(controls, IDC_SUMMARY), payment, paymentName}) {
        EXPECT_TRUE(Inside(inside, results));
    }
    EXPECT_TRUE(Inside(Find(controls, IDC_COMPARE_LIST), Find(controls, -1, "对比栏")));
}

TEST(AboutBoxWindow, ShowsTheVersionAndBothIcons) {
    DialogWindow dlg(IDD_ABOUTBOX);
    ASSERT_NE(dlg.get(), nullptr);
    EXPECT_EQ(TextOf(dlg.get()), "关于 房贷计算器");
    EXPECT_EQ(TextOf(::GetDlgItem(dlg.get(), IDOK)), "确定");
    std::vector<std::string> texts;
    int icons = 0;
    for (HWND child = ::GetWindow(dlg.get(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The low style bits give the kind of a static control but mean something else on a
        // button, so OK is excluded by its id.
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ::GetDlgCtrlID(child) != IDOK) {
            // The comparison adds 1 when the static control really holds an icon, so an icon that
            // failed to load lowers the count.
            icons += ::SendMessageA(child, STM_GETICON, 0, 0) != 0;
        } else {
            texts.push_back(TextOf(child));
        }
    }
    EXPECT_EQ(icons, 2);
    // The children come in template order, hence the version line before the button.
    EXPECT_EQ(texts, (std::vector<std::string>{LOANCALC_ABOUT_TEXT, "确定"}));
}

// --- strings ----------------------------------------------------------------------

TEST(StringTable, AboutEntryReadsBackAsGbkAndUnicode) {
    // LoadStringA converts the stored Unicode text to the system's ANSI code page, so the narrow
    // comparisons below hold just under 936. The test ends here on another code page.
    ASSERT_EQ(::GetACP(), 936u) << "the tests run with the Chinese ANSI code page";
    char text[128] = {};
    ASSERT_GT(::LoadStringA(Module(), IDS_ABOUTBOX, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "关于 Tovarin(&A)...");
    // The same text as raw bytes, two for each Chinese character, which holds whatever encoding
    // the compiler used for the literal above.
    EXPECT_STREQ(text, "\xB9\xD8\xD3\xDA Tovarin(&A)...");
    wchar_t wide[128] = {};
    ASSERT_GT(::LoadStringW(Module(), IDS_ABOUTBOX, wide, 128), 0);
    EXPECT_STREQ(wide, L"关于 Tovarin(&A)...");
}

// --- pictures ----------------------------------------------------------------------

// Checks bitmap `id`: its size, 24 bits, white only as background; returns
// the share of its pixels that are the house.
double HouseShare(int id, int width, int height) {
    // LR_CREATEDIBSECTION keeps the bitmap's own colour depth and makes its bits readable in
    // memory; without it the depth would follow the display.
    HBITMAP bmp =
        static_cast<HBITMAP>(::LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    EXPECT_NE(bmp, nullptr);
    if (bmp == nullptr)
        return 0;
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION just for a bitmap of that kind, so the returned size
    // confirms that dsBm.bmBits can be used below.
    EXPECT_EQ(::GetObjectA(bmp, sizeof(dib), &dib), int(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmWidth, width);
    EXPECT_EQ(dib.dsBm.bmHeight, height);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
    // Every pure white pixel is background: reachable from the border through
    // white alone. The house itself never uses the transparent colour.
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight;
    auto pixel = [&](int x, int y) {
        // Rows are stored bottom up and padded to 4 bytes. At 115 pixels a row is 345 bytes padded
        // to 348, and y = 0 of 118 rows is found at row 117.
        const BYTE* row = static_cast<const BYTE*>(dib.dsBm.bmBits) + (h - 1 - y) * dib.dsBm.bmWidthBytes;
        // The three bytes of a pixel are stored as blue, green, red.
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    };
    std::vector<char> seen(w * h, 0);
    // An explicit stack instead of recursion, which could go as deep as the picture has pixels.
    // The border pixels are the seeds; corners go in twice, which `seen` makes harmless.
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < w; ++x) {
        todo.push_back({x, 0});
        todo.push_back({x, h - 1});
    }
    for (int y = 0; y < h; ++y) {
        todo.push_back({0, y});
        todo.push_back({w - 1, y});
    }
    while (!todo.empty()) {
        // A copy, not a reference, because the entry is removed on the next line.
        auto [x, y] = todo.back();
        todo.pop_back();
        // The bounds come first: the tests after them index `seen` and the pixel data, and
        // neighbours are pushed without a check.
        if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || pixel(x, y) != RGB(255, 255, 255)) {
            continue;
        }
        seen[y * w + x] = 1;
        // Four neighbours and no diagonals, so white joined to the background by a corner alone
        // counts as enclosed.
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    int white = 0, house = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            white += pixel(x, y) == RGB(255, 255, 255);
            house += pixel(x, y) != RGB(255, 255, 255);
        }
    }
    int background = 0;
    for (char s : seen) {
        // The entries are 0 or 1, so their sum is the number of pixels reached.
        background += s;
    }
    // The fill enters white pixels alone, so the background cannot exceed the white; any shortfall
    // is white the fill could not reach.
    EXPECT_EQ(background, white) << "white pixels enclosed by the house";
    EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255));
    // For the smallest picture 115 * 118 = 13570 pixels, so more than 4523 must be house.
    EXPECT_GT(house, w * h / 3) << "the picture is mostly empty";
    ::DeleteObject(bmp);
    return double(house) / (w * h);
}

// The house at 100 %, 150 % and 200 %: each its own drawing at the scaled
// size, rounded as Windows rounds, on transparent white, the house taking the
// same share of it.
TEST(HouseBitmap, IsDrawnAtEachScaleIn24BitsOnTransparentWhite) {
    struct Case {
        int id, width, height;
    };
    // 115 * 1.5 = 172.5 is rounded up to 173, and 118 * 1.5 is exactly 177. IDB_HOUSE has to come
    // first, since its share is what the others are measured against.
    constexpr Case kCases[] = {{IDB_HOUSE, 115, 118}, {IDB_HOUSE_150, 173, 177}, {IDB_HOUSE_200, 230, 236}};
    double share100 = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const double share = HouseShare(c.id, c.width, c.height);
        if (c.id == IDB_HOUSE)
            share100 = share;
        // The tolerance is absolute: with a share of 0.60 at 100 %, the others may lie from 0.58
        // to 0.62. The first case is compared with itself.
        EXPECT_NEAR(share, share100, 0.02);
    }
}

// One directory entry as stored. Width, height and colour count are single bytes there, so 256
// appears as 0.
struct IconEntry {
    int width, height, colours, bits;
};

// Reads the directory, not the images: three header words, then 14 bytes for an entry. The unused
// fields are still read to keep the cursor in step. A missing group is a recorded failure and an
// empty list.
std::vector<IconEntry> IconGroup(int id) {
    std::vector<IconEntry> entries;
    HRSRC res = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
    EXPECT_NE(res, nullptr) << id;
    if (!res) {
        return entries;
    }
    Reader r(static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), res))));
    r.Word();
    EXPECT_EQ(r.Word(), 1);  // icons
    // The count is read once, as the loop starts; the entries follow it directly.
    for (WORD n = r.Word(); n > 0; --n) {
        IconEntry e;
        e.width = r.Byte();
        e.height = r.Byte();
        e.colours = r.Byte();
        r.Byte();
        r.Word();  // planes
        e.bits = r.Word();
        r.Dword();  // size
        r.Word();   // icon id
        entries.push_back(e);
    }
    return entries;
}

TEST(Icons, GroupsHoldTheSizesAndColourDepths) {
    const std::vector<IconEntry> app = IconGroup(IDR_MAINFRAME);
    // Fatal, because the checks below index up to app[7].
    ASSERT_EQ(app.size(), 8u);
    EXPECT_EQ(app[0].width, 32);
    EXPECT_EQ(app[0].height, 32);
    EXPECT_EQ(app[0].colours, 16);
    EXPECT_EQ(app[0].bits, 4);
    EXPECT_EQ(app[1].width, 16);
    EXPECT_EQ(app[1].height, 16);
    EXPECT_EQ(app[1].colours, 16);
    EXPECT_EQ(app[1].bits, 4);
    // The sizes asked for above 100 %, in full colour.
    constexpr int kLarger[] = {20, 24, 40, 48, 64, 256};
    for (size_t i = 0; i < std::size(kLarger); ++i) {
        // A directory entry's byte holds 256 as 0.
        EXPECT_EQ(app[2 + i].width, kLarger[i] % 256);
        EXPECT_EQ(app[2 + i].height, kLarger[i] % 256);
        EXPECT_EQ(app[2 + i].bits, 32);
    }

    // 256 colours at 100 % and 150 %, full colour at 200 %.
    constexpr IconEntry kLarge[] = {{32, 32, 0, 8}, {48, 48, 0, 8}, {64, 64, 0, 32}};
    const std::vector<IconEntry> large = IconGroup(IDI_HOUSE_LARGE);
    ASSERT_EQ(large.size(), std::size(kLarge));
    for (size_t i = 0; i < std::size(kLarge); ++i) {
        EXPECT_EQ(large[i].width, kLarge[i].width);
        EXPECT_EQ(large[i].height, kLarge[i].height);
        EXPECT_EQ(large[i].bits, kLarge[i].bits);
    }
}

TEST(Icons, LoadAtEachSizeWithTransparentCorners) {
    struct Case {
        int id, size;
    };
    constexpr Case kCases[] = {{IDR_MAINFRAME, 32},   {IDR_MAINFRAME, 16},   {IDR_MAINFRAME, 24},
                               {IDR_MAINFRAME, 48},   {IDR_MAINFRAME, 64},   {IDR_MAINFRAME, 256},
                               {IDI_HOUSE_LARGE, 32}, {IDI_HOUSE_LARGE, 48}, {IDI_HOUSE_LARGE, 64}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("icon " + std::to_string(c.id) + " at " + std::to_string(c.size));
        // LoadImage scales the nearest image when the wanted size is absent, so the size checks
        // here don't prove that the size is stored; EachRequestedSizeHasItsOwnImage covers that.
        // Loaded without LR_SHARED, the icon is this test's to destroy.
        HICON icon = static_cast<HICON>(::LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_ICON, c.size, c.size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info = {};
        // Hands out new copies of the two bitmaps, which the caller has to delete separately from
        // the icon.
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP colour = {}, mask = {};
        ASSERT_TRUE(::GetObjectA(info.hbmColor, sizeof(colour), &colour));
        ASSERT_TRUE(::GetObjectA(info.hbmMask, sizeof(mask), &mask));
        EXPECT_EQ(colour.bmWidth, c.size);
        EXPECT_EQ(colour.bmHeight, c.size);
        EXPECT_EQ(mask.bmWidth, c.size);

        // The mask leaves the corners to the background and covers the middle.
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The previous bitmap is kept to be selected back before the clean-up, as a bitmap still
        // selected into a device context cannot be deleted.
        HGDIOBJ old = ::SelectObject(dc, info.hbmMask);
        // In the mask white keeps the background and black lets the icon through.
        EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(::GetPixel(dc, c.size - 1, 0), RGB(255, 255, 255));
        EXPECT_EQ(::GetPixel(dc, c.size / 2, c.size / 2), RGB(0, 0, 0));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
}

// Follows the system's own lookup by hand: group directory, best image id, then that image's
// header. No scaling takes place, so the size and depth found are those stored.
TEST(Icons, EachRequestedSizeHasItsOwnImage) {
    struct Case {
        int id, size, bits;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {IDR_MAINFRAME, 32, 4}, {IDR_MAINFRAME, 16, 4}, {IDR_MAINFRAME, 20, 32}, {IDR_MAINFRAME, 24, 32},
        {IDR_MAINFRAME, 40, 32}, {IDR_MAINFRAME, 48, 32}, {IDR_MAINFRAME, 64, 32}, {IDR_MAINFRAME, 256, 32},
        {IDI_HOUSE_LARGE, 32, 8}, {IDI_HOUSE_LARGE, 48, 8}, {IDI_HOUSE_LARGE, 64, 32},
    };
    // clang-format on
    for (const Case& c : kCases) {
        HRSRC group = ::FindResourceA(Module(), MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(14));
        ASSERT_NE(group, nullptr);
        auto* dir = static_cast<BYTE*>(::LockResource(::LoadResource(Module(), group)));
        // This is the closest match for the size and the display, not necessarily an exact one,
        // which is why the header is checked afterwards.
        const int imageId = ::LookupIconIdFromDirectoryEx(dir, TRUE, c.size, c.size, LR_DEFAULTCOLOR);
        HRSRC image = ::FindResourceA(Module(), MAKEINTRESOURCEA(imageId), MAKEINTRESOURCEA(3) /* RT_ICON */);
        ASSERT_NE(image, nullptr) << c.id << " at " << c.size;
        BITMAPINFOHEADER header;
        // The image data is expected to open with a BITMAPINFOHEADER. One stored as PNG has no
        // such header and fails the checks below.
        std::memcpy(&header, ::LockResource(::LoadResource(Module(), image)), sizeof(header));
        EXPECT_EQ(header.biWidth, c.size);
        // The height covers both parts stacked on each other: a 32-pixel icon states 64.
        EXPECT_EQ(header.biHeight, 2 * c.size);  // colour and mask
        EXPECT_EQ(header.biBitCount, c.bits);
    }
}

// --- version and manifest ---------------------------------------------------------

// The version resource of this test program, which links the calculator's
// resources, as Windows' file properties read it: through the version API.
class VersionInfo {
public:
    VersionInfo() {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        DWORD ignored = 0;
        // The size is 0 when there is no version resource. m_data is then empty, and the && below
        // keeps the second call from running on it.
        m_data.resize(::GetFileVersionInfoSizeW(path, &ignored));
        m_ok = !m_data.empty() && ::GetFileVersionInfoW(path, 0, DWORD(m_data.size()), m_data.data());
    }
    bool ok() const { return m_ok; }
    // Returns a pointer into m_data, valid while this object lives, or null for a missing or empty
    // value. Nothing checks T against the path: "\\" holds a VS_FIXEDFILEINFO, the translation is
    // WORDs, and strings are wchar_t. Call it after ok() has said yes.
    template <typename T>
    const T* Query(const std::wstring& path) {
        void* value = nullptr;
        UINT size = 0;
        if (!::VerQueryValueW(m_data.data(), path.c_str(), &value, &size) || size == 0) {
            return nullptr;
        }
        return static_cast<const T*>(value);
    }

private:
    std::vector<BYTE> m_data;
    bool m_ok = false;
};

TEST(VersionResource, CarriesTheProjectVersionInSimplifiedChinese) {
    VersionInfo info;
    ASSERT_TRUE(info.ok());

    const auto* fixed = info.Query<VS_FIXEDFILEINFO>(L"\\");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, so the major number lands in the high word: version 1.2
    // gives 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(MAKELONG(LOANCALC_VERSION_MINOR, LOANCALC_VERSION_MAJOR)));
    // The patch number is the high word here, and the fourth part of the version is 0.
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(MAKELONG(0, LOANCALC_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    // One translation: Simplified Chinese, code page 936.
    const auto* translation = info.Query<WORD>(L"\\VarFileInfo\\Translation");
    ASSERT_NE(translation, nullptr);
    // An entry is a pair of words, the language and then the code page.
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 936);

    struct Field {
        const wchar_t* name;
        const wchar_t* text;
    };
    // clang-format off
    const Field kFields[] = {
        {L"ProductName",      L"房贷计算器"},
        {L"FileDescription",  L"房贷计算器"},
        {L"CompanyName",      L"Brackwell"},  // the calculator's own registry key
        {L"LegalCopyright",   L"版权所有 (C) Brackwell"},
        {L"FileVersion",      L"" LOANCALC_VERSION},
        {L"ProductVersion",   L"" LOANCALC_VERSION},
        {L"OriginalFilename", L"loancalc.exe"},
    };
    // clang-format on
    for (const Field& f : kFields) {
        // The block is named by language and code page as eight hex digits: 0804, then 03a8, which
        // is 936. It must agree with the translation pair checked above.
        const auto* text = info.Query<wchar_t>(std::wstring(L"\\StringFileInfo\\080403a8\\") + f.name);
        ASSERT_NE(text, nullptr) << testing::PrintToString(std::wstring(f.name));
        EXPECT_EQ(std::wstring(text), f.text);
    }
    // The About box's version line and the resource's version are one.
    EXPECT_STREQ(LOANCALC_ABOUT_TEXT, "房贷计算器 v" LOANCALC_VERSION);
}

TEST(Manifest, AsksForNoElevationAndKeepsTheClassicControls) {
    // Type 24 is a manifest, and id 1 is the one Windows applies when it starts an executable.
    const HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(Module(), found)));
    // The resource is plain bytes with no terminator, so its length must come from SizeofResource.
    const std::string manifest(data, ::SizeofResource(Module(), found));
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    // Version 6 of the common controls would draw every control themed.
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
    EXPECT_EQ(manifest.find("dependentAssembly"), std::string::npos);
}

// What the system reads from the embedded manifest of this very program, as
// it reads the calculator's: per-monitor awareness first, system awareness
// where that is unknown.
TEST(Manifest, DeclaresPerMonitorDpiAwarenessWithTheSystemAsFallback) {
    struct Setting {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    };
    // clang-format off
    const Setting kSettings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", L"PerMonitorV2, System"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true"},
    };
    // clang-format on
    for (const Setting& s : kSettings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        // The call fails when the manifest lacks the setting, so a missing entry ends the test
        // here, before its value is compared.
        ASSERT_TRUE(::QueryActCtxSettingsW(0, nullptr, s.space, s.name, value, 64, &written)) << ::GetLastError();
        EXPECT_STREQ(value, s.value);
    }
    // Checks the effect as well as the text. Per-monitor and system awareness both pass, since
    // which of the two applies depends on what the running Windows knows.
    EXPECT_NE(::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext()), DPI_AWARENESS_UNAWARE);
}

}  // namespace

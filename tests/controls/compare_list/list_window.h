// A real report-view list in a real top-level window, attached to a
// CCompareList as the calculator attaches it.
#pragma once

#include <string>
#include <vector>

#include "controls/compare_list/compare_list.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"

inline constexpr int kListId = IDC_COMPARE_LIST;

// The list's parent: counts the notifications that reach it.
class TestFrame : public CWnd {
public:
    // One frame for the whole test program: Wine takes seconds to take a
    // top-level window off a display without a window manager.
    static TestFrame& Shared();

    int columnClicks = 0;
    int clicks = 0;
    int doubleClicks = 0;

protected:
    void OnColumnClick(NMHDR*, LRESULT*) { ++columnClicks; }
    void OnClick(NMHDR*, LRESULT*) { ++clicks; }
    void OnDoubleClick(NMHDR*, LRESULT*) { ++doubleClicks; }
    DECLARE_MESSAGE_MAP()
};

class ListWindow {
public:
    // `style` is added to WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT.
    // `under`, when given, becomes the list's window procedure below the
    // CCompareList, with the list's own procedure in s_listProc.
    explicit ListWindow(DWORD style = 0, WNDPROC under = nullptr);
    ~ListWindow();
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // The calculator's three columns.
    void AddCalculatorColumns();
    // The rows of loan 350000 at 6 % with the user's term, every second one shaded.
    void FillCalculatorRows(double userTerm = 20);

    std::vector<std::string> RowTexts(int row) const;
    // Column 0 of every row, top to bottom.
    std::vector<std::string> Column(int column) const;

    // A left press and release at the centre of heading `item`, posted to the
    // header window and pumped.
    void ClickHeading(int item);

    TestFrame& frame;
    CCompareList list;
    static WNDPROC s_listProc;
};

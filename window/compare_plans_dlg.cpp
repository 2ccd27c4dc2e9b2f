/*
 * Keeps an ordered list of compared plans in m_entries and shows it three ways: as a list, a table
 * and a chart. Adding, removing or moving a plan changes m_entries, then calls Store to remember
 * it and Refresh to recompute m_comparison and fill the three views. An entry's index is also its
 * row in the list at the top, so the two must stay in step. The layout runs from Measure, which
 * reads the controls' sizes, through Metrics, which adds what the table now holds, to Arrange,
 * which places the controls. The object outlives its window, so OnDestroy resets what the next
 * opening fills again.
 */
#include "window/compare_plans_dlg.h"

#include <algorithm>

#include "core/amount_text.h"
#include "framework/clipboard.h"
#include "base/codepage.h"
#include "framework/commdlg.h"
#include "framework/dpi.h"
#include "base/file.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/module.h"
#include "window/plan_file_ui.h"
#include "window/window_place.h"

namespace {

constexpr const char* kCaption = "方案对比";
// The order is shared by index with m_sideButtonSizes and the layout's sideButtons: moving an id
// here moves the button on screen.
constexpr int kSideButtonIds[kCompareSideButtons] = {IDC_COMPARE_ADD_CURRENT, IDC_COMPARE_ADD_FILE,
                                                     IDC_COMPARE_ADD_VARIANT, IDC_COMPARE_REMOVE, IDC_COMPARE_FIRST};
// Same index as m_buttonSizes and the layout's buttons. IDCANCEL has no entry in the message map
// below, since closing goes through the OnCancel override.
constexpr int kButtonIds[kCompareButtons] = {IDC_COMPARE_EXPORT, IDC_COMPARE_COPY, IDCANCEL};
// The list of plans' columns in dialog units: the name, then where it comes from.
constexpr int kPlanColumnUnits[2] = {120, 170};
// Room around a table cell's text, at 96 DPI, beside what the list keeps.
constexpr int kCellPadding = 8;

// The chart's labels in the program's number formatting.
std::string ChartNumber(double wan, int decimals) { return loan::FormatFixed(wan, decimals); }

// A child's outer size in pixels. The rectangle is in screen coordinates, which does not matter as
// just its width and height are used.
CSize ChildSize(HWND child) {
    CRect r;
    ::GetWindowRect(child, &r);
    return CSize(r.Width(), r.Height());
}

}  // namespace

BEGIN_MESSAGE_MAP(CComparePlansDlg, CSideWindow)
ON_WM_DESTROY()
ON_MESSAGE(WM_DPICHANGED, &CComparePlansDlg::OnDpiChanged)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_COMPARE_TABLE, &CComparePlansDlg::OnTableCustomDraw)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_COMPARE_PLANS, &CComparePlansDlg::OnPlanSelected)
ON_NOTIFY(LVN_KEYDOWN, IDC_COMPARE_PLANS, &CComparePlansDlg::OnPlansKey)
ON_BN_CLICKED(IDC_COMPARE_ADD_CURRENT, &CComparePlansDlg::OnAddCurrent)
ON_BN_CLICKED(IDC_COMPARE_ADD_FILE, &CComparePlansDlg::OnAddFile)
ON_BN_CLICKED(IDC_COMPARE_ADD_VARIANT, &CComparePlansDlg::OnAddVariant)
ON_BN_CLICKED(IDC_COMPARE_REMOVE, &CComparePlansDlg::OnRemove)
ON_BN_CLICKED(IDC_COMPARE_FIRST, &CComparePlansDlg::OnMakeFirst)
ON_BN_CLICKED(IDC_COMPARE_EXPORT, &CComparePlansDlg::OnExport)
ON_BN_CLICKED(IDC_COMPARE_COPY, &CComparePlansDlg::OnCopy)
END_MESSAGE_MAP()

CComparePlansDlg::CComparePlansDlg(CRegStore& settings, std::function<CurrentPlan()> currentPlan)
    : CSideWindow(IDD), m_settings(settings), m_currentPlan(std::move(currentPlan)), m_chart(&ChartNumber) {}

// One window at most: a null m_hWnd means closed, and then it is created; otherwise the open one
// is refreshed, restored if minimized, and activated.
BOOL CComparePlansDlg::Open(CWnd* owner) {
    if (m_hWnd == nullptr) {
        if (!Create(IDD, owner)) {
            return FALSE;
        }
        // OnInitDialog has run inside Create by now, so the window appears already filled and
        // placed.
        ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }
    Refresh();
    if (IsIconic()) {
        ShowWindow(SW_RESTORE);
    }
    SetActiveWindow();
    return TRUE;
}

// Called when the calculator's plan changes. Variants of the current plan count too, as their
// source is still Current; a comparison made of files alone is not recomputed.
void CComparePlansDlg::Follow() {
    const bool current = std::any_of(m_entries.begin(), m_entries.end(),
                                     [](const Entry& e) { return e.plan.source == ComparedPlan::Source::Current; });
    if (m_hWnd != nullptr && current) {
        Refresh();
    }
}

// Drops the records and problems: what is remembered is where a plan comes from and its variant,
// never its figures.
std::vector<ComparedPlan> CComparePlansDlg::Plans() const {
    std::vector<ComparedPlan> plans;
    for (const Entry& e : m_entries) {
        plans.push_back(e.plan);
    }
    return plans;
}

// The order matters: the controls are attached first, then the DPI is read, the entries are loaded
// and shown, the sizes measured, and the window placed and laid out last.
BOOL CComparePlansDlg::OnInitDialog() {
    CSideWindow::OnInitDialog();
    m_plans.SubclassDlgItem(IDC_COMPARE_PLANS, this);
    m_table.SubclassDlgItem(IDC_COMPARE_TABLE, this);
    m_chart.SubclassDlgItem(IDC_COMPARE_CHART, this);
    m_plans.SetExtendedStyle(m_plans.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_table.SetExtendedStyle(m_table.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    ShowProgramIcon();
    // Needed before Refresh, because ShowTable scales the cell padding by it.
    m_nDpi = AfxGetWindowDpi(m_hWnd);
    for (int column = 0; column < 2; ++column) {
        m_plans.InsertColumn(column, column == 0 ? "方案" : "来源", LVCFMT_LEFT,
                             DialogUnits(kPlanColumnUnits[column], 0).Width());
    }

    LoadEntries();
    Refresh();
    // After Refresh, since the minimum size it computes includes the table's column widths, header
    // and rows.
    Measure();
    // The callback gives the default client size for the room it is handed; it calls Metrics, so
    // it relies on Measure having run.
    PlaceStoredOrBesideOwner(*this, m_settings, kPlaceNames, m_minTrack,
                             [this](LayoutSize room) { return CompareWindowDefaultClient(Metrics(room.cx), room); });
    Arrange();
    if (m_plans.GetItemCount() > 0) {
        // Selecting a row sends LVN_ITEMCHANGED, through which OnPlanSelected enables the buttons
        // that need a selection.
        m_plans.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    GotoDlgCtrl(&m_plans);
    // FALSE tells the dialog manager that the focus has been set here and is not to be moved to
    // the first control.
    return FALSE;
}

void CComparePlansDlg::OnOK() {
    // Enter in a list is no reason to close the window.
}

// A modeless dialog is ended by destroying its window; EndDialog is for modal ones.
void CComparePlansDlg::OnCancel() { DestroyWindow(); }

void CComparePlansDlg::OnDestroy() {
    // First, while the window still exists and its rectangle can be read.
    StoreWindowPlace(*this, m_settings, kPlaceNames);
    // A new window starts with empty controls. Headings left over would make ShowTable take its
    // columns as already there, and a note left over would make SetNote skip setting the same text
    // again.
    m_entries.clear();
    m_shownHeadings.clear();
    m_columnWidths.clear();
    m_screen = ComparisonScreen{};
    m_strNote.clear();
    CDialog::OnDestroy();
}

// ---- the plans ------------------------------------------------------------------

void CComparePlansDlg::LoadEntries() {
    m_entries.clear();
    const StoredComparison stored =
        ReadStoredComparison([this](const std::string& name) { return m_settings.ReadValueIfAny(name.c_str()); });
    // Store hands this count to StoredComparisonValues on the next write, so it has to be read
    // before anything is stored.
    m_nStoredValues = stored.values;
    std::string note;
    if (stored.dropped > 0) {
        note = "记住的 " + std::to_string(stored.dropped) + " 个方案无法读出, 已去掉";
    }
    for (const ComparedPlan& plan : stored.plans) {
        if (plan.source == ComparedPlan::Source::Current) {
            m_entries.push_back(CurrentEntry(plan));
            continue;
        }
        // Files are read here and when added, not in Refresh: a file changed on disk while the
        // window is open keeps its earlier figures in the comparison.
        const loan::PlanFileRead read = ReadPlanFileAt(plan.path);
        if (read.record) {
            m_entries.push_back({plan, *read.record, {}});
        } else {
            // A plan that fails to load is left out and named in the note, joined by "; " to what
            // the note already says, and the rest still load.
            note += (note.empty() ? "" : "; ") + ("方案文件 " + plan.path + " 无法打开, 已去掉: " + read.error);
        }
    }
    // Taken before the list is topped up, so that the defaults added below are stored as well.
    // With a minimum of two and one plan left, this is true, one default is added, and the pair is
    // written back.
    const bool short_ = m_entries.size() < loan::kMinComparedPlans;
    for (const ComparedPlan& plan : DefaultComparedPlans()) {
        if (m_entries.size() >= loan::kMinComparedPlans) {
            break;
        }
        // A default already in the list is passed over, so topping up adds no duplicate.
        if (std::none_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.plan == plan; })) {
            m_entries.push_back(CurrentEntry(plan));
        }
    }
    // A list that loaded whole is not written back.
    if (short_ || !note.empty()) {
        Store();
    }
    SetNote(note);
}

void CComparePlansDlg::Store() {
    const std::vector<std::pair<std::string, std::string>> values = StoredComparisonValues(Plans(), m_nStoredValues);
    for (const auto& [name, text] : values) {
        m_settings.WriteValue(name.c_str(), text);
    }
    // The first pair's text must be a decimal number, as std::stoi throws on anything else; it
    // becomes the count for the next call.
    m_nStoredValues = std::stoi(values.front().second);
}

// The common end of the three ways to add a plan. A full list is left as it is, without a message.
void CComparePlansDlg::Add(Entry entry) {
    if (m_entries.size() >= loan::kMaxComparedPlans) {
        return;
    }
    // Set before the entry is moved from. Such a plan still takes part while the window is open;
    // for a storable one the empty text clears an earlier note.
    SetNote(IsStorableComparedPlan(entry.plan) ? "" : "这个方案文件的路径太长, 下次打开方案对比时不会再列出");
    m_entries.push_back(std::move(entry));
    Store();
    Refresh();
    // Refresh has made the row by now. A new entry goes last: the third plan lands in row 2.
    const int row = static_cast<int>(m_entries.size()) - 1;
    m_plans.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_plans.EnsureVisible(row, FALSE);
    // Refresh ran EnableButtons before the new row was selected, so it is run again with the
    // selection as it now is.
    EnableButtons();
}

// The selected row as an index into m_entries, or -1 for none. The upper bound matters between an
// entry's removal and ShowPlans, when the list still has one row more than m_entries.
int CComparePlansDlg::Selected() const {
    const int row = m_plans.GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(m_entries.size()) ? row : -1;
}

// The record taken here is a starting value: Refresh asks for it again for entries whose source is
// Current.
CComparePlansDlg::Entry CComparePlansDlg::CurrentEntry(ComparedPlan plan) {
    CurrentPlan current = m_currentPlan();
    return {std::move(plan), std::move(current.record), std::move(current.problem)};
}

void CComparePlansDlg::OnAddCurrent() { Add(CurrentEntry(ComparedPlan{})); }

void CComparePlansDlg::OnAddFile() {
    // Add checks this too; checking first spares the user choosing a file that would then be
    // ignored.
    if (m_entries.size() >= loan::kMaxComparedPlans) {
        return;
    }
    const std::optional<std::string> path = ChoosePlanFileToOpen(this, "添加方案文件");
    if (!path) {
        return;
    }
    const loan::PlanFileRead read = ReadPlanFileAt(*path);
    // A file picked by hand that cannot be read is reported at once and the list stays unchanged,
    // unlike at loading, where the note tells of it.
    if (!read.record) {
        SayCannotOpen(this, *path, read.error);
        return;
    }
    Add({ComparedPlan{ComparedPlan::Source::File, *path, ComparedPlan::Variant::None}, *read.record, {}});
}

// The variants of the selected plan's source, in a menu under the button.
void CComparePlansDlg::OnAddVariant() {
    const int selected = Selected();
    if (selected < 0 || m_entries.size() >= loan::kMaxComparedPlans) {
        return;
    }
    // The texts and the greying go by the source's own record, also when the selected entry is
    // itself a variant.
    const Entry& from = m_entries[static_cast<std::size_t>(selected)];
    CMenu menu;
    if (!menu.CreatePopupMenu()) {
        return;
    }
    for (std::size_t i = 0; i < kPlanVariants.size(); ++i) {
        // The number is the item's access key: "&1" for the first variant, "&2" for the second.
        const std::string text = "&" + std::to_string(i + 1) + " " + VariantMenuText(from.base, kPlanVariants[i]);
        // A variant that yields no record for this plan stays visible but greyed.
        const bool applies = VariantRecord(from.base, kPlanVariants[i]).has_value();
        menu.AppendMenu(MF_STRING | (applies ? 0 : MF_GRAYED), ID_COMPARE_VARIANT + i, text.c_str());
    }
    CRect button;
    GetDlgItem(IDC_COMPARE_ADD_VARIANT)->GetWindowRect(&button);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command. A dismissed
    // menu returns 0, which the range check below turns away.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left, button.bottom, this));
    if (chosen >= ID_COMPARE_VARIANT && chosen < ID_COMPARE_VARIANT + kPlanVariants.size()) {
        // A copy, since Add appends to the same vector. Its variant is replaced, not stacked: a
        // variant of a variant is again a variant of the shared source.
        Entry variant = m_entries[static_cast<std::size_t>(selected)];
        variant.plan.variant = kPlanVariants[chosen - ID_COMPARE_VARIANT];
        Add(std::move(variant));
    }
}

void CComparePlansDlg::OnRemove() {
    const int selected = Selected();
    // The Delete key comes here without passing the button, so the limits that EnableButtons
    // applies are checked again.
    if (selected < 0 || m_entries.size() <= loan::kMinComparedPlans) {
        return;
    }
    m_entries.erase(m_entries.begin() + selected);
    Store();
    Refresh();
    // Selects the plan that moved up, or the new last one. Removing row 2 of three leaves two, and
    // min(2, 1) gives row 1; removing row 0 keeps row 0.
    const int row = std::min(selected, static_cast<int>(m_entries.size()) - 1);
    m_plans.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnableButtons();
}

// The selected plan becomes the first column, the one the others are compared with.
void CComparePlansDlg::OnMakeFirst() {
    const int selected = Selected();
    // Covers both no selection (-1) and a plan that is first already (0).
    if (selected <= 0) {
        return;
    }
    // The others keep their order: with A B C D and row 2 selected, the result is C A B D.
    std::rotate(m_entries.begin(), m_entries.begin() + selected, m_entries.begin() + selected + 1);
    Store();
    Refresh();
    m_plans.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnableButtons();
}

void CComparePlansDlg::OnPlanSelected(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The exclusive or picks out a selection bit that flipped. Going from focused to focused and
    // selected passes; a change of focus alone does not.
    if ((change->uChanged & LVIF_STATE) != 0 && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0) {
        EnableButtons();
    }
}

void CComparePlansDlg::OnPlansKey(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE) {
        OnRemove();
    }
}

// Mirrors the limits the handlers check themselves. A change to one of these conditions belongs in
// the matching handler as well.
void CComparePlansDlg::EnableButtons() {
    const int selected = Selected();
    const bool room = m_entries.size() < loan::kMaxComparedPlans;
    const auto enable = [this](int id, bool on) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(on);
        }
    };
    enable(IDC_COMPARE_ADD_CURRENT, room);
    enable(IDC_COMPARE_ADD_FILE, room);
    enable(IDC_COMPARE_ADD_VARIANT, room && selected >= 0);
    enable(IDC_COMPARE_REMOVE, selected >= 0 && m_entries.size() > loan::kMinComparedPlans);
    enable(IDC_COMPARE_FIRST, selected > 0);
}

// Unchanged text is not set again, which spares the control a repaint.
void CComparePlansDlg::SetNote(const std::string& text) {
    if (text != m_strNote) {
        m_strNote = text;
        SetDlgItemText(IDC_COMPARE_NOTE, text.c_str());
    }
}

// ---- what it shows ----------------------------------------------------------------

void CComparePlansDlg::Refresh() {
    // Filled in the order of m_entries, because ShowPlans pairs a name with an entry by index.
    std::vector<ComparedRecord> records;
    std::optional<CurrentPlan> current;  // asked of the calculator once, for every entry that follows it
    for (Entry& e : m_entries) {
        if (e.plan.source == ComparedPlan::Source::Current) {
            if (!current) {
                current = m_currentPlan();
            }
            e.base = current->record;
            e.problem = current->problem;
        }
        // The variant is worked out from the base at each refresh and not kept, so a change in the
        // current plan reaches its variants too.
        records.push_back(ComparedRecordOf(e.base, e.plan.variant, e.problem));
    }
    // Before the three Show calls, which all read m_comparison.
    m_comparison = CompareRecords(records);
    ShowPlans();
    ShowTable();
    ShowChart();
    EnableButtons();
}

// Brings the rows in line with m_entries in place instead of rebuilding them, so rows that remain
// keep their selection.
void CComparePlansDlg::ShowPlans() {
    const int rows = static_cast<int>(m_entries.size());
    // From the end, so that the rows still to be deleted keep their index.
    for (int r = m_plans.GetItemCount() - 1; r >= rows; --r) {
        m_plans.DeleteItem(r);
    }
    for (int r = 0; r < rows; ++r) {
        const std::string name = m_comparison.names[static_cast<std::size_t>(r)];
        const std::string source = ComparedPlanSourceText(m_entries[static_cast<std::size_t>(r)].plan);
        // Rows are walked upwards, so a missing one is the next after the last, and r is the right
        // place to insert it.
        if (r >= m_plans.GetItemCount()) {
            m_plans.InsertItem(r, name.c_str());
        } else if (m_plans.GetItemText(r, 0).str() != name) {
            m_plans.SetItemText(r, 0, name.c_str());
        }
        if (m_plans.GetItemText(r, 1).str() != source) {
            m_plans.SetItemText(r, 1, source.c_str());
        }
    }
}

// The table's columns as wide as their headings and widest cells; a cell
// that changed is set, the rest are left alone.
void CComparePlansDlg::ShowTable() {
    // Kept apart from m_screen, which still holds what the list shows and is what the new content
    // is compared with.
    const ComparisonScreen screen = ComparisonScreenTable(m_comparison);
    // On both sides of the text: 8 at 96 DPI makes 16 pixels, and at 144 DPI it is 24.
    const int padding = 2 * AfxScaleForDpi(kCellPadding, m_nDpi);
    std::vector<int> widths(screen.headings.size());
    {
        // Every text measured on one DC in the table's font.
        CClientDC dc(&m_table);
        // A fresh DC carries the system font, whose widths would not fit the text the list draws.
        CScopedSelect font(dc, reinterpret_cast<HFONT>(m_table.SendMessage(WM_GETFONT)));
        const auto width = [&dc](const std::string& text) {
            return static_cast<int>(dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
        };
        for (std::size_t c = 0; c < screen.headings.size(); ++c) {
            widths[c] = width(screen.headings[c]);
            for (const std::vector<std::string>& row : screen.rows) {
                // A row must have at least as many cells as there are headings; the index is not
                // checked.
                widths[c] = std::max(widths[c], width(row[c]));
            }
            widths[c] += padding;
        }
    }
    // Three cases: other headings rebuild the columns and rows, another number of rows rebuilds
    // the rows, and otherwise single cells are updated.
    const bool newColumns = screen.headings != m_shownHeadings;
    const bool newRows = screen.rows.size() != m_screen.rows.size();
    if (newColumns || newRows) {
        ::SendMessageW(m_table.m_hWnd, WM_SETREDRAW, FALSE, 0);
        if (newColumns) {
            m_table.DeleteAllItems();
            // m_shownHeadings stands for the columns the list has now, and they are deleted from
            // the last so that the indices hold.
            for (int c = static_cast<int>(m_shownHeadings.size()) - 1; c >= 0; --c) {
                m_table.DeleteColumn(c);
            }
            for (std::size_t c = 0; c < screen.headings.size(); ++c) {
                m_table.InsertColumn(static_cast<int>(c), screen.headings[c].c_str(),
                                     c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, widths[c]);
            }
        } else {
            m_table.DeleteAllItems();
        }
        for (std::size_t r = 0; r < screen.rows.size(); ++r) {
            m_table.InsertItem(static_cast<int>(r), screen.rows[r][0].c_str());
            for (std::size_t c = 1; c < screen.headings.size(); ++c) {
                m_table.SetItemText(static_cast<int>(r), static_cast<int>(c), screen.rows[r][c].c_str());
            }
        }
        ::SendMessageW(m_table.m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_table.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        for (std::size_t r = 0; r < screen.rows.size(); ++r) {
            for (std::size_t c = 0; c < screen.headings.size(); ++c) {
                // Indexing the old rows is in range here, as the headings and the number of rows
                // are the same as before.
                if (screen.rows[r][c] != m_screen.rows[r][c]) {
                    m_table.SetItemText(static_cast<int>(r), static_cast<int>(c), screen.rows[r][c].c_str());
                }
            }
        }
        // The marks are not part of the text; OnTableCustomDraw paints them, so moving one needs a
        // repaint even when no cell changed.
        if (screen.marked != m_screen.marked) {
            m_table.Invalidate(FALSE);
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // A width missing from m_columnWidths counts as changed; OnDpiChanged empties the vector
        // to have the widths set anew.
        if (newColumns || c >= m_columnWidths.size() || widths[c] != m_columnWidths[c]) {
            m_table.SetColumnWidth(static_cast<int>(c), widths[c]);
        }
    }
    // More or fewer rows change the table's height, so they call for a new layout even at equal
    // widths.
    const bool widthsChanged = widths != m_columnWidths || newRows;
    m_shownHeadings = screen.headings;
    m_columnWidths = widths;
    m_screen = screen;
    // The margin is zero until Measure has first run, which keeps the first filling from being
    // laid out with sizes not yet known.
    if (widthsChanged && m_nMargin > 0) {
        Arrange();
    }
}

void CComparePlansDlg::ShowChart() {
    std::vector<CompareChartPlan> plans;
    for (const loan::ComputedPlan& plan : m_comparison.plans) {
        CompareChartPlan series;
        for (const loan::SeriesPoint& point : loan::PlanSeries(plan, loan::SeriesStep::Month)) {
            // Converted before dividing, so that a whole-number amount keeps its fraction: 12345
            // gives 123.45 and not 123.
            series.balance.push_back(static_cast<double>(point.balance) / 100);
            series.paid.push_back(static_cast<double>(point.paid) / 100);
        }
        plans.push_back(std::move(series));
    }
    m_chart.SetPlans(std::move(plans), m_comparison.names);
}

void CComparePlansDlg::OnTableCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list sends the next finer stage only when asked: the whole control asks for items, an
    // item for its cells, and a cell gets its colour.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        const ComparisonScreen::Cell cell{static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem};
        const bool marked = std::find(m_screen.marked.begin(), m_screen.marked.end(), cell) != m_screen.marked.end();
        // Unmarked cells are coloured as well, since a colour set for one cell otherwise carries
        // over to the next in the row.
        draw->clrTextBk = marked ? kMarkedBack : ::GetSysColor(COLOR_WINDOW);
    }
}

// ---- export and copy ----------------------------------------------------------------

void CComparePlansDlg::OnExport() {
    // OFN_NOCHANGEDIR keeps the process's current directory where it was, whatever folder is
    // browsed to.
    CFileDialog dialog(FALSE, "csv", "方案对比.csv",
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       "CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // UTF-8 with a byte-order mark, as the plan window's export: Excel and
    // WPS open it as written.
    const std::string bytes = "\xEF\xBB\xBF" + AfxUtf8FromGbk(loan::ComparisonTableText(m_comparison, ','));
    const CString path = dialog.GetPathName();
    // The program's texts are GBK, so the path is converted to wide characters before the file is
    // written.
    if (!AfxReplaceWholeFile(AfxWideFromGbk(path.GetString()).c_str(), bytes)) {
        MessageBox((std::string("无法写入文件:\n") + path.GetString()).c_str(), kCaption, MB_OK | MB_ICONERROR);
    }
}

void CComparePlansDlg::OnCopy() {
    // The same table as the export but with tabs, which spreadsheets split into cells when it is
    // pasted.
    if (!AfxSetClipboardText(this, loan::ComparisonTableText(m_comparison, '\t'))) {
        MessageBox("无法使用剪贴板, 请稍后再试.", kCaption, MB_OK | MB_ICONERROR);
    }
}

// ---- the layout -----------------------------------------------------------------

void CComparePlansDlg::Measure() {
    // Units and control sizes are taken at the present DPI, so this runs again after the DPI
    // changes.
    m_nMargin = DialogUnits(7, 0).Width();
    m_nGap = DialogUnits(4, 0).Width();
    m_labelSize = ChildSize(::GetDlgItem(m_hWnd, IDC_COMPARE_PLANS_LABEL));
    m_nPlansHeight = ChildSize(m_plans.m_hWnd).cy;
    m_nNoteHeight = ChildSize(::GetDlgItem(m_hWnd, IDC_COMPARE_NOTE)).cy;
    for (int i = 0; i < kCompareSideButtons; ++i) {
        m_sideButtonSizes[i] = ChildSize(::GetDlgItem(m_hWnd, kSideButtonIds[i]));
    }
    for (int i = 0; i < kCompareButtons; ++i) {
        m_buttonSizes[i] = ChildSize(::GetDlgItem(m_hWnd, kButtonIds[i]));
    }
    // Width 0 counts a horizontal scroll bar in, so the minimum height is enough whether or not
    // one is shown.
    const LayoutSize least = CompareWindowMinimumClient(Metrics(0));
    // The layout speaks of the client area while m_minTrack is the whole window, so the frame and
    // caption are added; FALSE means there is no menu.
    CRect minimum(0, 0, least.cx, least.cy);
    ::AdjustWindowRectEx(&minimum, GetStyle(), FALSE, GetExStyle());
    m_minTrack = CSize(minimum.Width(), minimum.Height());
}

// The table's height holds its header and every row, and a horizontal
// scroll bar when its columns are wider than `clientWidth` gives it room
// for (0: assume they are).
CompareWindowMetrics CComparePlansDlg::Metrics(int clientWidth) const {
    CompareWindowMetrics m;
    m.margin = m_nMargin;
    m.gap = m_nGap;
    m.label = {int(m_labelSize.cx), int(m_labelSize.cy)};
    m.plansHeight = m_nPlansHeight;
    m.plansMinimumWidth = DialogUnits(160, 0).Width();
    for (int i = 0; i < kCompareSideButtons; ++i) {
        m.sideButtons[i] = {int(m_sideButtonSizes[i].cx), int(m_sideButtonSizes[i].cy)};
    }
    for (int i = 0; i < kCompareButtons; ++i) {
        m.buttons[i] = {int(m_buttonSizes[i].cx), int(m_buttonSizes[i].cy)};
    }
    m.noteHeight = m_nNoteHeight;
    const int edges = 2 * ::GetSystemMetrics(SM_CXEDGE);
    // Room for a vertical scroll bar is always included, so one that appears does not cover the
    // last column.
    m.tableWidth = edges + ::GetSystemMetrics(SM_CXVSCROLL);
    for (const int width : m_columnWidths) {
        m.tableWidth += width;
    }
    CRect header(0, 0, 0, 0);
    // The cast is for the header's accessor, which is not const; the header is merely measured.
    if (CHeaderCtrl* h = const_cast<CListCtrl&>(m_table).GetHeaderCtrl()) {
        h->GetWindowRect(&header);
    }
    CRect row(0, 0, 0, 0);
    const int rows = m_table.GetItemCount();
    if (rows > 0) {
        // LVM_GETITEMRECT reads from left which part of the item is wanted before it overwrites
        // the rectangle. Row 0 stands for the others, as rows in a report view are equally high.
        row.left = LVIR_BOUNDS;
        ::SendMessageW(m_table.m_hWnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    }
    // With a client width of 600 and a margin of 10 there is room for 580: a table 600 wide gets
    // the scroll bar's height added, one 560 wide does not.
    const int scroll =
        clientWidth <= 0 || m.tableWidth > clientWidth - 2 * m.margin ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    m.tableHeight = header.Height() + rows * row.Height() + edges + scroll + AfxScaleForDpi(2, m_nDpi);
    m.chartMinimumHeight = DialogUnits(0, 80).Height();
    m.chartPreferredHeight = DialogUnits(0, 150).Height();
    return m;
}

void CComparePlansDlg::Arrange() {
    // The table has no window until OnInitDialog attaches it, and a minimized window has no client
    // area worth laying out.
    if (m_table.m_hWnd == nullptr || IsIconic()) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CompareWindowLayout layout =
        LayoutCompareWindow(LayoutSize{client.Width(), client.Height()}, Metrics(client.Width()));
    CChildPlacement placement(m_hWnd, 16);
    placement.Place(::GetDlgItem(m_hWnd, IDC_COMPARE_PLANS_LABEL), layout.label, true);
    placement.Place(m_plans.m_hWnd, layout.plans, true);
    for (int i = 0; i < kCompareSideButtons; ++i) {
        placement.Place(::GetDlgItem(m_hWnd, kSideButtonIds[i]), layout.sideButtons[i], true);
    }
    placement.Place(::GetDlgItem(m_hWnd, IDC_COMPARE_NOTE), layout.note, true);
    placement.Place(m_table.m_hWnd, layout.table, true);
    // The chart is the one control that can be left out: an empty rectangle from the layout hides
    // it.
    placement.Place(m_chart.m_hWnd, layout.chart, !layout.chart.IsEmpty());
    for (int i = 0; i < kCompareButtons; ++i) {
        placement.Place(::GetDlgItem(m_hWnd, kButtonIds[i]), layout.buttons[i], true);
    }
}

LRESULT CComparePlansDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    // The dialog manager scales the controls and their font where it does so
    // (per-monitor awareness, version 2); list columns it leaves as they are.
    Default();
    const UINT dpi = LOWORD(wParam);
    if (dpi != 0 && dpi != m_nDpi && m_table.m_hWnd != nullptr) {
        for (int column = 0; column < 2; ++column) {
            // Uses the old m_nDpi, so it must come before the assignment below. A column of 120
            // pixels going from 96 to 144 DPI becomes 180.
            m_plans.SetColumnWidth(column, ::MulDiv(m_plans.GetColumnWidth(column), int(dpi), int(m_nDpi)));
        }
        m_nDpi = dpi;
        m_columnWidths.clear();
        // With m_nDpi already new, the texts and padding are measured at the new scale; Measure
        // then takes these widths into the minimum size.
        ShowTable();
        Measure();
        m_chart.SetDpi(dpi);
    }
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        // Windows suggests this rectangle for the new DPI; taking it keeps the window's apparent
        // size on the new monitor.
        SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Run even if the window's size did not change, since the margins and control sizes may have.
    Arrange();
    return 0;
}

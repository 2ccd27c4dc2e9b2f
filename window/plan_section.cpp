/*
 * Keeps one set of scenario inputs in step with the dialog's controls, the settings store and the
 * host window. Open comes first: it binds the controls, reads the stored values and fills the
 * view. A changed box is read into m_inputs directly, while a changed event is tried on a copy
 * that replaces m_inputs once accepted; both paths then store and call SectionChanged. The rows in
 * m_rows are a sorted view pointing back into m_inputs by kind and index, so they are rebuilt when
 * the events change. m_bFilling makes the handlers ignore changes raised by filling the controls.
 */
#include "window/plan_section.h"

#include <algorithm>
#include <optional>

#include "res/resource.h"
#include "window/plan_stored.h"

// The stored values' rule reads the settings store's cut as it is.
static_assert(kStoreCutLength == CRegStore::kMaxStoredLength);

namespace {

constexpr int kLprEdits[] = {IDC_PLAN_LPR, IDC_PLAN_SPREAD, IDC_PLAN_REPRICE, IDC_PLAN_REPRICING};
constexpr int kDateEdits[] = {IDC_PLAN_FIRST_PAYMENT, IDC_PLAN_LOAN_DATE};
// The event list's columns in dialog units (the first holds a date).
constexpr int kEventColumnUnits[kEventColumns] = {52, 44, 60, 48, 56};

std::string ItemText(CWnd& parent, int id) {
    CString text;
    parent.GetDlgItemText(id, text);
    return text.GetString();
}

void Enable(CWnd& parent, int id, bool enable) {
    if (CWnd* item = parent.GetDlgItem(id)) {
        item->EnableWindow(enable);
    }
}

// The row of the event list that shows the event kept at `index`.
int RowOf(const std::vector<EventRow>& rows, bool rateChange, int index) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Prepayments and rate changes are numbered separately, each from 0, so index 0 can stand
        // for one event of each kind. Both fields are needed to find the right row.
        if (rows[r].rateChange == rateChange && rows[r].index == index) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

}  // namespace

void CPlanSection::Open(CDialog& dialog) {
    // The pointer is set before anything else because the Show and Enable methods below reach the
    // controls through it.
    m_dialog = &dialog;
    m_events.SubclassDlgItem(IDC_PLAN_EVENTS, &dialog);
    m_kind.SubclassDlgItem(IDC_PLAN_EVENT_KIND, &dialog);
    m_way.SubclassDlgItem(IDC_PLAN_EVENT_WAY, &dialog);
    m_part.SubclassDlgItem(IDC_PLAN_EVENT_PART, &dialog);
    m_events.SetExtendedStyle(m_events.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int column = 0; column < kEventColumns; ++column) {
        // MapDialogRect scales dialog units to pixels for the dialog's font. The left edge stays
        // 0, so the mapped width is the column's width.
        CRect width(0, 0, kEventColumnUnits[column], 0);
        ::MapDialogRect(dialog.m_hWnd, &width);
        m_events.InsertColumn(column, EventColumnHeading(column), column == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                              width.Width());
    }
    for (const char* name : EditorKindNames()) {
        m_kind.AddString(name);
    }
    for (const char* name : EditorWayNames()) {
        m_way.AddString(name);
    }
    // The choices must be in the box before ShowBoxes runs, since it selects the stored repricing
    // day by its position in RepricingChoices.
    m_repricing.SubclassDlgItem(IDC_PLAN_REPRICING, &dialog);
    for (const loan::RepricingDay day : RepricingChoices()) {
        m_repricing.AddString(loan::RepricingDayText(day));
    }
    // What a date box holds is stored whole.
    for (const int id : kDateEdits) {
        dialog.SendDlgItemMessage(id, EM_LIMITTEXT, kMaxDateBoxLength, 0);
    }

    // Reading goes through a callback, so the stored format does not depend on the settings
    // store's class. Nothing is written back here: values that were dropped stay in the store
    // until the next change calls Store.
    const StoredScenario stored =
        ReadStoredScenario([this](const std::string& name) { return m_settings.ReadValueIfAny(name.c_str()); });
    m_inputs = stored.inputs;
    m_nStoredPrepayments = stored.prepaymentValues;
    m_nStoredRateChanges = stored.rateChangeValues;
    ShowBoxes();
    // This fills the part choices and the default texts. ShowEvents(-1) selects no row and so
    // leaves the editor as it finds it.
    ShowEditor(EditorTexts{});
    ShowEvents(-1);
    SetNote(DroppedEventsText(stored));
}

void CPlanSection::SetInputs(const ScenarioInputs& in) {
    m_inputs = in;
    ShowBoxes();
    ShowEditor(EditorTexts{});
    EventsChanged(in, -1);
}

// The boxes from m_inputs, without acting on the changes they raise.
void CPlanSection::ShowBoxes() {
    // Setting an edit's text raises a change notification at once. Without the flag, OnBoxChange
    // would read all boxes while some still hold their old text and overwrite m_inputs with the
    // mixture.
    m_bFilling = TRUE;
    CDialog& d = *m_dialog;
    d.SetDlgItemText(IDC_PLAN_FUND_AMOUNT, m_inputs.fundAmount.c_str());
    d.SetDlgItemText(IDC_PLAN_FUND_RATE, m_inputs.fundRate.c_str());
    d.CheckDlgButton(IDC_PLAN_LPR_ON, m_inputs.lprPriced ? BST_CHECKED : BST_UNCHECKED);
    d.SetDlgItemText(IDC_PLAN_LPR, m_inputs.lpr.c_str());
    d.SetDlgItemText(IDC_PLAN_SPREAD, m_inputs.spread.c_str());
    d.SetDlgItemText(IDC_PLAN_REPRICE, m_inputs.reprice.c_str());
    d.SetDlgItemText(IDC_PLAN_FIRST_PAYMENT, m_inputs.firstPayment.c_str());
    d.SetDlgItemText(IDC_PLAN_LOAN_DATE, m_inputs.loanDate.c_str());
    const std::vector<loan::RepricingDay>& choices = RepricingChoices();
    // The position in RepricingChoices is the position in the combo box. A day that is not among
    // the choices gives the index just past the end, which selects nothing; OnBoxChange then reads
    // that as ByMonth.
    m_repricing.SetCurSel(
        static_cast<int>(std::find(choices.begin(), choices.end(), m_inputs.repricing) - choices.begin()));
    EnableLpr();
    m_bFilling = FALSE;
}

// The LPR's boxes with the LPR; the repricing month only while repricing by month.
void CPlanSection::EnableLpr() {
    for (const int id : kLprEdits) {
        Enable(*m_dialog, id, m_inputs.lprPriced);
    }
    // The loop has just set this box along with the others, so the narrower condition has to come
    // after it.
    Enable(*m_dialog, IDC_PLAN_REPRICE, m_inputs.lprPriced && m_inputs.repricing == loan::RepricingDay::ByMonth);
}

void CPlanSection::PlanChanged() {
    // The rows depend on the first payment date, so a plan made anew with the same date leaves the
    // list and the editor alone. ShowEvents neither stores nor calls SectionChanged, so this
    // cannot start another round of changes.
    if (m_host.PlanDatesInView().firstPayment != m_rowsFirstPayment) {
        ShowEvents(SelectedRowOf(m_events.GetNextItem(-1, LVNI_SELECTED)));
    }
}

// The row an event shown at `row` is at once the rows are sorted anew.
int CPlanSection::SelectedRowOf(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return -1;
    }
    const EventRow& r = m_rows[static_cast<std::size_t>(row)];
    // The event is looked up by kind and index, which stay the same while only the order of rows
    // changes. This works only while m_rows still has the old order, so it must run before
    // ShowEvents replaces it.
    return RowOf(EventRows(m_inputs, m_host.PlanDatesInView()), r.rateChange, r.index);
}

void CPlanSection::ShowEvents(int selectRow) {
    m_bFilling = TRUE;
    const loan::PlanCalendar calendar = m_host.PlanDatesInView();
    // Remembered together with the rows, so that PlanChanged can tell when their order may no
    // longer hold.
    m_rowsFirstPayment = calendar.firstPayment;
    m_rows = EventRows(m_inputs, calendar);
    // The rows it has take the new texts, and only the difference is added
    // or removed: emptied and filled again, the list would drop its scroll
    // bar and show it again each time (tens of milliseconds under Wine).
    const int rows = static_cast<int>(m_rows.size());
    m_events.SendMessage(WM_SETREDRAW, FALSE);
    // Surplus rows go from the end backwards, so a deletion does not shift the rows still to be
    // deleted. With 5 rows shown and 3 wanted, rows 4 and 3 are removed.
    for (int r = m_events.GetItemCount() - 1; r >= rows; --r) {
        m_events.DeleteItem(r);
    }
    for (int r = 0; r < rows; ++r) {
        const auto& texts = m_rows[static_cast<std::size_t>(r)].texts;
        if (r >= m_events.GetItemCount()) {
            m_events.InsertItem(r, texts[0].c_str());
        } else {
            m_events.SetItemText(r, 0, texts[0].c_str());
        }
        for (int column = 1; column < kEventColumns; ++column) {
            m_events.SetItemText(r, column, texts[static_cast<std::size_t>(column)].c_str());
        }
        // Reused rows would otherwise keep the selection they had for another event.
        m_events.SetItemState(r, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Nothing was painted while redrawing was off, so the list is asked to repaint once as a
    // whole.
    m_events.SendMessage(WM_SETREDRAW, TRUE);
    m_events.Invalidate(FALSE);
    if (selectRow >= 0 && selectRow < static_cast<int>(m_rows.size())) {
        m_events.SetItemState(selectRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_events.EnsureVisible(selectRow, FALSE);
    }
    // The flag is a plain switch, not a counter: ShowEditor sets and clears it again, so this
    // method ends its own filling first. The selection notifications raised above were ignored,
    // which is why ShowSelected is called by hand.
    m_bFilling = FALSE;
    ShowSelected();
}

// The editor shows the selected event; with none selected it keeps what it holds.
void CPlanSection::ShowSelected() {
    const int row = SelectedRow();
    if (row >= 0) {
        const EventRow& r = m_rows[static_cast<std::size_t>(row)];
        // The index is the event's position in the list of its own kind, and its date is looked up
        // at the same position.
        const auto i = static_cast<std::size_t>(r.index);
        ShowEditor(r.rateChange ? EditorFor(m_inputs.rateChanges[i], EventDateAt(m_inputs.rateChangeDates, i))
                                : EditorFor(m_inputs.prepayments[i], EventDateAt(m_inputs.prepaymentDates, i)));
    }
    // Needed also when no row is selected, because then ShowEditor did not run and the change and
    // remove buttons must still be disabled.
    EnableEditor();
}

void CPlanSection::ShowEditor(const EditorTexts& editor) {
    m_bFilling = TRUE;
    CDialog& d = *m_dialog;
    // Position 0 is a prepayment and 1 a rate change. ReadEditor and EnableEditor rely on the same
    // order, as must EditorKindNames.
    m_kind.SetCurSel(editor.kind == EditorKind::Prepayment ? 0 : 1);
    d.SetDlgItemText(IDC_PLAN_EVENT_MONTH, editor.month.c_str());
    d.SetDlgItemText(IDC_PLAN_EVENT_VALUE, editor.value.c_str());
    d.SetDlgItemText(IDC_PLAN_EVENT_UNIT, EditorValueLabel(editor.kind));
    m_way.SetCurSel(editor.way);
    // The part choices depend on the kind, so the list is refilled before a position in it is
    // selected.
    m_part.ResetContent();
    for (const char* name : EditorPartNames(editor.kind)) {
        m_part.AddString(name);
    }
    m_part.SetCurSel(editor.part);
    m_bFilling = FALSE;
    EnableEditor();
}

EditorTexts CPlanSection::ReadEditor() const {
    EditorTexts editor;
    // With nothing selected GetCurSel is negative: the kind then counts as a prepayment, and the
    // way and part below fall back to position 0.
    editor.kind = m_kind.GetCurSel() == 1 ? EditorKind::RateChange : EditorKind::Prepayment;
    editor.month = ItemText(*m_dialog, IDC_PLAN_EVENT_MONTH);
    editor.value = ItemText(*m_dialog, IDC_PLAN_EVENT_VALUE);
    editor.way = std::max(0, m_way.GetCurSel());
    editor.part = std::max(0, m_part.GetCurSel());
    return editor;
}

// The way is a prepayment's; 一次还清 takes no amount; 修改 and 删除 need a
// selected event.
void CPlanSection::EnableEditor() {
    const bool prepayment = m_kind.GetCurSel() != 1;
    m_way.EnableWindow(prepayment);
    Enable(*m_dialog, IDC_PLAN_EVENT_VALUE, !(prepayment && m_way.GetCurSel() == kWholeBalanceWay));
    const bool selected = SelectedRow() >= 0;
    Enable(*m_dialog, IDC_PLAN_EVENT_CHANGE, selected);
    Enable(*m_dialog, IDC_PLAN_EVENT_REMOVE, selected);
}

void CPlanSection::SetNote(const std::string& text) { m_dialog->SetDlgItemText(IDC_PLAN_EVENT_NOTE, text.c_str()); }

int CPlanSection::SelectedRow() const {
    const int row = m_events.GetNextItem(-1, LVNI_SELECTED);
    // The control's row is checked against m_rows, since callers use the result as an index into
    // it without a further check.
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CPlanSection::OnBoxChange() {
    if (m_bFilling) {
        return;
    }
    CDialog& d = *m_dialog;
    // Whichever box changed, all of them are read again, as typed and without checking. The events
    // in m_inputs are left as they are; if the first payment date moves them, PlanChanged sorts
    // the rows anew.
    m_inputs.fundAmount = ItemText(d, IDC_PLAN_FUND_AMOUNT);
    m_inputs.fundRate = ItemText(d, IDC_PLAN_FUND_RATE);
    m_inputs.lprPriced = d.IsDlgButtonChecked(IDC_PLAN_LPR_ON) == BST_CHECKED;
    m_inputs.lpr = ItemText(d, IDC_PLAN_LPR);
    m_inputs.spread = ItemText(d, IDC_PLAN_SPREAD);
    m_inputs.reprice = ItemText(d, IDC_PLAN_REPRICE);
    m_inputs.firstPayment = ItemText(d, IDC_PLAN_FIRST_PAYMENT);
    m_inputs.loanDate = ItemText(d, IDC_PLAN_LOAN_DATE);
    const int repricing = m_repricing.GetCurSel();
    const std::vector<loan::RepricingDay>& choices = RepricingChoices();
    m_inputs.repricing = repricing >= 0 && repricing < static_cast<int>(choices.size())
                             ? choices[static_cast<std::size_t>(repricing)]
                             : loan::RepricingDay::ByMonth;
    EnableLpr();
    Store();
    m_host.SectionChanged();
}

// Another kind of event: an amount is no rate, so the value starts empty.
void CPlanSection::OnKindChange() {
    if (m_bFilling) {
        return;
    }
    // Going through ReadEditor and ShowEditor keeps the month and the way while the label and the
    // part choices change to the new kind.
    EditorTexts editor = ReadEditor();
    editor.value.clear();
    // A position in the old kind's part list may mean something else in the new one, so the first
    // choice is taken.
    editor.part = 0;
    ShowEditor(editor);
}

void CPlanSection::OnWayChange() {
    if (m_bFilling) {
        return;
    }
    // The amount box is about to be disabled for this way, so an amount left from another way is
    // not kept in it.
    if (m_way.GetCurSel() == kWholeBalanceWay) {
        m_dialog->SetDlgItemText(IDC_PLAN_EVENT_VALUE, "");
    }
    EnableEditor();
}

void CPlanSection::OnEventSelected(NMHDR* pNMHDR) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The list reports other changes too, so only a switch of the selected bit counts. From no
    // state to selected and focused passes; gaining the focus alone does not.
    if (m_bFilling || (change->uChanged & LVIF_STATE) == 0 ||
        ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) == 0) {
        return;
    }
    ShowSelected();
}

// A click on the row already selected shows its event again.
void CPlanSection::OnEventsClick(NMHDR* pNMHDR) {
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // Such a click changes no selection, so OnEventSelected is not called for it. Showing the
    // event again discards edits in the editor that were not applied.
    if (click->iItem >= 0 && click->iItem == SelectedRow()) {
        ShowSelected();
    }
}

void CPlanSection::OnEventsKey(NMHDR* pNMHDR) {
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE && SelectedRow() >= 0) {
        OnRemove();
    }
}

// Works on the caller's copy in steps: read and check the editor, remove the replaced event, check
// the bound, add, then test the whole scenario. After -1 the copy may already be altered, so the
// caller must discard it.
int CPlanSection::TakeEditorEvent(ScenarioInputs& in, const EventRow* replacing) {
    const loan::PlanCalendar calendar = m_host.PlanDatesInView();
    const EditorEvent event = EventFromEditor(ReadEditor(), m_host.PlanMonths(), calendar);
    if (!event.refusal.empty()) {
        SetNote(event.refusal);
        return -1;
    }
    // Removed before the count is taken, so an event can be replaced in a full list: 50 becomes
    // 49, and the new one fits. Changing its kind still needs room in the other list.
    if (replacing != nullptr) {
        RemoveEvent(in, replacing->rateChange, replacing->index);
    }
    const bool rateChange = event.rateChange.has_value();
    const std::size_t count = rateChange ? in.rateChanges.size() : in.prepayments.size();
    if (count >= static_cast<std::size_t>(kMaxEventsPerKind)) {
        SetNote(std::string(rateChange ? "利率调整" : "提前还款") + "最多 " + std::to_string(kMaxEventsPerKind) +
                " 笔, 不能再添加");
        return -1;
    }
    const int index = rateChange ? AddRateChange(in, *event.rateChange, event.date, calendar)
                                 : AddPrepayment(in, *event.prepayment, event.date, calendar);
    const std::string fault = m_host.ScenarioFault(in);
    // A fault refuses the event only if the kept inputs have none. When they are already faulty
    // the edit goes through, so a faulty list can be mended one event at a time.
    if (!fault.empty() && m_host.ScenarioFault(m_inputs).empty()) {
        SetNote("无法计入: " + fault);
        return -1;
    }
    return RowOf(EventRows(in, calendar), rateChange, index);
}

void CPlanSection::OnAdd() {
    ScenarioInputs in = m_inputs;
    const int row = TakeEditorEvent(in, nullptr);
    if (row >= 0) {
        EventsChanged(in, row);
    }
}

void CPlanSection::OnChange() {
    const int selected = SelectedRow();
    if (selected < 0) {
        return;
    }
    ScenarioInputs in = m_inputs;
    // The index was made for m_inputs, and `in` is still an equal copy, so it points at the same
    // event there.
    const EventRow replacing = m_rows[static_cast<std::size_t>(selected)];
    const int row = TakeEditorEvent(in, &replacing);
    if (row >= 0) {
        EventsChanged(in, row);
    }
}

void CPlanSection::OnRemove() {
    const int selected = SelectedRow();
    if (selected < 0) {
        return;
    }
    ScenarioInputs in = m_inputs;
    // This refers into m_rows, which EventsChanged replaces, so it is used up before that call.
    const EventRow& row = m_rows[static_cast<std::size_t>(selected)];
    RemoveEvent(in, row.rateChange, row.index);
    const int left = static_cast<int>(in.prepayments.size() + in.rateChanges.size());
    // Selection stays at the same place, or moves to the new last row. Removing row 2 of rows 0 to
    // 2 gives min(2, 1) = 1; removing a sole event gives -1, no selection.
    EventsChanged(in, std::min(selected, left - 1));
}

void CPlanSection::EventsChanged(const ScenarioInputs& in, int selectRow) {
    // The inputs are replaced first because ShowEvents and Store both work from m_inputs. The host
    // is told last, when the list and the store already agree with it.
    m_inputs = in;
    SetNote("");
    ShowEvents(selectRow);
    Store();
    m_host.SectionChanged();
}

void CPlanSection::Store() {
    // The old counts go in so that values beyond a shorter list are emptied. With 5 stored and 3
    // left, values 4 and 5 are emptied.
    for (const auto& [name, text] : StoredScenarioValues(m_inputs, m_nStoredPrepayments, m_nStoredRateChanges)) {
        m_settings.WriteValue(name.c_str(), text);
    }
    // Updated only after the values were made, since those needed the previous counts.
    m_nStoredPrepayments = static_cast<int>(m_inputs.prepayments.size());
    m_nStoredRateChanges = static_cast<int>(m_inputs.rateChanges.size());
}

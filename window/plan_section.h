// The plan window's scenario section: the provident-fund part, the LPR
// pricing, the plan's dates (the first payment date, the loan date, the
// repricing day), and the list of prepayments and rate changes with its
// editor, which takes an event by month or by date.
// It keeps what the boxes and the list hold, stores it beside the window's
// place whenever it changes, and tells the window.
//
// The editor always shows the event selected in the list (修改 and 删除 act
// on that one and are disabled while none is selected); an event it cannot
// take (a month outside the plan, a value that is not a number, ...) is
// refused with the reason next to it, the list unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "settings/reg_store.h"
#include "window/plan_scenario.h"

// What the section asks of its window.
class PlanSectionHost {
public:
    // The months of the plan in view, 0 when there is none.
    virtual int PlanMonths() const = 0;
    // The dates the plan in view runs on (none when it has no dates, or they do not hold).
    virtual loan::PlanCalendar PlanDatesInView() const = 0;
    // Why no plan can be made with these events, empty when one can (a plan
    // the calculator's loan alone cannot give is no reason).
    virtual std::string ScenarioFault(const ScenarioInputs& in) const = 0;
    // The section changed: the plan follows.
    virtual void SectionChanged() = 0;

protected:
    ~PlanSectionHost() = default;
};

class CPlanSection {
public:
    CPlanSection(CRegStore& settings, PlanSectionHost& host) : m_settings(settings), m_host(host) {}

    // Binds the section's controls of `dialog` and shows what is stored;
    // says so when stored events did not read whole.
    void Open(CDialog& dialog);
    // The plan in view was made anew: events given by date move to the
    // payments they fall on when the first payment date changed.
    void PlanChanged();
    const ScenarioInputs& Inputs() const { return m_inputs; }
    // The events list (its columns follow the window's DPI).
    CListCtrl& Events() { return m_events; }

    // The dialog's notifications for the section's controls.
    void OnBoxChange();
    void OnKindChange();
    void OnWayChange();
    void OnEventSelected(NMHDR* pNMHDR);
    void OnEventsClick(NMHDR* pNMHDR);
    void OnEventsKey(NMHDR* pNMHDR);
    void OnAdd();
    void OnChange();
    void OnRemove();

private:
    void ShowBoxes();
    void EnableLpr();
    int SelectedRowOf(int row) const;
    // Fills the list and selects the row (none: -1); the editor shows the selected event.
    void ShowEvents(int selectRow);
    void ShowSelected();
    void ShowEditor(const EditorTexts& editor);
    EditorTexts ReadEditor() const;
    void EnableEditor();
    void SetNote(const std::string& text);
    int SelectedRow() const;
    // The editor's event put into `in` (instead of the one at `replacing`,
    // when given); its row in the list, or -1 with the reason in the note.
    int TakeEditorEvent(ScenarioInputs& in, const EventRow* replacing);
    void EventsChanged(const ScenarioInputs& in, int selectRow);
    void Store();

    CRegStore& m_settings;
    PlanSectionHost& m_host;
    CDialog* m_dialog = nullptr;
    ScenarioInputs m_inputs;
    std::vector<EventRow> m_rows;
    CListCtrl m_events;
    CComboBox m_kind;
    CComboBox m_way;
    CComboBox m_part;
    CComboBox m_repricing;
    // The first payment date the event rows were sorted for.
    std::optional<loan::Date> m_rowsFirstPayment;
    BOOL m_bFilling = FALSE;  // the section's controls are being filled: no change to act on
    // How many values of each list the store holds, so that a shorter list empties the rest.
    int m_nStoredPrepayments = 0;
    int m_nStoredRateChanges = 0;
};

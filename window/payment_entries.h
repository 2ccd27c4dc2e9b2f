// The payment box's entries in the calculator's combo box: the core's
// PaymentBox over a CComboBox.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/recalculate.h"
#include "framework/controls.h"

// The payment box's entries as the recalculation gives them, shown in one go:
// when they read as the box's already, the box is left alone (its selection
// put right); otherwise it is filled with its redraw off, entry by entry
// (1200 for a 100-year schedule), and repainted once. `shown` is what the box
// holds: only the recalculation fills it.
class PaymentEntries final : public loan::PaymentBox {
public:
    PaymentEntries(CComboBox& combo, std::vector<std::string>& shown)
        : m_combo(combo), m_shown(shown), m_entries(shown), m_selection(combo.GetCurSel()) {}
    int GetCount() override { return static_cast<int>(m_entries.size()); }
    void DeleteString(int index) override {
        if (index < 0 || index >= GetCount()) {
            return;
        }
        m_entries.erase(m_entries.begin() + index);
        m_selection = m_selection == index ? -1 : (m_selection > index ? m_selection - 1 : m_selection);
    }
    void AddString(const std::string& text) override { m_entries.emplace_back(text.c_str()); }
    void SetCurSel(int index) override { m_selection = index >= 0 && index < GetCount() ? index : -1; }
    void Empty() override {
        m_entries.clear();
        m_selection = -1;
    }

    void Show() {
        if (m_entries == m_shown && m_combo.GetCount() == GetCount()) {
            if (m_combo.GetCurSel() != m_selection) {
                m_combo.SetCurSel(m_selection);
            }
            return;
        }
        m_combo.SetRedraw(FALSE);
        // One message for all entries: deleting 1200 one by one costs the
        // window server about as much as adding them.
        m_combo.ResetContent();
        for (const std::string& entry : m_entries) {
            m_combo.AddString(entry.c_str());
        }
        if (m_selection >= 0) {
            m_combo.SetCurSel(m_selection);
        }
        m_combo.SetRedraw(TRUE);
        m_combo.Invalidate(TRUE);
        m_shown = std::move(m_entries);
    }

private:
    CComboBox& m_combo;
    std::vector<std::string>& m_shown;
    std::vector<std::string> m_entries;
    int m_selection;
};

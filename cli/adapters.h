// The calculator window's controls as the recalculation sees them, kept in
// memory: edit boxes holding texts, a settings store that keeps nothing, and
// outputs that remember what was put into them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/recalculate.h"

namespace cli {

class TextInputs : public loan::InputSource {
public:
    void SetMethod(loan::RepaymentMethod method) { m_method = method; }
    // A second call for the same input replaces the earlier text, since the map holds one text per
    // input.
    void SetText(loan::Input input, std::string text) { m_texts[input] = std::move(text); }
    void SetChecked(loan::Input input, bool checked) { m_checked[input] = checked; }

    loan::RepaymentMethod GetMethod() override { return m_method; }
    std::string GetText(loan::Input input) override;
    bool IsChecked(loan::Input input) override;

private:
    loan::RepaymentMethod m_method = loan::RepaymentMethod::EqualInstallment;
    std::map<loan::Input, std::string> m_texts;
    std::map<loan::Input, bool> m_checked;
};

class DiscardingSettings : public loan::SettingsWriter {
public:
    // Both arguments are dropped, so a run through this writer leaves no stored values behind for
    // the next one.
    void WriteValue(const char*, const std::string&) override {}
};

class CollectingPaymentBox : public loan::PaymentBox {
public:
    int GetCount() override { return static_cast<int>(m_entries.size()); }
    void DeleteString(int index) override;
    void AddString(const std::string& text) override { m_entries.push_back(text); }
    void SetCurSel(int index) override;

    // This refers to the box's own list, so copy it, as Calculate does, if it must outlive the
    // box.
    const std::vector<std::string>& Entries() const { return m_entries; }
    int Selection() const { return m_selection; }

private:
    std::vector<std::string> m_entries;
    // It stays -1 until a selection is set, which keeps "nothing selected" apart from the first
    // entry, index 0.
    int m_selection = -1;
};

class CollectingSummary : public loan::SummaryView {
public:
    void SetText(const std::string& text) override { m_text = text; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Both halves start at kDefaultColour, so a cell that nobody coloured still has a defined pair.
struct CellColours {
    loan::Colour text = loan::kDefaultColour;
    loan::Colour back = loan::kDefaultColour;
};

struct ListRow {
    std::vector<std::string> texts;
    std::vector<CellColours> colours;  // one per text

    // Every cell carries the shaded pair of the comparison table.
    bool IsShaded() const;
};

class RowList : public loan::ComparisonList {
public:
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    bool DeleteAllRows() override;
    int AddRow(const std::vector<std::string>& texts) override;
    bool SetCellText(int row, int column, const std::string& text) override;
    void SetCellColors(int row, int column, loan::Colour text, loan::Colour back) override;

    const std::vector<ListRow>& Rows() const { return m_rows; }

private:
    // Gives the whole row rather than one cell: the caller still indexes texts or colours with the
    // column. Do not keep the pointer while rows are added or removed, because m_rows may move its
    // elements.
    ListRow* Cell(int row, int column);

    std::vector<ListRow> m_rows;
};

}  // namespace cli

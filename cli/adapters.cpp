/*
 * Stands in for the dialog's controls with plain memory: inputs are answered from maps, and the
 * payment entries and coloured rows are kept for the caller to read. Bad indexes are refused or
 * ignored, so no method reaches outside its container.
 */
#include "cli/adapters.h"

namespace cli {

// An input that was not given reads as empty text, and in IsChecked as unchecked.
std::string TextInputs::GetText(loan::Input input) {
    const auto found = m_texts.find(input);
    return found == m_texts.end() ? std::string() : found->second;
}

bool TextInputs::IsChecked(loan::Input input) {
    const auto found = m_checked.find(input);
    return found != m_checked.end() && found->second;
}

// The selection stays on the same entry: with 5 selected, deleting 2 makes it 4, and deleting 5
// itself leaves -1, none.
void CollectingPaymentBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    m_entries.erase(m_entries.begin() + index);
    if (m_selection == index) {
        m_selection = -1;
    } else if (m_selection > index) {
        --m_selection;
    }
}

void CollectingPaymentBox::SetCurSel(int index) { m_selection = index >= 0 && index < GetCount() ? index : -1; }

// One cell off in either colour makes the row unshaded, as does having no cells.
bool ListRow::IsShaded() const {
    for (const CellColours& cell : colours) {
        if (cell.text != loan::kShadedText || cell.back != loan::kShadedBack) {
            return false;
        }
    }
    return !colours.empty();
}

bool RowList::DeleteAllRows() {
    m_rows.clear();
    return true;
}

int RowList::AddRow(const std::vector<std::string>& texts) {
    // One colour pair per text, so Cell's check against texts covers colours too.
    m_rows.push_back({texts, std::vector<CellColours>(texts.size())});
    return GetRowCount() - 1;
}

// Returns the whole row once both indexes are valid; the pointer must not be kept past
// DeleteAllRows.
ListRow* RowList::Cell(int row, int column) {
    if (row < 0 || row >= GetRowCount()) {
        return nullptr;
    }
    ListRow& r = m_rows[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= r.texts.size()) {
        return nullptr;
    }
    return &r;
}

bool RowList::SetCellText(int row, int column, const std::string& text) {
    ListRow* r = Cell(row, column);
    if (r == nullptr) {
        return false;
    }
    r->texts[static_cast<std::size_t>(column)] = text;
    return true;
}

void RowList::SetCellColors(int row, int column, loan::Colour text, loan::Colour back) {
    ListRow* r = Cell(row, column);
    if (r != nullptr) {
        r->colours[static_cast<std::size_t>(column)] = {text, back};
    }
}

}  // namespace cli

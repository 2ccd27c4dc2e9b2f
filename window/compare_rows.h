// The comparison table's rows in the calculator's comparison list: the core's
// ComparisonList over a CCompareList. The core builds the table afresh at
// every recalculation; the rows are gathered here as it builds them and
// handed to the list in one go, which repaints only the cells that changed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/compare_list/compare_list.h"
#include "core/comparison.h"

static_assert(loan::kDefaultColour == CCompareList::kDefaultCellColor, "both mean the list's default colour");

class CompareListRows final : public loan::ComparisonList {
public:
    explicit CompareListRows(CCompareList& list) : m_list(list) {}

    // The list's rules, on the rows gathered: one text per column (cut at
    // its first zero byte), the list's default colours of this moment.
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    bool DeleteAllRows() override {
        m_rows.clear();
        return true;
    }
    int AddRow(const std::vector<std::string>& texts) override {
        const int columns = m_list.GetColumnCount();
        if (columns == 0 || texts.size() != static_cast<size_t>(columns)) {
            return -1;
        }
        CCompareList::RowData row;
        for (const std::string& text : texts) {
            row.texts.emplace_back(text.c_str());
        }
        row.textColors.assign(texts.size(), m_list.GetDefaultTextColor());
        row.backColors.assign(texts.size(), m_list.GetDefaultBackColor());
        m_rows.push_back(std::move(row));
        return static_cast<int>(m_rows.size()) - 1;
    }
    bool SetCellText(int row, int column, const std::string& text) override {
        CCompareList::RowData* data = Cell(row, column);
        if (data != nullptr) {
            data->texts[static_cast<size_t>(column)] = text.c_str();
        }
        return data != nullptr;
    }
    void SetCellColors(int row, int column, loan::Colour text, loan::Colour back) override {
        if (CCompareList::RowData* data = Cell(row, column)) {
            const auto c = static_cast<size_t>(column);
            data->textColors[c] = text == CCompareList::kDefaultCellColor ? m_list.GetDefaultTextColor() : text;
            data->backColors[c] = back == CCompareList::kDefaultCellColor ? m_list.GetDefaultBackColor() : back;
        }
    }
    // Kept as the row's key: the plan a row's menu opens is for this term.
    void SetRowTerm(int row, double years) override {
        if (CCompareList::RowData* data = Cell(row, 0)) {
            data->key = years;
        }
    }

    // The list shows the rows gathered (CCompareList::ShowRows).
    void Show() {
        m_list.ShowRows(std::move(m_rows));
        m_rows.clear();
    }

private:
    // The row of a cell there is, or null.
    CCompareList::RowData* Cell(int row, int column) {
        if (row < 0 || row >= static_cast<int>(m_rows.size())) {
            return nullptr;
        }
        CCompareList::RowData& data = m_rows[static_cast<size_t>(row)];
        return column >= 0 && column < static_cast<int>(data.texts.size()) ? &data : nullptr;
    }

    CCompareList& m_list;
    std::vector<CCompareList::RowData> m_rows;
};

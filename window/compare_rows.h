// The comparison table's rows in the calculator's comparison list: the core's
// ComparisonList over a CCompareList.
#pragma once

#include <string>
#include <vector>

#include "controls/compare_list/compare_list.h"
#include "core/comparison.h"

static_assert(loan::kDefaultColour == CCompareList::kDefaultCellColor, "both mean the list's default colour");

class CompareListRows final : public loan::ComparisonList {
public:
    explicit CompareListRows(CCompareList& list) : m_list(list) {}
    int GetRowCount() const override { return m_list.GetRowCount(); }
    bool DeleteAllRows() override { return m_list.DeleteAllRows(); }
    int AddRow(const std::vector<std::string>& texts) override { return m_list.AddRow(texts); }
    bool SetCellText(int row, int column, const std::string& text) override {
        return m_list.SetCellText(row, column, text);
    }
    void SetCellColors(int row, int column, loan::Colour text, loan::Colour back) override {
        m_list.SetCellColors(row, column, text, back);
    }

private:
    CCompareList& m_list;
};

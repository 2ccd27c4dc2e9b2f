// The term comparison table: which terms are listed, and the rows for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loan {

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kDefaultColour = 0xFFFFFFFF;
inline constexpr Colour kShadedText = 0x00FA0000;
inline constexpr Colour kShadedBack = 0x00C0C0C0;

// What the table needs of the list that shows it.
class ComparisonList {
public:
    virtual ~ComparisonList() = default;
    virtual int GetRowCount() const = 0;
    virtual bool DeleteAllRows() = 0;
    // One text per column; returns the new row's index (-1 on failure).
    virtual int AddRow(const std::vector<std::string>& texts) = 0;
    virtual bool SetCellText(int row, int column, const std::string& text) = 0;
    virtual void SetCellColors(int row, int column, Colour text, Colour back) = 0;
    // The term a row stands for, exactly (its text shows it rounded to whole
    // years): told right after the row is added. A list that has no use for
    // it ignores it.
    virtual void SetRowTerm(int /*row*/, double /*years*/) {}
};

// t cut toward zero to 32 bits; NaN and values outside the 32-bit range give
// INT32_MIN, as the x86 conversion does.
std::int32_t TruncateTerm(double years);

std::vector<double> ComparisonTerms(double userTermYears);

void AddInstallmentRow(ComparisonList& list, double years, double loan, double factor);
void AddPrincipalRow(ComparisonList& list, double years, double loan, double monthlyRate);
void ShadeComparisonRows(ComparisonList& list);

}  // namespace loan

// The worked example as the calculator shows it: a house of 5000 元/m2 ×
// 100 m2 with 30 % down, so a loan of 35 万, at 6 % a year in equal
// installments over 20 years, and the same in equal principal over one year.
// Typed once, from a reference calculation, for every test that shows it (the
// core, the command line, the list, the window).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace loan::testing {

// The comparison table, a row per term: the term, the monthly payment and the
// interest, as shown; every second row is shaded.
inline constexpr std::array<std::array<const char*, 3>, 6> kWorkedExampleRows = {{
    // clang-format off
    {"30", "2098.43", "40,5433.66"},
    {"25", "2255.05", "32,6516.47"},
    {"20", "2507.51", "25,1802.09"},
    {"15", "2953.50", "18,1629.80"},
    {"10", "3885.72", "11,6286.11"},
    {"5",  "6766.48", "5,5988.83"},
    // clang-format on
}};

// The rows of a table as a test's own row type: anything made from three
// texts (a vector or an array of strings).
template <class Row, std::size_t N>
std::vector<Row> RowsAs(const std::array<std::array<const char*, 3>, N>& table) {
    std::vector<Row> rows;
    for (const auto& row : table) rows.push_back(Row{row[0], row[1], row[2]});
    return rows;
}

template <class Row>
std::vector<Row> WorkedExampleRowsAs() {
    return RowsAs<Row>(kWorkedExampleRows);
}

// The summary of the results.
inline constexpr char kWorkedExampleSummary[] =
    "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
    "实际还款: 60,1802.09 元\n\n支付利息: 25,1802.09 元";

// The same house in equal principal (等额本金) over one year: the twelve
// payments, the table (its own row for the one year, no payment column) and
// the summary.
inline constexpr std::array<const char*, 12> kOneYearPrincipalEntries = {
    // clang-format off
    "  1=3,0916.67 元", "  2=3,0770.83 元", "  3=3,0625.00 元", "  4=3,0479.17 元",
    "  5=3,0333.33 元", "  6=3,0187.50 元", "  7=3,0041.67 元", "  8=2,9895.83 元",
    "  9=2,9750.00 元", " 10=2,9604.17 元", " 11=2,9458.33 元", " 12=2,9312.50 元",
    // clang-format on
};

inline constexpr std::array<std::array<const char*, 3>, 7> kOneYearPrincipalRows = {{
    // clang-format off
    {"30", "-", "31,5875.00"},
    {"25", "-", "26,3375.00"},
    {"20", "-", "21,0875.00"},
    {"15", "-", "15,8375.00"},
    {"10", "-", "10,5875.00"},
    {"5",  "-", "5,3375.00"},
    {"1",  "-", "1,1375.00"},
    // clang-format on
}};

inline constexpr char kOneYearPrincipalSummary[] =
    "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
    "实际还款: 36,1375.00 元\n\n支付利息:  1,1375.00 元";

}  // namespace loan::testing

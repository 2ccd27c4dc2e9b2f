// The worked example as the calculator shows it: a house of 5000 元/m2 ×
// 100 m2 with 30 % down, so a loan of 35 万, at 6 % a year in equal
// installments over 20 years. Typed once, from a reference calculation, for
// every test that shows it (the core, the command line, the list, the window).
#pragma once

#include <array>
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

// The rows as a test's own row type: anything made from three texts (a vector
// or an array of strings).
template <class Row>
std::vector<Row> WorkedExampleRowsAs() {
    std::vector<Row> rows;
    for (const auto& row : kWorkedExampleRows) rows.push_back(Row{row[0], row[1], row[2]});
    return rows;
}

// The summary of the results.
inline constexpr char kWorkedExampleSummary[] =
    "房子总价: 50,0000.00 元\n\n需要首付: 15,0000.00 元\n\n需要贷款: 35,0000.00 元\n\n"
    "实际还款: 60,1802.09 元\n\n支付利息: 25,1802.09 元";

}  // namespace loan::testing

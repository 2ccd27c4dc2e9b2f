// An amount in whole 分, as every plan keeps its amounts, and the bound no
// plan's amount reaches.
#pragma once

#include <cstdint>

namespace loan {

using Fen = std::int64_t;  // an amount in whole 分 (1/100 元)

// No amount a plan shows reaches this: a plan is only made when the loan with
// one month's interest on it stays below it, so the totals of the longest plan
// stay far inside 64 bits.
inline constexpr Fen kMaxPlanFen = Fen{1} << 51;

}  // namespace loan

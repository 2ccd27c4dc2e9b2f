// Checks shared by the tests of plans: an exact rounding to compare with,
// and what must hold of every plan's rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/plan.h"

namespace loan::testing {

__extension__ using Int128 = __int128;

// value x factor to the nearest whole number, halves away from zero, in exact
// rational arithmetic: value is taken apart by frexp into numerator / 2^shift.
// For the magnitudes a plan has (numerator x factor below 2^120).
inline Int128 ExactNearest(double value, Int128 factor) {
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);  // 0.5 <= |mantissa| < 1
    Int128 numerator = static_cast<Int128>(std::ldexp(mantissa, 53)) * factor;
    int shift = 53 - exponent;
    for (; shift < 0; ++shift) {
        numerator *= 2;
    }
    if (shift > 120) {
        return 0;
    }
    const Int128 denominator = Int128{1} << shift;
    const Int128 magnitude = numerator < 0 ? -numerator : numerator;
    const Int128 nearest = (2 * magnitude + denominator) / (2 * denominator);
    return numerator < 0 ? -nearest : nearest;
}

// What must hold of every plan that has rows: the first thing broken, or "".
// Plain checks rather than an assertion per row, so that thousands of plans
// stay quick to check.
inline std::string PlanFault(const RepaymentPlan& plan) {
    if (plan.problem != PlanProblem::None || plan.rows.empty()) {
        return "no rows";
    }
    if (plan.rows.size() > static_cast<std::size_t>(plan.months) || plan.months > kMaxMonthPasses) {
        return "more rows than months, or months beyond the bound";
    }
    PlanTotals sums;
    Fen owed = plan.loan;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        const std::string month = "month " + std::to_string(i + 1) + ": ";
        if (row.month != static_cast<int>(i) + 1) {
            return month + "numbered " + std::to_string(row.month);
        }
        if (row.payment != row.principal + row.interest) {
            return month + "payment is not principal + interest";
        }
        if (row.principal < 0 || row.interest < 0 || row.principal > owed) {
            return month + "principal or interest below zero, or more principal than owed";
        }
        if (row.balance != owed - row.principal) {
            return month + "balance is not the balance before less the principal";
        }
        owed = row.balance;
        sums.payments += row.payment;
        sums.principal += row.principal;
        sums.interest += row.interest;
    }
    if (plan.rows.back().balance != 0) {
        return "last balance is not 0";
    }
    if (sums.principal != plan.loan) {
        return "principal does not add up to the loan";
    }
    if (plan.totals != sums) {
        return "totals are not the sums of the rows";
    }
    return "";
}

// The first month in which two plans' rows differ, or 0.
inline std::size_t FirstDifference(const std::vector<PlanRow>& a, const std::vector<PlanRow>& b) {
    if (a == b) {
        return 0;
    }
    const auto [first, second] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(first - a.begin()) + 1;
}

struct RowTexts {
    int month;
    std::string payment, principal, interest, balance;
    bool operator==(const RowTexts&) const = default;
};

inline RowTexts Texts(const PlanRow& row) {
    return {row.month, FenText(row.payment), FenText(row.principal), FenText(row.interest), FenText(row.balance)};
}

}  // namespace loan::testing

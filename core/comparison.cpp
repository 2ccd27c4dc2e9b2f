/*
 * Chooses the terms of the comparison table and fills its rows through the ComparisonList
 * interface. ComparisonTerms gives the terms from longest to shortest, and for each one a caller
 * adds an installment or a principal row, whose amounts are computed here and written as text.
 * ShadeComparisonRows works from the row count, so it belongs after the last row has been added.
 */
#include "core/comparison.h"

#include <limits>

#include "core/amount_text.h"
#include "core/installment.h"

namespace loan {

// The range test is negated so that NaN, which fails both comparisons, also takes the early
// return; converting such values with a cast would be undefined in C++.
std::int32_t TruncateTerm(double years) {
    // Exactly the doubles whose whole-number part fits in 32 bits.
    if (!(years > -2147483649.0 && years < 2147483648.0)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(years);
}

// Puts the user's term before the first shorter fixed term: 12 gives 30, 25, 20, 15, 12, 10, 5. A
// term whose whole years divide by 5 is not added, so 20 does not appear twice.
std::vector<double> ComparisonTerms(double userTermYears) {
    static constexpr double kFixedTerms[] = {30, 25, 20, 15, 10, 5};
    const double t = userTermYears;
    std::vector<double> terms;
    bool placed = false;
    for (const double fixed : kFixedTerms) {
        if (!placed && t > fixed) {
            if (TruncateTerm(t) % 5 != 0) {
                terms.push_back(t);
            }
            placed = true;
        }
        terms.push_back(fixed);
    }
    // Terms below 5 never meet a shorter fixed term and go last, so 3 ends the list, while 0.5 is
    // cut to 0 and left out.
    if (!placed && t < 5 && TruncateTerm(t) % 5 != 0) {
        terms.push_back(t);
    }
    return terms;
}

void AddInstallmentRow(ComparisonList& list, double years, double loan, double factor) {
    const double monthsRow = years * 12;
    const WideFloat payment = AnnuityPayment(loan, factor, monthsRow);
    const double paymentRow = payment.ToDouble();
    // Multiplies the wide payment, not the already rounded paymentRow, so the rounding error is
    // not multiplied by the number of months.
    const double repaidRow = (payment * WideFloat(monthsRow)).ToDouble();
    const double interestRow = repaidRow - loan;
    const int r = list.AddRow({FormatFixed(years, 0), "", ""});
    list.SetRowTerm(r, years);
    list.SetCellText(r, 1, GroupedFixed(paymentRow, 2));
    list.SetCellText(r, 2, GroupedFixed(interestRow, 2));
}

void AddPrincipalRow(ComparisonList& list, double years, double loan, double monthlyRate) {
    const double t = years;
    const double L = loan;
    const double r = monthlyRate;
    const double n = t * 12.0;
    const double P = L / n;
    double S = 0;
    double k = 0;
    if (n > 0) {
        // Each pass adds one month's interest on the remaining balance plus the fixed principal
        // part. For 12000 over 1 year at 0.01 a month, P is 1000 and the interest runs 120, 110,
        // down to 10, which makes 780 in total.
        for (int pass = 0; pass < kMaxMonthPasses && k < n; ++pass) {
            const double repaidSoFar = k * P;
            const double balance = L - repaidSoFar;
            const double interest = balance * r;
            const double withInterest = S + interest;
            S = withInterest + P;
            k = k + 1;
        }
    }
    const double interestTotal = S - L;
    // The text is made before any call into the list, so that the sum never
    // has to outlive a call and stays in a register through the loop.
    const std::string interestText = GroupedFixed(interestTotal, 2);
    const int row = list.AddRow({FormatFixed(t, 0), "", ""});
    list.SetRowTerm(row, t);
    // Payments shrink from month to month, so there is no single amount to show.
    list.SetCellText(row, 1, "-");
    list.SetCellText(row, 2, interestText);
}

void ShadeComparisonRows(ComparisonList& list) {
    // Shades the second, fourth and later even rows; with 7 rows n is 3 and the indices are 1, 3
    // and 5.
    const int n = list.GetRowCount() / 2;
    for (int j = 0; j < n; ++j) {
        for (int column = 0; column < 3; ++column) {
            list.SetCellColors(2 * j + 1, column, kShadedText, kShadedBack);
        }
    }
}

}  // namespace loan

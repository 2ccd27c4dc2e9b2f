// The month-by-month repayment plan as a bank prints it: every amount in whole
// 分, so that each row adds up and the columns add up to the loan exactly.
//
// Rounding is one rule for the whole plan: the nearest whole 分 of a double's
// exact value, halves away from zero (never a double rounding on the way), so
// both builds and any independent check give the same figures.
#pragma once

#include <string>
#include <vector>

#include "core/fen.h"
#include "core/loan_inputs.h"

namespace loan {

struct RecalcOutcome;

// The nearest whole 分 of the double's exact value, halves away from zero.
// Meant for finite values whose 分 fit the plan's bounds (the plan checks);
// anything else still gets a defined answer: NaN gives 0, values beyond 64
// bits the nearest 64-bit limit.
Fen RoundToFen(double yuan);

// "1234.56", "-0.05": two decimals, no grouping, no blanks.
std::string FenText(Fen amount);
// The calculator's row amount text: GroupAmount(FenText(amount)), e.g. "35,0000.00".
std::string FenAmountText(Fen amount);

enum class PlanProblem {
    None,
    NotFinite,     // the loan or the rate is infinite or not a number, or the term is not a number
    NoLoan,        // the loan rounds to 0.00 or below
    NegativeRate,  // the yearly rate is below zero
    TermTooShort,  // the term is less than one month
    TooLarge,      // the loan with a month's interest on it reaches kMaxPlanFen
};

// A short Chinese reason the window and the command line show for an empty
// plan; empty for PlanProblem::None.
const char* PlanProblemText(PlanProblem problem);

struct PlanRow {
    int month = 0;    // 1 for the first month
    Fen payment = 0;  // = principal + interest
    Fen principal = 0;
    Fen interest = 0;
    Fen balance = 0;  // still owed after this month's payment

    bool operator==(const PlanRow&) const = default;
};

struct PlanTotals {
    Fen payments = 0;
    Fen principal = 0;  // = the loan
    Fen interest = 0;

    bool operator==(const PlanTotals&) const = default;
};

struct RepaymentPlan {
    RepaymentMethod method = RepaymentMethod::EqualInstallment;
    double annualRatePercent = 0;
    double termYears = 0;
    Fen loan = 0;               // the loan rounded to the nearest 分; 0 for an empty plan
    int months = 0;             // the term's whole months (years x 12 rounded up, bounded); 0 for an empty plan
    std::vector<PlanRow> rows;  // empty when problem != None; fewer than months only for a loan of a few 元
    PlanTotals totals;
    PlanProblem problem = PlanProblem::None;
};

// The plan repays the loan rounded to the nearest 分 over the term's whole
// months, at the calculator's monthly rate (the yearly percentage times the
// double nearest to 1/1200):
// - each month's interest is the balance owed times the monthly rate, rounded;
// - equal installments pay the calculator's monthly payment rounded to the
//   nearest 分, the principal being what the interest leaves of it;
// - equal principal repays the loan / months rounded to the nearest 分 each
//   month, with the interest on top;
// - at a zero rate both methods repay the loan / months, rounded, without interest;
// - no month repays more than is owed (a month whose interest takes the whole
//   installment repays no principal), the last month repays all that is left,
//   and the plan ends as soon as nothing is owed.
// The month count is bounded as the calculator's month loops are
// (kMaxMonthPasses): an infinite term gives the longest plan.
RepaymentPlan ComputeRepaymentPlan(RepaymentMethod method, double loanAmount, double annualRatePercent,
                                   double termYears);

// The plan of what a recalculation computed: its method, loan, rate and term,
// with the monthly payment it already has for equal installments.
RepaymentPlan ComputeRepaymentPlan(const RecalcOutcome& outcome);

}  // namespace loan

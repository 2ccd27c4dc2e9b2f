/*
 * Turns the result of a finished calculation into one row per month. RepaymentPlan tries the equal
 * principal schedule first, then the equal payment result, and returns no rows when the outcome
 * holds neither. Both builders start from the outcome's loan amount, but InstallmentPlan carries a
 * running balance while PrincipalPlan works each month out from the loan itself.
 */
#include "cli/plan.h"

#include <cmath>

namespace cli {

std::vector<PlanMonth> InstallmentPlan(double loanAmount, const loan::InstallmentResult& result) {
    // Negated so that a months value that is not a number also gives no rows.
    if (!(result.months > 0)) {
        return {};
    }
    // The cap is tested before the cast because converting a double too large for int is
    // undefined. Below the cap, 12.2 months makes 13 rows.
    const int months =
        result.months >= loan::kMaxMonthPasses ? loan::kMaxMonthPasses : static_cast<int>(std::ceil(result.months));
    const double monthlyRate = result.monthlyFactor - 1;

    std::vector<PlanMonth> plan;
    plan.reserve(static_cast<std::size_t>(months));
    double balance = loanAmount;
    for (int month = 1; month <= months; ++month) {
        PlanMonth row;
        row.month = month;
        row.payment = result.monthlyPayment;
        // Interest must be taken before the balance moves: 1000 at a factor of 1.01 with a payment
        // of 100 gives interest 10, principal 90 and balance 910, then interest 9.10.
        row.interest = balance * monthlyRate;
        row.principal = row.payment - row.interest;
        balance = balance - row.principal;
        row.balance = balance;
        plan.push_back(row);
    }
    return plan;
}

std::vector<PlanMonth> PrincipalPlan(double loanAmount, const loan::EqualPrincipalSchedule& schedule) {
    std::vector<PlanMonth> plan;
    plan.reserve(schedule.payments.size());
    double paid = 0;  // months already paid, as the schedule counts them
    for (const double payment : schedule.payments) {
        PlanMonth row;
        row.month = static_cast<int>(plan.size()) + 1;
        row.payment = payment;
        // With a loan of 1200, a part of 100 and a rate of 0.01, interest is 12, then 11.
        row.interest = (loanAmount - schedule.principalPart * paid) * schedule.monthlyRate;
        row.principal = schedule.principalPart;
        paid = paid + 1;
        row.balance = loanAmount - schedule.principalPart * paid;
        plan.push_back(row);
    }
    return plan;
}

std::vector<PlanMonth> RepaymentPlan(const loan::RecalcOutcome& outcome) {
    if (outcome.schedule) {
        return PrincipalPlan(outcome.amounts.loanAmount, *outcome.schedule);
    }
    if (outcome.installment) {
        return InstallmentPlan(outcome.amounts.loanAmount, *outcome.installment);
    }
    return {};
}

}  // namespace cli

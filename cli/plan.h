// The month-by-month repayment plan behind either method's results.
#pragma once

#include <vector>

#include "core/installment.h"
#include "core/principal.h"
#include "core/recalculate.h"

namespace cli {

struct PlanMonth {
    int month = 0;  // 1 for the first month
    double payment = 0;
    double interest = 0;
    double principal = 0;
    double balance = 0;  // still owed after this month's payment
};

// The same number of months as the annuity loop makes: the smallest whole
// number not below result.months, at most loan::kMaxMonthPasses; none when
// result.months is not positive. Interest is charged on the balance at
// factor - 1, the rest of the equal payment repays principal.
std::vector<PlanMonth> InstallmentPlan(double loanAmount, const loan::InstallmentResult& result);

// One month per scheduled payment. The balance before month k + 1 is
// loan - principalPart * k, as the schedule's own arithmetic has it.
std::vector<PlanMonth> PrincipalPlan(double loanAmount, const loan::EqualPrincipalSchedule& schedule);

// The plan for whichever method the recalculation ran.
std::vector<PlanMonth> RepaymentPlan(const loan::RecalcOutcome& outcome);

}  // namespace cli

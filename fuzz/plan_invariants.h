// What every repayment plan must hold for its readers, for the fuzz targets
// that make plans: every row adds up, the balance never rises, the principal
// adds up to the loan, the last balance is 0, no more rows than the bounded
// months, and every amount text is a plain two-decimal number.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/installment.h"
#include "core/plan.h"
#include "core/scenario.h"
#include "core/scenario_effects.h"
#include "fuzz/invariant.h"

namespace fuzzcheck {

// "-"? digits "." digit digit, and it reads back as the amount.
inline void CheckAmountText(loan::Fen amount) {
    const std::string text = loan::FenText(amount);
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t point = text.size() - 3;
    Check(text.size() >= 4 + (negative ? 1 : 0) && text[point] == '.', "an amount text without two decimals");
    std::uint64_t fen = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (i == point) {
            continue;
        }
        Check(text[i] >= '0' && text[i] <= '9', "an amount text that is not a number");
        fen = fen * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    Check(fen == magnitude && negative == (amount < 0), "an amount text that reads back as another amount");
}

// The monthly rate as the plan forms it: the yearly percentage times the
// double nearest to 1/1200.
inline double MonthlyRate(double annualRatePercent) { return annualRatePercent * 0.0008333333333333334; }

// A month's interest is what is owed times the monthly rate, rounded to the
// nearest 分, halves away from zero. The product is formed in long double
// (64 bits of the exact product's 104): that decides the rounding unless the
// product lies within its error of a half, where either neighbour is right.
static_assert(std::numeric_limits<long double>::digits >= 64, "the checks need an 80-bit long double");

inline void CheckInterest(loan::Fen owed, double monthlyRate, loan::Fen interest) {
    const long double product = static_cast<long double>(owed) * static_cast<long double>(monthlyRate);
    const long double below = std::floor(product);
    const long double error = product * 0x1p-62L + 0x1p-62L;
    const long double half = product - below - 0.5L;
    if (half > error) {
        Check(interest == static_cast<loan::Fen>(below) + 1,
              "a month's interest that is not the balance times the rate");
    } else if (half < -error) {
        Check(interest == static_cast<loan::Fen>(below), "a month's interest that is not the balance times the rate");
    } else {
        Check(interest == static_cast<loan::Fen>(below) || interest == static_cast<loan::Fen>(below) + 1,
              "a month's interest that is not the balance times the rate");
    }
}

// The nearest whole 分 of an amount in 元, halves away from zero: exact in
// long double, whose 64 bits hold a double's 53 times 100.
inline loan::Fen PlainFen(double yuan) {
    return static_cast<loan::Fen>(std::llround(static_cast<long double>(yuan) * 100));
}

// The annuity of a loan in 元 over n months at a monthly rate above 0, in 分:
// loan x r / (1 - (1 + r)^-n), in long double.
inline long double AnnuityFen(double loanYuan, double monthlyRate, int n) {
    const long double r = monthlyRate;
    return static_cast<long double>(loanYuan) * 100 * r / -std::expm1(-n * std::log1p(r));
}

// amount / parts, to the nearest 分, halves up.
inline loan::Fen PlainShare(loan::Fen amount, loan::Fen parts) {
    return amount / parts + (2 * (amount % parts) >= parts ? 1 : 0);
}

inline void CheckPlan(const loan::RepaymentPlan& plan) {
    if (plan.problem != loan::PlanProblem::None) {
        Check(plan.rows.empty() && plan.loan == 0 && plan.months == 0, "an empty plan with rows, loan or months");
        Check(plan.totals == loan::PlanTotals{}, "an empty plan with totals");
        Check(*loan::PlanProblemText(plan.problem) != '\0', "an empty plan without a reason");
        return;
    }
    Check(!plan.rows.empty(), "a plan without rows and without a reason");
    Check(plan.loan > 0 && plan.loan < loan::kMaxPlanFen, "a loan outside the plan's bounds");
    Check(plan.months >= 1 && plan.months <= loan::kMaxMonthPasses, "months beyond the bound");
    Check(plan.rows.size() <= static_cast<std::size_t>(plan.months), "more rows than months");

    loan::PlanTotals sums;
    loan::Fen owed = plan.loan;
    int month = 0;
    for (const loan::PlanRow& row : plan.rows) {
        Check(row.month == ++month, "months out of order");
        Check(row.principal >= 0 && row.interest >= 0, "a negative principal or interest");
        Check(row.payment == row.principal + row.interest, "a payment that is not principal + interest");
        Check(row.principal <= owed, "a month repaying more than is owed");
        Check(row.balance == owed - row.principal, "a balance that is not the one before less the principal");
        Check(row.balance > 0 || &row == &plan.rows.back(), "rows after the loan is repaid");
        owed = row.balance;
        sums.payments += row.payment;
        sums.principal += row.principal;
        sums.interest += row.interest;
        for (const loan::Fen amount : {row.payment, row.principal, row.interest, row.balance}) {
            CheckAmountText(amount);
        }
    }
    Check(owed == 0, "a last balance that is not 0");
    Check(sums.principal == plan.loan, "principal that does not add up to the loan");
    Check(plan.totals == sums, "totals that are not the sums of the rows");
    for (const loan::Fen amount : {plan.totals.payments, plan.totals.principal, plan.totals.interest}) {
        CheckAmountText(amount);
    }
}

// The effects told apart: each is its plans' difference, only of what the
// scenario has, and together (where each could be told) the whole saving.
inline void CheckEffects(const loan::ScenarioPlan& plan, const loan::ScenarioEffects& e, const loan::LoanScenario& s) {
    if (plan.fault.problem != loan::ScenarioProblem::None) {
        Check(e == loan::ScenarioEffects{}, "effects of a scenario that cannot be computed");
        return;
    }
    const bool priced = !s.lpr.lprPercent.empty();
    const bool events = !s.prepayments.empty() || !s.rateChanges.empty();
    Check((!e.pricing || priced) && (!e.fund || plan.HasFundPart()) && (!e.events || events),
          "an effect of something the scenario does not have");
    loan::Fen sum = 0;
    for (const std::optional<loan::PlanEffect>* effect : {&e.pricing, &e.fund, &e.events}) {
        if (*effect) {
            Check((*effect)->interestSaved == (*effect)->without.interest - (*effect)->with.interest &&
                      (*effect)->monthsSaved == (*effect)->lastMonthWithout - (*effect)->lastMonth,
                  "an effect that is not its plans' difference");
            sum += (*effect)->interestSaved;
        }
    }
    if (e.events) {
        Check(e.events->with == plan.combined.totals, "an events effect that ends elsewhere than the plan");
    }
    // Where every effect the scenario has could be told, they add up.
    const bool complete = (!priced || e.pricing) && (!plan.HasFundPart() || e.fund) && (!events || e.events);
    Check(!complete || sum == plan.comparison.interestSaved, "effects that do not add up to the whole saving");
}

}  // namespace fuzzcheck

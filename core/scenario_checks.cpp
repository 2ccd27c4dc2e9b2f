/*
 * Validates a loan scenario before it is run and turns an LPR value into a yearly rate.
 * CheckScenario first rounds the fund amount to whole 分 and splits the loan into a fund and a
 * commercial part; the event checks then use those two amounts. It stops at the first fault and
 * changes nothing. Its pricing checks go through LprRate, so they judge the rounded rate.
 */
#include "core/scenario_checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/installment.h"
#include "core/plan.h"

namespace loan {
namespace {

constexpr double kBasisPointsPerPercent = 100;

// The bound every plan keeps: the amount with a month's interest on it stays
// below kMaxPlanFen, so no row and no total leaves 64 bits.
bool WithinPlanBounds(Fen amount, double annualRatePercent) {
    const double monthlyRate = annualRatePercent * kOneTwelveHundredth;
    // An infinite product fails this comparison too, so an enormous finite rate is refused and not
    // carried on.
    return static_cast<double>(amount) * (1 + monthlyRate) < static_cast<double>(kMaxPlanFen);
}

bool IsUsableRate(double annualRatePercent) { return std::isfinite(annualRatePercent) && annualRatePercent >= 0; }

ScenarioFault EventFault(ScenarioProblem problem, EventKind kind, std::size_t index) {
    return {problem, PlanProblem::None, kind, static_cast<int>(index)};
}

}  // namespace

// The caller must keep `value` below the size of lprPercent, as it is not checked here.
double LprRate(const LprPricing& lpr, std::size_t value) {
    constexpr double kSteps = 1e10;
    const double sum = lpr.lprPercent[value] + lpr.spreadBasisPoints / kBasisPointsPerPercent;
    // Below 1e5 the scaled sum stays under 1e15, where a double still holds whole numbers exactly.
    // A NaN or infinite sum fails the comparison and comes back as it is, for IsUsableRate to
    // refuse.
    return std::fabs(sum) < 1e5 ? std::round(sum * kSteps) / kSteps : sum;
}

ScenarioFault CheckScenario(const LoanScenario& s, Fen loan) {
    if (!std::isfinite(s.fundAmount) || s.fundAmount < 0) {
        return {ScenarioProblem::FundAmount};
    }
    // The checks from here on use the rounded amount: a fund that rounds to 0 分 counts as no fund
    // part, and its rate is not looked at.
    const Fen fund = RoundToFen(s.fundAmount);
    if (fund > loan) {
        return {ScenarioProblem::FundExceedsLoan};
    }
    // Not negative after the check above, but 0 when the fund covers the whole loan.
    const Fen commercial = loan - fund;
    if (fund > 0 && !IsUsableRate(s.fundRatePercent)) {
        return {ScenarioProblem::FundRate};
    }
    if (fund > 0 && !WithinPlanBounds(fund, s.fundRatePercent)) {
        return {ScenarioProblem::RateTooLarge};
    }
    const auto amountOf = [&](LoanPart part) { return part == LoanPart::Fund ? fund : commercial; };

    for (std::size_t i = 0; i < s.prepayments.size(); ++i) {
        const Prepayment& p = s.prepayments[i];
        if (p.month < 1) {
            return EventFault(ScenarioProblem::EventMonth, EventKind::Prepayment, i);
        }
        // A whole-balance prepayment may carry any amount, since it is not read; an amount of 0
        // passes.
        if (!p.wholeBalance && (!std::isfinite(p.amount) || p.amount < 0)) {
            return EventFault(ScenarioProblem::PrepaymentAmount, EventKind::Prepayment, i);
        }
        if (p.part == LoanPart::Fund && fund == 0) {
            return EventFault(ScenarioProblem::NoFundPart, EventKind::Prepayment, i);
        }
        if (p.part == LoanPart::Commercial && commercial == 0) {
            return EventFault(ScenarioProblem::NoCommercialPart, EventKind::Prepayment, i);
        }
    }
    for (std::size_t i = 0; i < s.rateChanges.size(); ++i) {
        const RateChange& change = s.rateChanges[i];
        if (change.month < 1) {
            return EventFault(ScenarioProblem::EventMonth, EventKind::RateChange, i);
        }
        if (!IsUsableRate(change.annualRatePercent)) {
            return EventFault(ScenarioProblem::EventRate, EventKind::RateChange, i);
        }
        if (change.part == LoanPart::Fund && fund == 0) {
            return EventFault(ScenarioProblem::NoFundPart, EventKind::RateChange, i);
        }
        if (change.part == LoanPart::Commercial && commercial == 0) {
            return EventFault(ScenarioProblem::NoCommercialPart, EventKind::RateChange, i);
        }
        // Measured against the part's full opening amount, whatever the month of the change.
        if (!WithinPlanBounds(amountOf(change.part), change.annualRatePercent)) {
            return EventFault(ScenarioProblem::RateTooLarge, EventKind::RateChange, i);
        }
    }
    const LprPricing& lpr = s.lpr;
    if (!lpr.lprPercent.empty()) {
        if (commercial == 0) {
            return EventFault(ScenarioProblem::NoCommercialPart, EventKind::Repricing, 0);
        }
        if (!std::isfinite(lpr.spreadBasisPoints)) {
            return {ScenarioProblem::Spread};
        }
        const std::vector<int>& byDay = s.lprRepricingMonths;
        // Months given by day replace firstRepricingMonth altogether and may start at 1, while
        // firstRepricingMonth must be at least 2.
        const bool early = byDay.empty() ? lpr.firstRepricingMonth < 2
                                         : std::any_of(byDay.begin(), byDay.end(), [](int month) { return month < 1; });
        if (early) {
            return {ScenarioProblem::RepricingMonth};
        }
        for (std::size_t i = 0; i < lpr.lprPercent.size(); ++i) {
            // The spread may be negative, but the resulting rate may not: 0.5 % less 60 bp gives
            // -0.1 and is a fault.
            if (!std::isfinite(lpr.lprPercent[i]) || !IsUsableRate(LprRate(lpr, i))) {
                return EventFault(ScenarioProblem::LprValue, EventKind::Repricing, i);
            }
            if (!WithinPlanBounds(commercial, LprRate(lpr, i))) {
                return EventFault(ScenarioProblem::RateTooLarge, EventKind::Repricing, i);
            }
        }
    }
    return {};
}

}  // namespace loan

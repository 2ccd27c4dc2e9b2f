// Plan records the tests of saved plans share: the worked example and the
// README's loans, as a user types them into the calculator and the plan window.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/date.h"
#include "core/plan_record.h"
#include "core/scenario.h"

namespace loan::testing {

// 5000 元/m2 x 100 m2, 30 % down: a loan of 35 万 at 6 % over 20 years.
inline PlanRecord WorkedExampleRecord(RepaymentMethod method = RepaymentMethod::EqualInstallment) {
    PlanRecord r;
    r.calculator = {"5000", "100", "0", "0", false, "30", "6", "20", method};
    return r;
}

// 10000 元/m2 x 100 m2, nothing down: a loan of 100 万.
inline PlanRecord MillionRecord(std::string rate, std::string years) {
    PlanRecord r;
    r.calculator = {
        "10000", "100", "", "", false, "0", std::move(rate), std::move(years), RepaymentMethod::EqualInstallment};
    return r;
}

inline Prepayment PrepaymentOf(int month, double amount, PrepaymentFollow follow = PrepaymentFollow::ShortenTerm,
                               std::optional<LoanPart> part = std::nullopt) {
    return {month, amount, false, follow, part};
}

inline Prepayment WholeBalanceOf(int month) { return {month, 0, true, PrepaymentFollow::ShortenTerm, std::nullopt}; }

inline Date Day(int year, int month, int day) { return Date{year, month, day}; }

// Everything a record can hold at once, each text with its own characters:
// a combined loan under LPR pricing, events by month and by date, the dates,
// a Chinese name and a note of two lines.
inline PlanRecord FullRecord() {
    PlanRecord r = MillionRecord("4.9", "30");
    r.name = "组合贷 30年, \"LPR\" 方案";
    r.note = "首付三成\n第二行: 提前还款 & 利率调整 \\ 完";
    r.calculator.basementPrice = "3000";
    r.calculator.basementArea = "20";
    r.calculator.basementFinanced = true;
    r.calculator.downPayment = "30";
    r.calculator.method = RepaymentMethod::EqualPrincipal;
    ScenarioTexts& s = r.scenario;
    s.fundAmount = "20";
    s.fundRate = "2.85";
    s.lprPriced = true;
    s.lpr = "4.65,4.30,3.95";
    s.spread = "-30";
    s.reprice = "";
    s.prepayments = {PrepaymentOf(12, 100000, PrepaymentFollow::LowerPayment, LoanPart::Commercial),
                     PrepaymentOf(0, 50000.5), WholeBalanceOf(200)};
    s.prepaymentDates = {std::nullopt, Day(2029, 6, 20)};
    s.rateChanges = {{0, 3.1, LoanPart::Fund}, {61, 4.35, LoanPart::Commercial}};
    s.rateChangeDates = {Day(2030, 1, 1)};
    s.dates.firstPayment = Day(2027, 1, 20);
    s.dates.loanDate = Day(2026, 12, 10);
    s.dates.repricing = RepricingDay::January1;
    return r;
}

}  // namespace loan::testing

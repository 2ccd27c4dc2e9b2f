// Scenario events as texts, the way the command line takes them and the
// window keeps them:
//
//   prepayment   MONTH:AMOUNT[:shorten|lower][:fund|commercial]
//                AMOUNT in 元, or "all" (in any letter case) for the whole balance (一次还清)
//   rate change  MONTH:RATE[:fund|commercial]
//   LPR list     RATE[,RATE...]   the LPR of the first rate year, then of each repricing
//   event lists  EVENT[;EVENT...]  as stored
//
// MONTH is a whole number from 1 to 999999999 (kMaxEventMonth); an amount or a rate is a plain decimal
// number ([+-]digits[.digits][(e|E)[+-]digits]), finite and not below zero.
// Blanks around a field are allowed. A text that parses gives back the same
// event through the matching ...Text function.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/scenario.h"

namespace loan {

// The last month an event text can name: nine digits.
inline constexpr int kMaxEventMonth = 999999999;

enum class EventTextError {
    None,
    Fields,    // too few or too many fields, or an empty one
    Month,     // not a whole number from 1 to kMaxEventMonth
    Amount,    // not a number from 0, nor "all"
    Rate,      // not a number from 0
    Word,      // an option word that is not one of the event's
    Repeated,  // shorten/lower, or fund/commercial, given twice
};

// A finite decimal number of the form above, any sign, the whole text.
bool ParseDecimal(std::string_view text, double& value);
// A whole number from 1 to kMaxEventMonth (leading zeros allowed), the whole text.
bool ParseMonth(std::string_view text, int& month);

EventTextError ParsePrepayment(std::string_view text, Prepayment& prepayment);
EventTextError ParseRateChange(std::string_view text, RateChange& change);
EventTextError ParseLprList(std::string_view text, std::vector<double>& lprPercent);

std::string PrepaymentText(const Prepayment& prepayment);
std::string RateChangeText(const RateChange& change);
std::string LprListText(const std::vector<double>& lprPercent);

// Lists of events as one stored text: the events' texts joined by ';'. A
// list reads back whatever of it reads: an entry that does not is left out.
std::string PrepaymentListText(const std::vector<Prepayment>& prepayments);
std::string RateChangeListText(const std::vector<RateChange>& changes);
std::vector<Prepayment> ParsePrepaymentList(std::string_view text);
std::vector<RateChange> ParseRateChangeList(std::string_view text);

// The shortest decimal text that reads back as the same double, without an
// exponent: "100000", "4.35".
std::string DecimalText(double value);

}  // namespace loan

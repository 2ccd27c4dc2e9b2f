// The text format of scenario events: the way the command line takes them and
// the window keeps them:
//
//   prepayment   DAY:AMOUNT[:shorten|lower][:fund|commercial]
//                AMOUNT in 元, or "all" (in any letter case) for the whole balance (一次还清)
//   rate change  DAY:RATE[:fund|commercial]
//   LPR list     RATE[,RATE...]   the LPR of the first rate year, then of each repricing
//   event lists  EVENT[;EVENT...]  as stored
//
// DAY is a MONTH, a whole number from 1 to 999999999 (kMaxEventMonth), or a date YYYY-MM-DD (2028-06-20):
// the functions that take a date say so, the others read a MONTH alone, as
// texts were before dates. An amount or a rate is a plain decimal number
// ([+-]digits[.digits][(e|E)[+-]digits]), finite and not below zero. Blanks
// around a field are allowed. A text that parses gives back the same event
// through the matching ...Text function.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/scenario.h"

namespace loan {

// The last month an event text can name: nine digits.
inline constexpr int kMaxEventMonth = 999999999;

enum class EventTextError {
    None,
    Fields,    // too few or too many fields, or an empty one
    Month,     // not a whole number from 1 to kMaxEventMonth; for a MONTH alone, a date too
    Date,      // digits with '-' that are not a date YYYY-MM-DD of the calendar (2027-02-30, 0000-01-01)
    Amount,    // not a number from 0, nor "all"
    Rate,      // not a number from 0
    Word,      // an option word that is not one of the event's
    Repeated,  // shorten/lower, or fund/commercial, given twice
};

// A finite decimal number of the form above, any sign, the whole text.
bool ParseDecimal(std::string_view text, double& value);
// A whole number from 1 to kMaxEventMonth (leading zeros allowed), the whole text.
bool ParseMonth(std::string_view text, int& month);

// An event given by MONTH.
EventTextError ParsePrepayment(std::string_view text, Prepayment& prepayment);
EventTextError ParseRateChange(std::string_view text, RateChange& change);
// An event given by MONTH or by date: a date gives month 0 and the date (the
// event's entry in LoanScenario::prepaymentDates or ::rateChangeDates), a
// MONTH no date.
EventTextError ParsePrepayment(std::string_view text, Prepayment& prepayment, std::optional<Date>& date);
EventTextError ParseRateChange(std::string_view text, RateChange& change, std::optional<Date>& date);
EventTextError ParseLprList(std::string_view text, std::vector<double>& lprPercent);

std::string PrepaymentText(const Prepayment& prepayment);
std::string RateChangeText(const RateChange& change);
// With a date, the date in place of the month.
std::string PrepaymentText(const Prepayment& prepayment, const std::optional<Date>& date);
std::string RateChangeText(const RateChange& change, const std::optional<Date>& date);
std::string LprListText(const std::vector<double>& lprPercent);

// Lists of events as one stored text: the events' texts joined by ';'. A
// list reads back whatever of it reads: an entry that does not is left out.
std::string PrepaymentListText(const std::vector<Prepayment>& prepayments);
std::string RateChangeListText(const std::vector<RateChange>& changes);
std::vector<Prepayment> ParsePrepaymentList(std::string_view text);
std::vector<RateChange> ParseRateChangeList(std::string_view text);
// The same with events given by date: `dates` beside the events, one entry
// for each (a shorter list: the rest by month), as in LoanScenario.
std::string PrepaymentListText(const std::vector<Prepayment>& prepayments,
                               const std::vector<std::optional<Date>>& dates);
std::string RateChangeListText(const std::vector<RateChange>& changes, const std::vector<std::optional<Date>>& dates);
std::vector<Prepayment> ParsePrepaymentList(std::string_view text, std::vector<std::optional<Date>>& dates);
std::vector<RateChange> ParseRateChangeList(std::string_view text, std::vector<std::optional<Date>>& dates);

// The shortest decimal text that reads back as the same double, without an
// exponent: "100000", "4.35".
std::string DecimalText(double value);

}  // namespace loan

// The plan window's scenario section as it is stored beside the window's
// place, through the calculator's settings store (the registry, or in
// portable mode loancalc.ini):
//
//   plan_fund_amount, plan_fund_rate, plan_lpr_on, plan_lpr, plan_spread_bp,
//   plan_reprice             the section's boxes as typed
//   plan_first_payment,      the date boxes as typed (the window keeps at
//   plan_loan_date           most kMaxDateBoxLength bytes in them)
//   plan_repricing           the repricing day: month, jan1 or anniversary
//                            (the command line's words; anything else: month)
//   plan_prepayment_count    how many prepayments; each in a value of its own,
//   plan_prepayment_1 ...    plan_prepayment_N, in the command line's text
//                            (a date in place of the month for one given by date)
//   plan_rate_change_count   the same for the rate changes
//   plan_rate_change_1 ...
//
// The store cuts every value at 256 bytes. An event's text is far shorter
// (the window keeps no event whose text is longer than kMaxEventTextLength)
// and each list holds at most kMaxEventsPerKind events, so every list the
// window writes reads back whole.
//
// Earlier versions kept each list joined by ';' in one value,
// plan_prepayments and plan_rate_changes, which the store cut. Those are
// read while a list has no count yet. A value that may have been cut (at the
// store's length) or does not read as an event is never made into another
// event: it is dropped, and the reader says how many were.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/scenario.h"
#include "window/plan_inputs.h"

// The most events of each kind the window keeps.
inline constexpr int kMaxEventsPerKind = 50;
// The longest text of an event the window keeps ("12:100000.5:lower:commercial" is 28).
inline constexpr std::size_t kMaxEventTextLength = 64;
// The settings store keeps at most this many bytes of a value; a value this
// long (or a byte shorter, where a double-byte character was not split) may
// have lost its tail.
inline constexpr std::size_t kStoreCutLength = 256;

// The most a date box holds, far below the store's cut.
inline constexpr int kMaxDateBoxLength = 32;

// Whether the window keeps the event (given by `date` when it has one): its
// text is short enough to be stored whole, and reads back as the same event.
bool IsStorableEvent(const loan::Prepayment& p, const std::optional<loan::Date>& date = std::nullopt);
bool IsStorableEvent(const loan::RateChange& c, const std::optional<loan::Date>& date = std::nullopt);

// The repricing day as stored (loan::RepricingDayWord); an unknown word is ByMonth.
loan::RepricingDay ParseStoredRepricing(std::string_view text);

struct StoredScenario {
    ScenarioInputs inputs;
    // Events that were stored but did not read whole, or were beyond the bound.
    int dropped = 0;
    // A list whose count did not read: how many events it held is not known.
    bool lost = false;
    // How many values of each list are stored (up to the bound), so that a
    // shorter list written later empties the rest.
    int prepaymentValues = 0;
    int rateChangeValues = 0;
};

// Reads one stored value; nullopt when it cannot be read.
using StoredValueReader = std::function<std::optional<std::string>(const std::string& name)>;
StoredScenario ReadStoredScenario(const StoredValueReader& read);

// The values that store `in`, names and texts in the order to write them;
// values of the lists beyond their new length, up to the numbers stored
// before, are emptied.
std::vector<std::pair<std::string, std::string>> StoredScenarioValues(const ScenarioInputs& in, int storedPrepayments,
                                                                      int storedRateChanges);

// A short note for the window when events were dropped; empty when none were.
std::string DroppedEventsText(const StoredScenario& read);

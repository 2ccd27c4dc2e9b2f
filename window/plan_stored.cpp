/*
 * Translates scenario inputs to and from named text values, without touching the store itself.
 * Reading goes through a callback and collects what could not be kept in a StoredScenario; writing
 * returns name and text pairs for the caller to store in order. Each kind of event goes through
 * the same templates, which pick the parser and formatter by the event's type. The counts returned
 * by a read must be handed to the next write, so that values left over from a longer list are
 * emptied.
 */
#include "window/plan_stored.h"

#include <algorithm>
#include <string_view>

#include "core/event_format.h"

namespace {

// ReadStoredScenario and StoredScenarioValues both pick these names by position, so a change of
// order must be made in all three places.
constexpr const char* kBoxNames[] = {"plan_fund_amount", "plan_fund_rate", "plan_lpr_on",
                                     "plan_lpr",         "plan_spread_bp", "plan_reprice"};
constexpr const char* kDateNames[] = {"plan_first_payment", "plan_loan_date", "plan_repricing"};

// One list of events as it is stored, and how it was kept before.
struct ListNames {
    const char* count;
    const char* value;  // followed by the event's number from 1
    const char* joined;
};
constexpr ListNames kPrepaymentNames{"plan_prepayment_count", "plan_prepayment_", "plan_prepayments"};
constexpr ListNames kRateChangeNames{"plan_rate_change_count", "plan_rate_change_", "plan_rate_changes"};

std::string ValueName(const ListNames& names, int number) { return names.value + std::to_string(number); }

// One byte below the limit already counts as cut, as the store may stop short of splitting a
// double-byte character. With the limit at 256, a text of 254 bytes is whole and one of 255 is
// doubtful.
bool MayHaveBeenCut(std::string_view text) { return text.size() + 1 >= kStoreCutLength; }

// A count as stored: a whole number, nothing else.
std::optional<int> ParseCount(std::string_view text) {
    text = Trimmed(text);
    // Signs, points and inner blanks are refused. At most six digits are let through, so std::stoi
    // cannot overflow: the largest count is 999999.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

bool ParseEvent(std::string_view text, loan::Prepayment& p, std::optional<loan::Date>& date) {
    return loan::ParsePrepayment(text, p, date) == loan::EventTextError::None;
}
bool ParseEvent(std::string_view text, loan::RateChange& c, std::optional<loan::Date>& date) {
    return loan::ParseRateChange(text, c, date) == loan::EventTextError::None;
}
// The joined lists of earlier versions hold events by month alone.
template <typename Event>
bool ParseEvent(std::string_view text, Event& event) {
    std::optional<loan::Date> date;
    // An entry that parses but carries a date is refused too, because this form has no place to
    // hand the date back.
    return ParseEvent(text, event, date) && !date;
}

std::string EventText(const loan::Prepayment& p, const std::optional<loan::Date>& date) {
    return loan::PrepaymentText(p, date);
}
std::string EventText(const loan::RateChange& c, const std::optional<loan::Date>& date) {
    return loan::RateChangeText(c, date);
}

// An event read from a value that holds it whole; false for anything else.
template <typename Event>
bool ReadEvent(std::string_view text, Event& event, std::optional<loan::Date>& date) {
    // The length is tested first because a cut text can still parse: an amount that lost its last
    // digits is still a number. The last test accepts only events that could be written again
    // unchanged.
    return !MayHaveBeenCut(text) && ParseEvent(text, event, date) && IsStorableEvent(event, date);
}

template <typename Event>
void Keep(std::vector<Event>& events, const Event& event, int& dropped) {
    if (static_cast<int>(events.size()) < kMaxEventsPerKind) {
        events.push_back(event);
    } else {
        ++dropped;
    }
}

// The list kept joined in one value by earlier versions. Its last entry is
// dropped when the value may have been cut after it began.
template <typename Event>
void ReadJoined(std::string_view text, std::vector<Event>& events, int& dropped) {
    const bool cut = MayHaveBeenCut(text);
    while (!text.empty() || cut) {
        const std::size_t end = text.find(';');
        const std::string_view entry = Trimmed(text.substr(0, end));
        const bool last = end == std::string_view::npos;
        text = last ? std::string_view() : text.substr(end + 1);
        if (!entry.empty()) {
            Event event;
            // When the value may be cut, its last entry is not even parsed, as it could read as a
            // different event. Blank entries, such as after a closing ';', are skipped without
            // being counted.
            if ((last && cut) || !ParseEvent(entry, event) || !IsStorableEvent(event)) {
                ++dropped;
            } else {
                Keep(events, event, dropped);
            }
        }
        if (last) {
            break;
        }
    }
}

template <typename Event>
void ReadList(const StoredValueReader& read, const ListNames& names, std::vector<Event>& events,
              std::vector<std::optional<loan::Date>>& dates, StoredScenario& out, int& values) {
    const std::optional<std::string> countText = read(names.count);
    // A missing count means the list was not yet written in the present form. Once a count is
    // there, the joined value is no longer read, even if it still exists.
    if (!countText) {
        if (const std::optional<std::string> joined = read(names.joined)) {
            ReadJoined(*joined, events, out.dropped);
        }
        return;
    }
    const std::optional<int> count = ParseCount(*countText);
    // Without a count it is unknown which numbered values belong to the list, so none are read and
    // `values` stays 0.
    if (!count) {
        out.lost = true;
        return;
    }
    // With a stored count of 53 and the bound at 50, three events are counted as dropped and
    // values 1 to 50 are read. `values` keeps the stored number even if some of those fail to
    // read.
    values = std::min(*count, kMaxEventsPerKind);
    out.dropped += *count - values;
    for (int number = 1; number <= values; ++number) {
        const std::optional<std::string> text = read(ValueName(names, number));
        Event event;
        std::optional<loan::Date> date;
        if (text && ReadEvent(*text, event, date)) {
            if (date) {
                // Dates are added only when an event has one, so this list may be shorter than the
                // events. The resize fills the gap with empty dates: if only the third event has a
                // date, two empty ones come before it.
                dates.resize(events.size());
                dates.push_back(date);
            }
            events.push_back(event);
        } else {
            ++out.dropped;
        }
    }
}

template <typename Event>
void AppendList(std::vector<std::pair<std::string, std::string>>& values, const ListNames& names,
                const std::vector<Event>& events, const std::vector<std::optional<loan::Date>>& dates, int stored) {
    const int count = std::min(static_cast<int>(events.size()), kMaxEventsPerKind);
    values.emplace_back(names.count, std::to_string(count));
    for (int number = 1; number <= count; ++number) {
        const auto at = static_cast<std::size_t>(number) - 1;
        values.emplace_back(ValueName(names, number), EventText(events[at], EventDateAt(dates, at)));
    }
    // Numbers past the new end are overwritten so that no old event stays behind. With 2 events
    // now and 5 stored before, values 3 to 5 are emptied; the bound caps this at 50.
    for (int number = count + 1; number <= std::min(stored, kMaxEventsPerKind); ++number) {
        values.emplace_back(ValueName(names, number), "");
    }
}

}  // namespace

namespace {

template <typename Event>
bool ReadsBackFromItsText(const Event& event, const std::optional<loan::Date>& date) {
    // The event is written and parsed again, and both event and date must come back equal. An
    // event whose text would lose part of its value is therefore not storable, even when the text
    // is short enough.
    const std::string text = EventText(event, date);
    Event again;
    std::optional<loan::Date> dateAgain;
    return text.size() <= kMaxEventTextLength && ParseEvent(text, again, dateAgain) && again == event &&
           dateAgain == date;
}

}  // namespace

bool IsStorableEvent(const loan::Prepayment& p, const std::optional<loan::Date>& date) {
    return ReadsBackFromItsText(p, date);
}
bool IsStorableEvent(const loan::RateChange& c, const std::optional<loan::Date>& date) {
    return ReadsBackFromItsText(c, date);
}

loan::RepricingDay ParseStoredRepricing(std::string_view text) {
    return loan::ParseRepricingDayWord(Trimmed(text)).value_or(loan::RepricingDay::ByMonth);
}

StoredScenario ReadStoredScenario(const StoredValueReader& read) {
    StoredScenario out;
    std::string boxes[std::size(kBoxNames)];
    for (std::size_t i = 0; i < std::size(kBoxNames); ++i) {
        boxes[i] = read(kBoxNames[i]).value_or("");
    }
    ScenarioInputs& in = out.inputs;
    in.fundAmount = boxes[0];
    in.fundRate = boxes[1];
    // Only the exact text "1" switches LPR pricing on; anything else reads as off.
    in.lprPriced = boxes[2] == "1";
    in.lpr = boxes[3];
    in.spread = boxes[4];
    in.reprice = boxes[5];
    in.firstPayment = read(kDateNames[0]).value_or("");
    in.loanDate = read(kDateNames[1]).value_or("");
    in.repricing = ParseStoredRepricing(read(kDateNames[2]).value_or(""));
    // Both lists add to the same dropped count and share the lost flag, while each has its own
    // number of stored values.
    ReadList(read, kPrepaymentNames, in.prepayments, in.prepaymentDates, out, out.prepaymentValues);
    ReadList(read, kRateChangeNames, in.rateChanges, in.rateChangeDates, out, out.rateChangeValues);
    return out;
}

std::vector<std::pair<std::string, std::string>> StoredScenarioValues(const ScenarioInputs& in, int storedPrepayments,
                                                                      int storedRateChanges) {
    std::vector<std::pair<std::string, std::string>> values = {
        {kBoxNames[0], in.fundAmount}, {kBoxNames[1], in.fundRate}, {kBoxNames[2], in.lprPriced ? "1" : "0"},
        {kBoxNames[3], in.lpr},        {kBoxNames[4], in.spread},   {kBoxNames[5], in.reprice}};
    values.insert(values.end(), {{kDateNames[0], in.firstPayment},
                                 {kDateNames[1], in.loanDate},
                                 {kDateNames[2], loan::RepricingDayWord(in.repricing)}});
    AppendList(values, kPrepaymentNames, in.prepayments, in.prepaymentDates, storedPrepayments);
    AppendList(values, kRateChangeNames, in.rateChanges, in.rateChangeDates, storedRateChanges);
    return values;
}

std::string DroppedEventsText(const StoredScenario& read) {
    // The number is preferred when it is known. If one list dropped events and the other lost its
    // count, only the dropped ones are mentioned.
    if (read.dropped > 0) {
        return "已存的 " + std::to_string(read.dropped) + " 项调整无法完整读出, 已舍弃";
    }
    return read.lost ? "已存的调整无法完整读出, 已舍弃" : "";
}

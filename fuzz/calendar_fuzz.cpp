// Fuzzes dates, events given by date and the plan on the calendar, and
// aborts when what its readers rely on breaks:
// - a date text that reads is a day of the calendar written the same way
//   back; a dated event text reads back the same event and date;
// - refused dates leave a reason and the scenario as given;
// - each dated event lands on the first payment on or after its date, the
//   LPR's repricing months never go back;
// - the payment dates strictly increase, each on the chosen day or its
//   month's last;
// - with the first period by days every plan keeps every plan's invariants
//   and differs from the plan of months only in the first row's interest and
//   payment; without a loan date it is that plan;
// - the standing on a day and the totals by year add up to the plan;
// - the effects told apart, over plans on the same calendar, add up to the
//   whole saving;
// - the plan window's date boxes read a date or say why, and its stored
//   dates and events by date read back whole through the store's cut.
//
// Input: the first byte holds the method (bit 0 set: equal principal) and how
// the rest reads.
// - bit 1 clear: lines of text. The loan, the yearly rate, the term, the fund
//   amount and the fund rate, read as the calculator reads its boxes; then
//   "f DATE" (first payment), "l DATE" (loan date), "j" or "a" (repricing on
//   1 January or on the anniversary), "p EVENT" and "r EVENT" (by month or
//   date), "P EVENT;EVENT..." (a stored list), "L LPR,LPR..." and
//   "d DATE" (a day to stand on); any other line is read as a date text.
// - bit 1 set: records of 15 bytes (a kind byte, a 4-byte year, a month
//   byte, a day byte, an 8-byte value), so that days of no calendar and any
//   double come in too; the kinds from 8 in each 16 set the five values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/event_format.h"
#include "core/loan_inputs.h"
#include "core/plan_standing.h"
#include "core/scenario.h"
#include "core/event_format.h"
#include "core/scenario_effects.h"
#include "core/scenario_messages.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/invariant.h"
#include "fuzz/plan_invariants.h"
#include "window/plan_scenario.h"
#include "window/plan_stored.h"

namespace {

using fuzzcheck::Check;
using fuzzcheck::NextLine;

struct Inputs {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    double loan = 0, rate = 0, years = 0;
    loan::LoanScenario scenario;
    loan::PlanDates dates;
    std::vector<loan::Date> days;  // to stand on
};

std::optional<loan::Date> ReadDate(std::string_view text) {
    loan::Date date;
    const loan::DateTextError error = loan::ParseDate(text, date);
    if (error != loan::DateTextError::None) {
        Check(*loan::DateTextErrorText(error) != '\0', "a refused date without a reason");
        return std::nullopt;
    }
    Check(loan::IsValidDate(date), "a date text read as no day of the calendar");
    Check(loan::DateText(date) == text, "a date that is not written back as it was read");
    return date;
}

template <typename Event>
void ReadEvent(std::string_view text, std::vector<Event>& events, std::vector<std::optional<loan::Date>>& dates,
               loan::EventTextError (*parseDated)(std::string_view, Event&, std::optional<loan::Date>&),
               loan::EventTextError (*parseMonth)(std::string_view, Event&),
               std::string (*write)(const Event&, const std::optional<loan::Date>&)) {
    Event event;
    std::optional<loan::Date> date;
    if (parseDated(text, event, date) != loan::EventTextError::None) {
        return;
    }
    Check(!date || (event.month == 0 && loan::IsValidDate(*date)), "a dated event with a month or no valid day");
    Event again;
    std::optional<loan::Date> againDate;
    Check(parseDated(write(event, date), again, againDate) == loan::EventTextError::None && again == event &&
              againDate == date,
          "a dated event that does not read back from its text");
    Event monthOnly;
    const loan::EventTextError byMonth = parseMonth(text, monthOnly);
    Check(date ? byMonth == loan::EventTextError::Month : byMonth == loan::EventTextError::None && monthOnly == event,
          "a reader of months that takes a date, or reads a month otherwise");
    dates.resize(events.size());
    events.push_back(event);
    dates.push_back(date);
}

// The plan window's date box: blanks are no date, a date the day it reads
// as, anything else a reason and no date.
void CheckDateBox(std::string_view text) {
    ScenarioInputs in;
    in.firstPayment = std::string(text);
    std::string problem;
    const loan::PlanDates dates = PlanDatesFromInputs(in, &problem);
    const std::string_view trimmed = Trimmed(text);
    if (dates.firstPayment) {
        Check(problem.empty() && loan::DateText(*dates.firstPayment) == trimmed, "a date box read as another day");
    } else {
        Check(trimmed.empty() == problem.empty(), "a date box refused without a reason, or empty with one");
    }
}

void ReadLine(std::string_view line, Inputs& in) {
    loan::LoanScenario& s = in.scenario;
    const std::string_view text = line.size() >= 2 && line[1] == ' ' ? line.substr(2) : std::string_view();
    switch (line.empty() ? '\0' : line[0]) {
        case 'f':
            in.dates.firstPayment = ReadDate(text);
            return;
        case 'l':
            in.dates.loanDate = ReadDate(text);
            return;
        case 'd':
            if (const std::optional<loan::Date> day = ReadDate(text)) {
                in.days.push_back(*day);
            }
            return;
        case 'j':
            in.dates.repricing = loan::RepricingDay::January1;
            return;
        case 'a':
            in.dates.repricing = loan::RepricingDay::Anniversary;
            return;
        case 'p':
            ReadEvent(text, s.prepayments, s.prepaymentDates, loan::ParsePrepayment, loan::ParsePrepayment,
                      loan::PrepaymentText);
            return;
        case 'r':
            ReadEvent(text, s.rateChanges, s.rateChangeDates, loan::ParseRateChange, loan::ParseRateChange,
                      loan::RateChangeText);
            return;
        case 'P': {
            std::vector<std::optional<loan::Date>> dates;
            const std::vector<loan::Prepayment> list = loan::ParsePrepaymentList(text, dates);
            Check(dates.size() == list.size(), "a stored list whose dates are not beside its events");
            std::vector<std::optional<loan::Date>> again;
            Check(loan::ParsePrepaymentList(loan::PrepaymentListText(list, dates), again) == list && again == dates,
                  "a stored dated list that does not read back");
            s.prepaymentDates.resize(s.prepayments.size());
            s.prepayments.insert(s.prepayments.end(), list.begin(), list.end());
            s.prepaymentDates.insert(s.prepaymentDates.end(), dates.begin(), dates.end());
            return;
        }
        case 'L':
            (void)loan::ParseLprList(text, s.lpr.lprPercent);
            return;
        default:
            (void)ReadDate(line);
            CheckDateBox(line);
            return;
    }
}

void ReadRecords(const std::uint8_t* data, std::size_t size, Inputs& in) {
    constexpr std::size_t kRecord = 15;
    loan::LoanScenario& s = in.scenario;
    double* values[] = {&in.loan, &in.rate, &in.years, &s.fundAmount, &s.fundRatePercent};
    for (; size >= kRecord; data += kRecord, size -= kRecord) {
        std::int32_t year = 0;
        double value = 0;
        std::memcpy(&year, data + 1, sizeof year);
        std::memcpy(&value, data + 7, sizeof value);
        const loan::Date date{year, data[5], data[6]};
        const bool flag = (data[0] & 0x80) != 0;
        if (data[0] % 16 >= 8) {
            *values[data[0] % 16 % 5] = value;  // kinds 8 to 15: the loan's values
            continue;
        }
        switch (data[0] % 8) {
            case 0:
                in.dates.firstPayment = date;
                break;
            case 1:
                in.dates.loanDate = date;
                break;
            case 2:
                s.prepaymentDates.resize(s.prepayments.size());
                s.prepayments.push_back(
                    {0,
                     value,
                     false,
                     flag ? loan::PrepaymentFollow::LowerPayment : loan::PrepaymentFollow::ShortenTerm,
                     {}});
                s.prepaymentDates.push_back(date);
                break;
            case 3:
                s.rateChangeDates.resize(s.rateChanges.size());
                s.rateChanges.push_back({0, value, flag ? loan::LoanPart::Fund : loan::LoanPart::Commercial});
                s.rateChangeDates.push_back(date);
                break;
            case 4:
                s.lpr.lprPercent.push_back(value);
                break;
            case 5:
                in.days.push_back(date);
                break;
            case 6:
                in.dates.repricing = static_cast<loan::RepricingDay>(data[5] % 3);
                break;
            default:
                s.prepayments.push_back({year, value, flag, loan::PrepaymentFollow::ShortenTerm, {}});
                break;
        }
    }
}

Inputs Read(const std::uint8_t* data, std::size_t size) {
    Inputs in;
    const std::optional<fuzzcheck::InputHead> head = fuzzcheck::ReadHead(data, size);
    if (!head) {
        return in;
    }
    in.method = head->method;
    if (head->raw) {
        ReadRecords(data, size, in);
        return in;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (double* value : {&in.loan, &in.rate, &in.years, &in.scenario.fundAmount, &in.scenario.fundRatePercent}) {
        *value = loan::ParseNumber(NextLine(rest));
    }
    while (!rest.empty()) {
        ReadLine(NextLine(rest), in);
    }
    return in;
}

template <typename Event>
void CheckPlaced(const std::vector<Event>& given, const std::vector<std::optional<loan::Date>>& dates,
                 const std::vector<Event>& placed, const loan::PlanCalendar& calendar) {
    Check(placed.size() == given.size(), "events lost in placing them");
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (i >= dates.size() || !dates[i]) {
            Check(placed[i].month == given[i].month, "an event by month that moved");
            continue;
        }
        const int month = placed[i].month;
        Check(month >= 1 && calendar.PaymentDate(month) >= *dates[i] &&
                  (month == 1 || calendar.PaymentDate(month - 1) < *dates[i]),
              "a dated event not on the first payment due on or after it");
    }
}

// The events' months and dates alike (the scenario's own == fails on a NaN amount).
template <typename Event>
bool SameDays(const std::vector<Event>& a, const std::vector<Event>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].month != b[i].month) {
            return false;
        }
    }
    return true;
}

void CheckDates(const loan::DatedScenario& dated, const Inputs& in) {
    const loan::PlanCalendar& calendar = dated.calendar;
    if (dated.fault.problem != loan::DatesProblem::None) {
        const loan::LoanScenario& s = dated.scenario;
        Check(!loan::DatesFaultText(dated.fault).empty(), "refused dates without a reason");
        Check(SameDays(s.prepayments, in.scenario.prepayments) && SameDays(s.rateChanges, in.scenario.rateChanges) &&
                  s.prepaymentDates == in.scenario.prepaymentDates &&
                  s.rateChangeDates == in.scenario.rateChangeDates && !calendar.HasDates(),
              "refused dates that changed the scenario");
        return;
    }
    const loan::LoanScenario& s = dated.scenario;
    Check(s.prepaymentDates.empty() && s.rateChangeDates.empty(), "dates left after placing them");
    Check(calendar.HasDates() == in.dates.firstPayment.has_value(), "a calendar without the first payment date");
    Check(calendar.loanDate ? calendar.firstPeriodDays >= 1 && calendar.firstPeriodDays <= loan::kMaxFirstPeriodDays
                            : calendar.firstPeriodDays == 0,
          "a first period of days without a loan date, or beyond 62 days");
    if (!calendar.HasDates()) {
        Check(SameDays(s.prepayments, in.scenario.prepayments) && SameDays(s.rateChanges, in.scenario.rateChanges),
              "events moved without dates");
        return;
    }
    CheckPlaced(in.scenario.prepayments, in.scenario.prepaymentDates, s.prepayments, calendar);
    CheckPlaced(in.scenario.rateChanges, in.scenario.rateChangeDates, s.rateChanges, calendar);
    for (std::size_t i = 0; i < s.lprRepricingMonths.size(); ++i) {
        Check(s.lprRepricingMonths[i] >= 1 && (i == 0 || s.lprRepricingMonths[i] >= s.lprRepricingMonths[i - 1]),
              "repricing months that go back");
    }
}

// The plan counted by days against the plan of months: only the first row's
// interest and payment differ.
void CheckFirstPeriod(const loan::RepaymentPlan& byDays, const loan::RepaymentPlan& byMonths, bool counted) {
    if (byDays.loan == 0) {
        Check(byDays.rows.empty() && byMonths.rows.empty(), "an empty part with rows");
        return;
    }
    fuzzcheck::CheckPlan(byDays);
    if (!counted || byDays.rows.empty()) {
        Check(byDays.rows == byMonths.rows && byDays.totals == byMonths.totals, "a plan of months changed");
        return;
    }
    Check(byDays.rows.size() == byMonths.rows.size(), "the first period changed the term");
    const loan::PlanRow& a = byDays.rows.front();
    const loan::PlanRow& b = byMonths.rows.front();
    Check(a.month == 1 && a.principal == b.principal && a.balance == b.balance,
          "the first period by days changed the principal");
    for (std::size_t i = 1; i < byDays.rows.size(); ++i) {
        Check(byDays.rows[i] == byMonths.rows[i], "the first period by days changed a later month");
    }
    Check(byDays.totals.interest - byMonths.totals.interest == a.interest - b.interest,
          "totals that miss the first period's change");
}

void CheckDatesOfRows(const loan::RepaymentPlan& plan, const loan::PlanCalendar& calendar) {
    loan::Date before{0, 1, 1};
    for (const loan::PlanRow& row : plan.rows) {
        const loan::Date day = calendar.PaymentDate(row.month);
        Check(loan::IsValidDate(day) && before < day, "payment dates that do not increase");
        const int last = loan::DaysInMonth(day.year, day.month);
        Check(day.day == (calendar.firstPayment->day < last ? calendar.firstPayment->day : last),
              "a payment off the chosen day");
        before = day;
    }
}

void CheckStanding(const loan::ScenarioPlan& plan, const loan::PlanCalendar& calendar, const loan::Date& day) {
    const loan::Standing s = loan::StandingOn(plan, calendar, day);
    const std::vector<loan::PlanRow>& rows = plan.combined.rows;
    if (s.place == loan::StandingPlace::NoDates || s.place == loan::StandingPlace::NoPlan) {
        Check(loan::StandingText(s).empty(), "a standing without dates or plan with a text");
        Check(s.place == loan::StandingPlace::NoPlan ? rows.empty() : !calendar.HasDates(), "the wrong empty standing");
        return;
    }
    Check(!loan::StandingText(s).empty(), "a standing without a text");
    const int count = static_cast<int>(rows.size());
    Check(s.paymentsMade >= 0 && s.paymentsMade + s.paymentsLeft == count, "payments made and left that miss some");
    Check((s.place == loan::StandingPlace::BeforeLoan) == (day < calendar.LoanStart()), "the wrong side of the loan");
    Check((s.place == loan::StandingPlace::Repaid) == (s.paymentsMade == count), "repaid with payments left");
    Check(s.paymentsMade == 0 || calendar.PaymentDate(s.paymentsMade) <= day, "a payment made after the day");
    if (s.nextMonth != 0) {
        Check(s.nextMonth == s.paymentsMade + 1 && day < s.nextDate, "a next payment that is not the next");
        Check(s.nextPayment >= 0 && s.nextPayment <= rows[static_cast<std::size_t>(s.paymentsMade)].payment,
              "a next payment beyond its row");
    }
    if (s.place != loan::StandingPlace::BeforeLoan) {
        Check(s.principalPaid + s.owed == plan.combined.loan && s.prepaid <= s.principalPaid,
              "paid and owed that do not add up to the loan");
    }
}

void CheckYears(const loan::ScenarioPlan& plan, const loan::PlanCalendar& calendar) {
    const std::vector<loan::YearTotals> years = loan::TotalsByYear(plan, calendar);
    loan::PlanTotals sum;
    loan::Fen prepaid = 0;
    int month = 0;
    for (std::size_t i = 0; i < years.size(); ++i) {
        const loan::YearTotals& y = years[i];
        Check(y.firstMonth == month + 1 && y.lastMonth >= y.firstMonth && y.lastMonth - y.firstMonth < 12,
              "years that skip or repeat months");
        Check(i == 0 || y.year == years[i - 1].year + 1, "years that are not consecutive");
        Check(!calendar.HasDates() || calendar.PaymentDate(y.firstMonth).year == y.year,
              "a month in another calendar year");
        month = y.lastMonth;
        sum.payments += y.totals.payments;
        sum.principal += y.totals.principal;
        sum.interest += y.totals.interest;
        prepaid += y.prepaid;
    }
    loan::Fen applied = 0;
    for (const loan::AppliedEvent& e : plan.applied) {
        applied += e.repaid;
    }
    Check(sum == plan.combined.totals && prepaid == applied && month == static_cast<int>(plan.combined.rows.size()),
          "years that do not add up to the plan");
}

// The events the window keeps of a list, with their dates beside them and
// no trailing none, as the editor adds them.
template <typename Event>
void KeepStorable(const std::vector<Event>& events, const std::vector<std::optional<loan::Date>>& dates,
                  std::vector<Event>& kept, std::vector<std::optional<loan::Date>>& keptDates) {
    for (std::size_t i = 0; i < events.size() && kept.size() < static_cast<std::size_t>(kMaxEventsPerKind); ++i) {
        const std::optional<loan::Date> date = EventDateAt(dates, i);
        if (IsStorableEvent(events[i], date)) {
            kept.push_back(events[i]);
            keptDates.resize(kept.size() - 1);
            keptDates.push_back(date);
        }
    }
    while (!keptDates.empty() && !keptDates.back()) {
        keptDates.pop_back();
    }
}

// The plan window's store of the dates and the events by date: written and
// cut at the store's length, they read back whole.
void CheckStoredDates(const Inputs& in) {
    ScenarioInputs window;
    window.firstPayment = in.dates.firstPayment ? loan::DateText(*in.dates.firstPayment) : "";
    window.loanDate = in.dates.loanDate ? loan::DateText(*in.dates.loanDate) : "";
    window.repricing = in.dates.repricing;
    KeepStorable(in.scenario.prepayments, in.scenario.prepaymentDates, window.prepayments, window.prepaymentDates);
    KeepStorable(in.scenario.rateChanges, in.scenario.rateChangeDates, window.rateChanges, window.rateChangeDates);
    std::map<std::string, std::string> store;
    for (const auto& [name, text] : StoredScenarioValues(window, kMaxEventsPerKind, 0)) {
        store[name] = text.substr(0, kStoreCutLength);  // every text here is ASCII
    }
    const StoredScenario read = ReadStoredScenario([&](const std::string& name) -> std::optional<std::string> {
        const auto found = store.find(name);
        return found == store.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    Check(read.inputs == window && read.dropped == 0 && !read.lost, "stored dates that do not read back whole");
    const auto valid = [](const std::optional<loan::Date>& d) { return !d || loan::IsValidDate(*d); };
    window.lprPriced = true;
    Check(
        !valid(in.dates.firstPayment) || !valid(in.dates.loanDate) || PlanDatesFromInputs(window, nullptr) == in.dates,
        "date boxes that give other dates than stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Inputs in = Read(data, size);
    const loan::DatedScenario dated = loan::ResolveDates(in.scenario, in.dates);
    CheckDates(dated, in);
    CheckStoredDates(in);
    if (dated.fault.problem != loan::DatesProblem::None) {
        return 0;
    }
    const loan::PlanCalendar& calendar = dated.calendar;
    const loan::ScenarioPlan plan = loan::ComputeScenarioPlan(in.method, in.loan, in.rate, in.years, dated);
    loan::DatedScenario byMonths = dated;
    byMonths.calendar.loanDate.reset();
    byMonths.calendar.firstPeriodDays = 0;
    const loan::ScenarioPlan monthly = loan::ComputeScenarioPlan(in.method, in.loan, in.rate, in.years, byMonths);
    const bool counted = calendar.firstPeriodDays > 0;

    const loan::RepaymentPlan plain = loan::ComputeRepaymentPlan(in.method, in.loan, in.rate, in.years, calendar);
    // The scenario refuses the loan too when its commercial part's first period leaves the bounds.
    const bool refusedForItsPart =
        plan.fault.problem == loan::ScenarioProblem::Loan && plain.problem == loan::PlanProblem::None;
    Check(refusedForItsPart || (plain.rows == plan.plain.rows && plain.problem == plan.plain.problem),
          "the plain plan on the calendar that is not the scenario's");
    if (plan.fault.problem == loan::ScenarioProblem::None && monthly.fault.problem == loan::ScenarioProblem::None) {
        CheckFirstPeriod(plan.plain, monthly.plain, counted);
        CheckFirstPeriod(plan.combined, monthly.combined, counted);
        CheckFirstPeriod(plan.commercial, monthly.commercial, counted);
        CheckFirstPeriod(plan.fund, monthly.fund, counted);
        Check(plan.applied == monthly.applied && plan.ignored == monthly.ignored, "events that moved with the days");
        const loan::ScenarioComparison& c = plan.comparison;
        Check(c.plain == plan.plain.totals && c.scenario == plan.combined.totals &&
                  c.interestSaved == c.plain.interest - c.scenario.interest,
              "a comparison that is not the plans'");
        if (calendar.HasDates()) {
            CheckDatesOfRows(plan.combined, calendar);
        }
        CheckYears(plan, calendar);
        // The effects told apart compare plans counted alike: with the first
        // period by days on both sides they still add up to the whole saving.
        fuzzcheck::CheckEffects(plan, loan::ComputeScenarioEffects(in.method, in.loan, in.rate, in.years, dated, plan),
                                dated.scenario);
    } else if (plan.fault.problem != loan::ScenarioProblem::None) {
        Check(plan.combined.rows.empty() && !loan::ScenarioFaultText(plan.fault).empty(),
              "a scenario that cannot be computed with rows or without a reason");
    }
    for (const loan::Date& day : in.days) {
        if (loan::IsValidDate(day)) {
            CheckStanding(plan, calendar, day);
        }
    }
    return 0;
}

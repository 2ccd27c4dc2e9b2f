// Fuzzes loancalc's command line, its date options and events by date among
// it, through the calculation and every output form, and aborts when what
// a user or a script relies on breaks:
// - a refused command line is one line starting "loancalc: ", status 2;
// - a date read is a day of the calendar written back as typed; a loan
//   date, a repricing day and a day to stand on come with a first payment
//   date, a repricing day with an LPR and never with --reprice; an event by
//   date has month 0 and its date beside it, and needs a first payment date;
// - dates that do not hold together are said in one line naming the option;
// - otherwise the plan's rows have strictly later dates, the CSV has a line
//   per row (and a date column exactly when there are dates), the standing
//   is told for the day given and the years add up to the loan.
//
// Input: the arguments, separated by NUL bytes (a loan prefix is put before
// them when the first byte is 1, so that inputs reach a plan quickly).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/date.h"
#include "core/plan_standing.h"
#include "fuzz/invariant.h"

namespace {

using fuzzcheck::Check;

bool OneLine(const std::string& text) {
    return text.rfind("loancalc: ", 0) == 0 && text.find('\n') == std::string::npos;
}

bool HasDate(const std::vector<std::optional<loan::Date>>& dates) {
    for (const std::optional<loan::Date>& d : dates) {
        if (d) {
            return true;
        }
    }
    return false;
}

void CheckOptions(const cli::Options& o) {
    const loan::PlanDates& d = o.dates;
    if (d.firstPayment) {
        Check(loan::IsValidDate(*d.firstPayment) && loan::DateText(*d.firstPayment) == o.typed.firstPayment,
              "a first payment date that is not the one typed");
    }
    if (d.loanDate) {
        Check(d.firstPayment && loan::IsValidDate(*d.loanDate) && loan::DateText(*d.loanDate) == o.typed.loanDate,
              "a loan date without a first payment date, or not the one typed");
    }
    Check(d.repricing == loan::RepricingDay::ByMonth || (d.firstPayment && !o.scenario.lpr.lprPercent.empty()),
          "a repricing day without a first payment date or an LPR");
    Check(!o.asOf || (d.firstPayment && loan::IsValidDate(*o.asOf)), "a day to stand on without a first payment");
    Check(o.scenario.prepaymentDates.size() <= o.scenario.prepayments.size() &&
              o.scenario.rateChangeDates.size() <= o.scenario.rateChanges.size(),
          "more event dates than events");
    for (std::size_t i = 0; i < o.scenario.prepaymentDates.size(); ++i) {
        if (o.scenario.prepaymentDates[i]) {
            Check(o.scenario.prepayments[i].month == 0 && loan::IsValidDate(*o.scenario.prepaymentDates[i]),
                  "a prepayment by date with a month or a date of no calendar");
        }
    }
    for (std::size_t i = 0; i < o.scenario.rateChangeDates.size(); ++i) {
        if (o.scenario.rateChangeDates[i]) {
            Check(o.scenario.rateChanges[i].month == 0 && loan::IsValidDate(*o.scenario.rateChangeDates[i]),
                  "a rate change by date with a month or a date of no calendar");
        }
    }
    Check(d.firstPayment || (!HasDate(o.scenario.prepaymentDates) && !HasDate(o.scenario.rateChangeDates)),
          "an event by date without a first payment date");
}

void CheckCalculation(const cli::Options& o) {
    const cli::Calculation calc = cli::Calculate(o);
    if (calc.datesFault.problem != loan::DatesProblem::None) {
        Check(OneLine(cli::DatesFaultMessage(o, calc.datesFault)), "dates refused without one line");
        Check(calc.plan.rows.empty() && !calc.scenario, "a plan of dates that do not hold");
        return;
    }
    const loan::PlanCalendar& calendar = calc.calendar;
    Check(calendar.HasDates() == o.dates.firstPayment.has_value(), "a calendar that is not the dates given");
    if (calc.scenario && calc.scenario->fault.problem != loan::ScenarioProblem::None &&
        calc.scenario->fault.problem != loan::ScenarioProblem::Loan) {
        Check(OneLine(cli::ScenarioFaultMessage(o, calc.scenario->fault)), "a scenario refused without one line");
        return;
    }
    const std::vector<loan::PlanRow>& rows = calc.plan.rows;
    if (calendar.HasDates()) {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            Check(calendar.PaymentDate(rows[i - 1].month) < calendar.PaymentDate(rows[i].month),
                  "payment dates that do not increase");
        }
    }
    const std::string csv =
        calc.scenario ? cli::FormatScenarioCsv(*calc.scenario, calendar) : cli::FormatCsv(calc.plan, calendar);
    std::size_t lines = 0;
    for (const char c : csv) {
        lines += c == '\n' ? 1 : 0;
    }
    Check(lines == rows.size() + 1, "a CSV without a line per row");
    Check((csv.rfind("month,date,", 0) == 0) == calendar.HasDates(), "a date column without dates, or none with");
    if (calc.standing) {
        Check(calc.standing->day == *o.asOf, "a standing for another day");
        Check(
            rows.empty() || calc.standing->paymentsMade + calc.standing->paymentsLeft == static_cast<int>(rows.size()),
            "a standing whose payments do not add up to the plan's");
    }
    if (calc.years && !rows.empty()) {
        loan::Fen principal = 0;
        for (const loan::YearTotals& y : *calc.years) {
            principal += y.totals.principal;
        }
        Check(principal == calc.plan.loan, "years whose principal is not the loan");
    }
    // Every output form is made without breaking.
    static_cast<void>(cli::FormatJson(calc));
    static_cast<void>(cli::FormatText(calc, false) + cli::FormatCalendarText(calc, true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> owned;
    if (!text.empty() && text[0] == '\x01') {
        owned = {"--price", "10000", "--area", "100", "--rate", "4.9", "--years", "30"};
    }
    std::string_view rest = text.empty() || text[0] != '\x01' ? text : text.substr(1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        owned.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const std::vector<std::string_view> args(owned.begin(), owned.end());
    const cli::CommandLine command = cli::ParseCommandLine(args);
    if (command.action == cli::CommandLine::Action::Fail) {
        Check(OneLine(command.error) && command.exitStatus == cli::kUsageError, "a refusal that is not one line");
        return 0;
    }
    if (command.action != cli::CommandLine::Action::Run) {
        return 0;
    }
    CheckOptions(command.options);
    CheckCalculation(command.options);
    return 0;
}

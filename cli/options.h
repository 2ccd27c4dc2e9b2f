// The command line of loancalc: the eight inputs as the texts a user would
// type into the calculator window, the repayment method, the output form and
// a loan scenario over the plan (a provident-fund part, prepayments, rate
// changes, an LPR-priced rate).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_plan.h"
#include "core/date.h"
#include "core/loan_inputs.h"
#include "core/scenario.h"

namespace cli {

enum class OutputMode { Text, Json, Csv };

struct Options {
    // An option that is not given is an empty text, like an empty edit box.
    std::string price;
    std::string area;
    std::string basementPrice;
    std::string basementArea;
    bool basementFinanced = false;
    std::string down;
    std::string rate;
    std::string years;
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    OutputMode output = OutputMode::Text;
    // Checked as it is read: numbers and events that do not read are a bad
    // command line. Left empty, the plan is the calculator's loan alone.
    loan::LoanScenario scenario;
    // The plan on the calendar: the dates as read (days of the calendar;
    // whether they hold together the calculation checks), the day the
    // standing is told for (none: main gives today) and whether the text
    // form prints the totals by year. Events given by date are in the scenario.
    loan::PlanDates dates;
    std::optional<loan::Date> asOf;
    bool byYear = false;
    // Saved plans: the plan file the inputs start from (--plan; the options
    // given beside it are put over its values), the file the inputs are
    // saved to (--save) with the plan's name and note, and the plan files to
    // compare (--compare, two to four).
    std::string planFile;
    std::string saveFile;
    std::string name;
    std::string note;
    std::vector<std::string> compareFiles;
    // Every option given, by its name, in the order given.
    std::vector<std::string> given;
    bool Given(std::string_view option) const { return std::find(given.begin(), given.end(), option) != given.end(); }
    // The scenario's and the dates' options as typed, for the messages that
    // name them: each --prepay and --rate-change in its list's order, the
    // last of the others.
    struct Typed {
        std::vector<std::string> prepayments;
        std::vector<std::string> rateChanges;
        std::string fundAmount, fundRate, lpr, spreadBasisPoints, reprice;
        std::string firstPayment, loanDate;
    } typed;

    bool HasScenario() const { return scenario != loan::LoanScenario{}; }
    // Some date is given: the plan runs on the calendar (ResolveDates).
    bool HasDates() const {
        return dates != loan::PlanDates{} || !scenario.prepaymentDates.empty() || !scenario.rateChangeDates.empty();
    }
};

struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    Options options;
    std::string error;   // one line starting with "loancalc: " when action is Fail
    int exitStatus = 0;  // 2 when action is Fail
};

inline constexpr int kUsageError = 2;

// args are the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// What one option needs of another (--fund-amount of --fund-rate, --reprice
// of --lpr, --loan-date of --first-payment, ...), in one line; empty when all
// is there. ParseCommandLine checks it, but beside --plan, whose file may
// give what is needed: then it is checked on the options the plan and the
// command line make together (only the fund part's pair each stands alone).
std::string PairingProblem(const Options& options);

// An argument as it appears in a message: quoted, with control bytes written
// as \xNN so that the message stays on one line.
std::string Quoted(std::string_view text);

// The one-line message for a scenario the calculation refuses: "loancalc: ",
// the option as typed, and the calculation's reason in the window's words.
std::string ScenarioFaultMessage(const Options& options, const loan::ScenarioFault& fault);

// The same for dates that do not hold together (a loan date after the first
// payment date, ...): "loancalc: ", the option as typed, the window's reason.
std::string DatesFaultMessage(const Options& options, const loan::DatesFault& fault);

std::string_view UsageText();

// "loancalc", the program's version and a line break.
std::string_view VersionText();

}  // namespace cli

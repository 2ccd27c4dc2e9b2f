/*
 * Turns the command line into an Options value, or into a help, version or failure action, and
 * words the messages for values that turn out wrong later. ParseCommandLine walks the arguments
 * once, sorts each name into a group and hands its value to that group's reader, which returns an
 * error text or an empty string. Values are kept both parsed and as typed, so that the fault
 * messages can quote the user's own text. What options need of one another is checked after the
 * walk, or, beside a plan file, by a later call to PairingProblem on the merged options.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>

#include "core/date.h"
#include "core/event_format.h"
#include "core/plan_compare.h"
#include "core/scenario_messages.h"
#include "loancalc_version.h"

namespace cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: loancalc [options]\n"
    "\n"
    "Computes a home loan as the calculator window does. Every value is the text\n"
    "you would type into the window's box; an option left out is an empty box.\n"
    "\n"
    "  --price TEXT            house price per square metre (元/m2)\n"
    "  --area TEXT             house area (m2)\n"
    "  --basement-price TEXT   basement price per square metre (元/m2)\n"
    "  --basement-area TEXT    basement area (m2)\n"
    "  --basement-financed     the basement may be financed (地下室可贷款)\n"
    "  --down TEXT             down payment in percent (30 means 30 %)\n"
    "  --rate TEXT             annual interest rate in percent\n"
    "  --years TEXT            loan term in years; a whole number above 100 counts as 100\n"
    "  --method installment|principal\n"
    "                          equal installments (等额本息, the default) or\n"
    "                          equal principal (等额本金)\n"
    "  --json                  print the results as one JSON object\n"
    "  --csv                   print the month-by-month repayment plan as CSV,\n"
    "                          every amount in whole 分\n"
    "  --help                  print this help and exit\n"
    "  --version               print the version and exit\n"
    "\n"
    "A loan scenario changes the plan that --csv and --json print (--json adds\n"
    "its comparison with the plain plan, the text form a short account):\n"
    "  --fund-amount AMOUNT    the part of the loan (元) borrowed from the\n"
    "                          provident fund (公积金贷款); needs --fund-rate\n"
    "  --fund-rate RATE        its annual rate in percent\n"
    "  --prepay MONTH:AMOUNT[:shorten|lower][:fund|commercial]\n"
    "                          a prepayment (提前还款) of AMOUNT 元, or all, at\n"
    "                          the end of MONTH; shorten keeps the payment and\n"
    "                          ends sooner (the default), lower keeps the term;\n"
    "                          without a part it repays the commercial part\n"
    "                          first, then the fund part; repeatable\n"
    "  --rate-change MONTH:RATE[:fund|commercial]\n"
    "                          a new annual rate from MONTH on (commercial part\n"
    "                          unless fund is given); repeatable\n"
    "  --lpr RATE[,RATE...]    an LPR-priced commercial rate: the LPR of the\n"
    "                          first year, then at each yearly repricing\n"
    "  --spread-bp NUMBER      the spread over the LPR in basis points (加点)\n"
    "  --reprice MONTH         the month of the first repricing (default 13)\n"
    "\n"
    "The plan on the calendar, as a bank's dated plan (--csv adds a date column,\n"
    "--json each row's date, where the loan stands and the totals by year):\n"
    "  --first-payment DATE    the first payment's date (首次还款日), YYYY-MM-DD;\n"
    "                          each later one on the same day of its month, or\n"
    "                          on a shorter month's last day\n"
    "  --loan-date DATE        the loan date (放款日), at most 62 days before the\n"
    "                          first payment: the first period's interest is\n"
    "                          counted by its days\n"
    "  --repricing jan1|anniversary\n"
    "                          the LPR's repricing day: 1 January, or the loan\n"
    "                          date's anniversary (in place of --reprice)\n"
    "  --as-of DATE            the day to tell where the loan stands on\n"
    "                          (default today)\n"
    "  --by-year               print the totals of each year (calendar years\n"
    "                          with dates, else loan years)\n"
    "A DATE may stand in place of MONTH in --prepay and --rate-change\n"
    "(--prepay 2028-06-20:100000:lower): the payment due on or after that day.\n"
    "\n"
    "Saved plans (方案), the files the window's 保存方案 writes (.fdplan):\n"
    "  --plan FILE             start from a saved plan: its inputs and scenario;\n"
    "                          any option given beside it is put over its value\n"
    "                          (--prepay and --rate-change replace its lists)\n"
    "  --save FILE             also save the inputs as a plan file\n"
    "  --name TEXT, --note TEXT\n"
    "                          the saved plan's name and note\n"
    "  --compare FILE FILE [FILE [FILE]]\n"
    "                          print two to four saved plans side by side (the\n"
    "                          figures, the difference from the first, which pays\n"
    "                          the least interest and the lowest first payment);\n"
    "                          beside it only --json or --csv\n"
    "\n"
    "An option's value may follow as the next argument or after '=' (--rate=4.9).\n"
    "Without --json or --csv the summary, the monthly payment(s) and the term\n"
    "comparison are printed as the window shows them.\n"
    "\n"
    "Exit status: 0 on success, 1 when the results cannot be written or --csv\n"
    "has no plan to print (the reason goes to standard error), 2 when the\n"
    "command line is wrong, a scenario's event among it, or a plan file cannot\n"
    "be read or is not a plan file (the message names the field).\n";

// Pairs an option name with the Options member it fills, so one assignment through the member
// pointer serves the whole table.
struct TextOption {
    std::string_view name;
    std::string Options::*field;
};

// These texts are stored as typed, without parsing. A row added here is enough for TakesValue to
// accept the name and for the last line of ParseCommandLine's loop to store its value; the array
// size has to grow with it.
constexpr std::array<TextOption, 7> kTextOptions{{
    {"--price", &Options::price},
    {"--area", &Options::area},
    {"--basement-price", &Options::basementPrice},
    {"--basement-area", &Options::basementArea},
    {"--down", &Options::down},
    {"--rate", &Options::rate},
    {"--years", &Options::years},
}};

// Starts from a fresh CommandLine, so whatever options were read before the error are dropped. The
// program's name is put in front here, so callers pass the message without it.
CommandLine Fail(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = "loancalc: " + std::move(message);
    result.exitStatus = kUsageError;
    return result;
}

// Returns a pointer into the constant table, or null for a name that is not in it.
const TextOption* FindTextOption(std::string_view name) {
    for (const TextOption& option : kTextOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// ReadScenarioOption and KeepTyped both treat the name left over at the end of their chains as
// --reprice. A name added here needs its own branch in both, or its value would be stored as the
// repricing month.
constexpr std::array<std::string_view, 7> kScenarioOptions{"--fund-amount", "--fund-rate", "--prepay", "--rate-change",
                                                           "--lpr",         "--spread-bp", "--reprice"};

bool IsScenarioOption(std::string_view name) {
    for (const std::string_view option : kScenarioOptions) {
        if (option == name) {
            return true;
        }
    }
    return false;
}

// ReadDateOption takes the last of these, --as-of, in its final else, so a new date option needs a
// branch there.
constexpr std::array<std::string_view, 4> kDateOptions{"--first-payment", "--loan-date", "--repricing", "--as-of"};

bool IsDateOption(std::string_view name) {
    return std::find(kDateOptions.begin(), kDateOptions.end(), name) != kDateOptions.end();
}

constexpr std::array<std::string_view, 4> kPlanFileOptions{"--plan", "--save", "--name", "--note"};

bool IsPlanFileOption(std::string_view name) {
    return std::find(kPlanFileOptions.begin(), kPlanFileOptions.end(), name) != kPlanFileOptions.end();
}

// Asked before a value is taken, so an unknown name is reported as such and does not swallow the
// argument after it.
bool TakesValue(std::string_view name) {
    return name == "--method" || IsScenarioOption(name) || IsDateOption(name) || IsPlanFileOption(name) ||
           FindTextOption(name) != nullptr;
}

void ReadPlanFileOption(std::string_view name, std::string_view value, Options& o) {
    // The caller has already checked the name against kPlanFileOptions, so what is left at the end
    // is --note. An option given twice keeps its last value.
    std::string& field = name == "--plan"   ? o.planFile
                         : name == "--save" ? o.saveFile
                         : name == "--name" ? o.name
                                            : o.note;
    field = std::string(value);
}

// What --compare allows beside it: the output form alone.
std::string CompareProblem(const Options& o) {
    // The count covers the files of every --compare on the line, so two uses with one file each
    // are enough.
    if (o.compareFiles.size() < 2) {
        return "--compare needs two to four plan files";
    }
    // The first other option in command-line order is the one named: "--compare a b --rate 4.9
    // --csv" fails on --rate.
    for (const std::string& name : o.given) {
        if (name != "--compare" && name != "--json" && name != "--csv") {
            return "--compare cannot be used with " + name;
        }
    }
    return "";
}

// The texts are literals, so the returned view stays valid. None gives an empty view.
std::string_view DateProblem(loan::DateTextError error) {
    switch (error) {
        case loan::DateTextError::None:
            break;
        case loan::DateTextError::Form:
            return "expected a date YYYY-MM-DD";
        case loan::DateTextError::Year:
            return "the year must be from 0001 to 9999";
        case loan::DateTextError::Month:
            return "the month must be from 01 to 12";
        case loan::DateTextError::Day:
            return "that month has no such day";
    }
    return "";
}

// One date option's value into the options; the error message, or "".
std::string ReadDateOption(std::string_view name, std::string_view value, Options& o) {
    // Joins option, value and reason: "--loan-date 2028-02-30" with the Day error becomes "bad
    // --loan-date '2028-02-30': that month has no such day".
    const auto bad = [&](std::string_view problem) {
        return "bad " + std::string(name) + " " + Quoted(value) + ": " + std::string(problem);
    };
    if (name == "--repricing") {
        // By month is what --reprice gives.
        const std::optional<loan::RepricingDay> day = loan::ParseRepricingDayWord(value);
        if (!day || *day == loan::RepricingDay::ByMonth) {
            return "unknown repricing " + Quoted(value) + " (use jan1 or anniversary)";
        }
        o.dates.repricing = *day;
        return "";
    }
    loan::Date date;
    // The options are left untouched until the date has been read without error.
    const loan::DateTextError error = loan::ParseDate(value, date);
    if (error != loan::DateTextError::None) {
        return bad(DateProblem(error));
    }
    if (name == "--first-payment") {
        // The parsed date is for the calculation and the typed text for DatesFaultMessage, so the
        // two are set together.
        o.dates.firstPayment = date;
        o.typed.firstPayment = std::string(value);
    } else if (name == "--loan-date") {
        o.dates.loanDate = date;
        o.typed.loanDate = std::string(value);
    } else {
        // No typed text is kept for --as-of, because none of the date faults is worded around it.
        o.asOf = date;
    }
    return "";
}

// An event's date beside it, the list of dates kept as long as the events
// only while some event has a date.
void KeepEventDate(std::vector<std::optional<loan::Date>>& dates, std::size_t events,
                   const std::optional<loan::Date>& date) {
    // While no event has a date the list stays empty. If the third event is the first with one,
    // events is 3: resize(2) adds two empty entries for the earlier events and the push makes
    // three, so index i means the same event in both lists. An undated event after that adds an
    // empty entry.
    if (date || !dates.empty()) {
        dates.resize(events - 1);
        dates.push_back(date);
    }
}

// The flag picks the wording for --prepay or for --rate-change where the two forms differ.
std::string_view EventTextProblem(loan::EventTextError error, bool prepayment) {
    switch (error) {
        case loan::EventTextError::None:
            break;
        case loan::EventTextError::Fields:
            return prepayment ? "expected MONTH:AMOUNT[:shorten|lower][:fund|commercial]"
                              : "expected MONTH:RATE[:fund|commercial]";
        case loan::EventTextError::Month:
            return "the month must be a whole number from 1 to 999999999";
        case loan::EventTextError::Date:
            return "the date must be a day of the calendar, YYYY-MM-DD";
        case loan::EventTextError::Amount:
            return "the amount must be a number of 元 from 0, or all";
        case loan::EventTextError::Rate:
            return "the rate must be an annual percentage from 0";
        case loan::EventTextError::Word:
            return prepayment ? "use shorten, lower, fund or commercial after the amount"
                              : "use fund or commercial after the rate";
        case loan::EventTextError::Repeated:
            return "shorten or lower, and fund or commercial, may each be given once";
    }
    return "";
}

// One scenario option's value into the scenario; the error message, or "".
std::string ReadScenarioOption(std::string_view name, std::string_view value, loan::LoanScenario& s) {
    const auto bad = [&](std::string_view problem) {
        return "bad " + std::string(name) + " " + Quoted(value) + ": " + std::string(problem);
    };
    double number = 0;
    if (name == "--fund-amount" || name == "--fund-rate") {
        // Zero is accepted and a negative number is not, for the amount and the rate alike.
        if (!loan::ParseDecimal(value, number) || number < 0) {
            return bad(name == "--fund-amount" ? "expected an amount of 元 from 0"
                                               : "expected an annual percentage from 0");
        }
        (name == "--fund-amount" ? s.fundAmount : s.fundRatePercent) = number;
    } else if (name == "--prepay") {
        loan::Prepayment p;
        std::optional<loan::Date> date;
        const loan::EventTextError error = loan::ParsePrepayment(value, p, date);
        if (error != loan::EventTextError::None) {
            return bad(EventTextProblem(error, true));
        }
        // The event goes in before its date: KeepEventDate takes the new size of the list and
        // subtracts one, so calling it first would put the dates out of step.
        s.prepayments.push_back(p);
        KeepEventDate(s.prepaymentDates, s.prepayments.size(), date);
    } else if (name == "--rate-change") {
        loan::RateChange change;
        std::optional<loan::Date> date;
        const loan::EventTextError error = loan::ParseRateChange(value, change, date);
        if (error != loan::EventTextError::None) {
            return bad(EventTextProblem(error, false));
        }
        // The same order as for a prepayment: the change first, then its date.
        s.rateChanges.push_back(change);
        KeepEventDate(s.rateChangeDates, s.rateChanges.size(), date);
    } else if (name == "--lpr") {
        // The list is parsed straight into the scenario. What a failed parse leaves there does not
        // matter, because the caller answers an error with Fail, which discards these options.
        const loan::EventTextError error = loan::ParseLprList(value, s.lpr.lprPercent);
        if (error != loan::EventTextError::None) {
            return bad("expected annual percentages from 0, separated by commas");
        }
    } else if (name == "--spread-bp") {
        // Unlike the fund part's values, the spread has no lower limit here, so a negative number
        // that parses is kept.
        if (!loan::ParseDecimal(value, number)) {
            return bad("expected a number of basis points");
        }
        s.lpr.spreadBasisPoints = number;
    } else if (!loan::ParseMonth(value, s.lpr.firstRepricingMonth) || s.lpr.firstRepricingMonth < 2) {
        // This branch belongs to --reprice, the one scenario option left. Month 1 is refused even
        // though it parses as a month; 2 is the earliest accepted.
        return bad("expected the month of the first repricing, from 2 to 999999999");
    }
    return "";
}

// Where an option's value is kept as typed.
void KeepTyped(std::string_view name, std::string_view value, Options::Typed& typed) {
    const std::string text(value);
    if (name == "--prepay") {
        // One text is added for each event accepted, so typed.prepayments[i] belongs to
        // scenario.prepayments[i]. The fault messages rely on that when they look up a text by the
        // fault's index.
        typed.prepayments.push_back(text);
    } else if (name == "--rate-change") {
        typed.rateChanges.push_back(text);
    } else if (name == "--fund-amount") {
        // A single-valued option given again replaces its text, just as its parsed value was
        // replaced, so a message quotes the value in force.
        typed.fundAmount = text;
    } else if (name == "--fund-rate") {
        typed.fundRate = text;
    } else if (name == "--lpr") {
        typed.lpr = text;
    } else if (name == "--spread-bp") {
        typed.spreadBasisPoints = text;
    } else {
        typed.reprice = text;
    }
}

// What one scenario option needs of another, checked once all are read.
// Beside a plan file the fund part's amount and rate each stand for their box.
std::string ScenarioPairingProblem(const Options& o, const loan::LoanScenario& s, bool fromPlanFile) {
    const bool fund = o.Given("--fund-amount");
    // Both given or neither given passes; one alone fails and the message names the missing one.
    if (!fromPlanFile && fund != o.Given("--fund-rate")) {
        return fund ? "--fund-amount needs --fund-rate" : "--fund-rate needs --fund-amount";
    }
    for (const std::string_view option : {"--spread-bp", "--reprice"}) {
        // The parsed list is tested rather than whether --lpr was typed, so a list that came from
        // a plan file meets the need too.
        if (o.Given(option) && s.lpr.lprPercent.empty()) {
            return std::string(option) + " needs --lpr";
        }
    }
    return "";
}

// What the date options need of one another and of the scenario's.
std::string DatesPairingProblem(const Options& o) {
    const bool firstPayment = o.dates.firstPayment.has_value();
    // Both settle when the rate is repriced, one by calendar day and the other by month number, so
    // they exclude each other. This comes first, so the clash is reported before a missing --lpr
    // or --first-payment.
    if (o.Given("--repricing") && o.Given("--reprice")) {
        return "--repricing and --reprice cannot be used together";
    }
    if (o.Given("--repricing") && o.scenario.lpr.lprPercent.empty()) {
        return "--repricing needs --lpr";
    }
    // What was typed is compared with whether a first payment date is present, so that date may
    // also have come from the plan file.
    for (const std::string_view option : {"--loan-date", "--repricing", "--as-of"}) {
        if (o.Given(option) && !firstPayment) {
            return std::string(option) + " needs --first-payment";
        }
    }
    // An event by date falls on a payment date: there must be one to count from.
    const auto dated = [](const std::vector<std::optional<loan::Date>>& dates) {
        // The entries must be looked at one by one: a list that is not empty may still hold empty
        // entries for events given by month.
        return std::find_if(dates.begin(), dates.end(), [](const auto& d) { return d.has_value(); }) != dates.end();
    };
    if (!firstPayment && (dated(o.scenario.prepaymentDates) || dated(o.scenario.rateChangeDates))) {
        // If both lists hold dates, the message is about the prepayments.
        const bool prepayment = dated(o.scenario.prepaymentDates);
        const std::vector<std::optional<loan::Date>>& dates =
            prepayment ? o.scenario.prepaymentDates : o.scenario.rateChangeDates;
        const std::vector<std::string>& typed = prepayment ? o.typed.prepayments : o.typed.rateChanges;
        // The search cannot miss, since the list was chosen for holding a date. With "--prepay
        // 5:1000 --prepay 2028-06-20:1000" the dates are {none, 2028-06-20}, so at is 1 and the
        // message quotes the second prepayment.
        const auto at = static_cast<std::size_t>(
            std::find_if(dates.begin(), dates.end(), [](const auto& d) { return d.has_value(); }) - dates.begin());
        // The list a plan file gave has nothing typed.
        const std::string event =
            at < typed.size()
                ? std::string(prepayment ? "--prepay " : "--rate-change ") + Quoted(typed[at])
                : "--plan " + Quoted(o.planFile) + std::string(prepayment ? ": a prepayment" : ": a rate change");
        return event + " gives a date: it needs --first-payment";
    }
    return "";
}

// The option a message names: as typed, or, for a value a plan file gave
// (the option is not on the command line beside --plan), the file.
std::string NamedOption(const Options& options, std::string option) {
    // Without a plan file every value came from the command line, so the option stands as it is,
    // even when empty.
    if (options.planFile.empty()) {
        return option;
    }
    // Cuts the name off the quoted value: "--lpr '3.5,3.4'" gives "--lpr", the form in which given
    // holds it. With no space the whole text is the name.
    const std::string name = option.substr(0, option.find(' '));
    if (!option.empty() && options.Given(name)) {
        return option;
    }
    // An empty option ends up here as well, so beside a plan file a fault that fits no option is
    // put down to the file.
    return "--plan " + Quoted(options.planFile);
}

}  // namespace

// Puts text in single quotes for a message and writes control bytes as hex, so they cannot disturb
// the terminal line. A tab, byte 0x09, has the halves 0 and 9 and turns "a<tab>b" into 'a\x09b'.
// Bytes from 0x80 up are copied, which keeps UTF-8 text readable.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative: it would pass the test for
        // control bytes and then index kHex below zero.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Goes through the arguments from left to right and stops at the first error, so later mistakes go
// unreported. Values are copied into strings or parsed, so the options do not depend on the
// argument views afterwards.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    // Tells a chosen output form from the default one. Without it the first --json or --csv would
    // already seem to clash with the default.
    bool outputChosen = false;
    std::string_view outputName;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Anything that is not "--" and at least one more character is refused here, a bare "--"
        // included; -h is the one short form.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            if (arg == "-h") {
                result.action = CommandLine::Action::Help;
                return result;
            }
            return Fail("unexpected argument " + Quoted(arg) + " (see loancalc --help)");
        }

        // The first '=' splits the argument, so "--note=a=b" has the name --note and the value
        // "a=b". With no '=' the position is npos and the whole argument becomes the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const bool inlineValue = equals != std::string_view::npos;

        if (name == "--compare") {
            // The files follow, up to the next option; the first may stand after '='.
            if (inlineValue) {
                result.options.compareFiles.emplace_back(arg.substr(equals + 1));
            }
            // Files are taken until an argument starts with "--", and i moves past each one so
            // that the outer loop does not read it again. A file whose own name starts that way
            // can be given after '='.
            while (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
                // Tested before the file is added, so the message can quote the one that is too
                // many.
                if (result.options.compareFiles.size() == loan::kMaxComparedPlans) {
                    return Fail("--compare takes at most four plan files, not " + Quoted(args[i + 1]));
                }
                result.options.compareFiles.emplace_back(args[++i]);
            }
            // Recorded even if no file followed, which lets the check after the loop notice a
            // --compare standing alone.
            result.options.given.emplace_back(name);
            continue;
        }
        if (name == "--help" || name == "--version" || name == "--json" || name == "--csv" ||
            name == "--basement-financed" || name == "--by-year") {
            result.options.given.emplace_back(name);
            // A value is refused rather than ignored: "--json=no" is an error and does not switch
            // JSON on.
            if (inlineValue) {
                return Fail("option " + Quoted(name) + " takes no value");
            }
            // Help and version return at once: the arguments after them are not read and no check
            // of options against one another is made.
            if (name == "--help") {
                result.action = CommandLine::Action::Help;
                return result;
            }
            if (name == "--version") {
                result.action = CommandLine::Action::Version;
                return result;
            }
            if (name == "--basement-financed") {
                result.options.basementFinanced = true;
                continue;
            }
            if (name == "--by-year") {
                result.options.byYear = true;
                continue;
            }
            const OutputMode mode = name == "--json" ? OutputMode::Json : OutputMode::Csv;
            // The same form twice is accepted; two different ones fail, named in the order they
            // were given.
            if (outputChosen && result.options.output != mode) {
                return Fail(std::string(outputName) + " and " + std::string(name) + " cannot be used together");
            }
            outputChosen = true;
            outputName = name;
            result.options.output = mode;
            continue;
        }

        if (!TakesValue(name)) {
            return Fail("unknown option " + Quoted(name) + " (see loancalc --help)");
        }

        std::string_view value;
        if (inlineValue) {
            // May be empty: "--rate=" is accepted and gives the same empty text as leaving the
            // option out.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, so that
            // "--rate -1" gives the rate the text "-1".
            value = args[++i];
        } else {
            return Fail("option " + Quoted(name) + " needs a value");
        }

        // The name goes in without its value, because the pairing checks and NamedOption look
        // options up by bare name.
        result.options.given.emplace_back(name);
        if (IsPlanFileOption(name)) {
            // An empty file name is how the rest of the program recognises that no file was given,
            // so "--plan=" would be passed over silently. An empty name or note is allowed.
            if (value.empty() && (name == "--plan" || name == "--save")) {
                return Fail("option " + Quoted(name) + " needs a file");
            }
            ReadPlanFileOption(name, value, result.options);
            continue;
        }
        if (IsDateOption(name)) {
            const std::string problem = ReadDateOption(name, value, result.options);
            if (!problem.empty()) {
                return Fail(problem);
            }
            continue;
        }
        if (IsScenarioOption(name)) {
            const std::string problem = ReadScenarioOption(name, value, result.options.scenario);
            if (!problem.empty()) {
                return Fail(problem);
            }
            // Done after the value has been accepted, so the typed lists do not get ahead of the
            // parsed ones.
            KeepTyped(name, value, result.options.typed);
            continue;
        }
        if (name == "--method") {
            if (value == "installment") {
                result.options.method = loan::RepaymentMethod::EqualInstallment;
            } else if (value == "principal") {
                result.options.method = loan::RepaymentMethod::EqualPrincipal;
            } else {
                return Fail("unknown method " + Quoted(value) + " (use installment or principal)");
            }
            continue;
        }
        // The pointer cannot be null: TakesValue accepted the name and every other group has
        // already continued.
        result.options.*(FindTextOption(name)->field) = std::string(value);
    }
    // Testing given as well as the files catches --compare with no file at all, which would
    // otherwise pass as an ordinary calculation.
    if (!result.options.compareFiles.empty() || result.options.Given("--compare")) {
        const std::string problem = CompareProblem(result.options);
        if (!problem.empty()) {
            return Fail(problem);
        }
        return result;
    }
    const Options& o = result.options;
    // Stands before the return for plan files, so --name and --note need --save beside --plan as
    // well.
    if (o.saveFile.empty()) {
        for (const std::string_view option : {"--name", "--note"}) {
            if (o.Given(option)) {
                return Fail(std::string(option) + " needs --save");
            }
        }
    }
    // Beside a plan file, what one option needs of another the file may
    // give: checked on the plan with the options put over it (PairingProblem).
    if (!o.planFile.empty()) {
        return result;
    }
    const std::string pairing = PairingProblem(o);
    if (!pairing.empty()) {
        return Fail(pairing);
    }
    return result;
}

// Returns the first problem found, the scenario's before the dates', or an empty string. The
// parser calls it when there is no plan file; with one, main calls it after the file's values and
// the options have been merged. A plan file also lifts the rule that the fund amount and rate come
// together.
std::string PairingProblem(const Options& options) {
    std::string problem = ScenarioPairingProblem(options, options.scenario, !options.planFile.empty());
    if (problem.empty()) {
        problem = DatesPairingProblem(options);
    }
    return problem;
}

// Finds the option behind the fault, lets NamedOption put the plan file in its place if the value
// came from there, and adds the core's wording of the problem.
std::string ScenarioFaultMessage(const Options& options, const loan::ScenarioFault& fault) {
    const Options::Typed& typed = options.typed;
    const auto named = [](std::string_view option, const std::string& text) {
        return std::string(option) + " " + Quoted(text);
    };
    // The option the fault is about, as typed: an event's own option, an LPR
    // value's list, or the fund part's rate.
    const auto eventOption = [&]() -> std::string {
        // Tested before the index, because all LPR values are typed in one option and the whole
        // list is quoted whichever value is at fault.
        if (fault.kind == loan::EventKind::Repricing) {
            return named("--lpr", typed.lpr);
        }
        // A negative index points at no event in the lists, which leaves the fund part's own rate.
        if (fault.index < 0) {
            return named("--fund-rate", typed.fundRate);
        }
        const bool prepayment = fault.kind == loan::EventKind::Prepayment;
        const std::vector<std::string>& list = prepayment ? typed.prepayments : typed.rateChanges;
        const auto index = static_cast<std::size_t>(fault.index);
        // An index beyond the typed texts gives an empty option instead of reading past the list;
        // events from a plan file have no typed text.
        return index < list.size() ? named(prepayment ? "--prepay" : "--rate-change", list[index]) : "";
    };
    std::string option;
    switch (fault.problem) {
        case loan::ScenarioProblem::None:
        // A fault here has no option of its own, so without a plan file the message is the core's
        // text alone.
        case loan::ScenarioProblem::Loan:
            break;
        case loan::ScenarioProblem::FundAmount:
        case loan::ScenarioProblem::FundExceedsLoan:
            option = named("--fund-amount", typed.fundAmount);
            break;
        case loan::ScenarioProblem::FundRate:
            option = named("--fund-rate", typed.fundRate);
            break;
        case loan::ScenarioProblem::Spread:
            option = named("--spread-bp", typed.spreadBasisPoints);
            break;
        case loan::ScenarioProblem::RepricingMonth:
            option = named("--reprice", typed.reprice);
            break;
        case loan::ScenarioProblem::EventMonth:
        case loan::ScenarioProblem::PrepaymentAmount:
        case loan::ScenarioProblem::EventRate:
        case loan::ScenarioProblem::NoFundPart:
        case loan::ScenarioProblem::NoCommercialPart:
        case loan::ScenarioProblem::LprValue:
        case loan::ScenarioProblem::RateTooLarge:
            option = eventOption();
            break;
    }
    // With --plan and a rate change typed beside it, the message still quotes --rate-change; if
    // the change came from the file, it names --plan and the file instead.
    option = NamedOption(options, option);
    return "loancalc: " + (option.empty() ? std::string() : option + ": ") + loan::ScenarioFaultText(fault);
}

std::string DatesFaultMessage(const Options& options, const loan::DatesFault& fault) {
    const Options::Typed& typed = options.typed;
    std::string option;
    switch (fault.problem) {
        case loan::DatesProblem::FirstPayment:
        case loan::DatesProblem::FirstPaymentTooLate:
            option = "--first-payment " + Quoted(typed.firstPayment);
            break;
        case loan::DatesProblem::LoanDate:
        case loan::DatesProblem::LoanDateNotBefore:
        case loan::DatesProblem::LoanDateTooEarly:
            option = "--loan-date " + Quoted(typed.loanDate);
            break;
        case loan::DatesProblem::EventDate:
        case loan::DatesProblem::EventWithoutFirstPayment: {
            const bool prepayment = fault.kind == loan::EventKind::Prepayment;
            const std::vector<std::string>& list = prepayment ? typed.prepayments : typed.rateChanges;
            const auto index = static_cast<std::size_t>(fault.index);
            // The sign is tested before the converted index is used, since -1 converts to a very
            // large number. If no text matches, option stays empty.
            if (fault.index >= 0 && index < list.size()) {
                option = std::string(prepayment ? "--prepay " : "--rate-change ") + Quoted(list[index]);
            }
            break;
        }
        case loan::DatesProblem::None:
        // These two concern an option that lacks a first payment date, so there is no single value
        // to quote.
        case loan::DatesProblem::LoanDateWithoutFirstPayment:
        case loan::DatesProblem::RepricingWithoutFirstPayment:
            break;
    }
    option = NamedOption(options, option);
    return "loancalc: " + (option.empty() ? std::string() : option + ": ") + loan::DatesFaultText(fault);
}

std::string_view UsageText() { return kUsage; }

// The three literals are joined at compile time, so LOANCALC_VERSION has to be a string literal,
// and the returned view stays valid for the whole run.
std::string_view VersionText() { return "loancalc " LOANCALC_VERSION "\n"; }

}  // namespace cli

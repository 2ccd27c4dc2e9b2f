#include "cli/options.h"

#include <array>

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
    "An option's value may follow as the next argument or after '=' (--rate=4.9).\n"
    "Without --json or --csv the summary, the monthly payment(s) and the term\n"
    "comparison are printed as the window shows them.\n"
    "\n"
    "Exit status: 0 on success, 1 when the results cannot be written or --csv\n"
    "has no plan to print (the reason goes to standard error), 2 when the\n"
    "command line is wrong.\n";

struct TextOption {
    std::string_view name;
    std::string Options::*field;
};

constexpr std::array<TextOption, 7> kTextOptions{{
    {"--price", &Options::price},
    {"--area", &Options::area},
    {"--basement-price", &Options::basementPrice},
    {"--basement-area", &Options::basementArea},
    {"--down", &Options::down},
    {"--rate", &Options::rate},
    {"--years", &Options::years},
}};

CommandLine Fail(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = "loancalc: " + std::move(message);
    result.exitStatus = kUsageError;
    return result;
}

const TextOption* FindTextOption(std::string_view name) {
    for (const TextOption& option : kTextOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// An argument as it appears in a message: quoted, with control bytes written
// as \xNN so that the message stays on one line.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const char c : text) {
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

bool TakesValue(std::string_view name) { return name == "--method" || FindTextOption(name) != nullptr; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    bool outputChosen = false;
    std::string_view outputName;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            if (arg == "-h") {
                result.action = CommandLine::Action::Help;
                return result;
            }
            return Fail("unexpected argument " + Quoted(arg) + " (see loancalc --help)");
        }

        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const bool inlineValue = equals != std::string_view::npos;

        if (name == "--help" || name == "--version" || name == "--json" || name == "--csv" ||
            name == "--basement-financed") {
            if (inlineValue) {
                return Fail("option " + Quoted(name) + " takes no value");
            }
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
            const OutputMode mode = name == "--json" ? OutputMode::Json : OutputMode::Csv;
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
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, so that
            // "--rate -1" gives the rate the text "-1".
            value = args[++i];
        } else {
            return Fail("option " + Quoted(name) + " needs a value");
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
        result.options.*(FindTextOption(name)->field) = std::string(value);
    }
    return result;
}

std::string_view UsageText() { return kUsage; }

std::string_view VersionText() { return "loancalc " LOANCALC_VERSION "\n"; }

}  // namespace cli

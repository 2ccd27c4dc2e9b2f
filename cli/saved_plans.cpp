/*
 * Carries a plan between a file's bytes, a record of texts and the command line's options.
 * ReadPlanFileAt yields a record, Overridden lays the given options over it, and OptionsOf turns a
 * record back into options that can be computed. RecordOf goes from options to a record, and
 * Overridden uses it too, to have the typed values in the record's form. ReplaceFileWhole puts
 * finished bytes on disk. File errors come back as text for the caller to show.
 */
#include "cli/saved_plans.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/event_format.h"

namespace cli {
loan::PlanFileRead ReadPlanFileAt(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {std::nullopt, std::string("cannot read it: ") + std::strerror(errno)};
    }
    // At most a byte more than a plan file may have: the reader says a longer
    // one is too large. In chunks, so that a small file costs what it holds.
    std::string bytes;
    char chunk[1 << 16];
    // The last chunk is usually short, which fails the stream but leaves a count above zero, so
    // its bytes are still appended; the next read then counts zero and ends the loop.
    while (bytes.size() <= loan::kMaxPlanFileBytes && file.read(chunk, sizeof chunk).gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        // The loop condition keeps the size at or below the limit, so this subtraction cannot
        // wrap. Were the limit 100000, the first chunk would add 65536 bytes and the second at
        // most 34465, stopping at 100001.
        bytes.append(chunk, std::min(got, loan::kMaxPlanFileBytes + 1 - bytes.size()));
    }
    // A read error ends the loop just as the end of the file does; without this test the part read
    // so far would be parsed as the whole plan.
    if (file.bad()) {
        return {std::nullopt, "cannot read it"};
    }
    return loan::ReadPlanFile(bytes);
}

loan::PlanRecord RecordOf(const Options& options) {
    loan::PlanRecord record;
    record.name = options.name;
    record.note = options.note;
    loan::CalculatorTexts& c = record.calculator;
    c.housePrice = options.price;
    c.houseArea = options.area;
    c.basementPrice = options.basementPrice;
    c.basementArea = options.basementArea;
    c.basementFinanced = options.basementFinanced;
    c.downPayment = options.down;
    c.rate = options.rate;
    c.term = loan::TermBoxText(options.years);
    c.method = options.method;
    record.scenario = loan::ScenarioTextsOf(options.scenario, options.dates);
    return record;
}

loan::PlanRecord Overridden(loan::PlanRecord record, const Options& options) {
    // Holds a value for every box, whether or not its option was given, so each copy below is
    // guarded by Given; otherwise the options' defaults would wipe out the file's values.
    const loan::PlanRecord typed = RecordOf(options);
    loan::CalculatorTexts& c = record.calculator;
    struct Box {
        const char* option;
        std::string loan::CalculatorTexts::*field;
    };
    // Member pointers let one loop copy the text boxes; a new text box with its own option needs
    // only a row here.
    constexpr Box kBoxes[] = {{"--price", &loan::CalculatorTexts::housePrice},
                              {"--area", &loan::CalculatorTexts::houseArea},
                              {"--basement-price", &loan::CalculatorTexts::basementPrice},
                              {"--basement-area", &loan::CalculatorTexts::basementArea},
                              {"--down", &loan::CalculatorTexts::downPayment},
                              {"--rate", &loan::CalculatorTexts::rate},
                              {"--years", &loan::CalculatorTexts::term}};
    for (const Box& box : kBoxes) {
        if (options.Given(box.option)) {
            c.*box.field = typed.calculator.*box.field;
        }
    }
    // The option can only switch this on: a file that already has it on keeps it.
    if (options.Given("--basement-financed")) {
        c.basementFinanced = true;
    }
    if (options.Given("--method")) {
        c.method = options.method;
    }
    loan::ScenarioTexts& s = record.scenario;
    const loan::ScenarioTexts& t = typed.scenario;
    if (options.Given("--fund-amount")) {
        s.fundAmount = loan::WanText(options.scenario.fundAmount);
    }
    if (options.Given("--fund-rate")) {
        s.fundRate = loan::DecimalText(options.scenario.fundRatePercent);
    }
    // Only --lpr turns LPR pricing on. --spread-bp or --reprice alone changes its text and leaves
    // lprPriced as the file has it.
    if (options.Given("--lpr")) {
        s.lprPriced = true;
        s.lpr = t.lpr;
    }
    if (options.Given("--spread-bp")) {
        s.spread = loan::DecimalText(options.scenario.lpr.spreadBasisPoints);
    }
    if (options.Given("--reprice")) {
        s.reprice = std::to_string(options.scenario.lpr.firstRepricingMonth);
    }
    // A list given anew replaces the file's, and the fields of its events
    // this version does not know with it.
    if (options.Given("--prepay")) {
        // Events and their dates are replaced together, so no date from the file ends up beside a
        // newly typed event.
        s.prepayments = t.prepayments;
        s.prepaymentDates = t.prepaymentDates;
        record.kept.prepayments.clear();
    }
    if (options.Given("--rate-change")) {
        s.rateChanges = t.rateChanges;
        s.rateChangeDates = t.rateChangeDates;
        record.kept.rateChanges.clear();
    }
    if (options.Given("--first-payment")) {
        s.dates.firstPayment = options.dates.firstPayment;
    }
    if (options.Given("--loan-date")) {
        s.dates.loanDate = options.dates.loanDate;
    }
    if (options.Given("--repricing")) {
        s.dates.repricing = options.dates.repricing;
    }
    if (options.Given("--name")) {
        record.name = options.name;
    }
    if (options.Given("--note")) {
        record.note = options.note;
    }
    return record;
}

Options OptionsOf(const loan::PlanRecord& record, const Options& given, std::string* problem) {
    // Starting from a copy keeps whatever the record does not set below, including the name and
    // note, which stay those of `given`.
    Options options = given;
    const loan::CalculatorTexts& c = record.calculator;
    options.price = c.housePrice;
    options.area = c.houseArea;
    options.basementPrice = c.basementPrice;
    options.basementArea = c.basementArea;
    options.basementFinanced = c.basementFinanced;
    options.down = c.downPayment;
    options.rate = c.rate;
    options.years = c.term;
    options.method = c.method;
    loan::ScenarioSetup setup = loan::SetUpScenario(record.scenario);
    options.scenario = std::move(setup.scenario);
    options.dates = setup.dates;
    // Null is accepted from a caller that does not want the reason. Otherwise the text is assigned
    // on every call, replacing what it held before.
    if (problem != nullptr) {
        *problem = std::move(setup.problem);
    }
    return options;
}

std::string ReplaceFileWhole(const std::string& path, std::string_view bytes) {
    // Kept in the target's own directory because rename does not work across file systems. The
    // process id keeps two running programs off the same temporary file: plan.json in process 412
    // uses plan.json.412.tmp.
    const std::string beside = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only now; the stream is
        // tested after it. A failed open ends in the same test, since the write then does nothing.
        out.close();
        if (!out) {
            std::remove(beside.c_str());
            return std::string("cannot write it: ") + std::strerror(errno);
        }
    }
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        // Read before remove, which may change errno.
        const std::string reason = std::strerror(errno);
        std::remove(beside.c_str());
        return "cannot write it: " + reason;
    }
    return std::string();
}

}  // namespace cli

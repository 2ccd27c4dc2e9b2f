/*
 * Turns the plan window's typed texts into the scenario the core works with, and gives helpers for
 * event dates and trimming. The first payment date, the loan date and the repricing choice are not
 * read here.
 */
#include "window/plan_inputs.h"

#include "core/event_format.h"
#include "core/loan_inputs.h"

namespace {

constexpr int kDefaultRepricingMonth = 13;

}  // namespace

loan::LoanScenario ScenarioFromInputs(const ScenarioInputs& in, std::string* problem) {
    loan::LoanScenario s;
    s.fundAmount = loan::ParseNumber(in.fundAmount) * kYuanPerWan;
    s.fundRatePercent = loan::ParseNumber(in.fundRate);
    s.prepayments = in.prepayments;
    s.rateChanges = in.rateChanges;
    s.prepaymentDates = in.prepaymentDates;
    s.rateChangeDates = in.rateChangeDates;
    if (problem != nullptr) {
        problem->clear();
    }
    if (in.lprPriced) {
        if (loan::ParseLprList(in.lpr, s.lpr.lprPercent) != loan::EventTextError::None) {
            if (problem != nullptr) {
                *problem = "LPR 应为以逗号分隔的年利率, 如 4.2,3.95";
            }
        }
        s.lpr.spreadBasisPoints = loan::ParseNumber(in.spread);
        // A box of blanks or tabs counts as empty, so it gives month 13 without reaching the
        // parser.
        const bool blank = in.reprice.find_first_not_of(" \t") == std::string::npos;
        s.lpr.firstRepricingMonth = blank ? kDefaultRepricingMonth : loan::ParseLeadingInt(in.reprice);
    }
    return s;
}

std::optional<loan::Date> EventDateAt(const std::vector<std::optional<loan::Date>>& dates, std::size_t index) {
    // The date list may be shorter than the event list; past its end means no date.
    return index < dates.size() ? dates[index] : std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Without this return, substr would throw on npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

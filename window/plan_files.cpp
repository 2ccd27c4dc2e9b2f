#include "window/plan_files.h"

#include <cstring>

#include "core/gbk_utf8.h"
#include "window/plan_scenario.h"
#include "window/plan_stored.h"

namespace {

constexpr const char* kUnnamedFile = "房贷方案";

// Why a list of events cannot be kept by the window; empty when it can.
template <typename Event>
std::string ListRefusal(const std::vector<Event>& events, const std::vector<std::optional<loan::Date>>& dates,
                        const char* kind, const char* value) {
    if (events.size() > static_cast<std::size_t>(kMaxEventsPerKind)) {
        return "方案有 " + std::to_string(events.size()) + " 笔" + kind + ", 还款计划表最多 " +
               std::to_string(kMaxEventsPerKind) + " 笔";
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!IsStorableEvent(events[i], EventDateAt(dates, i))) {
            return "方案的第 " + std::to_string(i + 1) + " 笔" + kind + "的" + value + "位数过多";
        }
    }
    return std::string();
}

bool IsFileNameByte(unsigned char byte) { return byte >= 0x20 && std::strchr("\\/:*?\"<>|", byte) == nullptr; }

}  // namespace

loan::PlanRecord CurrentPlanRecord(const loan::CalculatorTexts& calculator, const ScenarioInputs& scenario,
                                   const std::optional<loan::PlanRecord>& opened) {
    loan::PlanRecord record;
    if (opened) {
        record.name = opened->name;
        record.note = opened->note;
        record.kept = opened->kept;
        // An event's unknown fields belong to that event: once the list has
        // changed, they could stand beside another one, so they go.
        if (opened->scenario.prepayments != scenario.prepayments) {
            record.kept.prepayments.clear();
        }
        if (opened->scenario.rateChanges != scenario.rateChanges) {
            record.kept.rateChanges.clear();
        }
    }
    record.calculator = calculator;
    loan::PlanDates dates = PlanDatesFromInputs(scenario, nullptr);
    // The box's choice, whether or not the LPR prices the loan now.
    dates.repricing = scenario.repricing;
    record.scenario = RecordScenario(scenario, dates);
    return record;
}

std::string SaveRefusal(const ScenarioInputs& scenario) {
    std::string problem;
    PlanDatesFromInputs(scenario, &problem);
    return problem;
}

std::string WindowRefusal(const loan::PlanRecord& record) {
    const loan::ScenarioTexts& s = record.scenario;
    std::string refusal = ListRefusal(s.prepayments, s.prepaymentDates, "提前还款", "金额");
    if (refusal.empty()) {
        refusal = ListRefusal(s.rateChanges, s.rateChangeDates, "利率调整", "利率");
    }
    return refusal;
}

std::string PlanFileName(std::string_view name) {
    std::string file;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (loan::kProgramTextsAreGbk && byte >= 0x81 && byte <= 0xFE && i + 1 < name.size()) {
            // A double-byte character: its trail byte may be '\\' or '|'.
            file += name.substr(i, 2);
            ++i;
        } else if (byte >= 0x80 || IsFileNameByte(byte)) {
            file += static_cast<char>(byte);
        }
    }
    // Blanks and dots at either end would be lost or mean something else.
    const std::size_t first = file.find_first_not_of(" .");
    file = first == std::string::npos ? std::string() : file.substr(first, file.find_last_not_of(" .") - first + 1);
    return (file.empty() ? std::string(kUnnamedFile) : file) + "." + kPlanFileExtension;
}

std::string CannotOpenText(std::string_view path, std::string_view reason) {
    return "无法打开方案文件:\n" + std::string(path) + "\n\n" + std::string(reason);
}

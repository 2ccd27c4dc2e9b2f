// What a scenario's faults and ignored events say to the user: short Chinese
// texts that the window and the command line show alike.
#pragma once

#include <optional>
#include <string>

#include "core/date.h"
#include "core/scenario_types.h"

namespace loan {

// The reason a scenario has no plan, naming the event ("第 2 笔提前还款...");
// empty for no fault.
std::string ScenarioFaultText(const ScenarioFault& fault);

// The event as those reasons name it: "第 2 笔提前还款", "第 1 笔利率调整", "第 3 个 LPR 值".
std::string EventName(EventKind kind, int index);

// A note for an ignored event ("第 3 笔提前还款（第 13 个月）在贷款还清之后，未计入").
std::string IgnoredEventText(const IgnoredEvent& event);
// The same for an event given by date, which the note names instead of the
// month ("第 1 笔提前还款（2060年6月20日）..."); without a date, the note above.
std::string IgnoredEventText(const IgnoredEvent& event, const std::optional<Date>& date);

}  // namespace loan

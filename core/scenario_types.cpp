/*
 * Sums what prepayments repaid in one month by scanning the applied events; without a part, both
 * parts count.
 */
#include "core/scenario_types.h"

namespace loan {

Fen ScenarioPlan::Prepaid(int month, std::optional<LoanPart> part) const {
    Fen sum = 0;
    for (const AppliedEvent& e : applied) {
        if (e.kind == EventKind::Prepayment && e.month == month && (!part || *part == e.part)) {
            sum += e.repaid;
        }
    }
    return sum;
}

}  // namespace loan

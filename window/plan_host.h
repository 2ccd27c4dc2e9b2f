// What the plan window and the comparison window ask of the calculator they
// stand beside: its inputs as texts, setting them as a user types them, and
// telling it when the plan window's scenario changed.
#pragma once

#include "core/plan_record.h"

class CalculatorHost {
public:
    // The texts the calculator's eight boxes hold now, and its method.
    virtual loan::CalculatorTexts CalculatorTextsNow() = 0;
    // Puts these texts into the calculator's boxes and sets its method, as a
    // user typing them would: it recalculates, and stores them by its rules.
    virtual void TypeCalculatorTexts(const loan::CalculatorTexts& texts) = 0;
    // The plan window's scenario changed (typed, or a plan opened).
    virtual void ScenarioChanged() = 0;
    // Opens the comparison window, or brings it to the front.
    virtual void OpenComparison() = 0;

protected:
    ~CalculatorHost() = default;
};

// The recalculation that runs after every change of an input, over small
// interfaces for what it reads and writes; the window hands it its controls.
#pragma once

#include <optional>
#include <string>

#include "core/comparison.h"
#include "core/installment.h"
#include "core/loan_inputs.h"
#include "core/principal.h"

namespace loan {

// Where the recalculation reads the inputs: the window's controls, or texts
// given some other way.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual RepaymentMethod GetMethod() = 0;
    // The text typed for `input`; asked of every input but BasementFinanced.
    virtual std::string GetText(Input input) = 0;
    // Whether `input` is ticked (any non-zero check state); asked of
    // BasementFinanced only.
    virtual bool IsChecked(Input input) = 0;
};

class SettingsWriter {
public:
    virtual ~SettingsWriter() = default;
    virtual void WriteValue(const char* name, const std::string& text) = 0;
};

class PaymentBox {
public:
    virtual ~PaymentBox() = default;
    virtual int GetCount() = 0;
    virtual void DeleteString(int index) = 0;
    virtual void AddString(const std::string& text) = 0;
    virtual void SetCurSel(int index) = 0;

    // Removes every entry. A box that can be emptied at once does it in one
    // step; this one deletes entry 0 as many times as the box counts entries.
    virtual void Empty();
};

class SummaryView {
public:
    virtual ~SummaryView() = default;
    virtual void SetText(const std::string& text) = 0;
};

struct RecalcIo {
    InputSource& inputs;
    SettingsWriter& settings;
    PaymentBox& payments;
    SummaryView& summary;
    ComparisonList& comparison;
};

// What one recalculation computed, for callers that want the numbers.
struct RecalcOutcome {
    LoanInputs inputs;
    PurchaseAmounts amounts;
    std::optional<InstallmentResult> installment;    // EqualInstallment
    std::optional<EqualPrincipalSchedule> schedule;  // EqualPrincipal
};

// Reads and stores the inputs, then refills the payment box, the summary and
// the comparison table.
RecalcOutcome Recalculate(RecalcIo& io);

}  // namespace loan

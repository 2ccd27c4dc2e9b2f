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

// Control ids the recalculation reads by.
enum ControlId : int {
    kEditHousePrice = 1000,
    kEditHouseArea = 1001,
    kEditDownPayment = 1002,
    kEditRate = 1003,
    kEditTerm = 1004,
    kSummary = 1005,
    kRadioInstallment = 1006,
    kRadioPrincipal = 1007,
    kCompareList = 1008,
    kPictureButton = 1010,
    kCheckBasement = 1011,
    kComboPayment = 1012,
    kEditBasementPrice = 1015,
    kEditBasementArea = 1016,
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual std::string GetEditText(int id) = 0;
    virtual bool IsChecked(int id) = 0;  // any non-zero check state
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

// Returns nullopt and touches nothing when ready is false.
std::optional<RecalcOutcome> Recalculate(bool ready, RecalcIo& io);

}  // namespace loan

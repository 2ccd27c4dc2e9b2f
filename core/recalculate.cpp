/*
 * Runs one recalculation from the inputs to the display. Recalculate reads the inputs, storing
 * their texts on the way, computes the purchase amounts and hands both to the routine for the
 * chosen repayment method. That routine computes the loan, refills the payment box, the summary
 * and the comparison list, and returns its numbers for the outcome.
 */
#include "core/recalculate.h"

#include "core/amount_text.h"

namespace loan {
namespace {

// The text is stored as typed, not as the number read from it, so the settings keep what the user
// entered whatever ParseNumber makes of it.
double ReadAndStore(RecalcIo& io, Input input) {
    const std::string text = io.inputs.GetText(input);
    const double value = ParseNumber(text);
    io.settings.WriteValue(StoredName(input), text);
    return value;
}

// Empties the comparison list, appends one row per listed term, shades it.
template <typename AddRowFn>
void FillComparison(ComparisonList& list, double userTermYears, AddRowFn addRow) {
    list.DeleteAllRows();
    for (const double years : ComparisonTerms(userTermYears)) {
        addRow(list, years);
    }
    // Shading comes last, once the rows are in the list.
    ShadeComparisonRows(list);
}

void ShowSummary(SummaryView& summary, const PurchaseAmounts& amounts, double totalRepaid, double interest) {
    const std::string totalPrice = SummaryAmountText(amounts.totalPrice);
    const std::string downPayment = SummaryAmountText(amounts.downPayment);
    const std::string loanAmount = SummaryAmountText(amounts.loanAmount);
    const std::string repaid = SummaryAmountText(totalRepaid);
    const std::string paidInterest = SummaryAmountText(interest);
    summary.SetText(SummaryText(totalPrice, downPayment, loanAmount, repaid, paidInterest));
}

InstallmentResult ShowEqualInstallment(RecalcIo& io, const LoanInputs& in, const PurchaseAmounts& amounts) {
    const InstallmentResult result = ComputeEqualInstallment(amounts.loanAmount, in.d_lilv, in.d_nianxian);

    const std::string entry = PaymentEntryText(result.monthlyPayment);
    io.payments.Empty();
    io.payments.AddString(entry);
    io.payments.SetCurSel(0);

    ShowSummary(io.summary, amounts, result.totalRepaid, result.interest);

    FillComparison(io.comparison, in.d_nianxian, [&](ComparisonList& list, double years) {
        // Each row reuses the factor of the main result, since only the term differs between rows.
        AddInstallmentRow(list, years, amounts.loanAmount, result.monthlyFactor);
    });
    return result;
}

EqualPrincipalSchedule ShowEqualPrincipal(RecalcIo& io, const LoanInputs& in, const PurchaseAmounts& amounts) {
    io.payments.Empty();
    EqualPrincipalSchedule schedule = ComputeEqualPrincipal(amounts.loanAmount, in.d_lilv, in.d_nianxian);
    // One string for every entry: each is written over the last, in place.
    std::string entry;
    int month = 1;
    for (const double payment : schedule.payments) {
        ScheduleEntryText(month, payment, entry);
        io.payments.AddString(entry);
        ++month;
    }
    // With a term of zero or less there are no payments, and so no entry 0 to select.
    if (!schedule.payments.empty()) {
        io.payments.SetCurSel(0);
    }

    ShowSummary(io.summary, amounts, schedule.totalRepaid, schedule.interest);

    FillComparison(io.comparison, in.d_nianxian, [&](ComparisonList& list, double years) {
        AddPrincipalRow(list, years, amounts.loanAmount, schedule.monthlyRate);
    });
    return schedule;
}

}  // namespace

void PaymentBox::Empty() {
    const int count = GetCount();
    // The count is taken once, before the loop. Entry 0 is deleted each time because the rest move
    // up; deleting entry i instead would skip every second one.
    for (int i = 0; i < count; ++i) {
        DeleteString(0);
    }
}

RecalcOutcome Recalculate(RecalcIo& io) {
    RecalcOutcome out;
    LoanInputs& in = out.inputs;
    in.method = io.inputs.GetMethod();
    in.d_jiage = ReadAndStore(io, Input::HousePrice);
    in.d_mianji = ReadAndStore(io, Input::HouseArea);
    in.d_jiage_dixiashi = ReadAndStore(io, Input::BasementPrice);
    in.d_mianji_dixiashi = ReadAndStore(io, Input::BasementArea);
    in.bDixiashiDaikuan = io.inputs.IsChecked(Input::BasementFinanced);
    // The tick is stored as 1 or 0. The method, read above, is not stored here.
    io.settings.WriteValue(StoredName(Input::BasementFinanced), in.bDixiashiDaikuan ? "1" : "0");
    in.d_shoufu = ReadAndStore(io, Input::DownPayment);
    in.d_lilv = ReadAndStore(io, Input::Rate);
    in.d_nianxian = ReadAndStore(io, Input::Term);

    out.amounts = ComputePurchaseAmounts(in);
    // Just one of installment and schedule gets set. ComputeScenarioPlan relies on that: it reuses
    // the installment's payment when there is one and computes it otherwise.
    if (in.method == RepaymentMethod::EqualInstallment) {
        out.installment = ShowEqualInstallment(io, in, out.amounts);
    } else {
        out.schedule = ShowEqualPrincipal(io, in, out.amounts);
    }
    return out;
}

}  // namespace loan

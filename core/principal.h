// Equal principal: the same share of principal every month, interest on the
// balance still owed.
#pragma once

#include <string>
#include <vector>

namespace loan {

struct EqualPrincipalSchedule {
    double monthlyRate = 0;
    double months = 0;
    double principalPart = 0;
    std::vector<double> payments;  // month 1 first; empty when months <= 0
    double totalRepaid = 0;
    double interest = 0;
};

EqualPrincipalSchedule ComputeEqualPrincipal(double loanAmount, double annualRatePercent, double termYears);

// "%3d=%s 元" with the payment as GroupAmount("%.2f").
std::string ScheduleEntryText(int month, double payment);
// The same into `text`, in place of what it held.
void ScheduleEntryText(int month, double payment, std::string& text);

}  // namespace loan

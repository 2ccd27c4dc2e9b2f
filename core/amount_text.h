// Number texts and the amount texts the calculator shows. Every number text of
// the program comes from FormatFixed, so both builds print the same bytes;
// infinities print as "inf" / "-inf" and not-a-number as "nan".
#pragma once

#include <string>
#include <string_view>

namespace loan {

// printf's "%W.Pf": the value with P decimals (exact, ties to even), padded with
// blanks on the left to at least W characters.
std::string FormatFixed(double value, int decimals, int width = 0);

// printf's "%Wd".
std::string FormatInt(int value, int width = 0);

std::string GroupAmount(std::string_view text);
std::string PaymentEntryText(double monthlyPayment);
std::string SummaryAmountText(double amount);
std::string SummaryText(std::string_view totalPrice, std::string_view downPayment, std::string_view loanAmount,
                        std::string_view totalRepaid, std::string_view interest);

// GroupAmount(FormatFixed(value, decimals)) without the text in between.
std::string GroupedFixed(double value, int decimals);

// FormatInt(number, width) + "=" + GroupedFixed(amount, 2) + " 元", assembled
// in one allocation: a numbered line of an amount list.
std::string NumberedAmountText(int number, int width, double amount);

// The same text into `text`, in place of what it held: a list of lines made
// through one string allocates once, not once a line.
void NumberedAmountText(int number, int width, double amount, std::string& text);

}  // namespace loan

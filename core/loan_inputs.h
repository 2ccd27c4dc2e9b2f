// The eight inputs, the way a typed text becomes a number, and the purchase
// amounts derived from them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace loan {

enum class RepaymentMethod { EqualInstallment, EqualPrincipal };

// The method as the windows and printouts name it: 等额本息 or 等额本金.
inline const char* MethodName(RepaymentMethod method) {
    return method == RepaymentMethod::EqualInstallment ? "等额本息" : "等额本金";
}

// The eight inputs a user types or ticks: what the recalculation reads, and
// stores, each time.
enum class Input {
    HousePrice,
    HouseArea,
    BasementPrice,
    BasementArea,
    BasementFinanced,  // ticked or not; every other input is a typed text
    DownPayment,
    Rate,
    Term,
};

// All eight, in the order the calculator reads and stores them.
inline constexpr std::array<Input, 8> kInputs = {
    Input::HousePrice,       Input::HouseArea,   Input::BasementPrice, Input::BasementArea,
    Input::BasementFinanced, Input::DownPayment, Input::Rate,          Input::Term};

// The name an input is stored under in the settings ("d_jiage", ...).
const char* StoredName(Input input);

struct LoanInputs {
    double d_jiage = 0;             // house price per square metre
    double d_mianji = 0;            // house area
    double d_jiage_dixiashi = 0;    // basement price per square metre
    double d_mianji_dixiashi = 0;   // basement area
    bool bDixiashiDaikuan = false;  // the basement may be financed
    double d_shoufu = 0;            // down payment, percent
    double d_lilv = 0;              // annual rate, percent
    double d_nianxian = 0;          // term, years
    RepaymentMethod method = RepaymentMethod::EqualInstallment;
};

struct PurchaseAmounts {
    double totalPrice = 0;
    double downPayment = 0;
    double loanAmount = 0;
};

// The double nearest to 1/100; percentages are applied by multiplying with it.
inline constexpr double kOneHundredth = 0.01;

// atof's reading of a text, locale-independent and correctly rounded: leading
// white space, then the longest prefix of the form
//   [+-] digits [. digits] [(e|E) [+-] digits]   (at least one mantissa digit)
// Anything else (inf, nan, hex) reads as 0.
double ParseNumber(std::string_view text);

// atoi's reading of a text: leading white space, optional sign, decimal digits.
// Values beyond 32 bits saturate to INT32_MIN / INT32_MAX instead of overflowing.
std::int32_t ParseLeadingInt(std::string_view text);

PurchaseAmounts ComputePurchaseAmounts(const LoanInputs& in);

}  // namespace loan

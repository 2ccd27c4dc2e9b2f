// Fuzzes the repayment plan and aborts when a plan breaks what its readers
// rely on: every row adds up, the balance never rises, the principal adds up
// to the loan, the last balance is 0, no more rows than the bounded months,
// and every amount text is a plain two-decimal number.
//
// Input: the first byte holds the method (bit 0 set: equal principal) and how
// the rest reads (bit 1 set: the loan, the rate and the term as three raw
// 8-byte doubles, so that NaN, infinities and every bit pattern come in;
// clear: three texts split at '\n', read as the calculator reads its boxes,
// the last taking the rest of the input). Missing values are 0.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/installment.h"
#include "core/loan_inputs.h"
#include "core/plan.h"
#include "fuzz/invariant.h"
#include "fuzz/plan_invariants.h"

namespace {

using fuzzcheck::CheckAmountText;
using fuzzcheck::CheckPlan;

struct PlanInputs {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    double values[3] = {0, 0, 0};  // loan, yearly rate, term in years
};

PlanInputs Read(const std::uint8_t* data, std::size_t size) {
    PlanInputs in;
    if (size == 0) {
        return in;
    }
    in.method = (data[0] & 1) != 0 ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    const bool raw = (data[0] & 2) != 0;
    ++data;
    --size;
    if (raw) {
        for (std::size_t i = 0; i < 3 && size >= sizeof(double) * (i + 1); ++i) {
            std::memcpy(&in.values[i], data + sizeof(double) * i, sizeof(double));
        }
        return in;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t end = i == 2 ? rest.size() : rest.find('\n');
        in.values[i] = loan::ParseNumber(rest.substr(0, end));
        rest = end == std::string_view::npos || end == rest.size() ? std::string_view() : rest.substr(end + 1);
    }
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlanInputs in = Read(data, size);
    CheckPlan(loan::ComputeRepaymentPlan(in.method, in.values[0], in.values[1], in.values[2]));
    CheckAmountText(loan::RoundToFen(in.values[0]));
    return 0;
}

// The worked example as a user types it: house 5000 元/m2 × 100 m2, no
// basement, 30 % down, 6 % a year.
#pragma once

#include "cli/options.h"

namespace clitest {

inline cli::Options WorkedExample(const char* years, loan::RepaymentMethod method) {
    cli::Options o;
    o.price = "5000";
    o.area = "100";
    o.down = "30";
    o.rate = "6";
    o.years = years;
    o.method = method;
    return o;
}

}  // namespace clitest

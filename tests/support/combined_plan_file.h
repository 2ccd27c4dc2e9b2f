// A saved plan as the plan file's documented format has it: the worked
// example (5000 元/m2 × 100 m2, 30 % down, 6 %, 20 years) with 10 万 from the
// provident fund at 2.85 %, 5 万 prepaid after month 12 (减少月供) and 4.9 %
// from month 61, named 组合贷款. Written here by hand, field by field, from
// the README's table; the plan window's 保存方案 (tests/window/combined_plan.h
// gives its boxes) and loancalc --save must write these bytes for these
// inputs. Free of the platform: both builds' tests read it.
#pragma once

#include <string>

#include "core/plan_record.h"

namespace combined_plan {

inline constexpr const char* kName = "组合贷款";
inline constexpr const char* kNote = "公积金 10 万";

inline loan::CalculatorTexts Calculator() {
    return {"5000", "100", "0", "0", false, "30", "6", "20", loan::RepaymentMethod::EqualInstallment};
}

// The file, UTF-8 in both builds. Numbers as nlohmann/json writes a double
// (50000.0), texts as typed.
inline std::string FileBytes() {
    return reinterpret_cast<const char*>(
        u8R"({
  "format": "loancalc-plan",
  "version": 1,
  "name": "组合贷款",
  "note": "公积金 10 万",
  "calculator": {
    "housePrice": "5000",
    "houseArea": "100",
    "basementPrice": "0",
    "basementArea": "0",
    "basementFinanced": false,
    "downPayment": "30",
    "rate": "6",
    "term": "20",
    "method": "installment"
  },
  "scenario": {
    "fundAmount": "10",
    "fundRate": "2.85",
    "lprPriced": false,
    "lpr": "",
    "spreadBp": "",
    "firstRepricingMonth": "",
    "firstPaymentDate": null,
    "loanDate": null,
    "repricingDay": "month",
    "prepayments": [
      {
        "month": 12,
        "amount": 50000.0,
        "wholeBalance": false,
        "follow": "lower",
        "part": null
      }
    ],
    "rateChanges": [
      {
        "month": 61,
        "rate": 4.9,
        "part": "commercial"
      }
    ]
  }
}
)");
}

}  // namespace combined_plan

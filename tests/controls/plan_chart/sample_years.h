// Years of a plan for the chart's tests.
#pragma once

#include <vector>

#include "controls/plan_chart/plan_chart_layout.h"

// A loan of 35 万 over `n` years: principal rising, interest falling.
inline std::vector<PlanChartYear> SampleYears(int n) {
    std::vector<PlanChartYear> years;
    double balance = 350000;
    for (int i = 0; i < n; ++i) {
        const double principal = (i == n - 1) ? balance : 350000.0 / n * (0.6 + 0.8 * i / n);
        const double interest = balance * 0.06;
        balance -= principal;
        years.push_back({principal, interest, balance});
    }
    return years;
}

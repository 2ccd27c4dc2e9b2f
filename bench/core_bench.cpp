// What one keystroke costs: the full recalculation with its texts, and the
// equal-principal schedule's numbers alone; and the repayment plan.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "cli/adapters.h"
#include "core/amount_text.h"
#include "core/plan.h"
#include "core/principal.h"
#include "core/recalculate.h"
#include "core/scenario.h"

namespace {

struct Texts {
    const char* term;
    bool principal;
};

// Inputs as the window holds them: house and financed basement, 30 % down, 6 %.
void RunRecalculation(benchmark::State& state, const Texts& texts) {
    std::size_t entries = 0;
    int rows = 0;
    for (auto _ : state) {
        cli::TextInputs inputs;
        inputs.SetEditText(loan::kEditHousePrice, "5000");
        inputs.SetEditText(loan::kEditHouseArea, "100");
        inputs.SetEditText(loan::kEditBasementPrice, "3000");
        inputs.SetEditText(loan::kEditBasementArea, "20");
        inputs.SetChecked(loan::kCheckBasement, true);
        inputs.SetEditText(loan::kEditDownPayment, "30");
        inputs.SetEditText(loan::kEditRate, "6");
        inputs.SetEditText(loan::kEditTerm, texts.term);
        inputs.SetChecked(loan::kRadioInstallment, !texts.principal);
        cli::DiscardingSettings settings;
        cli::CollectingPaymentBox payments;
        cli::CollectingSummary summary;
        cli::RowList list;
        loan::RecalcIo io{inputs, settings, payments, summary, list};
        benchmark::DoNotOptimize(loan::Recalculate(true, io));
        entries = payments.Entries().size();
        rows = list.GetRowCount();
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["rows"] = rows;
}

// 99.99 years is the heaviest term the term box lets through with seven rows:
// 1200 monthly entries and a seventh row of 1200 months besides the six fixed ones.
void BM_RecalculateEqualPrincipalWorstCase(benchmark::State& state) { RunRecalculation(state, {"99.99", true}); }
void BM_RecalculateEqualPrincipal100Years(benchmark::State& state) { RunRecalculation(state, {"100", true}); }
void BM_RecalculateEqualInstallment20Years(benchmark::State& state) { RunRecalculation(state, {"20", false}); }
void BM_RecalculateEqualInstallmentWorstCase(benchmark::State& state) { RunRecalculation(state, {"99.99", false}); }

// Times compute(loan, rate, years) for 35 万 at 6 % over 100 years, the
// inputs hidden from the optimiser; the result must have 1200 months.
template <typename Compute, typename Months>
void Run100Years(benchmark::State& state, Compute compute, Months monthsOf) {
    double loan = 350000;
    double rate = 6;
    double years = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loan);
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(years);
        const auto result = compute(loan, rate, years);
        if (monthsOf(result) != 1200) {
            std::fprintf(stderr, "expected 1200 months, got %zu\n", monthsOf(result));
            std::abort();
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_ComputeEqualPrincipal1200Months(benchmark::State& state) {
    Run100Years(state, loan::ComputeEqualPrincipal,
                [](const loan::EqualPrincipalSchedule& schedule) { return schedule.payments.size(); });
}

// The plan, 1200 rows in whole 分. Equal installments also run the
// calculator's payment loop once for the payment the plan rounds.
void RunPlan(benchmark::State& state, loan::RepaymentMethod method) {
    Run100Years(
        state,
        [method](double loan, double rate, double years) {
            return loan::ComputeRepaymentPlan(method, loan, rate, years);
        },
        [](const loan::RepaymentPlan& plan) { return plan.rows.size(); });
}
void BM_RepaymentPlanEqualInstallment1200Months(benchmark::State& state) {
    RunPlan(state, loan::RepaymentMethod::EqualInstallment);
}
void BM_RepaymentPlanEqualPrincipal1200Months(benchmark::State& state) {
    RunPlan(state, loan::RepaymentMethod::EqualPrincipal);
}

// The plan as the window makes it after a recalculation: the payment is already there.
void BM_RepaymentPlanFromRecalculation1200Months(benchmark::State& state) {
    loan::RecalcOutcome outcome;
    outcome.inputs.d_lilv = 6;
    outcome.inputs.d_nianxian = 100;
    outcome.amounts.loanAmount = 350000;
    outcome.installment = loan::ComputeEqualInstallment(350000, 6, 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(outcome);
        const loan::RepaymentPlan plan = loan::ComputeRepaymentPlan(outcome);
        benchmark::DoNotOptimize(plan.totals.interest);
    }
}

// A combined loan under twelve events, 1200 months: 35 万 with 10 万 of it
// from the provident fund at 2.85 %, the commercial part at the LPR less
// 20 bp (a starting LPR and three repricings), five prepayments both ways,
// to both parts and to each, and three rate changes. Three plans of 1200
// months are made (the plain one, both parts) besides the combined rows.
// Those rows are some 190 KB, beyond glibc's trim threshold of 128 KB: when
// nothing else lives on the heap (this benchmark run alone), every plan's
// rows go back to the system when it is freed and the next plan page-faults
// them in again; MALLOC_TRIM_THRESHOLD_=4000000 leaves the computation alone.
loan::LoanScenario TwelveEvents() {
    using loan::LoanPart;
    constexpr auto kShorten = loan::PrepaymentFollow::ShortenTerm;
    constexpr auto kLower = loan::PrepaymentFollow::LowerPayment;
    loan::LoanScenario s;
    s.fundAmount = 100000;
    s.fundRatePercent = 2.85;
    s.prepayments = {{24, 20000, false, kLower, {}},
                     {60, 50000, false, kShorten, {}},
                     {120, 10000, false, kLower, LoanPart::Fund},
                     {240, 30000, false, kShorten, LoanPart::Commercial},
                     {360, 20000, false, kLower, {}}};
    s.rateChanges = {{61, 3.1, LoanPart::Fund}, {181, 2.6, LoanPart::Fund}, {301, 3.25, LoanPart::Commercial}};
    s.lpr = {{4.2, 3.95, 3.85, 3.6}, -20, 13};
    return s;
}

void RunScenario(benchmark::State& state, loan::RepaymentMethod method) {
    const loan::LoanScenario scenario = TwelveEvents();
    Run100Years(
        state,
        [&](double loan, double rate, double years) {
            loan::ScenarioPlan plan = loan::ComputeScenarioPlan(method, loan, rate, years, scenario);
            if (plan.applied.size() != 12 || !plan.ignored.empty()) {
                std::fprintf(stderr, "expected twelve events applied\n");
                std::abort();
            }
            return plan;
        },
        [](const loan::ScenarioPlan& plan) { return plan.combined.rows.size(); });
}
void BM_ScenarioCombinedTwelveEventsEqualInstallment1200Months(benchmark::State& state) {
    RunScenario(state, loan::RepaymentMethod::EqualInstallment);
}
void BM_ScenarioCombinedTwelveEventsEqualPrincipal1200Months(benchmark::State& state) {
    RunScenario(state, loan::RepaymentMethod::EqualPrincipal);
}

// The text path of the schedule, piece by piece: what the 1200 entries cost.
void BM_ScheduleEntryText1200(benchmark::State& state) {
    const loan::EqualPrincipalSchedule schedule = loan::ComputeEqualPrincipal(350000, 6, 100);
    for (auto _ : state) {
        int month = 1;
        for (const double payment : schedule.payments) {
            benchmark::DoNotOptimize(loan::ScheduleEntryText(month++, payment));
        }
    }
}

void BM_FormatFixed1200(benchmark::State& state) {
    const loan::EqualPrincipalSchedule schedule = loan::ComputeEqualPrincipal(350000, 6, 100);
    for (auto _ : state) {
        for (const double payment : schedule.payments) {
            benchmark::DoNotOptimize(loan::FormatFixed(payment, 2));
        }
    }
}

// The floor under FormatFixed: the standard conversion into a buffer on the stack.
void BM_ToCharsFixed1200(benchmark::State& state) {
    const loan::EqualPrincipalSchedule schedule = loan::ComputeEqualPrincipal(350000, 6, 100);
    char buffer[400];
    for (auto _ : state) {
        for (const double payment : schedule.payments) {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, payment, std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(result.ptr);
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK(BM_RecalculateEqualPrincipalWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculateEqualPrincipal100Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculateEqualInstallment20Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculateEqualInstallmentWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanFromRecalculation1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScenarioCombinedTwelveEventsEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScenarioCombinedTwelveEventsEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduleEntryText1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatFixed1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToCharsFixed1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

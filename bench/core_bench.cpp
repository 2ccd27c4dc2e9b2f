// What one keystroke costs natively: the full recalculation with its texts,
// each beside its floor, a plain loop doing the same arithmetic and writing the
// same whole-cent digits into one buffer on the stack. Both run in turn in the
// same benchmark, so the ratio holds even while the machine's speed moves.
// Then the pieces of the equal-principal schedule, the repayment plan, the
// plan on the calendar beside the plan of months, and saved plans: a plan
// file read and written beside nlohmann/json's own reading and writing of
// the same bytes, and the comparison of four 100-year plans.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/calendar_plan.h"
#include "core/comparison.h"
#include "core/installment.h"
#include "core/loan_inputs.h"
#include "core/plan.h"
#include "core/plan_compare.h"
#include "core/plan_file.h"
#include "core/plan_record.h"
#include "core/plan_standing.h"
#include "core/principal.h"
#include "core/recalculate.h"
#include "core/scenario.h"

namespace {

struct Case {
    const char* term;
    bool principal;
};

// Inputs as the window holds them: house and financed basement, 30 % down, 6 %.
constexpr loan::Input kEditInputs[] = {loan::Input::HousePrice,   loan::Input::HouseArea,   loan::Input::BasementPrice,
                                       loan::Input::BasementArea, loan::Input::DownPayment, loan::Input::Rate,
                                       loan::Input::Term};
constexpr const char* kEditTexts[] = {"5000", "100", "3000", "20", "30", "6", nullptr};  // the term comes from the case

// The outputs as the cheapest control would take them: each text is looked at
// once (its size), nothing is kept. The floor below does the same with its
// buffers, so neither side pays for storage the other does not.
class LightIo final : public loan::InputSource,
                      public loan::SettingsWriter,
                      public loan::PaymentBox,
                      public loan::SummaryView,
                      public loan::ComparisonList {
public:
    explicit LightIo(const Case& c) : m_case(c) {}

    loan::RepaymentMethod GetMethod() override {
        return m_case.principal ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    }
    std::string GetText(loan::Input input) override {
        for (std::size_t i = 0; i < std::size(kEditInputs); ++i) {
            if (kEditInputs[i] == input) {
                return kEditTexts[i] != nullptr ? kEditTexts[i] : m_case.term;
            }
        }
        return std::string();
    }
    bool IsChecked(loan::Input input) override { return input == loan::Input::BasementFinanced; }
    void WriteValue(const char*, const std::string& text) override { bytes += text.size(); }
    int GetCount() override { return entries; }
    void DeleteString(int) override { --entries; }
    void Empty() override { entries = 0; }
    void AddString(const std::string& text) override {
        ++entries;
        bytes += text.size();
    }
    void SetCurSel(int) override {}
    void SetText(const std::string& text) override { bytes += text.size(); }
    int GetRowCount() const override { return rows; }
    bool DeleteAllRows() override {
        rows = 0;
        return true;
    }
    int AddRow(const std::vector<std::string>& texts) override {
        for (const std::string& text : texts) {
            bytes += text.size();
        }
        return rows++;
    }
    bool SetCellText(int, int, const std::string& text) override {
        bytes += text.size();
        return true;
    }
    void SetCellColors(int, int, loan::Colour, loan::Colour) override {}

    int entries = 0;
    int rows = 0;
    std::size_t bytes = 0;

private:
    const Case& m_case;
};

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Digits two at a time, right to left, ending at `end`.
char* WriteDigits(char* end, std::uint64_t value) {
    char* p = end;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = kPairs[pair];
        p[1] = kPairs[pair + 1];
    }
    if (value >= 10) {
        p -= 2;
        p[0] = kPairs[value * 2];
        p[1] = kPairs[value * 2 + 1];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return p;
}

// An amount in whole cents, rounded half up: "123.45" ending at `end`.
char* WriteCents(char* end, double amount) {
    const auto cents = static_cast<std::uint64_t>(amount * 100 + 0.5);
    const auto pair = static_cast<std::size_t>(cents % 100) * 2;
    end[-2] = kPairs[pair];
    end[-1] = kPairs[pair + 1];
    end[-3] = '.';
    return WriteDigits(end - 3, cents / 100);
}

struct FloorSink {
    std::size_t bytes = 0;
    void Take(const char* first, const char* end) {
        benchmark::DoNotOptimize(first);
        bytes += static_cast<std::size_t>(end - first);
    }
};

// The terms of the table, in a plain array: 30 ... 5 and the user's own where
// it is not one of them.
int TableTerms(double userTerm, double (&terms)[7]) {
    int n = 0;
    bool placed = false;
    for (const double fixed : {30.0, 25.0, 20.0, 15.0, 10.0, 5.0}) {
        if (!placed && userTerm > fixed) {
            if (static_cast<int>(userTerm) % 5 != 0) {
                terms[n++] = userTerm;
            }
            placed = true;
        }
        terms[n++] = fixed;
    }
    if (!placed && userTerm < 5 && static_cast<int>(userTerm) % 5 != 0) {
        terms[n++] = userTerm;
    }
    return n;
}

// The bare work of one keystroke: the texts parsed, the amounts, the schedule
// or the payment, the whole-cent digits of every entry, the five summary
// amounts and the table's rows, with no strings and no interfaces.
std::size_t Floor(const Case& c) {
    loan::LoanInputs in;
    in.d_jiage = loan::ParseNumber(kEditTexts[0]);
    in.d_mianji = loan::ParseNumber(kEditTexts[1]);
    in.d_jiage_dixiashi = loan::ParseNumber(kEditTexts[2]);
    in.d_mianji_dixiashi = loan::ParseNumber(kEditTexts[3]);
    in.bDixiashiDaikuan = true;
    in.d_shoufu = loan::ParseNumber(kEditTexts[4]);
    in.d_lilv = loan::ParseNumber(kEditTexts[5]);
    in.d_nianxian = loan::ParseNumber(c.term);
    const loan::PurchaseAmounts amounts = loan::ComputePurchaseAmounts(in);
    const double L = amounts.loanAmount;

    FloorSink sink;
    char buffer[64];
    char* const end = buffer + sizeof buffer;
    auto amount = [&](double value) { sink.Take(WriteCents(end, value), end); };
    double terms[7];
    const int termCount = TableTerms(in.d_nianxian, terms);

    double repaid = 0;
    if (c.principal) {
        const double r = in.d_lilv * loan::kOneTwelveHundredth;
        const double n = in.d_nianxian * 12.0;
        const double P = L / n;
        const int passes = loan::MonthPasses(n);
        double S = 0;
        for (int k = 0; k < passes; ++k) {
            const double payment = (L - P * k) * r + P;
            S = S + payment;
            char* p = WriteCents(end, payment);
            *--p = '=';
            sink.Take(WriteDigits(p, static_cast<std::uint64_t>(k + 1)), end);
        }
        repaid = S;
        for (int t = 0; t < termCount; ++t) {
            const double rowMonths = terms[t] * 12.0;
            const double rowP = L / rowMonths;
            double rowS = 0;
            for (int k = 0; k < loan::MonthPasses(rowMonths); ++k) {
                rowS = rowS + (L - k * rowP) * r + rowP;
            }
            sink.Take(WriteDigits(end, static_cast<std::uint64_t>(terms[t])), end);
            amount(rowS - L);
        }
    } else {
        const double factor = in.d_lilv * loan::kOneTwelveHundredth + 1;
        const double months = in.d_nianxian * 12;
        const double payment = loan::AnnuityPayment(L, factor, months).ToDouble();
        repaid = payment * months;
        amount(payment);
        for (int t = 0; t < termCount; ++t) {
            const double rowMonths = terms[t] * 12;
            const loan::WideFloat rowPayment = loan::AnnuityPayment(L, factor, rowMonths);
            const double rowRepaid = (rowPayment * loan::WideFloat(rowMonths)).ToDouble();
            sink.Take(WriteDigits(end, static_cast<std::uint64_t>(terms[t])), end);
            amount(rowPayment.ToDouble());
            amount(rowRepaid - L);
        }
    }
    for (const double value : {amounts.totalPrice, amounts.downPayment, L, repaid, repaid - L}) {
        amount(value);
    }
    return sink.bytes;
}

double Median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Each iteration times one recalculation and one floor in turn; the counters
// give both medians and their ratio.
void Keystroke(benchmark::State& state, const Case& c) {
    using Clock = std::chrono::steady_clock;
    LightIo io(c);
    loan::RecalcIo recalcIo{io, io, io, io, io};
    std::vector<double> full;
    std::vector<double> floor;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(loan::Recalculate(recalcIo));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Floor(c));
        const auto t2 = Clock::now();
        full.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double fullMedian = Median(full);
    const double floorMedian = Median(floor);
    state.counters["full_us"] = fullMedian;
    state.counters["floor_us"] = floorMedian;
    state.counters["ratio"] = fullMedian / floorMedian;
    state.counters["entries"] = io.entries;
    state.counters["rows"] = io.rows;
}

// 99.99 years is the heaviest term the term box lets through with seven rows:
// 1200 monthly entries and a seventh row of 1200 months besides the six fixed ones.
void BM_KeystrokeEqualPrincipal100Years(benchmark::State& state) { Keystroke(state, {"100", true}); }
void BM_KeystrokeEqualPrincipalWorstCase(benchmark::State& state) { Keystroke(state, {"99.99", true}); }
void BM_KeystrokeEqualInstallment20Years(benchmark::State& state) { Keystroke(state, {"20", false}); }
void BM_KeystrokeEqualInstallmentWorstCase(benchmark::State& state) { Keystroke(state, {"99.99", false}); }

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

// Each iteration times the plan of months and the same plan on the calendar in
// turn; the counters give both medians and their ratio. The dated plan's time
// includes checking and placing its dates; a row's date is asked of the
// calendar where it is shown (below).
template <typename Months, typename Dated>
void InTurn(benchmark::State& state, Months months, Dated dated) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> monthTimes;
    std::vector<double> datedTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(months());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(dated());
        const auto t2 = Clock::now();
        monthTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        datedTimes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double monthMedian = Median(monthTimes);
    const double datedMedian = Median(datedTimes);
    state.counters["months_us"] = monthMedian;
    state.counters["dated_us"] = datedMedian;
    state.counters["ratio"] = datedMedian / monthMedian;
}

// 35 万 at 6 % over 100 years, lent on 2026-12-10 and first paid on 2027-01-20
// (a first period of 41 days).
const loan::PlanDates kContractDates{loan::Date{2027, 1, 20}, loan::Date{2026, 12, 10}, loan::RepricingDay::January1};

void RunDatedPlan(benchmark::State& state, loan::RepaymentMethod method) {
    double loanAmount = 350000;
    InTurn(
        state,
        [&] {
            benchmark::DoNotOptimize(loanAmount);
            return loan::ComputeRepaymentPlan(method, loanAmount, 6, 100);
        },
        [&] {
            benchmark::DoNotOptimize(loanAmount);
            const loan::DatedScenario dated = loan::ResolveDates({}, kContractDates);
            return loan::ComputeRepaymentPlan(method, loanAmount, 6, 100, dated.calendar);
        });
}
void BM_DatedPlanEqualInstallment1200Months(benchmark::State& state) {
    RunDatedPlan(state, loan::RepaymentMethod::EqualInstallment);
}
void BM_DatedPlanEqualPrincipal1200Months(benchmark::State& state) {
    RunDatedPlan(state, loan::RepaymentMethod::EqualPrincipal);
}

// The twelve events above given by date instead (each on its month's
// payment day), the LPR repriced on 1 January: the same plan of months once
// the dates are placed, the first period by days on each part.
void RunDatedScenario(benchmark::State& state, loan::RepaymentMethod method) {
    const loan::LoanScenario byMonths = TwelveEvents();
    loan::LoanScenario byDates = byMonths;
    const loan::PlanCalendar calendar = loan::ResolveDates({}, kContractDates).calendar;
    for (loan::Prepayment& p : byDates.prepayments) {
        byDates.prepaymentDates.push_back(calendar.PaymentDate(p.month));
        p.month = 0;
    }
    for (loan::RateChange& change : byDates.rateChanges) {
        byDates.rateChangeDates.push_back(calendar.PaymentDate(change.month));
        change.month = 0;
    }
    InTurn(
        state, [&] { return loan::ComputeScenarioPlan(method, 350000, 6, 100, byMonths); },
        [&] {
            const loan::DatedScenario dated = loan::ResolveDates(byDates, kContractDates);
            loan::ScenarioPlan plan = loan::ComputeScenarioPlan(method, 350000, 6, 100, dated);
            if (plan.applied.size() != 12 || !plan.ignored.empty()) {
                std::fprintf(stderr, "expected twelve events applied\n");
                std::abort();
            }
            return plan;
        });
}
void BM_DatedScenarioTwelveEventsEqualInstallment1200Months(benchmark::State& state) {
    RunDatedScenario(state, loan::RepaymentMethod::EqualInstallment);
}

// Every row's date of the 100-year plan, as a list or an export asks for them.
void BM_PaymentDates1200(benchmark::State& state) {
    const loan::DatedScenario dated = loan::ResolveDates({}, kContractDates);
    const loan::RepaymentPlan plan =
        loan::ComputeRepaymentPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 100, dated.calendar);
    for (auto _ : state) {
        int sum = 0;
        for (const loan::PlanRow& row : plan.rows) {
            const loan::Date date = dated.calendar.PaymentDate(row.month);
            sum += date.year + date.month + date.day;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Where the 100-year plan stands half-way, and its 100 calendar years.
void BM_StandingAndYearTotals1200Months(benchmark::State& state) {
    const loan::DatedScenario dated = loan::ResolveDates({}, kContractDates);
    const loan::RepaymentPlan plan =
        loan::ComputeRepaymentPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 100, dated.calendar);
    loan::Date day{2077, 6, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(day);
        const loan::Standing standing = loan::StandingOn(plan, dated.calendar, day);
        const std::vector<loan::YearTotals> years = loan::TotalsByYear(plan, dated.calendar);
        if (standing.paymentsMade != 605 || years.size() != 100) {
            std::fprintf(stderr, "expected 605 payments made and 100 years, got %d and %zu\n", standing.paymentsMade,
                         years.size());
            std::abort();
        }
        benchmark::DoNotOptimize(standing);
        benchmark::DoNotOptimize(years.data());
    }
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

// A saved plan of twelve events: the combined loan above under LPR pricing,
// five prepayments and three rate changes by month, two of each by date, its
// dates, a Chinese name and note, and a field kept from a later version.
loan::PlanRecord TwelveEventRecord(loan::RepaymentMethod method, const char* years) {
    using loan::LoanPart;
    constexpr auto kShorten = loan::PrepaymentFollow::ShortenTerm;
    constexpr auto kLower = loan::PrepaymentFollow::LowerPayment;
    loan::PlanRecord r;
    r.name = "组合贷 LPR 减 20 基点";
    r.note = "五笔提前还款, 五次利率调整";
    r.calculator = {"5000", "100", "0", "0", false, "30", "6", years, method};
    loan::ScenarioTexts& s = r.scenario;
    s.fundAmount = "10";
    s.fundRate = "2.85";
    s.lprPriced = true;
    s.lpr = "4.2,3.95,3.85,3.6";
    s.spread = "-20";
    s.prepayments = {{24, 20000, false, kLower, {}},
                     {60, 50000, false, kShorten, {}},
                     {120, 10000, false, kLower, LoanPart::Fund},
                     {240, 30000, false, kShorten, LoanPart::Commercial},
                     {360, 20000, false, kLower, {}},
                     {0, 15000, false, kShorten, {}},
                     {0, 25000, false, kLower, LoanPart::Commercial}};
    s.prepaymentDates = {{}, {}, {}, {}, {}, loan::Date{2040, 6, 20}, loan::Date{2050, 1, 1}};
    s.rateChanges = {{61, 3.1, LoanPart::Fund},
                     {181, 2.6, LoanPart::Fund},
                     {301, 3.25, LoanPart::Commercial},
                     {0, 2.85, LoanPart::Fund},
                     {0, 3.0, LoanPart::Commercial}};
    s.rateChangeDates = {{}, {}, {}, loan::Date{2060, 1, 1}, loan::Date{2070, 1, 1}};
    s.dates = {loan::Date{2027, 1, 20}, loan::Date{2026, 12, 10}, loan::RepricingDay::January1};
    r.kept.file = {{"savedBy", "{\"program\":\"loancalc\",\"version\":\"9\"}"}};
    return r;
}

// Each iteration reads the file and writes the record, and in turn parses the
// same bytes into nlohmann/json's document and writes that out: the floor of
// what any reader and writer over the library costs.
void BM_PlanFileReadAndWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string bytes =
        loan::WritePlanFile(TwelveEventRecord(loan::RepaymentMethod::EqualInstallment, "30")).bytes;
    std::vector<double> reads, writes, parses, dumps;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const loan::PlanFileRead read = loan::ReadPlanFile(bytes);
        const auto t1 = Clock::now();
        const loan::PlanFileWrite written = loan::WritePlanFile(*read.record);
        const auto t2 = Clock::now();
        const nlohmann::json document = nlohmann::json::parse(bytes);
        const auto t3 = Clock::now();
        const std::string dumped = document.dump(2);
        const auto t4 = Clock::now();
        if (written.bytes != bytes || dumped.empty()) {
            std::fprintf(stderr, "the plan file did not come back\n");
            std::abort();
        }
        reads.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        writes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        parses.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        dumps.push_back(std::chrono::duration<double, std::micro>(t4 - t3).count());
    }
    state.counters["read_us"] = Median(reads);
    state.counters["write_us"] = Median(writes);
    state.counters["json_parse_us"] = Median(parses);
    state.counters["json_dump_us"] = Median(dumps);
    state.counters["ratio"] = (Median(reads) + Median(writes)) / (Median(parses) + Median(dumps));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Four 100-year plans of twelve events each, both methods: their plans, the
// figures, every cell and difference, the marks, the table and both series
// of each plan, as the comparison window opens.
void BM_ComparisonFourPlans100YearsTwelveEvents(benchmark::State& state) {
    using loan::RepaymentMethod;
    const std::vector<loan::PlanRecord> records = {
        TwelveEventRecord(RepaymentMethod::EqualInstallment, "100"),
        TwelveEventRecord(RepaymentMethod::EqualPrincipal, "100"),
        loan::WithOtherMethod(TwelveEventRecord(RepaymentMethod::EqualPrincipal, "100")),
        *loan::WithoutPrepayments(TwelveEventRecord(RepaymentMethod::EqualPrincipal, "100"))};
    for (auto _ : state) {
        const loan::PlanComparison c = loan::ComparePlans(records);
        std::size_t texts = 0;
        for (const loan::ComparisonRow row : loan::kComparisonRows) {
            for (std::size_t p = 0; p < c.plans.size(); ++p) {
                texts += loan::ComparisonCellText(c, row, p).size() + loan::ComparisonDifferenceText(c, row, p).size();
            }
        }
        texts += loan::ComparisonTableText(c, ',').size();
        for (const loan::ComputedPlan& plan : c.plans) {
            texts += loan::PlanSeries(plan, loan::SeriesStep::Month).size();
            texts += loan::PlanSeries(plan, loan::SeriesStep::Year).size();
            if (!plan.HasPlan()) {
                std::fprintf(stderr, "expected four plans: %s\n", plan.problem.c_str());
                std::abort();
            }
        }
        benchmark::DoNotOptimize(texts);
    }
}

BENCHMARK(BM_KeystrokeEqualPrincipal100Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeEqualPrincipalWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeEqualInstallment20Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeEqualInstallmentWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaymentPlanFromRecalculation1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScenarioCombinedTwelveEventsEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScenarioCombinedTwelveEventsEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DatedPlanEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DatedPlanEqualPrincipal1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DatedScenarioTwelveEventsEqualInstallment1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaymentDates1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingAndYearTotals1200Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduleEntryText1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatFixed1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToCharsFixed1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanFileReadAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComparisonFourPlans100YearsTwelveEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

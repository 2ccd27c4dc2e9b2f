// Fuzzes the whole recalculation through recording stand-ins for the window's
// controls, and aborts when an outcome breaks what the window relies on: the
// order and count of what is written, and every figure against a second,
// plain computation from the inputs (the loan, the payment of equal
// installments, every month of equal principal), bit for bit where double
// arithmetic gives the same bits and within the last bits beyond.
//
// Input: the first byte holds the method (bit 0 set: equal principal), the
// basement check box (bit 1) and whether the term box's rule applies first
// as the window applies it (bit 2: a leading whole number above 100 becomes
// "100"); the rest is split at '\n' into the seven edit texts in the window's
// order (house price, house area, basement price, basement area, down
// payment, rate, term). The last text takes the rest of the input; missing
// texts are empty.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/amount_text.h"
#include "core/comparison.h"
#include "core/loan_inputs.h"
#include "core/recalculate.h"
#include "fuzz/invariant.h"

namespace {

using fuzzcheck::Check;
using fuzzcheck::Fail;

constexpr loan::Input kEditOrder[] = {loan::Input::HousePrice,   loan::Input::HouseArea,   loan::Input::BasementPrice,
                                      loan::Input::BasementArea, loan::Input::DownPayment, loan::Input::Rate,
                                      loan::Input::Term};
constexpr std::size_t kEditCount = std::size(kEditOrder);

struct FuzzInputs : loan::InputSource {
    std::string texts[kEditCount];
    bool principal = false;
    bool basement = false;
    bool termBox = false;

    loan::RepaymentMethod GetMethod() override {
        return principal ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    }
    std::string GetText(loan::Input input) override {
        for (std::size_t i = 0; i < kEditCount; ++i) {
            if (kEditOrder[i] == input) {
                return texts[i];
            }
        }
        Fail("text asked of an input that is ticked, not typed");
    }
    bool IsChecked(loan::Input input) override {
        if (input == loan::Input::BasementFinanced) {
            return basement;
        }
        Fail("check state asked of a typed input");
    }
};

struct RecordingSettings : loan::SettingsWriter {
    std::vector<std::pair<std::string, std::string>> writes;
    void WriteValue(const char* name, const std::string& text) override { writes.emplace_back(name, text); }
};

struct RecordingPaymentBox : loan::PaymentBox {
    std::vector<std::string> entries{"stale 1", "stale 2"};
    int selection = 1;
    bool emptied = false;
    int GetCount() override { return static_cast<int>(entries.size()); }
    void Empty() override {
        Check(!emptied, "the box emptied twice");
        emptied = true;
        entries.clear();
        selection = -1;
    }
    void DeleteString(int index) override {
        Check(index >= 0 && index < GetCount(), "DeleteString outside the entries");
        entries.erase(entries.begin() + index);
        selection = -1;
    }
    void AddString(const std::string& text) override {
        Check(emptied, "an entry added before the box was emptied");
        entries.push_back(text);
    }
    void SetCurSel(int index) override {
        Check(index >= 0 && index < GetCount(), "SetCurSel outside the entries");
        selection = index;
    }
};

struct RecordingSummary : loan::SummaryView {
    int calls = 0;
    std::string text;
    void SetText(const std::string& t) override {
        ++calls;
        text = t;
    }
};

struct Cell {
    std::string text;
    loan::Colour fore = loan::kDefaultColour;
    loan::Colour back = loan::kDefaultColour;
};

struct RecordingList : loan::ComparisonList {
    std::vector<std::vector<Cell>> rows{{{"stale"}, {"row"}, {"left over"}}};
    int colourCalls = 0;

    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    bool DeleteAllRows() override {
        rows.clear();
        return true;
    }
    int AddRow(const std::vector<std::string>& texts) override {
        Check(texts.size() == 3, "a row without three cells");
        std::vector<Cell> row;
        for (const std::string& t : texts) {
            row.push_back({t});
        }
        rows.push_back(std::move(row));
        return GetRowCount() - 1;
    }
    Cell& At(int row, int column) {
        Check(row >= 0 && row < GetRowCount() && column >= 0 && column < 3, "cell outside the list");
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool SetCellText(int row, int column, const std::string& text) override {
        At(row, column).text = text;
        return true;
    }
    void SetCellColors(int row, int column, loan::Colour fore, loan::Colour back) override {
        ++colourCalls;
        Cell& cell = At(row, column);
        cell.fore = fore;
        cell.back = back;
    }
};

FuzzInputs Split(const std::uint8_t* data, std::size_t size) {
    FuzzInputs in;
    if (size == 0) {
        return in;
    }
    in.principal = (data[0] & 1) != 0;
    in.basement = (data[0] & 2) != 0;
    in.termBox = (data[0] & 4) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t i = 0; i < kEditCount; ++i) {
        const std::size_t end = i + 1 == kEditCount ? std::string_view::npos : rest.find('\n');
        in.texts[i] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // The term box: a text whose leading whole number is above 100 is
    // replaced by "100" before the window recalculates.
    if (in.termBox && loan::ParseLeadingInt(in.texts[6]) > 100) {
        in.texts[6] = "100";
    }
    return in;
}

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// The double nearest to 1/100 and to 1/1200, as the rules give them.
constexpr double kPercent = 0.01;
constexpr double kMonthly = 0.0008333333333333334;
static_assert(std::bit_cast<std::uint64_t>(kMonthly) == 0x3F4B4E81B4E81B4F);

// The purchase amounts, one double operation after the other.
loan::PurchaseAmounts PlainAmounts(const double (&v)[kEditCount], bool basement) {
    const double basementCost = v[3] * v[2];
    const double houseCost = v[1] * v[0];
    const double total = houseCost + basementCost;
    const double down = basement ? (total * v[4]) * kPercent : ((v[4] * v[1]) * v[0]) * kPercent + basementCost;
    return {total, down, total - down};
}

// The passes of the month loops: one per whole number below months, none for
// months <= 0 or NaN, at most 1212 (a term just under 101 years).
int PlainPasses(double months) {
    if (!(months > 0)) {
        return 0;
    }
    return months >= 1212 ? 1212 : static_cast<int>(std::ceil(months));
}

bool Normal(double x) { return x == 0 || std::isnormal(x); }

// The equal installment summed term by term in doubles: the same bits as the
// calculator's while every value stays a normal double. Beyond, in long
// double, whose wide exponent holds what the calculator's does, to about 13
// decimal digits; nothing when even that is out of range.
struct PlainPayment {
    double value;
    bool exact;
    bool known;
};

PlainPayment PlainAnnuity(double loanAmount, double factor, int passes) {
    double sum = 0;
    double power = 1;
    bool normal = true;
    for (int i = 0; i < passes; ++i) {
        sum = sum + power;
        power = power * factor;
        normal = normal && Normal(sum) && Normal(power);
    }
    const double product = power * loanAmount;
    const double payment = product / sum;
    if (normal && Normal(product) && (Normal(payment) || std::isinf(payment) || std::isnan(payment))) {
        return {payment, true, true};
    }
    long double wideSum = 0;
    long double widePower = 1;
    for (int i = 0; i < passes; ++i) {
        wideSum += widePower;
        widePower *= factor;
    }
    const long double wide = widePower * loanAmount / wideSum;
    const bool known = std::isnormal(wideSum) && std::isnormal(widePower) && std::isnormal(wide) &&
                       std::fabs(wide) < std::numeric_limits<double>::max() &&
                       std::fabs(wide) > std::numeric_limits<double>::min();
    return {static_cast<double>(wide), false, known};
}

void CheckClose(double value, double plain, const char* what) {
    Check(std::fabs(value - plain) <= 1e-11 * std::fabs(plain), what);
}

// Every figure of the outcome against the plain computation of its inputs.
void CheckFigures(const loan::RecalcOutcome& outcome, const FuzzInputs& inputs) {
    double v[kEditCount];
    for (std::size_t i = 0; i < kEditCount; ++i) {
        v[i] = loan::ParseNumber(inputs.texts[i]);
    }
    const loan::PurchaseAmounts amounts = PlainAmounts(v, inputs.basement);
    Check(Same(outcome.amounts.totalPrice, amounts.totalPrice) &&
              Same(outcome.amounts.downPayment, amounts.downPayment) &&
              Same(outcome.amounts.loanAmount, amounts.loanAmount),
          "purchase amounts that are not the inputs' in the rules' order");
    const double loanAmount = amounts.loanAmount;
    const double rate = v[5] * kMonthly;
    const double months = v[6] * 12.0;
    const int passes = PlainPasses(months);

    if (!inputs.principal) {
        const loan::InstallmentResult& r = *outcome.installment;
        Check(Same(r.monthlyFactor, rate + 1) && Same(r.months, months), "a monthly factor or month count off");
        const PlainPayment payment = PlainAnnuity(loanAmount, rate + 1, passes);
        if (payment.exact) {
            Check(Same(r.monthlyPayment, payment.value), "an installment that is not the annuity's bits");
        } else if (payment.known) {
            CheckClose(r.monthlyPayment, payment.value, "an installment far from the annuity");
        }
        Check(Same(r.totalRepaid, r.monthlyPayment * months) && Same(r.interest, r.totalRepaid - loanAmount),
              "a total or interest that is not the payment's");
        return;
    }
    const loan::EqualPrincipalSchedule& s = *outcome.schedule;
    const double part = loanAmount / months;
    Check(Same(s.monthlyRate, rate) && Same(s.months, months) && Same(s.principalPart, part),
          "a rate, month count or principal part off");
    double sum = 0;
    double k = 0;
    for (std::size_t month = 0; month < s.payments.size(); ++month) {
        const double payment = ((loanAmount - part * k) * rate) + part;
        Check(Same(s.payments[month], payment), month == 0                       ? "the first month's payment off"
                                                : month + 1 == s.payments.size() ? "the last month's payment off"
                                                                                 : "a month's payment off");
        sum = sum + payment;
        k = k + 1;
    }
    Check(s.payments.size() == static_cast<std::size_t>(passes), "not one payment per month");
    Check(Same(s.totalRepaid, sum) && Same(s.interest, sum - loanAmount), "a total or interest off");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputs inputs = Split(data, size);
    RecordingSettings settings;
    RecordingPaymentBox payments;
    RecordingSummary summary;
    RecordingList list;
    loan::RecalcIo io{inputs, settings, payments, summary, list};

    const loan::RecalcOutcome outcome = loan::Recalculate(io);

    // The eight inputs are stored in the window's order, each text as typed.
    static const char* const kNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                         "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};
    Check(settings.writes.size() == 8, "not eight settings writes");
    for (std::size_t i = 0, edit = 0; i < 8; ++i) {
        Check(settings.writes[i].first == kNames[i], "settings written out of order");
        if (i == 4) {
            Check(settings.writes[i].second == (inputs.basement ? "1" : "0"), "check box stored wrongly");
        } else {
            Check(settings.writes[i].second == inputs.texts[edit++], "an input text not stored as typed");
        }
    }

    CheckFigures(outcome, inputs);

    const double term = loan::ParseNumber(inputs.texts[6]);
    Check(outcome.inputs.d_nianxian == term || (std::isnan(term) && std::isnan(outcome.inputs.d_nianxian)),
          "the term read differs from its text");

    // The payment entries, none of them left from before.
    Check(payments.emptied, "the box was not emptied");
    const double months = term * 12.0;
    if (inputs.principal) {
        Check(outcome.schedule.has_value() && !outcome.installment.has_value(), "wrong method ran");
        if (!(months > 0)) {
            Check(payments.entries.empty(), "entries for a month count that is not positive");
            Check(payments.selection == -1, "a selection in an empty box");
        } else {
            const std::size_t expected = months >= loan::kMaxMonthPasses
                                             ? static_cast<std::size_t>(loan::kMaxMonthPasses)
                                             : static_cast<std::size_t>(std::ceil(months));
            Check(payments.entries.size() == expected, "not one entry per month");
            Check(payments.selection == 0, "the first month is not selected");
            for (std::size_t i = 0; i < payments.entries.size(); ++i) {
                const std::string prefix = loan::FormatInt(static_cast<int>(i) + 1, 3) + "=";
                Check(payments.entries[i].rfind(prefix, 0) == 0, "an entry out of month order");
            }
        }
        Check(outcome.schedule->payments.size() == payments.entries.size(), "schedule and entries differ");
    } else {
        Check(outcome.installment.has_value() && !outcome.schedule.has_value(), "wrong method ran");
        Check(payments.entries.size() == 1, "not exactly one installment entry");
        Check(payments.selection == 0, "the installment entry is not selected");
        Check(payments.entries[0] == loan::PaymentEntryText(outcome.installment->monthlyPayment),
              "the entry is not the payment's text");
    }

    Check(summary.calls == 1, "the summary set other than once");
    Check(summary.text.rfind("房子总价:", 0) == 0, "the summary does not start with the total price");

    // Six or seven rows, every second one shaded.
    const std::size_t rowCount = list.rows.size();
    Check(rowCount == 6 || rowCount == 7, "not six or seven comparison rows");
    Check(rowCount == loan::ComparisonTerms(term).size(), "rows differ from the listed terms");
    Check(list.colourCalls == 3 * static_cast<int>(rowCount / 2), "colours set other than on the shaded rows");
    for (std::size_t r = 0; r < rowCount; ++r) {
        const bool shaded = r % 2 == 1;
        for (const Cell& cell : list.rows[r]) {
            if (shaded) {
                Check(cell.fore == loan::kShadedText && cell.back == loan::kShadedBack, "a second row not shaded");
            } else {
                Check(cell.fore == loan::kDefaultColour && cell.back == loan::kDefaultColour, "an odd row coloured");
            }
        }
        if (inputs.principal) {
            Check(list.rows[r][1].text == "-", "an equal-principal row with a payment");
        }
    }
    return 0;
}

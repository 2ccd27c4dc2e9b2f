/*
 * Gathers texts, a plan table and a payment schedule into print documents: a title, lines, and a
 * table with its totals. The plan's document is built from the heading it is handed, the section's
 * LPR pricing and events, and the table's cells. The calculator's documents come from running the
 * recalculation on small in-memory classes in place of the window, then reading back the payments,
 * summary and rows that those classes kept. They are local to one call, so nothing is shared
 * between printouts.
 */
#include "window/print_document.h"

#include <cstddef>
#include <string_view>

#include "core/amount_text.h"
#include "core/recalculate.h"
#include "window/plan_text.h"

namespace {

const std::string kGap = "    ";

// Keeps empty pieces, so "a\n\nb" gives three lines and an empty text gives one empty line. The
// callers drop the empty ones themselves.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // With <= a text ending in a line break gets a last pass: for "a\n" `from` reaches 2, the
    // size, and substr gives an empty line.
    while (from <= text.size()) {
        // Searching by bytes finds real line breaks in GBK text, since the second byte of a
        // two-byte character is 0x40 or above and '\n' is 0x0A.
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return lines;
}

// A year of the plan ends after every twelfth month.
bool StartsYear(long long month) { return month > 1 && month % 12 == 1; }

// "第 12 期: 提前还款 5 万元, 减少月供, 先还商贷".
std::string EventLine(const EventRow& row) {
    // The first three texts are read without a check, so a row must have at least three. The later
    // ones are optional, and an empty one is skipped with its comma.
    std::string line = "第 " + row.texts[0] + " 期: " + row.texts[1] + " " + row.texts[2];
    for (std::size_t column = 3; column < row.texts.size(); ++column)
        if (!row.texts[column].empty())
            line += ", " + row.texts[column];
    return line;
}

// ---- what the calculator's recalculation writes, kept ---------------------

class TypedInputs final : public loan::InputSource {
public:
    // Keeps a reference, so the texts must outlive this object.
    explicit TypedInputs(const CalculatorTexts& texts) : m_texts(texts) {}
    loan::RepaymentMethod GetMethod() override { return m_texts.method; }
    std::string GetText(loan::Input input) override { return Text(input); }
    // As the calculator reads the stored check state.
    bool IsChecked(loan::Input input) override { return loan::ParseLeadingInt(Text(input)) != 0; }

private:
    // The enumerator's value is the index, so the texts must lie in the order of loan::Input.
    const std::string& Text(loan::Input input) const { return m_texts.inputs[static_cast<std::size_t>(input)]; }
    const CalculatorTexts& m_texts;
};

// Drops what the recalculation would store, so that printing leaves the saved settings as they
// were.
class NoSettings final : public loan::SettingsWriter {
public:
    void WriteValue(const char*, const std::string&) override {}
};

// Behaves like the window's payment box as far as its strings go. The selection is ignored because
// it has no bearing on what is printed.
class KeptPayments final : public loan::PaymentBox {
public:
    std::vector<std::string> entries;
    int GetCount() override { return static_cast<int>(entries.size()); }
    // The index is not checked: it must be from 0 to GetCount() - 1, as erasing at end() is
    // undefined.
    void DeleteString(int index) override { entries.erase(entries.begin() + index); }
    void AddString(const std::string& text) override { entries.push_back(text); }
    void SetCurSel(int) override {}
    void Empty() override { entries.clear(); }
};

// A later SetText replaces the earlier text, so the printout gets the last one written.
class KeptSummary final : public loan::SummaryView {
public:
    std::string text;
    void SetText(const std::string& t) override { text = t; }
};

// A row keeps the number of cells it was added with; SetCellText replaces a cell and does not
// widen the row.
class KeptRows final : public loan::ComparisonList {
public:
    std::vector<std::vector<std::string>> rows;
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    bool DeleteAllRows() override {
        rows.clear();
        return true;
    }
    int AddRow(const std::vector<std::string>& texts) override {
        rows.push_back(texts);
        // The index of the row just added, 0 for the first, as SetCellText expects it.
        return static_cast<int>(rows.size()) - 1;
    }
    bool SetCellText(int row, int column, const std::string& text) override {
        // The row is tested before its size is read, because the last condition already indexes
        // `rows`.
        if (row < 0 || row >= GetRowCount() || column < 0 ||
            column >= static_cast<int>(rows[static_cast<std::size_t>(row)].size()))
            return false;
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
        return true;
    }
    void SetCellColors(int, int, loan::Colour, loan::Colour) override {}
};

// Returns a view into the caller's characters, so it must be copied before they go. Tabs and line
// breaks are left in place.
std::string_view WithoutBlanksAround(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

print::PrintDocument PaymentsDocument(const loan::EqualPrincipalSchedule& schedule) {
    using print::Align;
    print::PrintDocument document;
    document.title = "逐月还款";
    document.lines = {"等额本金, 共 " + std::to_string(schedule.payments.size()) + " 期"};
    // Four pairs of number and payment make eight columns.
    for (int i = 0; i < kPaymentsPerLine; ++i) {
        document.table.columns.push_back({"期数", Align::Right});
        document.table.columns.push_back({"月还款(元)", Align::Right});
    }
    const std::size_t count = schedule.payments.size();
    // One pass is one printed line. With 10 months the third line starts at `first` = 8 and holds
    // months 9 and 10, four cells under the eight columns.
    for (std::size_t first = 0; first < count; first += kPaymentsPerLine) {
        print::TableRow& row = document.table.rows.emplace_back();
        // Lines start at months 1, 5, 9, 13. Month 13 starts a line because kPaymentsPerLine
        // divides 12; with 5 to a line the year's boundary would fall inside one.
        row.startsYear = StartsYear(static_cast<long long>(first) + 1);
        for (std::size_t month = first; month < count && month < first + kPaymentsPerLine; ++month) {
            row.cells.push_back(loan::FormatInt(static_cast<int>(month) + 1));
            row.cells.push_back(loan::GroupedFixed(schedule.payments[month], 2));
        }
    }
    // The summary's 实际还款.
    document.table.totals = {"合计", std::string(WithoutBlanksAround(loan::SummaryAmountText(schedule.totalRepaid)))};
    return document;
}

}  // namespace

std::string PrintedOnText(const loan::Date& today) { return "打印日期: " + loan::ChineseDateText(today); }

std::string PlanPrintHeading(loan::PlanTableColumn column) {
    // The export's heading without its unit, and without the 其中 that says
    // the prepayments are part of the payment: "其中提前还款(元)" prints
    // "提前还款".
    std::string heading = PlanTableHeading(column);
    constexpr std::string_view kPart = "其中";
    constexpr std::string_view kUnit = "(元)";
    if (heading.compare(0, kPart.size(), kPart) == 0)
        heading.erase(0, kPart.size());
    // The size test must come first: for a shorter heading the subtraction would wrap round and
    // compare would throw. The prefix test above needs none, since compare cuts its count to the
    // heading's length.
    if (heading.size() >= kUnit.size() && heading.compare(heading.size() - kUnit.size(), kUnit.size(), kUnit) == 0)
        heading.erase(heading.size() - kUnit.size());
    return heading;
}

print::PrintDocument PlanPrintDocument(const loan::Date& today, const std::string& heading,
                                       const ScenarioInputs& section, const loan::PlanTable& table) {
    using print::Align;
    print::PrintDocument document;
    document.title = "还款计划表";
    document.lines.push_back(PrintedOnText(today));
    // Blank lines that space the heading in the window are left out here.
    for (const std::string& line : SplitLines(heading))
        if (!line.empty())
            document.lines.push_back(line);
    if (section.lprPriced) {
        const std::string reprice = std::string(Trimmed(section.reprice));
        // A blank spread prints as 0 and a blank repricing month as 13, so with LPR 3.5 alone the
        // line reads "LPR 3.5, 加点 0 基点, 第 13 期起". A blank LPR has no such default.
        document.lines.push_back("商贷按 LPR 定价: LPR " + std::string(Trimmed(section.lpr)) + ", 加点 " +
                                 std::string(Trimmed(section.spread).empty() ? "0" : Trimmed(section.spread)) +
                                 " 基点, 第 " + (reprice.empty() ? std::string("13") : reprice) +
                                 " 期起每 12 个月重定价");
    }
    const std::vector<EventRow> events = EventRows(section);
    if (!events.empty()) {
        document.lines.push_back("提前还款和利率调整:");
        for (const EventRow& event : events) document.lines.push_back(kGap + EventLine(event));
    }
    document.lines.push_back("金额单位: 元");
    // A plan without rows reserves no height for the chart.
    document.chartPercent = table.rows.empty() ? 0 : kPlanChartPercent;

    for (const loan::PlanTableColumn column : table.columns)
        document.table.columns.push_back({PlanPrintHeading(column), Align::Right});
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        print::TableRow& row = document.table.rows.emplace_back();
        // Takes the row's first value as the month number, so the table's first column must be the
        // month.
        row.startsYear = StartsYear(table.rows[r][0]);
        for (std::size_t c = 0; c < table.columns.size(); ++c) row.cells.push_back(table.CellText(r, c));
    }
    if (!table.rows.empty()) {
        // One cell is added per column, an empty one where there is no total, so that the later
        // totals stay under their own columns. The first column carries the label instead of a
        // sum.
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const std::optional<loan::Fen> total = table.Total(c);
            document.table.totals.push_back(c == 0 ? "合计" : total ? loan::FenText(*total) : std::string());
        }
    }
    return document;
}

std::vector<print::PrintDocument> CalculatorPrintDocuments(const loan::Date& today, const CalculatorTexts& texts) {
    using loan::Input;
    TypedInputs inputs(texts);
    NoSettings settings;
    KeptPayments payments;
    KeptSummary summary;
    KeptRows rows;
    loan::RecalcIo io{inputs, settings, payments, summary, rows};
    // Fills `payments`, `summary` and `rows` through `io`, so it has to run before the lines below
    // read them.
    const loan::RecalcOutcome outcome = loan::Recalculate(io);

    // Prints the input as it was typed, not the number read from it. The basement's loan flag
    // below is taken from the outcome instead.
    const auto typed = [&](Input input) { return texts.inputs[static_cast<std::size_t>(input)]; };
    print::PrintDocument results;
    results.title = "房贷计算结果";
    results.lines = {
        PrintedOnText(today),
        "",
        "房子价格: " + typed(Input::HousePrice) + " 元/m2" + kGap + "房子面积: " + typed(Input::HouseArea) + " m2",
        "地下室价格: " + typed(Input::BasementPrice) + " 元/m2" + kGap + "地下室面积: " + typed(Input::BasementArea) +
            " 平米" + kGap + "地下室可贷款: " + (outcome.inputs.bDixiashiDaikuan ? "是" : "否"),
        "首付: " + typed(Input::DownPayment) + " %" + kGap + "贷款利率: " + typed(Input::Rate) + " % /年" + kGap +
            "贷款年限: " + typed(Input::Term) + " 年",
        std::string("还款方式: ") + loan::MethodName(texts.method),
        "",
        "计算结果",
    };
    for (const std::string& line : SplitLines(summary.text))
        if (!line.empty())
            results.lines.push_back(line);
    // A schedule has a payment for every month, so the first, the last and the count stand here
    // and the months follow in a document of their own. Without a schedule the payment box's first
    // entry is printed, or nothing after the label when the box is empty.
    if (outcome.schedule) {
        const std::vector<double>& months = outcome.schedule->payments;
        results.lines.push_back(months.empty() ? std::string("月还款: 无")
                                               : "月还款: 首月 " + loan::GroupedFixed(months.front(), 2) +
                                                     " 元, 末月 " + loan::GroupedFixed(months.back(), 2) + " 元, 共 " +
                                                     std::to_string(months.size()) + " 期, 逐月见后");
    } else {
        results.lines.push_back("月还款:" + (payments.entries.empty() ? std::string() : payments.entries.front()));
    }
    // These lines come last so that the heading stands directly above the comparison table.
    results.lines.insert(results.lines.end(), {"", "对比栏"});
    results.table.columns = {
        {"年数", print::Align::Right}, {"月付(元)", print::Align::Right}, {"利息(元)", print::Align::Right}};
    // The comparison rows are not months of a plan, so none of them starts a year.
    for (const std::vector<std::string>& cells : rows.rows) results.table.rows.push_back({cells, false});

    std::vector<print::PrintDocument> documents;
    // `results` is moved from here and must not be read afterwards.
    documents.push_back(std::move(results));
    // front() and back() above and this page both need at least one month; an empty schedule
    // prints 无 and adds no second document.
    if (outcome.schedule && !outcome.schedule->payments.empty())
        documents.push_back(PaymentsDocument(*outcome.schedule));
    return documents;
}

// Fuzzes the plan file's reader with any bytes, and aborts when what its
// callers rely on breaks:
// - a file gives a whole record or a one-line reason, never both or neither;
// - a record that reads writes, and what it writes reads back to the same
//   record and writes to the same bytes again;
// - the comparison of the record with its other method: every figure is
//   its plan's, the plain differences are the figures' differences, the
//   series start at the loan and end repaid with all that was paid, and the
//   table for a spreadsheet has one line per row with a cell per column
//   that reads back (names with separators and quotes among them);
// - GBK and UTF-8 texts that convert convert back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/gbk_utf8.h"
#include "core/plan_compare.h"
#include "core/plan_file.h"
#include "fuzz/invariant.h"

namespace {

using fuzzcheck::Check;

void CheckTexts(std::string_view bytes) {
    const loan::TextConversion utf8 = loan::Utf8FromGbk(bytes);
    if (utf8.fault == loan::TextFault::None) {
        const loan::TextConversion back = loan::GbkFromUtf8(utf8.text);
        Check(back.fault == loan::TextFault::None && back.text == bytes, "a GBK text comes back from its UTF-8");
    }
    const loan::TextConversion gbk = loan::GbkFromUtf8(bytes);
    if (gbk.fault == loan::TextFault::None) {
        const loan::TextConversion back = loan::Utf8FromGbk(gbk.text);
        Check(back.fault == loan::TextFault::None && back.text == bytes, "a UTF-8 text comes back from its GBK");
    }
    for (const loan::TextConversion* refused : {&utf8, &gbk}) {
        Check(refused->fault == loan::TextFault::None || (refused->offset < bytes.size() && refused->text.empty()),
              "a fault is inside the text and leaves no text");
    }
}

// The cells of one line of the table, quotes read as a spreadsheet reads them.
std::vector<std::string> Cells(std::string_view line, char separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// The table's lines, each ended by CR LF outside quotes.
std::vector<std::string_view> Lines(std::string_view table) {
    std::vector<std::string_view> lines;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && table[i] == '\r' && i + 1 < table.size() && table[i + 1] == '\n') {
            lines.push_back(table.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    Check(start == table.size(), "the table ends with a line break");
    return lines;
}

void CheckComparison(const loan::PlanRecord& record) {
    const loan::PlanComparison c = loan::ComparePlans({record, loan::WithOtherMethod(record)});
    for (std::size_t p = 0; p < c.plans.size(); ++p) {
        const loan::ComputedPlan& computed = c.plans[p];
        const loan::PlanFigures& f = c.figures[p];
        Check(f.hasPlan == computed.HasPlan(), "figures where there is a plan");
        Check(f.hasPlan || !f.problem.empty(), "a reason where there is none");
        const std::vector<loan::SeriesPoint> months = loan::PlanSeries(computed, loan::SeriesStep::Month);
        const std::vector<loan::SeriesPoint> years = loan::PlanSeries(computed, loan::SeriesStep::Year);
        if (!f.hasPlan) {
            Check(months.empty() && years.empty(), "no series without a plan");
            continue;
        }
        const loan::RepaymentPlan& plan = computed.plan;
        Check(f.totals == plan.totals && f.totals.principal == f.loan, "the totals are the plan's");
        Check(f.firstPayment == plan.rows.front().payment && f.lastPayment == plan.rows.back().payment,
              "the first and last payments are the plan's");
        Check(f.commercialLoan + f.fundLoan == f.loan, "the parts make the loan");
        Check(f.prepaid >= 0 && f.prepaid <= f.loan, "prepayments repay at most the loan");
        Check(f.lastMonth == plan.rows.back().month && f.lastMonth <= f.termMonths, "the last month is in the term");
        loan::Fen highest = 0;
        for (const loan::PlanRow& row : plan.rows) {
            highest = std::max(highest, row.payment - computed.Prepaid(row.month));
        }
        Check(f.highestPayment == highest, "the highest payment is the highest without prepayments");
        Check(months.size() == plan.rows.size() + 1, "a point a month and the start");
        for (const std::vector<loan::SeriesPoint>* series : {&months, &years}) {
            Check(series->front().balance == f.loan && series->front().paid == 0, "a series starts at the loan");
            Check(series->back().balance == 0 && series->back().paid == f.totals.payments,
                  "a series ends repaid with all that was paid");
            for (std::size_t i = 1; i < series->size(); ++i) {
                Check((*series)[i].paid >= (*series)[i - 1].paid && (*series)[i].month > (*series)[i - 1].month,
                      "a series goes forward");
            }
        }
        for (const loan::ComparisonRow row : loan::kComparisonRows) {
            const std::string plain = loan::ComparisonDifferenceText(c, row, p, true);
            if (p == 0 || !c.figures[0].hasPlan) {
                Check(plain.empty(), "no difference from the first plan itself or one without figures");
                continue;
            }
            if (row == loan::ComparisonRow::Interest) {
                // As text: a difference of many 亿 has more 分 than a double holds.
                Check(plain == loan::FenText(f.totals.interest - c.figures[0].totals.interest),
                      "the interest's difference is the figures'");
            }
        }
    }
    const int least = c.leastInterest;
    for (std::size_t p = 0; p < c.plans.size(); ++p) {
        Check(!c.figures[p].hasPlan || (least >= 0 && c.figures[static_cast<std::size_t>(least)].totals.interest <=
                                                          c.figures[p].totals.interest),
              "the plan marked pays the least interest");
    }
    for (const char separator : {',', '\t'}) {
        const std::string table = loan::ComparisonTableText(c, separator);
        const std::vector<std::string_view> lines = Lines(table);
        bool anyWithout = false;
        for (const loan::PlanFigures& f : c.figures) {
            anyWithout = anyWithout || !f.hasPlan;
        }
        Check(lines.size() == 1 + loan::kComparisonRows.size() + 1 + (anyWithout ? 1 : 0), "a line per row");
        for (const std::string_view line : lines) {
            Check(Cells(line, separator).size() == 1 + 2 * c.plans.size() - 1, "a cell per column");
        }
        Check(Cells(lines[0], separator)[1] == c.names[0], "the name reads back from its cell");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTexts(bytes);

    const loan::PlanFileRead read = loan::ReadPlanFile(bytes);
    Check(read.record.has_value() != !read.error.empty(), "a record or a reason");
    Check(read.error.find('\n') == std::string::npos, "the reason is one line");
    if (!read.record) {
        return 0;
    }
    const loan::PlanFileWrite written = loan::WritePlanFile(*read.record);
    Check(written.error.empty() && !written.bytes.empty(), "a record that reads writes");
    const loan::PlanFileRead again = loan::ReadPlanFile(written.bytes);
    Check(again.record.has_value() && *again.record == *read.record, "what is written reads back the same");
    Check(loan::WritePlanFile(*again.record).bytes == written.bytes, "the same record writes the same bytes");

    CheckComparison(*read.record);
    return 0;
}

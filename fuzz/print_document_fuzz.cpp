// Fuzzes the calculator's printout over any typed inputs and aborts when it
// does not show the texts as typed, drops or repeats a comparison row, lists
// a month twice, out of order or with another payment than the schedule's,
// marks a year where none starts, or when the printout does not lie on A4:
// every row once, or a table too wide for the paper (a number of hundreds of
// digits), never anything else.
//
// Input: a byte for the method (odd: equal principal), then the eight
// inputs' texts in the calculator's order, split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_text.h"
#include "core/comparison.h"
#include "core/loan_inputs.h"
#include "core/principal.h"
#include "fuzz/invariant.h"
#include "print/page_layout.h"
#include "window/print_document.h"

using fuzzcheck::Check;

namespace {

// Every byte half an em wide, a line an em high, at 600 DPI.
struct Metrics : print::TextMetrics {
    int LineHeight(print::TextStyle, int percent) const override { return 83 * percent / 100; }
    int TextWidth(print::TextStyle, int percent, std::string_view text) const override {
        return static_cast<int>(text.size()) * 42 * percent / 100;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    CalculatorTexts texts;
    texts.method = data[0] % 2 == 1 ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    std::size_t at = 1;
    for (std::string& text : texts.inputs) {
        while (at < size && data[at] != 0) text.push_back(static_cast<char>(data[at++]));
        ++at;
    }
    using loan::Input;
    const auto typed = [&](Input input) -> const std::string& { return texts.inputs[std::size_t(input)]; };

    const std::vector<print::PrintDocument> documents = CalculatorPrintDocuments({2027, 1, 20}, texts);
    Check(!documents.empty(), "no document");
    const print::PrintDocument& results = documents[0];
    Check(
        results.lines.size() > 5 && results.lines[2].rfind("房子价格: " + typed(Input::HousePrice) + " 元/m2", 0) == 0,
        "the house price not as typed");
    Check(results.lines[4].find("贷款年限: " + typed(Input::Term) + " 年") != std::string::npos,
          "the term not as typed");

    // The comparison: a row for each term the calculator lists.
    const double years = loan::ParseNumber(typed(Input::Term));
    Check(results.table.rows.size() == loan::ComparisonTerms(years).size(), "a comparison row lost or repeated");
    for (const print::TableRow& row : results.table.rows)
        Check(row.cells.size() == 3 && !row.startsYear, "a comparison row of another shape");

    // Equal principal: every month once, in order, the schedule's payment.
    loan::LoanInputs in;
    in.d_jiage = loan::ParseNumber(typed(Input::HousePrice));
    in.d_mianji = loan::ParseNumber(typed(Input::HouseArea));
    in.d_jiage_dixiashi = loan::ParseNumber(typed(Input::BasementPrice));
    in.d_mianji_dixiashi = loan::ParseNumber(typed(Input::BasementArea));
    in.bDixiashiDaikuan = loan::ParseLeadingInt(typed(Input::BasementFinanced)) != 0;
    in.d_shoufu = loan::ParseNumber(typed(Input::DownPayment));
    in.d_lilv = loan::ParseNumber(typed(Input::Rate));
    in.d_nianxian = years;
    const bool principal = texts.method == loan::RepaymentMethod::EqualPrincipal;
    const std::vector<double> payments =
        principal ? loan::ComputeEqualPrincipal(loan::ComputePurchaseAmounts(in).loanAmount, in.d_lilv, years).payments
                  : std::vector<double>{};
    Check(documents.size() == (payments.empty() ? 1u : 2u), "the months' document missing or added");
    if (documents.size() == 2) {
        std::size_t month = 0;
        for (const print::TableRow& row : documents[1].table.rows) {
            Check(!row.cells.empty() && row.cells.size() % 2 == 0 &&
                      row.cells.size() <= 2 * std::size_t(kPaymentsPerLine),
                  "a line of months of another shape");
            Check(row.startsYear == (month > 0 && month % 12 == 0), "a year marked where none starts");
            for (std::size_t c = 0; c < row.cells.size(); c += 2, ++month) {
                Check(month < payments.size(), "more months than the schedule");
                Check(row.cells[c] == std::to_string(month + 1), "a month out of order");
                Check(row.cells[c + 1] == loan::GroupedFixed(payments[month], 2),
                      "another payment than the schedule's");
            }
            Check(row.cells.size() == 2 * std::size_t(kPaymentsPerLine) || month == payments.size(),
                  "a short line before the last");
        }
        Check(month == payments.size(), "months missing");
    }

    // On A4 upright: every row once, or a table too wide for it.
    print::PageGeometry a4;
    a4.paperWidth = a4.printableWidth = 4961;
    a4.paperHeight = a4.printableHeight = 7016;
    a4.dpiX = a4.dpiY = 600;
    const Metrics metrics;
    for (const print::PrintDocument& document : documents) {
        const print::PrintLayout layout = print::LayOutDocument(a4, metrics, document);
        Check(layout.problem == print::LayoutProblem::None || layout.problem == print::LayoutProblem::TooWide,
              "a printout that does not lie on A4");
        std::size_t rows = 0;
        for (const print::PageLayout& page : layout.pages) rows += page.rowCount;
        Check(layout.problem != print::LayoutProblem::None || rows == document.table.rows.size(),
              "a row lost on the pages");
    }
    return 0;
}

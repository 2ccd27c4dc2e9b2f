// Each comparison row is told the term it stands for, exactly, as it is added:
// its text shows the term rounded to whole years, which may read like a fixed
// term's ("25" for 24.6 years) and is no way back to the term.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/comparison.h"
#include "core/recalculate.h"
#include "tests/core/test_support.h"

namespace loan {
namespace {

// The recorder, also keeping the term each row is told and the row count
// at that moment: the term comes right after its row.
class TermRecorder : public testing::Recorder {
public:
    struct Told {
        double years;
        int rowsThen;
    };
    std::map<int, Told> terms;

    void SetRowTerm(int row, double years) override { terms[row] = Told{years, static_cast<int>(rows.size())}; }
};

struct TermCase {
    const char* typed;
    std::vector<double> terms;       // each row's, in row order
    std::vector<std::string> shown;  // the term column's texts
};

// clang-format off
const TermCase kTermCases[] = {
    {"20",   {30, 25, 20, 15, 10, 5},         {"30", "25", "20", "15", "10", "5"}},
    {"24.6", {30, 25, 24.6, 20, 15, 10, 5},   {"30", "25", "25", "20", "15", "10", "5"}},
    {"12.5", {30, 25, 20, 15, 12.5, 10, 5},   {"30", "25", "20", "15", "12", "10", "5"}},
    {"4.5",  {30, 25, 20, 15, 10, 5, 4.5},    {"30", "25", "20", "15", "10", "5", "4"}},
    {"36",   {36, 30, 25, 20, 15, 10, 5},     {"36", "30", "25", "20", "15", "10", "5"}},
    {"35.5", {30, 25, 20, 15, 10, 5},         {"30", "25", "20", "15", "10", "5"}},
};
// clang-format on

TEST(ComparisonRowTermTest, EveryRowIsToldItsOwnTermRightAfterItIsAdded) {
    for (const RepaymentMethod method : {RepaymentMethod::EqualInstallment, RepaymentMethod::EqualPrincipal}) {
        for (const TermCase& c : kTermCases) {
            TermRecorder r;
            r.method = method;
            r.edits = {{Input::HousePrice, "5000"},
                       {Input::HouseArea, "100"},
                       {Input::DownPayment, "30"},
                       {Input::Rate, "6"},
                       {Input::Term, c.typed}};
            RecalcIo io = r.Io();
            Recalculate(io);

            ASSERT_EQ(r.rows.size(), c.terms.size()) << c.typed;
            ASSERT_EQ(r.terms.size(), c.terms.size()) << c.typed;
            for (std::size_t row = 0; row < c.terms.size(); ++row) {
                const auto told = r.terms.find(static_cast<int>(row));
                ASSERT_NE(told, r.terms.end()) << c.typed << " row " << row;
                EXPECT_EQ(told->second.years, c.terms[row]) << c.typed << " row " << row;
                EXPECT_EQ(told->second.rowsThen, static_cast<int>(row) + 1) << c.typed << " row " << row;
                EXPECT_EQ(r.rows[row][0].text, c.shown[row]) << c.typed << " row " << row;
            }
        }
    }
}

}  // namespace
}  // namespace loan

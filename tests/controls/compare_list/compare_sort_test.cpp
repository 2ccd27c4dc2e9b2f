// Sorting: the comparisons, and real clicks on the headings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_window.h"

namespace {

// An empty text counts as digits, so an empty cell is compared as a number when it is the first of
// the pair. One sign, space, point or comma is enough to fail, which is why amounts such as
// "5,5988.83" are sorted as text.
TEST(CompareListSortHelpers, DigitTexts) {
    struct Case {
        const char* text;
        bool digits;
    };
    const Case cases[] = {
        {"", true},    {"0", true},    {"0123456789", true}, {"12a", false}, {" 1", false},
        {"-1", false}, {"1.5", false}, {"1,2", false},       {"１", false},  // full-width one
    };
    for (const Case& c : cases) EXPECT_EQ(CCompareList::IsAllDigits(c.text), c.digits) << c.text;
}

TEST(CompareListSortHelpers, NumbersCompareByTheirValue) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // Leading zeros carry no weight, so "30" and "030" are equal. The last case tells clamping
    // from wrapping: 4294967296 is 2^32, which cut to 32 bits would be 0 and sort below 1, while
    // the expected result is 1.
    const Case cases[] = {
        {"5", "10", -1},
        {"10", "5", 1},
        {"30", "030", 0},
        {"", "5", -1},  // empty reads as 0
        {"", "0", 0},
        {"2147483647", "2147483646", 1},
        // Beyond 32 bits every value reads as the largest one.
        {"9999999999", "2147483647", 0},
        {"4294967296", "1", 1},
    };
    // The result must be exactly -1, 0 or 1, not merely of the right sign.
    for (const Case& c : cases) EXPECT_EQ(CCompareList::CompareNumbers(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

// Only the shape counts: two digits, a slash, two digits, a slash and four digits, ten characters
// in all. The calendar is not consulted, so "99/99/0000" passes, while one missing digit or a
// trailing space fails.
TEST(CompareListSortHelpers, DateTexts) {
    struct Case {
        const char* text;
        BOOL date;
    };
    const Case cases[] = {
        {"05/03/2008", TRUE},   {"99/99/0000", TRUE},  {"5/03/2008", FALSE},
        {"05/03/20081", FALSE}, {"05-03-2008", FALSE}, {"0123456789", FALSE},
        {"05/0a/2008", FALSE},  {"", FALSE},           {"05/03/2008 ", FALSE},
    };
    for (const Case& c : cases) EXPECT_EQ(CCompareList::IsDateText(c.text), c.date) << c.text;
}

TEST(CompareListSortHelpers, DatesCompareByYearThenMonthThenDay) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // The day stands first, so "05/03/2008" is 5 March. In "01/01/2009" against "31/12/2008" the
    // year decides before the larger month and day are looked at. Texts too short to be dates must
    // be accepted too, because only the first text of a pair is known to have the date shape.
    const Case cases[] = {
        {"05/03/2008", "10/01/2008", 1},  // January comes before March
        {"10/01/2008", "05/03/2008", -1}, {"05/03/2008", "05/03/2008", 0}, {"01/01/2009", "31/12/2008", 1},
        {"02/03/2008", "01/03/2008", 1},  {"05/03/2008", "05/03", 1},  // the missing year reads as 0
        {"05/03", "05/03/2008", -1},      {"05/03/2008", "", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CCompareList::CompareDates(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(CompareListSortHelpers, TheFirstRowsTextChoosesTheComparison) {
    ListWindow w;
    w.list.AddColumns("a,50");
    w.list.AddRow("10");
    w.list.AddRow("9x");
    w.list.AddRow("0123456789");
    w.list.AddRow("05/03/2008");
    w.list.AddRow("");
    w.list.AddRow("5");
    // CompareRows is called here the way the list's sort calls it: two rows' item data and the
    // list itself, from which it learns the sort column and direction. SortColumn must therefore
    // run before the first comparison.
    const LPARAM list = reinterpret_cast<LPARAM>(&w.list);
    // The sort hands over the rows' item data; find it by the row's text.
    const auto data = [&](const char* text) {
        // Looking the row up on each call keeps the checks independent of the order SortColumn
        // leaves behind. The texts in the column must differ from one another for this to find the
        // right row.
        for (int r = 0; r < w.list.GetItemCount(); ++r) {
            if (w.list.GetItemText(r, 0) == text)
                return static_cast<LPARAM>(w.list.GetItemData(r));
        }
        ADD_FAILURE() << "no row " << text;
        return LPARAM(0);
    };
    w.list.SortColumn(0, TRUE);

    // Digits first: by number (10 > 9); text first: as text ("9x" > "10").
    EXPECT_GT(CCompareList::CompareRows(data("10"), data("9x"), list), 0);
    EXPECT_GT(CCompareList::CompareRows(data("9x"), data("10"), list), 0);
    // Ten digits are a number (123456789 > 5), not a date.
    EXPECT_GT(CCompareList::CompareRows(data("0123456789"), data("5"), list), 0);
    // A date first: by date, the year 2008 against "6789".
    EXPECT_LT(CCompareList::CompareRows(data("05/03/2008"), data("0123456789"), list), 0);
    // The empty text is the number 0.
    EXPECT_LT(CCompareList::CompareRows(data(""), data("5"), list), 0);

    // "10" is still compared as a number, but as 9 against 10, hence the negative result; the
    // empty text and "5" become 5 against 0, hence the positive one.
    w.list.SortColumn(0, FALSE);  // descending swaps the texts, the kind stays with the first row's
    EXPECT_LT(CCompareList::CompareRows(data("10"), data("9x"), list), 0);
    EXPECT_GT(CCompareList::CompareRows(data(""), data("5"), list), 0);
}

// The same order as kTermsDescending, so finding the rows in descending order does not by itself
// prove that a sort ran. The tests that expect it also check GetSortAsc.
const std::vector<std::string> kTermsInserted = {"30", "25", "20", "15", "10", "5"};
const std::vector<std::string> kTermsAscending = {"5", "10", "15", "20", "25", "30"};
const std::vector<std::string> kTermsDescending = {"30", "25", "20", "15", "10", "5"};

// True only if all three cells have both shaded colours; the vectors compare by size as well, so a
// row with another number of colours is not shaded. A row without data gives false. COLORREF keeps
// blue in the high byte: 0x00FA0000 is blue 250 with no red or green.
bool IsShaded(const CCompareList& list, int row) {
    const CCompareList::RowData* data = list.GetRowData(row);
    return data != nullptr && data->textColors == std::vector<COLORREF>(3, 0x00FA0000) &&
           data->backColors == std::vector<COLORREF>(3, 0x00C0C0C0);
}

class HeadingClicks : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddCalculatorColumns();
        w.FillCalculatorRows();
        // A failed ASSERT here keeps the test body from running, so no test clicks on rows whose
        // starting order is wrong. Each test gets its own fixture and list, and no sort column
        // carries over.
        ASSERT_EQ(w.Column(0), kTermsInserted);
    }
    ListWindow w;
};

// The sort column and direction are held twice, by the list and by its header, which draws the
// mark. Both are checked, since one could change without the other.
TEST_F(HeadingClicks, TheTermColumnSortsByValueAndAlternatesOnTheSameHeading) {
    w.ClickHeading(0);
    EXPECT_EQ(w.Column(0), kTermsAscending);
    EXPECT_EQ(w.list.GetSortCol(), 0);
    EXPECT_EQ(w.list.GetSortAsc(), TRUE);
    EXPECT_EQ(w.list.GetHeader().GetSortCol(), 0);
    EXPECT_EQ(w.list.GetHeader().GetSortAsc(), TRUE);

    w.ClickHeading(0);
    EXPECT_EQ(w.Column(0), kTermsDescending);
    EXPECT_EQ(w.list.GetSortAsc(), FALSE);
    EXPECT_EQ(w.list.GetHeader().GetSortAsc(), FALSE);

    w.ClickHeading(0);
    EXPECT_EQ(w.Column(0), kTermsAscending);
    EXPECT_EQ(w.list.GetSortAsc(), TRUE);

    // The list handles the click itself; its parent never hears of it.
    EXPECT_EQ(w.frame.columnClicks, 0);
}

TEST_F(HeadingClicks, AmountsSortAsTextAndAnotherHeadingStartsAscending) {
    w.ClickHeading(0);
    w.ClickHeading(0);  // descending on the term column
    w.ClickHeading(2);
    EXPECT_EQ(w.list.GetSortCol(), 2);
    EXPECT_EQ(w.list.GetSortAsc(), TRUE);
    EXPECT_EQ(w.list.GetHeader().GetSortCol(), 2);
    // By characters from the left: "5,5988.83" is the smallest value but sorts last.
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"11,6286.11", "18,1629.80", "25,1802.09", "32,6516.47",
                                                     "40,5433.66", "5,5988.83"}));
    // The terms show that whole rows moved: "5" stays beside "5,5988.83" at the end.
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"10", "15", "20", "25", "30", "5"}));

    w.ClickHeading(1);
    EXPECT_EQ(w.list.GetSortCol(), 1);
    EXPECT_EQ(w.list.GetSortAsc(), TRUE);
    // These amounts all have four digits before the point, so text order and value order agree
    // here.
    EXPECT_EQ(w.Column(1),
              (std::vector<std::string>{"2098.43", "2255.05", "2507.51", "2953.50", "3885.72", "6766.48"}));
}

TEST_F(HeadingClicks, ColoursMoveWithTheirRows) {
    // Shaded before: 25, 15 and 5.
    w.ClickHeading(0);
    ASSERT_EQ(w.Column(0), kTermsAscending);
    // The check goes by term, not by position: the shaded rows were 1, 3 and 5 and are now 0, 2
    // and 4. The list's own copy of the texts must have moved along with the control's row.
    for (int row = 0; row < 6; ++row) {
        const std::string term = w.list.GetItemText(row, 0).str();
        EXPECT_EQ(IsShaded(w.list, row), term == "25" || term == "15" || term == "5") << term;
        EXPECT_EQ(w.list.GetRowData(row)->texts, w.RowTexts(row));
    }
}

TEST_F(HeadingClicks, ARecalculationRestoresTheOrderAndKeepsTheMark) {
    w.ClickHeading(0);
    ASSERT_EQ(w.Column(0), kTermsAscending);

    // Refilling does not sort, so the terms come back as inserted and the odd rows are shaded
    // again, while the sort column and direction outlive the deleted rows.
    w.FillCalculatorRows();
    EXPECT_EQ(w.Column(0), kTermsInserted);
    for (int row = 0; row < 6; ++row) EXPECT_EQ(IsShaded(w.list, row), row % 2 == 1);
    EXPECT_EQ(w.list.GetSortCol(), 0);
    EXPECT_EQ(w.list.GetHeader().GetSortCol(), 0);
    EXPECT_EQ(w.list.GetHeader().GetSortAsc(), TRUE);

    // The stored direction is reversed, though the rows are no longer in it.
    w.ClickHeading(0);
    EXPECT_EQ(w.Column(0), kTermsDescending);
    EXPECT_EQ(w.list.GetSortAsc(), FALSE);
}

// The term 12 would belong between 10 and 15, but adding a row does not sort again, so it gets
// index 6, after the six existing rows.
TEST_F(HeadingClicks, RowsAddedAfterASortGoToTheEnd) {
    w.ClickHeading(0);
    EXPECT_EQ(w.list.AddRow("12", "3352.45", "14,4822.33"), 6);
    EXPECT_EQ(w.list.GetItemText(6, 0).str(), "12");
}

}  // namespace

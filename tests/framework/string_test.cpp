// CString: formatting, searching, pieces, buffers and the string table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/string.h"
#include "test_res.h"

namespace {

TEST(CString, FormatFollowsPrintf) {
    CString s;
    // The width in %5.2f is a minimum: 2507.51 needs seven characters and is not cut. %-4s pads
    // "ab" on the right to four.
    s.Format("%d|%5.2f|%-4s|%x|%s", -12, 2507.514, "ab", 255u, "元");
    EXPECT_EQ(s, "-12|2507.51|ab  |ff|元");
    EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen("-12|2507.51|ab  |ff|元")));

    // Longer than any first guess at a buffer.
    std::string many(1000, 'x');
    s.Format("%s%d", many.c_str(), 7);
    EXPECT_EQ(s.GetLength(), 1001);
    EXPECT_EQ(s.Right(2), "x7");

    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FindReturnsTheFirstIndexAtOrAfterStartOrMinusOne) {
    const CString s("年数,40;月付(元),100");
    struct CharCase {
        char ch;
        int start;
        int found;
    };
    // The expected positions are computed, because a Chinese character takes more than one byte
    // and indexes count bytes. With two bytes each the commas are at 4 and 16.
    const int firstComma = static_cast<int>(std::strchr(s, ',') - static_cast<LPCSTR>(s));
    const int secondComma = static_cast<int>(std::strrchr(s, ',') - static_cast<LPCSTR>(s));
    // The search includes the start position itself. A start at the end, past it or below zero
    // finds nothing and gives -1.
    const CharCase chars[] = {
        {',', 0, firstComma}, {',', firstComma, firstComma}, {',', firstComma + 1, secondComma},
        {'#', 0, -1},         {',', s.GetLength(), -1},      {',', s.GetLength() + 5, -1},
        {',', -1, -1},
    };
    for (const CharCase& c : chars) EXPECT_EQ(s.Find(c.ch, c.start), c.found) << c.ch << " from " << c.start;

    EXPECT_EQ(s.Find(";"), s.Find(';'));
    EXPECT_EQ(s.Find("40;"), firstComma + 1);
    // The search starts one byte after the beginning of "40", so that match no longer counts.
    EXPECT_EQ(s.Find("40", firstComma + 2), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind(','), secondComma);
}

TEST(CString, PiecesAreClampedToTheString) {
    const CString s("abcdef");
    struct Case {
        CString got;
        const char* want;
    };
    // Ranges are cut to the text and do not fail: Mid(4, 10) gives "ef". A negative start counts
    // as 0 with the length unchanged, so Mid(-2, 2) gives "ab". A negative length gives an empty
    // string.
    const Case cases[] = {
        {s.Mid(2), "cdef"}, {s.Mid(2, 3), "cde"}, {s.Mid(4, 10), "ef"},    {s.Mid(6), ""},
        {s.Mid(9, 1), ""},  {s.Mid(-2, 2), "ab"}, {s.Left(2), "ab"},       {s.Left(10), "abcdef"},
        {s.Left(-1), ""},   {s.Right(2), "ef"},   {s.Right(10), "abcdef"}, {s.Right(0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, ConcatenationComparisonAndIndexing) {
    CString s = CString("a") + "b" + 'c';
    s += "d";
    s += CString("e");
    s += 'f';
    EXPECT_EQ(s, "abcdef");
    EXPECT_EQ("x" + s, "xabcdef");
    EXPECT_TRUE(s != "abc");
    EXPECT_EQ(s[2], 'c');
    // A null pointer gives an empty string, and GetString then returns a valid empty text, not
    // null.
    CString fromNull(static_cast<LPCSTR>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_STREQ(fromNull.GetString(), "");
}

TEST(CString, GetBufferAndReleaseBufferSetTheLength) {
    CString s("old");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "new text");
    // Without an argument the length is taken from the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "new text");
    EXPECT_EQ(s.GetLength(), 8);

    // Asking for less than the current length keeps the text. It becomes "neX text", and the
    // explicit length of 3 then cuts it to "neX".
    p = s.GetBuffer(4);
    p[2] = 'X';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "neX");
}

TEST(CString, LoadStringReadsTheStringTable) {
    CString s("previous");
    ASSERT_TRUE(s.LoadString(IDS_MENU_ENTRY));
    EXPECT_EQ(s, "关于 Tovarin(&A)...");

    // Longer than the first buffer: read whole.
    ASSERT_TRUE(s.LoadString(IDS_LONG_TEXT));
    // The first and last pieces are 15 characters long and numbered 000 and 039: 40 pieces make
    // 600.
    EXPECT_EQ(s.GetLength(), 600);
    EXPECT_EQ(s.Left(15), "000-abcdefghij|");
    EXPECT_EQ(s.Right(15), "039-abcdefghij|");

    EXPECT_FALSE(s.LoadString(4321));
    // A failed load clears the string, so the long text loaded before does not remain.
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace

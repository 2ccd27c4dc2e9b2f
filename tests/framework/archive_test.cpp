// CArchive: 32-bit little-endian values, and what a short buffer gives.
#include <gtest/gtest.h>

#include <vector>

#include "framework/archive.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Stores five values through one archive and reads them back through a second one over the same
// bytes, with the exact byte layout checked in between.
TEST(CArchive, StoresLittleEndian32BitValuesAndLoadsThemBack) {
    Bytes bytes;
    {
        CArchive ar(bytes, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_FALSE(ar.IsLoading());
        ar << 3 << -2 << static_cast<UINT>(0x80000000u) << static_cast<LONG>(-100000)
           << static_cast<DWORD>(0x01020304u);
        EXPECT_FALSE(ar.IsBad());
    }
    // Four bytes a value, lowest first: -2 is 0xFFFFFFFE and gives FE FF FF FF, and -100000 is
    // 0xFFFE7960 and gives 60 79 FE FF.
    const Bytes expected = {3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x60, 0x79, 0xFE, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);

    CArchive ar(bytes, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    int count = 0, negative = 0;
    UINT high = 0;
    LONG width = 0;
    DWORD pattern = 0;
    ar >> count >> negative >> high >> width >> pattern;
    EXPECT_FALSE(ar.IsBad());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(negative, -2);
    EXPECT_EQ(high, 0x80000000u);
    EXPECT_EQ(width, -100000);
    EXPECT_EQ(pattern, 0x01020304u);
    EXPECT_EQ(ar.GetPosition(), bytes.size());
}

TEST(CArchive, ReadingPastTheEndYieldsZeroAndMarksTheArchiveBad) {
    Bytes bytes = {7, 0, 0, 0, 0xAA, 0xBB};  // one value and half of another
    CArchive ar(bytes, CArchive::load);
    // Starting at -1 shows that a failed read really writes 0 and doesn't just leave the variable
    // alone.
    int first = -1, second = -1, third = -1;
    ar >> first;
    EXPECT_EQ(first, 7);
    EXPECT_FALSE(ar.IsBad());
    // Only two bytes remain, too few for second; third must come out as 0 as well.
    ar >> second >> third;
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    EXPECT_TRUE(ar.IsBad());

    Bytes empty;
    CArchive none(empty, CArchive::load);
    DWORD v = 5;
    none >> v;
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(none.IsBad());
}

TEST(CArchive, StoringIntoALoadingArchiveChangesNothing) {
    Bytes bytes = {1, 0, 0, 0};
    CArchive ar(bytes, CArchive::load);
    // The archive was opened for loading, so this must mark it bad and append nothing.
    ar << 9;
    EXPECT_TRUE(ar.IsBad());
    EXPECT_EQ(bytes.size(), 4u);
}

}  // namespace

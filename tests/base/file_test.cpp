// The one owner of a file handle and the whole-file read and write over it:
// what the settings store, the plan export and the tests read and write files
// with.
#include "base/file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/codepage.h"

namespace {

std::string TempPath(const char* name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

std::wstring WideTempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

TEST(File, WritesReadsAndReportsFailures) {
    const std::string path = TempPath("loancalc-file-test.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_TRUE(file.Write("\xEF\xBB\xBFlong text", 12));
        EXPECT_TRUE(file.Close());
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) << "an existing file is emptied";
        EXPECT_TRUE(file.Write("ab", 2));
    }  // closed by the destructor
    char buffer[16] = {};
    CFile reader;
    ASSERT_TRUE(reader.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
    reader.Close();
    ::DeleteFileA(path.c_str());

    CFile missing;
    EXPECT_FALSE(missing.Open(TempPath("no-such-dir\\x.csv").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(missing.Write("x", 1));
    EXPECT_EQ(missing.Read(buffer, 1), 0u);
}

TEST(WholeFile, ReadsBackEveryByteWritten) {
    const std::wstring path = WideTempPath(L"loancalc-whole-file.bin");
    const std::string kBytes[] = {
        "", std::string("a\0b\r\n\xFF\xFE", 7),
        std::string(3 << 16, 'x') + "end",  // longer than one read of the tests' old loops
    };
    for (const std::string& bytes : kBytes) {
        ASSERT_TRUE(AfxWriteWholeFile(path.c_str(), bytes)) << bytes.size();
        EXPECT_EQ(AfxReadWholeFile(path.c_str()), bytes) << bytes.size() << ": a shorter text empties the file first";
    }
    ::DeleteFileW(path.c_str());
}

TEST(WholeFile, NothingForAMissingFileAFolderOrOneLongerThanTheLimit) {
    const std::wstring path = WideTempPath(L"loancalc-whole-file-limit.bin");
    ASSERT_TRUE(AfxWriteWholeFile(path.c_str(), "0123456789"));
    EXPECT_EQ(AfxReadWholeFile(path.c_str(), 10), "0123456789") << "a file as long as the limit";
    EXPECT_EQ(AfxReadWholeFile(path.c_str(), 9), std::nullopt) << "a byte longer";
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(AfxReadWholeFile(path.c_str()), std::nullopt) << "missing";
    EXPECT_EQ(AfxReadWholeFile(WideTempPath(L"").c_str()), std::nullopt) << "a folder";
    EXPECT_FALSE(AfxWriteWholeFile(WideTempPath(L"no-such-dir\\x.bin").c_str(), "x"));
}

// A read lets others go on writing, as the settings file's other copies of
// the program do; a file someone holds for himself alone cannot be read.
TEST(WholeFile, ReadsAFileOthersWriteButNotOneHeldForItself) {
    const std::wstring path = WideTempPath(L"loancalc-whole-file-shared.bin");
    ASSERT_TRUE(AfxWriteWholeFile(path.c_str(), "shared"));
    {
        CFile writer;
        ASSERT_TRUE(writer.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone));
        EXPECT_EQ(AfxReadWholeFile(path.c_str()), "shared");
    }
    {
        const CFile alone(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(alone.IsOpen());
        EXPECT_EQ(AfxReadWholeFile(path.c_str()), std::nullopt);
        CFile second;
        EXPECT_FALSE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    }
    EXPECT_EQ(AfxReadWholeFile(path.c_str()), "shared") << "the handle it was given closed with the owner";
    ::DeleteFileW(path.c_str());
}

// The GBK name and the UTF-16 name of a file in Chinese open the same file,
// on every system code page.
TEST(WholeFile, AChineseNameInGbkAndInUtf16IsOneFile) {
    const std::string gbk = TempPath("还款计划.csv");
    const std::wstring wide = AfxWideFromGbk(gbk);
    ASSERT_EQ(wide.substr(wide.size() - 8), L"\u8fd8\u6b3e\u8ba1\u5212.csv");
    {
        CFile file;
        ASSERT_TRUE(file.Open(gbk.c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_TRUE(file.Write("1,2", 3));
        ULONGLONG length = 0;
        EXPECT_TRUE(file.GetLength(length));
        EXPECT_EQ(length, 3u);
    }
    EXPECT_EQ(AfxReadWholeFile(wide.c_str()), "1,2");
    ::DeleteFileW(wide.c_str());
}

}  // namespace

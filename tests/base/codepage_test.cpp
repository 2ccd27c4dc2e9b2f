// The code page 936 conversions, whatever the system's code page: the test
// runs again on an English system (base_tests_en_US).
#include "base/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, GbkTextsConvertToUtf16AndUtf8) {
    struct Case {
        const char* gbk;
        std::wstring wide;
        std::string utf8;
    };
    // clang-format off
    const Case kCases[] = {
        {"", L"", ""},
        {"1,2345.67", L"1,2345.67", "1,2345.67"},
        {"期数", L"\u671f\u6570", "\xE6\x9C\x9F\xE6\x95\xB0"},
        {"纜|", L"\u7e9c|", "\xE7\xBA\x9C|"},  // a trail byte that reads as '|'
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(AfxWideFromGbk(c.gbk), c.wide) << c.gbk;
        EXPECT_EQ(AfxUtf8FromGbk(c.gbk), c.utf8) << c.gbk;
    }
}

}  // namespace

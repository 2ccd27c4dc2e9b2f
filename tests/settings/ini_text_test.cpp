// The portable settings file's text, read and changed as bytes. GBK texts are
// written as escapes, so that the tests mean the same bytes in both builds.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/gbk_text.h"

namespace {

using settings::FindIniValue;
using settings::WithIniValue;

constexpr const char* kSection = "Brackwell";
// "五千元" and "房" in GBK; 0x81 0x5D is a character whose trail byte is ']'.
const std::string kWuqianyuan = "\xCE\xE5\xC7\xA7\xD4\xAA";
const std::string kFang = "\xB7\xBF";
const std::string kTrailBracket = "\x81]";

struct ReadCase {
    std::string file;
    const char* name;
    std::optional<std::string> value;
};

TEST(IniText, ReadsValuesAsTheProfileFunctionsDo) {
    // clang-format off
    const ReadCase kCases[] = {
        {"[Brackwell]\r\nd_jiage=5000\r\n",                          "d_jiage", "5000"},
        {"[Brackwell]\nd_jiage=5000\n",                              "d_jiage", "5000"},
        {"[Brackwell]\r\nd_jiage=5000",                              "d_jiage", "5000"},
        {"[brackwell]\nD_JIAGE=1",                                   "d_jiage", "1"},
        {"  [ Brackwell ]  \n \t d_jiage \t=  5000 \t\n",            "d_jiage", "5000"},
        {"[Brackwell]\nd_jiage=\" 50 \"",                            "d_jiage", " 50 "},
        {"[Brackwell]\nd_jiage='x'",                                 "d_jiage", "x"},
        {"[Brackwell]\nd_jiage=\"x'",                                "d_jiage", "\"x'"},
        {"[Brackwell]\nd_jiage=\"",                                  "d_jiage", "\""},
        {"[Brackwell]\nd_jiage=",                                    "d_jiage", ""},
        {"[Brackwell]\nd_jiage=a=b",                                 "d_jiage", "a=b"},
        {"[Brackwell]\nd_jiage=" + kWuqianyuan + "\r\n",             "d_jiage", kWuqianyuan},
        {"\xEF\xBB\xBF[Brackwell]\r\nd_jiage=1\r\n",                 "d_jiage", "1"},
        {"[Brackwell]\nd_jiage=1\nd_jiage=2\n",                      "d_jiage", "1"},
        {"[Brackwell]\na=1\n[Other]\na=2\nb=2\n[Brackwell]\nb=3\n",  "b",       std::nullopt},
        {"[Other]\nd_jiage=1\n",                                     "d_jiage", std::nullopt},
        {"d_jiage=1\n[Brackwell]\n",                                 "d_jiage", std::nullopt},
        {"[Brackwell]\n;d_jiage=1\n",                                "d_jiage", std::nullopt},
        {"[Brackwell]\nd_jiage\n",                                   "d_jiage", std::nullopt},
        {"[Brackwell]\nd_mianji=1\n",                                "d_jiage", std::nullopt},
        {"[Brackwellx]\nd_jiage=1\n",                                "d_jiage", std::nullopt},
        {"",                                                         "d_jiage", std::nullopt},
    };
    // clang-format on
    for (const ReadCase& c : kCases) {
        EXPECT_EQ(FindIniValue(c.file, kSection, c.name), c.value) << testing::PrintToString(c.file);
    }
    // A section name ends at a ']' of its own, not at a trail byte.
    EXPECT_EQ(FindIniValue("[" + kTrailBracket + "]\na=1\n", kTrailBracket, "a"), "1");
    EXPECT_EQ(FindIniValue("[" + kTrailBracket + "]\na=1\n", "\x81", "a"), std::nullopt);
}

struct WriteCase {
    std::string before;
    const char* name;
    std::string value;
    std::string after;
};

TEST(IniText, ChangesOnlyTheValuesLine) {
    // clang-format off
    const WriteCase kCases[] = {
        // The section is added where there is none.
        {"",                                   "d_jiage", "5000", "[Brackwell]\r\nd_jiage=5000\r\n"},
        {"[Other]\nx=1",                       "a",       "5",    "[Other]\nx=1\r\n[Brackwell]\r\na=5\r\n"},
        // The file as the package ships it: a comment and the empty section.
        {"; c\r\n[Brackwell]\r\n",             "d_jiage", "5000", "; c\r\n[Brackwell]\r\nd_jiage=5000\r\n"},
        {"[Brackwell]",                        "a",       "1",    "[Brackwell]\r\na=1\r\n"},
        // A name's first line is replaced in place, in any case of the name.
        {"[Brackwell]\r\nd_jiage=1\r\nd_lilv=6\r\n", "d_jiage", "5000", "[Brackwell]\r\nd_jiage=5000\r\nd_lilv=6\r\n"},
        {"[Brackwell]\r\n D_JIAGE = 1 \r\nd_jiage=2\r\n", "d_jiage", "3", "[Brackwell]\r\nd_jiage=3\r\nd_jiage=2\r\n"},
        {"[Other]\r\na=1\r\n[Brackwell]\r\na=2\r\n", "a",     "3",    "[Other]\r\na=1\r\n[Brackwell]\r\na=3\r\n"},
        // A new name goes after the section's last line that is not blank,
        // with the line break of the line before it.
        {"[Brackwell]\r\na=1\r\n\r\n[Other]\r\nb=2\r\n", "c",  "3",    "[Brackwell]\r\na=1\r\nc=3\r\n\r\n[Other]\r\nb=2\r\n"},
        {"[Brackwell]\na=1\n",                 "b",       "2",    "[Brackwell]\na=1\nb=2\n"},
        {"[Brackwell]\na=1",                   "b",       "2",    "[Brackwell]\na=1\r\nb=2\r\n"},
        {"[Brackwell]\na=1\r",                 "b",       "2",    "[Brackwell]\na=1\r\nb=2\r\n"},
        {"[Other]\nx=1\r",                     "a",       "5",    "[Other]\nx=1\r\n[Brackwell]\r\na=5\r\n"},
        {"\xEF\xBB\xBF[Brackwell]\r\n",        "a",       "1",    "\xEF\xBB\xBF[Brackwell]\r\na=1\r\n"},
        // Values whose ends would read differently go inside quotes; a line
        // break ends the value.
        {"[Brackwell]\r\n",                    "a",       " 5",   "[Brackwell]\r\na=\" 5\"\r\n"},
        {"[Brackwell]\r\n",                    "a",       "\"x\"", "[Brackwell]\r\na=\"\"x\"\"\r\n"},
        {"[Brackwell]\r\n",                    "a",       "5\r\n6", "[Brackwell]\r\na=5\r\n"},
        {"[Brackwell]\r\n",                    "a",       "",     "[Brackwell]\r\na=\r\n"},
    };
    // clang-format on
    for (const WriteCase& c : kCases) {
        EXPECT_EQ(WithIniValue(c.before, kSection, c.name, c.value), c.after) << testing::PrintToString(c.before);
    }
}

TEST(IniText, EveryValueReadsBackAsWritten) {
    const std::string kValues[] = {
        "",   "5000", " 5000",   "5000 ",     "\t",  "\"",          "\"\"", "'a'",  "'a\"",    "a=b",
        ";x", "[x]",  "@Error@", kWuqianyuan, kFang, kTrailBracket, "\x81", "\xFF", " \"q\" ", std::string(300, 'x')};
    const std::string kFiles[] = {"", "; c\r\n[Brackwell]\r\n", "[Brackwell]\na=old\nb=1\n[Other]\na=2",
                                  "\xEF\xBB\xBF[brackwell]"};
    for (const std::string& file : kFiles) {
        for (const std::string& value : kValues) {
            const std::string changed = WithIniValue(file, kSection, "a", value);
            EXPECT_EQ(FindIniValue(changed, kSection, "a"), value) << testing::PrintToString(file);
            EXPECT_EQ(FindIniValue(changed, kSection, "b"), FindIniValue(file, kSection, "b"));
            EXPECT_EQ(FindIniValue(changed, "Other", "a"), FindIniValue(file, "Other", "a"));
        }
    }
}

TEST(IniText, SectionEntriesAreTheFirstLineOfEachName) {
    const std::string file = "x=0\n[Brackwell]\nb=1\n;c=9\na=2\nB=3\n\n[Other]\nd=4\n[Brackwell]\ne=5\n";
    const std::vector<settings::IniEntry> entries = settings::IniSectionEntries(file, kSection);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_EQ(entries[0].value, "1");
    EXPECT_EQ(entries[1].name, "a");
    EXPECT_EQ(entries[1].value, "2");
    EXPECT_TRUE(settings::IniSectionEntries(file, "Missing").empty());
}

struct CutCase {
    std::string text;
    std::size_t limit;
    std::size_t length;
};

TEST(StoredText, CutKeepsWholeCharacters) {
    const std::string a255(255, 'a'), a254(254, 'a');
    // clang-format off
    const CutCase kCases[] = {
        {"",                          256, 0},
        {"abc",                       2,   2},
        {a255 + kFang,                256, 255},  // the lead byte would be the 256th byte
        {a254 + kFang,                256, 256},  // the character ends at the limit
        {a254 + kFang + "x",          256, 256},
        {kFang + kFang + kFang,       5,   4},
        {"a" + kFang,                 2,   1},
        {"\xB7",                      256, 1},    // a lead byte at the end counts alone
        {kFang + "\xB7",              3,   3},
        {"\x80\x80\xFF\xFF",          3,   3},    // 0x80 and 0xFF are not lead bytes
        {std::string(300, 'x'),       256, 256},
    };
    // clang-format on
    for (const CutCase& c : kCases) {
        EXPECT_EQ(AfxWholeCharacterLength(c.text, c.limit), c.length) << c.text.size() << "/" << c.limit;
    }
}

}  // namespace

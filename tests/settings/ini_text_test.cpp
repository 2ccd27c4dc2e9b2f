// The portable settings file's text, read and changed as bytes. GBK texts are
// written as escapes, so that the tests mean the same bytes in both builds.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "tests/settings/ini_cases.h"

namespace {

using settings::FindIniValue;
using settings::WithIniValue;

// The files below also spell this section in lower case and with blanks inside the brackets, so
// the lookups depend on the name matching in any case and with its outer blanks dropped.
constexpr const char* kSection = "Brackwell";
// "五千元" and "房" in GBK; 0x81 0x5D is a character whose trail byte is ']'.
const std::string kWuqianyuan = "\xCE\xE5\xC7\xA7\xD4\xAA";
// One character of two bytes, so a limit can fall between its lead and its trail byte in the
// cutting cases.
const std::string kFang = "\xB7\xBF";
// The hex escape ends before ']' because that is no hex digit; a trail byte such as 'A' written
// directly would be taken into the escape.
const std::string kTrailBracket = "\x81]";

struct ReadCase {
    std::string file;
    const char* name;
    // No value means that no line of the section gives the name; an empty string means that the
    // line is there with nothing after its '='.
    std::optional<std::string> value;
};

// Each row is one lookup in kSection. Of two lines with one name the first counts, and of two
// sections with one name only the first is searched: b=3 under the second [Brackwell] must not be
// found. Quotes come off only as a matching pair, so "x' and a single quote stay as they are.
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
        // A lone CR ends a line as CR LF and LF do.
        {"[Brackwell]\rd_jiage=5000\r",                              "d_jiage", "5000"},
        {"[Brackwell]\nd_mianji=100\rd_jiage=3000\n",                "d_jiage", "3000"},
        {"[Brackwell]\nd_mianji=100\rd_jiage=3000\n",                "d_mianji", "100"},
        {"[Brackwell]\r\r\nd_jiage=1\n\rd_jiage=2",                  "d_jiage", "1"},
        {"[Other]\rd_jiage=1\r[Brackwell]\rd_jiage=2",               "d_jiage", "2"},
        {"[Brackwell]\nd_jiage=a\rb\n",                              "d_jiage", "a"},
    };
    // clang-format on
    for (const ReadCase& c : kCases) {
        EXPECT_EQ(FindIniValue(c.file, kSection, c.name), c.value) << testing::PrintToString(c.file);
    }
    // A section name ends at a ']' of its own, not at a trail byte.
    EXPECT_EQ(FindIniValue("[" + kTrailBracket + "]\na=1\n", kTrailBracket, "a"), "1");
    // Ending the name at the trail byte would turn this header into a section named 0x81 alone,
    // and the lookup would then find 1.
    EXPECT_EQ(FindIniValue("[" + kTrailBracket + "]\na=1\n", "\x81", "a"), std::nullopt);
}

// The after text is the whole file, so a row also fails when a byte outside the value's line
// changes.
struct WriteCase {
    std::string before;
    const char* name;
    std::string value;
    std::string after;
};

// The rows for a new line fix which line break it gets. It takes that of the line it follows; if
// that line has none, both get the break of the line before. Adding d=4 after "b=2\rc=3" therefore
// gives "c=3\rd=4\r", although the file begins with CR LF. A file without any break gets CR LF.
TEST(IniText, ChangesOnlyTheValuesLine) {
    // clang-format off
    const WriteCase kCases[] = {
        // The section is added where there is none.
        {"",                                   "d_jiage", "5000", "[Brackwell]\r\nd_jiage=5000\r\n"},
        {"[Other]\nx=1",                       "a",       "5",    "[Other]\nx=1\n[Brackwell]\na=5\n"},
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
        {"[Brackwell]\na=1",                   "b",       "2",    "[Brackwell]\na=1\nb=2\n"},
        {"[Brackwell]\ra=1\r",                 "b",       "2",    "[Brackwell]\ra=1\rb=2\r"},
        {"[Brackwell]\na=1\r",                 "b",       "2",    "[Brackwell]\na=1\rb=2\r"},
        {"[Other]\nx=1\r",                     "a",       "5",    "[Other]\nx=1\r[Brackwell]\ra=5\r"},
        {"[Other]\r\nx=1\n\r",                "a",       "5",    "[Other]\r\nx=1\n\r[Brackwell]\ra=5\r"},
        {"[Brackwell]\r\na=1\nb=2\rc=3",       "a",       "4",    "[Brackwell]\r\na=4\nb=2\rc=3"},
        {"[Brackwell]\r\na=1\nb=2\rc=3",       "d",       "4",    "[Brackwell]\r\na=1\nb=2\rc=3\rd=4\r"},
        // A value that already reads as the one written leaves its line as it is.
        {"[Brackwell]\n A = \"5\" \n",           "a",       "5",    "[Brackwell]\n A = \"5\" \n"},
        {"[Brackwell]\na='x'\r",               "a",       "x\ny",  "[Brackwell]\na='x'\r"},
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

// Twenty values are written into four files and read back. None of the values holds a line break,
// since a write cuts the value there and it could not read back whole.
TEST(IniText, EveryValueReadsBackAsWritten) {
    const std::string kValues[] = {
        "",   "5000", " 5000",   "5000 ",     "\t",  "\"",          "\"\"", "'a'",  "'a\"",    "a=b",
        ";x", "[x]",  "@Error@", kWuqianyuan, kFang, kTrailBracket, "\x81", "\xFF", " \"q\" ", std::string(300, 'x')};
    // In turn: no section at all, an empty section, a section with neighbours whose last line has
    // no break, and a header in lower case right after the byte order mark.
    const std::string kFiles[] = {"", "; c\r\n[Brackwell]\r\n", "[Brackwell]\na=old\nb=1\n[Other]\na=2",
                                  "\xEF\xBB\xBF[brackwell]"};
    for (const std::string& file : kFiles) {
        for (const std::string& value : kValues) {
            const std::string changed = WithIniValue(file, kSection, "a", value);
            EXPECT_EQ(FindIniValue(changed, kSection, "a"), value) << testing::PrintToString(file);
            // Compared with the file before the write and not with fixed texts, because most of
            // these files have no b and no [Other]; there the missing value must stay missing.
            EXPECT_EQ(FindIniValue(changed, kSection, "b"), FindIniValue(file, kSection, "b"));
            EXPECT_EQ(FindIniValue(changed, "Other", "a"), FindIniValue(file, "Other", "a"));
        }
    }
}

// Only b=1 and a=2 may come back, in file order: x stands before the section, c is a comment, B
// repeats b in another case, d belongs to [Other], and e is under a second section of the same
// name.
TEST(IniText, SectionEntriesAreTheFirstLineOfEachName) {
    const std::string file = "x=0\n[Brackwell]\nb=1\n;c=9\na=2\nB=3\n\n[Other]\nd=4\n[Brackwell]\ne=5\n";
    const std::vector<settings::IniEntry> entries = settings::IniSectionEntries(file, kSection);
    // ASSERT ends the test here on a wrong count, so that the indexing below cannot run past the
    // vector.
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
    // The bytes to keep: the longest run of whole characters that fits into limit, never more than
    // the text has.
    std::size_t length;
};

// Three characters of two bytes with a limit of 5 give 4, because the third would need bytes 5 and
// 6. The row with 0x80 and 0xFF has the odd limit 3 on purpose: if 0x80 were taken for a lead
// byte, the answer would be 2.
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

// The same functions over 16-bit units. The file mixes CR, LF and CR LF and has a character of two
// units in its comment, so a change must keep each line's own break and both halves of the pair.
TEST(IniText, Utf16TextReadsAndChangesAsBytesDo) {
    const std::u16string file = u"\uFEFF; \U0001F600\r[Brackwell]\nd_jiage=\u4E94\u5343\r\n D_LILV = '6'\n";
    EXPECT_EQ(FindIniValue(file, u"brackwell", u"d_jiage"), u"\u4E94\u5343");
    EXPECT_EQ(FindIniValue(file, u"Brackwell", u"d_lilv"), u"6");
    EXPECT_EQ(FindIniValue(file, u"Brackwell", u"d_mianji"), std::nullopt);
    EXPECT_EQ(WithIniValue(file, u"Brackwell", u"d_lilv", u" 4.9"),
              u"\uFEFF; \U0001F600\r[Brackwell]\nd_jiage=\u4E94\u5343\r\nd_lilv=\" 4.9\"\n");
    // The value ends at its CR, so only 100 is stored, and the new line takes the LF of the D_LILV
    // line before it.
    EXPECT_EQ(WithIniValue(file, u"Brackwell", u"d_mianji", u"100\r2"),
              u"\uFEFF; \U0001F600\r[Brackwell]\nd_jiage=\u4E94\u5343\r\n D_LILV = '6'\nd_mianji=100\n");
    // '6' in quotes already reads as 6, so the line keeps its capitals, blanks and quotes.
    EXPECT_EQ(WithIniValue(file, u"Brackwell", u"d_lilv", u"6"), file);
    EXPECT_EQ(WithIniValue(u"", u"Brackwell", u"a", u"1"), u"[Brackwell]\r\na=1\r\n");
}

// The number must be all digits and fit into 32 bits: 4294967295 is the largest, and one more must
// be refused and not wrap round to 0.
TEST(IniText, NewFilesOfTheFileAreKnownByTheirName) {
    struct Case {
        const char* name;
        // Zero is a number like the others, so a name that does not fit needs the empty optional
        // and cannot be told by 0.
        std::optional<std::uint32_t> process;
    };
    // clang-format off
    const Case kCases[] = {
        {"loancalc.ini.4242.tmp",        4242},
        {"LOANCALC.INI.7.TMP",           7},
        {"loancalc.ini.0.tmp",           0},
        {"loancalc.ini.4294967295.tmp",  4294967295u},
        {"loancalc.ini.4294967296.tmp",  std::nullopt},
        {"loancalc.ini.99999999999.tmp", std::nullopt},
        {"loancalc.ini.tmp",             std::nullopt},
        {"loancalc.ini..tmp",            std::nullopt},
        {"loancalc.ini.12a.tmp",         std::nullopt},
        {"loancalc.ini.-1.tmp",          std::nullopt},
        {"loancalc.ini.5.tmp.bak",       std::nullopt},
        {"loancalc.ini5.tmp",            std::nullopt},
        {"other.ini.5.tmp",              std::nullopt},
        {"loancalc.ini",                 std::nullopt},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(settings::NewIniFileProcess(c.name, "loancalc.ini"), c.process) << c.name;
    }
    // The suffix written and the name recognised must stay in step, or new files would no longer
    // be known as the program's own.
    EXPECT_EQ("loancalc.ini" + settings::NewIniFileSuffix(4242), "loancalc.ini.4242.tmp");
}

// Code page 936 as the store converts: through Windows, or natively through
// iconv. What cannot be converted becomes '?', as Windows' default character.
#ifdef _WIN32
class Cp936Codec : public settings::IniTextCodec {
public:
    std::u16string Widen(std::string_view gbk) const override {
        // One unit for each byte is always room enough, since a GBK character of one or two bytes
        // becomes one unit. The call returns the count it wrote, and the string is cut to that;
        // for empty text it returns 0 and the result is empty.
        std::wstring wide(gbk.size(), L'\0');
        wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()),
                                                                   wide.data(), static_cast<int>(wide.size()))));
        return std::u16string(wide.begin(), wide.end());
    }
    std::string Narrow(std::u16string_view utf16) const override {
        const std::wstring wide(utf16.begin(), utf16.end());
        // A unit becomes at most two bytes in this code page, so the buffer cannot be too small.
        std::string gbk(2 * wide.size(), '\0');
        gbk.resize(static_cast<std::size_t>(::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()),
                                                                  gbk.data(), static_cast<int>(gbk.size()), nullptr,
                                                                  nullptr)));
        return gbk;
    }
};
#else
// Both directions go through Convert, with UTF-16 passed as bytes, low byte first, so the result
// does not depend on the byte order of the machine.
class Cp936Codec : public settings::IniTextCodec {
public:
    std::u16string Widen(std::string_view gbk) const override {
        const std::string bytes = Convert("UTF-16LE", "GBK", gbk);
        std::u16string units;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Without the unsigned casts a byte from 0x80 up would be sign-extended and fill the
            // upper bits. The bytes 94 4E give 0x94 | 0x4E00 = 0x4E94.
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        }
        return units;
    }
    std::string Narrow(std::u16string_view utf16) const override {
        std::string bytes;
        for (const char16_t unit : utf16) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return Convert("GBK", "UTF-16LE", bytes);
    }

private:
    // Converts the whole text and puts one '?' for each byte (from GBK) or each unit (from UTF-16)
    // that iconv refuses, then goes on behind it.
    static std::string Convert(const char* to, const char* from, std::string_view text) {
        iconv_t cd = ::iconv_open(to, from);
        // iconv_open reports failure as -1 cast to its handle type, not as null.
        EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
        // The output never needs more than two bytes for each input byte, even when every byte
        // becomes a wide '?'. The room matters, because the loop takes any failure of iconv for a
        // bad character, a full buffer included.
        std::string in(text), out(4 * text.size() + 4, '\0');
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        const bool wide = std::string(to) == "UTF-16LE";
        // On failure iconv has already moved the pointers and counts past what it converted, so
        // inPtr stands at the refused character and the next call resumes from there.
        while (inLeft > 0 && ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            const std::size_t skip = wide ? 1 : 2;
            inPtr += skip;
            // The count is unsigned; taking off no more than is left brings it to 0, which ends
            // the loop, and not round to a huge number.
            inLeft -= std::min(skip, inLeft);
            *outPtr++ = '?';
            --outLeft;
            // A '?' in UTF-16LE is the bytes 3F 00, so the second byte has to follow or all later
            // units would be shifted by one.
            if (wide) {
                *outPtr++ = '\0';
                --outLeft;
            }
        }
        ::iconv_close(cd);
        // outLeft is the unused part of the buffer, so the difference is the length written.
        out.resize(out.size() - outLeft);
        return out;
    }
};
#endif

// The order counts: each missing name is added after the section's last value, so a file without
// the section ends up with its lines in this order, as the cases expect.
constexpr const char* kEightNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                       "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};

// What the calculator does with the file, through the text functions: it
// opens with the eight stored texts ("@Error@" for one it cannot read, as
// the store answers), writes all eight back as its boxes hold them, each cut
// to 256 bytes of whole characters, then the one the user changed.
struct ProgramRun {
    std::vector<std::pair<std::string, std::string>> shown;
    std::string after;
};

// Nine writes follow one another, each on the result of the last. For a file with only a comment,
// the eight reads give "@Error@", the first write adds the section with d_jiage=@Error@, the next
// seven add their lines, and the ninth replaces d_jiage's text with 5000. Size limits and locks
// are not modelled here; the test below allows for them.
ProgramRun RunOver(const initest::IniCase& c, const settings::IniTextCodec& codec) {
    ProgramRun run;
    run.after = c.before;
    const auto write = [&](const char* name, const std::string& text) {
        const std::string stored = text.substr(0, AfxWholeCharacterLength(text, 256));
        run.after = settings::WithIniFileValue(run.after, kSection, name, stored, codec);
    };
    for (const char* name : kEightNames) {
        // Read from the file as it was, not from run.after, so that shown holds what the
        // calculator opened with whatever has been written since.
        const std::optional<std::string> value = settings::FindIniFileValue(c.before, kSection, name, codec);
        // A value of 512 bytes or more counts as unreadable. One of 300 bytes is shown whole, but
        // write stores only its first 256 or 255 bytes.
        const std::string text = value && value->size() < 512 ? *value : "@Error@";
        run.shown.emplace_back(name, text);
        // This input is stored only as 0 or 1. atoi gives 0 for text without a leading number, so
        // "@Error@" is shown as it is but written back as "0".
        write(name, std::string(name) == "bDixiashiDaikuan" ? (std::atoi(text.c_str()) != 0 ? "1" : "0") : text);
    }
    write(c.name, c.typed);
    return run;
}

// Runs every case of the shared table through RunOver and checks what applies to it: the opening
// values if the file could be read, its final bytes if it could be written, and the names of its
// leftovers.
TEST(IniCases, OnlyTheProgramsOwnLinesChange) {
    const Cp936Codec codec;
    for (const initest::IniCase& c : initest::IniCases()) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunOver(c, codec);
        // The file is read from the start unless it is too large or read-only.
        const bool read = c.before.size() <= settings::kMaxIniFileSize && c.lock != initest::Lock::ReadOnly;
        // RunOver would still find the stored values in a file that is too large or read-only,
        // while the table expects "@Error@" there, so these rows are left out.
        if (read) {
            // A case lists only the inputs it cares about, so each pair is looked for among the
            // eight and the rest go unchecked.
            for (const auto& [name, text] : c.shown) {
                EXPECT_NE(
                    std::find(run.shown.begin(), run.shown.end(), std::pair<std::string, std::string>(name, text)),
                    run.shown.end())
                    << name;
            }
        }
        if (c.lock != initest::Lock::None) {
            continue;  // the file's bytes do not change: the store cannot write them
        }
        // RunOver goes on writing where the program gives up, so its result serves only to show
        // the size: in the 1 MiB case, 4.9 in place of 6 adds two bytes and passes the limit. The
        // table's own after must then equal before.
        if (c.reported) {
            // Given up for its size: it is, or one write would make it, too large to read.
            EXPECT_GT(read ? run.after.size() : c.before.size(), settings::kMaxIniFileSize);
            EXPECT_EQ(c.after, c.before);
        } else {
            EXPECT_LE(run.after.size(), settings::kMaxIniFileSize);
            // Compared as a bool and with only the first 400 bytes in the message, since a failing
            // EXPECT_EQ would print files of up to 1 MiB.
            EXPECT_TRUE(run.after == c.after) << testing::PrintToString(run.after.substr(0, 400));
        }
        for (const initest::Leftover& left : c.leftovers) {
            const std::string name =
                left.name == initest::kRunning ? "loancalc.ini" + settings::NewIniFileSuffix(1234) : left.name;
            // The name alone cannot tell a running copy from one that has ended. The file of a
            // running copy must therefore be recognised too, although it is not to be removed.
            EXPECT_EQ(settings::NewIniFileProcess(name, "loancalc.ini").has_value(),
                      left.removed || left.name == initest::kRunning)
                << name;
        }
    }
}

}  // namespace

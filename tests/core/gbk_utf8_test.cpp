#include "core/gbk_utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "core/gbk_table.h"

namespace loan {
namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Pair {
    const char* gbk;
    const char8_t* utf8;
};

// Codes of Microsoft's code page 936 table, among them its own additions to
// GBK: the euro sign as one byte, the private-use codes, 0xFF.
// clang-format off
constexpr Pair kPairs[] = {
    {"", u8""},
    {"plain ASCII ~\x7F", u8"plain ASCII ~\x7F"},
    {"\xD6\xD0\xCE\xC4", u8"中文"},
    {"\xBA\xBA", u8"汉"},
    {"\x81\x40", u8"丂"},                     // the first pair
    {"\xA1\xA1", u8"\u3000"},                 // the ideographic space
    {"\xA1\xA4", u8"\u00B7"},                 // the middle dot
    {"\xA1\xAA", u8"\u2014"},                 // the em dash
    {"\xA3\xA1", u8"\uFF01"},                 // a full-width sign
    {"\xA8\xA6", u8"\u00E9"},                 // a pinyin letter
    {"\x80", u8"\u20AC"},                     // the euro sign, one byte
    {"\xFF", u8"\uF8F5"},
    {"\xAA\xA1", u8"\uE000"},                 // the first private-use code
    {"\xFE\xFE", u8"\uE4C5"},                 // the last pair
    {"30\xC4\xEA\xC9\xCC\xB4\xFB", u8"30年商贷"},
};
// clang-format on

TEST(GbkUtf8, ConvertsTheCodesOfCodePage936BothWays) {
    for (const Pair& p : kPairs) {
        const TextConversion utf8 = Utf8FromGbk(p.gbk);
        EXPECT_EQ(utf8.fault, TextFault::None) << p.gbk;
        EXPECT_EQ(utf8.text, Utf8(p.utf8)) << p.gbk;
        const TextConversion gbk = GbkFromUtf8(Utf8(p.utf8));
        EXPECT_EQ(gbk.fault, TextFault::None) << p.gbk;
        EXPECT_EQ(gbk.text, p.gbk);
    }
}

TEST(GbkUtf8, EveryCodeOfTheTableComesBackFromItsUtf8) {
    int pairs = 0;
    for (int lead = gbk::kFirstLead; lead <= gbk::kLastLead; ++lead) {
        for (int trail = gbk::kFirstTrail; trail <= gbk::kLastTrail; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            const TextConversion utf8 = Utf8FromGbk(code);
            if (trail == 0x7F) {
                EXPECT_EQ(utf8.fault, TextFault::NotGbk) << lead;
                continue;
            }
            ++pairs;
            ASSERT_EQ(utf8.fault, TextFault::None) << lead << " " << trail;
            EXPECT_EQ(GbkFromUtf8(utf8.text).text, code) << lead << " " << trail;
        }
    }
    // Code page 936 gives every pair of a lead byte 81-FE and a trail byte
    // 40-7E or 80-FE a character of its own.
    EXPECT_EQ(pairs, 126 * 190);
}

struct Refused {
    const char* text;
    TextFault fault;
    std::size_t offset;
    char32_t character;
};

TEST(GbkUtf8, RefusesBytesThatAreNoGbkAndSaysWhere) {
    // clang-format off
    constexpr Refused kCases[] = {
        {"ab\x81", TextFault::NotGbk, 2, 0},          // a lead byte at the end
        {"\xD6\xD0\x81\x20", TextFault::NotGbk, 2, 0},  // a lead byte before a byte that is no trail
        {"\x81\x7F", TextFault::NotGbk, 0, 0},
        {"\x81\xFF", TextFault::NotGbk, 0, 0},
    };
    // clang-format on
    for (const Refused& c : kCases) {
        const TextConversion result = Utf8FromGbk(c.text);
        EXPECT_EQ(result.fault, c.fault) << c.text;
        EXPECT_EQ(result.offset, c.offset) << c.text;
        EXPECT_EQ(result.text, "");
    }
}

TEST(GbkUtf8, RefusesWhatIsNotUtf8AndCharactersWithoutAGbkCode) {
    // clang-format off
    const Refused kCases[] = {
        {"a\x80", TextFault::NotUtf8, 1, 0},                  // a continuation byte alone
        {"\xC0\x80", TextFault::NotUtf8, 0, 0},               // an overlong NUL
        {"\xE0\x80\xAF", TextFault::NotUtf8, 0, 0},           // an overlong '/'
        {"\xED\xA0\x80", TextFault::NotUtf8, 0, 0},           // a surrogate
        {"\xF4\x90\x80\x80", TextFault::NotUtf8, 0, 0},       // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", TextFault::NotUtf8, 0, 0},   // five bytes
        {"x\xE4\xB8", TextFault::NotUtf8, 1, 0},              // cut short
        {"\xD6\xD0\xCE\xC4", TextFault::NotUtf8, 0, 0},       // GBK bytes
        {"ok \xF0\x9F\x98\x80", TextFault::NoGbkCode, 3, 0x1F600},
        {"\xED\x95\x9C", TextFault::NoGbkCode, 0, 0xD55C},    // Hangul
        {"\xE0\xB8\x81", TextFault::NoGbkCode, 0, 0x0E01},    // Thai
    };
    // clang-format on
    for (const Refused& c : kCases) {
        const TextConversion result = GbkFromUtf8(c.text);
        EXPECT_EQ(result.fault, c.fault) << c.text;
        EXPECT_EQ(result.offset, c.offset) << c.text;
        EXPECT_EQ(result.character, c.character) << c.text;
        EXPECT_EQ(result.text, "");
        // The program's texts refuse the same in either build.
        EXPECT_EQ(ProgramTextFromUtf8(c.text).fault, c.fault) << c.text;
    }
}

TEST(GbkUtf8, TheProgramsOwnTextsAreUtf8InTheFileInEitherBuild) {
    const TextConversion out = Utf8FromProgramText("方案 30年商贷");
    EXPECT_EQ(out.fault, TextFault::None);
    EXPECT_EQ(out.text, Utf8(u8"方案 30年商贷"));
    const TextConversion in = ProgramTextFromUtf8(Utf8(u8"方案 30年商贷"));
    EXPECT_EQ(in.fault, TextFault::None);
    EXPECT_EQ(in.text, "方案 30年商贷");
}

TEST(GbkUtf8, NamesACharacterByItsCodePoint) {
    EXPECT_EQ(CharacterName(0x41), "U+0041");
    EXPECT_EQ(CharacterName(0xD55C), "U+D55C");
    EXPECT_EQ(CharacterName(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace loan

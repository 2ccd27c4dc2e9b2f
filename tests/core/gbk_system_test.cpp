// The table of code page 936 against the system's own conversion, code by
// code and character by character: windows build only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/gbk_utf8.h"

namespace loan {
namespace {

std::string SystemUtf8(const std::string& gbk) {
    wchar_t wide[4] = {};
    const int units =
        ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()), wide, 4);
    char utf8[16] = {};
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8, nullptr, nullptr);
    return units > 0 ? std::string(utf8, static_cast<size_t>(bytes)) : std::string();
}

TEST(GbkSystem, EveryCodeConvertsAsTheSystemConvertsCodePage936) {
    // Every byte alone, then every lead byte with every byte after it.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string code(1, static_cast<char>(byte));
        // 0xFF the system refuses with MB_ERR_INVALID_CHARS, but gives U+F8F5
        // without it (as the framework converts) and 0xFF for U+F8F5.
        const std::string expected = byte == 0xFF ? "\xEF\xA3\xB5" : SystemUtf8(code);
        const TextConversion ours = Utf8FromGbk(code);
        if (expected.empty()) {
            EXPECT_EQ(ours.fault, TextFault::NotGbk) << byte;
        } else {
            EXPECT_EQ(ours.text, expected) << byte;
        }
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string expected = SystemUtf8(code);
            const TextConversion ours = Utf8FromGbk(code);
            if (expected.empty()) {
                EXPECT_EQ(ours.fault, TextFault::NotGbk) << lead << " " << trail;
            } else {
                EXPECT_EQ(ours.text, expected) << lead << " " << trail;
            }
        }
    }
}

TEST(GbkSystem, EveryCharacterOfTheBasicPlaneHasTheCodeTheSystemGivesIt) {
    for (unsigned c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue;
        }
        const wchar_t wide = static_cast<wchar_t>(c);
        char code[4] = {};
        BOOL defaulted = FALSE;
        const int bytes =
            ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, code, sizeof code, nullptr, &defaulted);
        char utf8[8] = {};
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, &wide, 1, utf8, sizeof utf8, nullptr, nullptr);
        const TextConversion ours = GbkFromUtf8(std::string(utf8, static_cast<size_t>(length)));
        if (defaulted) {
            EXPECT_EQ(ours.fault, TextFault::NoGbkCode) << c;
        } else {
            EXPECT_EQ(ours.text, std::string(code, static_cast<size_t>(bytes))) << c;
        }
    }
}

}  // namespace
}  // namespace loan

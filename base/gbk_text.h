// The rules of the program's texts as GBK bytes (code page 936), whatever the
// system's code page: platform-free, for the framework, the settings texts and
// their native tests and fuzzers alike.
#pragma once

#include <cstddef>
#include <string_view>

// The lead bytes of code page 936, as IsDBCSLeadByteEx(936, ...) gives them.
constexpr bool AfxIsGbkLeadByte(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE; }

// The length of the longest prefix of text that has at most limit bytes and
// does not end inside a double-byte character. A GBK lead byte (0x81 to 0xFE)
// and the byte after it count as one character; a lead byte that is the
// text's last byte counts alone.
std::size_t AfxWholeCharacterLength(std::string_view text, std::size_t limit);

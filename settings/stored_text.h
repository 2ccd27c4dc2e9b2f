// Rules for the texts the settings store keeps, the same for every place it
// keeps them in. Platform-free: the texts are GBK bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace settings {

// The lead bytes of code page 936, as IsDBCSLeadByteEx(936, ...) gives them.
constexpr bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The length of the longest prefix of text that has at most limit bytes and
// does not end inside a double-byte character. A GBK lead byte (0x81 to 0xFE)
// and the byte after it count as one character; a lead byte that is the
// text's last byte counts alone.
std::size_t WholeCharacterPrefixLength(std::string_view text, std::size_t limit);

}  // namespace settings

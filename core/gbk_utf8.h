// GBK (code page 936, as Windows converts it) and UTF-8 without the system:
// the same bytes in both builds and on any locale. For texts that leave the
// program in UTF-8 (a plan file) and come back.
//
// The program's own texts are GBK in the windows build (its literals are
// compiled to GBK) and UTF-8 natively (the command line's arguments and its
// literals); ProgramTextFromUtf8 and Utf8FromProgramText convert between
// them and UTF-8, and refuse natively too what the windows build could not
// hold, so that both read and write the same files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loan {

enum class TextFault {
    None,
    NotUtf8,    // a byte that does not belong where it stands in UTF-8 (an overlong form, a surrogate, past U+10FFFF)
    NotGbk,     // a lead byte without a trail byte of code page 936, or a byte 936 gives no character
    NoGbkCode,  // a character code page 936 has no code for
};

struct TextConversion {
    std::string text;  // the converted text; empty on a fault
    TextFault fault = TextFault::None;
    std::size_t offset = 0;  // on a fault: the byte of the given text where it starts
    char32_t character = 0;  // NoGbkCode: the character
};

// UTF-8 of a GBK text.
TextConversion Utf8FromGbk(std::string_view gbk);
// GBK of a UTF-8 text.
TextConversion GbkFromUtf8(std::string_view utf8);

// Whether the program's texts are GBK: how the compiler wrote this Chinese literal.
inline constexpr bool kProgramTextsAreGbk = sizeof("汉") == 3;

// A text of the program as UTF-8, and back. Natively the bytes stay as they
// are once they are UTF-8 and every character has a GBK code.
TextConversion Utf8FromProgramText(std::string_view text);
TextConversion ProgramTextFromUtf8(std::string_view utf8);

// "U+1F600", as a message names a character.
std::string CharacterName(char32_t character);

}  // namespace loan

/*
 * Converts text between GBK and UTF-8, checking each character on the way. GBK bytes are looked up
 * straight in the tables; the other way uses a reverse table built from them on first use. One
 * reader serves both the conversion to GBK and the plain check of UTF-8 text, and stops at the
 * first fault with its byte offset. The text of a result is filled only when the whole input
 * reads. For program texts, kProgramTextsAreGbk decides between converting and checking.
 */
#include "core/gbk_utf8.h"

#include <array>
#include <cstdint>

#include "core/gbk_table.h"

namespace loan {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

bool IsLead(unsigned char byte) { return byte >= gbk::kFirstLead && byte <= gbk::kLastLead; }

// The GBK code of every character of the basic plane, 0 for none (U+0000's
// code is 0 as well, told apart by the caller); made once from the table.
const std::array<std::uint16_t, 0x10000>& CodeOfCharacter() {
    // A static local: the first call builds it, once even when threads meet here, and later calls
    // return the same array.
    static const std::array<std::uint16_t, 0x10000> codes = [] {
        std::array<std::uint16_t, 0x10000> made{};
        for (std::uint16_t c = 1; c < 0x80; ++c) {
            made[c] = c;
        }
        for (int i = 0; i < gbk::kSingleBytes; ++i) {
            if (const std::uint16_t u = gbk::kSingleByte[i]; u != 0) {
                made[u] = static_cast<std::uint16_t>(0x80 + i);
            }
        }
        for (int l = 0; l < gbk::kLeadBytes; ++l) {
            for (int t = 0; t < gbk::kTrailBytes; ++t) {
                if (const std::uint16_t u = gbk::kDoubleByte[l][t]; u != 0) {
                    // The lead byte goes in the high half: 0x81 with 0x40 makes 0x8140. A code of
                    // 0x100 or more therefore means two bytes. Should two codes share a character,
                    // the one written last stays.
                    made[u] = static_cast<std::uint16_t>((gbk::kFirstLead + l) << 8 | (gbk::kFirstTrail + t));
                }
            }
        }
        return made;
    }();
    return codes;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+5E74 takes this branch: its bits split into 5, 0x39 and 0x34, giving E5 B9 B4.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of the UTF-8 sequence at `at`, and its length; 0 for a
// sequence that is not UTF-8 (RFC 3629: shortest form, no surrogates, up to U+10FFFF).
std::size_t NextUtf8(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        c = first;
        return 1;
    }
    // The sequence's length, the bits of its first byte and the least character of that length.
    struct Form {
        unsigned char mask, lead;
        std::size_t length;
        char32_t least;
    };
    // No first byte fits two forms. A continuation byte (0x80 to 0xBF) or one from 0xF8 up fits
    // none.
    static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if ((first & f.mask) == f.lead) {
            form = &f;
        }
    }
    if (form == nullptr) {
        return 0;
    }
    const std::size_t length = form->length;
    const char32_t least = form->least;
    c = first & static_cast<unsigned char>(~form->mask);
    // ReadUtf8 keeps `at` below text.size(), so the subtraction cannot wrap; the test must come
    // before the bytes that follow are read.
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        c = c << 6 | (byte(at + i) & 0x3Fu);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // `least` refuses a character written longer than needed: C0 80 comes out as 0, below 0x80.
    return c < least || c > kLastCharacter || surrogate ? 0 : length;
}

TextConversion Fault(TextFault fault, std::size_t offset, char32_t character = 0) {
    TextConversion result;
    result.fault = fault;
    result.offset = offset;
    result.character = character;
    return result;
}

// Checks `utf8` and, when `gbk` is given, writes its GBK into it.
TextConversion ReadUtf8(std::string_view utf8, std::string* gbk) {
    const auto& codes = CodeOfCharacter();
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = NextUtf8(utf8, at, c);
        if (length == 0) {
            return Fault(TextFault::NotUtf8, at);
        }
        // The table ends with the basic plane, so a character above it counts as having no code.
        const std::uint16_t code = c < codes.size() ? codes[c] : 0;
        if (code == 0 && c != 0) {
            return Fault(TextFault::NoGbkCode, at, c);
        }
        if (gbk != nullptr) {
            if (code >= 0x100) {
                *gbk += static_cast<char>(code >> 8);
            }
            *gbk += static_cast<char>(code & 0xFF);
        }
        at += length;
    }
    return {};
}

}  // namespace

TextConversion Utf8FromGbk(std::string_view gbk) {
    TextConversion result;
    // Two GBK bytes become at most three in UTF-8, hence half as much again.
    result.text.reserve(gbk.size() + gbk.size() / 2);
    for (std::size_t at = 0; at < gbk.size();) {
        const auto byte = static_cast<unsigned char>(gbk[at]);
        char32_t c = byte;
        std::size_t length = 1;
        if (byte >= 0x80) {
            c = gbk::kSingleByte[byte - 0x80];
            if (IsLead(byte)) {
                // A lead byte at the very end gets trail 0, which is below kFirstTrail and so is
                // refused without reading past the text.
                const auto trail = at + 1 < gbk.size() ? static_cast<unsigned char>(gbk[at + 1]) : 0;
                const bool inRange = trail >= gbk::kFirstTrail && trail <= gbk::kLastTrail;
                c = inRange ? gbk::kDoubleByte[byte - gbk::kFirstLead][trail - gbk::kFirstTrail] : 0;
                length = 2;
            }
            if (c == 0) {
                return Fault(TextFault::NotGbk, at);
            }
        }
        AppendUtf8(result.text, c);
        at += length;
    }
    return result;
}

TextConversion GbkFromUtf8(std::string_view utf8) {
    std::string gbk;
    gbk.reserve(utf8.size());
    TextConversion result = ReadUtf8(utf8, &gbk);
    if (result.fault == TextFault::None) {
        result.text = std::move(gbk);
    }
    return result;
}

TextConversion Utf8FromProgramText(std::string_view text) {
    if (kProgramTextsAreGbk) {
        return Utf8FromGbk(text);
    }
    // Null means check and do not convert. A character without a GBK code is a fault here too,
    // though the text stays UTF-8.
    TextConversion result = ReadUtf8(text, nullptr);
    if (result.fault == TextFault::None) {
        result.text = std::string(text);
    }
    return result;
}

TextConversion ProgramTextFromUtf8(std::string_view utf8) {
    return kProgramTextsAreGbk ? GbkFromUtf8(utf8) : Utf8FromProgramText(utf8);
}

std::string CharacterName(char32_t character) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // At least four digits, even for 0: 0x41 gives U+0041 and 0x1F600 gives U+1F600.
    for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    }
    return "U+" + digits;
}

}  // namespace loan

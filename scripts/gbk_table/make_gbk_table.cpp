// Writes core/gbk_table.cpp: code page 936 as Windows converts it, for the
// conversions that do without the system (core/gbk_utf8.h). A Windows
// program, run under Wine by scripts/make-gbk-table.sh; its output goes to
// standard output.
#include <windows.h>

#include <cstdio>

#include "core/gbk_table.h"

namespace {

using namespace loan::gbk;

// The character of one code of code page 936 as MultiByteToWideChar gives it
// (no flags, as the framework converts), 0 when the code stands for none:
// Windows then gives '?' or, for a lead byte alone, nothing whole.
unsigned CharacterOf(const char* bytes, int size) {
    wchar_t wide[4] = {};
    if (::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, size, wide, 4) == 1) {
        return wide[0];
    }
    if (::MultiByteToWideChar(936, 0, bytes, size, wide, 4) == 1 && wide[0] != L'?') {
        return wide[0];
    }
    return 0;
}

}  // namespace

int main() {
    std::printf(
        "// Code page 936 as Windows converts it, written by scripts/make-gbk-table.sh\n"
        "// (scripts/gbk_table/make_gbk_table.cpp run under Wine); do not edit. The\n"
        "// windows build's tests compare it with the system's conversion, code by code.\n"
        "#include \"core/gbk_table.h\"\n\n"
        "namespace loan::gbk {\n\n"
        "// clang-format off\n"
        "const std::uint16_t kSingleByte[kSingleBytes] = {\n");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char c = static_cast<char>(byte);
        std::printf("%s0x%04X,%s", byte % 16 == 0 ? "    " : " ", CharacterOf(&c, 1), byte % 16 == 15 ? "\n" : "");
    }
    std::printf("};\n\nconst std::uint16_t kDoubleByte[kLeadBytes][kTrailBytes] = {\n");
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        std::printf("    // lead 0x%02X\n    {", lead);
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const int column = trail - kFirstTrail;
            std::printf("%s0x%04X,", column == 0 ? "" : column % 12 == 0 ? "\n     " : " ", CharacterOf(pair, 2));
        }
        std::printf("},\n");
    }
    std::printf("};\n// clang-format on\n\n}  // namespace loan::gbk\n");
}

// Fuzzes the portable settings file's text and the stored texts' cut, and
// aborts when a change of one value disturbs anything else or does not read
// back.
//
// Input: the first byte picks the value name (bits 0 and 1) and the section
// (bits 2 and 3) from small lists that include names differing only in case;
// the bytes up to the first NUL are the value, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gbk_text.h"
#include "fuzz/invariant.h"
#include "settings/ini_text.h"

namespace {

using fuzzcheck::Check;

constexpr std::string_view kNames[] = {"d_jiage", "D_JIAGE", "plan_left", "a"};
constexpr std::string_view kSections[] = {"Brackwell", "brackwell", "Other", "\x81]"};

std::vector<settings::IniEntry> Without(std::vector<settings::IniEntry> entries, std::string_view name) {
    std::erase_if(entries, [&](const settings::IniEntry& e) { return settings::SameIniName(e.name, name); });
    return entries;
}

bool SameEntries(const std::vector<settings::IniEntry>& a, const std::vector<settings::IniEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

void CheckCut(std::string_view text) {
    constexpr std::size_t kLimit = 256;
    const std::size_t length = AfxWholeCharacterLength(text, kLimit);
    Check(length <= kLimit && length <= text.size(), "the cut is within the limit and the text");
    std::size_t at = 0;
    std::size_t width = 0;
    while (at < length) {
        width = AfxIsGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
        at += width;
    }
    Check(at == length, "the cut falls between characters");
    if (length < text.size()) {
        width = AfxIsGbkLeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size() ? 2 : 1;
        Check(length + width > kLimit, "the cut keeps every character that fits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view name = kNames[data[0] & 3];
    const std::string_view section = kSections[(data[0] >> 2) & 3];
    const std::size_t nul = input.find('\0');
    const std::string_view value = input.substr(0, nul);
    const std::string_view file = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

    CheckCut(value);
    CheckCut(file);

    const std::string changed = settings::WithIniValue(file, section, name, value);
    const std::string_view expected = value.substr(0, value.find_first_of("\r\n"));
    const std::optional<std::string> read = settings::FindIniValue(changed, section, name);
    Check(read && *read == expected, "the value reads back as written, up to a line break");
    Check(settings::WithIniValue(changed, section, name, value) == changed,
          "writing the same value again changes nothing");

    for (std::string_view other : kNames) {
        if (!settings::SameIniName(other, name)) {
            Check(settings::FindIniValue(changed, section, other) == settings::FindIniValue(file, section, other),
                  "the section's other values stay");
        }
    }
    Check(SameEntries(Without(settings::IniSectionEntries(changed, section), name),
                      Without(settings::IniSectionEntries(file, section), name)),
          "the section's other entries stay, in their order");
    for (std::string_view other : kSections) {
        if (!settings::SameIniName(other, section)) {
            Check(SameEntries(settings::IniSectionEntries(changed, other), settings::IniSectionEntries(file, other)),
                  "other sections stay");
        }
    }
    return 0;
}

// Fuzzes the portable settings file's text and the stored texts' cut, and
// aborts when a change of one value disturbs anything else or does not read
// back. "Anything else" is the whole text outside the program's own lines:
// the file is split into lines here once more, the plain way (CR LF, LF and
// a lone CR each end one), and every line but the one written, with its own
// line break, must come back byte for byte, comments, blank lines and lines
// without '=' included. The same holds for a UTF-16LE file, unit for unit.
//
// Input: the first byte picks the value name (bits 0 and 1) and the section
// (bits 2 and 3) from small lists that include names differing only in case,
// and bit 4 makes the file UTF-16LE (its byte order mark, then the bytes that
// follow as they are); the bytes up to the first NUL are the value, the rest
// is the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/gbk_text.h"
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

// ---- the text outside the program's own lines -----------------------------

template <typename Char>
struct PlainLine {
    std::basic_string<Char> content;
    std::basic_string<Char> lineBreak;
    bool operator==(const PlainLine&) const = default;
};

template <typename Char>
std::vector<PlainLine<Char>> PlainLines(std::basic_string_view<Char> text) {
    std::vector<PlainLine<Char>> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n')) {
            ++end;
        }
        std::size_t next = end;
        if (next < text.size()) {
            next += text[next] == Char('\r') && next + 1 < text.size() && text[next + 1] == Char('\n') ? 2 : 1;
        }
        lines.push_back({std::basic_string<Char>(text.substr(at, end - at)),
                         std::basic_string<Char>(text.substr(end, next - end))});
        at = next;
    }
    return lines;
}

template <typename Char>
bool IsBlank(Char c) {
    return c == Char(' ') || c == Char('\t');
}

template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename Char>
bool SameAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    const auto lower = [](Char c) { return c >= Char('A') && c <= Char('Z') ? Char(c - Char('A') + Char('a')) : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// "name=value" as the rules write it: quoted when the value's ends would
// otherwise read differently.
template <typename Char>
std::basic_string<Char> PlainValueLine(std::basic_string_view<Char> name, std::basic_string_view<Char> value) {
    const auto quote = [](Char c) { return c == Char('"') || c == Char('\''); };
    const bool quoted = (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) ||
                        (value.size() >= 2 && quote(value.front()) && value.back() == value.front());
    std::basic_string<Char> line(name);
    line += Char('=');
    if (quoted) {
        line += Char('"');
    }
    line += value;
    if (quoted) {
        line += Char('"');
    }
    return line;
}

template <typename Char>
bool IsLineBreak(const std::basic_string<Char>& text) {
    return text == std::basic_string<Char>{Char('\r'), Char('\n')} || text == std::basic_string<Char>{Char('\n')} ||
           text == std::basic_string<Char>{Char('\r')};
}

template <typename Char>
std::basic_string_view<Char> ByteOrderMark();
template <>
std::basic_string_view<char> ByteOrderMark() {
    return "\xEF\xBB\xBF";
}
template <>
std::basic_string_view<char16_t> ByteOrderMark() {
    return u"\xFEFF";
}

// changed is before with one line replaced, or one line (and its section's
// header) added; nothing else differs, each line keeping its line break. A
// last line without a break may gain one before what is added.
template <typename Char>
void CheckOnlyItsLine(std::basic_string_view<Char> before, std::basic_string_view<Char> changed,
                      std::basic_string_view<Char> section, std::basic_string_view<Char> name,
                      std::basic_string_view<Char> value) {
    if (before == changed) {
        return;
    }
    // A byte order mark is no part of the first line.
    const std::basic_string_view<Char> mark = ByteOrderMark<Char>();
    if (before.substr(0, mark.size()) == mark) {
        Check(changed.substr(0, mark.size()) == mark, "a byte order mark lost");
        before.remove_prefix(mark.size());
        changed.remove_prefix(mark.size());
    }
    const std::vector<PlainLine<Char>> a = PlainLines(before);
    const std::vector<PlainLine<Char>> b = PlainLines(changed);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const std::vector<PlainLine<Char>> gone(a.begin() + static_cast<std::ptrdiff_t>(head),
                                            a.end() - static_cast<std::ptrdiff_t>(tail));
    std::vector<PlainLine<Char>> added(b.begin() + static_cast<std::ptrdiff_t>(head),
                                       b.end() - static_cast<std::ptrdiff_t>(tail));
    const std::basic_string<Char> line = PlainValueLine(name, value);

    if (gone.size() == 1 && added.size() == 1 && added[0].content == line) {
        // The name's own line, replaced in place with its line break.
        Check(added[0].lineBreak == gone[0].lineBreak, "a replaced line lost its own line break");
        const std::basic_string_view<Char> text = Trimmed<Char>(gone[0].content);
        const std::size_t equals = text.find(Char('='));
        Check(!text.empty() && text.front() != Char(';') && equals != std::basic_string_view<Char>::npos &&
                  SameAscii(Trimmed(text.substr(0, equals)), name),
              "a line replaced that is not the name's");
        return;
    }
    Check(gone.size() <= 1, "lines outside the program's own changed");
    if (gone.size() == 1) {
        // The file's last line, which had no break, gets one before the new line.
        Check(tail == 0 && head + 1 == a.size() && gone[0].lineBreak.empty() && !added.empty() &&
                  added[0].content == gone[0].content && IsLineBreak(added[0].lineBreak),
              "a line outside the program's own changed");
        added.erase(added.begin());
    }
    Check(!added.empty() && added.size() <= 2 && added.back().content == line,
          "the value's line is not what was added");
    for (const PlainLine<Char>& l : added) {
        Check(IsLineBreak(l.lineBreak) && l.lineBreak == added.back().lineBreak, "an added line without a line break");
    }
    if (added.size() == 2) {
        std::basic_string<Char> header(1, Char('['));
        header += section;
        header += Char(']');
        Check(added[0].content == header && tail == 0, "a section added other than at the end");
    }
}

// A stand-in for code page 936 that follows where every unit goes: a GBK
// character (a lead byte and a trail byte from 0x40) is one unit, its two
// bytes; any other byte a unit of its own. The same both ways for every text
// written.
class GbkUnits : public settings::IniTextCodec {
public:
    std::u16string Widen(std::string_view bytes) const override {
        std::u16string units;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            const auto trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (AfxIsGbkLeadByte(lead) && trail >= 0x40 && trail != 0x7F && trail != 0xFF) {
                units += static_cast<char16_t>(lead << 8 | trail);
                ++i;
            } else {
                units += static_cast<char16_t>(lead);
            }
        }
        return units;
    }
    std::string Narrow(std::u16string_view units) const override {
        std::string bytes;
        for (const char16_t u : units) {
            if (u >= 0x100) {
                bytes += static_cast<char>(u >> 8);
            }
            bytes += static_cast<char>(u & 0xFF);
        }
        return bytes;
    }
};

std::u16string Units(std::string_view utf16le) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(utf16le[i]) |
                                       static_cast<unsigned char>(utf16le[i + 1]) << 8);
    }
    return units;
}

void CheckUtf16(std::string_view fileBody, std::string_view section, std::string_view name, std::string_view value,
                std::string_view expected) {
    const GbkUnits codec;
    const std::string file = "\xFF\xFE" + std::string(fileBody);
    const std::string changed = settings::WithIniFileValue(file, section, name, value, codec);
    Check(changed.substr(0, 2) == "\xFF\xFE", "a UTF-16 file that lost its byte order mark");
    Check(changed.size() % 2 == file.size() % 2 && (file.size() % 2 == 0 || changed.back() == file.back()),
          "a UTF-16 file's odd last byte not kept");
    const std::optional<std::string> read = settings::FindIniFileValue(changed, section, name, codec);
    Check(read && *read == expected, "a UTF-16 value that does not read back as written");
    const std::u16string before16 = Units(std::string_view(file).substr(2));
    const std::u16string after16 = Units(std::string_view(changed).substr(2));
    CheckOnlyItsLine<char16_t>(before16, after16, codec.Widen(section), codec.Widen(name), codec.Widen(expected));
    Check(settings::WithIniFileValue(changed, section, name, value, codec) == changed,
          "writing the same value again changes the UTF-16 file");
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
    const std::string_view expected = value.substr(0, value.find_first_of("\r\n"));

    CheckCut(value);
    CheckCut(file);
    if ((data[0] & 0x10) != 0) {
        CheckUtf16(file, section, name, value, expected);
        return 0;
    }

    const std::string changed = settings::WithIniValue(file, section, name, value);
    const std::optional<std::string> read = settings::FindIniValue(changed, section, name);
    Check(read && *read == expected, "the value reads back as written, up to a line break");
    Check(settings::WithIniValue(changed, section, name, value) == changed,
          "writing the same value again changes nothing");
    Check(changed == file || settings::FindIniValue(file, section, name) != expected,
          "a value that already read back rewritten");
    CheckOnlyItsLine<char>(file, changed, section, name, expected);
    if (settings::IniFileEncoding(file) == settings::IniEncoding::Bytes) {
        const GbkUnits codec;
        Check(settings::WithIniFileValue(file, section, name, value, codec) == changed,
              "the file functions change a GBK file otherwise than the text functions");
    }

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

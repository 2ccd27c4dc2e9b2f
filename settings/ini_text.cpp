#include "settings/ini_text.h"

#include <algorithm>

#include "base/gbk_text.h"

namespace settings {
namespace {

// The text functions over either kind of unit: a GBK (or UTF-8) byte or a
// UTF-16 unit. Every character they look for is ASCII, the same value in both.
template <typename Char>
using View = std::basic_string_view<Char>;
template <typename Char>
using Text = std::basic_string<Char>;

template <typename Char>
constexpr Char Ascii(char c) {
    return static_cast<Char>(c);
}

template <typename Char>
Text<Char> AsciiText(std::string_view ascii) {
    Text<Char> text;
    for (const char c : ascii) {
        text += Ascii<Char>(c);
    }
    return text;
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";
constexpr std::string_view kNewLine = "\r\n";

// What a file's text starts with before its first line, and whether a GBK
// lead byte takes the byte after it: in a file of bytes (GBK, or UTF-8 after
// its byte order mark, which is read as it always was), not in UTF-16.
struct Start {
    std::size_t skip;
    bool gbk;
};

Start TextStart(View<char> file) {
    return {file.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark ? kUtf8ByteOrderMark.size() : 0, true};
}

Start TextStart(View<char16_t> file) { return {!file.empty() && file.front() == u'\xFEFF' ? 1u : 0u, false}; }

// One line of the file: content is [begin, end), its line break [end, next).
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// Lines end at "\r\n", "\n" or a lone "\r", as the profile functions read them.
template <typename Char>
std::vector<Line> SplitLines(View<Char> file) {
    std::vector<Line> lines;
    std::size_t pos = TextStart(file).skip;
    while (pos < file.size()) {
        std::size_t end = pos;
        while (end < file.size() && file[end] != Ascii<Char>('\r') && file[end] != Ascii<Char>('\n')) {
            ++end;
        }
        std::size_t next = end;
        if (next < file.size()) {
            const bool crlf =
                file[next] == Ascii<Char>('\r') && next + 1 < file.size() && file[next + 1] == Ascii<Char>('\n');
            next += crlf ? 2 : 1;
        }
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
}

template <typename Char>
View<Char> Content(View<Char> file, const Line& line) {
    return file.substr(line.begin, line.end - line.begin);
}

template <typename Char>
View<Char> BreakOf(View<Char> file, const Line& line) {
    return file.substr(line.end, line.next - line.end);
}

// The line break of the nearest line up to `index` that has one; "\r\n" in a
// file without any.
template <typename Char>
Text<Char> LastBreak(View<Char> file, const std::vector<Line>& lines, std::size_t index) {
    for (std::size_t i = index + 1; i-- > 0;) {
        if (lines[i].next > lines[i].end) {
            return Text<Char>(BreakOf(file, lines[i]));
        }
    }
    return AsciiText<Char>(kNewLine);
}

// Blanks, quotes, '[', '=', ';' and line breaks are below 0x40, so none of
// them is ever the trail byte of a GBK character: the tests below never split
// one. Only ']' (0x5D) can be a trail byte.
template <typename Char>
bool IsBlank(Char c) {
    return c == Ascii<Char>(' ') || c == Ascii<Char>('\t');
}

template <typename Char>
bool IsQuote(Char c) {
    return c == Ascii<Char>('"') || c == Ascii<Char>('\'');
}

template <typename Char>
View<Char> Trimmed(View<Char> text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename Char>
bool SameName(View<Char> a, View<Char> b) {
    const auto lower = [](Char c) {
        return c >= Ascii<Char>('A') && c <= Ascii<Char>('Z')
                   ? static_cast<Char>(c - Ascii<Char>('A') + Ascii<Char>('a'))
                   : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](Char x, Char y) { return lower(x) == lower(y); });
}

// The name of a "[section]" line, up to its first ']' that is a character of
// its own; nothing for other lines.
template <typename Char>
std::optional<View<Char>> SectionName(View<Char> content, bool gbk) {
    const View<Char> text = Trimmed(content);
    if (text.empty() || text.front() != Ascii<Char>('[')) {
        return std::nullopt;
    }
    std::size_t i = 1;
    while (i < text.size() && text[i] != Ascii<Char>(']')) {
        const bool lead = gbk && AfxIsGbkLeadByte(static_cast<unsigned char>(text[i] & 0xFF));
        i += lead && i + 1 < text.size() ? std::size_t{2} : std::size_t{1};
    }
    return Trimmed(text.substr(1, (i < text.size() ? i : text.size()) - 1));
}

template <typename Char>
struct ValueLine {
    View<Char> name;
    View<Char> value;
};

template <typename Char>
std::optional<ValueLine<Char>> ParseValueLine(View<Char> content) {
    const View<Char> text = Trimmed(content);
    if (text.empty() || text.front() == Ascii<Char>(';')) {
        return std::nullopt;
    }
    const std::size_t equals = text.find(Ascii<Char>('='));
    if (equals == View<Char>::npos) {
        return std::nullopt;
    }
    View<Char> value = Trimmed(text.substr(equals + 1));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return ValueLine<Char>{Trimmed(text.substr(0, equals)), value};
}

// Calls visit(line, content) for each line after the header of the first
// section named section, up to the next section, until visit returns false.
// Returns the index of the section's header line, or nothing when there is
// no such section.
template <typename Char, typename Visit>
std::optional<std::size_t> VisitSection(View<Char> file, const std::vector<Line>& lines, View<Char> section,
                                        Visit visit) {
    const bool gbk = TextStart(file).gbk;
    std::optional<std::size_t> header;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const View<Char> content = Content(file, lines[i]);
        const std::optional<View<Char>> name = SectionName(content, gbk);
        if (!header) {
            if (name && SameName(*name, section)) {
                header = i;
            }
            continue;
        }
        if (name || !visit(i, content)) {
            break;
        }
    }
    return header;
}

// The part of a value a line can hold: up to its first line break.
template <typename Char>
View<Char> LinePart(View<Char> value) {
    const Char breaks[] = {Ascii<Char>('\r'), Ascii<Char>('\n'), Char{}};
    return value.substr(0, value.find_first_of(breaks));
}

// The value as a line writes it: quoted when its ends would otherwise be read
// differently.
template <typename Char>
Text<Char> EncodedValue(View<Char> value) {
    const bool blankEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quotedLook = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    if (blankEnd || quotedLook) {
        return Ascii<Char>('"') + Text<Char>(value) + Ascii<Char>('"');
    }
    return Text<Char>(value);
}

template <typename Char>
std::optional<Text<Char>> Find(View<Char> file, View<Char> section, View<Char> name) {
    std::optional<Text<Char>> found;
    VisitSection(file, SplitLines(file), section, [&](std::size_t, View<Char> content) {
        const std::optional<ValueLine<Char>> line = ParseValueLine(content);
        if (line && SameName(line->name, name)) {
            found = Text<Char>(line->value);
            return false;
        }
        return true;
    });
    return found;
}

template <typename Char>
std::vector<std::pair<Text<Char>, Text<Char>>> Entries(View<Char> file, View<Char> section) {
    std::vector<std::pair<Text<Char>, Text<Char>>> entries;
    VisitSection(file, SplitLines(file), section, [&](std::size_t, View<Char> content) {
        const std::optional<ValueLine<Char>> line = ParseValueLine(content);
        if (line && std::none_of(entries.begin(), entries.end(),
                                 [&](const auto& entry) { return SameName(View<Char>(entry.first), line->name); })) {
            entries.emplace_back(line->name, line->value);
        }
        return true;
    });
    return entries;
}

template <typename Char>
Text<Char> With(View<Char> file, View<Char> section, View<Char> name, View<Char> value) {
    value = LinePart(value);
    if (Find(file, section, name) == Text<Char>(value)) {
        return Text<Char>(file);
    }
    const Text<Char> newLine = Text<Char>(name) + Ascii<Char>('=') + EncodedValue(value);
    const std::vector<Line> lines = SplitLines(file);

    std::optional<std::size_t> replace;
    std::size_t last = 0;  // the section's last line that is not blank
    const std::optional<std::size_t> header =
        VisitSection(file, lines, section, [&](std::size_t i, View<Char> content) {
            const std::optional<ValueLine<Char>> line = ParseValueLine(content);
            if (line && SameName(line->name, name)) {
                replace = i;
                return false;
            }
            if (!Trimmed(content).empty()) {
                last = i;
            }
            return true;
        });

    Text<Char> result(file);
    if (replace) {
        const Line& line = lines[*replace];
        return result.replace(line.begin, line.end - line.begin, newLine);
    }
    if (header) {
        const std::size_t at = last > *header ? last : *header;
        const Line& after = lines[at];
        if (after.next > after.end) {
            return result.insert(after.next, newLine + Text<Char>(BreakOf(file, after)));
        }
        const Text<Char> lineBreak = LastBreak(file, lines, at);  // the file's last line, without a break
        return result + lineBreak + newLine + lineBreak;
    }
    const Text<Char> headerLine = Ascii<Char>('[') + Text<Char>(section) + Ascii<Char>(']');
    if (lines.empty()) {
        const Text<Char> lineBreak = AsciiText<Char>(kNewLine);
        return result + headerLine + lineBreak + newLine + lineBreak;
    }
    const Line& end = lines.back();
    const Text<Char> lineBreak = LastBreak(file, lines, lines.size() - 1);
    return result + (end.next > end.end ? Text<Char>() : lineBreak) + headerLine + lineBreak + newLine + lineBreak;
}

// A UTF-16LE file's units after its byte order mark, and an odd last byte.
struct Utf16File {
    std::u16string units;
    std::string_view tail;
};

Utf16File ReadUtf16(std::string_view file) {
    Utf16File out;
    const std::string_view body = file.substr(kUtf16ByteOrderMark.size());
    out.units.reserve(body.size() / 2);
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
        out.units += static_cast<char16_t>(static_cast<unsigned char>(body[i]) |
                                           static_cast<unsigned>(static_cast<unsigned char>(body[i + 1])) << 8);
    }
    out.tail = body.substr(body.size() - body.size() % 2);
    return out;
}

std::string WriteUtf16(std::u16string_view units, std::string_view tail) {
    std::string file(kUtf16ByteOrderMark);
    file.reserve(file.size() + 2 * units.size() + tail.size());
    for (const char16_t unit : units) {
        file += static_cast<char>(unit & 0xFF);
        file += static_cast<char>(unit >> 8);
    }
    return file + std::string(tail);
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) { return SameName(a, b); }
bool SameIniName(std::u16string_view a, std::u16string_view b) { return SameName(a, b); }

std::optional<std::string> FindIniValue(std::string_view file, std::string_view section, std::string_view name) {
    return Find(file, section, name);
}

std::optional<std::u16string> FindIniValue(std::u16string_view file, std::u16string_view section,
                                           std::u16string_view name) {
    return Find(file, section, name);
}

std::vector<IniEntry> IniSectionEntries(std::string_view file, std::string_view section) {
    std::vector<IniEntry> entries;
    for (auto& [name, value] : Entries(file, section)) {
        entries.push_back({std::move(name), std::move(value)});
    }
    return entries;
}

std::string WithIniValue(std::string_view file, std::string_view section, std::string_view name,
                         std::string_view value) {
    return With(file, section, name, value);
}

std::u16string WithIniValue(std::u16string_view file, std::u16string_view section, std::u16string_view name,
                            std::u16string_view value) {
    return With(file, section, name, value);
}

IniEncoding IniFileEncoding(std::string_view file) {
    return file.substr(0, kUtf16ByteOrderMark.size()) == kUtf16ByteOrderMark ? IniEncoding::Utf16Le
                                                                             : IniEncoding::Bytes;
}

std::optional<std::string> FindIniFileValue(std::string_view file, std::string_view section, std::string_view name,
                                            const IniTextCodec& codec) {
    if (IniFileEncoding(file) == IniEncoding::Bytes) {
        return FindIniValue(file, section, name);
    }
    const std::optional<std::u16string> value =
        FindIniValue(ReadUtf16(file).units, codec.Widen(section), codec.Widen(name));
    return value ? std::optional(codec.Narrow(*value)) : std::nullopt;
}

std::vector<IniEntry> IniFileSectionEntries(std::string_view file, std::string_view section,
                                            const IniTextCodec& codec) {
    if (IniFileEncoding(file) == IniEncoding::Bytes) {
        return IniSectionEntries(file, section);
    }
    std::vector<IniEntry> entries;
    for (const auto& [name, value] : Entries<char16_t>(ReadUtf16(file).units, codec.Widen(section))) {
        entries.push_back({codec.Narrow(name), codec.Narrow(value)});
    }
    return entries;
}

std::string WithIniFileValue(std::string_view file, std::string_view section, std::string_view name,
                             std::string_view value, const IniTextCodec& codec) {
    if (IniFileEncoding(file) == IniEncoding::Bytes) {
        return WithIniValue(file, section, name, value);
    }
    const Utf16File text = ReadUtf16(file);
    const std::u16string changed =
        WithIniValue(text.units, codec.Widen(section), codec.Widen(name), codec.Widen(value));
    return changed == text.units ? std::string(file) : WriteUtf16(changed, text.tail);
}

std::string NewIniFileSuffix(std::uint32_t processId) { return "." + std::to_string(processId) + ".tmp"; }

std::optional<std::uint32_t> NewIniFileProcess(std::string_view name, std::string_view fileName) {
    constexpr std::string_view kSuffix = ".tmp";
    constexpr std::size_t kMaxDigits = 10;  // 4294967295
    if (name.size() <= fileName.size() + 1 + kSuffix.size() ||
        !SameIniName(name.substr(0, fileName.size()), fileName) || name[fileName.size()] != '.' ||
        !SameIniName(name.substr(name.size() - kSuffix.size()), kSuffix)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(fileName.size() + 1, name.size() - fileName.size() - 1 - kSuffix.size());
    if (digits.size() > kMaxDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    for (const char c : digits) {
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (id > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(id);
}

}  // namespace settings

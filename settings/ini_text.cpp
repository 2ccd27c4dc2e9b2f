#include "settings/ini_text.h"

#include <cstddef>

#include "framework/gbk_text.h"

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNewLine = "\r\n";

// One line of the file: content is [begin, end), its line break [end, next).
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

std::vector<Line> SplitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = file.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    while (pos < file.size()) {
        const std::size_t feed = file.find('\n', pos);
        const std::size_t next = feed == std::string_view::npos ? file.size() : feed + 1;
        std::size_t end = feed == std::string_view::npos ? file.size() : feed;
        if (end > pos && file[end - 1] == '\r') {
            --end;
        }
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
}

// Blanks, quotes, '[', '=', ';' and line breaks are below 0x40, so none of
// them is ever the trail byte of a GBK character: the byte-wise tests below
// never split one. Only ']' (0x5D) can be a trail byte.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The name of a "[section]" line, up to its first ']' that is a character of
// its own; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view content) {
    const std::string_view text = Trimmed(content);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    std::size_t i = 1;
    while (i < text.size() && text[i] != ']') {
        i += AfxIsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? std::size_t{2}
                                                                                          : std::size_t{1};
    }
    return Trimmed(text.substr(1, (i < text.size() ? i : text.size()) - 1));
}

struct ValueLine {
    std::string_view name;
    std::string_view value;
};

std::optional<ValueLine> ParseValueLine(std::string_view content) {
    const std::string_view text = Trimmed(content);
    if (text.empty() || text.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = Trimmed(text.substr(equals + 1));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return ValueLine{Trimmed(text.substr(0, equals)), value};
}

// Calls visit(line, valueLine) for each value line of the first section named
// section, until visit returns false. Returns the index of the section's
// header line, or nothing when there is no such section.
template <typename Visit>
std::optional<std::size_t> VisitSection(std::string_view file, const std::vector<Line>& lines, std::string_view section,
                                        Visit visit) {
    std::optional<std::size_t> header;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view content = file.substr(lines[i].begin, lines[i].end - lines[i].begin);
        const std::optional<std::string_view> name = SectionName(content);
        if (!header) {
            if (name && SameIniName(*name, section)) {
                header = i;
            }
            continue;
        }
        if (name) {
            break;
        }
        if (!visit(i, content)) {
            break;
        }
    }
    return header;
}

// The value as a line writes it: up to its first line break, quoted when its
// ends would otherwise be read differently.
std::string EncodedValue(std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    const bool blankEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quotedLook = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    if (blankEnd || quotedLook) {
        return '"' + std::string(value) + '"';
    }
    return std::string(value);
}

// What ends the file's last line before a line is added after it: nothing
// when it has its break, "\n" after a lone "\r" (which would otherwise
// become part of the line), "\r\n" otherwise.
std::string_view EndOfLastLine(std::string_view file) {
    if (file.empty() || file.back() == '\n') {
        return {};
    }
    return file.back() == '\r' ? kNewLine.substr(1) : kNewLine;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindIniValue(std::string_view file, std::string_view section, std::string_view name) {
    std::optional<std::string> found;
    VisitSection(file, SplitLines(file), section, [&](std::size_t, std::string_view content) {
        const std::optional<ValueLine> line = ParseValueLine(content);
        if (line && SameIniName(line->name, name)) {
            found = std::string(line->value);
            return false;
        }
        return true;
    });
    return found;
}

std::vector<IniEntry> IniSectionEntries(std::string_view file, std::string_view section) {
    std::vector<IniEntry> entries;
    VisitSection(file, SplitLines(file), section, [&](std::size_t, std::string_view content) {
        const std::optional<ValueLine> line = ParseValueLine(content);
        if (!line) {
            return true;
        }
        for (const IniEntry& entry : entries) {
            if (SameIniName(entry.name, line->name)) {
                return true;
            }
        }
        entries.push_back({std::string(line->name), std::string(line->value)});
        return true;
    });
    return entries;
}

std::string WithIniValue(std::string_view file, std::string_view section, std::string_view name,
                         std::string_view value) {
    const std::string newLine = std::string(name) + "=" + EncodedValue(value);
    const std::vector<Line> lines = SplitLines(file);

    std::optional<std::size_t> replace;
    std::size_t last = 0;  // the section's last line that is not blank
    const std::optional<std::size_t> header =
        VisitSection(file, lines, section, [&](std::size_t i, std::string_view content) {
            const std::optional<ValueLine> line = ParseValueLine(content);
            if (line && SameIniName(line->name, name)) {
                replace = i;
                return false;
            }
            if (!Trimmed(content).empty()) {
                last = i;
            }
            return true;
        });

    std::string result(file);
    if (replace) {
        const Line& line = lines[*replace];
        return result.replace(line.begin, line.end - line.begin, newLine);
    }
    if (header) {
        const Line& after = lines[last > *header ? last : *header];
        if (file[after.next - 1] != '\n') {  // the file's last line, without a break
            return result + std::string(EndOfLastLine(file)) + newLine + std::string(kNewLine);
        }
        const std::string_view lineBreak = file.substr(after.end, after.next - after.end);
        return result.insert(after.next, newLine + std::string(lineBreak));
    }
    return result + std::string(EndOfLastLine(file)) + "[" + std::string(section) + "]" + std::string(kNewLine) +
           newLine + std::string(kNewLine);
}

}  // namespace settings

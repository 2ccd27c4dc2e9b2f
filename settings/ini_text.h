// The text of an INI file: "[section]" lines, each followed by "name=value"
// lines. Read as Windows' profile functions read such a file, so that a file
// edited by hand means what its editor expects, but over the file's bytes:
// the texts are GBK whatever the system's code page, and the file is never
// converted. Platform-free.
//
// Reading: names and sections compare without regard to ASCII case; blanks
// around a name, a value and a section name do not count; a value enclosed in
// a pair of the same quote characters (" or ') loses them; lines starting with
// ';' and lines without '=' hold no value; only the first section of a name,
// and in it the first line of a name, count. Lines end at "\n" or "\r\n"; a
// UTF-8 byte order mark at the start is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// Whether two names, or two section names, are the same one: ASCII letters
// compare without regard to case, every other byte as it is.
bool SameIniName(std::string_view a, std::string_view b);

struct IniEntry {
    std::string name;
    std::string value;
};

// The value of name in section, or nothing when the file has no such line.
std::optional<std::string> FindIniValue(std::string_view file, std::string_view section, std::string_view name);

// Every value of the section in file order, one entry for each name (its first line).
std::vector<IniEntry> IniSectionEntries(std::string_view file, std::string_view section);

// The file with name set to value in section, every other byte as it was: the
// name's first line in the section is replaced, or a line is added after the
// section's last line that is not blank, or the section is added at the end.
// A line cannot hold a line break, so the value ends before its first "\r" or
// "\n"; a value that would lose blanks or quotes at its ends is written
// inside quotes, so that it reads back unchanged. New lines end in "\r\n",
// or in "\n" where the line before them does.
std::string WithIniValue(std::string_view file, std::string_view section, std::string_view name,
                         std::string_view value);

}  // namespace settings

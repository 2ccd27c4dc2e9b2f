// The text of an INI file: "[section]" lines, each followed by "name=value"
// lines. Read as Windows' profile functions read such a file, so that a file
// edited by hand means what its editor expects, but over the file's bytes:
// the texts are GBK whatever the system's code page, and nothing the program
// does not own is ever converted or rewritten. Platform-free.
//
// Reading: names and sections compare without regard to ASCII case; blanks
// around a name, a value and a section name do not count; a value enclosed in
// a pair of the same quote characters (" or ') loses them; lines starting with
// ';' and lines without '=' hold no value; only the first section of a name,
// and in it the first line of a name, count. A line ends at "\r\n", at "\n"
// and at a lone "\r"; a byte order mark at the start is skipped.
//
// The text functions come twice: over bytes (GBK, or UTF-8 after its byte
// order mark) and over UTF-16 units. The file functions below them take the
// file's bytes as they are and pick the encoding from its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The largest settings file the store reads, in bytes. A file this large is
// not one it wrote; a change that would make it larger is not written.
inline constexpr std::size_t kMaxIniFileSize = std::size_t{1} << 20;

// Whether two names, or two section names, are the same one: ASCII letters
// compare without regard to case, everything else as it is.
bool SameIniName(std::string_view a, std::string_view b);
bool SameIniName(std::u16string_view a, std::u16string_view b);

struct IniEntry {
    std::string name;
    std::string value;
};

// The value of name in section, or nothing when the file has no such line.
std::optional<std::string> FindIniValue(std::string_view file, std::string_view section, std::string_view name);
std::optional<std::u16string> FindIniValue(std::u16string_view file, std::u16string_view section,
                                           std::u16string_view name);

// Every value of the section in file order, one entry for each name (its first line).
std::vector<IniEntry> IniSectionEntries(std::string_view file, std::string_view section);

// The file with name set to value in section, every other byte as it was,
// each line's own line break included: the name's first line in the section
// is replaced (unless it already reads as value), or a line is added after
// the section's last line that is not blank, or the section is added at the
// end. A line cannot hold a line break, so the value ends before its first
// "\r" or "\n"; a value that would lose blanks or quotes at its ends is
// written inside quotes, so that it reads back unchanged. A new line ends in
// the line break of the line before it; a last line without one gets the
// file's last line break, or "\r\n" in a file without any.
std::string WithIniValue(std::string_view file, std::string_view section, std::string_view name,
                         std::string_view value);
std::u16string WithIniValue(std::u16string_view file, std::u16string_view section, std::u16string_view name,
                            std::u16string_view value);

// ---- the file as a whole --------------------------------------------------

enum class IniEncoding {
    Bytes,    // GBK, or UTF-8 after its byte order mark: read and written as bytes
    Utf16Le,  // after the byte order mark FF FE, as Notepad saves "Unicode"
};

IniEncoding IniFileEncoding(std::string_view file);

// How the store's GBK texts become UTF-16 for a UTF-16 file and back: the
// code page 936 conversion of the platform (the registry's own on Windows).
class IniTextCodec {
public:
    virtual ~IniTextCodec() = default;
    virtual std::u16string Widen(std::string_view gbk) const = 0;
    virtual std::string Narrow(std::u16string_view utf16) const = 0;
};

// The text functions over a file's bytes in its own encoding; names and
// values are the store's GBK texts. What a UTF-16 file holds beyond its
// units (an odd last byte) stays as it is.
std::optional<std::string> FindIniFileValue(std::string_view file, std::string_view section, std::string_view name,
                                            const IniTextCodec& codec);
std::vector<IniEntry> IniFileSectionEntries(std::string_view file, std::string_view section, const IniTextCodec& codec);
std::string WithIniFileValue(std::string_view file, std::string_view section, std::string_view name,
                             std::string_view value, const IniTextCodec& codec);

// ---- the new files beside it ----------------------------------------------

// What follows the file's name in the name of the file a write puts the new
// text in before it takes the file's place: loancalc.ini.<process id>.tmp.
std::string NewIniFileSuffix(std::uint32_t processId);

// The process whose new file this is, when name is one of fileName's new
// files: a write that never finished (the program was killed) leaves it.
std::optional<std::uint32_t> NewIniFileProcess(std::string_view name, std::string_view fileName);

}  // namespace settings

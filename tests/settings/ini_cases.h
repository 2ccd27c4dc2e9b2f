// The portable settings file's cases, one table for two runs: the settings
// file's text functions natively, and the calculator itself under Wine with
// the file beside it. Each case is a file as a user or an editor may leave
// it, the one input the user then changes, and the file as the program leaves
// it: every byte that is not one of the program's own lines stays.
//
// GBK texts are written as escapes and UTF-16 texts as u"" literals, so that
// a case means the same bytes in both builds.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace initest {

// The file's lines, each ending in lineBreak (the last one too, unless not).
inline std::string Lines(std::initializer_list<std::string_view> lines, std::string_view lineBreak,
                         bool lastBreak = true) {
    std::string file;
    std::size_t i = 0;
    for (const std::string_view line : lines) {
        file += line;
        if (++i < lines.size() || lastBreak) {
            file += lineBreak;
        }
    }
    return file;
}

// A UTF-16LE file with its byte order mark, as Notepad saves "Unicode".
inline std::string Utf16File(std::u16string_view text) {
    std::string file = "\xFF\xFE";
    for (const char16_t unit : text) {
        file += static_cast<char>(unit & 0xFF);
        file += static_cast<char>(unit >> 8);
    }
    return file;
}

// The text with its first `from` replaced by `to`.
template <typename Char>
std::basic_string<Char> Replaced(std::basic_string<Char> text, std::basic_string_view<Char> from,
                                 std::basic_string_view<Char> to) {
    return text.replace(text.find(from), from.size(), to);
}
inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return Replaced<char>(std::move(text), from, to);
}
inline std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    return Replaced<char16_t>(std::move(text), from, to);
}

// The section with the worked example's eight inputs, as the calculator stores them.
constexpr std::string_view kHeader = "[Brackwell]";
constexpr std::string_view kPrice = "d_jiage=5000";
constexpr std::string_view kArea = "d_mianji=100";
constexpr std::string_view kBasementPrice = "d_jiage_dixiashi=0";
constexpr std::string_view kBasementArea = "d_mianji_dixiashi=0";
constexpr std::string_view kFinanced = "bDixiashiDaikuan=0";
constexpr std::string_view kDown = "d_shoufu=30";
constexpr std::string_view kRate = "d_lilv=6";
constexpr std::string_view kTerm = "d_nianxian=20";

inline std::string Eight(std::string_view lineBreak) {
    return Lines({kHeader, kPrice, kArea, kBasementPrice, kBasementArea, kFinanced, kDown, kRate, kTerm}, lineBreak);
}

inline std::u16string Eight16(std::u16string_view lineBreak) {
    std::u16string file;
    for (const char16_t* line :
         {u"[Brackwell]", u"d_jiage=5000", u"d_mianji=100", u"d_jiage_dixiashi=0", u"d_mianji_dixiashi=0",
          u"bDixiashiDaikuan=0", u"d_shoufu=30", u"d_lilv=6", u"d_nianxian=20"}) {
        file += line;
        file += lineBreak;
    }
    return file;
}

// The largest file the program reads; a write that would make the file
// larger is not made.
constexpr std::size_t kLimit = std::size_t{1} << 20;

// A comment line that brings the file to size bytes.
inline std::string PaddedTo(std::string file, std::size_t size, std::string_view lineBreak = "\r\n") {
    const std::size_t room = size - file.size() - lineBreak.size();
    return file + ";" + std::string(room - 1, 'x') + std::string(lineBreak);
}
inline std::string PaddedTo16(std::u16string text, std::size_t size) {
    const std::size_t units = (size - 2) / 2 - text.size() - 2;  // the byte order mark, the comment's "\r\n"
    return Utf16File(text + u";" + std::u16string(units - 1, u'x') + u"\r\n");
}

// GBK bytes: "五千元", "一百".
inline const std::string kWuqianyuan = "\xCE\xE5\xC7\xA7\xD4\xAA";
inline const std::string kYibai = "\xD2\xBB\xB0\xD9";

// A leftover file beside loancalc.ini before the start. kRunning stands for
// the name of a new file of a copy of the program that is still running.
inline const std::string kRunning = "loancalc.ini.<running>.tmp";
struct Leftover {
    std::string name;
    bool removed;  // at the next start
};

enum class Lock {
    None,
    ReadOnly,  // the file is read-only from the start: the registry, as on a CD, without a word
    Held,      // another program holds the file open while the input changes: the write cannot finish
};

struct IniCase {
    const char* what;
    std::string before;                                      // the file's bytes
    std::vector<std::pair<const char*, std::string>> shown;  // inputs as the calculator opens with them
    const char* name;                                        // the input the user changes
    std::string typed;                                       // its new text
    std::string after;                                       // the file as the program leaves it
    bool reported = false;  // the program says once that it gave up the file; the values are in the registry
    Lock lock = Lock::None;
    std::vector<Leftover> leftovers = {};
};

// clang-format off
inline std::vector<IniCase> IniCases() {
    const std::string crlf = Eight("\r\n");
    return {
        // Line endings: CR LF, LF and a lone CR each end a line, and each line keeps its own.
        {"CR LF, after the shipped comment",
         "; portable\r\n" + crlf, {{"d_lilv", "6"}}, "d_lilv", "4.9",
         "; portable\r\n" + Replaced(crlf, kRate, "d_lilv=4.9")},
        {"LF only",
         Eight("\n"), {{"d_jiage", "5000"}, {"d_nianxian", "20"}}, "d_lilv", "4.9", Replaced(Eight("\n"), kRate, "d_lilv=4.9")},
        {"a lone CR only, as old Mac editors save",
         Eight("\r"), {{"d_jiage", "5000"}, {"d_lilv", "6"}, {"d_nianxian", "20"}}, "d_lilv", "4.9",
         Replaced(Eight("\r"), kRate, "d_lilv=4.9")},
        {"a lone CR between two values of a LF file",
         Lines({kHeader, kPrice, "d_mianji=100\rd_jiage_dixiashi=3000", "d_mianji_dixiashi=20", kFinanced, kDown, kRate, kTerm}, "\n"),
         {{"d_mianji", "100"}, {"d_jiage_dixiashi", "3000"}, {"d_mianji_dixiashi", "20"}}, "d_mianji", "120",
         Lines({kHeader, kPrice, "d_mianji=120\rd_jiage_dixiashi=3000", "d_mianji_dixiashi=20", kFinanced, kDown, kRate, kTerm}, "\n")},
        {"comments, blank lines, lines without '=', blanks and quotes, another section",
         "; top\r\n\r\n[Other]\nd_jiage=1\r" + Lines({kHeader, "  not a value", "\t", " D_JIAGE = \"5000\" \t", kArea, kBasementPrice,
                                                     kBasementArea, kFinanced, kDown, "d_lilv='6'", kTerm, ";end"}, "\r\n", false),
         {{"d_jiage", "5000"}, {"d_lilv", "6"}}, "d_lilv", " 4.9",
         "; top\r\n\r\n[Other]\nd_jiage=1\r" + Lines({kHeader, "  not a value", "\t", " D_JIAGE = \"5000\" \t", kArea, kBasementPrice,
                                                     kBasementArea, kFinanced, kDown, "d_lilv=\" 4.9\"", kTerm, ";end"}, "\r\n", false)},
        {"a new value goes after the section's last value, with that line's ending",
         Lines({kHeader, kPrice, kArea, kBasementPrice, kBasementArea, kFinanced, kDown, kTerm, "", "[Other]", "x=1"}, "\r"),
         {{"d_lilv", "@Error@"}}, "d_lilv", "4.9",
         Lines({kHeader, kPrice, kArea, kBasementPrice, kBasementArea, kFinanced, kDown, kTerm, "d_lilv=4.9", "", "[Other]", "x=1"}, "\r")},
        {"a last line without its break gets the file's own",
         Lines({kHeader, kPrice, kArea, kBasementPrice, kBasementArea, kFinanced, kDown, kTerm}, "\n", false),
         {{"d_nianxian", "20"}}, "d_lilv", "4.9",
         Lines({kHeader, kPrice, kArea, kBasementPrice, kBasementArea, kFinanced, kDown, kTerm, "d_lilv=4.9"}, "\n")},
        {"no section yet",
         "; only a comment\r", {{"d_jiage", "@Error@"}}, "d_jiage", "5000",
         Lines({"; only a comment", "[Brackwell]", "d_jiage=5000", "d_mianji=@Error@", "d_jiage_dixiashi=@Error@",
                "d_mianji_dixiashi=@Error@", "bDixiashiDaikuan=0", "d_shoufu=@Error@", "d_lilv=@Error@", "d_nianxian=@Error@"}, "\r")},
        // Encodings: GBK, UTF-8 after its byte order mark, UTF-16LE after its own.
        {"GBK",
         Replaced(crlf, kRate, "d_lilv=" + kYibai), {{"d_lilv", kYibai}}, "d_jiage", kWuqianyuan,
         Replaced(Replaced(crlf, kRate, "d_lilv=" + kYibai), kPrice, "d_jiage=" + kWuqianyuan)},
        {"UTF-8 with its byte order mark",
         "\xEF\xBB\xBF" + crlf, {{"d_jiage", "5000"}}, "d_lilv", "4.9", "\xEF\xBB\xBF" + Replaced(crlf, kRate, "d_lilv=4.9")},
        {"UTF-16LE, as Notepad saves Unicode",
         Utf16File(u"; 便携设置\r\n" + Replaced(Eight16(u"\r\n"), u"d_lilv=6", u"d_lilv=五千元")),
         {{"d_jiage", "5000"}, {"d_lilv", kWuqianyuan}}, "d_mianji", kYibai,
         Utf16File(u"; 便携设置\r\n" + Replaced(Replaced(Eight16(u"\r\n"), u"d_lilv=6", u"d_lilv=五千元"),
                                                u"d_mianji=100", u"d_mianji=一百"))},
        {"UTF-16LE with characters GBK cannot hold, LF endings, a value added",
         Utf16File(u"\U0001F600 \u00E9\u20AC\n[Brackwell]\nd_jiage=5000\n"), {{"d_jiage", "5000"}, {"d_mianji", "@Error@"}},
         "d_jiage", "6000",
         Utf16File(u"\U0001F600 \u00E9\u20AC\n[Brackwell]\nd_jiage=6000\nd_mianji=@Error@\nd_jiage_dixiashi=@Error@\n"
                   u"d_mianji_dixiashi=@Error@\nbDixiashiDaikuan=0\nd_shoufu=@Error@\nd_lilv=@Error@\nd_nianxian=@Error@\n")},
        {"UTF-16LE with an odd byte at its end",
         Utf16File(Eight16(u"\r\n")) + "\x01", {{"d_lilv", "6"}}, "d_lilv", "4",
         Utf16File(Replaced(Eight16(u"\r\n"), u"d_lilv=6", u"d_lilv=4")) + "\x01"},
        // Sizes: up to 1 MiB the file is read and written; no write makes it
        // larger, and a file the program cannot use is reported once.
        {"exactly 1 MiB",
         PaddedTo(crlf, kLimit), {{"d_lilv", "6"}}, "d_lilv", "4", PaddedTo(Replaced(crlf, kRate, "d_lilv=4"), kLimit)},
        {"1 MiB, and a keystroke that would grow it",
         PaddedTo(crlf, kLimit), {{"d_lilv", "6"}}, "d_lilv", "4.9", PaddedTo(crlf, kLimit), true},
        {"UTF-16LE at 1 MiB, and a keystroke that would grow it",
         PaddedTo16(Eight16(u"\r\n"), kLimit), {{"d_lilv", "6"}}, "d_lilv", "4.9", PaddedTo16(Eight16(u"\r\n"), kLimit), true},
        {"larger than 1 MiB from the start",
         PaddedTo(crlf, kLimit + 1), {{"d_jiage", "@Error@"}}, "d_lilv", "4.9", PaddedTo(crlf, kLimit + 1), true},
        // A write that cannot finish leaves the old file as it was.
        {"held open by another program while the input changes",
         crlf, {{"d_lilv", "6"}}, "d_lilv", "4.9", crlf, true, Lock::Held},
        {"read-only: the registry from the start, as documented, without a word",
         crlf, {{"d_lilv", "@Error@"}}, "d_lilv", "4.9", crlf, false, Lock::ReadOnly},
        // Leftovers: the program's own new files of copies that have ended go at the next start.
        {"new files left by a copy that was killed",
         crlf, {{"d_lilv", "6"}}, "d_lilv", "4.9", Replaced(crlf, kRate, "d_lilv=4.9"), false, Lock::None,
         {{"loancalc.ini.4000000001.tmp", true}, {"loancalc.ini.8.tmp", true}, {kRunning, false},
          {"loancalc.ini.tmp", false}, {"loancalc.ini..tmp", false}, {"loancalc.ini.12a.tmp", false},
          {"loancalc.ini.5.tmp.bak", false}, {"other.ini.5.tmp", false}, {"loancalc.ini.99999999999.tmp", false}}},
    };
}
// clang-format on

}  // namespace initest

/*
 * Turns a plan record into JSON text and back. Reading takes two passes: a SAX handler builds the
 * document, holding nesting, event count and repeated names to their bounds, then a reader checks
 * its fields one by one and fills the record. Writing applies matching checks while it builds an
 * ordered document. Both directions share the tables of field names and words below, so one entry
 * serves reading and writing. Fields the tables do not know travel in the record as JSON texts and
 * are written again after the known ones. The first problem ends either direction with a message
 * naming its place.
 */
#include "core/plan_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gbk_utf8.h"

namespace loan {
namespace {

// Read into sorted objects (a member is found in log time, however many a
// file holds); written in the documented order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The fields of version 1, by object.
struct TextField {
    const char* name;
    Input input;
};
// One loop in ReadCalculator and one in WriteCalculator run over this table, and its order is the
// order in the written file. A new row needs its name in kCalculatorFields as well: otherwise
// reading also keeps the field as unknown, and writing the record again stops in Kept because the
// name is already there.
constexpr std::array<TextField, 7> kCalculatorTexts{{
    {"housePrice", Input::HousePrice},
    {"houseArea", Input::HouseArea},
    {"basementPrice", Input::BasementPrice},
    {"basementArea", Input::BasementArea},
    {"downPayment", Input::DownPayment},
    {"rate", Input::Rate},
    {"term", Input::Term},
}};
constexpr const char* kBasementFinanced = "basementFinanced";
constexpr const char* kMethod = "method";

// The member pointer lets the same loop body read or write whichever text of ScenarioTexts the row
// names.
struct ScenarioText {
    const char* name;
    std::string ScenarioTexts::*field;
};
// The name in the file can differ from the member: spreadBp is held in `spread`,
// firstRepricingMonth in `reprice`. Renaming a member leaves files readable, renaming a string
// here does not.
constexpr std::array<ScenarioText, 5> kScenarioTexts{{
    {"fundAmount", &ScenarioTexts::fundAmount},
    {"fundRate", &ScenarioTexts::fundRate},
    {"lpr", &ScenarioTexts::lpr},
    {"spreadBp", &ScenarioTexts::spread},
    {"firstRepricingMonth", &ScenarioTexts::reprice},
}};

// These lists serve Keep alone, which takes what is not in them for unknown. They do not make a
// field required; the reading calls do that.
constexpr std::initializer_list<const char*> kFileFields = {"format", "version",    "name",
                                                            "note",   "calculator", "scenario"};
constexpr std::initializer_list<const char*> kCalculatorFields = {
    "housePrice",  "houseArea", "basementPrice", "basementArea", "basementFinanced",
    "downPayment", "rate",      "term",          "method"};
constexpr std::initializer_list<const char*> kScenarioFields = {
    "fundAmount",       "fundRate", "lprPriced",    "lpr",         "spreadBp",   "firstRepricingMonth",
    "firstPaymentDate", "loanDate", "repricingDay", "prepayments", "rateChanges"};
// month and date are both listed although an entry holds just one of them, so neither is mistaken
// for an unknown field.
constexpr std::initializer_list<const char*> kPrepaymentFields = {"month",        "date",   "amount",
                                                                  "wholeBalance", "follow", "part"};
constexpr std::initializer_list<const char*> kRateChangeFields = {"month", "date", "rate", "part"};

// Compares the characters, not the pointers, since `name` is a std::string. Case counts: "Rate" is
// not "rate" and would be kept as unknown.
bool IsKnown(std::initializer_list<const char*> fields, const std::string& name) {
    return std::any_of(fields.begin(), fields.end(), [&](const char* field) { return name == field; });
}

// The words of the fields that take one.
template <typename Value>
struct Word {
    const char* word;
    Value value;
};
// The first entry of a word table is also what WordOf falls back to, so reordering a table changes
// that fallback.
constexpr std::array<Word<RepaymentMethod>, 2> kMethods{
    {{"installment", RepaymentMethod::EqualInstallment}, {"principal", RepaymentMethod::EqualPrincipal}}};
constexpr std::array<Word<RepricingDay>, 3> kRepricingDays{{{"month", RepricingDay::ByMonth},
                                                            {"january1", RepricingDay::January1},
                                                            {"anniversary", RepricingDay::Anniversary}}};
constexpr std::array<Word<PrepaymentFollow>, 2> kFollows{
    {{"shorten", PrepaymentFollow::ShortenTerm}, {"lower", PrepaymentFollow::LowerPayment}}};
constexpr std::array<Word<LoanPart>, 2> kParts{{{"commercial", LoanPart::Commercial}, {"fund", LoanPart::Fund}}};

// A value outside the table gives the first word, so the result is never null and is a word that
// Choice accepts when the file is read.
template <typename Value, std::size_t N>
const char* WordOf(const std::array<Word<Value>, N>& words, Value value) {
    for (const Word<Value>& w : words) {
        if (w.value == value) {
            return w.word;
        }
    }
    return words[0].word;
}

// Joins the words for a message: two give "commercial 或 fund", three give "month、january1 或
// anniversary". The test for i == 0 comes first so that the list does not begin with a separator.
template <typename Value, std::size_t N>
std::string WordList(const std::array<Word<Value>, N>& words) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        list += i == 0 ? "" : i + 1 == N ? " 或 " : "、";
        list += words[i].word;
    }
    return list;
}

// A field's name as a message shows it: as it is when it is a plain name, in
// quotes with escapes (ASCII, one line) otherwise, its first characters only.
std::string FieldName(const std::string& name) {
    constexpr std::size_t kShown = 32;
    // Here kShown counts bytes, which equal characters for the ASCII names that can pass. An empty
    // name is not plain and is shown as a pair of quotes, so that a message does not point at
    // nothing.
    const bool plain = !name.empty() && name.size() <= kShown && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (plain) {
        return name;
    }
    // Each round steps over one lead byte and its continuation bytes (10xxxxxx), so the cut falls
    // between characters. A name of 40 three-byte characters is cut at byte 96, after 32 of them;
    // a cut inside a character would leave broken UTF-8 for dump.
    std::size_t cut = 0;
    for (std::size_t characters = 0; cut < name.size() && characters < kShown; ++characters) {
        ++cut;
        while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            ++cut;
        }
    }
    // Names come from the file, whose texts the reader checked for UTF-8.
    const std::string shown = Json(name.substr(0, cut)).dump(-1, ' ', true, Json::error_handler_t::replace);
    return cut < name.size() ? shown + "..." : shown;
}

// The empty path stands for the file itself, so a top-level field is shown without a leading dot:
// "name", but "calculator.rate".
std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? FieldName(name) : path + "." + FieldName(name);
}
// The index counts from 0, so the first prepayment is "scenario.prepayments[0]".
std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// What is wrong with a field of the file: "方案文件的 calculator.rate 不是文本", or
// with the file itself for the empty path ("方案文件超出范围").
std::string InFile(const std::string& path, const std::string& what) {
    return path.empty() ? "方案文件" + what : "方案文件的 " + path + " " + what;
}
// The same of a record being written: "方案的 name 含有空字符".
std::string InPlan(const std::string& path, const std::string& what) { return "方案的 " + path + " " + what; }

// Gives "" for no fault, which ProgramTextProblem's callers read as success, so a new fault needs
// its own case with a text.
std::string TextFaultText(const TextConversion& conversion) {
    switch (conversion.fault) {
        case TextFault::None:
            break;
        case TextFault::NotUtf8:
            return "不是 UTF-8 文本";
        case TextFault::NotGbk:
            return "不是 GBK 文本";
        case TextFault::NoGbkCode:
            return "含有 GBK 中没有的字符 " + CharacterName(conversion.character);
    }
    return "";
}

// What is wrong with a text of the program as a field's text, or "".
std::string ProgramTextProblem(std::string_view text, std::size_t maxBytes, std::string* utf8) {
    if (text.find('\0') != std::string_view::npos) {
        return "含有空字符";
    }
    TextConversion conversion = Utf8FromProgramText(text);
    if (conversion.fault != TextFault::None) {
        return TextFaultText(conversion);
    }
    // The bound applies to the UTF-8 bytes after conversion, the same measure RecordReader::Text
    // takes of the file. Measuring the program's text would let through GBK texts that grow on
    // conversion, mostly from two to three bytes a character, and could not be read back.
    if (conversion.text.size() > maxBytes) {
        return "太长 (最多 " + std::to_string(maxBytes) + " 字节)";
    }
    *utf8 = std::move(conversion.text);
    return "";
}

// ---------------------------------------------------------------------------
// Reading, first the JSON: a SAX handler that builds the document within the
// bounds, each value knowing its place for the message.

// Line and column (in characters) of a byte of the file, both from 1.
std::string PlaceText(std::string_view bytes, std::size_t at) {
    // A position past the end counts as the end, which is how the place where an unfinished file
    // breaks off is shown.
    at = std::min(at, bytes.size());
    const std::string_view before = bytes.substr(0, at);
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto column = std::count_if(before.begin() + static_cast<std::ptrdiff_t>(lineStart), before.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }) +
                        1;
    return "第 " + std::to_string(line) + " 行第 " + std::to_string(column) + " 列";
}

// Where the UTF-8 sequence that the byte at `at` broke began: the reader
// notices a sequence is wrong at the byte that does not fit it.
std::size_t SequenceStart(std::string_view bytes, std::size_t at) {
    // A UTF-8 sequence has at most four bytes, so its lead byte is at most three back. An ASCII
    // byte on the way ends the search, as no sequence runs across it.
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[at - back]);
        if (byte < 0x80) {
            break;
        }
        if (byte >= 0xC0) {
            // The lead byte tells the length, and the byte at `at` belongs to the sequence only if
            // it falls within it. With 0xE4 at 10 and a wrong byte at 11, 1 < 3 gives 10; with a
            // complete three-byte character at 10 to 12 and a wrong byte at 13, 3 < 3 fails and 13
            // itself is the place.
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return back < length ? at - back : at;
        }
    }
    return at;
}

// Receives the parser's events in file order; a handler that returns false stops the parse. Open
// containers form a stack of pointers into m_root, so the object must stay where it is while
// parsing. Values go straight to their place in the tree, through Put.
class DocumentBuilder {
public:
    // Keeps a view, not a copy, to work out lines and columns for messages, so the bytes must
    // outlive the builder.
    explicit DocumentBuilder(std::string_view bytes) : m_bytes(bytes) {}

    // Complete only after sax_parse returned true; after a failure it holds what was read up to
    // then.
    Json& Document() { return m_root; }
    const std::string& Error() const { return m_error; }

    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t, const std::string& text) {
        // The number read again by the core's own reading, correctly rounded
        // in both builds whatever the C library's strtod does.
        const double value = ParseNumber(text);
        // Checked before Put, while NextPath still names the place this number is meant for.
        if (!std::isfinite(value)) {
            return Fail(InFile(NextPath(), "超出范围"));
        }
        return Put(Json(value)) != nullptr;
    }
    bool string(std::string& value) { return Put(Json(std::move(value))) != nullptr; }
    // JSON text has no binary values, so the parser does not call this for a plan file; the SAX
    // interface requires it all the same.
    bool binary(Json::binary_t&) { return Fail("方案文件不是 JSON 文本"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        const Container& top = m_open.back();
        // The parser passes on repeated names without complaint, and emplace in Put would silently
        // keep the first value and drop the second. Refusing here makes the repetition visible.
        if (top.value->contains(name)) {
            return Fail(InFile(Join(top.path, name), "出现了不止一次"));
        }
        m_key = std::move(name);
        m_expectKey = false;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // The parser's position counts the bytes read, including the one it stumbled on, so the
        // index of that byte is one less.
        const std::size_t at = position > 0 ? position - 1 : 0;
        const std::string what = e.what();
        // 406 is the library's id for a number too large for a double, such as 1e999. The parser
        // reports it here instead of calling number_float, so both ways give the same message.
        if (e.id == 406) {
            return Fail(InFile(NextPath(), "超出范围"));
        }
        // Syntax errors share one id, so the wording of the library's message tells broken text
        // from broken structure. A library update that rewords it would send these cases to the
        // general message at the end; check this when updating.
        if (what.find("UTF-8") != std::string::npos || what.find("surrogate") != std::string::npos) {
            // When a field's name is the broken text, m_key does not hold it yet and NextPath
            // would name the wrong field, so the message names the object around it.
            const std::string path = m_open.empty() ? "" : m_expectKey ? m_open.back().path : NextPath();
            std::string message =
                InFile(path, "不是有效的 UTF-8 文本 (" + PlaceText(m_bytes, SequenceStart(m_bytes, at)) + ")");
            // The whole file, not just the broken spot, must convert from GBK without fault before
            // the hint is added.
            if (Utf8FromGbk(m_bytes).fault == TextFault::None) {
                message += "; 文件像是以 GBK 保存的, 方案文件应为 UTF-8";
            }
            return Fail(message);
        }
        // Both conditions count: the parser has to have run out of bytes, and to say so. A wrong
        // last character alone gets the general message with its place.
        if (position >= m_bytes.size() && what.find("end of input") != std::string::npos) {
            return Fail("方案文件不完整 (在" + PlaceText(m_bytes, m_bytes.size()) + "中断)");
        }
        return Fail("方案文件在" + PlaceText(m_bytes, at) + "不是正确的 JSON");
    }

private:
    // `value` points into the tree under m_root and owns nothing; `path` is the container's place
    // as messages show it, empty for the outermost.
    struct Container {
        Json* value;
        std::string path;
    };

    // The first message stays, whatever is reported later. The false it returns lets a handler
    // report and stop the parse in one statement.
    bool Fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
        return false;
    }

    // The place of the value that comes next.
    std::string NextPath() const {
        if (m_open.empty()) {
            return "";
        }
        const Container& top = m_open.back();
        // In a list the next value's index is the current size: with two entries in, the third is
        // "[2]". That holds only until Put has added it.
        return top.value->is_object() ? Join(top.path, m_key) : Item(top.path, top.value->size());
    }

    // Puts a value at the next place; null when a bound stops it.
    Json* Put(Json&& value) {
        // No open container means the document's outermost value. A bare number or text is
        // accepted here too; RecordReader::Read then refuses what is not an object.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Container& top = m_open.back();
        if (top.value->is_object()) {
            // After a value the object's next text is a name again. If the value is itself a
            // container, Open sets the flag anew right after.
            m_expectKey = true;
            return &top.value->emplace(std::move(m_key), std::move(value)).first.value();
        }
        // The events' lists: scenario.prepayments and scenario.rateChanges.
        if (m_open.size() == 3 && (top.path == "scenario.prepayments" || top.path == "scenario.rateChanges") &&
            ++m_events > kMaxPlanEvents) {
            // Three open containers are the file, scenario and the list, so an entry is counted
            // once and the values inside it are not. Both lists share m_events, and the entry past
            // the bound stops the parse before its content is read.
            Fail("方案文件的提前还款和利率调整多于 " + std::to_string(kMaxPlanEvents) + " 笔");
            return nullptr;
        }
        // Growing the list may move its entries in memory. That breaks no pointer in m_open, since
        // the list being added to is the innermost open container and none of its entries is open.
        top.value->push_back(std::move(value));
        return &top.value->back();
    }

    bool Open(Json&& container) {
        // Tested before adding: with kMaxPlanFileDepth containers open, one more is refused. This
        // also bounds how deep an unknown field may nest.
        if (m_open.size() >= static_cast<std::size_t>(kMaxPlanFileDepth)) {
            return Fail("方案文件嵌套太深 (超过 " + std::to_string(kMaxPlanFileDepth) + " 层)");
        }
        // Must be taken before Put, which moves m_key into the object or lengthens the list;
        // afterwards NextPath would give the place of the value that follows.
        std::string path = NextPath();
        Json* placed = Put(std::move(container));
        if (placed == nullptr) {
            return false;
        }
        m_open.push_back({placed, std::move(path)});
        m_expectKey = placed->is_object();
        return true;
    }

    // The container was placed in its parent when it opened, so closing only takes it off the
    // stack and restores whether the parent expects a name.
    bool Close() {
        m_open.pop_back();
        m_expectKey = !m_open.empty() && m_open.back().value->is_object();
        return true;
    }

    std::string_view m_bytes;
    Json m_root;
    // Outermost first; the last one receives the next value.
    std::vector<Container> m_open;
    // The name read last, waiting for its value; Put moves it away.
    std::string m_key;
    // True while the innermost open container is an object whose next text is a name. Only
    // parse_error reads it.
    bool m_expectKey = false;
    std::size_t m_events = 0;
    std::string m_error;
};

// Then the record: every field of the document checked, with its place.
class RecordReader {
public:
    const std::string& Error() const { return m_error; }

    // Fills the record as it goes, so after false it may be partly set and must not be used. The
    // format and version are checked before the rest, so a file of another kind or version is
    // reported as such and not as lacking some field.
    bool Read(const Json& file, PlanRecord& record) {
        if (!file.is_object()) {
            return Fail("方案文件不是 JSON 对象");
        }
        const auto format = file.find("format");
        if (format == file.end() || !format->is_string() || format->get_ref<const std::string&>() != kPlanFileFormat) {
            return Fail("这不是房贷计算器的方案文件 (format 应为 \"" + std::string(kPlanFileFormat) + "\")");
        }
        int version = 0;
        // The range is wide on purpose: a version other than the supported one passes here and
        // gets the message below, which names both versions.
        if (!Integer(file, "", "version", 0, INT32_MAX, version)) {
            return false;
        }
        if (version != kPlanFileVersion) {
            return Fail("方案文件的版本 " + std::to_string(version) + " 不受支持 (本程序读取版本 " +
                        std::to_string(kPlanFileVersion) + ")");
        }
        if (!Text(file, "", "name", kMaxPlanTextBytes, record.name) ||
            !Text(file, "", "note", kMaxPlanNoteBytes, record.note)) {
            return false;
        }
        const Json* calculator = Object(file, "", "calculator");
        if (!calculator || !ReadCalculator(*calculator, record.calculator)) {
            return false;
        }
        const Json* scenario = Object(file, "", "scenario");
        if (!scenario || !ReadScenario(*scenario, record)) {
            return false;
        }
        // Unknown fields are gathered per object, so that writing can return them to the object
        // they came from.
        Keep(file, kFileFields, record.kept.file);
        Keep(*calculator, kCalculatorFields, record.kept.calculator);
        Keep(*scenario, kScenarioFields, record.kept.scenario);
        return true;
    }

private:
    // Unlike DocumentBuilder::Fail, the latest message wins. readPrepayment relies on it to
    // replace the message of Choice with a fuller one.
    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }
    bool Wrong(const std::string& path, const std::string& what) { return Fail(InFile(path, what)); }

    // Fields are required: a missing one is an error, even where null is an allowed value. The
    // pointer leads into the document and lasts as long as that does.
    const Json* Field(const Json& object, const std::string& path, const char* name) {
        const auto found = object.find(name);
        if (found == object.end()) {
            Fail("方案文件缺少 " + Join(path, name));
            return nullptr;
        }
        return &*found;
    }

    // The field when it is there and of its kind (`is`), otherwise none and why.
    const Json* Typed(const Json& object, const std::string& path, const char* name, bool (Json::*is)() const noexcept,
                      const char* notOfItsKind) {
        const Json* value = Field(object, path, name);
        // When Field found nothing its message stands; the kind is tested only for a value that is
        // there.
        if (value && !(value->*is)()) {
            Wrong(Join(path, name), notOfItsKind);
            return nullptr;
        }
        return value;
    }

    const Json* Object(const Json& object, const std::string& path, const char* name) {
        return Typed(object, path, name, &Json::is_object, "不是对象");
    }

    bool Text(const Json& object, const std::string& path, const char* name, std::size_t maxBytes, std::string& text) {
        const Json* value = Typed(object, path, name, &Json::is_string, "不是文本");
        if (!value) {
            return false;
        }
        const std::string& utf8 = value->get_ref<const std::string&>();
        // Measured in the file's UTF-8 bytes, before the conversion to the program's text.
        if (utf8.size() > maxBytes) {
            return Wrong(Join(path, name), "太长 (最多 " + std::to_string(maxBytes) + " 字节)");
        }
        if (utf8.find('\0') != std::string::npos) {
            return Wrong(Join(path, name), "含有空字符");
        }
        TextConversion conversion = ProgramTextFromUtf8(utf8);
        if (conversion.fault != TextFault::None) {
            return Wrong(Join(path, name), TextFaultText(conversion));
        }
        text = std::move(conversion.text);
        return true;
    }

    bool Bool(const Json& object, const std::string& path, const char* name, bool& flag) {
        const Json* value = Typed(object, path, name, &Json::is_boolean, "不是 true 或 false");
        if (!value) {
            return false;
        }
        flag = value->get<bool>();
        return true;
    }

    // The bounds must fit an int, since the result is narrowed to one after the check. Unsigned
    // values are compared with `most` as unsigned first: 18446744073709551615 fails there, whereas
    // cast to signed it would look like -1. 3.0 is a float in JSON and is refused as not whole.
    bool Integer(const Json& object, const std::string& path, const char* name, std::int64_t least, std::int64_t most,
                 int& number) {
        const Json* value = Typed(object, path, name, &Json::is_number_integer, "不是整数");
        if (!value) {
            return false;
        }
        // A whole number from 0 up is read as unsigned, one below 0 as signed.
        const bool inRange = value->is_number_unsigned()
                                 ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(most) &&
                                       static_cast<std::int64_t>(value->get<std::uint64_t>()) >= least
                                 : value->get<std::int64_t>() >= least && value->get<std::int64_t>() <= most;
        if (!inRange) {
            return Wrong(Join(path, name),
                         "超出范围 (应为 " + std::to_string(least) + " 到 " + std::to_string(most) + ")");
        }
        number = static_cast<int>(value->get<std::int64_t>());
        return true;
    }

    // A number from 0 (an amount, a rate).
    bool Number(const Json& object, const std::string& path, const char* name, double& number) {
        const Json* value = Typed(object, path, name, &Json::is_number, "不是数字");
        if (!value) {
            return false;
        }
        const double read = value->get<double>();
        // Written as a negated comparison so that NaN, for which read >= 0 is false, is refused
        // too.
        if (!(read >= 0) || !std::isfinite(read)) {
            return Wrong(Join(path, name), "超出范围 (应不小于 0)");
        }
        number = read;
        return true;
    }

    template <typename Value, std::size_t N>
    bool Choice(const Json& object, const std::string& path, const char* name, const std::array<Word<Value>, N>& words,
                Value& chosen) {
        // Uses Field instead of Typed, so a number or null gets the same answer as a wrong word:
        // the list of allowed words.
        const Json* value = Field(object, path, name);
        if (!value) {
            return false;
        }
        for (const Word<Value>& w : words) {
            if (value->is_string() && value->get_ref<const std::string&>() == w.word) {
                chosen = w.value;
                return true;
            }
        }
        return Wrong(Join(path, name), "应为 " + WordList(words));
    }

    // Null means no date; leaving the field out is an error. The old value is cleared first, so
    // null cannot leave an earlier date behind.
    bool DateOrNull(const Json& object, const std::string& path, const char* name, std::optional<Date>& date) {
        const Json* value = Field(object, path, name);
        if (!value) {
            return false;
        }
        date.reset();
        return value->is_null() || DateValue(*value, Join(path, name), date);
    }

    bool DateValue(const Json& value, const std::string& path, std::optional<Date>& date) {
        if (!value.is_string()) {
            return Wrong(path, "不是日期文本");
        }
        Date day;
        const DateTextError error = ParseDate(value.get_ref<const std::string&>(), day);
        if (error != DateTextError::None) {
            return Wrong(path, std::string("不是日期: ") + DateTextErrorText(error));
        }
        date = day;
        return true;
    }

    bool ReadCalculator(const Json& object, CalculatorTexts& texts) {
        const std::string path = "calculator";
        for (const TextField& field : kCalculatorTexts) {
            // Read into a local text first, so that a text failing its checks does not reach the
            // calculator's texts.
            std::string text;
            if (!Text(object, path, field.name, kMaxPlanTextBytes, text)) {
                return false;
            }
            SetStoredText(texts, field.input, text);
        }
        return Bool(object, path, kBasementFinanced, texts.basementFinanced) &&
               Choice(object, path, kMethod, kMethods, texts.method);
    }

    // An event's day: its month or its date, one of the two.
    bool Day(const Json& event, const std::string& path, int& month, std::optional<Date>& date) {
        const bool byMonth = event.contains("month");
        const bool byDate = event.contains("date");
        // Equal flags mean both or neither. Just one may be given, since two could contradict each
        // other and nothing here would decide between them.
        if (byMonth == byDate) {
            return Fail(InFile(path, byMonth ? "只能有 month 或 date 之一" : "缺少 month 或 date"));
        }
        // A dated event gets month 0, and one given by month leaves `date` empty.
        // RecordWriter::Day tells the two apart by the date alone.
        month = 0;
        return byDate ? DateValue(*event.find("date"), Join(path, "date"), date)
                      : Integer(event, path, "month", 1, kMaxPlanEventMonth, month);
    }

    template <typename Event, typename ReadFn>
    bool Events(const Json& scenario, const char* name, std::initializer_list<const char*> fields,
                std::vector<Event>& events, std::vector<std::optional<Date>>& dates,
                std::vector<KeptFields::Fields>& kept, ReadFn readEvent) {
        const std::string path = Join("scenario", name);
        const Json* list = Field(scenario, "scenario", name);
        if (!list) {
            return false;
        }
        if (!list->is_array()) {
            return Wrong(path, "不是列表");
        }
        // The three lists grow together, so index i means the same event in `events`, `dates` and
        // `kept`. An entry that fails ends the reading, so no list gets ahead of the others.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string at = Item(path, i);
            if (!entry.is_object()) {
                return Wrong(at, "不是对象");
            }
            Event event;
            std::optional<Date> date;
            KeptFields::Fields unknown;
            if (!Day(entry, at, event.month, date) || !readEvent(entry, at, event)) {
                return false;
            }
            Keep(entry, fields, unknown);
            events.push_back(event);
            dates.push_back(date);
            kept.push_back(std::move(unknown));
        }
        // As a record made in the program has them: no lists where nothing is in them.
        if (std::all_of(dates.begin(), dates.end(), [](const auto& d) { return !d; })) {
            // Cleared only when no event has a date. With one dated event among three, the list
            // keeps three places, two of them empty, so that indexes still match.
            // RecordWriter::Events takes a missing place for no date.
            dates.clear();
        }
        if (std::all_of(kept.begin(), kept.end(), [](const auto& k) { return k.empty(); })) {
            kept.clear();
        }
        return true;
    }

    bool ReadScenario(const Json& object, PlanRecord& record) {
        const std::string path = "scenario";
        ScenarioTexts& s = record.scenario;
        for (const ScenarioText& field : kScenarioTexts) {
            if (!Text(object, path, field.name, kMaxPlanTextBytes, s.*field.field)) {
                return false;
            }
        }
        const auto readPrepayment = [this](const Json& entry, const std::string& at, Prepayment& p) {
            if (!Number(entry, at, "amount", p.amount) || !Bool(entry, at, "wholeBalance", p.wholeBalance) ||
                !Choice(entry, at, "follow", kFollows, p.follow)) {
                return false;
            }
            // No part: the commercial part first, then the fund part.
            const Json* part = Field(entry, at, "part");
            if (part && part->is_null()) {
                p.part.reset();
                return true;
            }
            LoanPart named = LoanPart::Commercial;
            if (!part || !Choice(entry, at, "part", kParts, named)) {
                // A missing part keeps the message Field has set. A wrong one replaces the message
                // of Choice, which lists only the two words, by one that names null as well.
                return part ? Wrong(Join(at, "part"), "应为 null、commercial 或 fund") : false;
            }
            p.part = named;
            return true;
        };
        const auto readRateChange = [this](const Json& entry, const std::string& at, RateChange& c) {
            return Number(entry, at, "rate", c.annualRatePercent) && Choice(entry, at, "part", kParts, c.part);
        };
        // Runs from left to right and stops at the first failure, so with several wrong fields the
        // message is about the earliest in this order.
        return Bool(object, path, "lprPriced", s.lprPriced) &&
               DateOrNull(object, path, "firstPaymentDate", s.dates.firstPayment) &&
               DateOrNull(object, path, "loanDate", s.dates.loanDate) &&
               Choice(object, path, "repricingDay", kRepricingDays, s.dates.repricing) &&
               Events(object, "prepayments", kPrepaymentFields, s.prepayments, s.prepaymentDates,
                      record.kept.prepayments, readPrepayment) &&
               Events(object, "rateChanges", kRateChangeFields, s.rateChanges, s.rateChangeDates,
                      record.kept.rateChanges, readRateChange);
    }

    // The object's fields this version does not know, as JSON texts.
    void Keep(const Json& object, std::initializer_list<const char*> known, KeptFields::Fields& kept) {
        // The document's objects are sorted by name, so unknown fields are kept in alphabetical
        // order and not in the order of the file. A nested value travels whole in its text,
        // whatever is inside it.
        for (const auto& [name, value] : object.items()) {
            if (!IsKnown(known, name)) {
                kept.emplace_back(name, value.dump());
            }
        }
    }

    std::string m_error;
};

// ---------------------------------------------------------------------------
// Writing: every value checked as reading checks it, so that what is written
// reads back.

class RecordWriter {
public:
    const std::string& Error() const { return m_error; }

    // Assignments to an OrderedJson keep their order, so the order of the statements here is the
    // order in the file. After false `file` is incomplete and must be dropped.
    bool Write(const PlanRecord& record, OrderedJson& file) {
        // Both lists count together, as DocumentBuilder::Put counts them; a longer plan would be
        // written but refused on reading.
        const std::size_t events = record.scenario.prepayments.size() + record.scenario.rateChanges.size();
        if (events > kMaxPlanEvents) {
            return Fail("方案的提前还款和利率调整多于 " + std::to_string(kMaxPlanEvents) + " 笔");
        }
        file = OrderedJson::object();
        file["format"] = kPlanFileFormat;
        file["version"] = kPlanFileVersion;
        if (!Text(file, "", "name", record.name, kMaxPlanTextBytes) ||
            !Text(file, "", "note", record.note, kMaxPlanNoteBytes)) {
            return false;
        }
        OrderedJson calculator = OrderedJson::object();
        if (!WriteCalculator(record.calculator, calculator) ||
            !Kept(calculator, "calculator", record.kept.calculator)) {
            return false;
        }
        // Moved in only after Kept has added the unknown fields, since the local object is empty
        // of use afterwards.
        file["calculator"] = std::move(calculator);
        OrderedJson scenario = OrderedJson::object();
        if (!WriteScenario(record, scenario) || !Kept(scenario, "scenario", record.kept.scenario)) {
            return false;
        }
        file["scenario"] = std::move(scenario);
        return Kept(file, "", record.kept.file);
    }

private:
    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    bool Text(OrderedJson& object, const std::string& path, const char* name, const std::string& text,
              std::size_t maxBytes) {
        std::string utf8;
        const std::string problem = ProgramTextProblem(text, maxBytes, &utf8);
        if (!problem.empty()) {
            return Fail(InPlan(Join(path, name), problem));
        }
        // Reached only without a problem, the one case in which ProgramTextProblem sets `utf8`.
        object[name] = std::move(utf8);
        return true;
    }

    bool Number(OrderedJson& object, const std::string& path, const char* name, double value) {
        // Refuses NaN and infinity as well: the library writes them as null, which
        // RecordReader::Number does not accept.
        if (!(value >= 0) || !std::isfinite(value)) {
            return Fail(InPlan(Join(path, name), "不是 0 或以上的数字"));
        }
        object[name] = value;
        return true;
    }

    bool Day(OrderedJson& event, const std::string& path, int month, const std::optional<Date>& date) {
        // A date takes precedence and the month is then neither checked nor written, so the entry
        // has exactly one of the two, as RecordReader::Day demands.
        if (date) {
            if (!IsValidDate(*date)) {
                return Fail(InPlan(Join(path, "date"), "不是有效的日期"));
            }
            event["date"] = DateText(*date);
            return true;
        }
        if (month < 1 || month > kMaxPlanEventMonth) {
            return Fail(InPlan(Join(path, "month"), "超出范围 (应为 1 到 " + std::to_string(kMaxPlanEventMonth) + ")"));
        }
        event["month"] = month;
        return true;
    }

    bool DateOrNull(OrderedJson& object, const std::string& path, const char* name, const std::optional<Date>& date) {
        if (date && !IsValidDate(*date)) {
            return Fail(InPlan(Join(path, name), "不是有效的日期"));
        }
        // Null is written out because the reader requires the field. Both branches name
        // OrderedJson since the conditional needs a common type.
        object[name] = date ? OrderedJson(DateText(*date)) : OrderedJson(nullptr);
        return true;
    }

    bool WriteCalculator(const CalculatorTexts& texts, OrderedJson& object) {
        for (const TextField& field : kCalculatorTexts) {
            if (!Text(object, "calculator", field.name, StoredText(texts, field.input), kMaxPlanTextBytes)) {
                return false;
            }
            // Placed from inside the loop so that basementFinanced follows basementArea directly;
            // after the loop it would come behind the term.
            if (field.input == Input::BasementArea) {
                object[kBasementFinanced] = texts.basementFinanced;
            }
        }
        object[kMethod] = WordOf(kMethods, texts.method);
        return true;
    }

    template <typename Event, typename WriteFn>
    bool Events(OrderedJson& scenario, const char* name, const std::vector<Event>& events,
                const std::vector<std::optional<Date>>& dates, const std::vector<KeptFields::Fields>& kept,
                WriteFn writeEvent) {
        const std::string path = Join("scenario", name);
        OrderedJson list = OrderedJson::array();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = Item(path, i);
            OrderedJson entry = OrderedJson::object();
            // The list of dates may be empty or shorter than the events; a missing place means the
            // event is given by its month.
            const std::optional<Date> date = i < dates.size() ? dates[i] : std::nullopt;
            if (!Day(entry, at, events[i].month, date) || !writeEvent(entry, at, events[i]) ||
                !Kept(entry, at, i < kept.size() ? kept[i] : KeptFields::Fields{})) {
                return false;
            }
            list.push_back(std::move(entry));
        }
        scenario[name] = std::move(list);
        return true;
    }

    bool WriteScenario(const PlanRecord& record, OrderedJson& object) {
        const ScenarioTexts& s = record.scenario;
        const std::string path = "scenario";
        for (const ScenarioText& field : kScenarioTexts) {
            if (!Text(object, path, field.name, s.*field.field, kMaxPlanTextBytes)) {
                return false;
            }
            // The same device as in WriteCalculator: lprPriced comes between fundRate and lpr.
            // Taking the fundRate row out of the table would drop lprPriced from the file, and the
            // reader would refuse it.
            if (field.field == &ScenarioTexts::fundRate) {
                object["lprPriced"] = s.lprPriced;
            }
        }
        if (!DateOrNull(object, path, "firstPaymentDate", s.dates.firstPayment) ||
            !DateOrNull(object, path, "loanDate", s.dates.loanDate)) {
            return false;
        }
        object["repricingDay"] = WordOf(kRepricingDays, s.dates.repricing);
        const auto writePrepayment = [this](OrderedJson& entry, const std::string& at, const Prepayment& p) {
            if (!Number(entry, at, "amount", p.amount)) {
                return false;
            }
            entry["wholeBalance"] = p.wholeBalance;
            entry["follow"] = WordOf(kFollows, p.follow);
            // Null stands for no named part, which readPrepayment turns back into an empty `part`.
            entry["part"] = p.part ? OrderedJson(WordOf(kParts, *p.part)) : OrderedJson(nullptr);
            return true;
        };
        const auto writeRateChange = [this](OrderedJson& entry, const std::string& at, const RateChange& c) {
            if (!Number(entry, at, "rate", c.annualRatePercent)) {
                return false;
            }
            entry["part"] = WordOf(kParts, c.part);
            return true;
        };
        return Events(object, "prepayments", s.prepayments, s.prepaymentDates, record.kept.prepayments,
                      writePrepayment) &&
               Events(object, "rateChanges", s.rateChanges, s.rateChangeDates, record.kept.rateChanges,
                      writeRateChange);
    }

    // The fields kept from a file, after the object's own.
    bool Kept(OrderedJson& object, const std::string& path, const KeptFields::Fields& kept) {
        for (const auto& [name, text] : kept) {
            const std::string at = Join(path, name);
            // Also catches two kept fields of one name, since the first is in the object by the
            // time the second is looked at. Overwriting instead would let a kept text replace a
            // value of the record.
            if (object.contains(name)) {
                return Fail(InPlan(at, "与本版本的字段同名"));
            }
            // With exceptions turned off, a text that does not parse gives a discarded value,
            // which the next test turns into a message.
            OrderedJson value = OrderedJson::parse(text, nullptr, false);
            if (value.is_discarded()) {
                return Fail(InPlan(at, "不是 JSON"));
            }
            object[name] = std::move(value);
        }
        return true;
    }

    std::string m_error;
};

}  // namespace

PlanFileRead ReadPlanFile(std::string_view bytes) {
    PlanFileRead read;
    // Comes before the bytes are looked at, so an oversized file costs no parsing.
    if (bytes.size() > kMaxPlanFileBytes) {
        read.error = "方案文件太大 (超过 " + std::to_string(kMaxPlanFileBytes / 1024) + " KB)";
        return read;
    }
    // These four are the characters JSON counts as blank. Without this test a blank file would be
    // reported as incomplete.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        read.error = "方案文件是空的";
        return read;
    }
    DocumentBuilder builder(bytes);
    // The parser also refuses text after the document's end. The fallback message covers a failure
    // for which the builder recorded none.
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
        read.error = builder.Error().empty() ? "方案文件不是正确的 JSON" : builder.Error();
        return read;
    }
    PlanRecord record;
    RecordReader reader;
    if (!reader.Read(builder.Document(), record)) {
        read.error = reader.Error();
        return read;
    }
    // Reached only when every field has passed; a failed read returns the error without the partly
    // filled record.
    read.record = std::move(record);
    return read;
}

PlanFileWrite WritePlanFile(const PlanRecord& record) {
    PlanFileWrite written;
    OrderedJson file;
    RecordWriter writer;
    if (!writer.Write(record, file)) {
        written.error = writer.Error();
        return written;
    }
    // Indented by two spaces, with a line break at the end. dump throws on text that is not UTF-8,
    // which is why the record's texts are converted and checked before they enter `file`.
    written.bytes = file.dump(2) + "\n";
    return written;
}

}  // namespace loan

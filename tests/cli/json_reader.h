// A small strict JSON reader for checking loancalc's output: objects keep
// their keys in order, so a test can check which keys come and in what order.
#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testjson {

// One struct serves all six kinds: kind says which fields carry data, and the rest keep their
// defaults. The vectors of Value inside Value rely on std::vector accepting an incomplete element
// type, as it does since C++17.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // String: the decoded text; Number: the text as written
    std::vector<Value> items;
    // Object: keys[i] names values[i], in the order written.
    std::vector<std::string> keys;
    std::vector<Value> values;

    // Linear search, so lookups keep the written order intact. A Value that is not an object has
    // no keys and throws here too. The reference points into this Value and lasts only as long as
    // it does.
    const Value& operator[](std::string_view key) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                return values[i];
            }
        }
        throw std::out_of_range("no key " + std::string(key));
    }
    // at() throws std::out_of_range past the end, and for any Value that is not an array, since
    // its items are empty.
    const Value& operator[](std::size_t index) const { return items.at(index); }
    const std::vector<std::string>& Keys() const { return keys; }
};

// Recursive descent with one cursor, m_pos: ReadValue looks at the next character, hands over to
// the matching reader and calls itself for members and items. The first error throws, so no
// half-read Value reaches the caller.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // Throws std::runtime_error unless the whole text is one JSON value
    // (surrounded by white space at most).
    Value ReadDocument() {
        Value value = ReadValue();
        // ReadValue skips only the space before a value. With "1 2" the cursor stands at offset 2
        // after this call, short of the size 3, and the document is refused.
        SkipSpace();
        if (m_pos != m_text.size()) {
            Fail("text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at offset " + std::to_string(m_pos));
    }
    void SkipSpace() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }
    // Advances only on a full match, so callers can try one word after another. Near the end
    // substr returns a shorter view, which compares unequal instead of reading past the text.
    bool Take(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) == word) {
            m_pos += word.size();
            return true;
        }
        return false;
    }
    void Expect(char c) {
        SkipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != c) {
            Fail(std::string("expected ") + c);
        }
        ++m_pos;
    }

    Value ReadValue() {
        SkipSpace();
        if (m_pos >= m_text.size()) {
            Fail("missing value");
        }
        Value v;
        const char c = m_text[m_pos];
        if (c == '{') {
            v.kind = Value::Kind::Object;
            ++m_pos;
            SkipSpace();
            // The empty object needs its own test because the loop below demands a member each
            // time round. That also refuses a trailing comma: in {"a":1,} ReadString meets the
            // brace and fails.
            if (Take("}")) {
                return v;
            }
            do {
                SkipSpace();
                std::string key = ReadString();
                for (const std::string& seen : v.keys) {
                    if (seen == key) {
                        Fail("duplicate key " + key);
                    }
                }
                Expect(':');
                v.keys.push_back(std::move(key));
                v.values.push_back(ReadValue());
                SkipSpace();
            } while (Take(","));
            Expect('}');
        } else if (c == '[') {
            v.kind = Value::Kind::Array;
            ++m_pos;
            SkipSpace();
            if (Take("]")) {
                return v;
            }
            do {
                v.items.push_back(ReadValue());
                SkipSpace();
            } while (Take(","));
            Expect(']');
        } else if (c == '"') {
            v.kind = Value::Kind::String;
            v.text = ReadString();
        } else if (Take("true")) {
            v.kind = Value::Kind::Bool;
            v.boolean = true;
        } else if (Take("false")) {
            v.kind = Value::Kind::Bool;
        } else if (Take("null")) {
            v.kind = Value::Kind::Null;
        } else {
            // Whatever matched nothing above is tried as a number, so a misspelt word such as nul
            // is reported as "bad number".
            v.kind = Value::Kind::Number;
            ReadNumber(v);
        }
        return v;
    }

    // The JSON grammar is checked by hand first, because std::from_chars also accepts forms that
    // JSON forbids, such as "01", "1." and "inf".
    void ReadNumber(Value& v) {
        const std::size_t start = m_pos;
        const auto digits = [this] {
            const std::size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
                ++m_pos;
            }
            return m_pos - from;
        };
        Take("-");
        const std::size_t intStart = m_pos;
        const std::size_t intDigits = digits();
        // A lone 0 passes, so 0.5 is fine; 012 has three digits with a leading zero and fails, as
        // does a minus sign with no digit after it.
        if (intDigits == 0 || (intDigits > 1 && m_text[intStart] == '0')) {
            Fail("bad number");
        }
        if (Take(".") && digits() == 0) {
            Fail("bad fraction");
        }
        if (Take("e") || Take("E")) {
            if (!Take("+")) {
                Take("-");
            }
            if (digits() == 0) {
                Fail("bad exponent");
            }
        }
        // The text is kept beside the double so that tests can compare exact digits: 1750.00 stays
        // "1750.00", while number is just 1750.
        v.text = std::string(m_text.substr(start, m_pos - start));
        const auto result = std::from_chars(v.text.data(), v.text.data() + v.text.size(), v.number);
        if (result.ec != std::errc()) {
            Fail("number out of range");
        }
    }

    std::string ReadString() {
        if (!Take("\"")) {
            Fail("expected a string");
        }
        std::string out;
        while (true) {
            if (m_pos >= m_text.size()) {
                Fail("unterminated string");
            }
            const char c = m_text[m_pos++];
            if (c == '"') {
                return out;
            }
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for
            // control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("raw control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                Fail("unterminated escape");
            }
            const char e = m_text[m_pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    unsigned code = 0;
                    const std::string_view hex = m_text.substr(m_pos, 4);
                    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
                    // from_chars stops at the first character that is not a hex digit, so the end
                    // pointer must show that all four were used.
                    if (hex.size() != 4 || r.ptr != hex.data() + 4) {
                        Fail("bad \\u escape");
                    }
                    m_pos += 4;
                    // Below 0x80 a code is a single byte in UTF-8, which makes the cast to char a
                    // complete encoding.
                    if (code >= 0x80) {
                        Fail("\\u escape beyond ASCII (not produced by loancalc)");
                    }
                    out += static_cast<char>(code);
                    break;
                }
                default:
                    Fail("unknown escape");
            }
        }
    }

    std::string_view m_text;
    // Offset of the next unread byte; it must not exceed m_text.size(), or substr would throw
    // std::out_of_range.
    std::size_t m_pos = 0;
};

// The Value owns its strings, so it stays valid after text is gone.
inline Value Parse(std::string_view text) { return Reader(text).ReadDocument(); }

}  // namespace testjson

// The settings store against the registry of the Wine prefix the tests run in.
#include "settings/reg_store.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kKeyPath = "Software\\Brackwell";
constexpr const char* kNames[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                                  "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};

static_assert(sizeof("房") == 3, "texts must be compiled as GBK");

// A registry key handle closed on every path.
class Key {
public:
    Key() = default;
    ~Key() {
        if (m_h) {
            ::RegCloseKey(m_h);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    LONG Open(REGSAM access) { return ::RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, access, &m_h); }
    HKEY get() const { return m_h; }

private:
    HKEY m_h = nullptr;
};

struct RawValue {
    LONG result = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    std::string bytes;
};

RawValue QueryRaw(const char* name) {
    RawValue raw;
    Key key;
    raw.result = key.Open(KEY_QUERY_VALUE);
    if (raw.result != ERROR_SUCCESS) {
        return raw;
    }
    std::vector<char> buffer(4096);
    DWORD size = DWORD(buffer.size());
    raw.result = ::RegQueryValueExA(key.get(), name, nullptr, &raw.type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (raw.result == ERROR_SUCCESS) {
        raw.bytes.assign(buffer.data(), size);
    }
    return raw;
}

std::wstring QueryWide(const char* name) {
    Key key;
    EXPECT_EQ(key.Open(KEY_QUERY_VALUE), ERROR_SUCCESS);
    std::vector<wchar_t> buffer(4096);
    DWORD size = DWORD(buffer.size() * sizeof(wchar_t));
    std::wstring wname(name, name + strlen(name));
    EXPECT_EQ(
        ::RegQueryValueExW(key.get(), wname.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size),
        ERROR_SUCCESS);
    return std::wstring(buffer.data());
}

std::wstring FromGbk(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int n =
        ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text.c_str(), int(text.size()), wide.data(), int(wide.size()));
    EXPECT_TRUE(text.empty() || n > 0) << "not whole GBK characters";
    wide.resize(n);
    return wide;
}

void SetRaw(const char* name, DWORD type, const std::string& bytes) {
    HKEY h = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExA(h, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(h);
}

// Gives the key a DACL from an SDDL text; null restores full access for everyone.
void SetKeyAccess(const char* sddl) {
    Key key;
    ASSERT_EQ(key.Open(WRITE_DAC), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl ? sddl : "D:(A;;KA;;;WD)", SDDL_REVISION_1,
                                                                       &sd, nullptr));
    EXPECT_EQ(::RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
    ::LocalFree(sd);
}

// Every test starts on an account where the program has never run.
void DeleteStore() {
    {
        Key key;
        if (key.Open(WRITE_DAC) == ERROR_SUCCESS) {
            SetKeyAccess(nullptr);
        }
    }
    const LONG result = ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath);
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) << result;
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKeyPath);
    Key key;
    ASSERT_EQ(key.Open(KEY_QUERY_VALUE), ERROR_FILE_NOT_FOUND);
}

class RegStoreTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteStore(); }
    void TearDown() override { DeleteStore(); }
    CRegStore store;
};

TEST_F(RegStoreTest, FirstRunReadsErrorAndFirstWriteCreatesKeyWithTextValue) {
    for (const char* name : kNames) {
        EXPECT_EQ(store.ReadValue(name), "@Error@") << name;
    }

    store.WriteValue("d_jiage", "5000");

    const RawValue raw = QueryRaw("d_jiage");
    ASSERT_EQ(raw.result, ERROR_SUCCESS);
    EXPECT_EQ(raw.type, DWORD(REG_SZ));
    EXPECT_EQ(raw.bytes, std::string("5000\0", 5));
    EXPECT_EQ(store.ReadValue("d_jiage"), "5000");
    EXPECT_EQ(store.ReadValue("d_mianji"), "@Error@");
}

TEST_F(RegStoreTest, EveryInputKeepsItsOwnText) {
    for (const char* name : kNames) {
        store.WriteValue(name, std::string("v_") + name);
    }
    for (const char* name : kNames) {
        EXPECT_EQ(store.ReadValue(name), std::string("v_") + name);
        EXPECT_EQ(QueryRaw(name).type, DWORD(REG_SZ));
    }
    // The last write wins.
    store.WriteValue("d_lilv", "4.9");
    store.WriteValue("d_lilv", "");
    store.WriteValue("d_lilv", "5.1");
    EXPECT_EQ(store.ReadValue("d_lilv"), "5.1");
}

TEST_F(RegStoreTest, StoresAtMost256BytesAndReadsBackWhatItStored) {
    struct Case {
        size_t written;
        size_t stored;
    };
    constexpr Case kCases[] = {{0, 0}, {1, 1}, {255, 255}, {256, 256}, {257, 256}, {300, 256}, {600, 256}};
    for (const Case& c : kCases) {
        std::string text;
        for (size_t i = 0; i < c.written; ++i) {
            text += char('0' + i % 10);
        }
        store.WriteValue("d_jiage", text);

        const RawValue raw = QueryRaw("d_jiage");
        ASSERT_EQ(raw.result, ERROR_SUCCESS) << c.written;
        EXPECT_EQ(raw.type, DWORD(REG_SZ)) << c.written;
        EXPECT_EQ(raw.bytes, text.substr(0, c.stored) + '\0') << c.written;
        EXPECT_EQ(store.ReadValue("d_jiage"), text.substr(0, c.stored)) << c.written;
    }
}

TEST_F(RegStoreTest, EmptyTextIsStoredAsLoneNulAndReadsBackEmpty) {
    store.WriteValue("d_shoufu", "");
    const RawValue raw = QueryRaw("d_shoufu");
    ASSERT_EQ(raw.result, ERROR_SUCCESS);
    EXPECT_EQ(raw.type, DWORD(REG_SZ));
    EXPECT_EQ(raw.bytes, std::string(1, '\0'));
    EXPECT_EQ(store.ReadValue("d_shoufu"), "");
}

TEST_F(RegStoreTest, CutNeverSplitsDoubleByteCharacter) {
    struct Case {
        std::string text;
        std::string stored;
    };
    const std::string a255(255, 'a'), a254(254, 'a');
    std::string fang128, fang127;
    for (int i = 0; i < 128; ++i) {
        fang128 += "房";
    }
    fang127 = fang128.substr(0, 254);
    const Case kCases[] = {
        {a255 + "房", a255},             // the lead byte would be the 256th byte
        {a254 + "房", a254 + "房"},      // the character ends exactly at the limit
        {a254 + "房款", a254 + "房"},    // the next character starts beyond it
        {fang128, fang128},              // 256 bytes of whole characters
        {fang128 + "贷", fang128},       // one character too many
        {"a" + fang128, "a" + fang127},  // every cut point shifted by one
        {"a" + fang127 + "x", "a" + fang127 + "x"},
    };
    for (const Case& c : kCases) {
        store.WriteValue("d_mianji", c.text);
        const std::string read = store.ReadValue("d_mianji");
        EXPECT_EQ(read.size(), c.stored.size()) << c.text.size();
        EXPECT_EQ(read, c.stored) << c.text.size();
        EXPECT_EQ(QueryWide("d_mianji"), FromGbk(c.stored)) << c.text.size();
    }
}

TEST_F(RegStoreTest, ChineseTextRoundTrips) {
    store.WriteValue("d_jiage", "五千元");
    EXPECT_EQ(store.ReadValue("d_jiage"), "五千元");
    EXPECT_EQ(QueryWide("d_jiage"), L"五千元");
}

TEST_F(RegStoreTest, ErrorTextIsStoredAndReadsBackAsItself) {
    store.WriteValue("d_nianxian", "@Error@");
    const RawValue raw = QueryRaw("d_nianxian");
    ASSERT_EQ(raw.result, ERROR_SUCCESS);
    EXPECT_EQ(raw.type, DWORD(REG_SZ));
    EXPECT_EQ(raw.bytes, std::string("@Error@\0", 8));
    EXPECT_EQ(store.ReadValue("d_nianxian"), "@Error@");
}

TEST_F(RegStoreTest, ValueOfAnotherTypeReadsAsTextAndBecomesTextOnWrite) {
    struct Case {
        DWORD type;
        std::string bytes;
        std::string read;
    };
    const Case kCases[] = {
        {REG_DWORD, std::string("1\0\0\0", 4), "1"},
        {REG_BINARY, "12ab", "12ab"},  // no NUL: the whole data
        {REG_BINARY, std::string("7\0x", 3), "7"},
        {REG_EXPAND_SZ, std::string("30\0", 3), "30"},
    };
    for (const Case& c : kCases) {
        SetRaw("bDixiashiDaikuan", c.type, c.bytes);
        EXPECT_EQ(store.ReadValue("bDixiashiDaikuan"), c.read) << c.type;

        store.WriteValue("bDixiashiDaikuan", "0");
        const RawValue raw = QueryRaw("bDixiashiDaikuan");
        EXPECT_EQ(raw.type, DWORD(REG_SZ)) << c.type;
        EXPECT_EQ(raw.bytes, std::string("0\0", 2)) << c.type;
    }
}

TEST_F(RegStoreTest, ValueTooLongForTheBufferReadsAsError) {
    SetRaw("d_lilv", REG_SZ, std::string(600, 'x') + '\0');
    EXPECT_EQ(store.ReadValue("d_lilv"), "@Error@");
    SetRaw("d_lilv", REG_SZ, std::string(511, 'x') + '\0');
    EXPECT_EQ(store.ReadValue("d_lilv"), std::string(511, 'x'));
}

// With the key restricted by its DACL: reading needs query access only, and a
// write falls back to opening the key for writing alone.
TEST_F(RegStoreTest, WorksWithTheAccessTheAccountIsGranted) {
    store.WriteValue("d_jiage", "5000");

    SetKeyAccess("D:P(A;;KR;;;WD)");
    {
        Key all;
        if (all.Open(KEY_ALL_ACCESS) == ERROR_SUCCESS) {
            GTEST_SKIP() << "this registry does not enforce key access";
        }
    }
    EXPECT_EQ(store.ReadValue("d_jiage"), "5000");
    store.WriteValue("d_jiage", "6000");  // refused, silently
    EXPECT_EQ(store.ReadValue("d_jiage"), "5000");

    SetKeyAccess("D:P(A;;KW;;;WD)(A;;WD;;;WD)");
    EXPECT_EQ(store.ReadValue("d_jiage"), "@Error@");
    store.WriteValue("d_jiage", "7000");
    SetKeyAccess(nullptr);
    EXPECT_EQ(store.ReadValue("d_jiage"), "7000");
}

TEST_F(RegStoreTest, ServesAsTheRecalculationsSettingsWriter) {
    loan::SettingsWriter& writer = store;
    writer.WriteValue("d_shoufu", std::string("30"));
    EXPECT_EQ(store.ReadValue("d_shoufu"), "30");
}

}  // namespace

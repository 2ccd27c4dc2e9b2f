// The settings store against the registry of the Wine prefix the tests run in.
#include "settings/reg_store.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file.h"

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

// The store talks to the registry through the wide functions: what the ANSI
// functions of a code page 936 system (this test's) wrote reads back as it
// was, and what the store writes reads back through them byte for byte.
TEST_F(RegStoreTest, SharesItsValuesWithTheAnsiFunctionsOfCodePage936) {
    ASSERT_EQ(::GetACP(), 936u) << "the settings tests run with the Chinese ANSI code page";
    const std::string kTexts[] = {"5000", "五千元", "１２３", "0.0655", "@Error@", "贷款（公积金）", ""};
    for (const std::string& text : kTexts) {
        SetRaw("d_lilv", REG_SZ, text + '\0');
        EXPECT_EQ(store.ReadValue("d_lilv"), text) << text;

        store.WriteValue("d_shoufu", text);
        const RawValue raw = QueryRaw("d_shoufu");
        EXPECT_EQ(raw.type, DWORD(REG_SZ)) << text;
        EXPECT_EQ(raw.bytes, text + '\0') << text;
        EXPECT_EQ(QueryWide("d_shoufu"), FromGbk(text)) << text;
    }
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
    store.WriteValue("d_mianji", "90");  // refused, and not taken for written
    SetKeyAccess(nullptr);
    store.WriteValue("d_mianji", "90");
    EXPECT_EQ(store.ReadValue("d_mianji"), "90");

    SetKeyAccess("D:P(A;;KW;;;WD)(A;;WD;;;WD)");
    EXPECT_EQ(store.ReadValue("d_jiage"), "@Error@");
    store.WriteValue("d_jiage", "7000");
    SetKeyAccess(nullptr);
    EXPECT_EQ(store.ReadValue("d_jiage"), "7000");
}

// Each recalculation writes all eight values; only a text that differs from
// the one last written reaches the registry. What was put there behind the
// store's back ("9") shows which writes were left out.
TEST_F(RegStoreTest, WritesOnlyTextsThatChangedSinceItsLastWrite) {
    struct Step {
        const char* action;  // "write", "read", "forget", or "outside" (the registry changed behind the store)
        const char* text;
        const char* stored;  // what the registry holds afterwards
    };
    // clang-format off
    constexpr Step kSteps[] = {
        {"write",   "6",   "6"},
        {"outside", "9",   "9"},
        {"write",   "6",   "9"},    // the same text again: left out
        {"write",   "6.5", "6.5"},  // changed: written
        {"outside", "9",   "9"},
        {"read",    "",    "9"},
        {"write",   "6.5", "6.5"},  // a read forgets what was written
        {"outside", "9",   "9"},
        {"forget",  "",    "9"},
        {"write",   "6.5", "6.5"},
    };
    // clang-format on
    for (const Step& step : kSteps) {
        const std::string action = step.action;
        if (action == "write") {
            store.WriteValue("d_lilv", step.text);
        } else if (action == "read") {
            EXPECT_EQ(store.ReadValue("d_lilv"), "9");
        } else if (action == "forget") {
            store.Forget();
        } else {
            SetRaw("d_lilv", REG_SZ, std::string(step.text) + '\0');
        }
        EXPECT_EQ(QueryRaw("d_lilv").bytes, std::string(step.stored) + '\0') << step.action << " " << step.text;
    }
}

TEST_F(RegStoreTest, KeyRemovedWhileRunningComesBackWholeWithTheNextChange) {
    const char* texts[] = {"5000", "100", "0", "0", "0", "30", "6", "20"};
    for (int i = 0; i < 8; ++i) {
        store.WriteValue(kNames[i], texts[i]);
    }
    DeleteStore();

    store.WriteValue("d_lilv", "6");  // unchanged: the key stays away
    EXPECT_EQ(QueryRaw("d_lilv").result, ERROR_FILE_NOT_FOUND);

    store.WriteValue("d_lilv", "6.5");
    texts[6] = "6.5";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(store.ReadValue(kNames[i]), texts[i]) << kNames[i];
    }
}

TEST_F(RegStoreTest, ServesAsTheRecalculationsSettingsWriter) {
    loan::SettingsWriter& writer = store;
    writer.WriteValue("d_shoufu", std::string("30"));
    EXPECT_EQ(store.ReadValue("d_shoufu"), "30");
}

// ---- portable mode: the same values in loancalc.ini -----------------------

std::string ReadBytes(const std::wstring& path) { return AfxReadWholeFile(path.c_str()).value_or("<missing>"); }

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    EXPECT_TRUE(AfxWriteWholeFile(path.c_str(), bytes));
}

bool RegistryKeyExists() {
    Key key;
    return key.Open(KEY_QUERY_VALUE) == ERROR_SUCCESS;
}

// The file as the portable package ships it: a comment and the empty section.
constexpr const char* kShippedFile = "; portable\r\n[Brackwell]\r\n";

// A folder of its own, named in Chinese, as a user may unpack the package to.
class PortableStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteStore();
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"便携房贷计算器-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        m_path = m_folder + L"\\loancalc.ini";
        WriteBytes(m_path, kShippedFile);
    }
    void TearDown() override {
        ::SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_path.c_str());
        ::RemoveDirectoryW(m_folder.c_str());
        DeleteStore();
    }
    std::wstring m_folder;
    std::wstring m_path;
};

TEST_F(PortableStoreTest, KeepsTheInputsInTheFileAndNothingInTheRegistry) {
    {
        CRegStore store(m_path);
        ASSERT_TRUE(store.IsPortable());
        for (const char* name : kNames) {
            EXPECT_EQ(store.ReadValue(name), "@Error@") << name;
        }
        const char* texts[] = {"五千元", "100", "", " 0 ", "1", "30", "6", "20"};
        for (int i = 0; i < 8; ++i) {
            store.WriteValue(kNames[i], texts[i]);
        }
        store.WriteValue("d_jiage", "5000");  // the last write wins
    }
    // GBK bytes, whatever the system's code page; the file's own lines kept.
    EXPECT_EQ(ReadBytes(m_path),
              "; portable\r\n[Brackwell]\r\nd_jiage=5000\r\nd_mianji=100\r\nd_jiage_dixiashi=\r\n"
              "d_mianji_dixiashi=\" 0 \"\r\nbDixiashiDaikuan=1\r\nd_shoufu=30\r\nd_lilv=6\r\nd_nianxian=20\r\n");
    EXPECT_FALSE(RegistryKeyExists());

    // The next start reads them back.
    CRegStore next(m_path);
    ASSERT_TRUE(next.IsPortable());
    const char* expected[] = {"5000", "100", "", " 0 ", "1", "30", "6", "20"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(next.ReadValue(kNames[i]), expected[i]) << kNames[i];
    }
    next.WriteValue("d_jiage", "五千元");
    EXPECT_EQ(next.ReadValue("d_jiage"), "五千元");
    EXPECT_NE(ReadBytes(m_path).find("d_jiage=\xCE\xE5\xC7\xA7\xD4\xAA\r\n"), std::string::npos);
    EXPECT_FALSE(RegistryKeyExists());
}

TEST_F(PortableStoreTest, KeepsTheLimitsOfTheRegistry) {
    CRegStore store(m_path);
    ASSERT_TRUE(store.IsPortable());
    const std::string a255(255, 'a'), a254(254, 'a');
    struct Case {
        std::string text;
        std::string stored;
    };
    const Case kCases[] = {
        {std::string(300, 'x'), std::string(256, 'x')},
        {a255 + "房", a255},
        {a254 + "房款", a254 + "房"},
        {"@Error@", "@Error@"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        store.WriteValue("d_mianji", c.text);
        EXPECT_EQ(store.ReadValue("d_mianji"), c.stored) << c.text.size();
        EXPECT_NE(ReadBytes(m_path).find("\r\nd_mianji=" + c.stored + "\r\n"), std::string::npos) << c.text.size();
    }
    // A value edited into the file reads as the registry's would: no more than
    // its read buffer holds.
    WriteBytes(m_path, "[brackwell]\r\n d_lilv = 4.9 \r\nd_jiage=" + std::string(511, '1') +
                           "\r\nd_mianji=" + std::string(512, '1') + "\r\n");
    EXPECT_EQ(store.ReadValue("d_lilv"), "4.9");
    EXPECT_EQ(store.ReadValue("d_jiage"), std::string(511, '1'));
    EXPECT_EQ(store.ReadValue("d_mianji"), "@Error@");
    EXPECT_FALSE(RegistryKeyExists());
}

// Two copies of the program write the same file: each write reads it first,
// so neither loses the other's values.
TEST_F(PortableStoreTest, TwoStoresKeepEachOthersValues) {
    CRegStore first(m_path);
    CRegStore second(m_path);
    first.WriteValue("d_jiage", "5000");
    second.WriteValue("plan_width", "640");
    first.WriteValue("d_lilv", "6");
    EXPECT_EQ(second.ReadValue("d_lilv"), "6");
    EXPECT_EQ(ReadBytes(m_path), std::string(kShippedFile) + "d_jiage=5000\r\nplan_width=640\r\nd_lilv=6\r\n");
}

TEST_F(PortableStoreTest, WithoutTheFileTheRegistryKeepsTheValues) {
    ASSERT_TRUE(::DeleteFileW(m_path.c_str()));
    CRegStore store(m_path);
    EXPECT_FALSE(store.IsPortable());
    store.WriteValue("d_jiage", "5000");
    EXPECT_EQ(QueryRaw("d_jiage").bytes, std::string("5000\0", 5));
    EXPECT_EQ(ReadBytes(m_path), "<missing>");

    EXPECT_FALSE(CRegStore(L"").IsPortable());
    EXPECT_FALSE(CRegStore(m_folder).IsPortable());  // a folder is no settings file
}

TEST_F(PortableStoreTest, ReadOnlyFileLeavesTheValuesInTheRegistry) {
    ASSERT_TRUE(::SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
    CRegStore store(m_path);
    EXPECT_FALSE(store.IsPortable());
    store.WriteValue("d_jiage", "5000");
    EXPECT_EQ(store.ReadValue("d_jiage"), "5000");
    EXPECT_EQ(QueryRaw("d_jiage").bytes, std::string("5000\0", 5));
    EXPECT_EQ(ReadBytes(m_path), kShippedFile);
}

// As with the registry, a text equal to the one last written is left out;
// the line put into the file behind the store's back shows it.
TEST_F(PortableStoreTest, WritesOnlyTextsThatChangedSinceItsLastWrite) {
    CRegStore store(m_path);
    ASSERT_TRUE(store.IsPortable());
    store.WriteValue("d_lilv", "6");
    WriteBytes(m_path, std::string(kShippedFile) + "d_lilv=9\r\n");
    store.WriteValue("d_lilv", "6");
    EXPECT_EQ(ReadBytes(m_path), std::string(kShippedFile) + "d_lilv=9\r\n");
    store.WriteValue("d_lilv", "6.5");
    EXPECT_EQ(ReadBytes(m_path), std::string(kShippedFile) + "d_lilv=6.5\r\n");
    EXPECT_FALSE(RegistryKeyExists());
}

// The folder goes away while the program runs (a USB stick pulled out): the
// values written so far and every later one end up in the registry.
TEST_F(PortableStoreTest, FolderGoneMovesEveryValueToTheRegistry) {
    CRegStore store(m_path);
    ASSERT_TRUE(store.IsPortable());
    store.WriteValue("d_jiage", "5000");
    store.WriteValue("plan_width", "640");
    ASSERT_TRUE(::DeleteFileW(m_path.c_str()));
    ASSERT_TRUE(::RemoveDirectoryW(m_folder.c_str()));

    store.WriteValue("d_lilv", "6");
    EXPECT_FALSE(store.IsPortable());
    EXPECT_EQ(QueryRaw("d_jiage").bytes, std::string("5000\0", 5));
    EXPECT_EQ(QueryRaw("plan_width").bytes, std::string("640\0", 4));
    EXPECT_EQ(QueryRaw("d_lilv").bytes, std::string("6\0", 2));
    EXPECT_EQ(store.ReadValue("d_jiage"), "5000");

    // The same when a read is the first to find the file gone.
    DeleteStore();
    ::CreateDirectoryW(m_folder.c_str(), nullptr);
    WriteBytes(m_path, kShippedFile);
    CRegStore reader(m_path);
    reader.WriteValue("d_shoufu", "30");
    ASSERT_TRUE(::DeleteFileW(m_path.c_str()));
    EXPECT_EQ(reader.ReadValue("d_shoufu"), "30");
    EXPECT_FALSE(reader.IsPortable());
}

// The store tells its owner once that it gave up the file: a file it cannot
// read from the start, and one it can no longer read or write while it runs.
// A file that cannot be written from the start (read-only media) is no loss.
TEST_F(PortableStoreTest, TellsItsOwnerOnceWhenItGivesUpTheFile) {
    enum class Trouble { None, TooLargeAtStart, ReadOnlyAtStart, GrowsTooLarge, FolderGone };
    struct Case {
        Trouble trouble;
        int told;  // times the owner is told, the notice set before and after the trouble
    };
    constexpr Case kCases[] = {{Trouble::None, 0},
                               {Trouble::TooLargeAtStart, 1},
                               {Trouble::ReadOnlyAtStart, 0},
                               {Trouble::GrowsTooLarge, 1},
                               {Trouble::FolderGone, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.trouble));
        DeleteStore();
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        ::SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        const std::string shipped = c.trouble == Trouble::TooLargeAtStart
                                        ? std::string(kShippedFile) + ";" + std::string(1 << 20, 'x') + "\r\n"
                                        : std::string(kShippedFile);
        WriteBytes(m_path, shipped);
        if (c.trouble == Trouble::ReadOnlyAtStart) {
            ASSERT_TRUE(::SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        CRegStore store(m_path);
        int told = 0;
        store.OnPortableFileLost([&] { ++told; });
        store.WriteValue("d_jiage", "5000");
        if (c.trouble == Trouble::GrowsTooLarge) {
            WriteBytes(m_path, std::string(kShippedFile) + ";" + std::string((1 << 20) - 40, 'x') + "\r\n");
            store.WriteValue("d_mianji", std::string(100, '1'));
            EXPECT_EQ(ReadBytes(m_path).size(), std::string(kShippedFile).size() + 2 + (1 << 20) - 40 + 1)
                << "the file stays as it was";
        }
        if (c.trouble == Trouble::FolderGone) {
            ASSERT_TRUE(::DeleteFileW(m_path.c_str()));
            ASSERT_TRUE(::RemoveDirectoryW(m_folder.c_str()));
        }
        store.WriteValue("d_lilv", "6");
        store.WriteValue("d_lilv", "6.5");
        EXPECT_EQ(store.ReadValue("d_lilv"), "6.5");
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(store.LostPortableFile(), c.told ? m_path : L"");
        EXPECT_EQ(store.IsPortable(), c.trouble == Trouble::None);
        if (c.told) {
            // Told at once when the owner asks after the store gave up the file.
            int late = 0;
            store.OnPortableFileLost([&] { ++late; });
            EXPECT_EQ(late, 1);
            EXPECT_EQ(QueryRaw("d_lilv").bytes, std::string("6.5\0", 4)) << "the registry keeps the values";
        }
    }
}

}  // namespace

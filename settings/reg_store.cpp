#include "settings/reg_store.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/codepage.h"
#include "base/gbk_text.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

namespace {

// The key under HKEY_CURRENT_USER, and the section of the portable settings
// file named as it.
constexpr const wchar_t* kKeyPath = L"Software\\Brackwell\\";
constexpr const char* kPortableSection = "Brackwell";

// The most bytes a read gives back: what a write stores, with room to spare.
constexpr std::size_t kReadLimit = 512;

// An open registry key, closed when the owner goes: no way out of a call
// leaves it open.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() {
        if (m_hKey != nullptr) {
            ::RegCloseKey(m_hKey);
        }
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Where RegOpenKeyEx or RegCreateKeyEx puts the key.
    PHKEY Receive() { return &m_hKey; }
    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

// The store's texts are GBK on every system: names and values cross into the
// registry through the wide functions, converted with code page 936, so that
// the registry holds what the ANSI functions store on a code page 936 system.

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// What a write stores of a text: whole characters up to the limit. A lead
// byte whose trail byte would fall beyond the cut is left out together with
// it, since half a character does not survive the registry's conversion.
std::string_view StoredPart(const char* value) {
    const std::string_view whole(value);
    return whole.substr(0, AfxWholeCharacterLength(whole, CRegStore::kMaxStoredLength));
}

// A UTF-16 settings file's texts as the registry's: converted with code page 936.
class Cp936Codec final : public settings::IniTextCodec {
public:
    std::u16string Widen(std::string_view gbk) const override {
        const std::wstring wide = AfxWideFromGbk(gbk);
        return std::u16string(wide.begin(), wide.end());
    }
    std::string Narrow(std::u16string_view utf16) const override {
        return AfxGbkFromWide(std::wstring(utf16.begin(), utf16.end()));
    }
};

const Cp936Codec kCodec;

}  // namespace

CRegStore::CRegStore() : CRegStore(settings::PortableSettingsPath()) {}

CRegStore::CRegStore(std::wstring portablePath) : m_strPortablePath(std::move(portablePath)) {
    if (!IsPortable()) {
        return;
    }
    settings::RemoveLeftoverNewFiles(m_strPortablePath);
    if (!settings::ReadWholeFile(m_strPortablePath, &m_strPortableText)) {
        if (settings::FileExists(m_strPortablePath)) {
            m_strLostPath = m_strPortablePath;
        }
        m_strPortablePath.clear();
    } else if (!settings::CanReplaceFile(m_strPortablePath)) {
        m_strPortablePath.clear();
    }
}

void CRegStore::OnPortableFileLost(std::function<void()> notify) {
    m_notifyLost = std::move(notify);
    if (!m_strLostPath.empty() && m_notifyLost) {
        m_notifyLost();
    }
}

CRegStore::~CRegStore() = default;

std::string CRegStore::ReadValue(const char* name) {
    // Whoever reads may be about to write back what was there; the memory of
    // this name no longer tells what the store holds.
    if (const auto written = Written(name); written != m_written.end()) {
        m_written.erase(written);
    }
    if (IsPortable()) {
        if (std::optional<std::string> text = ReadPortable(name)) {
            return *text;
        }
    }
    // Reading needs no more than query access; asking for more fails where
    // the account may only read the key.
    RegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS) {
        return kReadFailed;
    }

    // The whole buffer is offered, so everything a write stores reads back.
    // A text comes back in UTF-16 and is held in GBK; like the ANSI function,
    // the read fails when the GBK text does not fit the buffer.
    wchar_t wide[kReadLimit];
    DWORD wideSize = sizeof(wide);
    DWORD type = REG_SZ;
    if (::RegQueryValueExW(key, AfxWideFromGbk(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(wide),
                           &wideSize) != ERROR_SUCCESS) {
        return kReadFailed;
    }
    std::string bytes;
    if (IsText(type)) {
        bytes = AfxGbkFromWide(std::wstring_view(wide, wideSize / sizeof(wchar_t)));
        if (bytes.size() > kReadLimit) {
            return kReadFailed;
        }
    } else {
        bytes.assign(reinterpret_cast<const char*>(wide), std::min<std::size_t>(wideSize, kReadLimit));
    }
    return bytes.substr(0, bytes.find('\0'));
}

void CRegStore::WriteValue(const char* name, const std::string& text) { WriteValue(name, text.c_str()); }

std::vector<std::pair<std::string, std::string>>::iterator CRegStore::Written(const char* name) {
    auto it = m_written.begin();
    while (it != m_written.end() && it->first != name) {
        ++it;
    }
    return it;
}

void CRegStore::Forget() { m_written.clear(); }

void CRegStore::WriteValue(const char* name, const char* value) {
    if (const auto written = Written(name); written != m_written.end() && written->second == value) {
        return;
    }
    bool created = false;
    if (!WriteToStore(name, value, created)) {
        return;
    }
    // Looked up again: leaving portable mode on the way forgets everything.
    if (const auto written = Written(name); written != m_written.end()) {
        written->second = value;
    } else {
        m_written.emplace_back(name, value);
    }
    if (created) {
        for (const auto& [otherName, text] : m_written) {
            if (otherName != name) {
                bool again = false;
                WriteToRegistry(otherName.c_str(), text.c_str(), again);
            }
        }
    }
}

bool CRegStore::WriteToStore(const char* name, const char* value, bool& created) {
    if (IsPortable() && WritePortable(name, value)) {
        return true;
    }
    return WriteToRegistry(name, value, created);
}

bool CRegStore::WriteToRegistry(const char* name, const char* value, bool& created) {
    RegKey key;
    DWORD disposition = 0;
    const LONG made = ::RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_READ | KEY_WRITE, nullptr, key.Receive(), &disposition);
    if (made == ERROR_FILE_NOT_FOUND) {
        return false;
    }
    created = made == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    if (made != ERROR_SUCCESS &&
        ::RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_WRITE, key.Receive()) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring wide = AfxWideFromGbk(StoredPart(value));
    return ::RegSetValueExW(key, AfxWideFromGbk(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                            static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The file is read again by every operation, as the registry is: values that
// another running copy wrote in the meantime are kept, and the last write of
// a value wins.
std::optional<std::string> CRegStore::ReadPortable(const char* name) {
    std::string text;
    if (!settings::ReadWholeFile(m_strPortablePath, &text)) {
        LeavePortable();
        return std::nullopt;
    }
    m_strPortableText = std::move(text);
    const std::optional<std::string> value =
        settings::FindIniFileValue(m_strPortableText, kPortableSection, name, kCodec);
    // The same limit as the registry's read.
    if (!value || value->size() >= kReadLimit) {
        return std::string(kReadFailed);
    }
    return value;
}

bool CRegStore::WritePortable(const char* name, const char* value) {
    std::string text;
    if (!settings::ReadWholeFile(m_strPortablePath, &text)) {
        LeavePortable();
        return false;
    }
    std::string changed = settings::WithIniFileValue(text, kPortableSection, name, StoredPart(value), kCodec);
    if (changed != text && !settings::ReplaceWholeFile(m_strPortablePath, changed)) {
        m_strPortableText = std::move(text);
        LeavePortable();
        return false;
    }
    m_strPortableText = std::move(changed);
    return true;
}

void CRegStore::LeavePortable() {
    m_strLostPath = m_strPortablePath;
    m_strPortablePath.clear();
    // What was written went to the file; the registry is to get everything.
    Forget();
    for (const settings::IniEntry& entry :
         settings::IniFileSectionEntries(m_strPortableText, kPortableSection, kCodec)) {
        WriteValue(entry.name.c_str(), entry.value.c_str());
    }
    m_strPortableText.clear();
    if (m_notifyLost) {
        m_notifyLost();
    }
}

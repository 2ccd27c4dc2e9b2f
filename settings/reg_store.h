// The calculator's remembered inputs: text values under
// HKEY_CURRENT_USER\Software\Brackwell, one REG_SZ value per input; in
// portable mode the same values, with the same texts and limits, in the
// [Brackwell] section of the file loancalc.ini beside the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/amount_text.h"
#include "core/recalculate.h"

class CRegStore : public loan::SettingsWriter {
public:
    // The text a read answers with when the value cannot be read.
    static constexpr const char* kReadFailed = "@Error@";
    // Longest text a write stores; longer texts lose their tail.
    static constexpr int kMaxStoredLength = 256;

    // Portable when loancalc.ini stands beside the program and can be written.
    CRegStore();
    // Portable with that file when it exists and can be written; an empty
    // path keeps the values in the registry.
    explicit CRegStore(std::wstring portablePath);
    virtual ~CRegStore();

    CRegStore(const CRegStore&) = delete;
    CRegStore& operator=(const CRegStore&) = delete;

    // The stored text of the value, or "@Error@" when it cannot be read.
    std::string ReadValue(const char* name);

    // Stores the text, creating the key when needed; failures are silent.
    // A text longer than 256 bytes is cut to its first 256 bytes, or 255 when
    // the cut would fall inside a double-byte character.
    void WriteValue(const char* name, const char* value);
    void WriteValue(const char* name, const std::string& text) override;

    std::string GroupAmount(std::string_view text) const { return loan::GroupAmount(text); }

    // Whether the values are kept in the portable settings file. A file that
    // can no longer be read or written (a folder gone, made read-only) ends
    // portable mode for the store's life: its values are copied into the
    // registry, which keeps them and every later one.
    bool IsPortable() const { return !m_strPortablePath.empty(); }

private:
    std::optional<std::string> ReadPortable(const char* name);
    bool WritePortable(const char* name, const char* value);
    void LeavePortable();

    HKEY m_hKey;
    const char* m_pszKeyPath;
    DWORD m_dwType;
    DWORD m_dwSize;
    char m_szBuffer[512];
    std::string m_strLast;
    const char* m_pszName;
    LONG m_lResult;
    int m_nCopyLength;
    int m_nCopyPos;
    std::wstring m_strPortablePath;  // empty: the registry
    std::string m_strPortableText;   // the file as last read or written
};

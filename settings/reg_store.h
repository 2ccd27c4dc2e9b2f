// The calculator's remembered inputs: text values under
// HKEY_CURRENT_USER\Software\Brackwell, one REG_SZ value per input.
#pragma once

#include <windows.h>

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

    CRegStore();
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

private:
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
};

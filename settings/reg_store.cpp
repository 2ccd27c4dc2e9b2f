#include "settings/reg_store.h"

#include <cstring>

namespace {

// The program's texts are GBK; the registry's ANSI functions convert them as such.
constexpr UINT kCodePage = 936;

}  // namespace

CRegStore::CRegStore()
    : m_hKey(nullptr),
      m_pszKeyPath("Software\\Brackwell\\"),
      m_dwType(REG_SZ),
      m_dwSize(sizeof(m_szBuffer)),
      m_szBuffer{},
      m_pszName(nullptr),
      m_lResult(ERROR_SUCCESS),
      m_nCopyLength(0),
      m_nCopyPos(0) {}

CRegStore::~CRegStore() = default;

std::string CRegStore::ReadValue(const char* name) {
    m_pszName = name;
    // Reading needs no more than query access; asking for more fails where
    // the account may only read the key.
    m_lResult = ::RegOpenKeyExA(HKEY_CURRENT_USER, m_pszKeyPath, 0, KEY_QUERY_VALUE, &m_hKey);
    if (m_lResult != ERROR_SUCCESS) {
        m_pszName = nullptr;
        return kReadFailed;
    }

    // The whole buffer is offered, so everything a write stores reads back.
    m_dwSize = sizeof(m_szBuffer);
    m_lResult =
        ::RegQueryValueExA(m_hKey, m_pszName, nullptr, &m_dwType, reinterpret_cast<BYTE*>(m_szBuffer), &m_dwSize);
    ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_pszName = nullptr;
    if (m_lResult != ERROR_SUCCESS) {
        return kReadFailed;
    }

    const size_t size = m_dwSize <= sizeof(m_szBuffer) ? m_dwSize : sizeof(m_szBuffer);
    const void* nul = std::memchr(m_szBuffer, '\0', size);
    m_strLast.assign(m_szBuffer, nul ? static_cast<const char*>(nul) - m_szBuffer : size);
    return m_strLast;
}

void CRegStore::WriteValue(const char* name, const std::string& text) { WriteValue(name, text.c_str()); }

void CRegStore::WriteValue(const char* name, const char* value) {
    m_pszName = name;
    m_lResult = ::RegCreateKeyExA(HKEY_CURRENT_USER, m_pszKeyPath, 0, const_cast<char*>(""), REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_WRITE, nullptr, &m_hKey, nullptr);
    if (m_lResult == ERROR_FILE_NOT_FOUND) {
        m_pszName = nullptr;
        return;
    }
    if (m_lResult != ERROR_SUCCESS) {
        m_lResult = ::RegOpenKeyExA(HKEY_CURRENT_USER, m_pszKeyPath, 0, KEY_WRITE, &m_hKey);
        if (m_lResult != ERROR_SUCCESS) {
            m_pszName = nullptr;
            return;
        }
    }

    // Take whole characters up to the limit: a lead byte whose trail byte
    // would fall beyond the cut is left out together with it, since half a
    // character does not survive the registry's conversion.
    const int length = static_cast<int>(std::strlen(value));
    m_nCopyLength = 0;
    m_nCopyPos = 0;
    while (m_nCopyPos < length) {
        const int width =
            ::IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(value[m_nCopyPos])) && m_nCopyPos + 1 < length ? 2 : 1;
        if (m_nCopyPos + width > kMaxStoredLength) {
            break;
        }
        m_nCopyPos += width;
    }
    m_nCopyLength = m_nCopyPos;
    std::memcpy(m_szBuffer, value, m_nCopyLength);
    m_szBuffer[m_nCopyLength] = '\0';

    m_lResult = ::RegSetValueExA(m_hKey, m_pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_szBuffer),
                                 static_cast<DWORD>(std::strlen(m_szBuffer) + 1));
    ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_pszName = nullptr;
}

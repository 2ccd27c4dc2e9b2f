#include "base/file.h"

#include "base/codepage.h"

BOOL CFile::Open(LPCSTR path, UINT flags) {
    if (m_hFile != INVALID_HANDLE_VALUE)
        return FALSE;
    const bool write = (flags & modeWrite) != 0;
    const DWORD access = write ? GENERIC_WRITE : GENERIC_READ;
    const DWORD disposition = write ? ((flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING) : OPEN_EXISTING;
    m_hFile = ::CreateFileW(CWideText(path), access, write ? 0 : FILE_SHARE_READ, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

BOOL CFile::Write(const void* data, UINT count) {
    DWORD written = 0;
    return m_hFile != INVALID_HANDLE_VALUE && ::WriteFile(m_hFile, data, count, &written, nullptr) && written == count;
}

UINT CFile::Read(void* data, UINT count) {
    DWORD got = 0;
    if (m_hFile == INVALID_HANDLE_VALUE || !::ReadFile(m_hFile, data, count, &got, nullptr))
        return 0;
    return got;
}

BOOL CFile::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE)
        return TRUE;
    const BOOL closed = ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    return closed;
}

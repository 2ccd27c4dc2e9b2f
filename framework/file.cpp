/*
 * Wraps a Win32 file handle and builds whole-file reading and replacing on it.
 * INVALID_HANDLE_VALUE marks a closed object, and reading, writing and closing test for it first.
 * Both helpers use a local CFile, whose destructor closes the handle on the early returns.
 */
#include "framework/file.h"

#include "framework/codepage.h"

BOOL CFile::Open(LPCSTR path, UINT flags) {
    // Refusing here keeps a handle that is still open from being overwritten and lost.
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

BOOL AfxReadFileBytes(LPCSTR path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return FALSE;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.m_hFile, &size) || size.QuadPart < 0)
        return FALSE;
    // With limit 100, a 250-byte file gives 101 and a 100-byte file gives 100.
    const std::size_t wanted =
        static_cast<unsigned long long>(size.QuadPart) > limit ? limit + 1 : static_cast<std::size_t>(size.QuadPart);
    bytes.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const UINT read = file.Read(bytes.data() + got, static_cast<UINT>(wanted - got));
        if (read == 0)
            break;
        got += read;
    }
    // A file that shrank after its size was taken keeps the bytes read, but the result is FALSE.
    bytes.resize(got);
    return got == wanted;
}

BOOL AfxWriteFileWhole(LPCSTR path, std::string_view bytes) {
    // The process id keeps two processes saving the same path off each other's temporary file.
    const std::string beside = std::string(path) + "." + std::to_string(::GetCurrentProcessId()) + ".tmp";
    CFile file;
    if (!file.Open(beside.c_str(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    const BOOL written = file.Write(bytes.data(), static_cast<UINT>(bytes.size())) && ::FlushFileBuffers(file.m_hFile);
    // The handle was opened without sharing, so it must be closed before the rename can succeed.
    const BOOL closed = file.Close();
    if (written && closed &&
        ::MoveFileExW(CWideText(beside.c_str()), CWideText(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    ::DeleteFileW(CWideText(beside.c_str()));
    return FALSE;
}

/*
 * Wraps a Win32 file handle, with INVALID_HANDLE_VALUE as the one mark of "not open" that every
 * operation tests first. The whole-file functions build on it: each opens a local CFile, whose
 * destructor closes the handle on early returns.
 */
#include "base/file.h"

#include "base/codepage.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

BOOL CFile::Open(LPCSTR path, UINT flags) { return Open(CWideText(path), flags); }

BOOL CFile::Open(LPCWSTR path, UINT flags) {
    if (IsOpen())
        return FALSE;
    const bool write = (flags & modeWrite) != 0;
    const DWORD access = write ? GENERIC_WRITE : GENERIC_READ;
    // shareDenyNone decides first; without it a writer shares nothing and a reader lets others
    // read.
    const DWORD share = (flags & shareDenyNone) ? kShareAll : write ? 0 : FILE_SHARE_READ;
    // modeCreate counts only together with modeWrite, so opening for reading never empties a file.
    const DWORD disposition = write && (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    m_hFile = ::CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen();
}

BOOL CFile::Write(const void* data, UINT count) {
    DWORD written = 0;
    return IsOpen() && ::WriteFile(m_hFile, data, count, &written, nullptr) && written == count;
}

UINT CFile::Read(void* data, UINT count) {
    DWORD got = 0;
    if (!IsOpen() || !::ReadFile(m_hFile, data, count, &got, nullptr))
        return 0;
    return got;
}

BOOL CFile::GetLength(ULONGLONG& length) const {
    LARGE_INTEGER size{};
    if (!IsOpen() || !::GetFileSizeEx(m_hFile, &size))
        return FALSE;
    length = static_cast<ULONGLONG>(size.QuadPart);
    return TRUE;
}

BOOL CFile::Close() {
    if (!IsOpen())
        return TRUE;
    const BOOL closed = ::CloseHandle(m_hFile);
    // Reset even when CloseHandle fails, so that the destructor does not close the same handle
    // again.
    m_hFile = INVALID_HANDLE_VALUE;
    return closed;
}

std::optional<std::string> AfxReadWholeFile(LPCWSTR path, std::size_t limit) {
    CFile file;
    ULONGLONG length = 0;
    // The length is checked before memory is taken for it; MAXDWORD is the most one ReadFile count
    // can hold.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone) || !file.GetLength(length) || length > limit ||
        length > MAXDWORD) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    // ReadFile may give fewer bytes than asked, so each pass continues at done until the buffer is
    // full or the file ends.
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.m_hFile, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;  // shorter than it was a moment ago
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

BOOL AfxWriteWholeFile(LPCWSTR path, std::string_view bytes) {
    CFile file;
    if (bytes.size() > MAXDWORD || !file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    const BOOL written = bytes.empty() || file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Close comes first so that it runs, and its result counts, even after a failed write.
    return file.Close() && written;
}

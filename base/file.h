// CFile: a file handle, closed on every path, the one owner of a file handle
// in the program and its tests; and the whole-file read and write over it.
// No exceptions: each operation returns whether it worked.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        // With modeWrite: creates the file, or empties the one there.
        modeCreate = 0x1000,
        // Others may read, write and delete the file while it is open.
        // Without it others may read a file opened for reading, and do
        // nothing with one opened for writing.
        shareDenyNone = 0x0040,
    };

    CFile() = default;
    // Owns a handle that CreateFileW gave (INVALID_HANDLE_VALUE: none), for a
    // file opened in a way Open does not offer.
    explicit CFile(HANDLE file) : m_hFile(file) {}
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // The path in GBK, or in UTF-16. FALSE when a file is open already.
    BOOL Open(LPCSTR path, UINT flags);
    BOOL Open(LPCWSTR path, UINT flags);
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    // TRUE when every byte was written.
    BOOL Write(const void* data, UINT count);
    // The bytes read, 0 at the end or on failure.
    UINT Read(void* data, UINT count);
    // The file's length in bytes; FALSE when it cannot be told.
    BOOL GetLength(ULONGLONG& length) const;
    // TRUE when the file (if open) closed cleanly.
    BOOL Close();
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};

// The file's bytes, read whole while others may read, write and delete it;
// nothing when it cannot be opened or read (missing, a folder, locked) or is
// longer than `limit` bytes.
std::optional<std::string> AfxReadWholeFile(LPCWSTR path, std::size_t limit = SIZE_MAX);

// The file created, or emptied, and given the bytes; TRUE when every byte was
// written and the file closed cleanly.
BOOL AfxWriteWholeFile(LPCWSTR path, std::string_view bytes);

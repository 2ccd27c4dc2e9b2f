// CFile: a file handle, closed on every path. No exceptions: each operation
// returns whether it worked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/platform.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        // With modeWrite: creates the file, or empties the one there.
        modeCreate = 0x1000,
    };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    BOOL Open(LPCSTR path, UINT flags);
    // TRUE when every byte was written.
    BOOL Write(const void* data, UINT count);
    // The bytes read, 0 at the end or on failure.
    UINT Read(void* data, UINT count);
    // TRUE when the file (if open) closed cleanly.
    BOOL Close();
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};

// The whole file `path` in `bytes`, read up to `limit` bytes (a longer file
// gives its first limit + 1, so that the caller can tell). FALSE when it
// could not be opened or read.
BOOL AfxReadFileBytes(LPCSTR path, std::string& bytes, std::size_t limit);
// Writes `bytes` as the file `path`, whole or not at all: into a new file
// beside it, which then replaces it, so that a write that fails halfway
// leaves the file that was there as it was. FALSE when it could not be
// written.
BOOL AfxWriteFileWhole(LPCSTR path, std::string_view bytes);

// CFile: a file handle, closed on every path. No exceptions: each operation
// returns whether it worked.
#pragma once

#include <windows.h>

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

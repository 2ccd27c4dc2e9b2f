// CArchive: 32-bit little-endian values stored into or loaded from a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform.h"

class CArchive {
public:
    enum class Mode { store, load };
    // MFC spelling of the two modes.
    static constexpr Mode store = Mode::store;
    static constexpr Mode load = Mode::load;

    // Storing appends to `bytes`; loading reads `bytes` from the start.
    CArchive(std::vector<unsigned char>& bytes, Mode mode) : m_bytes(bytes), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_mode == Mode::store; }
    BOOL IsLoading() const { return m_mode == Mode::load; }
    // TRUE once a load ran past the end of the buffer (or a store was asked of a
    // loading archive, or a load of a storing one).
    BOOL IsBad() const { return m_bBad; }
    // Bytes read so far (loading) or in the buffer (storing).
    size_t GetPosition() const { return IsLoading() ? m_pos : m_bytes.size(); }

    CArchive& operator<<(int v) { return Write(static_cast<uint32_t>(v)); }
    CArchive& operator<<(UINT v) { return Write(static_cast<uint32_t>(v)); }
    CArchive& operator<<(LONG v) { return Write(static_cast<uint32_t>(v)); }
    CArchive& operator<<(DWORD v) { return Write(static_cast<uint32_t>(v)); }

    // A value that is not all there reads as 0 and marks the archive bad.
    CArchive& operator>>(int& v) { return ReadAs(v); }
    CArchive& operator>>(UINT& v) { return ReadAs(v); }
    CArchive& operator>>(LONG& v) { return ReadAs(v); }
    CArchive& operator>>(DWORD& v) { return ReadAs(v); }

private:
    CArchive& Write(uint32_t v);
    uint32_t Read();
    template <class T>
    CArchive& ReadAs(T& v) {
        v = static_cast<T>(Read());
        return *this;
    }

    std::vector<unsigned char>& m_bytes;
    Mode m_mode;
    size_t m_pos = 0;
    BOOL m_bBad = FALSE;
};

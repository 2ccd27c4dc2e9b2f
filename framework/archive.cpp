/*
 * Moves 32-bit values through the byte buffer, lowest byte first, and flags misuse instead of
 * throwing.
 */
#include "framework/archive.h"

CArchive& CArchive::Write(uint32_t v) {
    if (!IsStoring()) {
        m_bBad = TRUE;
        return *this;
    }
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<unsigned char>(v >> shift));
    return *this;
}

uint32_t CArchive::Read() {
    if (!IsLoading() || m_pos > m_bytes.size() || m_bytes.size() - m_pos < 4) {
        m_bBad = TRUE;
        // Skips a leftover of 1 to 3 bytes, so the next read fails too.
        m_pos = m_bytes.size();
        return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(m_bytes[m_pos + static_cast<size_t>(i)]) << (8 * i);
    m_pos += 4;
    return v;
}

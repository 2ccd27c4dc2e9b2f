// Movable global memory, the currency of the clipboard and of the common
// dialogs' printer settings: a block freed with its owner, and the block
// locked while a lock lives.
#pragma once

#include "framework/platform.h"

// A movable global memory block (the clipboard's text, a DEVMODE, a DEVNAMES),
// freed with the object unless it was handed over.
class CGlobalMemory {
public:
    CGlobalMemory() = default;
    explicit CGlobalMemory(HGLOBAL memory) : m_hMemory(memory) {}
    ~CGlobalMemory() { Free(); }
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;

    HGLOBAL Get() const { return m_hMemory; }
    // Hands the block over; the object holds none afterwards.
    HGLOBAL Release() {
        HGLOBAL memory = m_hMemory;
        m_hMemory = nullptr;
        return memory;
    }
    // Frees the block held and takes `memory` in its place.
    void Reset(HGLOBAL memory = nullptr) {
        if (memory != m_hMemory)
            Free();
        m_hMemory = memory;
    }

private:
    void Free() {
        if (m_hMemory != nullptr)
            ::GlobalFree(m_hMemory);
        m_hMemory = nullptr;
    }
    HGLOBAL m_hMemory = nullptr;
};

// A global block locked for as long as the object lives; null when there is
// no block or it could not be locked.
template <class T>
class CGlobalLock {
public:
    explicit CGlobalLock(HGLOBAL memory)
        : m_hMemory(memory), m_pData(memory != nullptr ? static_cast<T*>(::GlobalLock(memory)) : nullptr) {}
    ~CGlobalLock() {
        if (m_pData != nullptr)
            ::GlobalUnlock(m_hMemory);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    T* Get() const { return m_pData; }
    T* operator->() const { return m_pData; }
    explicit operator bool() const { return m_pData != nullptr; }

private:
    HGLOBAL m_hMemory;
    T* m_pData;
};

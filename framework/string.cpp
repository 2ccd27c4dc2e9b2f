/*
 * Carries out the longer CString operations on the std::string each object owns. Positions and
 * lengths count bytes, so a two-byte GBK character counts as two. The searches answer a start
 * outside the text with -1, while Mid, Left and Right clamp or return an empty string. GetBuffer
 * exposes the bytes for writing, and ReleaseBuffer must follow to settle the length.
 */
#include "framework/string.h"

#include <cstdio>
#include <cstring>

#include "base/codepage.h"
#include "framework/module.h"

void CString::Format(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR format, va_list args) {
    // Measuring uses up a va_list, so the first pass runs on a copy and args stays fresh for the
    // second.
    va_list count;
    va_copy(count, args);
    const int length = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    if (length < 0) {
        m_str.clear();
        return;
    }
    std::string out(static_cast<size_t>(length), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    // Replaced only after formatting, so an argument may point into this string's old text.
    m_str = std::move(out);
}

// String resources lie in blocks of 16 numbered from 1: id 100 is sought in block (100 >> 4) + 1 =
// 7.
BOOL CString::LoadString(UINT id) {
    // With no room, LoadStringW lends the resource's own UTF-16 text.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA((id >> 4) + 1), RT_STRING);
    LPCWSTR resource = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
    m_str = length > 0 && resource != nullptr ? AfxGbkFromWide(std::wstring_view(resource, static_cast<size_t>(length)))
                                              : std::string();
    return length > 0;
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    const size_t at = m_str.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength())
        return -1;
    const size_t at = m_str.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const size_t at = m_str.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    if (first < 0)
        first = 0;
    if (count < 0 || first >= GetLength())
        return CString();
    // Compared with what remains, as first + count could overflow: Mid(3, 100) of 5 bytes gets 2.
    if (count > GetLength() - first)
        count = GetLength() - first;
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    if (count < 0)
        return CString();
    if (count > GetLength())
        count = GetLength();
    return Mid(GetLength() - count, count);
}

LPSTR CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    // After GetBuffer(10) on "abc" the length is 10, padded with zeros; if nothing was written,
    // strlen brings it back to 3.
    if (newLength < 0 || newLength > GetLength())
        newLength = static_cast<int>(std::strlen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(newLength));
}

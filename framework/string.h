// CString: a byte string with value semantics (texts are GBK bytes in the program).
#pragma once

#include <cstdarg>
#include <string>

#include "framework/platform.h"

#if defined(__MINGW32__)
#define AFX_PRINTF_FORMAT(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
#define AFX_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#endif

class CString {
public:
    CString() = default;
    CString(LPCSTR text) : m_str(text ? text : "") {}
    CString(LPCSTR text, int length) : m_str(text ? std::string(text, static_cast<size_t>(length)) : std::string()) {}
    CString(char ch, int repeat = 1) : m_str(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}
    CString(const std::string& s) : m_str(s) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    char GetAt(int i) const { return m_str[static_cast<size_t>(i)]; }
    void SetAt(int i, char ch) { m_str[static_cast<size_t>(i)] = ch; }
    char operator[](int i) const { return GetAt(i); }

    // printf formatting into this string; returns nothing, as the string is the result.
    void Format(LPCSTR format, ...) AFX_PRINTF_FORMAT(2, 3);
    void FormatV(LPCSTR format, va_list args);

    // The string resource `id` of the resource module; FALSE (and an empty
    // string) when there is none.
    BOOL LoadString(UINT id);

    // Index of the first match at or after `start`, or -1.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR sub, int start = 0) const;
    int ReverseFind(char ch) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Compare(LPCSTR other) const { return m_str.compare(other ? other : ""); }

    // Writable buffer of at least `minLength` bytes plus the terminator;
    // ReleaseBuffer sets the length (-1: up to the first zero byte).
    LPSTR GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(LPCSTR text) {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator=(char ch) {
        m_str.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(LPCSTR s) {
        if (s)
            m_str += s;
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, LPCSTR b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(LPCSTR a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_str); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
    friend bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::string m_str;
};

// Reads a text of `length` bytes into `text` through `read(buffer, size)`: a
// Win32 call that copies at most size - 1 bytes and a terminator into buffer
// and returns the bytes it copied (less than 1 for none). Returns those bytes;
// a length below 1 reads nothing and empties the text.
template <class Read>
int AfxReadText(CString& text, int length, Read read) {
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    const int got = read(text.GetBuffer(length), length + 1);
    text.ReleaseBuffer(got > 0 ? got : 0);
    return got > 0 ? got : 0;
}

// The program's texts are GBK (code page 936) whatever the system's ANSI code
// page is. Every text that crosses into Win32 is converted here, explicitly
// from and to 936, and handed to the wide ("W") function; the framework's
// windows are Unicode windows, so no text passes through the system's code
// page on its way to the screen, the registry or a file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// UTF-16 of a GBK text; bytes that are no GBK become U+FFFD (or the system's
// replacement), as MultiByteToWideChar has it.
std::wstring AfxWideFromGbk(std::string_view gbk);
// GBK of a UTF-16 text; a character GBK has no code for becomes '?', as the
// ANSI functions of a code page 936 system give it.
std::string AfxGbkFromWide(std::wstring_view wide);
// UTF-8 of a GBK text.
std::string AfxUtf8FromGbk(std::string_view gbk);

// lstrcmp's order on a Simplified Chinese system (its locale's word sort),
// whatever the user's locale: negative, zero or positive.
int AfxCompareGbk(LPCSTR a, LPCSTR b);

// A GBK argument as the wide one for the length of a call: a null pointer
// stays null, and an integer resource name (MAKEINTRESOURCE) or an atom
// passes through unchanged.
class CWideText {
public:
    explicit CWideText(LPCSTR gbk);
    // The first `count` bytes; -1: up to the terminator.
    CWideText(LPCSTR gbk, int count);
    CWideText(const CWideText&) = delete;
    CWideText& operator=(const CWideText&) = delete;

    operator LPCWSTR() const { return m_pass != nullptr ? m_pass : m_text.c_str(); }
    LPWSTR Writable() { return m_text.data(); }
    // In UTF-16 units, without the terminator.
    int Length() const { return static_cast<int>(m_text.size()); }

private:
    std::wstring m_text;
    LPCWSTR m_pass = nullptr;
};

// A font description with its face name converted; the rest is the same.
LOGFONTW AfxWideFont(const LOGFONTA& font);
LOGFONTA AfxGbkFont(const LOGFONTW& font);

// Copies `gbk` into a caller's buffer of `size` bytes as the ANSI functions
// do: at most size - 1 bytes of whole characters and a terminator. Returns the
// bytes copied, without the terminator.
int AfxCopyGbk(std::string_view gbk, LPSTR buffer, int size);

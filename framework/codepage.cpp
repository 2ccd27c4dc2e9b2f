/*
 * Converts GBK to UTF-16 and from there to UTF-8, sizing each result with a first call that has no
 * output buffer.
 */
#include "framework/codepage.h"

namespace {
constexpr UINT kGbk = 936;
}  // namespace

std::wstring AfxWideFromGbk(std::string_view gbk) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (gbk.empty())
        return std::wstring();
    const int size = static_cast<int>(gbk.size());
    const int wide = ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0)
        ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, out.data(), wide);
    return out;
}

std::string AfxUtf8FromGbk(std::string_view gbk) {
    const std::wstring wide = AfxWideFromGbk(gbk);
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    // With an explicit length no terminator is counted, so bytes is exactly the string's size.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

/*
 * Converts text between GBK, UTF-16 and UTF-8, always by way of UTF-16. Each direction asks Win32
 * for the size first, then converts into a string of exactly that size; empty input or a failed
 * sizing call gives an empty string. Comparison and the font conversions build on these helpers.
 */
#include "base/codepage.h"

#include <cstddef>
#include <cstring>
#include <cwchar>

#include "base/gbk_text.h"

namespace {
constexpr UINT kGbk = 936;
// The locale whose sort the program's texts follow: Chinese (PRC).
const LCID kChineseLocale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);

bool PassesThrough(LPCSTR text) { return text == nullptr || IS_INTRESOURCE(text); }
}  // namespace

std::wstring AfxWideFromGbk(std::string_view gbk) {
    if (gbk.empty())
        return std::wstring();
    const int size = static_cast<int>(gbk.size());
    const int wide = ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0)
        ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, out.data(), wide);
    return out;
}

namespace {

std::string FromWide(std::wstring_view wide, UINT codePage) {
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    const int bytes = ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(codePage, 0, wide.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace

std::string AfxGbkFromWide(std::wstring_view wide) { return FromWide(wide, kGbk); }

std::string AfxUtf8FromGbk(std::string_view gbk) { return FromWide(AfxWideFromGbk(gbk), CP_UTF8); }

int AfxCompareGbk(LPCSTR a, LPCSTR b) {
    const std::wstring wa = AfxWideFromGbk(a ? a : "");
    const std::wstring wb = AfxWideFromGbk(b ? b : "");
    const int result = ::CompareStringW(kChineseLocale, 0, wa.c_str(), -1, wb.c_str(), -1);
    // CompareStringW gives 1, 2 or 3, so taking off CSTR_EQUAL (2) leaves -1, 0 or 1. Its failure
    // value 0 stays 0 and so reads as equal, not as -2.
    return result == 0 ? 0 : result - CSTR_EQUAL;
}

CWideText::CWideText(LPCSTR gbk) : CWideText(gbk, -1) {}

CWideText::CWideText(LPCSTR gbk, int count) {
    // An integer resource name is a number in pointer form, so it must be caught before strlen
    // reads it.
    if (PassesThrough(gbk)) {
        m_pass = reinterpret_cast<LPCWSTR>(gbk);
        return;
    }
    m_text = AfxWideFromGbk(std::string_view(gbk, count < 0 ? std::strlen(gbk) : static_cast<size_t>(count)));
}

int AfxCopyGbk(std::string_view gbk, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    // One byte is held back for the terminator: with size 4 and two double-byte characters the
    // limit is 3, so 2 bytes are copied and 2 is returned.
    const size_t length = AfxWholeCharacterLength(gbk, static_cast<size_t>(size - 1));
    std::memcpy(buffer, gbk.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

LOGFONTW AfxWideFont(const LOGFONTA& font) {
    LOGFONTW wide{};
    // The structures differ only in their last member, the face name.
    std::memcpy(&wide, &font, offsetof(LOGFONTA, lfFaceName));
    const std::wstring face = AfxWideFromGbk(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
    // copy adds no terminator; the zeroed structure and the one unit left over supply it.
    face.copy(wide.lfFaceName, LF_FACESIZE - 1);
    return wide;
}

LOGFONTA AfxGbkFont(const LOGFONTW& font) {
    LOGFONTA gbk{};
    std::memcpy(&gbk, &font, offsetof(LOGFONTW, lfFaceName));
    AfxCopyGbk(AfxGbkFromWide(std::wstring_view(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE))),
               gbk.lfFaceName, LF_FACESIZE);
    return gbk;
}

/*
 * Gives the calling thread a named desktop, after storing in the registry the size Wine is to make
 * it. The size has to be written before CreateDesktopW, since it is read for a new desktop. A
 * failed registry write does not count against the result, which depends on the desktop calls
 * alone.
 */
#include "tests/support/own_desktop.h"

#include <windows.h>

#include <string>

namespace {

// The prefix's display scale, Wine's LogPixels (96 when not set).
DWORD PrefixDpi() {
    DWORD dpi = 0;
    DWORD size = sizeof dpi;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr, &dpi,
                       &size) != ERROR_SUCCESS ||
        dpi == 0)
        dpi = 96;
    return dpi;
}

}  // namespace

bool UseDesktopOfItsOwn(const std::wstring& name) {
    // Wine's explorer reads the size of a new desktop from here.
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE, nullptr,
                          &key, nullptr) == ERROR_SUCCESS) {
        const DWORD dpi = PrefixDpi();
        // At 144 DPI this gives "1536x1152".
        const std::wstring size =
            std::to_wstring(::MulDiv(1024, int(dpi), 96)) + L"x" + std::to_wstring(::MulDiv(768, int(dpi), 96));
        ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                         DWORD((size.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    HDESK desk = ::CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    // SetThreadDesktop fails for a thread that already has windows. The handle stays open because
    // the thread goes on using the desktop.
    return desk != nullptr && ::SetThreadDesktop(desk);
}

std::wstring ProgramName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so nothing is erased.
    // Only the last extension goes: "a.b.exe" becomes "a.b".
    name.erase(0, name.find_last_of(L"\\/") + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

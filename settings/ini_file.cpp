#include "settings/ini_file.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/file.h"
#include "settings/ini_text.h"

namespace settings {
namespace {

// The new file's name: one per process, so that two copies of the program
// writing at the same time do not write into each other's new file.
std::wstring NewFilePath(const std::wstring& path) {
    const std::string suffix = NewIniFileSuffix(::GetCurrentProcessId());
    return path + std::wstring(suffix.begin(), suffix.end());
}

// The name of the file in its folder, when it is ASCII (the new files'
// names are): the program's own file is loancalc.ini.
std::optional<std::string> AsciiName(std::wstring_view name) {
    std::string ascii;
    for (const wchar_t c : name) {
        if (c <= 0 || c >= 0x80) {
            return std::nullopt;
        }
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// Whether the process with that id is running. A process that cannot be
// asked (another user's) counts as running.
bool IsRunning(DWORD processId) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    const bool running = !::GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring PortableSettingsPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::wstring();
        }
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            const size_t slash = path.find_last_of(L"\\/");
            path.erase(slash == std::wstring::npos ? 0 : slash + 1);
            return path + L"loancalc.ini";
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
    std::optional<std::string> read = AfxReadWholeFile(path.c_str(), kMaxIniFileSize);
    if (!read) {
        return false;
    }
    *bytes = std::move(*read);
    return true;
}

bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes) {
    if (bytes.size() > kMaxIniFileSize) {
        return false;
    }
    const std::wstring newPath = NewFilePath(path);
    const bool written = AfxWriteWholeFile(newPath.c_str(), bytes);
    if (written && ::MoveFileExW(newPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    ::DeleteFileW(newPath.c_str());
    return false;
}

bool CanReplaceFile(const std::wstring& path) {
    // Windows refuses to replace a read-only file; asked to write it, some
    // file systems under Wine would not, so the attribute is looked at itself.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        return false;
    }
    {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone)) {
            return false;
        }
    }
    // Gone again when closed.
    const CFile probe(::CreateFileW(NewFilePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return probe.IsOpen();
}

void RemoveLeftoverNewFiles(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    const std::optional<std::string> fileName = AsciiName(std::wstring_view(path).substr(folder.size()));
    if (!fileName) {
        return;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW((path + L".*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::optional<std::string> name = AsciiName(found.cFileName);
        const std::optional<std::uint32_t> process = name ? NewIniFileProcess(*name, *fileName) : std::nullopt;
        if (process && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            (*process == ::GetCurrentProcessId() || !IsRunning(*process))) {
            ::DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
}

}  // namespace settings

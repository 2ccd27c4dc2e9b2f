// The portable settings file as a whole: its bytes read and replaced as they
// are, never converted through a code page. Paths are wide, so that a folder
// named in any language is found whatever the system's code page.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// loancalc.ini in the folder of the running program.
std::wstring PortableSettingsPath();

// Whether a file (not a folder) of that path exists.
bool FileExists(const std::wstring& path);

// The file's bytes; false when it cannot be read (missing, a folder, locked,
// larger than kMaxIniFileSize).
bool ReadWholeFile(const std::wstring& path, std::string* bytes);

// Replaces the file's bytes at once: they go to a new file beside it, which
// then takes its place, so that a failure halfway leaves the old file whole.
// False when the file could not be replaced; it is then as it was. Bytes that
// ReadWholeFile would refuse for their size are not written.
bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes);

// Removes the new files that replacing the file left beside it when the
// program was killed halfway: those of processes that no longer run, and of
// this one (which has written nothing yet when it asks).
void RemoveLeftoverNewFiles(const std::wstring& path);

// Whether ReplaceWholeFile can be expected to work: the file may be written
// and its folder takes new files. Changes nothing.
bool CanReplaceFile(const std::wstring& path);

}  // namespace settings

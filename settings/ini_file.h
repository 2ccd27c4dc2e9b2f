// The portable settings file as a whole: its bytes read and replaced as they
// are, never converted through a code page. Paths are wide, so that a folder
// named in any language is found whatever the system's code page.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// loancalc.ini in the folder of the running program.
std::wstring PortableSettingsPath();

// The file's bytes; false when it cannot be read (missing, a folder, locked,
// larger than a settings file can be).
bool ReadWholeFile(const std::wstring& path, std::string* bytes);

// Replaces the file's bytes at once: they go to a new file beside it, which
// then takes its place, so that a failure halfway leaves the old file whole.
// False when the file could not be replaced; it is then as it was.
bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes);

// Whether ReplaceWholeFile can be expected to work: the file may be written
// and its folder takes new files. Changes nothing.
bool CanReplaceFile(const std::wstring& path);

}  // namespace settings

// The calculator's remembered inputs: text values under
// HKEY_CURRENT_USER\Software\Brackwell, one REG_SZ value per input; in
// portable mode the same values, with the same texts and limits, in the
// [Brackwell] section of the file loancalc.ini beside the program.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/recalculate.h"

class CRegStore : public loan::SettingsWriter {
public:
    // The text a read answers with when the value cannot be read.
    static constexpr const char* kReadFailed = "@Error@";
    // Longest text a write stores; longer texts lose their tail.
    static constexpr int kMaxStoredLength = 256;

    // Portable when loancalc.ini stands beside the program and can be written.
    CRegStore();
    // Portable with that file when it exists and can be written; an empty
    // path keeps the values in the registry.
    explicit CRegStore(std::wstring portablePath);
    virtual ~CRegStore();

    CRegStore(const CRegStore&) = delete;
    CRegStore& operator=(const CRegStore&) = delete;

    // The stored text of the value, or "@Error@" when it cannot be read.
    std::string ReadValue(const char* name);
    // The same, with nothing in place of "@Error@": for values of the
    // program's own windows, where a value that cannot be read is none.
    std::optional<std::string> ReadValueIfAny(const char* name) {
        std::string text = ReadValue(name);
        if (text == kReadFailed) {
            return std::nullopt;
        }
        return text;
    }

    // Stores the text, creating the key when needed; failures are silent.
    // A text longer than 256 bytes is cut to its first 256 bytes, or 255 when
    // the cut would fall inside a double-byte character.
    //
    // A text equal to the one this store last wrote under the name is not
    // written again, to the registry or to the file: a keystroke changes one
    // input, and rewriting the seven others would store nothing new. A failed
    // write is not remembered, so the next write tries again; a read of the
    // name forgets it, and so do Forget and the end of portable mode for all
    // names. When a write finds the key gone and creates it afresh, every text
    // remembered is written again with it, so a key removed while the program
    // runs comes back whole.
    void WriteValue(const char* name, const char* value);
    void WriteValue(const char* name, const std::string& text) override;

    // Makes the next write of every name reach the store, whatever it holds:
    // for when values may have changed there behind the store's back.
    void Forget();

    // Whether the values are kept in the portable settings file. A file that
    // can no longer be read or written (a folder gone, made read-only, a
    // change that would make it too large to read) ends portable mode for the
    // store's life: its values are copied into the registry, which keeps them
    // and every later one.
    bool IsPortable() const { return !m_strPortablePath.empty(); }

    // Called once when the store gives up the portable settings file: when
    // portable mode ends as above, or when loancalc.ini is there from the
    // start but cannot be read (too large, locked). A file that cannot be
    // written from the start (read-only media) is no loss: the registry is
    // used from the start without a word. Called at once when the file is
    // already given up.
    void OnPortableFileLost(std::function<void()> notify);
    // The file given up, or empty.
    const std::wstring& LostPortableFile() const { return m_strLostPath; }

private:
    std::optional<std::string> ReadPortable(const char* name);
    bool WritePortable(const char* name, const char* value);
    void LeavePortable();
    // The write itself, to the file or the registry: true when the value was
    // stored; `created` tells whether the registry key had to be created for it.
    bool WriteToStore(const char* name, const char* value, bool& created);
    bool WriteToRegistry(const char* name, const char* value, bool& created);
    std::vector<std::pair<std::string, std::string>>::iterator Written(const char* name);

    std::wstring m_strPortablePath;  // empty: the registry
    std::string m_strPortableText;   // the file's bytes as last read or written
    std::wstring m_strLostPath;      // the portable file given up, if any
    std::function<void()> m_notifyLost;
    // What the last successful write stored under each name, first written first.
    std::vector<std::pair<std::string, std::string>> m_written;
};

// Fuzzes the page setup's stored text and aborts when a text is taken that is
// not a valid setup, or a setup does not read back from the text it wrote.
//
// Input: any text, as the settings store could hand it over.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/page_setup.h"
#include "fuzz/invariant.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<PageSetup> setup = PageSetupFromText(text);
    if (!setup)
        return 0;
    Check(IsValidPageSetup(*setup), "a text gave a setup out of range");
    const std::optional<PageSetup> again = PageSetupFromText(PageSetupText(*setup));
    Check(again.has_value() && *again == *setup, "a setup does not read back from its text");
    // The text written is the one way to write it: what was read, less blanks.
    Check(PageSetupText(*setup).size() <= text.size(), "a stored text longer than the one read");
    return 0;
}

/*
 * Walks the text from its start, one character at a time, because a GBK trail byte can have the
 * value of a lead byte.
 */
#include "settings/stored_text.h"

namespace settings {

std::size_t WholeCharacterPrefixLength(std::string_view text, std::size_t limit) {
    std::size_t length = 0;
    while (length < text.size()) {
        const bool pair = IsGbkLeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size();
        const std::size_t width = pair ? 2 : 1;
        if (length + width > limit) {
            break;
        }
        length += width;
    }
    return length;
}

}  // namespace settings

/*
 * Walks from the start, because a trail byte can have a lead byte's value and only the characters
 * before it tell.
 */
#include "base/gbk_text.h"

std::size_t AfxWholeCharacterLength(std::string_view text, std::size_t limit) {
    std::size_t length = 0;
    while (length < text.size()) {
        const bool pair = AfxIsGbkLeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size();
        const std::size_t width = pair ? 2 : 1;
        if (length + width > limit) {
            break;
        }
        length += width;
    }
    return length;
}

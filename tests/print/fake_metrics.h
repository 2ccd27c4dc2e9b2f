// Font metrics for the layout's tests: every byte of a text equally wide, the
// widths and heights in proportion to the font's size, so that the expected
// places can be worked out by hand.
#pragma once

#include <string_view>

#include "print/page_layout.h"

struct FakeMetrics : print::TextMetrics {
    int titleHeight = 800;
    int bodyHeight = 400;
    int headingHeight = 400;
    int byteWidth = 100;  // at 100 %; the title's bytes are twice as wide

    int LineHeight(print::TextStyle style, int percent) const override {
        switch (style) {
            case print::TextStyle::Title:
                return titleHeight * percent / 100;
            case print::TextStyle::Heading:
                return headingHeight * percent / 100;
            case print::TextStyle::Body:
                break;
        }
        return bodyHeight * percent / 100;
    }
    int TextWidth(print::TextStyle style, int percent, std::string_view text) const override {
        const int perByte = style == print::TextStyle::Title ? 2 * byteWidth : byteWidth;
        return static_cast<int>(text.size()) * perByte * percent / 100;
    }
};

// Reading back what loancalc prints of a plan: lines, CSV fields, and the
// two-decimal amount texts as whole 分.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

inline std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

// A two-decimal text as whole 分, read digit by digit.
inline std::int64_t Fen(const std::string& text) {
    std::int64_t fen = 0;
    const bool negative = !text.empty() && text[0] == '-';
    for (const char c : text.substr(negative ? 1 : 0)) {
        if (c != '.') {
            fen = fen * 10 + (c - '0');
        }
    }
    EXPECT_EQ(text.find('.'), text.size() - 3) << text;
    return negative ? -fen : fen;
}

}  // namespace clitest

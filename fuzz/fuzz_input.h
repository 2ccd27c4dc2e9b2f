// How the fuzz targets over a loan read their input: a first byte with the
// method (bit 0) and whether the values follow as raw bytes (bit 1) or as a
// text, one value a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/loan_inputs.h"

namespace fuzzcheck {

struct InputHead {
    loan::RepaymentMethod method = loan::RepaymentMethod::EqualInstallment;
    bool raw = false;
};

// The input's first byte, with data and size moved past it; nothing for an
// empty input.
inline std::optional<InputHead> ReadHead(const std::uint8_t*& data, std::size_t& size) {
    if (size == 0) {
        return std::nullopt;
    }
    InputHead head;
    head.method = (data[0] & 1) != 0 ? loan::RepaymentMethod::EqualPrincipal : loan::RepaymentMethod::EqualInstallment;
    head.raw = (data[0] & 2) != 0;
    ++data;
    --size;
    return head;
}

// The text up to the next line break, with rest moved past it.
inline std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

}  // namespace fuzzcheck

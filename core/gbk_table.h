// Code page 936 (GBK) as data: the character of every code, as Windows
// converts it. Bytes below 0x80 are ASCII and not in the tables.
#pragma once

#include <cstdint>

namespace loan::gbk {

inline constexpr int kSingleBytes = 0x80;  // 0x80 to 0xFF
inline constexpr int kFirstLead = 0x81;
inline constexpr int kLastLead = 0xFE;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kLastTrail = 0xFE;
inline constexpr int kLeadBytes = kLastLead - kFirstLead + 1;
inline constexpr int kTrailBytes = kLastTrail - kFirstTrail + 1;

// The character (UTF-16, all in the basic plane) of the byte 0x80 + i, 0 for
// a lead byte and for a byte with no character of its own.
extern const std::uint16_t kSingleByte[kSingleBytes];
// The character of the lead byte kFirstLead + l followed by kFirstTrail + t,
// 0 where the pair stands for none (a trail byte of 0x7F).
extern const std::uint16_t kDoubleByte[kLeadBytes][kTrailBytes];

}  // namespace loan::gbk

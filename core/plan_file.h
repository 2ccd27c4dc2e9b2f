// The plan file (方案文件): a plan record (core/plan_record.h) as one JSON
// object in UTF-8, versioned, read and written through nlohmann/json. The
// README's developer half describes every field.
//
// Writing is deterministic: the same record gives the same bytes. Reading is
// strict: the caller gets the whole record or, for a file that is not a plan
// file of this version or holds a value out of its range, one Chinese line
// naming the field (方案文件的 scenario.prepayments[3].amount 不是数字), never
// part of a plan. Fields this version does not know are kept in the record
// (PlanRecord::kept) and written back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/plan_record.h"

namespace loan {

inline constexpr std::string_view kPlanFileFormat = "loancalc-plan";  // the "format" field
inline constexpr int kPlanFileVersion = 1;                            // the "version" field

// The bounds a file is read within, and a record written within.
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t{1} << 20;  // 1 MiB
inline constexpr int kMaxPlanFileDepth = 20;                            // objects and lists inside each other
inline constexpr std::size_t kMaxPlanEvents = 1000;                     // prepayments and rate changes together
inline constexpr std::size_t kMaxPlanTextBytes = 1024;                  // a text's UTF-8 bytes, but the note's
inline constexpr std::size_t kMaxPlanNoteBytes = 65536;
inline constexpr int kMaxPlanEventMonth = 999999999;  // nine digits, as the events' texts

struct PlanFileRead {
    std::optional<PlanRecord> record;  // none when the file is refused
    std::string error;                 // why, one line; empty when read
};

// Reads a plan file's bytes (a UTF-8 byte order mark before them is allowed).
PlanFileRead ReadPlanFile(std::string_view bytes);

struct PlanFileWrite {
    std::string bytes;  // the file: UTF-8, two blanks a level, a line break at the end; empty on an error
    std::string error;  // why the record cannot be written (a text that is no GBK, a value out of range)
};

// The file of a record; ReadPlanFile gives the same record back.
PlanFileWrite WritePlanFile(const PlanRecord& record);

}  // namespace loan

#pragma once

// The CSV form of the export, for spreadsheets: the header line
// Record,Start,Forward1,Back1,Forward2,Back2, then one line per record, ended by CR LF: the
// record number, the start in whole metres as the grid shows it, and each value as the shortest
// decimal in metres that the store rule turns back into the same file unit.

#include "core/qv_record.h"
#include "core/shortest_metres.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarvel {

// The whole file for a QV block's values, in file order.
std::string csvExportText(std::span<const std::int32_t> values, std::int32_t startStep);

// The room the four value fields of a record take at most, their separators included.
inline constexpr std::size_t longestCsvValueFields = valuesPerRecord * (1 + longestMetresText);
// Writes a record's values, given in file order, at `at` as the CSV export's last four fields,
// each after a ",": Forward1, Back1, Forward2, Back2. Returns the end.
char* csvValueFields(char* at, std::span<const std::int32_t> record);

} // namespace tarvel

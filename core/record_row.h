#pragma once

// What the grid shows of a loaded QV block: values floored to whole metres, start distances
// spread evenly over the track length, one row of texts per record.

#include "qv_record.h"

#include <cstdint>
#include <span>
#include <string>

namespace tarvel {

// floor(value / 19685): the metres shown for a value in file units.
std::int32_t metresShown(std::int32_t fileUnits);

// The metres from one record's start to the next: the track length over the number of
// records, to the nearest metre, halves to even; 0 for a block without records.
std::int32_t startStep(std::int32_t trackLength, std::int32_t valueCount);

using RecordRow = std::array<std::string, gridColumnCount>;

// The texts of record `record`'s grid row: its number from 1, its start as number text, and its
// values (given in file order) in whole metres, in grid column order.
RecordRow recordRow(std::int64_t record, std::int32_t step,
                    std::span<const std::int32_t, valuesPerRecord> values);

} // namespace tarvel

#pragma once

// A QV export file as import reads it: one line per record, each ended by LF or CR LF (the
// last may go without), holding four fields separated by blanks or tabs, in the order
// Forward1, Back1, Forward2, Back2. Each field must be a decimal number: an optional sign,
// digits and an optional "." with more digits, as the programs' export writes them.

#include "core/qv_record.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvel {

// The lines of `text`, without their line ends.
std::vector<std::string_view> qvValueLines(std::string_view text);

struct QvValueLine
{
    // The first four fields, in the order of the line.
    std::array<std::string_view, valuesPerRecord> fields;
    // All fields the line holds, however many.
    std::size_t fieldCount = 0;
};

QvValueLine splitQvValueLine(std::string_view line);

bool isDecimalNumber(std::string_view field);

} // namespace tarvel

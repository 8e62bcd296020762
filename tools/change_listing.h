#pragma once

// Tables of values that differ, one line each, with the record, the column and both values in
// metres and in file units: what import --dry-run would change, and what diff finds.

#include "core/qv_record.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace tarvel {

struct ValueChange
{
    ValueCell cell;
    std::int32_t before = 0;
    std::int32_t after = 0;

    bool operator==(const ValueChange&) const = default;
};

// The heading of the table; `first` and `second` name the two sides ("Old", "A").
void writeValueHeading(std::string_view first, std::string_view second, std::ostream& out);
void writeValueLine(const ValueChange& change, std::ostream& out);

// "4 values in 2 records".
std::string valuesAndRecords(std::size_t values, std::size_t records);

// What import --dry-run prints.
void writeChangeListing(std::span<const ValueChange> changes, std::ostream& out);

} // namespace tarvel

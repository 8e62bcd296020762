#pragma once

// A drawing on the plot, as the values it gives the records its pointer passes: from one place
// of the pointer to the next, every record between takes a value, so that a fast stroke leaves
// no record out. Where the values come from is the stroke's source: the straight line between
// the pointer's values here; another source (another track's values, say) gives its own.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tarvel {

// A place of the pointer: the record under it and the value it stands for, in file units.
struct StrokePoint
{
    int record = 0;
    std::int32_t value = 0;

    bool operator==(const StrokePoint&) const = default;
};

// The values of records `first` on, one a record.
struct RecordValues
{
    int first = 0;
    std::vector<std::int32_t> values;

    bool operator==(const RecordValues&) const = default;
};

// The values of the records from `from` to `to`, both included, in record order.
using StrokeSource = std::function<RecordValues(StrokePoint from, StrokePoint to)>;

// The straight line between the two places, each record's value to the nearest unit, a half to
// the even one.
RecordValues straightStroke(StrokePoint from, StrokePoint to);

// The values that `taken` (four a record, in file order, such as a reference's) holds at value
// place `place` of the records from `from` to `to`, both included, whatever the pointer's values;
// as far as it holds those records, and none beyond.
RecordValues takenStroke(std::span<const std::int32_t> taken, int place, StrokePoint from,
                         StrokePoint to);

} // namespace tarvel

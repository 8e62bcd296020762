/*
 * Gives a pointer stroke's records their values, from a straight line or from values already held.
 * Both functions take the two places in either order and answer in rising record order.
 */
#include "stroke.h"

#include "core/qv_record.h"
#include "shaping.h"

#include <algorithm>
#include <utility>

namespace tarvel {

RecordValues straightStroke(StrokePoint from, StrokePoint to)
{
    if (to.record < from.record)
        std::swap(from, to);
    return {from.record, lineValues(from.value, to.value, to.record - from.record + 1)};
}

RecordValues takenStroke(std::span<const std::int32_t> taken, int place, StrokePoint from,
                         StrokePoint to)
{
    const int held = static_cast<int>(taken.size() / valuesPerRecord);
    const int first = std::max(std::min(from.record, to.record), 0);
    // Twelve values hold records 0 to 2, so a stroke from 1 to 5 yields 1 and 2; one wholly
    // outside yields none.
    const int last = std::min(std::max(from.record, to.record), held - 1);
    RecordValues values{first, {}};
    for (int record = first; record <= last; ++record)
        values.values.push_back(taken[static_cast<std::size_t>(record) * valuesPerRecord +
                                      static_cast<std::size_t>(place)]);
    return values;
}

} // namespace tarvel

#pragma once

// Where the records start along the track as the plot's axis shows them: the track length spread
// evenly over the records, exactly. The grid's Start column takes the step to whole metres first
// (startStep in core/display_rule.h), so that on a 1 234 m track of 2 000 records its last record
// starts at 1 999 m, beyond the track's end; on the axis it starts at 1 233.383 m.

#include <cstdint>

namespace tarvel {

// From one record's start to the next, in metres: 0 without records.
double metresPerRecord(std::int32_t trackLength, int records);

} // namespace tarvel

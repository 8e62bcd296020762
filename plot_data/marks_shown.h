#pragma once

// The marks of values not yet written that the plot draws of one value column: at most one a
// pixel column, the first marked record in it, so that a million marks cost no more to draw
// than the pixel columns they fall in.

#include "core/marked_records.h"
#include "envelope_summary.h"

#include <vector>

namespace tarvel {

// Among records `first` to `end` (not included), in order.
std::vector<int> marksShown(const MarkedRecords& marks, const PixelColumns& columns, int first,
                            int end);

} // namespace tarvel

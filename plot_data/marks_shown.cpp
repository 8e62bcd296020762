/*
 * Jumps from one marked record to the first in a later pixel column, skipping the marks between.
 */
#include "marks_shown.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

std::vector<int> marksShown(const MarkedRecords& marks, const PixelColumns& columns, int first,
                            int end)
{
    std::vector<int> shown;
    for (int record = marks.nextMarked(first, end); record < end;) {
        shown.push_back(record);
        const int pixel =
            static_cast<int>(std::floor((record - columns.firstShown) / columns.recordsPerPixel));
        // Taking at least record + 1 keeps the loop moving if rounding puts the pixel too low.
        record = marks.nextMarked(std::max(record + 1, columns.firstRecord(pixel + 1)), end);
    }
    return shown;
}

} // namespace tarvel

/*
 * Turns a record's raw values into grid texts; recordRow takes as its step the spacing that
 * startStep works out for the whole block.
 */
#include "record_row.h"

#include "file_units.h"
#include "number_text.h"

#include <cmath>

namespace tarvel {

std::int32_t metresShown(std::int32_t fileUnits)
{
    // The cast alone would cut towards zero: -1 file unit must show -1, not 0.
    return static_cast<std::int32_t>(std::floor(fileUnits / double(fileUnitsPerMetre)));
}

std::int32_t startStep(std::int32_t trackLength, std::int32_t valueCount)
{
    if (valueCount == 0)
        return 0;
    return static_cast<std::int32_t>(std::nearbyint(trackLength / (valueCount / 4.0)));
}

RecordRow recordRow(std::int64_t record, std::int32_t step,
                    std::span<const std::int32_t, valuesPerRecord> values)
{
    RecordRow row;
    row[0] = std::to_string(record + 1);
    // The step is already rounded, so its error adds up: 1000 m over 3 records starts them at 0,
    // 333 and 666.
    row[1] = numberText(record * step);
    for (int k = 0; k < valuesPerRecord; ++k)
        row[static_cast<std::size_t>(gridColumnOfValue[static_cast<std::size_t>(k)])] =
            std::to_string(metresShown(values[static_cast<std::size_t>(k)]));
    return row;
}

} // namespace tarvel

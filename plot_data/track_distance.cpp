/*
 * Divides as double: 5 m over 2 records give 2.5.
 */
#include "track_distance.h"

namespace tarvel {

double metresPerRecord(std::int32_t trackLength, int records)
{
    return records > 0 ? double(trackLength) / records : 0;
}

} // namespace tarvel

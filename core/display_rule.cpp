/*
 * Spreads record starts evenly, four values to a record: 1000 metres and 12 values give 1000 / 3,
 * so 333.
 */
#include "display_rule.h"

#include <cmath>

namespace tarvel {

std::int32_t startStep(std::int32_t trackLength, std::int32_t valueCount)
{
    if (valueCount == 0)
        return 0;
    return static_cast<std::int32_t>(std::nearbyint(trackLength / (valueCount / 4.0)));
}

} // namespace tarvel

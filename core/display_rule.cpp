#include "display_rule.h"

#include "file_units.h"

#include <cmath>

namespace tarvel {

std::int32_t metresShown(std::int32_t fileUnits)
{
    // The floor of the exact quotient, which for every 32-bit value is also the floor of the
    // quotient taken in double precision; integer division is several times faster.
    const std::int32_t quotient = fileUnits / fileUnitsPerMetre;
    return fileUnits % fileUnitsPerMetre < 0 ? quotient - 1 : quotient;
}

std::int32_t startStep(std::int32_t trackLength, std::int32_t valueCount)
{
    if (valueCount == 0)
        return 0;
    return static_cast<std::int32_t>(std::nearbyint(trackLength / (valueCount / 4.0)));
}

} // namespace tarvel

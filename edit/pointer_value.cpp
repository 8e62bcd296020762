#include "pointer_value.h"

#include <cmath>
#include <limits>

namespace tarvel {

std::optional<std::int32_t> pointerValue(double fileUnits)
{
    if (!std::isfinite(fileUnits))
        return std::nullopt;
    // Without a rounding mode to trust: the floor, and the half above it decided by hand.
    double nearest = std::floor(fileUnits);
    const double above = fileUnits - nearest;
    if (above > 0.5 || (above == 0.5 && std::fmod(nearest, 2) != 0))
        nearest += 1;
    if (nearest < std::numeric_limits<std::int32_t>::min() ||
        nearest > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(nearest);
}

} // namespace tarvel

#pragma once

// The value a pointer on the plot stands for, in whole file units: the file units under it taken
// to the nearest unit, a half to the even one, as shaping takes its results. None beyond 32 bits,
// where no QV value lies.

#include <cstdint>
#include <optional>

namespace tarvel {

std::optional<std::int32_t> pointerValue(double fileUnits);

} // namespace tarvel

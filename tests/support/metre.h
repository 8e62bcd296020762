#pragma once

// One metre in file units, as the tests write lengths and values: `12 * metre` is 12 m.

#include "core/file_units.h"

#include <cstdint>

namespace tarvel::test {

inline constexpr std::int32_t metre = fileUnitsPerMetre;

} // namespace tarvel::test

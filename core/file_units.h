#pragma once

// Lengths in the track files are kept in file units.

namespace tarvel {

inline constexpr int fileUnitsPerMetre = 19685;

} // namespace tarvel

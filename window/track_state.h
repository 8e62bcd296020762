#pragma once

// What the track commands hand on to later ones: the track length for the start distances, and
// where the last load found the QV values, for writing them back into the same file.

#include <cstdint>
#include <filesystem>

namespace tarvel {

struct TrackState
{
    // Whole metres, from the last accepted track header file.
    std::int32_t trackLength = 0;
    // The 1-based position of the first QV value in `loadedFile`.
    std::int64_t dataStart = 0;
    std::int32_t valueCount = 0;
    // The model file of the last successful load; empty before the first.
    std::filesystem::path loadedFile;
};

} // namespace tarvel

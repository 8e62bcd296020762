#pragma once

// What the track commands hand on to later ones: the track length for the start distances, and
// the file of the last load, the only one its values may be written back into. Where they lie
// in it is the QV document's.

#include <cstdint>
#include <filesystem>

namespace tarvel {

struct TrackState
{
    // Whole metres, from the last accepted track header file.
    std::int32_t trackLength = 0;
    // The model file of the last successful load; empty before the first.
    std::filesystem::path loadedFile;
};

} // namespace tarvel

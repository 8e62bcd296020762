#pragma once

// What the track commands hand on to later ones: the track length for the start distances, and
// which file the last load read, the only one its values may be written back into. Where they
// lie in it is the QV document's.

#include "core/file_identity.h"

#include <cstdint>
#include <filesystem>

namespace tarvel {

struct TrackState
{
    // Whole metres, from the last accepted track header file, and that file as it was opened.
    std::int32_t trackLength = 0;
    FileIdentity trackHeaderFile;
    // The model file of the last successful load, as it was opened, and the name it was opened
    // by; no file and an empty name before the first.
    FileIdentity loadedFile;
    std::filesystem::path loadedFileName;
};

} // namespace tarvel

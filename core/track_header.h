#pragma once

// The track header file (".trk"): its first 12 bytes hold the tag "KART", the version 3000 and
// the track length in file units. Only an accepted header yields a length.

#include "file_identity.h"
#include "outcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace tarvel {

inline constexpr std::size_t trackHeaderSize = 12;

// `head` is the start of the file, as much of it as there is (12 bytes are enough).
// The length is in whole metres, to the nearest metre.
Outcome<std::int32_t> trackLengthFromHeader(std::span<const std::byte> head);

struct TrackHeader
{
    std::int32_t trackLength = 0; // whole metres
    FileIdentity file;            // the file it was read from
};

Outcome<TrackHeader> readTrackHeader(const std::filesystem::path& path);
Outcome<std::int32_t> readTrackLength(const std::filesystem::path& path);

} // namespace tarvel

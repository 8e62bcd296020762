/*
 * Gets a track's length in whole metres from the start of its file: readTrackHeader reads the
 * bytes, trackLengthFromHeader checks and converts them, and readTrackLength drops the file
 * identity that comes with the length.
 */
#include "track_header.h"

#include "failures.h"
#include "file.h"
#include "file_units.h"
#include "little_endian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tarvel {
namespace {

constexpr std::int32_t headerVersion = 3000;

} // namespace

Outcome<std::int32_t> trackLengthFromHeader(std::span<const std::byte> head)
{
    if (head.size() < trackHeaderSize || std::memcmp(head.data(), "KART", 4) != 0 ||
        readInt32(head.data() + 4) != headerVersion)
        return notATrackHeaderFile();
    const auto raw = readInt32(head.data() + 8);
    // To the nearest metre, not down as in metresShown: 29528 gives 2, not 1.
    return static_cast<std::int32_t>(std::round(raw / double(fileUnitsPerMetre)));
}

Outcome<TrackHeader> readTrackHeader(const std::filesystem::path& path)
{
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    if (!file)
        return cannotRead(path, error);
    std::array<std::byte, trackHeaderSize> head{};
    // A short file is read only as far as it goes, and the size check in trackLengthFromHeader
    // then refuses it.
    const auto available = static_cast<std::size_t>(
        std::min<std::int64_t>(file->size(), static_cast<std::int64_t>(head.size())));
    if (const auto readError = file->readAt(0, std::span(head).first(available)))
        return cannotRead(path, readError);
    const auto length = trackLengthFromHeader(std::span(head).first(available));
    if (!length)
        return length.failure();
    // The identity comes from the open file, so it belongs to the bytes just read.
    return TrackHeader{length.value(), file->identity()};
}

Outcome<std::int32_t> readTrackLength(const std::filesystem::path& path)
{
    const auto header = readTrackHeader(path);
    if (!header)
        return header.failure();
    return header.value().trackLength;
}

} // namespace tarvel

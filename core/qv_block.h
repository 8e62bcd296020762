#pragma once

// The QV block at the end of a track model file (".3do"): the block tag 16, the value count n,
// then n signed 32-bit values in file units, four to a record. No field says where the block
// starts, so it is found by a backward scan from the end of the file.

#include "byte_source.h"
#include "file.h"
#include "file_identity.h"
#include "load_memory.h"
#include "outcome.h"
#include "qv_values.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <system_error>

namespace tarvel {

inline constexpr std::int32_t qvBlockTag = 16;
inline constexpr std::int64_t modelHeaderSize = 8;
// The block tag and the value count, before the values.
inline constexpr std::int64_t qvBlockHeadSize = 8;

struct QvBlockPlace
{
    std::int64_t tagOffset = 0;
    std::int32_t valueCount = 0;

    std::int64_t valuesOffset() const { return tagOffset + qvBlockHeadSize; }
    std::int64_t end() const { return valuesOffset() + 4 * std::int64_t{valueCount}; }

    bool operator==(const QvBlockPlace&) const = default;
};

struct QvBlock
{
    QvBlockPlace place;
    QvValues values;     // in file order
    FileIdentity file{}; // the file it was read from
};

// Told how far a scan has come, in bytes of the file tested out of all to test; returns false to
// stop the scan.
using ScanProgress = std::function<bool(std::int64_t tested, std::int64_t total)>;

// True when `head` starts with the model file tag "4OD3".
bool hasModelTag(std::span<const std::byte> head);

// How many 4-byte values the scan reads at a time: the block usually ends the file, so the first
// read is small; each later one doubles, up to the largest: few system calls, little memory.
// Both are at least 1, the first no larger than the largest.
struct QvScanChunks
{
    std::size_t firstValues = std::size_t{1} << 14;
    std::size_t largestValues = std::size_t{1} << 18;
};

// Tests the offsets a multiple of 4 before the end of the file, from the end down to the first
// byte after the 8-byte header, for the block tag. Takes the first tag whose block (a count
// n >= 0, a multiple of 4) ends exactly at the end of the file; failing that, the first whose
// block fits inside it. Reads the file in chunks from its end and nothing outside it; the holes
// of a sparse file hold zeros, no tag, and are passed over unread. A scan stopped through
// `progress` finds nothing and sets `error` to operation_canceled.
std::optional<QvBlockPlace> locateQvBlock(const ByteSource& file, std::error_code& error,
                                          const ScanProgress& progress = {},
                                          QvScanChunks chunks = {});

// What a scan found, and how much of the file's tail it left in the memory it was given.
struct QvScan
{
    std::optional<QvBlockPlace> place;
    // The file's bytes from this offset to its end lie at the end of the memory, each word at its
    // place from the file's end.
    std::int64_t keptFrom = 0;
};

// Given the words kept at the end of the tail so far, gives memory for more of the tail that ends
// in them.
using GrowTail = std::function<std::span<std::int32_t>(std::size_t kept)>;

// As locateQvBlock, and the chunks it reads from the file's end are read into the end of `tail`,
// one below the other, for as long as they fit and no hole lies between them and the end: the
// values of a block found there need no second read. When a chunk does not fit, `grow`, if
// given, is asked once for a larger tail.
QvScan scanForQvBlock(const ByteSource& file, std::error_code& error, std::span<std::int32_t> tail,
                      const ScanProgress& progress = {}, QvScanChunks chunks = {},
                      const GrowTail& grow = {});

// Opens the model file at `path` to read its QV block, under a shared lock: waits for a
// write-back under way to end, and refuses a file that is no model file or whose last write-back
// was cut short.
Outcome<File> openModelFileToRead(const std::filesystem::path& path);

// Why a scan's outcome cannot be loaded: the scan's error, no block found, or a block of more
// than `mostRecords` records or whose records would need more than `memory` bytes. Nothing when
// it can.
std::optional<Failure> refusedQvBlock(const std::filesystem::path& path,
                                      const std::optional<QvBlockPlace>& place,
                                      std::error_code error, std::int64_t memory,
                                      std::int64_t mostRecords);

// Reads the QV block of the model file at `path`: its place, its values and which file it was.
// It waits for a write-back under way to end, and refuses a file whose last write-back was cut
// short. A block of more than `mostRecords` records, or whose records would need more than
// `memory` bytes, is refused before any is read. Each byte of the block is read once: the scan
// reads the file's tail into the memory the values keep, which is that of `reused`, the values
// of a block loaded before, when it holds enough, and is never cleared.
Outcome<QvBlock> readQvBlock(const std::filesystem::path& path, const ScanProgress& progress = {},
                             std::int64_t memory = physicalMemory(),
                             std::int64_t mostRecords = std::numeric_limits<std::int64_t>::max(),
                             QvValues reused = {});

} // namespace tarvel

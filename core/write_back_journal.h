#pragma once

// The journal of a write-back: before the first byte of a QV block changes, the write-back puts
// beside the model file ("oval.3do.tarvel-journal" beside "oval.3do") the bytes it is about to
// replace, as the file holds them, and where they lie; it removes the journal once the new values
// are on disk. A journal found later means a write-back was cut short, and holds what puts the
// file back as it was.
//
// Layout, little-endian: the tag "TRVLJRNL"; the model file's length (8 bytes); the block tag's
// offset (8) and the value count (4), then 4 bytes of zero; the number of runs (8); each run its
// offset in the file (8), its length (8) and the bytes the file held there; last, a checksum of
// every byte before it (8). A journal that is shorter, longer or whose checksum differs was cut
// short while it was written, before the block changed: it holds nothing to put back.

#include "qv_block.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tarvel {

inline constexpr const char* journalSuffix = ".tarvel-journal";

// The journal that belongs to the model file at `modelFile` (its location, links resolved).
std::filesystem::path journalPathOf(const std::filesystem::path& modelFile);

struct JournalRun
{
    std::int64_t offset = 0;
    std::vector<std::byte> bytes; // as the file held them before the write-back

    bool operator==(const JournalRun&) const = default;
};

struct WriteBackJournal
{
    std::int64_t fileSize = 0;
    QvBlockPlace place;
    std::vector<JournalRun> runs;

    bool operator==(const WriteBackJournal&) const = default;
};

// The runs of 4-byte values where `after` differs from `before`, both lying at `offset`.
std::vector<JournalRun> changedRuns(std::int64_t offset, std::span<const std::byte> before,
                                    std::span<const std::byte> after);

std::vector<std::byte> journalBytes(const WriteBackJournal& journal);

// Nothing for a journal that is not complete, or whose runs lie outside its block's values.
std::optional<WriteBackJournal> readJournalBytes(std::span<const std::byte> bytes);

} // namespace tarvel

#pragma once

// The journal of a write-back: before the first value of a QV block changes, the write-back
// records which values it is about to change, as the file holds them and as they will be, and
// which file and block they belong to; it removes the journal once the new values are on disk. A
// journal found later means a write-back was cut short, and holds what puts the file back as it
// was. It is trusted only for what it proves: see journal_check.h.
//
// Layout, little-endian: the tag "TRVLJRN2"; the model file's device (8 bytes), inode (8) and
// length (8); the block tag's offset (8) and the value count (4) as the file's scan found them,
// then 4 bytes of zero; the runs of values that change, up to the checksum, each the index of its
// first value in the block (4), its count of values (4), the values the file held, then the
// values written; last, a checksum of every byte before it (8). Runs lie in the block's values,
// in order, never touching; each of their values changes. So a journal is at most its head and
// twice its block: a file at a journal's name is never read beyond that.

#include "file_identity.h"
#include "qv_block.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace tarvel {

// The file and the block a journal was written for.
struct JournalHead
{
    FileIdentity file;
    std::int64_t fileSize = 0;
    QvBlockPlace place;

    bool operator==(const JournalHead&) const = default;
};

// Values of the block from `firstValue` on, as the file held them and as the write-back writes
// them, in the file's byte order. The bytes lie in the caller's memory.
struct JournalRun
{
    std::uint32_t firstValue = 0;
    std::span<const std::byte> before;
    std::span<const std::byte> after;

    std::uint32_t count() const { return static_cast<std::uint32_t>(before.size() / 4); }
    bool operator==(const JournalRun& other) const;
};

struct WriteBackJournal
{
    JournalHead head;
    std::vector<JournalRun> runs; // their bytes lie in the bytes the journal was read from

    bool operator==(const WriteBackJournal&) const = default;
};

// The most bytes a journal of a block at `place` can take.
std::int64_t largestJournalSize(const QvBlockPlace& place);

// The runs of values where `after` differs from `before`, both the block's values as bytes.
std::vector<JournalRun> changedRuns(std::span<const std::byte> before,
                                    std::span<const std::byte> after);

// Hands the journal's bytes to `put` a piece at a time, so that a journal of every value of a
// large block is never held whole; the first failure of `put` ends it.
using JournalSink = std::function<std::error_code(std::span<const std::byte>)>;
std::error_code writeJournal(const JournalHead& head, std::span<const JournalRun> runs,
                             const JournalSink& put);
std::vector<std::byte> journalBytes(const JournalHead& head, std::span<const JournalRun> runs);

// Nothing for bytes that are no whole journal as a write-back writes one: their runs point into
// `bytes`.
std::optional<WriteBackJournal> readJournalBytes(std::span<const std::byte> bytes);

} // namespace tarvel

#pragma once

// A file found where a model file's journal lies (journal_places.h) is trusted only for what it
// proves, so that a crafted, stale or foreign file can neither be obeyed nor lost:
// - It is read only when it is a regular file (never through a symbolic link), owned by the
//   model file's owner or by the user running the command, and no larger than any journal of
//   the block the model file's own scan finds can be: its head and twice the block.
// - It is a journal only when it is whole, as a write-back writes one (its layout and checksum).
//   Anything else is someone else's file: it is named to the user, to be moved away, and never
//   removed.
// - A journal fits the model file when it names this very file (device and inode), its length,
//   and the block where the scan finds it now, and when the file holds, at each value it names,
//   either the value it held before or the one written. Only a journal that fits is put back,
//   and then only where the file holds the new values: runs inside the block, nothing else.

#include "file.h"
#include "outcome.h"
#include "write_back_journal.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tarvel {

struct FoundJournal
{
    std::filesystem::path path;
    std::vector<std::byte> bytes;
    WriteBackJournal journal;            // its runs point into `bytes`
    std::optional<QvBlockPlace> scanned; // where the model file's scan finds its block now
};

// The journal of `file`, opened as `openedAs` and locked by the caller, beside its name or under
// its identity; nothing where neither place holds a file. A file there that is not a journal is
// refused, with its name.
Outcome<std::optional<FoundJournal>> findJournal(const File& file,
                                                 const std::filesystem::path& openedAs);

enum class JournalValues {
    untouched,  // the file holds every value as it was before the write-back
    mixed,      // some old values, some new
    allWritten, // the write-back had written every value
};

// Whether the journal fits the file, and how far its write-back had come; a journal that does
// not fit is refused with its name and what does not match.
Outcome<JournalValues> checkJournalFits(const File& file, const std::filesystem::path& openedAs,
                                        const FoundJournal& found);

// Puts back the old values of a journal that fits, where the file holds the new ones.
std::error_code putBackOldValues(File& file, const WriteBackJournal& journal);

} // namespace tarvel

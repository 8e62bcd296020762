#pragma once

// A write-back cut short (the program killed, the power lost) leaves its journal (see
// journal_places.h, journal_check.h): its QV block may hold some new values and some old ones.
// Whoever looks for a journal holds a lock on the model file first, so a journal found is never
// that of a write-back still under way. A journal that fits holds what puts the file back as it
// was before that write-back. A journal whose write-back had changed no value yet, or had
// written every value, is moot: the file is whole either way, and it is removed on the way. Any
// other file at a journal's place is refused, and left where it is.

#include "file.h"
#include "outcome.h"

#include <chrono>
#include <filesystem>

namespace tarvel {

// How long a command waits for another program to finish writing the model file.
inline constexpr std::chrono::milliseconds writerPatience{2000};

// Opens the model file at `path` and locks it, waiting up to writerPatience for another program
// to finish writing it; refused with what the user is to be told.
Outcome<File> openLocked(const std::filesystem::path& path, File::Access access, File::Lock lock);

// Whether a journal of a write-back cut short part way stands for `file`, opened as `openedAs`
// and locked by the caller. A moot one is removed on the way (left where that fails: the file is
// whole); a journal that does not fit, or a file that is no journal, is refused.
Outcome<bool> cutShortWriteBackOf(const File& file, const std::filesystem::path& openedAs);

// The same for the model file at `path`, before a load reads it.
Outcome<bool> findCutShortWriteBack(const std::filesystem::path& path);

enum class Recovery {
    nothingToDo,      // no journal
    untouchedRemoved, // the write-back had not begun to change the block
    valuesPutBack,
};

// Puts back the values a write-back cut short had begun to replace, where the file holds the new
// ones, syncs them, then removes its journal: the file is again byte for byte what it was before
// that write-back. A journal that does not fit the file is refused whole and kept.
Outcome<Recovery> recoverCutShortWriteBack(const std::filesystem::path& path);

// Keeps the model file as the write-back cut short left it: its journal is removed, whether it
// fits or not. A file that is no journal is refused, and left.
Outcome<Done> keepAfterCutShortWriteBack(const std::filesystem::path& path);

} // namespace tarvel

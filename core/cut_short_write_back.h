#pragma once

// A write-back cut short (the program killed, the power lost) leaves its journal beside the model
// file: its QV block may hold some new values and some old ones. Whoever looks for a journal
// holds a lock on the model file first, so a journal found is never that of a write-back still
// under way. A complete journal holds what puts the file back as it was before that write-back;
// an incomplete one is the trace of a write-back cut short before the block changed, and is
// removed.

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

// Whether a complete journal stands beside `file`, opened as `openedAs` and locked by the
// caller. An incomplete one is removed on the way (left where that fails: it holds nothing).
Outcome<bool> cutShortWriteBackOf(const File& file, const std::filesystem::path& openedAs);

// The same for the model file at `path`, before a load reads it.
Outcome<bool> findCutShortWriteBack(const std::filesystem::path& path);

enum class Recovery {
    nothingToDo,       // no journal
    incompleteRemoved, // the write-back had not begun to change the block
    valuesPutBack,
};

// Puts back the bytes a write-back cut short had begun to replace, syncs them, then removes its
// journal: the file is again byte for byte what it was before that write-back. A journal that
// does not fit the file (another length, no block where it names one) is refused and kept.
Outcome<Recovery> recoverCutShortWriteBack(const std::filesystem::path& path);

// Keeps the model file as the write-back cut short left it: its journal is removed.
Outcome<Done> keepAfterCutShortWriteBack(const std::filesystem::path& path);

} // namespace tarvel

#pragma once

// Where the journal of a write-back into a model file lies, so that it is found whatever name the
// file is opened by.
//
// A file of one name keeps its journal beside that name ("oval.3do.tarvel-journal" beside
// "oval.3do"), where the user sees it and it goes along when the folder is copied or moved. A
// file of several names (hard links) cannot: no command can list a file's other names, so a
// journal beside the name written through would be missed through every other one, and a load
// through another name would read a block of mixed values as sound, or a later write-back
// through it would be undone by a recovery through the first. Its journal is kept instead under
// the file's identity, its device and inode, in the user's state folder, the one place every
// name leads to; every command looks there as well as beside the name it was given, for a file
// of any number of names, so that a journal stays found when the other names are removed. There
// is one journal to a write-back, either here or there, so that putting back or keeping removes
// the one the write-back left. A file of several names whose journal cannot be kept there (no
// state folder, or one that cannot be made) is not written.
//
// What the state folder cannot cover: another user opening the file finds the journal only
// beside the name, not in the writer's state folder; a file system that gives the file another
// device number after a restart names it anew, and its journal then does not fit (see
// journal_check.h), and is refused, never obeyed.

#include "file_identity.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace tarvel {

inline constexpr const char* journalSuffix = ".tarvel-journal";

// The journal beside the model file at `modelFile` (its location, links resolved).
std::filesystem::path journalPathOf(const std::filesystem::path& modelFile);

// The journal of a file of several names: $XDG_STATE_HOME (or ~/.local/state) /
// tarvel/journals/DEVICE-INODE.tarvel-journal. Nothing where the environment names no home.
std::optional<std::filesystem::path> journalRecordOf(const FileIdentity& file);

// Makes the folder of a journal record, for the user alone, where it is not yet.
std::error_code makeRecordFolder(const std::filesystem::path& record);

} // namespace tarvel

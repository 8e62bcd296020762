#pragma once

// The refusals of the track file commands, in the words the user sees.

#include "outcome.h"
#include "qv_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvel {

Failure notATrackHeaderFile();
Failure notATrackModelFile();
// A reason of the not-a-file kind says what the name leads to instead.
Failure cannotRead(const std::filesystem::path& path, std::error_code reason);
Failure cannotWrite(const std::filesystem::path& path, std::error_code reason);
// A new file cannot be made in `folder`, where `path` was to be replaced.
Failure cannotWriteInFolder(const std::filesystem::path& path, const std::filesystem::path& folder,
                            std::error_code reason);

// A value cell, named by its record number and its value column, with its text, quoted in part
// when it is long: Record 1, Forward1: "12,5".
std::string cellName(ValueCell cell, std::string_view cellText);

// A value cell, named as above.
Failure valueOutOfRange(ValueCell cell, std::string_view cellText);
Failure notANumber(ValueCell cell, std::string_view cellText);

// The write-back target and the last load do not match; the user must load again.
Failure notTheLoadedFile(const std::filesystem::path& path);
Failure qvBlockMoved(const std::filesystem::path& path);
Failure changedSinceRead(const std::filesystem::path& path);

// A write-back that failed: before any value changed, or after some did and were put back (or
// could not be, for `restoreFailure`).
Failure nothingWritten(const std::filesystem::path& path, std::error_code reason);
Failure writeUndone(const std::filesystem::path& path, std::error_code reason);
Failure writeHalfDone(const std::filesystem::path& path, std::error_code reason,
                      std::error_code restoreFailure);

// Another program holds the model file locked for writing, for longer than a command waits.
Failure anotherProgramWriting(const std::filesystem::path& path);
// A journal of a write-back cut short stands beside the model file.
Failure writeBackCutShort(const std::filesystem::path& path);
// A file stands where the journal of `path` lies, but is not one: `why`.
Failure notAJournal(const std::filesystem::path& path, const std::filesystem::path& journal,
                    std::string_view why);
// The journal was written for another file, or the file no longer holds its old or new values.
Failure journalDoesNotFit(const std::filesystem::path& path, const std::filesystem::path& journal,
                          std::string_view what);
// A file of several names, whose journal cannot be kept where every name finds it.
Failure otherNamesNotCovered(const std::filesystem::path& path, std::uint64_t names,
                             std::string_view why);
// The new values are on disk, but their journal could not be removed.
Failure journalLeft(const std::filesystem::path& journal, std::error_code reason);

// Memory: a QV block too large for the machine, found before loading it, and memory that ran
// out during a command.
Failure qvBlockTooLarge(const std::filesystem::path& path, std::int64_t records,
                        std::int64_t memoryNeeded, std::int64_t memory);
Failure outOfMemory();
// A QV block of more records than the grid can show.
Failure qvBlockNotShown(const std::filesystem::path& path, std::int64_t records,
                        std::int64_t mostRecords);

// The user stopped the search for the QV block.
Failure loadCancelled();

} // namespace tarvel

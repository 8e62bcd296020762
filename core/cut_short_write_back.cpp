/*
 * Finds and settles the journal that an interrupted write-back leaves beside a model file. The
 * lock on the model file comes before the look for a journal: openLocked takes it, except in
 * cutShortWriteBackOf, which relies on its caller's lock. Recovery has a fixed order: read the
 * journal, check that it fits the file, write the old bytes back, sync the file, then remove the
 * journal. A stop before the removal leaves the journal in place for another attempt.
 */
#include "cut_short_write_back.h"

#include "failures.h"
#include "folder_sync.h"
#include "little_endian.h"
#include "write_back_journal.h"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

struct FoundJournal
{
    fs::path path;
    std::optional<WriteBackJournal> journal; // a complete one
    bool incompleteRemoved = false;
};

// Looks beside the file's own location, not beside the name it was opened under, so a model file
// reached through a link still leads to its journal. A missing journal is a normal result with an
// empty `journal`; other open or read errors are failures.
Outcome<FoundJournal> journalBeside(const File& file, const fs::path& openedAs)
{
    FoundJournal found{journalPathOf(file.location(openedAs)), std::nullopt, false};
    std::error_code error;
    const auto journalFile = File::open(found.path, File::Access::read, error);
    if (!journalFile) {
        if (error == std::errc::no_such_file_or_directory)
            return found;
        return cannotRead(found.path, error);
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(journalFile->size()));
    if ((error = journalFile->readAt(0, bytes)))
        return cannotRead(found.path, error);
    found.journal = readJournalBytes(bytes);
    if (!found.journal) {
        ::unlink(found.path.c_str());
        found.incompleteRemoved = true;
    }
    return found;
}

// The file is the one the journal was written for: as long, with the block where it names it.
bool fits(const File& file, const WriteBackJournal& journal)
{
    if (file.size() != journal.fileSize)
        return false;
    std::array<std::byte, 8> head{};
    if (file.readAt(journal.place.tagOffset, head))
        return false;
    // The eight bytes at tagOffset are the block's tag, then its value count, four bytes each.
    return readInt32(head.data()) == qvBlockTag &&
           readInt32(head.data() + 4) == journal.place.valueCount;
}

// A journal already gone counts as removed. The folder is synced in that case too, so that the
// removal itself outlasts a power loss.
std::error_code removeJournal(const fs::path& journal)
{
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return {errno, std::system_category()};
    return syncFolderOf(journal);
}

} // namespace

Outcome<File> openLocked(const fs::path& path, File::Access access, File::Lock lock)
{
    const auto failure = [&](std::error_code error) {
        return access == File::Access::read ? cannotRead(path, error) : cannotWrite(path, error);
    };
    std::error_code error;
    auto file = File::open(path, access, error);
    if (!file)
        return failure(error);
    // Running out of patience gets its own refusal; other lock errors are told as read or write
    // failures, by the access asked for.
    if ((error = file->lock(lock, writerPatience)))
        return error == std::errc::resource_unavailable_try_again ? anotherProgramWriting(path)
                                                                  : failure(error);
    return std::move(*file);
}

Outcome<bool> cutShortWriteBackOf(const File& file, const fs::path& openedAs)
{
    auto found = journalBeside(file, openedAs);
    if (!found)
        return found.failure();
    return found.value().journal.has_value();
}

Outcome<bool> findCutShortWriteBack(const fs::path& path)
{
    const auto file = openLocked(path, File::Access::read, File::Lock::shared);
    if (!file)
        return file.failure();
    return cutShortWriteBackOf(file.value(), path);
}

Outcome<Recovery> recoverCutShortWriteBack(const fs::path& path)
{
    auto locked = openLocked(path, File::Access::readWrite, File::Lock::exclusive);
    if (!locked)
        return locked.failure();
    File file = std::move(locked).value();
    const auto found = journalBeside(file, path);
    if (!found)
        return found.failure();
    const auto& journal = found.value().journal;
    if (!journal)
        return found.value().incompleteRemoved ? Recovery::incompleteRemoved
                                               : Recovery::nothingToDo;
    if (!fits(file, *journal))
        return journalDoesNotFit(path, found.value().path);
    for (const auto& run : journal->runs)
        if (const auto error = file.writeAt(run.offset, run.bytes))
            return cannotWrite(path, error);
    // The old bytes must be on disk before the journal goes. In the reverse order, a power loss in
    // between could leave mixed values and nothing to repair them from.
    if (const auto error = file.sync())
        return cannotWrite(path, error);
    if (const auto error = removeJournal(found.value().path))
        return cannotWrite(found.value().path, error);
    return Recovery::valuesPutBack;
}

Outcome<Done> keepAfterCutShortWriteBack(const fs::path& path)
{
    // A shared lock is enough to know that no write-back is under way.
    const auto file = openLocked(path, File::Access::read, File::Lock::shared);
    if (!file)
        return file.failure();
    // The journal is removed unread, complete or not, and finding none is a success too.
    const auto journal = journalPathOf(file.value().location(path));
    if (const auto error = removeJournal(journal))
        return cannotWrite(journal, error);
    return Done{};
}

} // namespace tarvel

/*
 * Settles what a write-back cut short has left: tells whether it stands, puts the old values back,
 * or keeps the file and drops the journal. The functions that take a path lock the model file
 * through openLocked; cutShortWriteBackOf relies on its caller's lock. Under that lock findJournal
 * looks for the journal, and where its fit matters, checkJournalFits tells how far the write-back
 * came.
 */
#include "cut_short_write_back.h"

#include "failures.h"
#include "folder_sync.h"
#include "journal_check.h"

#include <cerrno>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

std::error_code removeJournal(const fs::path& journal)
{
    // A journal already gone (ENOENT) counts as removed, and the folder is still synced.
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return {errno, std::system_category()};
    return syncFolderOf(journal);
}

} // namespace

Outcome<File> openLocked(const fs::path& path, File::Access access, File::Lock lock)
{
    // A failure is worded by the access asked for: one that meets a readWrite open says "Cannot
    // write", even before any write.
    const auto failure = [&](std::error_code error) {
        return access == File::Access::read ? cannotRead(path, error) : cannotWrite(path, error);
    };
    std::error_code error;
    auto file = File::open(path, access, error);
    if (!file)
        return failure(error);
    if ((error = file->lock(lock, writerPatience)))
        return error == std::errc::resource_unavailable_try_again ? anotherProgramWriting(path)
                                                                  : failure(error);
    return std::move(*file);
}

Outcome<bool> cutShortWriteBackOf(const File& file, const fs::path& openedAs)
{
    const auto found = findJournal(file, openedAs);
    if (!found)
        return found.failure();
    if (!found.value())
        return false;
    const auto values = checkJournalFits(file, openedAs, *found.value());
    if (!values)
        return values.failure();
    // The journal stays in place here, because recoverCutShortWriteBack needs the old values in
    // it.
    if (values.value() == JournalValues::mixed)
        return true;
    (void)removeJournal(found.value()->path);
    return false;
}

Outcome<bool> findCutShortWriteBack(const fs::path& path)
{
    // `file` lives until the return, so the shared lock covers the check and the removal of a moot
    // journal.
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
    // Moving the File hands over its descriptor, and the lock with it.
    File file = std::move(locked).value();
    const auto found = findJournal(file, path);
    if (!found)
        return found.failure();
    if (!found.value())
        return Recovery::nothingToDo;
    const auto& journal = *found.value();
    const auto values = checkJournalFits(file, path, journal);
    if (!values)
        return values.failure();
    // Values all written are put back here too, whereas cutShortWriteBackOf drops such a journal
    // and keeps the new ones.
    if (values.value() != JournalValues::untouched) {
        if (const auto error = putBackOldValues(file, journal.journal))
            return cannotWrite(path, error);
        // The old values are on disk before the journal that holds them goes.
        if (const auto error = file.sync())
            return cannotWrite(path, error);
    }
    // Each failure above returns before this removal, so the journal is still there for another
    // try.
    if (const auto error = removeJournal(journal.path))
        return cannotWrite(journal.path, error);
    return values.value() == JournalValues::untouched ? Recovery::untouchedRemoved
                                                      : Recovery::valuesPutBack;
}

Outcome<Done> keepAfterCutShortWriteBack(const fs::path& path)
{
    // A shared lock is enough to know that no write-back is under way.
    const auto file = openLocked(path, File::Access::read, File::Lock::shared);
    if (!file)
        return file.failure();
    const auto found = findJournal(file.value(), path);
    if (!found)
        return found.failure();
    // A failed removal is reported here, not ignored as in cutShortWriteBackOf: removing the
    // journal is the whole task.
    if (found.value())
        if (const auto error = removeJournal(found.value()->path))
            return cannotWrite(found.value()->path, error);
    return Done{};
}

} // namespace tarvel

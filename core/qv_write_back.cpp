#include "qv_write_back.h"

#include "cut_short_write_back.h"
#include "failures.h"
#include "file.h"
#include "folder_sync.h"
#include "journal_places.h"
#include "little_endian.h"
#include "pending_file.h"
#include "qv_block.h"
#include "qv_document.h"
#include "write_back_journal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// The run of values is compared with the file a piece at a time, never copied whole.
constexpr std::size_t comparedBytes = std::size_t{1} << 20;

// The block tag and the same count at the same place, and the file long enough for the values.
bool blockStandsAt(const File& file, const QvBlockPlace& place, std::error_code& error)
{
    if (place.end() > file.size())
        return false;
    std::array<std::byte, qvBlockHeadSize> head{};
    if ((error = file.readAt(place.tagOffset, head)))
        return false;
    return readInt32(head.data()) == qvBlockTag && readInt32(head.data() + 4) == place.valueCount;
}

// The values as the file holds them: little-endian, whatever the host.
std::span<const std::byte> fileBytes(std::span<const std::int32_t> values,
                                     std::vector<std::byte>& converted)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::as_bytes(values);
    converted.resize(values.size_bytes());
    for (std::size_t i = 0; i < values.size(); ++i)
        writeInt32(converted.data() + 4 * i, values[i]);
    return converted;
}

// True when the file holds `bytes` at `offset`.
bool holds(const File& file, std::int64_t offset, std::span<const std::byte> bytes,
           std::error_code& error)
{
    std::vector<std::byte> piece(std::min(comparedBytes, bytes.size()));
    for (std::size_t done = 0; done < bytes.size(); done += piece.size()) {
        const auto part = bytes.subspan(done, std::min(piece.size(), bytes.size() - done));
        if ((error = file.readAt(offset + static_cast<std::int64_t>(done),
                                 std::span(piece).first(part.size()))))
            return false;
        if (std::memcmp(piece.data(), part.data(), part.size()) != 0)
            return false;
    }
    return true;
}

// After a failed write of the new values: the old ones go back over what was written.
std::error_code putBack(File& file, std::int64_t offset, std::span<const std::byte> before,
                        std::size_t written)
{
    if (const auto error = file.writeAt(offset, before.first(written)))
        return error;
    return file.sync();
}

// Beside the name for a file of one name; under its identity for a file of several, which is
// refused where that cannot be.
Outcome<fs::path> journalPlaceFor(const File& file, const fs::path& target)
{
    if (file.linkCount() <= 1)
        return journalPathOf(file.location(target));
    const auto record = journalRecordOf(file.identity());
    if (!record)
        return otherNamesNotCovered(target, file.linkCount(),
                                    "neither XDG_STATE_HOME nor HOME names it");
    if (const auto error = makeRecordFolder(*record))
        return otherNamesNotCovered(target, file.linkCount(),
                                    "its folder " + record->parent_path().string() +
                                        " cannot be made (" + error.message() + ")");
    return *record;
}

// The journal is written whole and synced before it takes its name, and its folder is synced
// before the first byte of the block changes: a journal under that name is always whole, and a
// write-back killed before holds no name at all. Nothing that stands at the name is replaced.
std::error_code writeJournalFile(const fs::path& journal, const JournalHead& head,
                                 std::span<const JournalRun> runs)
{
    std::error_code error;
    auto pending = PendingFile::create(journal, error);
    if (!pending)
        return error;
    std::int64_t at = 0;
    error = writeJournal(head, runs, [&](std::span<const std::byte> piece) {
        const auto written = pending->file().writeAt(at, piece);
        at += static_cast<std::int64_t>(piece.size());
        return written;
    });
    if (error || (error = pending->file().sync()) || (error = pending->linkNew(journal)))
        return error;
    if ((error = syncFolderOf(journal)))
        ::unlink(journal.c_str());
    return error;
}

std::error_code removeJournal(const fs::path& journal)
{
    if (::unlink(journal.c_str()) != 0)
        return {errno, std::system_category()};
    return syncFolderOf(journal);
}

// The model file at `target`, locked, once it is known to be the loaded file, with no
// write-back cut short and its block holding `before` where the load found it.
Outcome<File> checkedTarget(const fs::path& target, const FileIdentity& loadedFile,
                            const QvBlockPlace& place, std::span<const std::byte> before)
{
    // One writer at a time, from the check of the values to their sync: two write-backs at once
    // would both find the values they read, and one would overwrite the other unseen.
    auto locked = openLocked(target, File::Access::readWrite, File::Lock::exclusive);
    if (!locked)
        return locked.failure();
    File file = std::move(locked).value();
    std::error_code error;

    std::array<std::byte, 4> tag{};
    if (file.size() < static_cast<std::int64_t>(tag.size()))
        return notATrackModelFile();
    if ((error = file.readAt(0, tag)))
        return cannotRead(target, error);
    if (!hasModelTag(tag))
        return notATrackModelFile();

    // The same file on disk, by whatever name it was chosen: a file put in its place since the
    // load, under its name or at the end of a link, is another one.
    if (file.identity() != loadedFile)
        return notTheLoadedFile(target);
    const auto cutShort = cutShortWriteBackOf(file, target);
    if (!cutShort)
        return cutShort.failure();
    if (cutShort.value())
        return writeBackCutShort(target);
    if (!blockStandsAt(file, place, error))
        return error ? cannotRead(target, error) : qvBlockMoved(target);
    if (!holds(file, place.valuesOffset(), before, error))
        return error ? cannotRead(target, error) : changedSinceRead(target);
    return file;
}

Outcome<Done> writeValues(File& file, const fs::path& target, const QvBlockPlace& place,
                          std::span<const std::byte> before, std::span<const std::byte> after)
{
    const auto runs = changedRuns(before, after);
    if (runs.empty())
        return Done{}; // the file holds these values already
    std::error_code error;
    if ((error = file.allocate(place.valuesOffset(), static_cast<std::int64_t>(after.size()))))
        return nothingWritten(target, error);
    const auto journal = journalPlaceFor(file, target);
    if (!journal)
        return journal.failure();
    if ((error = writeJournalFile(journal.value(), {file.identity(), file.size(), place}, runs)))
        return nothingWritten(journal.value(), error);

    std::size_t written = 0;
    error = file.writeAt(place.valuesOffset(), after, written);
    if (!error)
        error = file.sync();
    if (error) {
        if (written > 0)
            if (const auto restoreFailure = putBack(file, place.valuesOffset(), before, written))
                // The journal stays, for the next load to put the old values back.
                return writeHalfDone(target, error, restoreFailure);
        (void)removeJournal(journal.value());
        return written == 0 ? nothingWritten(target, error) : writeUndone(target, error);
    }
    if ((error = removeJournal(journal.value())))
        return journalLeft(journal.value(), error);
    return Done{};
}

} // namespace

Outcome<std::vector<std::int32_t>> writeBackQvValues(const fs::path& target,
                                                     const FileIdentity& loadedFile,
                                                     const QvDocument& document)
{
    std::vector<std::byte> convertedBefore;
    const auto before = fileBytes(document.valuesInFile(), convertedBefore);
    auto file = checkedTarget(target, loadedFile, document.place(), before);
    if (!file)
        return file.failure();
    auto values = document.storedValues();
    if (!values || values.value().empty())
        return values;
    std::vector<std::byte> convertedAfter;
    const auto after = fileBytes(values.value(), convertedAfter);
    auto locked = std::move(file).value();
    if (const auto written = writeValues(locked, target, document.place(), before, after); !written)
        return written.failure();
    return values;
}

Outcome<Done> writeBackValues(const fs::path& target, const FileIdentity& loadedFile,
                              const QvBlockPlace& place, std::span<const std::int32_t> before,
                              std::span<const std::int32_t> after)
{
    std::vector<std::byte> convertedBefore;
    const auto beforeBytes = fileBytes(before, convertedBefore);
    auto file = checkedTarget(target, loadedFile, place, beforeBytes);
    if (!file)
        return file.failure();
    std::vector<std::byte> convertedAfter;
    auto locked = std::move(file).value();
    return writeValues(locked, target, place, beforeBytes, fileBytes(after, convertedAfter));
}

} // namespace tarvel

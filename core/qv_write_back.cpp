#include "qv_write_back.h"

#include "cut_short_write_back.h"
#include "failures.h"
#include "file.h"
#include "folder_sync.h"
#include "little_endian.h"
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

// The journal goes to disk, its name in its folder too, before the first byte of the block
// changes; one cut short on the way is incomplete, and known as such.
std::error_code writeJournal(const std::filesystem::path& journal, std::span<const std::byte> bytes)
{
    std::error_code error;
    auto file = File::createNew(journal, error);
    if (!file)
        return error;
    if ((error = file->writeAt(0, bytes)) || (error = file->sync()) ||
        (error = syncFolderOf(journal)))
        ::unlink(journal.c_str());
    return error;
}

std::error_code removeJournal(const std::filesystem::path& journal)
{
    if (::unlink(journal.c_str()) != 0)
        return {errno, std::system_category()};
    return syncFolderOf(journal);
}

} // namespace

Outcome<std::vector<std::int32_t>> writeBackQvValues(const std::filesystem::path& target,
                                                     const FileIdentity& loadedFile,
                                                     const QvDocument& document)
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
    const auto& place = document.place();
    if (!blockStandsAt(file, place, error))
        return error ? cannotRead(target, error) : qvBlockMoved(target);
    std::vector<std::byte> convertedBefore;
    const auto before = fileBytes(document.valuesInFile(), convertedBefore);
    if (!holds(file, place.valuesOffset(), before, error))
        return error ? cannotRead(target, error) : changedSinceRead(target);

    auto values = document.storedValues();
    if (!values)
        return values.failure();
    if (values.value().empty())
        return values;
    std::vector<std::byte> convertedAfter;
    const auto after = fileBytes(values.value(), convertedAfter);
    if ((error = file.allocate(place.valuesOffset(), static_cast<std::int64_t>(after.size()))))
        return nothingWritten(target, error);

    const auto runs = changedRuns(place.valuesOffset(), before, after);
    const auto journal = journalPathOf(file.location(target));
    if (!runs.empty() && (error = writeJournal(journal, journalBytes({file.size(), place, runs}))))
        return nothingWritten(journal, error);

    std::size_t written = 0;
    error = file.writeAt(place.valuesOffset(), after, written);
    if (!error)
        error = file.sync();
    if (error) {
        if (written > 0)
            if (const auto restoreFailure = putBack(file, place.valuesOffset(), before, written))
                // The journal stays, for the next load to put the old values back.
                return writeHalfDone(target, error, restoreFailure);
        if (!runs.empty())
            (void)removeJournal(journal);
        return written == 0 ? nothingWritten(target, error) : writeUndone(target, error);
    }
    if (!runs.empty())
        if ((error = removeJournal(journal)))
            return journalLeft(journal, error);
    return values;
}

} // namespace tarvel

/*
 * Finds the journal a write-back left for a model file, compares it with the file and puts the old
 * values back from it. The steps build on one another: findJournal yields the journal's bytes and
 * the runs that point into them, checkJournalFits holds these against the file, and
 * putBackOldValues writes without checking the fit itself, so it has to come after a check that
 * succeeded. The last two walk the file through forEachValue, four bytes to a value, and let what
 * the file holds at each value decide.
 */
#include "journal_check.h"

#include "failures.h"
#include "journal_places.h"
#include "not_a_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// The values of a run are compared with the file a piece at a time.
constexpr std::size_t pieceValues = std::size_t{1} << 18;

// Reads errno, so it has to be called before any other call can change it.
std::error_code lastError()
{
    return {errno, std::system_category()};
}

// No journal can stand where the name leads nowhere, or into a folder the user may not search:
// no write-back of the user's could have left one there.
bool nothingThere(int error)
{
    return error == ENOENT || error == ENOTDIR || error == EACCES;
}

// The block where the scan finds it, or, for a file without one, the largest the file could
// hold: a file at the journal's name is never read beyond what a journal of it can take.
std::int64_t journalBound(const File& file, const std::optional<QvBlockPlace>& scanned)
{
    if (scanned)
        return largestJournalSize(*scanned);
    // At four bytes a value, a file of 4,000 bytes is taken to hold at most 1,000. The clamp keeps
    // the count in range for the cast to 32 bits.
    const auto values =
        std::clamp<std::int64_t>(file.size() / 4, 0, std::numeric_limits<std::int32_t>::max());
    return largestJournalSize({modelHeaderSize, static_cast<std::int32_t>(values)});
}

// What stands at `path`: nothing, a journal's bytes, or a refusal that names it.
Outcome<std::optional<std::vector<std::byte>>>
readCandidate(const File& file, const fs::path& openedAs, const fs::path& path, std::int64_t bound)
{
    const auto refused = [&](std::string why) { return notAJournal(openedAs, path, why); };
    struct stat status
    {
    };
    // lstat looks at the name itself, so a link is seen as a link and not as the file it leads to.
    if (::lstat(path.c_str(), &status) != 0) {
        // An empty optional is a success: the caller goes on to the next place, where a failure
        // would end its search.
        if (nothingThere(errno))
            return std::optional<std::vector<std::byte>>{};
        return cannotRead(path, lastError());
    }
    if (S_ISLNK(status.st_mode)) {
        struct stat target
        {
        };
        // The link is followed only to choose the message; it is refused either way.
        return refused(::stat(path.c_str(), &target) != 0
                           ? "it is a symbolic link that leads nowhere"
                           : "it is a symbolic link, and a journal never is one");
    }
    if (const auto notAFile = notAFileError(status.st_mode))
        return refused("it is not a file: " + notAFile.message());
    // Opened without waiting or following a link, whatever took the name since.
    std::error_code error;
    const auto opened = File::open(path, File::Access::read, error, File::Links::refuse);
    if (!opened)
        return cannotRead(path, error);
    // The owner is that of the file actually opened, not of the one lstat saw, since the name may
    // have changed hands in between.
    if (opened->owner() != file.owner() && opened->owner() != ::geteuid())
        return refused("it belongs to neither the owner of the model file nor you");
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (opened->size() > bound)
        return refused("it is larger than any journal of the file's QV block can be");
    std::vector<std::byte> bytes(static_cast<std::size_t>(opened->size()));
    if (const auto readError = opened->readAt(0, bytes))
        return cannotRead(path, readError);
    return std::optional(std::move(bytes));
}

std::string offsetText(std::int64_t offset)
{
    return std::to_string(offset);
}

// The file's values over a run, a piece at a time: `visit(valueIndex, held)` for each.
template <class Visit>
std::error_code forEachValue(const File& file, const QvBlockPlace& place, const JournalRun& run,
                             Visit visit)
{
    // A run of 600,000 values is read as 262,144, 262,144 and 75,712. An empty run gets an empty
    // buffer and never enters the loop.
    std::vector<std::byte> piece(4 * std::min<std::size_t>(pieceValues, run.count()));
    for (std::size_t done = 0; done < run.count(); done += piece.size() / 4) {
        const auto count = std::min<std::size_t>(piece.size() / 4, run.count() - done);
        // Widened to 64 bits before multiplying: value 600,000,000 starts 2,400,000,000 bytes into
        // the values, more than 32 signed bits hold.
        const auto offset = place.valuesOffset() +
                            4 * (std::int64_t{run.firstValue} + static_cast<std::int64_t>(done));
        const auto held = std::span(piece).first(4 * count);
        if (const auto error = file.readAt(offset, held))
            return error;
        // A visitor that returns false ends the whole walk, and that is reported as success; the
        // caller has to know from its own state that it stopped early.
        for (std::size_t value = 0; value < count; ++value)
            if (!visit(done + value, held.subspan(4 * value, 4)))
                return {};
    }
    return {};
}

// `a` is a single value, `b` the values of a whole run, indexed by `value`. The raw bytes are
// compared, so byte order plays no part.
bool same(std::span<const std::byte> a, std::span<const std::byte> b, std::size_t value)
{
    return std::memcmp(a.data(), b.data() + 4 * value, 4) == 0;
}

} // namespace

// The place beside the name is tried first, and the first place where a file stands decides: a
// refusal or read error there ends the search without a look at the other.
Outcome<std::optional<FoundJournal>> findJournal(const File& file, const fs::path& openedAs)
{
    std::optional<QvBlockPlace> scanned;
    // Kept apart from `scanned`, which is also empty when a scan was made and found no block; the
    // scan is thus done at most once for both places.
    bool scanDone = false;
    const auto beside = journalPathOf(file.location(openedAs));
    const auto record = journalRecordOf(file.identity());
    for (const auto* path : {&beside, record ? &*record : nullptr}) {
        if (!path)
            continue;
        // The scan costs a read of the file's end: only done once a file stands there.
        struct stat status
        {
        };
        // Other errors of lstat are let through, for readCandidate to meet again and report.
        if (::lstat(path->c_str(), &status) != 0 && nothingThere(errno))
            continue;
        if (!scanDone) {
            std::error_code error;
            scanned = locateQvBlock(file, error);
            if (error)
                return cannotRead(openedAs, error);
            scanDone = true;
        }
        auto read = readCandidate(file, openedAs, *path, journalBound(file, scanned));
        if (!read)
            return read.failure();
        // The file may have gone since the look above.
        if (!read.value())
            continue;
        FoundJournal found{*path, std::move(*std::move(read).value()), {}, scanned};
        // Parsed only once the bytes are in their final vector, because the runs point into it.
        // Moving `found` keeps that vector's storage and so the runs valid; a copy's runs would
        // still point into the original.
        auto journal = readJournalBytes(found.bytes);
        if (!journal)
            return notAJournal(openedAs, *path,
                               "it is no whole journal of a write-back: damaged, or another file");
        found.journal = std::move(*journal);
        return std::optional(std::move(found));
    }
    return std::optional<FoundJournal>{};
}

// Identity, length and block are compared before any value is read, so the walk over the runs uses
// a place that the file's own scan has confirmed.
Outcome<JournalValues> checkJournalFits(const File& file, const fs::path& openedAs,
                                        const FoundJournal& found)
{
    const auto& head = found.journal.head;
    const auto refused = [&](std::string what) {
        return journalDoesNotFit(openedAs, found.path, what);
    };
    if (head.file != file.identity())
        return refused("it was written for another file (another device or inode)");
    if (head.fileSize != file.size())
        return refused("it was written for a file of " + std::to_string(head.fileSize) +
                       " bytes, and this one has " + std::to_string(file.size()));
    if (!found.scanned || *found.scanned != head.place)
        return refused("it names a QV block of " + std::to_string(head.place.valueCount) +
                       " values at byte " + offsetText(head.place.tagOffset) +
                       (found.scanned
                            ? ", where the file's own scan finds one of " +
                                  std::to_string(found.scanned->valueCount) + " values at byte " +
                                  offsetText(found.scanned->tagOffset)
                            : ", and the file's own scan finds none"));
    std::size_t untouched = 0;
    std::size_t written = 0;
    std::optional<std::int64_t> neither;
    for (const auto& run : found.journal.runs) {
        const auto error = forEachValue(file, head.place, run, [&](std::size_t value, auto held) {
            // The old value is tested first, so one that is the same before and after counts as
            // untouched.
            if (same(held, run.before, value))
                ++untouched;
            else if (same(held, run.after, value))
                ++written;
            else
                neither = head.place.valuesOffset() +
                          4 * (std::int64_t{run.firstValue} + static_cast<std::int64_t>(value));
            // The first value that matches neither stops the walk, and its byte offset is the one
            // named in the refusal.
            return !neither;
        });
        if (error)
            return cannotRead(openedAs, error);
        if (neither)
            return refused("the file holds at byte " + offsetText(*neither) +
                           " neither the value it held before that write-back nor the one "
                           "written");
    }
    // A journal without runs ends here too, as nothing was counted.
    if (written == 0)
        return JournalValues::untouched;
    return untouched == 0 ? JournalValues::allWritten : JournalValues::mixed;
}

// Only values that still hold the new bytes are written, so a run that was interrupted can be
// repeated and goes on with what is left. Nothing here calls sync; that is left to the caller.
std::error_code putBackOldValues(File& file, const WriteBackJournal& journal)
{
    const auto& place = journal.head.place;
    for (const auto& run : journal.runs) {
        // Consecutive values that hold the new value go back in one write.
        std::optional<std::size_t> pending;
        std::error_code failure;
        // Writes the old values from `pending` up to, but not including, `end`. If values 2, 3 and
        // 4 hold new bytes and 5 does not, flush(5) writes 12 bytes taken from byte 8 of `before`.
        // After a failure it does nothing more, so the first error is the one kept.
        const auto flush = [&](std::size_t end) {
            if (!pending || failure)
                return;
            failure = file.writeAt(place.valuesOffset() + 4 * (std::int64_t{run.firstValue} +
                                                               static_cast<std::int64_t>(*pending)),
                                   run.before.subspan(4 * *pending, 4 * (end - *pending)));
            pending.reset();
        };
        const auto error = forEachValue(file, place, run, [&](std::size_t value, auto held) {
            if (same(held, run.after, value)) {
                if (!pending)
                    pending = value;
            } else {
                flush(value);
            }
            // A failed write also ends the walk, which then returns no error of its own; `failure`
            // carries it.
            return !failure;
        });
        // A stretch that reaches the run's last value has no later value to end it.
        flush(run.count());
        if (error)
            return error;
        if (failure)
            return failure;
    }
    return {};
}

} // namespace tarvel

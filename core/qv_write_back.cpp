#include "qv_write_back.h"

#include "failures.h"
#include "file.h"
#include "little_endian.h"
#include "qv_block.h"
#include "qv_document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
Failure undoWrite(File& file, const std::filesystem::path& target, std::int64_t offset,
                  std::span<const std::byte> before, std::size_t written, std::error_code reason)
{
    std::error_code restoreFailure = file.writeAt(offset, before.first(written));
    if (!restoreFailure)
        restoreFailure = file.sync();
    if (restoreFailure)
        return writeHalfDone(target, reason, restoreFailure);
    return writeUndone(target, reason);
}

} // namespace

Outcome<std::vector<std::int32_t>> writeBackQvValues(const std::filesystem::path& target,
                                                     const FileIdentity& loadedFile,
                                                     const QvDocument& document)
{
    std::error_code error;
    auto file = File::open(target, File::Access::readWrite, error);
    if (!file)
        return cannotWrite(target, error);

    std::array<std::byte, 4> tag{};
    if (file->size() < static_cast<std::int64_t>(tag.size()))
        return notATrackModelFile();
    if ((error = file->readAt(0, tag)))
        return cannotRead(target, error);
    if (!hasModelTag(tag))
        return notATrackModelFile();

    // The same file on disk, by whatever name it was chosen: a file put in its place since the
    // load, under its name or at the end of a link, is another one.
    if (file->identity() != loadedFile)
        return notTheLoadedFile(target);
    const auto& place = document.place();
    if (!blockStandsAt(*file, place, error))
        return error ? cannotRead(target, error) : qvBlockMoved(target);
    std::vector<std::byte> convertedBefore;
    const auto before = fileBytes(document.valuesInFile(), convertedBefore);
    if (!holds(*file, place.valuesOffset(), before, error))
        return error ? cannotRead(target, error) : changedSinceRead(target);

    auto values = document.storedValues();
    if (!values)
        return values.failure();
    if (values.value().empty())
        return values;
    std::vector<std::byte> convertedAfter;
    const auto after = fileBytes(values.value(), convertedAfter);
    if ((error = file->allocate(place.valuesOffset(), static_cast<std::int64_t>(after.size()))))
        return nothingWritten(target, error);

    std::size_t written = 0;
    if ((error = file->writeAt(place.valuesOffset(), after, written))) {
        if (written == 0)
            return nothingWritten(target, error);
        return undoWrite(*file, target, place.valuesOffset(), before, written, error);
    }
    if ((error = file->sync()))
        return undoWrite(*file, target, place.valuesOffset(), before, written, error);
    return values;
}

} // namespace tarvel

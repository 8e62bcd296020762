#include "qv_write_back.h"

#include "failures.h"
#include "file.h"
#include "little_endian.h"
#include "qv_block.h"
#include "qv_document.h"

#include <array>
#include <bit>

namespace tarvel {
namespace {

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

std::error_code writeValues(File& file, std::int64_t offset, std::span<const std::int32_t> values)
{
    if constexpr (std::endian::native == std::endian::little)
        return file.writeAt(offset, std::as_bytes(values));
    std::vector<std::byte> bytes(values.size_bytes());
    for (std::size_t i = 0; i < values.size(); ++i)
        writeInt32(bytes.data() + 4 * i, values[i]);
    return file.writeAt(offset, bytes);
}

} // namespace

Outcome<std::vector<std::int32_t>> writeBackQvValues(const std::filesystem::path& target,
                                                     const std::filesystem::path& loadedFile,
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

    // The same file on disk, by whatever name it was chosen; a loaded file that is gone is not it.
    std::error_code loadedFileGone;
    if (!std::filesystem::equivalent(target, loadedFile, loadedFileGone))
        return notTheLoadedFile(target);
    const auto& place = document.place();
    if (!blockStandsAt(*file, place, error))
        return error ? cannotRead(target, error) : qvBlockMoved(target);

    auto values = document.storedValues();
    if (!values)
        return values.failure();
    if (values.value().empty())
        return values;
    if ((error = writeValues(*file, place.valuesOffset(), values.value())) ||
        (error = file->sync()))
        return cannotWrite(target, error);
    return values;
}

} // namespace tarvel

#include "qv_write_back.h"

#include "failures.h"
#include "file.h"
#include "little_endian.h"
#include "qv_record.h"
#include "store_rule.h"

#include <array>
#include <vector>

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

// The bytes of the values of every whole record, in file order.
Outcome<std::vector<std::byte>> storedValues(std::int32_t valueCount, const GridCellText& cellText)
{
    const int records = valueCount / valuesPerRecord;
    std::vector<std::byte> bytes(static_cast<std::size_t>(records) * valuesPerRecord *
                                 sizeof(std::int32_t));
    auto* next = bytes.data();
    for (int record = 0; record < records; ++record) {
        const int row = record + 1;
        for (const int column : gridColumnOfValue) {
            const auto text = cellText(row, column);
            const auto value = storedFileUnits(text);
            if (!value)
                return valueOutOfRange(row, gridColumnHeaders[static_cast<std::size_t>(column)],
                                       text);
            writeInt32(next, *value);
            next += sizeof(std::int32_t);
        }
    }
    return bytes;
}

} // namespace

Outcome<Done> writeBackQvValues(const std::filesystem::path& target, const LoadedQvBlock& loaded,
                                const GridCellText& cellText)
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
    if (!std::filesystem::equivalent(target, loaded.file, loadedFileGone))
        return notTheLoadedFile(target);
    if (!blockStandsAt(*file, loaded.place, error))
        return error ? cannotRead(target, error) : qvBlockMoved(target);

    const auto values = storedValues(loaded.place.valueCount, cellText);
    if (!values)
        return values.failure();
    if (values.value().empty())
        return Done{};
    if ((error = file->writeAt(loaded.place.valuesOffset(), values.value())) ||
        (error = file->sync()))
        return cannotWrite(target, error);
    return Done{};
}

} // namespace tarvel

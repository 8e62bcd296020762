#include "qv_block.h"

#include "cut_short_write_back.h"
#include "failures.h"
#include "file.h"
#include "little_endian.h"
#include "word_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace tarvel {
namespace {

// The block tag as the host sees its four file bytes loaded as one word.
constexpr std::uint32_t rawBlockTag =
    std::endian::native == std::endian::little ? 0x00000010u : 0x10000000u;

std::int32_t wordValue(const std::uint32_t& word)
{
    return readInt32(reinterpret_cast<const std::byte*>(&word));
}

// The lowest offset, down to `lowest`, from which the file holds nothing but a hole up to `top`;
// `top` when there is data right below it. The hole is measured in spans that double, so that a
// hole of any size costs a few look-ups.
std::int64_t holeBelow(const ByteSource& file, std::int64_t lowest, std::int64_t top)
{
    std::int64_t bottom = top;
    for (std::int64_t span = 4; bottom > lowest; span *= 2) {
        const auto candidate = std::max(lowest, top - span);
        if (file.dataFrom(candidate) < top)
            break;
        bottom = candidate;
    }
    return bottom;
}

} // namespace

bool hasModelTag(std::span<const std::byte> head)
{
    return head.size() >= 4 && std::memcmp(head.data(), "4OD3", 4) == 0;
}

std::optional<QvBlockPlace> locateQvBlock(const ByteSource& file, std::error_code& error,
                                          const ScanProgress& progress, QvScanChunks chunks)
{
    error.clear();
    const auto length = file.size();
    if (length < modelHeaderSize + 8)
        return std::nullopt;
    const std::int64_t lowest = modelHeaderSize + (length - modelHeaderSize) % 4;
    const auto testedValues = static_cast<std::size_t>((length - lowest) / 4);
    const auto buffer = std::make_unique_for_overwrite<std::uint32_t[]>(
        std::min(chunks.largestValues, testedValues));
    const auto* chunk = buffer.get();

    std::optional<QvBlockPlace> firstFitting;
    std::optional<std::int32_t> valueAboveChunk; // the value just after the chunk under test
    std::size_t chunkValues = chunks.firstValues;
    for (std::int64_t top = length; top > lowest;) {
        if (top < length && progress && !progress(length - top, length - lowest)) {
            error = std::make_error_code(std::errc::operation_canceled);
            return std::nullopt;
        }
        if (const auto hole = holeBelow(file, lowest, top); hole < top) {
            valueAboveChunk = 0;
            top = hole;
            continue;
        }
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunkValues), (top - lowest) / 4));
        const auto bottom = top - 4 * static_cast<std::int64_t>(count);
        if ((error = file.readAt(bottom, std::as_writable_bytes(std::span(buffer.get(), count)))))
            return std::nullopt;

        for (auto i = lastIndexOf(chunk, count, rawBlockTag); i != noWord;
             i = lastIndexOf(chunk, i, rawBlockTag)) {
            const auto valueCount =
                i + 1 < count ? std::optional(wordValue(chunk[i + 1])) : valueAboveChunk;
            if (!valueCount || *valueCount < 0 || *valueCount % 4 != 0)
                continue;
            const QvBlockPlace place{bottom + 4 * static_cast<std::int64_t>(i), *valueCount};
            if (place.end() == length)
                return place;
            if (place.end() < length && !firstFitting)
                firstFitting = place;
        }
        valueAboveChunk = wordValue(chunk[0]);
        top = bottom;
        chunkValues = std::min(2 * chunkValues, chunks.largestValues);
    }
    return firstFitting;
}

Outcome<QvBlock> readQvBlock(const std::filesystem::path& path, const ScanProgress& progress,
                             std::int64_t memory, std::int64_t mostRecords,
                             std::vector<std::int32_t> reused)
{
    // A write-back under way is waited for: its block is half written.
    auto locked = openLocked(path, File::Access::read, File::Lock::shared);
    if (!locked)
        return locked.failure();
    File file = std::move(locked).value();
    std::error_code error;

    std::array<std::byte, 4> head{};
    if (file.size() < 4)
        return notATrackModelFile();
    if ((error = file.readAt(0, head)))
        return cannotRead(path, error);
    if (!hasModelTag(head))
        return notATrackModelFile();
    const auto cutShort = cutShortWriteBackOf(file, path);
    if (!cutShort)
        return cutShort.failure();
    if (cutShort.value())
        return writeBackCutShort(path);

    const auto place = locateQvBlock(file, error, progress);
    if (error == std::errc::operation_canceled)
        return loadCancelled();
    if (error)
        return cannotRead(path, error);
    if (!place)
        return notATrackModelFile();
    const std::int64_t records = place->valueCount / 4;
    if (records > mostRecords)
        return qvBlockNotShown(path, records, mostRecords);
    if (const auto needed = memoryToLoad(records); needed > memory)
        return qvBlockTooLarge(path, records, needed, memory);

    const auto count = static_cast<std::size_t>(place->valueCount);
    // Shrinking writes nothing; only a block larger than the one before takes fresh memory.
    if (reused.size() >= count)
        reused.resize(count);
    else
        reused = std::vector<std::int32_t>(count);
    QvBlock block{*place, std::move(reused), file.identity()};
    if ((error =
             file.readAt(place->valuesOffset(), std::as_writable_bytes(std::span(block.values)))))
        return cannotRead(path, error);
    if constexpr (std::endian::native != std::endian::little)
        for (auto& value : block.values)
            value = wordValue(reinterpret_cast<const std::uint32_t&>(value));
    return block;
}

} // namespace tarvel

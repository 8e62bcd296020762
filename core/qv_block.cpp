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

// Takes the word by reference because its four bytes are reread as they lie in memory, which is
// file order on either kind of host.
std::int32_t wordValue(const std::uint32_t& word)
{
    return readInt32(reinterpret_cast<const std::byte*>(&word));
}

// The lowest offset, down to `lowest`, from which the file holds nothing but a hole up to `top`;
// `top` when there is data right below it. The hole is measured in spans that double, so that a
// hole of any size costs a few look-ups.
std::int64_t holeBelow(const ByteSource& file, std::int64_t lowest, std::int64_t top)
{
    // With lowest 8, top 1000 and a hole from 900, the candidates 996, 992, 984, 968 and 936 pass,
    // and 872 meets data, so 936 is returned. The rest of the hole is found when the scan asks
    // again from there.
    std::int64_t bottom = top;
    for (std::int64_t span = 4; bottom > lowest; span *= 2) {
        const auto candidate = std::max(lowest, top - span);
        if (file.dataFrom(candidate) < top)
            break;
        bottom = candidate;
    }
    return bottom;
}

// The words of the file's tail worth keeping while it is scanned: those of the largest block the
// load would take, its tag and count included, and no more than the file holds.
std::size_t tailToKeep(std::int64_t length, std::int64_t memory, std::int64_t mostRecords)
{
    const auto records = std::min(recordsThatFit(memory), mostRecords);
    const auto tested = std::max<std::int64_t>(0, (length - modelHeaderSize) / 4);
    return static_cast<std::size_t>(
        std::min(tested, qvBlockHeadSize / 4 + 4 * std::min(records, tested)));
}

// Makes `values` the block's values at `place`, reading from the file only what the scan did not
// leave in their memory: the file's bytes from `keptFrom` on lie at its end.
std::error_code readMissing(const File& file, const QvBlockPlace& place, std::int64_t keptFrom,
                            QvValues& values)
{
    const auto count = static_cast<std::size_t>(place.valueCount);
    const auto words = static_cast<std::int64_t>(values.memory().size());
    // The offset of the file that the memory's first word stands for.
    const std::int64_t memoryFrom = file.size() - 4 * words;
    if (place.valuesOffset() >= memoryFrom) {
        values.take(static_cast<std::size_t>((place.valuesOffset() - memoryFrom) / 4), count);
        const auto missing = std::clamp<std::int64_t>(keptFrom - place.valuesOffset(), 0,
                                                      4 * std::int64_t{place.valueCount});
        return file.readAt(place.valuesOffset(), std::as_writable_bytes(values.span().first(
                                                     static_cast<std::size_t>(missing / 4))));
    }
    // A block that fits inside the file below the tail kept: read whole, into the same memory
    // where it fits.
    values = QvValues::readInto(std::move(values), count);
    values.take(0, count);
    return file.readAt(place.valuesOffset(), std::as_writable_bytes(values.span()));
}

} // namespace

bool hasModelTag(std::span<const std::byte> head)
{
    return head.size() >= 4 && std::memcmp(head.data(), "4OD3", 4) == 0;
}

std::optional<QvBlockPlace> locateQvBlock(const ByteSource& file, std::error_code& error,
                                          const ScanProgress& progress, QvScanChunks chunks)
{
    return scanForQvBlock(file, error, {}, progress, chunks).place;
}

QvScan scanForQvBlock(const ByteSource& file, std::error_code& error, std::span<std::int32_t> tail,
                      const ScanProgress& progress, QvScanChunks chunks, const GrowTail& grow)
{
    error.clear();
    const auto length = file.size();
    QvScan scan{std::nullopt, length};
    if (length < modelHeaderSize + 8)
        return scan;
    const std::int64_t lowest = modelHeaderSize + (length - modelHeaderSize) % 4;
    const auto testedValues = static_cast<std::size_t>((length - lowest) / 4);
    // The chunks that the tail does not keep share one buffer, made when the first is read.
    std::unique_ptr<std::uint32_t[]> scratch;
    bool keeping = !tail.empty() || grow;
    bool grown = !grow;

    std::optional<QvBlockPlace> firstFitting;
    std::optional<std::int32_t> valueAboveChunk; // the value just after the chunk under test
    std::size_t chunkValues = chunks.firstValues;
    for (std::int64_t top = length; top > lowest;) {
        if (top < length && progress && !progress(length - top, length - lowest)) {
            error = std::make_error_code(std::errc::operation_canceled);
            return {std::nullopt, length};
        }
        if (const auto hole = holeBelow(file, lowest, top); hole < top) {
            keeping = false;
            valueAboveChunk = 0;
            top = hole;
            continue;
        }
        auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunkValues), (top - lowest) / 4));
        const auto keptValues = static_cast<std::size_t>((length - top) / 4);
        if (keeping && keptValues + count > tail.size() && !grown) {
            tail = grow(keptValues);
            grown = true;
        }
        std::uint32_t* into = nullptr;
        if (keeping && keptValues < tail.size()) {
            count = std::min(count, tail.size() - keptValues);
            into = reinterpret_cast<std::uint32_t*>(tail.data() + tail.size()) - keptValues - count;
        } else {
            keeping = false;
        }
        const auto bottom = top - 4 * static_cast<std::int64_t>(count);
        // Tests the chunk's words for the tag; true when the block that ends the file is found.
        const auto test = [&](const std::uint32_t* chunk) {
            for (auto i = lastIndexOf(chunk, count, rawBlockTag); i != noWord;
                 i = lastIndexOf(chunk, i, rawBlockTag)) {
                const auto valueCount =
                    i + 1 < count ? std::optional(wordValue(chunk[i + 1])) : valueAboveChunk;
                if (!valueCount || *valueCount < 0 || *valueCount % 4 != 0)
                    continue;
                const QvBlockPlace place{bottom + 4 * static_cast<std::int64_t>(i), *valueCount};
                if (place.end() == length) {
                    scan.place = place;
                    return true;
                }
                if (place.end() < length && !firstFitting)
                    firstFitting = place;
            }
            valueAboveChunk = wordValue(chunk[0]);
            return false;
        };
        bool found = false;
        const auto look = [&](std::span<const std::byte> bytes) {
            found = test(reinterpret_cast<const std::uint32_t*>(bytes.data()));
        };
        // A source that holds its bytes in memory is tested where they lie, unless they are kept.
        if (keeping || !file.lookAt(bottom, 4 * count, look, error)) {
            if (!into) {
                if (!scratch)
                    scratch = std::make_unique_for_overwrite<std::uint32_t[]>(
                        std::min(chunks.largestValues, testedValues));
                into = scratch.get();
            }
            if (!(error = file.readAt(bottom, std::as_writable_bytes(std::span(into, count)))))
                found = test(into);
        }
        if (error)
            return {std::nullopt, length};
        if (keeping)
            scan.keptFrom = bottom;
        if (found)
            return scan;
        top = bottom;
        chunkValues = std::min(2 * chunkValues, chunks.largestValues);
    }
    scan.place = firstFitting;
    return scan;
}

Outcome<File> openModelFileToRead(const std::filesystem::path& path)
{
    // A write-back under way is waited for: its block is half written.
    auto locked = openLocked(path, File::Access::read, File::Lock::shared);
    if (!locked)
        return locked.failure();
    File file = std::move(locked).value();

    std::array<std::byte, 4> head{};
    if (file.size() < 4)
        return notATrackModelFile();
    if (const auto error = file.readAt(0, head))
        return cannotRead(path, error);
    if (!hasModelTag(head))
        return notATrackModelFile();
    const auto cutShort = cutShortWriteBackOf(file, path);
    if (!cutShort)
        return cutShort.failure();
    if (cutShort.value())
        return writeBackCutShort(path);
    return file;
}

std::optional<Failure> refusedQvBlock(const std::filesystem::path& path,
                                      const std::optional<QvBlockPlace>& place,
                                      std::error_code error, std::int64_t memory,
                                      std::int64_t mostRecords)
{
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
    return std::nullopt;
}

Outcome<QvBlock> readQvBlock(const std::filesystem::path& path, const ScanProgress& progress,
                             std::int64_t memory, std::int64_t mostRecords, QvValues reused)
{
    auto opened = openModelFileToRead(path);
    if (!opened)
        return opened.failure();
    const File file = std::move(opened).value();
    std::error_code error;

    // The scan starts with memory for its first chunk, where a small block that ends the file
    // lies, and takes memory for all the tail it may keep only when it reads on.
    const auto keep = tailToKeep(file.size(), memory, mostRecords);
    const QvScanChunks chunks;
    QvValues values = QvValues::readInto(std::move(reused), std::min(keep, chunks.firstValues));
    const auto scan =
        scanForQvBlock(file, error, values.memory(), progress, chunks, [&](std::size_t kept) {
            values.growFront(keep, kept);
            return values.memory();
        });
    if (auto refused = refusedQvBlock(path, scan.place, error, memory, mostRecords))
        return std::move(*refused);
    const auto place = *scan.place;

    if ((error = readMissing(file, place, scan.keptFrom, values)))
        return cannotRead(path, error);
    if constexpr (std::endian::native != std::endian::little)
        for (auto& value : values)
            value = wordValue(reinterpret_cast<const std::uint32_t&>(value));
    return QvBlock{place, std::move(values), file.identity()};
}

} // namespace tarvel

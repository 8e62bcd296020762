#include "qv_block.h"

#include "failures.h"
#include "file.h"
#include "little_endian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tarvel {
namespace {

// 1 MiB of values per read: few system calls, little memory.
constexpr std::size_t scanChunkValues = std::size_t{1} << 18;

// The block tag as the host sees its four file bytes loaded as one word.
constexpr std::uint32_t rawBlockTag =
    std::endian::native == std::endian::little ? 0x00000010u : 0x10000000u;

constexpr std::size_t notFound = static_cast<std::size_t>(-1);

// The highest index below `before` that holds `wanted`, eight words at a time where none does.
std::size_t lastIndexOf(const std::uint32_t* words, std::size_t before, std::uint32_t wanted)
{
    std::size_t i = before;
    while (i >= 8) {
        const auto* w = words + i - 8;
        if ((w[0] == wanted) | (w[1] == wanted) | (w[2] == wanted) | (w[3] == wanted) |
            (w[4] == wanted) | (w[5] == wanted) | (w[6] == wanted) | (w[7] == wanted))
            break;
        i -= 8;
    }
    while (i > 0) {
        --i;
        if (words[i] == wanted)
            return i;
    }
    return notFound;
}

std::int32_t wordValue(const std::uint32_t& word)
{
    return readInt32(reinterpret_cast<const std::byte*>(&word));
}

} // namespace

bool hasModelTag(std::span<const std::byte> head)
{
    return head.size() >= 4 && std::memcmp(head.data(), "4OD3", 4) == 0;
}

std::optional<QvBlockPlace> locateQvBlock(const ByteSource& file, std::error_code& error)
{
    error.clear();
    const auto length = file.size();
    if (length < modelHeaderSize + 8)
        return std::nullopt;
    const std::int64_t lowest = modelHeaderSize + (length - modelHeaderSize) % 4;
    std::vector<std::uint32_t> chunk(
        static_cast<std::size_t>(std::min<std::int64_t>(scanChunkValues, (length - lowest) / 4)));

    std::optional<QvBlockPlace> firstFitting;
    std::optional<std::int32_t> valueAboveChunk; // the value just after the chunk under test
    for (std::int64_t top = length; top > lowest;) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), (top - lowest) / 4));
        const auto bottom = top - 4 * static_cast<std::int64_t>(count);
        if ((error = file.readAt(bottom, std::as_writable_bytes(std::span(chunk).first(count)))))
            return std::nullopt;

        for (auto i = lastIndexOf(chunk.data(), count, rawBlockTag); i != notFound;
             i = lastIndexOf(chunk.data(), i, rawBlockTag)) {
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
    }
    return firstFitting;
}

Outcome<QvBlock> readQvBlock(const std::filesystem::path& path)
{
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    if (!file)
        return cannotRead(path, error);

    std::array<std::byte, 4> head{};
    if (file->size() < 4)
        return notATrackModelFile();
    if ((error = file->readAt(0, head)))
        return cannotRead(path, error);
    if (!hasModelTag(head))
        return notATrackModelFile();

    const auto place = locateQvBlock(*file, error);
    if (error)
        return cannotRead(path, error);
    if (!place)
        return notATrackModelFile();

    QvBlock block{*place, std::vector<std::int32_t>(static_cast<std::size_t>(place->valueCount))};
    if ((error =
             file->readAt(place->valuesOffset(), std::as_writable_bytes(std::span(block.values)))))
        return cannotRead(path, error);
    if constexpr (std::endian::native != std::endian::little)
        for (auto& value : block.values)
            value = wordValue(reinterpret_cast<const std::uint32_t&>(value));
    return block;
}

} // namespace tarvel

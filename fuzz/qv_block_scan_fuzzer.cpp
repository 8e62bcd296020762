// Any byte image as a model file: a located QV block lies inside the file at a tested offset,
// and it is the one a plain scan of one value at a time finds, whatever the size of the chunks
// the scan reads (small ones put the joins between chunks within reach of small inputs), and
// whether or not its runs of zeros are passed over as holes. A scan given memory for the file's
// tail finds the same block, and what it says it kept there is the file's bytes.

#include "core/little_endian.h"
#include "core/qv_block.h"
#include "fuzz_check.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The rule, one 4-byte value at a time: the first tag whose block ends the file, else the first
// whose block fits in it.
std::optional<tarvel::QvBlockPlace> plainScan(const std::byte* bytes, std::int64_t length)
{
    std::optional<tarvel::QvBlockPlace> firstFitting;
    for (std::int64_t tag = length - 8; tag >= tarvel::modelHeaderSize; tag -= 4) {
        if (tarvel::readInt32(bytes + tag) != tarvel::qvBlockTag)
            continue;
        const auto count = tarvel::readInt32(bytes + tag + 4);
        if (count < 0 || count % 4 != 0)
            continue;
        const tarvel::QvBlockPlace place{tag, count};
        if (place.end() == length)
            return place;
        if (place.end() < length && !firstFitting)
            firstFitting = place;
    }
    return firstFitting;
}

// The image with every run of zero bytes reported as a hole, as a sparse file reports them: a
// scan that passes over holes must find what the plain scan finds.
class ZerosAsHoles final : public tarvel::ByteSource
{
public:
    explicit ZerosAsHoles(std::span<const std::byte> bytes) : m_bytes(bytes), m_memory(bytes) {}

    std::int64_t size() const override { return m_memory.size(); }
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override
    {
        return m_memory.readAt(offset, into);
    }
    std::int64_t dataFrom(std::int64_t offset) const override
    {
        while (offset < size() && m_bytes[static_cast<std::size_t>(offset)] == std::byte{0})
            ++offset;
        return offset;
    }

private:
    std::span<const std::byte> m_bytes;
    tarvel::MemoryBytes m_memory;
};

// Tails of no word, of a few, of about half the file and of more than the whole file.
void keepsTheFilesBytes(std::span<const std::byte> image, tarvel::QvScanChunks chunks,
                        const std::optional<tarvel::QvBlockPlace>& expected)
{
    const auto length = static_cast<std::int64_t>(image.size());
    for (const std::size_t words :
         {std::size_t{0}, std::size_t{3}, image.size() / 8, image.size() / 4 + 2}) {
        // Not zeroed, as a load's memory is not: the scan must write what it says it kept.
        std::vector<std::int32_t> tail(words, 0x5A5A5A5A);
        const tarvel::MemoryBytes plain(image);
        const ZerosAsHoles sparse(image);
        for (const tarvel::ByteSource* source : {static_cast<const tarvel::ByteSource*>(&plain),
                                                 static_cast<const tarvel::ByteSource*>(&sparse)}) {
            std::error_code error;
            const auto scan = tarvel::scanForQvBlock(*source, error, tail, {}, chunks);
            FUZZ_CHECK(!error);
            FUZZ_CHECK(scan.place == expected);
            FUZZ_CHECK(scan.keptFrom <= length && length - scan.keptFrom <= 4 * std::ssize(tail));
            const auto kept = static_cast<std::size_t>(length - scan.keptFrom);
            const auto* tailEnd = reinterpret_cast<const std::byte*>(tail.data() + tail.size());
            FUZZ_CHECK(std::equal(tailEnd - kept, tailEnd, image.begin() + scan.keptFrom));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    const auto length = static_cast<std::int64_t>(size);
    const auto expected = plainScan(bytes, length);
    // The first and largest chunk, in values: the program's own, and small ones with the joins
    // at every word, at odd places, and around the runs of 32 words the scan passes at once.
    const tarvel::QvScanChunks chunkSizes[] = {{}, {1, 1}, {1, 4}, {3, 7}, {32, 32}, {33, 96}};
    for (const auto& chunks : chunkSizes) {
        std::error_code error;
        const auto place =
            tarvel::locateQvBlock(tarvel::MemoryBytes({bytes, size}), error, {}, chunks);
        FUZZ_CHECK(!error);
        if (place) {
            FUZZ_CHECK(place->tagOffset >= tarvel::modelHeaderSize);
            FUZZ_CHECK((length - place->tagOffset) % 4 == 0);
            FUZZ_CHECK(place->end() <= length);
            FUZZ_CHECK(tarvel::readInt32(bytes + place->tagOffset) == tarvel::qvBlockTag);
            FUZZ_CHECK(tarvel::readInt32(bytes + place->tagOffset + 4) == place->valueCount);
        }
        FUZZ_CHECK(place == expected);
        FUZZ_CHECK(tarvel::locateQvBlock(ZerosAsHoles({bytes, size}), error, {}, chunks) == place);
        FUZZ_CHECK(!error);
        keepsTheFilesBytes({bytes, size}, chunks, place);
    }
    return 0;
}

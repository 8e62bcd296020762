// Thousands of random and damaged track files through the core load, with a fixed seed: each is
// refused with a reason the user is shown, or yields a QV block that lies inside its file.

#include "core/failures.h"
#include "core/little_endian.h"
#include "core/qv_block.h"
#include "core/track_header.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace tarvel {
namespace {

// Produces the damaged files from one seeded generator. Every draw advances the shared state, so
// adding or reordering a draw changes all the files that follow.
class DamagedFiles
{
public:
    // Picks one of four kinds with equal chance: plain noise of 0 to 199 bytes, a damaged model
    // file, a damaged track header file, or noise with tags strewn in.
    std::vector<std::byte> next()
    {
        switch (pick(4)) {
        case 0:
            return randomBytes(pick(200));
        case 1:
            return damaged(test::modelFile(randomValues(pick(12) * 4), pick(40)));
        case 2:
            return damaged(test::trackHeaderFile(static_cast<std::int32_t>(m_random())));
        default:
            // At least 8 bytes, because withStrayTags writes a tag and a count, 8 bytes together,
            // and has no check for shorter input.
            return withStrayTags(randomBytes(8 + pick(120)));
        }
    }

private:
    // Gives 0 to below - 1. The argument must not be 0, as the remainder would then be undefined.
    std::size_t pick(std::size_t below) { return m_random() % below; }

    std::vector<std::byte> randomBytes(std::size_t count)
    {
        std::vector<std::byte> bytes(count);
        for (auto& byte : bytes)
            byte = static_cast<std::byte>(m_random());
        // About half of the longer buffers get the model file tag, so they pass a check of the
        // first bytes and reach the code behind it.
        if (count >= 4 && pick(2) == 0)
            std::copy_n(reinterpret_cast<const std::byte*>("4OD3"), 4, bytes.begin());
        return bytes;
    }

    std::vector<std::int32_t> randomValues(std::size_t count)
    {
        std::vector<std::int32_t> values(count);
        // About a quarter of the values are 16, the number withStrayTags writes as a tag, so real
        // values can be mistaken for the start of a block.
        for (auto& value : values)
            value = pick(4) == 0 ? 16 : static_cast<std::int32_t>(m_random());
        return values;
    }

    // Flipped bytes, a cut end or a longer tail.
    std::vector<std::byte> damaged(std::vector<std::byte> bytes)
    {
        // Up to three flips. The mask is 1 to 255 and never 0, so each flip really changes its
        // byte.
        for (auto flips = pick(4); flips > 0 && !bytes.empty(); --flips)
            bytes[pick(bytes.size())] ^= static_cast<std::byte>(1 + pick(255));
        // The new size is 0 to the full size, so the cut may take everything or nothing. The + 1
        // also keeps pick away from 0 when the bytes are empty.
        if (pick(3) == 0)
            bytes.resize(pick(bytes.size() + 1));
        else if (pick(3) == 0)
            bytes.resize(bytes.size() + pick(9), std::byte{0x10});
        return bytes;
    }

    // Block tags and small counts scattered at random places.
    std::vector<std::byte> withStrayTags(std::vector<std::byte> bytes)
    {
        for (auto tags = 1 + pick(4); tags > 0; --tags) {
            // The last possible start is size - 8, where tag and count just fit. With 8 bytes,
            // pick(1) leaves only position 0.
            const auto at = pick(bytes.size() - 7);
            writeInt32(bytes.data() + at, 16);
            // Counts run from -4 to 35, so negative ones and ones not divisible by four occur. The
            // cast comes before the subtraction, which would wrap around in an unsigned type.
            writeInt32(bytes.data() + at + 4, static_cast<std::int32_t>(pick(40)) - 4);
        }
        return bytes;
    }

    // The generator's sequence is fixed by the standard, so a failing file comes back at the same
    // step of every run.
    std::mt19937 m_random{20261220};
};

// Takes a refusal only with the one expected failure; otherwise checks the block's bounds first
// and its content after that.
void expectFitsOrRefused(const std::vector<std::byte>& image, const Outcome<QvBlock>& block)
{
    if (!block) {
        EXPECT_EQ(block.failure(), notATrackModelFile());
        return;
    }
    const auto& place = block.value().place;
    const auto length = static_cast<std::int64_t>(image.size());
    // The bounds are asserted, not just expected, because the reads further down use these offsets
    // on the image.
    ASSERT_GE(place.tagOffset, modelHeaderSize);
    ASSERT_LE(place.end(), length);
    EXPECT_EQ((length - place.tagOffset) % 4, 0);
    EXPECT_EQ(readInt32(image.data() + place.tagOffset), qvBlockTag);
    // The sizes must agree before the loop compares value by value at four-byte steps.
    ASSERT_EQ(block.value().values.size(), static_cast<std::size_t>(place.valueCount));
    for (std::size_t i = 0; i < block.value().values.size(); ++i)
        ASSERT_EQ(block.value().values[i], readInt32(image.data() + place.valuesOffset() + 4 * i));
}

TEST(Robustness, DamagedModelFilesAreRefusedOrGiveABlockInsideTheFile)
{
    const test::TempFolder folder;
    DamagedFiles files;
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto image = files.next();
        const auto block = readQvBlock(folder.write("damaged.3do", image));
        expectFitsOrRefused(image, block);
        loaded += bool(block);
        // A failed ASSERT in the helper returns only from the helper, so the loop has to stop
        // itself.
        if (testing::Test::HasFatalFailure())
            return;
    }
    // Both outcomes must have been met for the run to say anything.
    EXPECT_GT(loaded, 100);
    EXPECT_LT(loaded, 2900);
}

TEST(Robustness, DamagedTrackHeaderFilesAreRefusedOrGiveTheirLength)
{
    const test::TempFolder folder;
    DamagedFiles files;
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto image = files.next();
        const auto length = readTrackLength(folder.write("damaged.trk", image));
        accepted += bool(length);
        if (length) {
            // Asserted before the tag and the version are read from the image, which may be
            // shorter than 8 bytes.
            ASSERT_GE(image.size(), trackHeaderSize);
            EXPECT_EQ(std::memcmp(image.data(), "KART", 4), 0);
            EXPECT_EQ(readInt32(image.data() + 4), 3000);
        } else {
            EXPECT_EQ(length.failure(), notATrackHeaderFile());
        }
    }
    // About a quarter of the files, some 750, start out as track header files, and damage makes
    // part of those unreadable.
    EXPECT_GT(accepted, 50);
    EXPECT_LT(accepted, 2950);
}

} // namespace
} // namespace tarvel

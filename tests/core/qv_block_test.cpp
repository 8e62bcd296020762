#include "core/qv_block.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <numeric>

namespace tarvel {
namespace {

using test::ByteImage;

std::optional<QvBlockPlace> locate(const std::vector<std::byte>& image)
{
    std::error_code error;
    const auto place = locateQvBlock(MemoryBytes(image), error);
    EXPECT_FALSE(error) << error.message();
    return place;
}

// Records every read, so that a test can see what the scan touched.
class WatchedBytes final : public ByteSource
{
public:
    explicit WatchedBytes(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::int64_t size() const override { return m_bytes.size(); }
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override
    {
        reads.push_back({offset, static_cast<std::int64_t>(into.size())});
        return m_bytes.readAt(offset, into);
    }

    struct Read
    {
        std::int64_t offset, size;
    };
    mutable std::vector<Read> reads;

private:
    MemoryBytes m_bytes;
};

TEST(QvBlockScan, FindsTheBlockOfTheSixtyByteExample)
{
    const auto image =
        ByteImage().text("4OD3").int32(1234).fill(12).qvBlock({1, 2, 3, 4, 5, 6, 7, 8}).bytes();
    ASSERT_EQ(image.size(), 60u);
    const auto place = locate(image);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->tagOffset, 20);
    EXPECT_EQ(place->valueCount, 8);
    EXPECT_EQ(place->valuesOffset(), 28);
}

TEST(QvBlockScan, ValuesThatLookLikeATagDoNotHideTheBlock)
{
    const std::pair<std::string, std::vector<std::int32_t>> cases[] = {
        // the count of a block of four records is 16
        {"four records", std::vector<std::int32_t>(16, 3 * 19685)},
        // a value of 16 file units, followed by counts that fit inside the file
        {"value of 16", {16, 0, 16, 8, 16, 2, 9, 10}},
        {"value of 16 last", {1, 2, 3, 16}},
        {"empty block", {}},
    };
    for (const auto& [name, values] : cases) {
        const auto image = test::modelFile(values);
        const auto place = locate(image);
        ASSERT_TRUE(place) << name;
        EXPECT_EQ(place->tagOffset, 20) << name;
        EXPECT_EQ(place->valueCount, static_cast<std::int32_t>(values.size())) << name;
    }
}

TEST(QvBlockScan, TestsOnlyOffsetsAMultipleOfFourBeforeTheEnd)
{
    // Two stray bytes after the block move its tag off the tested offsets.
    const auto image =
        ByteImage().text("4OD3").int32(0).fill(12).qvBlock({1, 2, 3, 4}).fill(2).bytes();
    EXPECT_FALSE(locate(image));
}

TEST(QvBlockScan, FallsBackToTheFirstBlockThatFitsInsideTheFile)
{
    const auto image = ByteImage()
                           .text("4OD3")
                           .int32(0)
                           .fill(12)
                           .qvBlock({1, 2, 3, 4}) // at 20, ends at 44
                           .qvBlock({5, 6, 7, 8}) // at 44, ends at 68
                           .fill(8)
                           .bytes();
    const auto place = locate(image);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->tagOffset, 44);
    EXPECT_EQ(place->valueCount, 4);
}

TEST(QvBlockScan, RefusesFilesInWhichNoBlockFits)
{
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"no 16 at all", ByteImage().text("4OD3").int32(0).fill(40)},
        {"tag in the last four bytes", ByteImage().text("4OD3").int32(0).fill(12).int32(16)},
        {"count beyond the end",
         ByteImage().text("4OD3").int32(0).fill(12).int32(16).int32(8).int32s({1, 2, 3, 4})},
        {"negative count",
         ByteImage().text("4OD3").int32(0).fill(12).int32(16).int32(-4).int32s({1, 2, 3, 4})},
        {"count not a multiple of 4",
         ByteImage().text("4OD3").int32(0).fill(12).qvBlock({1, 2, 3})},
        {"header value 16 is not a tag",
         ByteImage().text("4OD3").int32(16).int32(4).int32s({1, 2, 3, 4})},
        {"4 bytes", ByteImage().text("4OD3")},
        {"7 bytes", ByteImage().text("4OD3").text("abc")},
        {"empty", {}},
    };
    for (const auto& [name, image] : cases)
        EXPECT_FALSE(locate(image)) << name;
}

TEST(QvBlockScan, ReadsOnlyTheTailWhenTheBlockEndsTheFile)
{
    std::vector<std::int32_t> values(2048 * 4);
    std::iota(values.begin(), values.end(), 100);
    const auto image = test::modelFile(values, 8 << 20);
    const WatchedBytes bytes(image);
    std::error_code error;
    const auto place = locateQvBlock(bytes, error);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->end(), static_cast<std::int64_t>(image.size()));
    ASSERT_EQ(bytes.reads.size(), 1u);
    EXPECT_EQ(bytes.reads[0].offset + bytes.reads[0].size, static_cast<std::int64_t>(image.size()));
    EXPECT_LE(bytes.reads[0].size, 1 << 20);
}

// The reads a scan of a file of `length` bytes without a block makes, from the end down.
std::vector<WatchedBytes::Read> scanReads(std::int64_t length)
{
    const auto image =
        ByteImage().text("4OD3").int32(0).fill(static_cast<std::size_t>(length - 8)).bytes();
    const WatchedBytes bytes(image);
    std::error_code error;
    EXPECT_FALSE(locateQvBlock(bytes, error));
    EXPECT_FALSE(error);
    return bytes.reads;
}

TEST(QvBlockScan, ReadsTheWholeFileInFewLargeChunksWhenThereIsNoBlock)
{
    const std::int64_t length = (3 << 20) + 14;
    const auto reads = scanReads(length);
    ASSERT_GE(reads.size(), 2u);
    EXPECT_LE(reads.size(), 10u);
    std::int64_t expectedEnd = length;
    for (const auto& read : reads) {
        EXPECT_EQ(read.offset + read.size, expectedEnd);
        EXPECT_LE(read.size, 1 << 20);
        expectedEnd = read.offset;
    }
    EXPECT_EQ(expectedEnd, 10); // the first tested offset after the header
}

TEST(QvBlockScan, FindsATagWhoseCountLiesInTheChunkReadBefore)
{
    // The tag is the last word of the second read, its count the first word of the first.
    const std::int64_t length = 3 << 20;
    const auto reads = scanReads(length);
    ASSERT_GE(reads.size(), 2u);
    const std::int64_t tag = reads[0].offset - 4;
    const auto image = ByteImage()
                           .text("4OD3")
                           .int32(0)
                           .fill(static_cast<std::size_t>(tag - 8))
                           .qvBlock({1, 2, 3, 4})
                           .fill(static_cast<std::size_t>(length - tag - 24))
                           .bytes();
    ASSERT_EQ(static_cast<std::int64_t>(image.size()), length);
    const auto place = locate(image);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->tagOffset, tag);
    EXPECT_EQ(place->valueCount, 4);
}

TEST(QvBlockScan, FindsTheSameBlockWhereverTheChunksJoin)
{
    // Small chunks put every word of these files at a chunk's top or bottom in turn.
    const std::vector<std::byte> images[] = {
        test::modelFile({1, 2, 3, 4, 5, 6, 7, 8}),
        test::modelFile({16, 0, 16, 8, 16, 2, 9, 10}),
        test::modelFile({1, 2, 3, 16}),
        test::modelFile({}, 0),
        ByteImage()
            .text("4OD3")
            .int32(0)
            .fill(12)
            .qvBlock({1, 2, 3, 4})
            .qvBlock({5, 6, 7, 8})
            .fill(8),
        ByteImage()
            .text("4OD3")
            .int32(0)
            .int32s({16, 12})
            .fill(4)
            .qvBlock({1, 2, 3, 4, 5, 6, 7, 8})
            .fill(4),
        ByteImage().text("4OD3").int32(0).fill(40).qvBlock({16, 4, 16, 4}).fill(6),
        ByteImage().text("4OD3").int32(0).fill(40),
    };
    for (const auto& image : images) {
        const auto expected = locate(image);
        for (std::size_t first = 1; first <= 24; ++first) {
            for (const std::size_t largest : {first, 2 * first + 1, std::size_t{32}}) {
                if (largest < first)
                    continue;
                std::error_code error;
                EXPECT_EQ(locateQvBlock(MemoryBytes(image), error, {first, largest}), expected)
                    << "image of " << image.size() << " bytes, chunks of " << first << " to "
                    << largest << " values";
                EXPECT_FALSE(error);
            }
        }
    }
}

TEST(QvBlockFile, ReadsTheValuesInFileOrder)
{
    const test::TempFolder folder;
    const auto path =
        folder.write("oval.3do", test::modelFile({5 * 19685, 16, -1, 19684, 7, 8, 9, -10}));
    const auto block = readQvBlock(path);
    ASSERT_TRUE(block) << block.failure().message;
    EXPECT_EQ(block.value().place, (QvBlockPlace{20, 8}));
    EXPECT_EQ(block.value().values,
              (std::vector<std::int32_t>{5 * 19685, 16, -1, 19684, 7, 8, 9, -10}));
}

TEST(QvBlockFile, ASixteenByteFileHoldsAnEmptyBlockRightAfterTheHeader)
{
    const test::TempFolder folder;
    const auto image = test::modelFile({}, 0);
    ASSERT_EQ(image.size(), 16u);
    const auto block = readQvBlock(folder.write("empty.3do", image));
    ASSERT_TRUE(block) << block.failure().message;
    EXPECT_EQ(block.value().place, (QvBlockPlace{8, 0}));
    EXPECT_TRUE(block.value().values.empty());
}

TEST(QvBlockFile, RefusesFilesWithoutTheModelTagOrABlock)
{
    const test::TempFolder folder;
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"lower-case tag", ByteImage().text("4od3").int32(0).fill(12).qvBlock({1, 2, 3, 4})},
        {"track header", test::trackHeaderFile(19685)},
        {"3 bytes", ByteImage().text("4OD")},
        {"no block", ByteImage().text("4OD3").int32(0).fill(12)},
    };
    for (const auto& [name, image] : cases) {
        const auto block = readQvBlock(folder.write("x.3do", image));
        ASSERT_FALSE(block) << name;
        EXPECT_EQ(block.failure().message, "This is not a Track .3do file!") << name;
        EXPECT_EQ(block.failure().title, "Invalid File Format") << name;
    }
}

TEST(QvBlockFile, AFileThatCannotBeReadIsNamedWithTheSystemsReason)
{
    const test::TempFolder folder;
    const auto missing = readQvBlock(folder.path("gone.3do"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message, "Cannot read \"" + folder.path("gone.3do").string() +
                                             "\": No such file or directory.");
}

} // namespace
} // namespace tarvel

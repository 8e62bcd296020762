/*
 * Checks how a QV block is found in the bytes of a model file and how its values are loaded. A
 * block is the 32-bit word 16, a count that is a multiple of 4 (zero included) and that many
 * 32-bit values; its tag cannot lie in the eight header bytes. The scan goes from the end of the
 * file down: a block that ends the file exactly wins, otherwise the first one met that fits
 * inside. Some tests run locateQvBlock on images in memory or on opened files, with byte sources
 * that record the reads; others load temporary files through readQvBlock.
 */
#include "core/file.h"
#include "core/qv_block.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <numeric>

namespace tarvel {
namespace {

using test::ByteImage;

// An empty result has to mean that no block was found, so the error is checked here for every
// caller. The check does not end the test; the place is returned either way.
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
        // Noted before the read is passed on, so a read that fails is listed as well.
        reads.push_back({offset, static_cast<std::int64_t>(into.size())});
        return m_bytes.readAt(offset, into);
    }

    struct Read
    {
        std::int64_t offset, size;
    };
    // Mutable because readAt is const. The entries stand in the order of the reads, which the
    // tests use to follow the scan downwards.
    mutable std::vector<Read> reads;

private:
    MemoryBytes m_bytes;
};

TEST(QvBlockScan, FindsTheBlockOfTheSixtyByteExample)
{
    // The header takes 8 bytes and the filler 12, so the tag is at 20, the count at 24 and the
    // values at 28. Eight values take 32 bytes more, which makes 60.
    const auto image =
        ByteImage().text("4OD3").int32(1234).fill(12).qvBlock({1, 2, 3, 4, 5, 6, 7, 8}).bytes();
    ASSERT_EQ(image.size(), 60u);
    const auto place = locate(image);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->tagOffset, 20);
    EXPECT_EQ(place->valueCount, 8);
    EXPECT_EQ(place->valuesOffset(), 28);
}

// In the second case the file has 60 bytes. The value 16 at offset 44 has the count 2 and would
// end the file, but 2 is not a multiple of 4; the one at 36 claims 8 values and runs to 76; the
// one at 28 has the count 0 and does fit. The scan must still go on to the tag at 20, whose block
// ends the file at 20 + 8 + 32 = 60.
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

// The image has 4 + 4 + 12 + 24 + 2 = 46 bytes. Offsets are counted back from the end, so 42, 38
// and so on to 22 and 18 are tested, and the tag at 20 is stepped over.
TEST(QvBlockScan, TestsOnlyOffsetsAMultipleOfFourBeforeTheEnd)
{
    // Two stray bytes after the block move its tag off the tested offsets.
    const auto image =
        ByteImage().text("4OD3").int32(0).fill(12).qvBlock({1, 2, 3, 4}).fill(2).bytes();
    EXPECT_FALSE(locate(image));
}

TEST(QvBlockScan, FallsBackToTheFirstBlockThatFitsInsideTheFile)
{
    // The file has 76 bytes, so neither block ends it. The scan comes from the end and meets the
    // tag at 44 before the one at 20, so the block nearer the end is the one returned.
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

// Two of these would end the file exactly and fail on one rule alone. The count 3 gives 20 + 8 +
// 12 = 40, the file's size, but is not a multiple of 4. The header value 16 at offset 4 with the
// count 4 gives 4 + 8 + 16 = 28, again the file's size, but lies before offset 8. Files shorter
// than the header, the empty one included, give no block and no error.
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
    // The values run from 100 to 8291, so none of them is 16 and none can pass for a tag.
    std::iota(values.begin(), values.end(), 100);
    // The second argument is the filler between header and block. With 8 MiB of it the file is far
    // larger than the 1 MiB a single read may take, so one read shows that the rest was left
    // alone.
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
    // The length must be at least 8, since the difference is converted to an unsigned size.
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
    // The odd 14 bytes leave a remainder of 2 when the length is divided by 4. The tested offsets
    // are then 10, 14, 18 and so on, and the last read has to start at 10 instead of 8.
    const std::int64_t length = (3 << 20) + 14;
    const auto reads = scanReads(length);
    ASSERT_GE(reads.size(), 2u);
    EXPECT_LE(reads.size(), 10u);
    std::int64_t expectedEnd = length;
    for (const auto& read : reads) {
        // Each read must end where the one before it began, so the chunks leave no gap and no byte
        // is read twice.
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
    // A trial scan shows where the chunks join. Its offsets hold for the image built below because
    // that has the same length and its first chunk does not contain the tag.
    const auto reads = scanReads(length);
    ASSERT_GE(reads.size(), 2u);
    const std::int64_t tag = reads[0].offset - 4;
    // The block of four values takes 8 + 16 = 24 bytes. The two fillers make up the rest, so the
    // length stays the same and the joins do not move.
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

// The image with the words 16 and 12 after its header has 64 bytes. The scan first meets the block
// at 20, which fits but ends at 60, and then the tag at 8, whose 12 values end at 8 + 8 + 48 = 64.
// That one must win, so a block that merely fits has to be remembered across chunks while the scan
// goes on.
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
        // The scan with its default chunk sizes gives the answer that every other choice of sizes
        // must repeat, an empty one included.
        const auto expected = locate(image);
        for (std::size_t first = 1; first <= 24; ++first) {
            // Sizes count values, not bytes. Equal sizes keep the chunks constant, the others let
            // them grow from the first size to the largest; with both at 1 a tag and its count
            // fall into different chunks.
            for (const std::size_t largest : {first, 2 * first + 1, std::size_t{32}}) {
                if (largest < first)
                    continue;
                std::error_code error;
                EXPECT_EQ(locateQvBlock(MemoryBytes(image), error, {}, {first, largest}), expected)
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

// A load given the values of a block read before reads into their memory when they are at least
// as many, and into fresh memory otherwise; either way it holds exactly the new block's values.
// Values of a block that ends the file end where the memory they were read into ends.
TEST(QvBlockFile, ReadsIntoTheMemoryOfAnEarlierBlockWhereItFits)
{
    const test::TempFolder folder;
    const std::vector<std::int32_t> eight{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<std::int32_t> four{-9, 16, 0, 12};
    const std::vector<std::int32_t> twelve{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    const auto eightFile = folder.write("eight.3do", test::modelFile(eight));
    const auto fourFile = folder.write("four.3do", test::modelFile(four));
    const auto twelveFile = folder.write("twelve.3do", test::modelFile(twelve));

    auto first = readQvBlock(eightFile);
    ASSERT_TRUE(first) << first.failure().message;
    // The end of the memory is kept, not its start: four values read into room for eight start
    // four places further on but end at the same address.
    const auto* memory = first.value().values.data() + first.value().values.size();

    auto fits = readQvBlock(fourFile, {}, physicalMemory(), 1000, std::move(first).value().values);
    ASSERT_TRUE(fits) << fits.failure().message;
    EXPECT_EQ(fits.value().values, four);
    EXPECT_EQ(fits.value().values.data() + fits.value().values.size(), memory);

    // Twelve values do not fit into the room for eight. Only the contents are compared here, since
    // nothing fixes the address of fresh memory.
    auto grows =
        readQvBlock(twelveFile, {}, physicalMemory(), 1000, std::move(fits).value().values);
    ASSERT_TRUE(grows) << grows.failure().message;
    EXPECT_EQ(grows.value().values, twelve);
    EXPECT_EQ(grows.value().place, (QvBlockPlace{20, 12}));
}

TEST(QvBlockFile, ASixteenByteFileHoldsAnEmptyBlockRightAfterTheHeader)
{
    const test::TempFolder folder;
    // Without filler the tag stands at 8 and the count 0 at 12, so the block ends with the file at
    // 16. This is the lowest offset a tag can have.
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
    // A wrong tag at the start and a missing block are refused with the same words, so the message
    // does not tell which check failed.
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
    // The path is only named, no file is written there, so opening it must fail.
    const auto missing = readQvBlock(folder.path("gone.3do"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message, "Cannot read \"" + folder.path("gone.3do").string() +
                                             "\": No such file or directory.");
}

TEST(QvBlockScan, ReportsItsProgressAndStopsWhenToldTo)
{
    const std::int64_t length = (3 << 20) + 14;
    const auto image =
        ByteImage().text("4OD3").int32(0).fill(static_cast<std::size_t>(length - 8)).bytes();
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    const auto record = [&](std::int64_t tested, std::int64_t total) {
        reports.emplace_back(tested, total);
        return true;
    };
    std::error_code error;
    EXPECT_FALSE(locateQvBlock(MemoryBytes(image), error, record));
    EXPECT_FALSE(error);
    ASSERT_GE(reports.size(), 2u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // The total is the span from the first tested offset, 10, to the end of the file. The
        // reports rise strictly and stay below the total, so a caller must not wait for one that
        // says the scan is complete.
        EXPECT_EQ(reports[i].second, length - 10);
        EXPECT_GT(reports[i].first, i == 0 ? 0 : reports[i - 1].first);
        EXPECT_LT(reports[i].first, reports[i].second);
    }

    // Stopped at its second report, it reads no further and finds nothing.
    const WatchedBytes bytes(image);
    int calls = 0;
    // The callback returns true once and then false. Two reads by that time show that a report
    // follows each read and that its answer is obeyed before the next.
    EXPECT_FALSE(
        locateQvBlock(bytes, error, [&](std::int64_t, std::int64_t) { return ++calls < 2; }));
    EXPECT_EQ(error, std::errc::operation_canceled);
    EXPECT_EQ(bytes.reads.size(), 2u);
}

TEST(QvBlockFile, AStoppedScanLoadsNothing)
{
    const test::TempFolder folder;
    // The block does not end the file, so the scan goes on to the start.
    const auto path = folder.write(
        "oval.3do", ByteImage().text("4OD3").int32(0).qvBlock({1, 2, 3, 4}).fill(3 << 20));
    // Stopping at the first report must give a failure of its own and not the message for a file
    // without a block.
    const auto block = readQvBlock(path, [](std::int64_t, std::int64_t) { return false; });
    ASSERT_FALSE(block);
    EXPECT_EQ(block.failure(),
              (Failure{"Load Cancelled", "The search for the QV block was stopped. Nothing was "
                                         "loaded."}));
    // The same file loads when nothing stops the scan, so the refusal above came from the callback
    // and not from the contents.
    EXPECT_TRUE(readQvBlock(path));
}

// Counts what a scan of a real file reads, holes passed over included.
class WatchedFile final : public ByteSource
{
public:
    explicit WatchedFile(const File& file) : m_file(file) {}

    std::int64_t size() const override { return m_file.size(); }
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override
    {
        // Counts the bytes asked for, whether or not the read succeeds.
        bytesRead += static_cast<std::int64_t>(into.size());
        return m_file.readAt(offset, into);
    }
    // Passed on so that the scan learns from the real file where data lies. It adds nothing to
    // bytesRead, so a hole skipped this way costs nothing in the count.
    std::int64_t dataFrom(std::int64_t offset) const override { return m_file.dataFrom(offset); }

    mutable std::int64_t bytesRead = 0;

private:
    // A reference, so the file must outlive this object.
    const File& m_file;
};

TEST(QvBlockFile, PassesOverTheHolesOfASparseFileUnread)
{
    // 64 GiB, of which two pages hold data: the header with a block that fits inside the file,
    // and the last page.
    const test::TempFolder folder;
    // Shifted as a 64-bit number, since 64 << 30 does not fit into an int.
    const std::int64_t length = std::int64_t{64} << 30;
    const auto path = folder.writeSparse(
        "sparse.3do", length,
        {{0, ByteImage().text("4OD3").int32(0).qvBlock({1, 2, 3, 4, 5, 6, 7, 8})},
         {length - 4096, ByteImage().fill(4096)}});
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    ASSERT_TRUE(file) << error.message();
    const WatchedFile watched(*file);
    // The block at 8 ends at 48 and only fits inside the file, so the scan cannot settle for the
    // last page and has to get past the whole hole to reach it.
    const auto place = locateQvBlock(watched, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(place, (QvBlockPlace{8, 8}));
    EXPECT_LE(watched.bytesRead, 4 << 20);
}

TEST(QvBlockFile, HolesFindWhatTheSameBytesWrittenOutFind)
{
    // Pages of 4 KiB; a hole reads as zeros, so a tag right before one has the count 0.
    struct Layout
    {
        const char* name;
        std::int64_t length;
        std::vector<test::TempFolder::Piece> pieces;
    };
    // In the first layout the tag at 4092 is the last word of its page, and its count at 4096 lies
    // in the hole. The block {4092, 0} therefore fits, and a scan that jumps the hole must still
    // see that zero.
    const auto head = ByteImage().text("4OD3").int32(0);
    const Layout layouts[] = {
        {"a tag as the last word before a hole",
         1 << 20,
         {{0, head}, {4092, ByteImage().int32(16)}, {(1 << 20) - 4, ByteImage().int32(7)}}},
        {"a block that ends the file after a hole",
         1 << 20,
         {{0, head}, {(1 << 20) - 24, ByteImage().qvBlock({1, 2, 3, 4})}}},
        {"a tag before a hole and a block that ends the file",
         2 << 20,
         {{0, head},
          {8188, ByteImage().int32(16)},
          {(2 << 20) - 40, ByteImage().qvBlock({1, 2, 3, 4, 5, 6, 7, 8})}}},
        {"a block that fits, a hole and data at the end",
         4 << 20,
         {{0, ByteImage().text("4OD3").int32(0).qvBlock({1, 2, 3, 4})},
          {(4 << 20) - 4096, ByteImage().fill(4096)}}},
    };
    const test::TempFolder folder;
    for (const auto& [name, length, pieces] : layouts) {
        const auto path = folder.writeSparse("sparse.3do", length, pieces);
        std::error_code error;
        const auto file = File::open(path, File::Access::read, error);
        ASSERT_TRUE(file) << name;
        const auto fromFile = locateQvBlock(*file, error);
        EXPECT_FALSE(error) << name;
        // Two empty results would also compare equal below, so a block must have been found first.
        EXPECT_TRUE(fromFile) << name;
        // Reading the file in full turns its holes into plain zero bytes, and the scan of those
        // bytes gives the answer to compare with.
        const auto bytes = test::readFile(path);
        EXPECT_EQ(fromFile, locateQvBlock(MemoryBytes(bytes), error)) << name;
    }
}

TEST(QvBlockFile, ABlockTooLargeForTheMachinesMemoryIsRefusedBeforeItIsRead)
{
    // The most values a count can claim, in a sparse file long enough for them: 8 GiB.
    const test::TempFolder folder;
    // The largest multiple of 4 that a signed 32-bit count can hold, which is 536870911 records.
    // With 16 bytes for header, tag and count the file is exactly 8 GiB long, so the block ends
    // the file and is accepted by the scan.
    const std::int32_t count = 2147483644;
    const auto path =
        folder.writeSparse("huge.3do", 16 + std::int64_t{4} * count,
                           {{0, ByteImage().text("4OD3").int32(0).int32(16).int32(count)}});
    // The third argument stands in for the computer's memory, here 1.0 GB in decimal units. The
    // 25.8 GB in the message come to about 48 bytes a record, more than the 16 bytes a record
    // takes in the file.
    const auto block = readQvBlock(path, {}, 1'000'000'000);
    ASSERT_FALSE(block);
    EXPECT_EQ(block.failure(),
              (Failure{"Not Enough Memory",
                       "The QV block of \"" + path.string() +
                           "\" holds 536870911 records, which would need 25.8 GB of memory; this "
                           "computer has 1.0 GB. Nothing was loaded."}));

    // A block that fits is loaded, and says which file it came from.
    const auto small = folder.write("small.3do", test::modelFile({1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight values are two records. Exactly the memory for two is enough, and one byte less, tried
    // last, is refused.
    const auto loaded = readQvBlock(small, {}, memoryToLoad(2));
    ASSERT_TRUE(loaded) << loaded.failure().message;
    EXPECT_EQ(loaded.value().file, test::identityOf(small));
    EXPECT_FALSE(readQvBlock(small, {}, memoryToLoad(2) - 1));
}

} // namespace
} // namespace tarvel

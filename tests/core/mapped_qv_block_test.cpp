/*
 * Compares a model's value block seen through a file mapping with the same block read into memory,
 * and checks what happens when the file shrinks while mapped. The comparisons share one helper
 * that loads a file both ways, over different layouts. The shrinking tests map first, cut the file
 * afterwards, and then touch bytes that are gone, expecting an error instead of a crash.
 */
#include "core/failures.h"
#include "core/file_mapping.h"
#include "core/mapped_qv_block.h"
#include "core/mapped_reads.h"
#include "core/qv_block.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <numeric>

namespace tarvel {
namespace {

using test::modelFile;
using test::TempFolder;

// Values over several pages, so that a file cut short can lose some of them and keep others.
std::vector<std::int32_t> manyValues()
{
    // 5000 records of four values, -7000 to 12999, make 80000 bytes, or more than nineteen pages
    // of 4096.
    std::vector<std::int32_t> values(4 * 5000);
    std::iota(values.begin(), values.end(), -7000);
    return values;
}

// Unwraps two layers: the outcome of the call, then the value in it, which may itself be empty.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
MappedQvBlock mapped(const std::filesystem::path& path)
{
    auto block = mapQvBlock(path);
    EXPECT_TRUE(block) << (block ? "" : block.failure().message);
    EXPECT_TRUE(block && block.value());
    return *std::move(block).value();
}

// Touches the last byte alone, so bytes must not be empty. The volatile access keeps the compiler
// from dropping a load whose result is unused.
bool readable(std::span<const std::byte> bytes)
{
    return readMappedBytes(
        [&] { static_cast<void>(*static_cast<const volatile std::byte*>(&bytes.back())); });
}

void expectSameBlockAsRead(const std::filesystem::path& path)
{
    const auto read = readQvBlock(path);
    ASSERT_TRUE(read);
    const auto block = mapped(path);
    EXPECT_EQ(block.place(), read.value().place);
    const auto bytes = block.valueBytes();
    // The sizes must agree before memcmp, which would otherwise run past the shorter of the two.
    ASSERT_EQ(bytes.size(), 4 * read.value().values.size());
    EXPECT_EQ(std::memcmp(bytes.data(), read.value().values.span().data(), bytes.size()), 0);
}

TEST(MappedQvBlock, IsTheBlockTheReadFinds)
{
    TempFolder folder;
    const auto values = manyValues();
    expectSameBlockAsRead(folder.write("track.3do", modelFile(values)));
}

TEST(MappedQvBlock, IsTheBlockTheReadFindsWhereTheFileEndsOffAWordBoundary)
{
    TempFolder folder;
    const auto values = manyValues();
    // Thirteen bytes of model data after the eight-byte start put the tag at 21 and the values at
    // 29, so the mapped values are not aligned to four bytes.
    expectSameBlockAsRead(folder.write("track.3do", modelFile(values, 13)));
}

TEST(MappedQvBlock, IsTheBlockTheReadFindsAfterAHole)
{
    TempFolder folder;
    const auto block = test::ByteImage().qvBlock({1, 2, 3, 4}).bytes();
    const std::int64_t length = 8 << 20;
    const auto path =
        folder.writeSparse("track.3do", length,
                           {{0, test::ByteImage().text("4OD3").int32(0).bytes()},
                            {length - static_cast<std::int64_t>(block.size()), block}});
    expectSameBlockAsRead(path);
}

TEST(MappedQvBlock, RefusesWhatTheReadRefuses)
{
    TempFolder folder;
    const auto values = manyValues();
    const auto model = folder.write("track.3do", modelFile(values));
    const auto notModel = folder.write("other.3do", test::ByteImage().text("nope").bytes());
    // The limit is 10 records and the file holds 5000, so both ways of loading must fail, and with
    // equal failures.
    const auto tooMany = mapQvBlock(model, physicalMemory(), 10);
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.failure(), readQvBlock(model, {}, physicalMemory(), 10).failure());
    const auto other = mapQvBlock(notModel);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.failure(), notATrackModelFile());
}

TEST(MappedQvBlock, AFileCutShortUnderItReadsAsAnError)
{
    TempFolder folder;
    const auto values = manyValues();
    const auto path = folder.write("track.3do", modelFile(values));
    const auto block = mapped(path);
    const auto bytes = block.valueBytes();
    ASSERT_TRUE(readable(bytes));

    // The values start at offset 28 and end at 80028. After the cut the last one lies on a page
    // wholly past the file's end, where access faults, while the first 16 bytes, at 28 to 43,
    // remain.
    std::filesystem::resize_file(path, 4096);
    EXPECT_FALSE(readable(bytes));
    // The handler stays for the next read, and the bytes the file still holds read as before.
    EXPECT_FALSE(readable(bytes));
    EXPECT_TRUE(readable(bytes.first(16)));
}

TEST(FileMapping, ReadsOfBytesTheFileNoLongerHoldsFail)
{
    TempFolder folder;
    const auto values = manyValues();
    const auto path = folder.write("track.3do", modelFile(values));
    std::error_code error;
    auto file = File::open(path, File::Access::read, error);
    ASSERT_TRUE(file);
    const auto mapping = FileMapping::of(std::move(*file));
    ASSERT_TRUE(mapping);
    std::filesystem::resize_file(path, 4096);

    std::array<std::byte, 8> into{};
    // The mapping still reports the size it had before the cut, so this offset is within the
    // mapping but beyond the file.
    EXPECT_EQ(mapping->readAt(mapping->size() - 8, into), std::errc::io_error);
    EXPECT_FALSE(mapping->readAt(0, into));
    EXPECT_EQ(std::memcmp(into.data(), "4OD3", 4), 0);
    bool looked = false;
    const auto look = [&](std::span<const std::byte> bytes) {
        static_cast<void>(*static_cast<const volatile std::byte*>(&bytes.back()));
        looked = true;
    };
    // A true result does not mean that look finished: its load fails before the flag is set, and
    // the failure is reported through error.
    EXPECT_TRUE(mapping->lookAt(mapping->size() - 8, 8, look, error));
    EXPECT_FALSE(looked);
    EXPECT_EQ(error, std::errc::io_error);
}

} // namespace
} // namespace tarvel

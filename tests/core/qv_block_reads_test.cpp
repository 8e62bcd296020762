// What a load reads of a model file, seen where the program calls pread: the backward scan reads
// the file's tail into the memory the values keep, so that the block's bytes are read once.

#include "core/qv_block.h"
#include "support/byte_image.h"
#include "support/system_call_log.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace tarvel {
namespace {

using test::ByteImage;
namespace fs = std::filesystem;

std::vector<std::int32_t> countingFrom(std::int32_t first, std::size_t count)
{
    std::vector<std::int32_t> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// How often the load's reads of `file` brought each byte from `from` to `to`.
std::vector<int> timesRead(const std::vector<test::FileRead>& reads, const fs::path& file,
                           std::int64_t from, std::int64_t to)
{
    std::vector<int> times(static_cast<std::size_t>(to - from));
    const auto resolved = fs::canonical(file);
    for (const auto& read : reads) {
        if (read.file != resolved)
            continue;
        for (auto at = std::max(read.offset, from); at < std::min(read.offset + read.size, to);
             ++at)
            ++times[static_cast<std::size_t>(at - from)];
    }
    return times;
}

// The values of the block at `place` in the image, as the file holds them.
std::vector<std::int32_t> valuesIn(const std::vector<std::byte>& image, const QvBlockPlace& place)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(place.valueCount));
    std::copy_n(image.data() + place.valuesOffset(), 4 * values.size(),
                reinterpret_cast<std::byte*>(values.data()));
    return values;
}

TEST(QvBlockReads, ALoadReadsEachByteOfTheBlockOnce)
{
    const auto many = countingFrom(100, 400'000);
    const auto some = countingFrom(-50, 8192);
    const struct
    {
        const char* name;
        std::vector<std::byte> image;
        QvBlockPlace place;
    } cases[] = {
        {"a large block after little model data", test::modelFile(many), {20, 400'000}},
        {"a block after much model data", test::modelFile(some, 3 << 20), {8 + (3 << 20), 8192}},
        {"a block that does not end the file",
         ByteImage().text("4OD3").int32(0).fill(12).qvBlock(some).fill(4096),
         {20, 8192}},
        {"an empty block", test::modelFile({}, 4000), {4008, 0}},
    };
    const test::TempFolder folder;
    for (const auto& [name, image, place] : cases) {
        const auto path = folder.write("track.3do", image);
        test::SystemCallRecording recording;
        const auto block = readQvBlock(path);
        ASSERT_TRUE(block) << name << ": " << block.failure().message;
        EXPECT_EQ(block.value().place, place) << name;
        EXPECT_EQ(block.value().values, valuesIn(image, place)) << name;
        const auto times = timesRead(recording.reads(), path, place.tagOffset, place.end());
        EXPECT_EQ(std::ranges::count(times, 1), std::ssize(times)) << name;
    }
}

TEST(QvBlockReads, WhatTheScanDidNotKeepIsReadIntoTheSameMemory)
{
    // A hole in the block, passed over unread by the scan; and a block below the tail that a
    // load of no more records than it holds keeps.
    const std::int64_t length = 1 << 20;
    const auto inHole = ByteImage()
                            .text("4OD3")
                            .int32(0)
                            .int32(16)
                            .int32(static_cast<std::int32_t>((length - 16) / 4))
                            .int32s(countingFrom(1, 1020));
    const auto below = ByteImage().text("4OD3").int32(0).fill(12).qvBlock(countingFrom(7, 4096));
    const test::TempFolder folder;
    const struct
    {
        const char* name;
        fs::path path;
        std::int64_t memory;
        QvBlockPlace place;
    } cases[] = {
        {"a hole in the block",
         folder.writeSparse("hole.3do", length,
                            {{0, inHole}, {length - 4096, ByteImage().fill(4096)}}),
         physicalMemory(),
         {8, static_cast<std::int32_t>((length - 16) / 4)}},
        {"a block below the tail kept",
         folder.write("below.3do", ByteImage(below).fill(1 << 20)),
         memoryToLoad(1024),
         {20, 4096}},
    };
    for (const auto& [name, path, memory, place] : cases) {
        const auto image = test::readFile(path);
        test::SystemCallRecording recording;
        auto block = readQvBlock(path, {}, memory);
        ASSERT_TRUE(block) << name << ": " << block.failure().message;
        EXPECT_EQ(block.value().place, place) << name;
        EXPECT_EQ(block.value().values, valuesIn(image, place)) << name;
        const auto times = timesRead(recording.reads(), path, place.valuesOffset(), place.end());
        EXPECT_EQ(std::ranges::count(times, 0), 0) << name;
        EXPECT_LE(std::ranges::max(times), 2) << name;
    }
}

TEST(QvBlockReads, ABlockThatDoesNotEndTheFileIsReadIntoTheMemoryOfAnEarlierOne)
{
    const test::TempFolder folder;
    // The earlier block's memory holds as much as the whole tail of the later file.
    const auto earlier = folder.write("earlier.3do", test::modelFile(countingFrom(0, 300'000)));
    const auto later = folder.write(
        "later.3do",
        ByteImage().text("4OD3").int32(0).fill(12).qvBlock(countingFrom(7, 4096)).fill(1 << 20));
    auto first = readQvBlock(earlier);
    ASSERT_TRUE(first) << first.failure().message;
    auto spare = std::move(first).value().values;
    const auto memory = spare.memory();

    // Kept in the tail, and read below it.
    for (const std::int64_t most : {std::int64_t{1} << 20, std::int64_t{1024}}) {
        auto block = readQvBlock(later, {}, physicalMemory(), most, std::move(spare));
        ASSERT_TRUE(block) << most << ": " << block.failure().message;
        EXPECT_EQ(block.value().values, countingFrom(7, 4096)) << most;
        spare = std::move(block).value().values;
        EXPECT_GE(spare.data(), memory.data()) << most;
        EXPECT_LE(spare.data() + spare.size(), memory.data() + memory.size()) << most;
    }
}

} // namespace
} // namespace tarvel

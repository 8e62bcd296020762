#include "core/nested_qv_block.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::ByteImage;

// The block a load of `image` reads, and the block nested in it.
std::optional<QvBlockPlace> nestedIn(const std::vector<std::byte>& image, QvBlockPlace expectedRead)
{
    const test::TempFolder folder;
    const auto block = readQvBlock(folder.write("x.3do", image));
    EXPECT_TRUE(block);
    if (!block)
        return std::nullopt;
    EXPECT_EQ(block.value().place, expectedRead);
    return nestedQvBlock(block.value());
}

TEST(NestedQvBlock, ABlockFollowedByModelDataIsTheReadingInsideTheFalseBlockThatEndsTheFile)
{
    // 16 and 12 in the model data: a block of 12 values from byte 8 to the end, 64.
    const auto image = ByteImage()
                           .text("4OD3")
                           .int32(0)
                           .int32s({16, 12})
                           .fill(4)
                           .qvBlock({1, 2, 3, 4, 5, 6, 7, 8}) // at 20, ends at 60
                           .fill(4)
                           .bytes();
    EXPECT_EQ(nestedIn(image, {8, 12}), (QvBlockPlace{20, 8}));
}

TEST(NestedQvBlock, TheNestedBlockNearestTheEndIsTheOneNamed)
{
    const auto image = ByteImage()
                           .text("4OD3")
                           .int32(0)
                           .int32s({16, 16})               // at 8: 16 values, to the end at 80
                           .int32s({16, 0})                // at 16: no values
                           .int32s({16, 4, 1, 2, 3, 4})    // at 24: four values, ends at 48
                           .int32s({9, 16, 4, 5, 6, 7, 8}) // at 52: four values, ends at 76
                           .fill(4)
                           .bytes();
    EXPECT_EQ(nestedIn(image, {8, 16}), (QvBlockPlace{52, 4}));
}

TEST(NestedQvBlock, TheCountsPlaceIsTestedToo)
{
    // A block of four records whose first value is 0 reads as an empty block at its count.
    std::vector<std::int32_t> values(16, 3 * 19685);
    values[0] = 0;
    EXPECT_EQ(nestedIn(test::modelFile(values), {20, 16}), (QvBlockPlace{24, 0}));
}

TEST(NestedQvBlock, NoneWhereNoTagInsideHasACountThatFits)
{
    const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
        {"no 16", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"16 in the last value", {1, 2, 3, 16}},
        {"count beyond the block", {16, 8, 1, 2, 3, 4, 5, 6}},
        {"negative count", {16, -4, 1, 2}},
        {"count not a multiple of 4", {16, 2, 1, 2}},
        {"no values", {}},
        {"four records of other values", std::vector<std::int32_t>(16, 3 * 19685)},
    };
    for (const auto& [name, values] : cases)
        EXPECT_EQ(nestedIn(test::modelFile(values), {20, static_cast<std::int32_t>(values.size())}),
                  std::nullopt)
            << name;
}

} // namespace
} // namespace tarvel

/*
 * Checks when a block that a load has chosen holds another plausible block inside it, its rival.
 * Each case builds a file image, loads it, confirms which block the load took, and then asks for
 * the rival of that block. A block is a tag of 16, a count and that many four-byte values, so
 * ordinary numbers can look like one. The cases cover the limits of size and position, false
 * blocks made by model data, and well-formed blocks that must have no rival.
 */
#include "core/nested_qv_block.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::ByteImage;

// Places are given as the tag's offset and the number of values, so a block ends at offset + 8 + 4
// * count. An empty rival means that none may be reported.
struct Case
{
    const char* why;
    std::vector<std::byte> image;
    QvBlockPlace read; // the block the load reads
    std::optional<QvBlockPlace> rival;
};

// Values with no 16 among them, `records` of them.
std::vector<std::int32_t> plainValues(int records)
{
    std::vector<std::int32_t> values;
    // The smallest value is 19685, so none can pass for a tag, nor for a count that fits in the
    // small blocks built here.
    for (int i = 0; i < 4 * records; ++i)
        values.push_back((i % 9 + 1) * 19685);
    return values;
}

// Overwrites values in place from index at, without growing them, so the words must fit. Taking
// and returning the values by copy lets calls be nested to plant several tags.
std::vector<std::int32_t> with(std::vector<std::int32_t> values, std::size_t at,
                               std::initializer_list<std::int32_t> words)
{
    std::copy(words.begin(), words.end(), values.begin() + static_cast<std::ptrdiff_t>(at));
    return values;
}

void expectRivals(const Case& c)
{
    // The reason text goes with each check because a failure is reported at these shared lines,
    // which do not tell which case was running.
    const test::TempFolder folder;
    const auto block = readQvBlock(folder.write("x.3do", c.image));
    ASSERT_TRUE(block) << c.why;
    EXPECT_EQ(block.value().place, c.read) << c.why;
    EXPECT_EQ(nestedQvBlock(block.value()), c.rival) << c.why;
}

TEST(NestedQvBlock, ARivalsTagIsFoundAtTheLastPlaceWhereItsValuesFitInside)
{
    // Twenty values: a rival takes more than ten of them, twelve, after its tag and count, and
    // ends before the block does (one that ends with it is the block the scan takes).
    expectRivals({"the tag at the sixth value, its twelve values ending one before the block's",
                  ByteImage()
                      .text("4OD3")
                      .int32(0)
                      .qvBlock({0, 0, 0, 0, 0, 16, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                      .bytes(),
                  {8, 20},
                  QvBlockPlace{36, 12}});
    // Two values later the tag is at 44 and its twelve values would end at 100, past the block's
    // end at 96.
    expectRivals({"the tag at the eighth value, its twelve values ending past the block's",
                  ByteImage()
                      .text("4OD3")
                      .int32(0)
                      .qvBlock({0, 0, 0, 0, 0, 0, 0, 16, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
                      .bytes(),
                  {8, 20},
                  std::nullopt});
}

TEST(NestedQvBlock, ARealBlockWithModelDataAfterItRivalsTheFalseBlockThatEndsTheFile)
{
    // In each case the load takes the false block, because that one reaches the end of the file,
    // and the real block is expected as its rival. In the last case the 16 at offset 8 is followed
    // by 2, which is no multiple of four, so the false block starts at 16 and ends at 72, with the
    // real one from 28 to 68.
    const Case cases[] = {
        {"16 and 12 in the model data make a block of three records to the end, 64; the real "
         "two records end at 60",
         ByteImage()
             .text("4OD3")
             .int32(0)
             .int32s({16, 12})
             .fill(4)
             .qvBlock({1, 2, 3, 4, 5, 6, 7, 8}) // at 20, ends at 60
             .fill(4),
         {8, 12},
         QvBlockPlace{20, 8}},
        {"eight real records, model data on both sides of them inside the false block",
         ByteImage()
             .text("4OD3")
             .int32(0)
             .int32s({16, 40})
             .fill(8)
             .qvBlock(plainValues(8)) // at 24, ends at 160
             .fill(16),
         {8, 40},
         QvBlockPlace{24, 32}},
        {"the real block's own 16 followed by 0 makes no rival; the real block nearer the "
         "start is named",
         ByteImage()
             .text("4OD3")
             .int32(0)
             .int32s({16, 12})
             .fill(4)
             .qvBlock({1, 2, 16, 0, 5, 6, 7, 8})
             .fill(4),
         {8, 12},
         QvBlockPlace{20, 8}},
        {"the false block's tag need not be the first 16 of the model data",
         ByteImage()
             .text("4OD3")
             .int32(0)
             .int32s({16, 2, 16, 12})
             .fill(4)
             .qvBlock({1, 2, 3, 4, 5, 6, 7, 8})
             .fill(4),
         {16, 12},
         QvBlockPlace{28, 8}},
    };
    for (const auto& c : cases)
        expectRivals(c);
}

TEST(NestedQvBlock, AWellFormedBlockThatEndsTheFileHasNoRival)
{
    std::vector<Case> cases;
    // The block's own count, at 24, is the 16 here. With 12 as the first value, the apparent inner
    // block would hold twelve of the sixteen values and end at 80, before the real end at 92, so
    // size and position alone would not rule it out.
    for (const std::int32_t first : {0, 4, 8, 12, 16, 3 * 19685})
        cases.push_back({"four records: their count 16 reads as a tag whose count is the first "
                         "value; a real block there would need a 16 of the model data right "
                         "before it",
                         test::modelFile(with(plainValues(4), 0, {first})),
                         {20, 16},
                         std::nullopt});
    // Each entry fails a different condition for a rival, such as a count that is zero, negative,
    // not a multiple of four, too large, or no more than half of the block's values. With 16 as
    // the last value there is no room left for a count.
    const std::pair<const char*, std::vector<std::int32_t>> blocks[] = {
        {"16 followed by 0: a block of no records", with(plainValues(3), 5, {16, 0})},
        {"16 followed by 4 and 8 near the start: blocks of one and two records among eight",
         with(with(plainValues(8), 0, {16, 8}), 12, {16, 4})},
        {"16 followed by a small value that takes exactly half of the values",
         with(plainValues(2), 0, {16, 4})},
        {"runs of zeros with 16s among them",
         with(with(std::vector<std::int32_t>(24, 0), 3, {16}), 9, {16, 0, 0, 16})},
        {"a block of four records of zeros", std::vector<std::int32_t>(16, 0)},
        {"no 16", plainValues(2)},
        {"16 in the last value", with(plainValues(1), 3, {16})},
        {"a count beyond the block", with(plainValues(2), 0, {16, 8})},
        {"a negative count", with(plainValues(2), 0, {16, -4})},
        {"a count not a multiple of 4", with(plainValues(2), 0, {16, 6})},
        {"no values", {}},
    };
    // The tag is expected at 20 throughout, as modelFile puts twelve bytes of model data after the
    // eight-byte start unless told otherwise.
    for (const auto& [why, values] : blocks)
        cases.push_back({why,
                         test::modelFile(values),
                         {20, static_cast<std::int32_t>(values.size())},
                         std::nullopt});
    for (const auto& c : cases)
        expectRivals(c);
}

} // namespace
} // namespace tarvel

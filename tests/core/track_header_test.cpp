/*
 * Checks the reading of a track header: the tag "KART", the number 3000 and a length in file
 * units, 12 bytes in all. trackLengthFromHeader judges bytes in memory and readTrackLength does
 * the same for a file on disk. A wrong content and an unreadable file give failures with different
 * titles.
 */
#include "core/track_header.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::ByteImage;

TEST(TrackHeader, AcceptedHeaderGivesTheLengthToTheNearestMetre)
{
    // One metre is 19685 file units, so 3.5 metres are 68897.5, and 68897 and 68898 fall on either
    // side. Half a metre is never a whole number of file units, so no exact tie can occur.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {10 * 19685, 10}, {68897, 3},                     // just below 3.5 metres
        {68898, 4},                                       // just above
        {0, 0},           {-2 * 19685, -2}, {-31496, -2}, // -1.6 metres: symmetric about zero
        {-31495, -2},     {-29528, -2},     {-29527, -1},
    };
    for (const auto& [raw, metres] : cases) {
        const auto length = trackLengthFromHeader(test::trackHeaderFile(raw));
        ASSERT_TRUE(length) << raw;
        EXPECT_EQ(length.value(), metres) << raw;
    }
}

TEST(TrackHeader, RefusesAnythingButKart3000WithALength)
{
    // The rows spoil the tag, the version or the size. Eight correct bytes are still refused,
    // because the length is missing, and so are eleven, because it is cut short.
    const std::pair<std::string, std::vector<std::byte>> cases[] = {
        {"lower-case tag", ByteImage().text("kart").int32(3000).int32(19685)},
        {"version 3001", ByteImage().text("KART").int32(3001).int32(19685)},
        {"model file tag", ByteImage().text("4OD3").int32(3000).int32(19685)},
        {"empty", {}},
        {"7 bytes", ByteImage().text("KART").text("abc")},
        {"tag and version only", ByteImage().text("KART").int32(3000)},
        {"11 bytes", ByteImage().text("KART").int32(3000).text("abc")},
    };
    for (const auto& [name, bytes] : cases) {
        const auto length = trackLengthFromHeader(bytes);
        ASSERT_FALSE(length) << name;
        EXPECT_EQ(length.failure().message, "This is not a .trk file!") << name;
        EXPECT_EQ(length.failure().title, "Invalid File Format") << name;
    }
}

TEST(TrackHeader, ReadsOnlyTheFirstTwelveBytesOfTheFile)
{
    const test::TempFolder folder;
    // A valid header with much more data behind it: the extra bytes must neither cause a refusal
    // nor change the length.
    const auto path = folder.write(
        "oval.trk", ByteImage().text("KART").int32(3000).int32(250 * 19685).fill(4000).bytes());
    const auto length = readTrackLength(path);
    ASSERT_TRUE(length);
    EXPECT_EQ(length.value(), 250);
}

TEST(TrackHeader, AFileThatCannotBeReadIsNamedWithTheSystemsReason)
{
    const test::TempFolder folder;
    const auto missing = folder.path("missing.trk");
    // Nothing was written at this path, so the failure comes from the file system and carries its
    // reason instead of the format message.
    const auto length = readTrackLength(missing);
    ASSERT_FALSE(length);
    EXPECT_EQ(length.failure().title, "File Error");
    EXPECT_EQ(length.failure().message,
              "Cannot read \"" + missing.string() + "\": No such file or directory.");
}

} // namespace
} // namespace tarvel

/*
 * Tests the info command of tarvel-qv, which tells where the QV block of a model file lies and
 * what range each column covers, as text or, with --json, as one object. The fixture writes a
 * model file and a track header file, and the tests run the tool through runTool and compare its
 * output with fixed text. Ranges are in whole metres, rounded down. The track length comes from a
 * track header file, given either through --track or as the file asked about.
 */
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"
#include "../support/metre.h"

#include <gtest/gtest.h>
#include <limits>

namespace tarvel {
namespace {

using test::runTool;

using test::metre;

// The folder is declared first because oval and track are written into it while the members are
// initialised, in the order of declaration.
class InfoCommandTest : public testing::Test
{
protected:
    test::TempFolder folder;
    // Tag at offset 20. File order Forward1, Forward2, Back1, Back2.
    const std::filesystem::path oval =
        folder.write("oval.3do", test::modelFile({5 * metre, 5 * metre + 1, -1, metre - 1, //
                                                  100 * metre, 0, 7, -3 * metre - 5}));
    const std::filesystem::path track =
        folder.write("oval.trk", test::trackHeaderFile(100 * metre));
};

// The tag and the count take four bytes each, so the values start at 20 + 8 = 28, and 8 values
// make 2 records. 100 m over 2 records gives the step of 50 m. Back2 holds metre - 1 and -3 *
// metre - 5, which round down to 0 and -4, and the -1 unit in Back1 shows as -1 m, not 0.
TEST_F(InfoCommandTest, TellsWhereTheBlockLiesAndTheRangeOfEachColumnInWholeMetres)
{
    const auto run = runTool({"info", oval, "--track", track});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Model file:    " + oval.string() +
                           "\n"
                           "Block offset:  20\n"
                           "Values offset: 28\n"
                           "Value count:   8\n"
                           "Records:       2\n"
                           "Track length:  100 m\n"
                           "Start step:    50 m\n"
                           "\n"
                           "Metres          Least   Greatest\n"
                           "Forward1            5        100\n"
                           "Back1              -1          0\n"
                           "Forward2            0          5\n"
                           "Back2              -4          0\n");
}

// The figures are those of the text form, as bare numbers without a unit. A change to the
// fixture's values must be carried into both tests.
TEST_F(InfoCommandTest, JsonHoldsTheSameAsOneObject)
{
    const auto run = runTool({"info", "--json", oval, "--track", track});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"modelFile\":\"" + oval.string() +
                           "\",\"blockOffset\":20,\"valuesOffset\":28,\"valueCount\":8,"
                           "\"records\":2,\"trackLength\":100,\"startStep\":50,\"columns\":{"
                           "\"Forward1\":{\"least\":5,\"greatest\":100},"
                           "\"Back1\":{\"least\":-1,\"greatest\":0},"
                           "\"Forward2\":{\"least\":0,\"greatest\":5},"
                           "\"Back2\":{\"least\":-4,\"greatest\":0}}}\n");
}

// The outer block has its tag at byte 8 and its count at byte 12, and its 12 values of four bytes
// run from byte 16 to 64, where the file ends. The inner one has its tag at 20, its count 8 at 24
// and its values from 28 to 60, with four bytes left over. The outer reading is the one described,
// and the inner one is only mentioned.
TEST_F(InfoCommandTest, TellsTheOtherReadingWhereTheProgramsWould)
{
    // 16 and 12 in the model data make a block of three records to the end of the file; inside
    // it stands a block of two records from byte 20, with model data after it.
    const auto twice = folder.write("twice.3do", test::ByteImage()
                                                     .text("4OD3")
                                                     .int32(0)
                                                     .int32s({16, 12})
                                                     .fill(4)
                                                     .qvBlock({1, 2, 3, 4, 5, 6, 7, 8})
                                                     .fill(4));
    const auto text = runTool({"info", twice});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Records:       3\n"
                            "Also reads as: 2 records from byte 20, inside the block read; check "
                            "it before writing back\n"),
              std::string::npos)
        << text.out;
    const auto json = runTool({"info", "--json", twice});
    EXPECT_NE(json.out.find(",\"records\":3,\"otherReading\":{\"blockOffset\":20,"
                            "\"valueCount\":8,\"records\":2},\"columns\""),
              std::string::npos)
        << json.out;

    // Four records of zeros: their count 16 reads as a tag, but no real block stands there.
    const auto four = folder.write("four.3do", test::modelFile(std::vector<std::int32_t>(16, 0)));
    // In four.3do the count at byte 24 would be the tag and the first zero value a count of 0, and
    // such an empty block is not offered as another reading. The output holds the file's path, so
    // neither the folder's name nor the file's may contain the words searched for.
    for (const auto& run : {runTool({"info", four}), runTool({"info", "--json", four})}) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("Also"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("other"), std::string::npos) << run.out;
    }
}

TEST_F(InfoCommandTest, ABlockWithoutRecordsHasNoRangesAndTheExtremesFloorAsTheGridShowsThem)
{
    const auto empty = folder.write("empty.3do", test::modelFile({}));
    const auto text = runTool({"info", empty});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Records:       0\n"), std::string::npos);
    EXPECT_NE(text.out.find("Forward1            -          -\n"), std::string::npos);
    // No --track was given, so there is no length to tell and the line is left out.
    EXPECT_EQ(text.out.find("Track length"), std::string::npos);
    // 100 m cannot be divided among no records, so the step is given as 0. The missing extremes
    // are null here, where the text has a dash.
    const auto json = runTool({"info", empty, "--json", "--track", track});
    EXPECT_NE(json.out.find("\"startStep\":0,"), std::string::npos);
    EXPECT_NE(json.out.find("\"Back2\":{\"least\":null,\"greatest\":null}"), std::string::npos);

    constexpr auto least = std::numeric_limits<std::int32_t>::min();
    constexpr auto greatest = std::numeric_limits<std::int32_t>::max();
    // Both extremes stand in Forward1, one in each record. They are about -109092.39 m and
    // 109092.39 m, and rounding down takes the first to -109093 and the second to 109092.
    const auto extremes =
        folder.write("extremes.3do", test::modelFile({least, 0, 0, 0, greatest, 0, 0, 0}));
    const auto run = runTool({"info", extremes});
    EXPECT_NE(run.out.find("Forward1      -109093     109092\n"), std::string::npos) << run.out;
}

TEST_F(InfoCommandTest, QuotesTheFileNameAsJsonWants)
{
    // The name holds double quotes, a backslash and a tab, so the test needs a file system that
    // accepts them, as POSIX ones do. JSON allows none of them bare inside a string: the first two
    // get a backslash in front, and the tab becomes a four-digit Unicode escape.
    const auto odd = folder.write("a \"b\"\\c\t.3do", test::modelFile({1, 2, 3, 4}));
    const auto run = runTool({"info", odd, "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("a \\\"b\\\"\\\\c\\u0009.3do\","), std::string::npos) << run.out;
}

// A track header file has no block to describe, so the length stands alone, and the JSON names the
// file under trackFile instead of modelFile.
TEST_F(InfoCommandTest, ATrackHeaderFileGivesItsTrackLength)
{
    const auto text = runTool({"info", track});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Track file:    " + track.string() + "\nTrack length:  100 m\n");
    const auto json = runTool({"info", track, "--json"});
    EXPECT_EQ(json.out, "{\"trackFile\":\"" + track.string() + "\",\"trackLength\":100}\n");
}

TEST_F(InfoCommandTest, ANameThatIsNotUtf8ShowsReplacementCharactersAndTheJsonStaysUtf8)
{
    // The bytes FF and FE occur nowhere in UTF-8, and each becomes one replacement character, EF
    // BF BD. Only the shown name changes: the file is still found by its raw bytes.
    const auto odd = folder.write("bad\xff\xfe.3do", test::modelFile({1, 2, 3, 4}));
    const auto json = runTool({"info", odd, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("bad\xEF\xBF\xBD\xEF\xBF\xBD.3do\","), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find('\xff'), std::string::npos);

    // C3 opens a sequence of two bytes, but a full stop follows it. Only C3 may be replaced; the
    // full stop must survive.
    const auto gone = folder.path("gone\xc3.3do");
    const auto refused = runTool({"info", gone});
    EXPECT_EQ(refused.status, 1);
    // This works only while the folder's own path is valid UTF-8, as it is taken over here
    // unchanged.
    const auto shown = folder.path("gone").string() + "\xEF\xBF\xBD.3do";
    EXPECT_EQ(refused.err, "tarvel-qv: " + shown + ": Cannot read \"" + shown +
                               "\": No such file or directory.\n");
}

TEST_F(InfoCommandTest, ARefusedFileIsNamedWithItsReasonAndExitsWithOne)
{
    // Building this table writes text.3do as an empty file, while gone.3do is only named and never
    // created. The oval is a good model file but fails as the argument of --track.
    const std::pair<std::vector<test::ToolArgument>, std::string> cases[] = {
        {{"info", folder.write("text.3do", {})},
         folder.path("text.3do").string() + ": This is not a Track .3do file!"},
        {{"info", oval, "--track", oval}, oval.string() + ": This is not a .trk file!"},
        {{"info", folder.path("gone.3do")},
         folder.path("gone.3do").string() + ": Cannot read \"" + folder.path("gone.3do").string() +
             "\": No such file or directory."},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\n");
    }
}

} // namespace
} // namespace tarvel

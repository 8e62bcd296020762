/*
 * Runs the export command on model files in a fresh folder and checks its exit status, both output
 * streams, the bytes written and the names left behind. The fixture supplies one model file and
 * the .qv text expected of it. Some tests export twice on purpose, so that the second run meets
 * the file the first one left; there the order of the runs matters.
 */
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"
#include "../support/metre.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;
using test::textOf;

using test::metre;

class ExportCommandTest : public testing::Test
{
protected:
    // Lists files and folders at every depth, relative to the test folder. The names are sorted
    // because directory iteration has no fixed order; comparing the whole list also reveals a
    // stray temporary file.
    std::vector<fs::path> folderNames() const
    {
        std::vector<fs::path> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            names.push_back(fs::relative(entry.path(), folder.path()));
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before `oval`, whose initialiser writes `ovalBytes` into this folder.
    test::TempFolder folder;
    // Several values lie just beside a whole metre, because the .qv export rounds down and not
    // towards zero: -1 unit gives -1, metre - 1 gives 0, and -3 * metre - 5 gives -4.
    const std::vector<std::byte> ovalBytes =
        test::modelFile({5 * metre, 5 * metre + 1, -1, //
                         metre - 1, 100 * metre, 0, 7, -3 * metre - 5});
    const fs::path oval = folder.write("oval.3do", ovalBytes);
    // Forward1, Back1, Forward2, Back2 in whole metres: the file's values 0, 2, 1 and 3.
    const std::string exported = "5 -1 5 0 \r\n"
                                 "100 0 0 -4 \r\n";
};

TEST_F(ExportCommandTest, WritesTheDefaultNameInTheModelFilesFolder)
{
    const auto run = runTool({"export", oval});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(textOf(readFile(folder.path("oval.qv"))), exported);
    EXPECT_EQ(readFile(oval), ovalBytes);

    fs::create_directory(folder.path("tracks"));
    // The proposed name ends at the first dot, so my.oval.3do gives my.qv, and it goes into the
    // model file's own folder, not its parent.
    const auto dotted = folder.write("tracks/my.oval.3do", ovalBytes);
    EXPECT_EQ(runTool({"export", dotted}).status, 0);
    EXPECT_EQ(textOf(readFile(folder.path("tracks/my.qv"))), exported);
}

TEST_F(ExportCommandTest, WritesTheNamedFileOrStandardOutput)
{
    // The old file is 100 bytes and the export 24, so a file overwritten without being shortened
    // would keep a tail of x's. A name given with -o is replaced without --force.
    folder.write("old.qv", std::vector<std::byte>(100, std::byte{'x'}));
    const auto named = runTool({"export", oval, "-o", folder.path("old.qv")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(textOf(readFile(folder.path("old.qv"))), exported);

    const auto toOutput = runTool({"export", "-o", "-", oval});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, exported);
    // Neither run may also write the default oval.qv.
    EXPECT_EQ(folderNames(), (std::vector<fs::path>{"old.qv", "oval.3do"}));
}

TEST_F(ExportCommandTest, TheDefaultNameReplacesAFileOnlyWithForce)
{
    // oval.v2.3do proposes oval.qv, the export of oval.3do.
    const auto other = folder.write("oval.v2.3do", test::modelFile({0, 0, 0, 0}));
    ASSERT_EQ(runTool({"export", oval}).status, 0);
    // The refusal must leave the earlier export as it was, which the file's content shows below.
    const auto refused = runTool({"export", other});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tarvel-qv: " + folder.path("oval.qv").string() +
                               ": This file exists already. Give --force to replace it, or -o to "
                               "name the file to write. Nothing was written.\n");
    EXPECT_EQ(textOf(readFile(folder.path("oval.qv"))), exported);

    const auto forced = runTool({"export", "--force", other});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(textOf(readFile(folder.path("oval.qv"))), "0 0 0 0 \r\n");
    EXPECT_EQ(folderNames(), (std::vector<fs::path>{"oval.3do", "oval.qv", "oval.v2.3do"}));
}

TEST_F(ExportCommandTest, CsvHasAHeaderAndEachValueInMetresAsExactlyAsItIsReadBack)
{
    // Start is the track length shared out over the records: 100 m over 2 records puts record 2 at
    // 50.
    const auto header = folder.write("oval.trk", test::trackHeaderFile(100 * metre));
    const auto run = runTool({"export", oval, "--csv", "--track", header});
    // The values need as many decimals as it takes to read the same unit back: 0.00036 m is 7.09
    // units and gives 7 again, while 0.0003 m would give 6.
    EXPECT_EQ(run.status, 0) << run.err;
    // File order Forward1, Forward2, Back1, Back2; the grid's order Forward1, Back1, Forward2,
    // Back2. Start as the grid shows it: 0 and 50 for 100 m over two records.
    EXPECT_EQ(textOf(readFile(folder.path("oval.csv"))),
              "Record,Start,Forward1,Back1,Forward2,Back2\r\n"
              "1,0,5,-0.00005,5.00005,0.99995\r\n"
              "2,50,100,0.00036,0,-3.00025\r\n");
    // Without a track length Start is 0 in the second record too; the other columns do not change.
    const auto withoutTrack = runTool({"export", oval, "--csv", "-o", "-"});
    EXPECT_TRUE(withoutTrack.out.ends_with("\r\n2,0,100,0.00036,0,-3.00025\r\n"))
        << withoutTrack.out;
    // The .csv exists now: only --force replaces it.
    EXPECT_EQ(runTool({"export", oval, "--csv"}).status, 1);
    // This run has no --track, so the replaced file must lose the Start of 50 that the first run
    // wrote.
    EXPECT_EQ(runTool({"export", oval, "--csv", "--force"}).status, 0);
    EXPECT_EQ(textOf(readFile(folder.path("oval.csv"))), withoutTrack.out);
}

TEST_F(ExportCommandTest, ABlockWithoutRecordsGivesAnEmptyFile)
{
    // No records is a valid input: the export succeeds and still creates its file, with no line in
    // it.
    const auto empty = folder.write("empty.3do", test::modelFile({}));
    EXPECT_EQ(runTool({"export", empty}).status, 0);
    EXPECT_TRUE(fs::exists(folder.path("empty.qv")));
    EXPECT_EQ(readFile(folder.path("empty.qv")), std::vector<std::byte>{});
}

TEST_F(ExportCommandTest, NeverReplacesTheModelFileItself)
{
    // A model file named like its own export, and one reached by a second name.
    const auto named = folder.write("oval.qv", ovalBytes);
    // A hard link has a different path but is the same file, so comparing paths alone would miss
    // it and the export would overwrite the model.
    fs::create_hard_link(oval, folder.path("link.qv"));
    // In the first case the default name is the model's own, and this message must win over the
    // one about an existing file. The other two use -o, which otherwise replaces a file without
    // asking.
    const std::pair<std::vector<test::ToolArgument>, fs::path> cases[] = {
        {{"export", named}, named},
        {{"export", oval, "-o", oval}, oval},
        {{"export", oval, "-o", folder.path("link.qv")}, folder.path("link.qv")},
    };
    for (const auto& [arguments, target] : cases) {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_EQ(run.err, "tarvel-qv: " + target.string() +
                               ": This is the model file itself; the export would replace it. "
                               "Nothing was written.\n");
        EXPECT_EQ(readFile(target), ovalBytes);
    }
    EXPECT_EQ(readFile(oval), ovalBytes);
    EXPECT_EQ(folderNames(), (std::vector<fs::path>{"link.qv", "oval.3do", "oval.qv"}));
}

TEST_F(ExportCommandTest, ARefusalNamesTheFileAndLeavesNothingBehind)
{
    const auto header = folder.write("oval.trk", test::trackHeaderFile(metre));
    const auto missingFolder = folder.path("missing") / "oval.qv";
    // In turn: a track header given as the model, a model given as the track header, an output
    // folder that does not exist, and a folder named as the output file.
    const std::pair<std::vector<test::ToolArgument>, std::string> cases[] = {
        {{"export", header},
         header.string() + ": This is a track header file (.trk); give the model file (.3do)."},
        {{"export", oval, "--csv", "--track", oval}, oval.string() + ": This is not a .trk file!"},
        {{"export", oval, "-o", missingFolder},
         missingFolder.string() + ": Cannot write \"" + missingFolder.string() +
             "\": No such file or directory."},
        {{"export", oval, "-o", folder.path()},
         folder.path().string() + ": \"" + folder.path().string() + "\" is a folder, not a file."},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 1) << reason;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\n");
        // Checked after each case, so a leftover is tied to the run that made it. The missing
        // folder must not have been created either.
        EXPECT_EQ(folderNames(), (std::vector<fs::path>{"oval.3do", "oval.trk"}));
    }
}

} // namespace
} // namespace tarvel

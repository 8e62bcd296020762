// tarvel-qv textconv: the lines git's diff compares, and the one line of a file that has no QV
// values to show. Then git itself, with the tool as the textconv of a repository's model files.

#include "../support/metre.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <sys/wait.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::metre;
using test::runTool;
using test::textOf;

class TextconvCommandTest : public testing::Test
{
protected:
    test::TempFolder folder;
};

TEST_F(TextconvCommandTest, WritesEachRecordsNumberAndItsExactMetresAsTheCsvExportDoes)
{
    // In file order: Forward1, Forward2, Back1, Back2.
    const auto oval =
        folder.write("oval.3do", test::modelFile({5 * metre, 5 * metre + 1, -1,
                                                  metre - 1, //
                                                  100 * metre, 0, 7, -3 * metre - 5}));
    const auto run = runTool({"textconv", oval});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Record,Forward1,Back1,Forward2,Back2\n"
                       "1,5,-0.00005,5.00005,0.99995\n"
                       "2,100,0.00036,0,-3.00025\n");

    // Every value of a longer block, line by line the CSV export's own fields without Start.
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < 4 * 5000; ++k)
        values.push_back(k * 7919 - 50'000'000);
    values.back() = std::numeric_limits<std::int32_t>::min();
    const auto longer = folder.write("longer.3do", test::modelFile(values));
    const auto lines = runTool({"textconv", longer});
    const auto csv = runTool({"export", longer, "--csv", "-o", "-"});
    ASSERT_EQ(lines.status, 0);
    ASSERT_EQ(csv.status, 0);
    std::string expected = "Record,Forward1,Back1,Forward2,Back2\n";
    std::size_t at = csv.out.find('\n') + 1;
    while (at < csv.out.size()) {
        const auto end = csv.out.find("\r\n", at);
        const std::string line = csv.out.substr(at, end - at);
        const auto record = line.substr(0, line.find(','));
        const auto fields = line.substr(line.find(',', record.size() + 1));
        expected += record + fields + "\n";
        at = end + 2;
    }
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 5001);
    EXPECT_EQ(lines.out, expected);

    const auto empty = folder.write("empty.3do", test::modelFile({}));
    EXPECT_EQ(runTool({"textconv", empty}).out, "Record,Forward1,Back1,Forward2,Back2\n");
}

TEST_F(TextconvCommandTest, AFileWithNoValuesToShowGivesOneLineThatSaysWhyAndSucceeds)
{
    auto noBlock = test::modelFile({1, 2, 3, 4});
    noBlock.resize(noBlock.size() - 4); // the block runs past the end of the file
    const struct
    {
        const char* name;
        fs::path file;
        std::string reason;
    } cases[] = {
        {"no QV block fits", folder.write("short.3do", noBlock), "This is not a Track .3do file!"},
        {"no model file", folder.write("notes.3do", test::bytesOf("4 records\n")),
         "This is not a Track .3do file!"},
        {"a track header file", folder.write("oval.trk", test::trackHeaderFile(100 * metre)),
         "This is a track header file (.trk); give the model file (.3do)."},
        {"an empty file", folder.write("empty.3do", {}), "This is not a Track .3do file!"},
        {"a file that is not there", folder.path("gone.3do"), "Cannot read "},
        {"a folder", folder.path(""), ""},
    };
    for (const auto& [name, file, reason] : cases) {
        const auto run = runTool({"textconv", file});
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_TRUE(run.out.starts_with("tarvel-qv: no QV values to show: " + reason))
            << name << ": " << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << name << ": " << run.out;
        EXPECT_TRUE(run.out.ends_with("\n")) << name;
    }
}

// A repository in the test's folder, with git's configuration of the user and the system left
// out, so that only the repository's own counts.
class TextconvInGitTest : public testing::Test
{
protected:
    TextconvInGitTest()
    {
        git("init -q");
        git("config user.name Test");
        git("config user.email test@example.org");
        git("config diff.tarvel-qv.textconv \"'" TARVEL_QV_PROGRAM "' textconv\"");
        folder.write("repository/.gitattributes", test::bytesOf("*.3do diff=tarvel-qv\n"));
    }

    // Runs git with `arguments` in the repository and returns what it wrote, on either stream;
    // a git that fails fails the test.
    std::string git(const std::string& arguments) const
    {
        const auto out = folder.path("git-out");
        const std::string home = "'" + folder.path().string() + "'";
        // A repository or configuration that git was told of from outside is none of ours.
        const std::string command =
            "cd '" + repository.string() +
            "' && env -u GIT_DIR -u GIT_WORK_TREE -u GIT_INDEX_FILE HOME=" + home +
            " XDG_CONFIG_HOME=" + home + " GIT_CONFIG_NOSYSTEM=1 git --no-pager " + arguments +
            " >'" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                                   << textOf(test::readFile(out));
        return textOf(test::readFile(out));
    }

    void commit(const std::vector<std::int32_t>& values, const std::string& message)
    {
        folder.write("repository/oval.3do", test::modelFile(values));
        git("add .gitattributes oval.3do");
        git("commit -q -m '" + message + "'");
    }

    test::TempFolder folder;
    const fs::path repository = [this] {
        fs::create_directory(folder.path("repository"));
        return folder.path("repository");
    }();
};

TEST_F(TextconvInGitTest, GitDiffAndLogNameTheChangedRecordAndItsValues)
{
    std::vector<std::int32_t> values(4 * 3, metre);
    commit(values, "three records of 1 m");
    values[4 * 1 + 2] = 2 * metre + 1; // record 2's Back1
    commit(values, "record 2, Back1 raised");

    const std::string changed = "-2,1,1,1,1\n"
                                "+2,1,2.00005,1,1\n";
    const auto diff = git("diff --no-color HEAD~1 HEAD");
    EXPECT_NE(diff.find(changed), std::string::npos) << diff;
    EXPECT_EQ(diff.find("Binary files"), std::string::npos) << diff;
    // Only the changed record's line is taken away and added.
    EXPECT_EQ(diff.find("\n-1,"), std::string::npos) << diff;
    EXPECT_EQ(diff.find("\n+3,"), std::string::npos) << diff;

    const auto log = git("log -p --no-color -- oval.3do");
    EXPECT_NE(log.find(changed), std::string::npos) << log;
    EXPECT_NE(log.find("+Record,Forward1,Back1,Forward2,Back2\n+1,1,1,1,1\n"), std::string::npos)
        << "the first commit adds every line: " << log;
}

TEST_F(TextconvInGitTest, AModelFileWithoutAQvBlockIsOneLineOfTheDiff)
{
    commit({metre, 0, 0, 0}, "one record");
    auto broken = test::modelFile({metre, 0, 0, 0});
    broken.resize(broken.size() - 4);
    folder.write("repository/oval.3do", broken);

    const auto diff = git("diff --no-color");
    EXPECT_NE(diff.find("-1,1,0,0,0\n"
                        "+tarvel-qv: no QV values to show: This is not a Track .3do file!\n"),
              std::string::npos)
        << diff;
}

} // namespace
} // namespace tarvel

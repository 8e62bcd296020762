// The installed form of the tool: the program itself, its exit status and its two streams.

#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::textOf;

using test::bytesOf;

// Each test gets a fresh folder that holds the model file and the two captured streams. Because
// the program runs as a separate process through the shell, the tests see the exit status and
// stream contents that a script would see.
class ToolProgramTest : public testing::Test
{
protected:
    // Runs the program with `arguments` (each quoted for the shell) and keeps its streams.
    test::ToolRun run(const std::vector<std::string>& arguments) const
    {
        // The macro is a string literal, joined to its quotes at compile time. Single quotes keep
        // spaces in a path together, so no argument may itself contain a single quote.
        std::string command = "'" TARVEL_QV_PROGRAM "'";
        for (const auto& argument : arguments)
            command += " '" + argument + "'";
        command +=
            " >'" + folder.path("out").string() + "' 2>'" + folder.path("err").string() + "'";
        const int status = std::system(command.c_str());
        // WEXITSTATUS means something only after a normal exit, hence this check first. A fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(WIFEXITED(status)) << command;
        return {WEXITSTATUS(status), textOf(readFile(folder.path("out"))),
                textOf(readFile(folder.path("err")))};
    }

    test::TempFolder folder;
    // Declared after the folder, because its initializer writes into it. The values stand in file
    // order, Forward1, Forward2, Back1, Back2, while an export prints Forward1, Back1, Forward2,
    // Back2: here "1 -1 2 0".
    const fs::path oval = folder.write("oval.3do", test::modelFile({19685, 2 * 19685, -1, 7}));
};

TEST_F(ToolProgramTest, ExitsWithZeroOneOrTwoAndWritesToTheRightStream)
{
    const auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tarvel-qv " TARVEL_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const auto exported = run({"export", oval.string(), "-o", "-"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, "1 -1 2 0 \r\n");
    EXPECT_EQ(exported.err, "");

    const auto refused = run({"import", oval.string(), folder.path("gone.qv").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with("tarvel-qv: " + folder.path("gone.qv").string() + ": "))
        << refused.err;

    const auto usage = run({"import", oval.string()});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "tarvel-qv: 'import' needs VALUES\nTry 'tarvel-qv --help'.\n");
}

TEST_F(ToolProgramTest, ADashReadsTheValuesFromStandardInputAsAFileOfEitherForm)
{
    const auto edited =
        folder.write("edited.csv", bytesOf("Record;Start;Forward1;Back1;Forward2;Back2\r\n"
                                           "1;0;1;-0,00005;2,5;0\r\n"));
    for (const auto& values : {edited, folder.write("edited.qv", bytesOf("1 -1 2.5 0\n"))}) {
        // The model is written anew for each form, since the import before it has already changed
        // Forward2.
        const auto model = folder.write("stdin.3do", test::modelFile({19685, 2 * 19685, -1, 7}));
        const int status = std::system(
            ("'" TARVEL_QV_PROGRAM "' import '" + model.string() + "' - <'" + values.string() + "'")
                .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << values;
        // 2.5 times 19685 is 49212.5, stored as 49212. The other fields stand for the values
        // already there, so -1 and 7 survive.
        EXPECT_EQ(readFile(model), test::modelFile({19685, 49212, -1, 7})) << values;
    }
}

TEST_F(ToolProgramTest, OutputThatCannotBeWrittenIsAFailure)
{
    // On Linux every write to /dev/full fails for lack of space, so an export that ignored its
    // output errors would wrongly exit with 0.
    const int status = std::system(
        ("'" TARVEL_QV_PROGRAM "' export -o - '" + oval.string() + "' >/dev/full 2>/dev/null")
            .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
} // namespace tarvel

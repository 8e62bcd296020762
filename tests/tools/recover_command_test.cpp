/*
 * Runs the tool on a model file whose write-back stopped half way, and checks exit status, exact
 * messages and the bytes left on disk. The fixture writes a file of mixed values with its journal
 * beside it, and each test then keeps that pair or replaces one side of it: a journal stored under
 * the file's identity, a file that was not changed yet, one of another size, or something that is
 * no journal. Commands that refuse must leave both files as they were. A recovery must leave no
 * journal behind, since a journal is what makes the other commands refuse.
 */
#include "core/journal_places.h"
#include "support/byte_image.h"
#include "support/journals.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;

// This must agree with the layout test::modelFile gives eight values, because the journals below
// are built with it.
constexpr QvBlockPlace place{20, 8};

// The write-back of the second record was cut short after its first value was written.
class RecoverCommandTest : public testing::Test
{
protected:
    // The members are initialised in the order they stand, and that order matters: the folder
    // comes before the files in it, and oval is written before headOf reads it for the journal.
    test::TempFolder folder;
    const test::StateFolder state{folder.path("state")};
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<std::byte> mixed = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8});
    const fs::path oval = folder.write("oval.3do", mixed);
    // The entry starts at value 4, counted from 0, which is the second record's first, and holds
    // the old values and then the new. In the mixed file 50 is already in place while 6, 7 and 8
    // are still old.
    const std::vector<std::byte> journalBytes =
        test::journalFor(test::headOf(oval, place), {{4, {5, 6, 7, 8}, {50, 60, 70, 80}}});
    const fs::path journal = folder.write("oval.3do.tarvel-journal", journalBytes);
    // Two records of four zeros match the model file's eight values, so a refusal by diff or
    // import comes from the journal and not from the number of records.
    const fs::path qv = folder.write("oval.qv", test::ByteImage().text("0 0 0 0 \r\n0 0 0 0 \r\n"));

    static std::string cutShort(const fs::path& name)
    {
        return "tarvel-qv: " + name.string() + ": A write-back into \"" + name.string() +
               "\" was cut short, so its QV block may hold new values and old ones mixed. Put "
               "the old values back first: \"tarvel-qv recover\", or read the file in "
               "tarvel_cell or tarvel_block. Nothing was read or written.\n";
    }
    // Every command but recover, on the model file by the name `name`.
    std::vector<std::vector<test::ToolArgument>> commandsOn(const fs::path& name) const
    {
        return {
            {"info", name}, {"export", name, "-o", "-"}, {"diff", name, qv}, {"import", name, qv}};
    }
};

TEST_F(RecoverCommandTest, EveryOtherCommandRefusesTheFileUntilRecoverPutsItsValuesBack)
{
    for (const auto& command : commandsOn(oval)) {
        const auto run = runTool(command);
        // diff exits with 1 when values differ, so it reports a refusal with 2.
        EXPECT_EQ(run.status, command[0].text == "diff" ? 2 : 1) << command[0].text;
        EXPECT_EQ(run.err, cutShort(oval)) << command[0].text;
        EXPECT_EQ(readFile(oval), mixed) << command[0].text;
    }

    const auto recovered = runTool({"recover", oval});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_EQ(recovered.out, oval.string() + ": the values it held before the write-back that was "
                                             "cut short are back\n");
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(runTool({"info", oval}).status, 0);

    // With the journal gone a second recover is a success that changes nothing, so it can be
    // repeated without harm.
    const auto again = runTool({"recover", oval});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, oval.string() + ": no write-back was cut short; nothing to do\n");
}

TEST_F(RecoverCommandTest, AWriteBackCutShortThroughOneHardLinkIsSeenThroughEveryOther)
{
    // The journal a write-back through b/hard.3do left, under the file's identity.
    fs::remove(journal);
    // The journal beside oval is gone by now, so the record stored under the file's identity is
    // the only thing that can make the commands refuse.
    fs::create_directory(folder.path("b"));
    const auto hard = folder.path("b/hard.3do");
    fs::create_hard_link(oval, hard);
    // Both names belong to one file and so share its identity, which is why a record left through
    // one name is found through the other.
    const auto record = *journalRecordOf(test::identityOf(oval));
    ASSERT_FALSE(makeRecordFolder(record));
    // The temporary stream closes at the end of this statement, so the journal is complete on disk
    // before the first command runs.
    std::ofstream(record, std::ios::binary)
        .write(reinterpret_cast<const char*>(journalBytes.data()),
               static_cast<std::streamsize>(journalBytes.size()));
    for (const auto& command : commandsOn(oval)) {
        const auto run = runTool(command);
        EXPECT_EQ(run.err, cutShort(oval)) << command[0].text;
        EXPECT_EQ(readFile(oval), mixed) << command[0].text;
    }
    const auto recovered = runTool({"recover", oval});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    // The values have to come back in the same file: had recover put a new file in oval's place,
    // this name would still show the mixed ones.
    EXPECT_EQ(readFile(hard), old);
    EXPECT_FALSE(fs::exists(record));
    EXPECT_EQ(runTool({"recover", hard}).out,
              hard.string() + ": no write-back was cut short; nothing to do\n");
}

TEST_F(RecoverCommandTest, AJournalWhoseWriteBackHadNotBegunIsRemovedAndTheFileKept)
{
    folder.write("oval.3do", old);
    // The entry would turn the fifth value from 5 into 50, and the file still holds 5, so there is
    // nothing to put back and only the journal has to go.
    const auto untouched = test::journalFor(test::headOf(oval, place), {{4, {5}, {50}}});
    folder.write("oval.3do.tarvel-journal", untouched);
    const auto run = runTool({"recover", oval});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, oval.string() + ": the write-back that was cut short had not changed it; "
                                       "its journal was removed\n");
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(RecoverCommandTest, AJournalThatDoesNotFitIsRefusedNamedAndKeptUntilKeep)
{
    // The values are the same but the file is 4 bytes longer, 64 instead of the 60 the journal was
    // made for, so its old values must not be written into it.
    const auto longer = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8}, 16);
    folder.write("oval.3do", longer);
    const auto run = runTool({"recover", oval});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvel-qv: " + oval.string() + ": The journal \"" + journal.string() +
                           "\" of a write-back cut short does not fit \"" + oval.string() +
                           "\": it was written for a file of 60 bytes, and this one has 64. "
                           "Nothing was read or written. Once the file is known to be sound, "
                           "keep it as it is, which removes the journal: \"tarvel-qv recover "
                           "--keep\", or Keep As It Is in tarvel_cell or tarvel_block.\n");
    EXPECT_EQ(readFile(journal), journalBytes);
    EXPECT_EQ(runTool({"info", oval}).err, run.err);

    const auto kept = runTool({"recover", "--keep", oval});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.out, oval.string() + ": kept as it is; no journal of a write-back cut short "
                                        "is left for it\n");
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(readFile(oval), longer);
    EXPECT_EQ(runTool({"info", oval}).status, 0);
}

TEST_F(RecoverCommandTest, AForeignFileAtTheJournalsNameSurvivesEveryCommand)
{
    const auto notes = test::ByteImage().text("notes\n").bytes();
    folder.write("oval.3do.tarvel-journal", notes);
    auto commands = commandsOn(oval);
    commands.push_back({"recover", oval});
    // Even --keep, which removes a journal that does not fit, must leave a file alone that is no
    // journal at all.
    commands.push_back({"recover", "--keep", oval});
    for (const auto& command : commands) {
        const auto run = runTool(command);
        EXPECT_NE(run.status, 0) << command[0].text;
        EXPECT_EQ(run.err, "tarvel-qv: " + oval.string() + ": \"" + journal.string() +
                               "\" stands where the journal of a write-back into \"" +
                               oval.string() +
                               "\" is kept, but it is not one: it is no whole journal of a "
                               "write-back: damaged, or another file. It was neither used nor "
                               "removed. Move it away, then try again. Nothing was read or "
                               "written.\n")
            << command[0].text;
        EXPECT_EQ(readFile(journal), notes) << command[0].text;
        EXPECT_EQ(readFile(oval), mixed) << command[0].text;
    }
}

TEST_F(RecoverCommandTest, ADanglingLinkAtTheJournalsNameIsNamedAsOne)
{
    fs::remove(journal);
    // fs::exists follows links and is false for this one, so a plain test for existence would take
    // it for no journal. That is also why is_symlink checks below that it is still there.
    fs::create_symlink(folder.path("gone"), journal);
    folder.write("oval.3do", old);
    // The import would set all eight values to 0, so unchanged bytes afterwards prove that it
    // stopped before writing.
    const auto run = runTool({"import", oval, qv});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("it is a symbolic link that leads nowhere"), std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_symlink(journal));
    EXPECT_EQ(readFile(oval), old);
}

} // namespace
} // namespace tarvel

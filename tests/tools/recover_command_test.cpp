/*
 * Runs recover against a model file whose write-back broke off, with its journal complete, cut in
 * half, or no longer matching the file. The fixture writes the half-changed file and its journal
 * before each test, and the tests compare the exit status, the printed text and what is on disk
 * afterwards. A complete journal is applied and removed, an incomplete one is only removed, and
 * one that does not fit is refused and kept.
 */
#include "core/write_back_journal.h"
#include "support/byte_image.h"
#include "support/temp_folder.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;

// The write-back of the second record's first value was cut short after it was written.
class RecoverCommandTest : public testing::Test
{
protected:
    // Declared first because the members below write into it while they are initialized, in order
    // of declaration.
    test::TempFolder folder;
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<std::byte> mixed = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8});
    const fs::path oval = folder.write("oval.3do", mixed);
    // The journal holds the old file size and the old bytes 44 to 47. Those are the fifth value:
    // the values take four bytes each from offset 28, and 28 + 4 * 4 = 44. Putting them back turns
    // the 50 of `mixed` into 5.
    const fs::path journal = folder.write(
        "oval.3do.tarvel-journal", journalBytes({static_cast<std::int64_t>(old.size()),
                                                 {20, 8},
                                                 {{44, {old.begin() + 44, old.begin() + 48}}}}));
    const std::string cutShort =
        "tarvel-qv: " + oval.string() + ": A write-back into \"" + oval.string() +
        "\" was cut short, so its QV block may hold new values and old ones mixed. Put the old "
        "values back first: \"tarvel-qv recover\", or read the file in tarvel_cell or "
        "tarvel_block. Nothing was read or written.\n";
};

TEST_F(RecoverCommandTest, EveryOtherCommandRefusesTheFileUntilRecoverPutsItsValuesBack)
{
    const auto qv = folder.write("oval.qv", test::ByteImage().text("0 0 0 0 \r\n0 0 0 0 \r\n"));
    const std::vector<std::vector<test::ToolArgument>> commands = {
        {"info", oval}, {"export", oval, "-o", "-"}, {"import", oval, qv}};
    for (const auto& command : commands) {
        const auto run = runTool(command);
        EXPECT_EQ(run.status, 1) << command[0].text;
        EXPECT_EQ(run.err, cutShort) << command[0].text;
        // A refusal must not repair the file on the way: the 50 is still there.
        EXPECT_EQ(readFile(oval), mixed) << command[0].text;
    }

    const auto recovered = runTool({"recover", oval});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_EQ(recovered.out, oval.string() + ": the values it held before the write-back that was "
                                             "cut short are back\n");
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(runTool({"info", oval}).status, 0);

    // The first recover removed the journal, so a second one finds nothing to do and still
    // succeeds.
    const auto again = runTool({"recover", oval});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, oval.string() + ": no write-back was cut short; nothing to do\n");
}

TEST_F(RecoverCommandTest, AnIncompleteJournalIsRemovedAndTheFileKept)
{
    const auto whole = readFile(journal);
    folder.write("oval.3do.tarvel-journal", std::span(whole).first(whole.size() / 2));
    const auto run = runTool({"recover", oval});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, oval.string() + ": the write-back that was cut short had not changed it; "
                                       "its journal was removed\n");
    // Nothing is put back from half a journal, so the 50 stays.
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(RecoverCommandTest, AJournalThatDoesNotFitIsRefusedAndKept)
{
    // The values are the same but their block lies elsewhere, so the offset in the journal no
    // longer points at the fifth value.
    folder.write("oval.3do", test::modelFile({1, 2, 3, 4, 50, 6, 7, 8}, 16));
    const auto run = runTool({"recover", oval});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvel-qv: " + oval.string() + ": The journal \"" + journal.string() +
                           "\" of a write-back cut short does not fit \"" + oval.string() +
                           "\": the file has changed since. Nothing was put back; remove the "
                           "journal once the file is known to be sound.\n");
    EXPECT_TRUE(fs::exists(journal));
}

} // namespace
} // namespace tarvel

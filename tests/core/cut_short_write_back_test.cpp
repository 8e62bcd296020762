/*
 * Checks what happens to a model file when a write-back was interrupted, and when another open of
 * the file holds a lock on it. The first fixture builds the state after a cut: a file with old and
 * new values mixed, and the bytes of a journal that can restore it. Tests put that journal, whole
 * or damaged, beside the file and then recover, keep, read or write. The second fixture takes a
 * real lock and measures how reads and write-backs wait for it. Most checks compare whole files,
 * so a stray changed byte is noticed.
 */
#include "core/cut_short_write_back.h"
#include "core/failures.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "core/write_back_journal.h"
#include "support/byte_image.h"
#include "support/qv_documents.h"
#include "support/temp_folder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// File units in one metre: cells are edited in metres, while the file stores these units.
constexpr std::int32_t metre = 19685;
// test::modelFile puts the block's tag at 20 and its values at 28.
constexpr QvBlockPlace place{20, 8};

std::vector<std::byte> valueBytes(std::initializer_list<std::int32_t> values)
{
    return test::ByteImage().int32s(values);
}

// A model file whose write-back of the second record was cut short after its first value: the
// journal holds the old second record, the file its first value new.
class CutShortWriteBackTest : public testing::Test
{
protected:
    // The members below are initialised in this order and use one another: the folder must exist
    // before the file is written, and the old bytes before the journal is built from their size.
    test::TempFolder folder;
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<std::byte> mixed = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8});
    const fs::path oval = folder.write("oval.3do", mixed);
    const fs::path journal = folder.path("oval.3do.tarvel-journal");
    // The journal records the file's size, the block's place and the old bytes with their offset.
    // Values start at 28 and a record takes 16 bytes, so the second record is at 28 + 16 = 44.
    const std::vector<std::byte> complete = journalBytes(
        {static_cast<std::int64_t>(old.size()), place, {{44, valueBytes({5, 6, 7, 8})}}});

    void writeJournal(std::span<const std::byte> bytes) const
    {
        folder.write("oval.3do.tarvel-journal", bytes);
    }
};

TEST_F(CutShortWriteBackTest, RecoveryPutsTheOldValuesBackAndRemovesTheJournal)
{
    writeJournal(complete);
    EXPECT_EQ(findCutShortWriteBack(oval).value(), true);
    const auto recovered = recoverCutShortWriteBack(oval);
    ASSERT_TRUE(recovered) << recovered.failure().message;
    EXPECT_EQ(recovered.value(), Recovery::valuesPutBack);
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
    // With the journal gone a second recovery finds no work, so repeating it does no harm to the
    // values.
    EXPECT_EQ(recoverCutShortWriteBack(oval).value(), Recovery::nothingToDo);
}

TEST_F(CutShortWriteBackTest, NothingReadsOrWritesTheBlockUntilTheOldValuesAreBack)
{
    writeJournal(complete);
    const auto refusal = writeBackCutShort(oval);
    EXPECT_EQ(readQvBlock(oval).failure(), refusal);

    // A document of the file as it was before the cut: its write-back is refused as well.
    const auto before = folder.write("before.3do", old);
    // The document is read under a name that has no journal. After the rename the file and the
    // document agree, which leaves the journal as the sole reason for the refusal.
    QvDocument document(readQvBlock(before).value(), 0);
    test::editValueCells(document, {{"1", "1", "1", "1"}});
    fs::rename(before, oval);
    EXPECT_EQ(writeBackQvValues(oval, test::identityOf(oval), document).failure(), refusal);
    EXPECT_EQ(readFile(oval), old);
    // A refusal must leave the journal in place, since recovery still needs it.
    EXPECT_TRUE(fs::exists(journal));
}

TEST_F(CutShortWriteBackTest, AnIncompleteJournalIsRemovedAndTheBlockLeftAsItIs)
{
    // The write-back was cut short while it wrote its journal, before the block changed.
    writeJournal(std::span(complete).first(complete.size() - 1));
    EXPECT_EQ(recoverCutShortWriteBack(oval).value(), Recovery::incompleteRemoved);
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_FALSE(fs::exists(journal));

    // This journal has its full length but holds zeros in place of its contents. Length alone must
    // not make it count as complete, and here the read itself removes it and goes on.
    writeJournal(std::vector<std::byte>(complete.size()));
    const auto block = readQvBlock(oval);
    ASSERT_TRUE(block) << block.failure().message;
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(CutShortWriteBackTest, AJournalThatDoesNotFitTheFileIsRefusedAndKept)
{
    // Twelve values in place of eight make the file 16 bytes longer than the size in the journal.
    // Putting bytes at offset 44 could then overwrite unrelated values, so neither file is
    // touched.
    const auto longer = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8, 9, 10, 11, 12});
    folder.write("oval.3do", longer);
    writeJournal(complete);
    EXPECT_EQ(recoverCutShortWriteBack(oval).failure(), journalDoesNotFit(oval, journal));
    EXPECT_EQ(readFile(oval), longer);
    EXPECT_EQ(readFile(journal), complete);
}

TEST_F(CutShortWriteBackTest, KeepingTheFileAsItIsRemovesTheJournal)
{
    writeJournal(complete);
    ASSERT_TRUE(keepAfterCutShortWriteBack(oval));
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(readQvBlock(oval));
}

TEST_F(CutShortWriteBackTest, TheJournalOfAFileReachedByALinkLiesBesideTheFileItself)
{
    fs::create_directory(folder.path("links"));
    const auto link = folder.path("links/oval.3do");
    fs::create_symlink(oval, link);
    writeJournal(complete);
    // The journal is looked up beside the link's target, but the failure names the path the caller
    // gave.
    EXPECT_EQ(readQvBlock(link).failure(), writeBackCutShort(link));
    ASSERT_EQ(recoverCutShortWriteBack(link).value(), Recovery::valuesPutBack);
    EXPECT_EQ(readFile(oval), old);

    // A journal beside the link's name belongs to no file.
    folder.write("links/oval.3do.tarvel-journal", complete);
    EXPECT_TRUE(readQvBlock(link));
}

class LockedModelFileTest : public testing::Test
{
protected:
    test::TempFolder folder;
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4});
    const fs::path oval = folder.write("oval.3do", old);
    QvDocument document = [this] {
        QvDocument edited(readQvBlock(oval).value(), 0);
        test::editValueCells(edited, {{"5", "6", "7", "8"}});
        return edited;
    }();

    // Another program's lock, through another open of the file.
    File lockedBy(File::Lock kind) const
    {
        std::error_code error;
        // The lock has to belong to this open of the file and not to the process, or it would not
        // hold back the code under test, which runs in the same process.
        auto file = File::open(oval, File::Access::readWrite, error);
        EXPECT_FALSE(error = file->lock(kind, std::chrono::milliseconds(0))) << error.message();
        // Moving the file out keeps it open, and with it the lock, until the caller lets it go.
        return std::move(*file);
    }
};

TEST_F(LockedModelFileTest, AWriteBackWaitsAWhileForAnotherWriterThenIsRefusedWritingNothing)
{
    const auto other = lockedBy(File::Lock::exclusive);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(writeBackQvValues(oval, test::identityOf(oval), document).failure(),
              anotherProgramWriting(oval));
    // The clock started before the call, so an immediate refusal would fail here.
    EXPECT_GE(std::chrono::steady_clock::now() - started, writerPatience);
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(folder.path("oval.3do.tarvel-journal")));
    // A load waits for the writer too: it would read the block half written.
    EXPECT_EQ(readQvBlock(oval).failure(), anotherProgramWriting(oval));
}

TEST_F(LockedModelFileTest, AWriteBackWaitsForAReaderAndGoesOnOnceItIsDone)
{
    std::optional<File> reader = lockedBy(File::Lock::shared);
    // The write-back blocks this thread, so another one has to release the lock. Its 200
    // milliseconds must stay below writerPatience, or the write-back would give up first.
    std::thread done([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reader.reset();
    });
    const auto written = writeBackQvValues(oval, test::identityOf(oval), document);
    // The join comes before the assertion, because a failed ASSERT returns from the test and
    // destroying a thread that is still joinable ends the program.
    done.join();
    ASSERT_TRUE(written) << written.failure().message;
    // Cells are edited in column order but stored with the middle two swapped: 5, 6, 7, 8 becomes
    // 5, 7, 6, 8 in the file.
    EXPECT_EQ(readFile(oval), test::modelFile({5 * metre, 7 * metre, 6 * metre, 8 * metre}));
}

TEST_F(LockedModelFileTest, ReadersShareTheFile)
{
    const auto other = lockedBy(File::Lock::shared);
    EXPECT_TRUE(readQvBlock(oval));
}

} // namespace
} // namespace tarvel

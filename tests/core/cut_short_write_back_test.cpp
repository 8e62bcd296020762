/*
 * Tests what becomes of a model file when a write-back into it is cut short or meets another
 * program's lock. The first fixture builds the broken state by hand: a file with old and new
 * values mixed, and a journal that holds both. Its tests then load, write back, recover or keep
 * the file, and compare the bytes of file and journal afterwards. A fitting journal blocks loads
 * and write-backs until it is recovered or dropped, and one that doesn't fit is refused without a
 * change. The second fixture holds a lock through a separate open of the file while a load or
 * write-back runs.
 */
#include "core/cut_short_write_back.h"
#include "core/failures.h"
#include "core/journal_places.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "core/write_back_journal.h"
#include "support/byte_image.h"
#include "support/journals.h"
#include "support/qv_documents.h"
#include "support/temp_folder.h"
#include "../support/metre.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;

using test::metre;
// test::modelFile puts the block's tag at 20 and its values at 28.
constexpr QvBlockPlace place{20, 8};

// A model file whose write-back of the second record was cut short after its first value: the
// journal holds the second record old and new, the file its first value new.
class CutShortWriteBackTest : public testing::Test
{
protected:
    // The order of these members matters: they are built from top to bottom, the model file needs
    // the folder, and the journal's head is taken from the model file.
    test::TempFolder folder;
    const test::StateFolder state{folder.path("state")};
    // The file before, during and after the write-back. Each image is 60 bytes long, 28 before the
    // values and 8 values of 4 bytes, so one can replace another in place without changing the
    // length a journal names.
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<std::byte> mixed = test::modelFile({1, 2, 3, 4, 50, 6, 7, 8});
    const std::vector<std::byte> written = test::modelFile({1, 2, 3, 4, 50, 60, 70, 80});
    const fs::path oval = folder.write("oval.3do", mixed);
    const fs::path journal = folder.path("oval.3do.tarvel-journal");
    // First value, old values, new values. Value 4 is the first of the second record and lies at
    // byte 28 + 4 * 4 = 44.
    const test::RunValues secondRecord{4, {5, 6, 7, 8}, {50, 60, 70, 80}};
    const std::vector<std::byte> complete =
        test::journalFor(test::headOf(oval, place), {secondRecord});

    void writeJournal(std::span<const std::byte> bytes) const
    {
        folder.write("oval.3do.tarvel-journal", bytes);
    }
    // The model file's bytes written in place: it stays the file the journal names.
    void holdInPlace(std::span<const std::byte> bytes) const
    {
        std::error_code error;
        auto file = File::open(oval, File::Access::readWrite, error);
        ASSERT_TRUE(file) << error.message();
        // A true result means the write failed. Writing through folder.write instead could leave a
        // new file under the name, which the journal would not recognise.
        ASSERT_FALSE(file->writeAt(0, bytes));
    }
};

TEST_F(CutShortWriteBackTest, RecoveryPutsTheOldValuesBackAndRemovesTheJournal)
{
    writeJournal(complete);
    EXPECT_EQ(findCutShortWriteBack(oval).value(), true);
    // Only byte 44 onwards is in question: 50 goes back to 5, while 6, 7 and 8 are still the old
    // values.
    const auto recovered = recoverCutShortWriteBack(oval);
    ASSERT_TRUE(recovered) << recovered.failure().message;
    EXPECT_EQ(recovered.value(), Recovery::valuesPutBack);
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
    // With the journal gone a second recovery finds no work, so repeating it is harmless.
    EXPECT_EQ(recoverCutShortWriteBack(oval).value(), Recovery::nothingToDo);
}

TEST_F(CutShortWriteBackTest, NothingReadsOrWritesTheBlockUntilTheOldValuesAreBack)
{
    // Read before the journal is written, because a load is refused once it lies there.
    QvDocument document(readQvBlock(oval).value(), 0);
    test::editValueCells(document, {{"1", "1", "1", "1"}});
    writeJournal(complete);
    const auto refusal = writeBackCutShort(oval);
    EXPECT_EQ(readQvBlock(oval).failure(), refusal);
    EXPECT_EQ(writeBackQvValues(oval, test::identityOf(oval), document).failure(), refusal);
    // Both refusals must come before any change, or the recovery would no longer find the values
    // the journal expects.
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_EQ(readFile(journal), complete);
}

TEST_F(CutShortWriteBackTest, AJournalWhoseWriteBackChangedNothingOrEverythingIsMootAndRemoved)
{
    // With all values old or all values new the file is whole either way, so the load itself drops
    // the journal and goes on without asking for a recovery.
    for (const auto* holds : {&old, &written}) {
        holdInPlace(*holds);
        writeJournal(complete);
        const auto block = readQvBlock(oval);
        ASSERT_TRUE(block) << block.failure().message;
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(readFile(oval), *holds);
    }
    holdInPlace(old);
    writeJournal(complete);
    // The recovery tells this case from valuesPutBack: the write-back had not changed a value yet,
    // so there was nothing to put back.
    EXPECT_EQ(recoverCutShortWriteBack(oval).value(), Recovery::untouchedRemoved);
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(journal));
}

// Journals a write-back never wrote for this file as it is: each is refused whole, by the
// recovery and by every load, and neither the file nor the journal changes by a byte.
TEST_F(CutShortWriteBackTest, AForgedOrStaleJournalIsRefusedAndNothingChanges)
{
    // The forged heads differ from the true one in one respect each, so that a refusal can be laid
    // to that field alone.
    const auto head = test::headOf(oval, place);
    auto otherFile = head;
    otherFile.file.inode += 1;
    auto longer = head;
    longer.fileSize += 4;
    auto moved = head;
    // A place is the byte of the block's tag and the number of its values. Values begin 8 bytes
    // after the tag, so with the tag at 16 value 0 would fall on byte 24, ahead of the real values
    // at 28.
    moved.place = {16, 8};
    auto flipped = complete;
    // One bit changed in the last byte, with the length left as it was.
    flipped.back() ^= std::byte{1};
    auto oversized = complete;
    // One byte more than the largest journal a block of this place can have, the smallest size
    // that must be refused for its length.
    oversized.resize(static_cast<std::size_t>(largestJournalSize(place)) + 1);
    struct Case
    {
        const char* name;
        std::vector<std::byte> journal;
        const char* said; // part of the message
    };
    // The first run starts at value 7 and has two values, but the block ends with value 7. In the
    // case of values neither old nor new, the file holds 50 at byte 44 where the journal knows
    // only 5 and 51.
    const Case cases[] = {
        {"runs outside the block", test::journalFor(head, {{7, {8, 0}, {80, 1}}}),
         "no whole journal"},
        {"runs over the block's tag", test::journalFor(moved, {{0, {16, 8}, {1, 1}}}),
         "names a QV block of 8 values at byte 16"},
        {"the block moved", test::journalFor(moved, {secondRecord}),
         "where the file's own scan finds one of 8 values at byte 20"},
        {"values neither old nor new",
         test::journalFor(head, {{4, {5, 6, 7, 8}, {51, 60, 70, 80}}}),
         "at byte 44 neither the value it held before"},
        {"another file", test::journalFor(otherFile, {secondRecord}), "another file"},
        {"the file's length alone differs", test::journalFor(longer, {secondRecord}),
         "written for a file of 64 bytes, and this one has 60"},
        {"a checksum off", flipped, "no whole journal"},
        {"truncated", {complete.begin(), complete.end() - 1}, "no whole journal"},
        {"oversized", oversized, "larger than any journal"},
    };
    for (const auto& [name, bytes, said] : cases) {
        writeJournal(bytes);
        for (const auto& failure :
             {recoverCutShortWriteBack(oval).failure(), readQvBlock(oval).failure()}) {
            // The message has to name the journal itself, so that the user knows which file stands
            // in the way.
            EXPECT_NE(failure.message.find(journal.string()), std::string::npos) << name;
            EXPECT_NE(failure.message.find(said), std::string::npos)
                << name << ": " << failure.message;
        }
        // Checked in every round, which also makes sure that the next case starts from the same
        // mixed file.
        EXPECT_EQ(readFile(oval), mixed) << name;
        EXPECT_EQ(readFile(journal), bytes) << name;
    }
}

TEST_F(CutShortWriteBackTest, AJournalOfAnotherUserIsRefused)
{
    // Changing a file's owner takes root, so for other users the test is skipped rather than
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the journal to another user";
    writeJournal(complete);
    // The model file stays with root, who runs the test, so 4242 is neither its owner nor the
    // current user.
    ASSERT_EQ(::chown(journal.c_str(), 4242, 4242), 0);
    const auto failure = recoverCutShortWriteBack(oval).failure();
    EXPECT_EQ(failure, notAJournal(oval, journal,
                                   "it belongs to neither the owner of the model file nor you"));
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_EQ(readFile(journal), complete);
}

// Files at the journal's name that no write-back wrote: named, never removed, never read whole.
TEST_F(CutShortWriteBackTest, AFileAtTheJournalsNameThatIsNoJournalIsNeverRemoved)
{
    const auto notes = test::ByteImage().text("notes\n").bytes();
    // Runs the three ways to meet a journal against whatever lies at its name. Even
    // keepAfterCutShortWriteBack, which removes a journal on request, must leave such a file
    // alone.
    const auto check = [&](const char* name, const char* said) {
        for (const auto& failure :
             {readQvBlock(oval).failure(), recoverCutShortWriteBack(oval).failure(),
              keepAfterCutShortWriteBack(oval).failure()}) {
            EXPECT_EQ(failure.title, "Not a Journal") << name;
            EXPECT_NE(failure.message.find(said), std::string::npos)
                << name << ": " << failure.message;
            EXPECT_NE(failure.message.find("Move it away"), std::string::npos) << name;
        }
        EXPECT_EQ(readFile(oval), mixed) << name;
    };
    writeJournal(notes);
    check("notes", "no whole journal");
    EXPECT_EQ(readFile(journal), notes);

    fs::remove(journal);
    // The file has a length of 8 GB but no data on the disk. The 64-bit type is needed, as 8
    // shifted by 30 doesn't fit in an int.
    folder.writeSparse("oval.3do.tarvel-journal", std::int64_t{8} << 30, {});
    check("a sparse 8 GB file", "larger than any journal");
    EXPECT_EQ(fs::file_size(journal), std::uintmax_t{8} << 30);

    fs::remove(journal);
    fs::create_symlink(folder.path("nowhere"), journal);
    check("a dangling link", "a symbolic link that leads nowhere");
    // Asks for the link itself: fs::exists follows links and would say false here even with the
    // link in place.
    EXPECT_TRUE(fs::is_symlink(journal));

    fs::remove(journal);
    fs::create_directory(journal);
    check("a folder", "it is not a file");
    EXPECT_TRUE(fs::is_directory(journal));
}

TEST_F(CutShortWriteBackTest, KeepingTheFileAsItIsRemovesTheJournalWhetherItFitsOrNot)
{
    writeJournal(complete);
    ASSERT_TRUE(keepAfterCutShortWriteBack(oval));
    EXPECT_EQ(readFile(oval), mixed);
    EXPECT_FALSE(fs::exists(journal));
    // The load now takes the mixed values as they are, since nothing marks them as half written
    // any more.
    EXPECT_TRUE(readQvBlock(oval));

    auto longer = test::headOf(oval, place);
    // The recovery refuses a journal like this one for its length, so keeping the file is the way
    // to be rid of it.
    longer.fileSize += 4;
    writeJournal(test::journalFor(longer, {secondRecord}));
    ASSERT_TRUE(keepAfterCutShortWriteBack(oval));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(readFile(oval), mixed);
}

TEST_F(CutShortWriteBackTest, TheJournalOfAFileReachedByALinkLiesBesideTheFileItself)
{
    fs::create_directory(folder.path("links"));
    const auto link = folder.path("links/oval.3do");
    fs::create_symlink(oval, link);
    writeJournal(complete);
    // The refusal speaks of the link's name, the one the caller gave, though the journal was found
    // beside the file it leads to.
    EXPECT_EQ(readQvBlock(link).failure(), writeBackCutShort(link));
    ASSERT_EQ(recoverCutShortWriteBack(link).value(), Recovery::valuesPutBack);
    EXPECT_EQ(readFile(oval), old);

    // A journal beside the link's name belongs to no file.
    folder.write("links/oval.3do.tarvel-journal", complete);
    EXPECT_TRUE(readQvBlock(link));
}

TEST_F(CutShortWriteBackTest, TheJournalOfAFileOfSeveralNamesIsFoundThroughEachOfThem)
{
    fs::create_directory(folder.path("b"));
    const auto hard = folder.path("b/hard.3do");
    // A second name adds no new file: identity and length stay the same, so the journal made for
    // oval still fits.
    fs::create_hard_link(oval, hard);
    // Where a write-back through either name leaves it.
    const auto record = journalRecordOf(test::identityOf(oval));
    ASSERT_TRUE(record);
    ASSERT_FALSE(makeRecordFolder(*record));
    // The stream is a temporary and closes at the end of this statement, so the journal is
    // complete on disk before the loads below look for it.
    std::ofstream(*record, std::ios::binary)
        .write(reinterpret_cast<const char*>(complete.data()),
               static_cast<std::streamsize>(complete.size()));
    for (const auto& name : {oval, hard})
        EXPECT_EQ(readQvBlock(name).failure(), writeBackCutShort(name)) << name;
    // Recovered through the other name, to show that the record hangs on the file and not on the
    // name used to write it.
    ASSERT_EQ(recoverCutShortWriteBack(hard).value(), Recovery::valuesPutBack);
    EXPECT_EQ(readFile(oval), old);
    EXPECT_FALSE(fs::exists(*record));
    EXPECT_TRUE(readQvBlock(oval));
}

TEST_F(CutShortWriteBackTest, AWriteBackIntoAFileOfSeveralNamesGoesOnlyWhereEveryNameFindsIt)
{
    fs::create_hard_link(oval, folder.path("hard.3do"));
    QvDocument document(readQvBlock(oval).value(), 0);
    test::editValueCells(document, {{"1", "1", "1", "1"}});
    {
        // No state folder: the journal could be seen through one name only.
        const test::StateFolder none{"relative"};
        const char* home = std::getenv("HOME");
        // Copied first, because the pointer from getenv may no longer be valid after unsetenv.
        const std::string keptHome = home ? home : "";
        ::unsetenv("HOME");
        const auto refused = writeBackQvValues(oval, test::identityOf(oval), document);
        if (home)
            ::setenv("HOME", keptHome.c_str(), 1);
        // The 2 is the number of names the file has.
        EXPECT_EQ(refused.failure(),
                  otherNamesNotCovered(oval, 2, "neither XDG_STATE_HOME nor HOME names it"));
        EXPECT_EQ(readFile(oval), mixed);
    }
    const auto written = writeBackQvValues(oval, test::identityOf(oval), document);
    ASSERT_TRUE(written) << written.failure().message;
    EXPECT_NE(readFile(oval), mixed);
    EXPECT_FALSE(fs::exists(journal));
    // A finished write-back leaves no record in the state folder either, or the next load through
    // any name would find it.
    EXPECT_TRUE(fs::is_empty(journalRecordOf(test::identityOf(oval))->parent_path()));
}

// A whole model file and a document with one edited record, ready to be written while another open
// of the file holds a lock.
class LockedModelFileTest : public testing::Test
{
protected:
    test::TempFolder folder;
    const std::vector<std::byte> old = test::modelFile({1, 2, 3, 4});
    const fs::path oval = folder.write("oval.3do", old);
    // Loaded and edited while the fixture is built, before a test takes its lock, so the load here
    // has nothing to wait for.
    QvDocument document = [this] {
        QvDocument edited(readQvBlock(oval).value(), 0);
        test::editValueCells(edited, {{"5", "6", "7", "8"}});
        return edited;
    }();

    // Another program's lock, through another open of the file.
    File lockedBy(File::Lock kind) const
    {
        std::error_code error;
        auto file = File::open(oval, File::Access::readWrite, error);
        // Tried once without waiting, as nobody else should hold the file. EXPECT is used because
        // ASSERT returns without a value and can't stand in a function that returns a File.
        EXPECT_FALSE(error = file->lock(kind, std::chrono::milliseconds(0))) << error.message();
        // The lock goes with the returned File, so the caller must keep it for as long as the lock
        // should last.
        return std::move(*file);
    }
};

TEST_F(LockedModelFileTest, AWriteBackWaitsAWhileForAnotherWriterThenIsRefusedWritingNothing)
{
    const auto other = lockedBy(File::Lock::exclusive);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(writeBackQvValues(oval, test::identityOf(oval), document).failure(),
              anotherProgramWriting(oval));
    // Only a lower bound, since a slow machine may take longer. An earlier refusal would mean that
    // the write-back hadn't waited its full time.
    EXPECT_GE(std::chrono::steady_clock::now() - started, writerPatience);
    EXPECT_EQ(readFile(oval), old);
    // The lock is needed before a journal is made, so the refusal leaves none behind.
    EXPECT_FALSE(fs::exists(folder.path("oval.3do.tarvel-journal")));
    // A load waits for the writer too: it would read the block half written.
    EXPECT_EQ(readQvBlock(oval).failure(), anotherProgramWriting(oval));
}

TEST_F(LockedModelFileTest, AWriteBackWaitsForAReaderAndGoesOnOnceItIsDone)
{
    // Optional, so that the thread below can let go of the lock by destroying the File.
    std::optional<File> reader = lockedBy(File::Lock::shared);
    std::thread done([&] {
        // Long enough for the write-back to meet the lock, and it must stay shorter than the time
        // a write-back is ready to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reader.reset();
    });
    const auto written = writeBackQvValues(oval, test::identityOf(oval), document);
    // Joined before the assertion: a failing ASSERT leaves the test, and destroying a thread not
    // yet joined ends the program.
    done.join();
    ASSERT_TRUE(written) << written.failure().message;
    // The cells run Forward1, Back1, Forward2, Back2, but the file stores both Forward values
    // first, so the texts 5, 6, 7, 8 are written as 5, 7, 6, 8 metres.
    EXPECT_EQ(readFile(oval), test::modelFile({5 * metre, 7 * metre, 6 * metre, 8 * metre}));
}

TEST_F(LockedModelFileTest, ReadersShareTheFile)
{
    // A load takes no more than a shared lock, so it goes through while this one is held.
    const auto other = lockedBy(File::Lock::shared);
    EXPECT_TRUE(readQvBlock(oval));
}

} // namespace
} // namespace tarvel

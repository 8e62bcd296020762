// Write-backs in other processes, as other programs make them: many at once on one file, and
// one killed at many moments of its work.

#include "core/cut_short_write_back.h"
#include "core/failures.h"
#include "core/journal_places.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "support/byte_image.h"
#include "support/journals.h"
#include "support/temp_folder.h"
#include "../support/metre.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::readFile;

using test::metre;

// New bytes for the file, in place: the file stays the one the documents were read from.
void overwrite(const fs::path& path, std::span<const std::byte> bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::pwrite(descriptor, bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    ::close(descriptor);
}

// A pipe whose ends each process closes as it no longer needs them.
struct Pipe
{
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe()
    {
        closeReading();
        closeWriting();
    }
    void closeReading() { closeEnd(0); }
    void closeWriting() { closeEnd(1); }
    void closeEnd(int end)
    {
        if (ends[end] >= 0)
            ::close(ends[end]);
        ends[end] = -1;
    }
    void send() const { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    // Blocks until a byte comes, or every writing end is closed.
    bool receive() const
    {
        char byte;
        return ::read(ends[0], &byte, 1) == 1;
    }
};

enum WriterEnd { wrote = 0, refusedAsBusy = 1, refusedAsChanged = 2, failedOtherwise = 3 };

TEST(ConcurrentWriteBacks, OfManyWritersAtOnceOneWritesAndEveryOtherIsRefused)
{
    constexpr int writers = 8;
    constexpr int records = 100'000;
    test::TempFolder folder;
    const std::vector<std::int32_t> zeros(4 * records, 0);
    const auto original = test::modelFile(zeros);
    const auto oval = folder.write("oval.3do", original);
    const auto identity = test::identityOf(oval);

    for (int trial = 0; trial < 3; ++trial) {
        overwrite(oval, original);
        Pipe ready;
        Pipe go;
        std::vector<pid_t> children;
        for (int writer = 0; writer < writers; ++writer) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ready.closeReading();
                go.closeWriting();
                auto block = readQvBlock(oval);
                if (!block)
                    ::_exit(failedOtherwise);
                QvDocument document(std::move(block).value(), 0);
                // Every Forward1 becomes this writer's number of metres.
                std::vector<ValueText> texts;
                for (int record = 0; record < records; ++record)
                    texts.push_back({{record, 0}, std::to_string(writer + 1)});
                document.setTexts(texts);
                ready.send();
                go.receive();
                const auto written = writeBackQvValues(oval, identity, document);
                if (written)
                    ::_exit(wrote);
                if (written.failure() == anotherProgramWriting(oval))
                    ::_exit(refusedAsBusy);
                ::_exit(written.failure() == changedSinceRead(oval) ? refusedAsChanged
                                                                    : failedOtherwise);
            }
            children.push_back(child);
        }
        ready.closeWriting();
        for (int writer = 0; writer < writers; ++writer)
            ASSERT_TRUE(ready.receive());
        // All of them at once.
        go.closeWriting();

        std::vector<int> winners;
        for (int writer = 0; writer < writers; ++writer) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[writer], &status, 0), children[writer]);
            ASSERT_TRUE(WIFEXITED(status)) << trial;
            const int end = WEXITSTATUS(status);
            EXPECT_TRUE(end == wrote || end == refusedAsBusy || end == refusedAsChanged)
                << "trial " << trial << ", writer " << writer << ": " << end;
            if (end == wrote)
                winners.push_back(writer);
        }
        ASSERT_EQ(winners.size(), 1u) << trial;
        auto expected = zeros;
        for (int record = 0; record < records; ++record)
            expected[4 * record] = (winners[0] + 1) * metre;
        EXPECT_TRUE(readFile(oval) == test::modelFile(expected)) << trial;
        EXPECT_FALSE(fs::exists(folder.path("oval.3do.tarvel-journal")));
    }
}

// What a kill left, before the recovery: no journal, a moot one or one of a write-back cut short
// part way, and a file as it was, part new or new.
using KillCounts = std::map<std::pair<std::string, std::string>, int>;

TEST(KilledWriteBack, AfterAKillAtAnyMomentAndTheRecoveryTheFileIsTheOldOneOrTheNewOne)
{
    // Large enough that the journal and the values take a while to write and to sync.
    constexpr int records = 1 << 14;
    test::TempFolder folder;
    std::vector<std::int32_t> oldValues(4 * records);
    for (std::size_t i = 0; i < oldValues.size(); ++i)
        oldValues[i] = static_cast<std::int32_t>(i) * 7;
    const auto oldFile = test::modelFile(oldValues);
    const auto oval = folder.write("oval.3do", oldFile);
    const auto journal = folder.path("oval.3do.tarvel-journal");
    const auto identity = test::identityOf(oval);

    QvDocument document(readQvBlock(oval).value(), 0);
    std::vector<ValueText> texts;
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            // The texts the grid's rows and columns once numbered them by.
            texts.push_back({{record, column}, std::to_string((record + 1) % 1000 + column + 2)});
    document.setTexts(texts);
    const auto newFile = test::modelFile(document.storedValues().value());
    ASSERT_NE(newFile, oldFile);

    // The write-back in a child, killed `delay` after its journal appeared: its writing and
    // syncing is what a kill must not break. No delay: it runs to its end, and the time its
    // journal stood is returned.
    const auto writeBackIn = [&](std::optional<std::chrono::microseconds> delay) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(writeBackQvValues(oval, identity, document) ? 0 : 1);
        int status = 0;
        bool ended = false;
        while (!fs::exists(journal) && !ended)
            if (::waitpid(child, &status, WNOHANG) == child)
                ended = true;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        const auto journalSeen = std::chrono::steady_clock::now();
        auto journalGone = journalSeen;
        if (delay) {
            std::this_thread::sleep_for(*delay);
            // Never a process that has ended and been waited for: its number may be another's.
            if (!ended)
                ::kill(child, SIGKILL);
        } else {
            while (fs::exists(journal))
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            journalGone = std::chrono::steady_clock::now();
        }
        if (!ended) {
            EXPECT_EQ(::waitpid(child, &status, 0), child);
        }
        if (!delay) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(journalGone - journalSeen);
    };

    // How long the writing takes here: the kills spread over it, and a little beyond.
    const auto writing = writeBackIn(std::nullopt);
    ASSERT_EQ(readFile(oval), newFile);
    constexpr int kills = 40;
    KillCounts counts;
    for (int kill = 0; kill < kills; ++kill) {
        overwrite(oval, oldFile);
        writeBackIn(writing * kill / (kills - 4));

        const auto left = readFile(oval);
        const bool hasJournal = fs::exists(journal);
        // A journal whose write-back changed no value, or every one, is moot.
        const bool partWay = hasJournal && findCutShortWriteBack(oval).value();
        const auto recovered = recoverCutShortWriteBack(oval);
        ASSERT_TRUE(recovered) << kill << ": " << recovered.failure().message;
        const auto after = readFile(oval);
        EXPECT_TRUE(after == oldFile || after == newFile) << "kill " << kill;
        EXPECT_FALSE(fs::exists(journal)) << kill;
        // A block left part new is always known by its journal, and put back whole; a moot
        // journal stood beside a file old or new.
        const bool mixed = left != oldFile && left != newFile;
        if (mixed) {
            EXPECT_EQ(recovered.value(), Recovery::valuesPutBack) << kill;
        }
        if (hasJournal && !partWay) {
            EXPECT_TRUE(left == oldFile || left == newFile) << kill;
        }
        if (!partWay) {
            EXPECT_TRUE(after == left) << kill;
        }
        ++counts[{hasJournal ? (partWay ? "a part-way" : "a moot") : "no",
                  mixed ? "part new" : (left == oldFile ? "old" : "new")}];
        EXPECT_TRUE(readQvBlock(oval)) << kill;
    }
    std::cout << "The journal of a whole write-back stood " << writing.count() << " us. After "
              << kills << " kills, the file was:\n";
    for (const auto& [state, count] : counts)
        std::cout << "  " << state.second << ", with " << state.first << " journal: " << count
                  << '\n';
}

// A write-back through one hard link killed at many moments: through the other name, no command
// reads the block as sound while it holds old and new values, and the recovery puts it back.
TEST(KilledWriteBack, AWriteBackKilledThroughOneHardLinkIsSeenThroughTheOther)
{
    constexpr int records = 1 << 14;
    test::TempFolder folder;
    const test::StateFolder state(folder.path("state"));
    std::vector<std::int32_t> oldValues(4 * records);
    for (std::size_t i = 0; i < oldValues.size(); ++i)
        oldValues[i] = static_cast<std::int32_t>(i) * 3;
    const auto oldFile = test::modelFile(oldValues);
    const auto oval = folder.write("oval.3do", oldFile);
    fs::create_directory(folder.path("b"));
    const auto hard = folder.path("b/hard.3do");
    fs::create_hard_link(oval, hard);
    const auto identity = test::identityOf(oval);
    const auto record = *journalRecordOf(identity);
    QvDocument document(readQvBlock(hard).value(), 0);
    std::vector<ValueText> texts;
    for (int record = 0; record < records; ++record)
        texts.push_back({{record, 0}, std::to_string(recordNumber(record) % 500 + 1)});
    document.setTexts(texts);
    const auto newFile = test::modelFile(document.storedValues().value());

    int mixedSeen = 0;
    for (int kill = 0; kill < 30; ++kill) {
        overwrite(oval, oldFile);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(writeBackQvValues(hard, identity, document) ? 0 : 1);
        int status = 0;
        bool ended = false;
        while (!fs::exists(record) && !ended)
            ended = ::waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::microseconds(50 * kill));
        if (!ended) {
            ::kill(child, SIGKILL);
            EXPECT_EQ(::waitpid(child, &status, 0), child);
        }
        EXPECT_FALSE(fs::exists(folder.path("b/hard.3do.tarvel-journal"))) << kill;
        const auto left = readFile(oval);
        const bool mixed = left != oldFile && left != newFile;
        mixedSeen += mixed;
        const auto block = readQvBlock(oval);
        if (mixed) {
            EXPECT_EQ(block.failure(), writeBackCutShort(oval)) << kill;
        }
        const auto recovered = recoverCutShortWriteBack(oval);
        ASSERT_TRUE(recovered) << kill << ": " << recovered.failure().message;
        const auto after = readFile(oval);
        EXPECT_TRUE(after == oldFile || after == newFile) << kill;
        if (mixed) {
            EXPECT_EQ(after, oldFile) << kill;
        }
        EXPECT_FALSE(fs::exists(record)) << kill;
    }
    std::cout << mixedSeen << " of 30 kills left the block part new.\n";
}

} // namespace
} // namespace tarvel

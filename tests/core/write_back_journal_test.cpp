/*
 * Checks where a write-back's journal lies, which runs of changed values go into it, and that it
 * reads back only when whole and well formed. changedRuns compares the block before and after,
 * journalBytes turns a head and those runs into bytes, and readJournalBytes takes the bytes apart
 * again. The damage tests alter copies of twoRuns, which reads back when intact; the tests of
 * malformed content build new journals on head or a changed copy of it.
 */
#include "core/journal_places.h"
#include "core/write_back_journal.h"
#include "support/byte_image.h"
#include "support/journals.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

std::vector<std::byte> bytesOf(std::initializer_list<int> values)
{
    std::vector<std::byte> bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

// A block of eight values at offset 100: its tag at 92.
const JournalHead head{{7, 1234}, 1000, {92, 8}};
// Value 1 lies unchanged between the runs, at 0 and at 2 to 3, so they do not touch and stay two.
const auto twoRuns = test::journalFor(head, {{0, {1}, {2}}, {2, {9, 9}, {8, 8}}});

TEST(WriteBackJournal, NamesTheJournalBesideTheModelFileOrUnderItsIdentity)
{
    EXPECT_EQ(journalPathOf("/tracks/oval.3do"), "/tracks/oval.3do.tarvel-journal");
    const test::StateFolder state("/home/me/state");
    EXPECT_EQ(journalRecordOf({7, 1234}), "/home/me/state/tarvel/journals/7-1234.tarvel-journal");
}

TEST(WriteBackJournal, HoldsTheRunsOfValuesThatChangeBeforeAndAfter)
{
    // Five values of four bytes each. Byte 9 lies in value 9 / 4 = 2 and byte 13 in value 3. One
    // differing byte puts the whole value in a run and neighbours share one, so the second run
    // starts at byte 8 and spans 8 bytes.
    const auto before = bytesOf({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0});
    auto after = before;
    after[0] = std::byte{7}; // the first value
    after[9] = std::byte{7}; // the third and fourth, one run
    after[13] = std::byte{7};
    const auto runs = changedRuns(before, after);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (JournalRun{0, std::span(before).first(4), std::span(after).first(4)}));
    EXPECT_EQ(runs[1],
              (JournalRun{2, std::span(before).subspan(8, 8), std::span(after).subspan(8, 8)}));
    EXPECT_TRUE(changedRuns(before, before).empty());

    // In a large block too, whatever stretch of equal values lies between the changes.
    const std::vector<std::byte> large(4 * 5000, std::byte{1});
    auto changed = large;
    // Values 2000 and 2001 merge into one run; 4999 is the block's last, so a run that reaches the
    // end must be reported too.
    for (const std::size_t value : {3, 2000, 2001, 4999})
        changed[4 * value + 2] = std::byte{9};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    for (const auto& run : changedRuns(large, changed))
        found.push_back({run.firstValue, run.count()});
    EXPECT_EQ(found,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 1}, {2000, 2}, {4999, 1}}));
}

TEST(WriteBackJournal, ReadsBackWhatWasWritten)
{
    const auto read = readJournalBytes(twoRuns);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->head, head);
    ASSERT_EQ(read->runs.size(), 2u);
    EXPECT_EQ(read->runs[1].firstValue, 2u);
    const auto& run = read->runs[1];
    EXPECT_EQ(std::vector(run.before.begin(), run.before.end()),
              test::ByteImage().int32s({9, 9}).bytes());
    EXPECT_EQ(std::vector(run.after.begin(), run.after.end()),
              test::ByteImage().int32s({8, 8}).bytes());
    // A block of no values with no runs is still a valid journal, unlike a run of no value.
    const auto noRuns = readJournalBytes(journalBytes({{}, 20, {8, 0}}, {}));
    ASSERT_TRUE(noRuns);
    EXPECT_TRUE(noRuns->runs.empty());
}

TEST(WriteBackJournal, AJournalCutShortAtAnyByteOrDamagedAnywhereHoldsNothing)
{
    for (std::size_t length = 0; length < twoRuns.size(); ++length)
        EXPECT_FALSE(readJournalBytes(std::span(twoRuns).first(length))) << length;
    // Blocks a crash left unwritten read as zeros.
    for (std::size_t from = 0; from < twoRuns.size(); ++from) {
        // The last round clears only the final byte, so twoRuns must not end in a zero byte, or
        // the copy would equal the intact journal and be read.
        auto zeroed = twoRuns;
        std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(from), zeroed.end(), std::byte{0});
        EXPECT_FALSE(readJournalBytes(zeroed)) << from;
    }
    for (std::size_t at = 0; at < twoRuns.size(); ++at) {
        auto flipped = twoRuns;
        flipped[at] ^= std::byte{0x10};
        EXPECT_FALSE(readJournalBytes(flipped)) << at;
    }
    auto longer = twoRuns;
    longer.push_back(std::byte{0});
    EXPECT_FALSE(readJournalBytes(longer));
}

TEST(WriteBackJournal, AJournalWhoseRunsAreNoneAWriteBackWritesHoldsNothing)
{
    const std::vector<std::vector<test::RunValues>> cases = {
        {{7, {1, 2}, {3, 4}}},          // beyond the block's eight values
        {{8, {1}, {2}}},                // just beyond
        {{0, {}, {}}},                  // of no value
        {{2, {1}, {2}}, {1, {1}, {2}}}, // out of order
        {{1, {1}, {2}}, {2, {1}, {2}}}, // touching: one run of two
        {{0, {1, 5}, {2, 5}}},          // a value that does not change
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(readJournalBytes(test::journalFor(head, cases[i]))) << i;
    // The block's values start at 92 + 8 = 100 and take 8 * 4 = 32 bytes, to 132, past a file of
    // 110. With no runs given, only the head can be the cause.
    auto beyondTheFile = head;
    beyondTheFile.fileSize = 110;
    EXPECT_FALSE(readJournalBytes(test::journalFor(beyondTheFile, {})));
    auto inTheHeader = head;
    inTheHeader.place.tagOffset = 4;
    EXPECT_FALSE(readJournalBytes(test::journalFor(inTheHeader, {})));
}

TEST(WriteBackJournal, AJournalOfEveryValueIsAtMostItsHeadAndTwiceItsBlock)
{
    // Every other value changes: the most runs a block can have.
    std::vector<std::int32_t> before(1000);
    auto after = before;
    for (std::size_t i = 0; i < after.size(); i += 2)
        after[i] = 1;
    const auto beforeBytes = test::ByteImage().int32s(before).bytes();
    const auto afterBytes = test::ByteImage().int32s(after).bytes();
    const JournalHead large{{}, 10'000, {8, 1000}};
    // The 500 runs of one value hold 500 * 8 = 4000 bytes of old and new values; the rest is what
    // the head and the runs cost besides.
    const auto sparse = journalBytes(large, changedRuns(beforeBytes, afterBytes));
    EXPECT_LE(static_cast<std::int64_t>(sparse.size()), largestJournalSize(large.place));
    // Now one run of 1000 values, whose old and new bytes alone take 8000, twice the block's 4000.
    std::fill(after.begin(), after.end(), 1);
    const auto everyBytes = test::ByteImage().int32s(after).bytes();
    const auto every = journalBytes(large, changedRuns(beforeBytes, everyBytes));
    EXPECT_LE(static_cast<std::int64_t>(every.size()), largestJournalSize(large.place));
    EXPECT_TRUE(readJournalBytes(sparse));
    EXPECT_TRUE(readJournalBytes(every));
}

} // namespace
} // namespace tarvel

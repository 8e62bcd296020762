/*
 * Pins down what a write-back journal keeps and when it is believed. changedRuns compares a
 * block's values before and after and picks out the old bytes, journalBytes turns a journal into
 * bytes, and readJournalBytes gives it back only when it is whole and its runs lie within the
 * block's values. The damage and range tests start from twoRuns and change one thing at a time, so
 * a refusal has one cause.
 */
#include "core/write_back_journal.h"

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

// A block of four values at offset 100: its tag at 92.
const WriteBackJournal twoRuns{
    1000,
    {92, 4},
    {{100, bytesOf({1, 2, 3, 4})}, {108, bytesOf({9, 9, 9, 9, 8, 8, 8, 8})}},
};

TEST(WriteBackJournal, NamesTheJournalBesideTheModelFile)
{
    EXPECT_EQ(journalPathOf("/tracks/oval.3do"), "/tracks/oval.3do.tarvel-journal");
}

TEST(WriteBackJournal, HoldsTheRunsOfValuesThatChangeAsTheFileHeldThem)
{
    const auto before = bytesOf({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0});
    auto after = before;
    after[0] = std::byte{7}; // the first value
    after[9] = std::byte{7}; // the third and fourth, one run
    after[13] = std::byte{7};
    // Runs carry the bytes of before, widened to whole four-byte values: byte 9 lies in the value
    // at bytes 8 to 11, so its run starts at 40 + 8 = 48 and joins the next value's.
    EXPECT_EQ(changedRuns(40, before, after),
              (std::vector<JournalRun>{{40, bytesOf({1, 0, 0, 0})},
                                       {48, bytesOf({3, 0, 0, 0, 4, 0, 0, 0})}}));
    EXPECT_TRUE(changedRuns(40, before, before).empty());

    // In a large block too, whatever stretch of equal values lies between the changes.
    const std::vector<std::byte> large(4 * 5000, std::byte{1});
    auto changed = large;
    // Values 2000 and 2001 adjoin, so they make one run of 8 bytes at 4 * 2000 = 8000.
    for (const std::size_t value : {3, 2000, 2001, 4999})
        changed[4 * value + 2] = std::byte{9};
    const std::vector<std::byte> one(4, std::byte{1});
    const std::vector<std::byte> two(8, std::byte{1});
    EXPECT_EQ(changedRuns(0, large, changed),
              (std::vector<JournalRun>{{12, one}, {8000, two}, {19996, one}}));
}

TEST(WriteBackJournal, ReadsBackWhatWasWritten)
{
    EXPECT_EQ(readJournalBytes(journalBytes(twoRuns)), twoRuns);
    const WriteBackJournal noRuns{20, {8, 0}, {}};
    EXPECT_EQ(readJournalBytes(journalBytes(noRuns)), noRuns);
}

TEST(WriteBackJournal, AJournalCutShortAtAnyByteOrDamagedAnywhereHoldsNothing)
{
    const auto whole = journalBytes(twoRuns);
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(readJournalBytes(std::span(whole).first(length))) << length;
    // Blocks a crash left unwritten read as zeros.
    for (std::size_t from = 0; from < whole.size(); ++from) {
        auto zeroed = whole;
        // At the last step only the final byte is cleared, so this holds only while a whole
        // journal does not end in a zero byte.
        std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(from), zeroed.end(), std::byte{0});
        EXPECT_FALSE(readJournalBytes(zeroed)) << from;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        auto flipped = whole;
        flipped[at] ^= std::byte{0x10};
        EXPECT_FALSE(readJournalBytes(flipped)) << at;
    }
    auto longer = whole;
    longer.push_back(std::byte{0});
    EXPECT_FALSE(readJournalBytes(longer));
}

TEST(WriteBackJournal, AJournalWhoseRunsLieOutsideItsBlocksValuesHoldsNothing)
{
    // The four values fill bytes 100 to 116. A run of 4 bytes at 96 starts too early, and one at
    // 114 would end at 118.
    for (const std::int64_t offset : {96, 114, 116, -4}) {
        auto outside = twoRuns;
        outside.runs[0].offset = offset;
        EXPECT_FALSE(readJournalBytes(journalBytes(outside))) << offset;
    }
    auto beyondTheFile = twoRuns;
    beyondTheFile.fileSize = 110;
    EXPECT_FALSE(readJournalBytes(journalBytes(beyondTheFile)));
}

} // namespace
} // namespace tarvel

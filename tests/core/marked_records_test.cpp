/*
 * Exercises a set of marks over numbered records: single marks, searches in both directions, and
 * changes to whole runs. Most of the numbers sit around multiples of 64, where a run or search
 * passes from one 64-bit word to the next, and 300 records leave the last word partly used. The
 * run tests start from a known pattern, change a run, then check each record inside and outside it
 * and compare the kept count with one taken record by record.
 */
#include "core/marked_records.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(MarkedRecordsTest, TheNextAndThePreviousMarkAreFoundAcrossWordsAndNeverPastTheEnds)
{
    MarkedRecords marks;
    marks.reset(300);
    for (const int record : {0, 63, 64, 200, 299})
        marks.set(record, true);
    marks.set(200, false);
    marks.set(201, true);
    // The search covers from up to but not including end, and gives end when it finds nothing: 65
    // to 150 gives 150. A start below zero or an end beyond the 300 records is accepted.
    const std::tuple<int, int, int> cases[] = {
        // from, end, found
        {0, 300, 0},     {1, 300, 63},   {64, 300, 64}, {65, 300, 201},
        {202, 300, 299}, {65, 150, 150}, {-5, 300, 0},  {0, 1000, 0},
    };
    for (const auto& [from, end, found] : cases)
        EXPECT_EQ(marks.nextMarked(from, end), found) << from << " to " << end;
    // The search goes down from the record below before to first, inclusive, and gives first - 1
    // when it finds nothing: from 63 down to 10 gives 9, and from 0 down to 0 gives -1.
    const std::tuple<int, int, int> before[] = {
        // before, first, found
        {300, 0, 299}, {299, 0, 201}, {201, 0, 64},  {65, 0, 64},    {64, 0, 63}, {63, 0, 0},
        {1, 0, 0},     {0, 0, -1},    {201, 65, 64}, {1000, 0, 299}, {63, 10, 9}, {-5, 0, -1},
    };
    for (const auto& [from, first, found] : before)
        EXPECT_EQ(marks.previousMarked(from, first), found)
            << "before " << from << " from " << first;
    EXPECT_TRUE(marks.isMarked(63));
    EXPECT_FALSE(marks.isMarked(200));
    marks.reset(300);
    EXPECT_EQ(marks.nextMarked(0, 300), 300);
    EXPECT_EQ(marks.previousMarked(300, 0), -1);
}

TEST(MarkedRecordsTest, MarkingARunChangesItsRecordsAloneAcrossWordsInEachOfSeveral)
{
    // Runs that start and end inside words, span whole words, or lie inside one word.
    const std::pair<int, int> runs[] = {{0, 300}, {5, 60}, {60, 130}, {64, 128}, {127, 129}};
    for (const auto& [first, end] : runs) {
        std::array<MarkedRecords, 2> marks;
        for (auto& each : marks) {
            each.reset(300);
            // Marking the even records beforehand shows both kinds of mistake: a mark that should
            // have been cleared inside the run, and one changed outside it.
            for (int record = 0; record < 300; ++record)
                each.set(record, record % 2 == 0);
        }
        // Inside the run, every third record is marked in the first and every fifth in the
        // second, and the others not, whatever they were.
        markEach(marks, first, end,
                 [](int record, std::size_t k) { return record % (k == 0 ? 3 : 5) == 0; });
        // For the run 127 to 129, record 128 starts marked but is a multiple of neither 3 nor 5,
        // so both sets lose it and their counts drop from 150 to 149.
        for (std::size_t k = 0; k < marks.size(); ++k) {
            std::ptrdiff_t count = 0;
            for (int record = 0; record < 300; ++record) {
                const bool inside = record >= first && record < end;
                EXPECT_EQ(marks[k].isMarked(record),
                          inside ? record % (k == 0 ? 3 : 5) == 0 : record % 2 == 0)
                    << "record " << record << " of " << k << " after marking " << first << " to "
                    << end;
                count += marks[k].isMarked(record);
            }
            EXPECT_EQ(marks[k].markedCount(), count);
        }
    }
}

TEST(MarkedRecordsTest, MarksTakenAwayLeaveTheOthersToBeFound)
{
    std::array<MarkedRecords, 1> one;
    // A reference into the array, because markEach takes several sets at once; what it changes is
    // seen here directly.
    auto& marks = one.front();
    marks.reset(300);
    marks.set(10, true);
    marks.set(250, true);
    markEach(one, 0, 100, [](int, std::size_t) { return false; });
    EXPECT_EQ(marks.nextMarked(0, 300), 250);
    // Setting a mark twice must count it once, so that the single clearing below brings the count
    // back to zero and the final count is 1.
    marks.set(250, true); // marked already
    marks.set(250, false);
    EXPECT_EQ(marks.nextMarked(0, 300), 300);
    markEach(one, 120, 130, [](int record, std::size_t) { return record == 125; });
    EXPECT_EQ(marks.nextMarked(0, 300), 125);
    EXPECT_EQ(marks.markedCount(), 1);
}

TEST(MarkedRecordsTest,
     ARunCopiedFromOtherMarksOrGivenItsBitsChangesItsRecordsAloneAndKeepsTheCount)
{
    MarkedRecords other;
    other.reset(300);
    for (int record = 0; record < 300; record += 3)
        other.set(record, true);
    const std::pair<int, int> runs[] = {{0, 300}, {5, 60}, {60, 130}, {64, 128}, {127, 129}};
    for (const auto& [first, end] : runs) {
        MarkedRecords marks;
        marks.reset(300);
        for (int record = 0; record < 300; record += 2)
            marks.set(record, true);
        // The same run given its bits a word at a time: every third record marked.
        MarkedRecords runs = marks;
        // Done after the second set was duplicated from this one, so that both start with the even
        // records marked.
        marks.copy(other, first, end);
        // Splits the run at word boundaries, since one call takes at most 64 bits: 60 to 130
        // becomes 60 to 64, 64 to 128 and 128 to 130.
        for (int record = first; record < end;) {
            const int wordEnd = std::min(end, (record / 64 + 1) * 64);
            std::uint64_t bits = 0;
            // Bit 0 stands for the first record of the piece, not of the word. For 60 to 64,
            // records 60 and 63 are multiples of three, giving bits 0 and 3, or 9.
            for (int r = record; r < wordEnd; ++r)
                bits |= std::uint64_t{r % 3 == 0} << (r - record);
            runs.markRun(record, wordEnd - record, bits);
            record = wordEnd;
        }
        std::ptrdiff_t count = 0;
        for (int record = 0; record < 300; ++record) {
            const bool inside = record >= first && record < end;
            EXPECT_EQ(marks.isMarked(record), inside ? record % 3 == 0 : record % 2 == 0)
                << "record " << record << " after copying " << first << " to " << end;
            EXPECT_EQ(runs.isMarked(record), marks.isMarked(record))
                << "record " << record << " after marking " << first << " to " << end;
            count += marks.isMarked(record);
        }
        EXPECT_EQ(marks.markedCount(), count) << first << " to " << end;
        // The count taken from the copied marks serves here too, as the loop has compared the two
        // sets record by record.
        EXPECT_EQ(runs.markedCount(), count) << first << " to " << end;
    }
}

} // namespace
} // namespace tarvel

// The one comparison of two blocks: the differences listed in cell order, counted over ranges of
// records, and gone through forwards and backwards with wrap-around, over the records both sides
// hold, checked against a plain walk over every value cell.

#include "core/value_differences.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tarvel {
namespace {

using Values = std::vector<std::int32_t>;

// Theirs: ours with the value of each of `cells` one larger.
Values changedAt(const Values& ours, std::initializer_list<ValueCell> cells)
{
    // Works on a copy, and the order of the cells does not matter. A cell named twice would grow
    // by two.
    Values theirs = ours;
    for (const auto cell : cells)
        ++theirs[valuePosition(cell)];
    return theirs;
}

Values block(std::size_t records)
{
    // Neighbouring values differ, so a comparison that slips by a place or a record shows up.
    // Beyond position 109092 the product no longer fits 32 bits and the cast wraps it round, which
    // does no harm here: the tests only need both sides to start out equal.
    Values values(records * valuesPerRecord);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(i * 19685);
    return values;
}

std::vector<ValueCell> listed(std::span<const std::int32_t> ours,
                              std::span<const std::int32_t> theirs, int firstRecord = 0)
{
    // Both spans must start at firstRecord. The cells reported carry document record numbers, so
    // firstRecord is taken off again to find the value in the span: with 500 as the first record,
    // cell {599, 3} is looked up in record 99.
    std::vector<ValueCell> cells;
    forEachDifference(ours, theirs, firstRecord, [&](const ValueDifference& difference) {
        EXPECT_EQ(
            difference.ours,
            ours[valuePosition({difference.cell.record - firstRecord, difference.cell.column})]);
        EXPECT_NE(difference.ours, difference.theirs);
        cells.push_back(difference.cell);
    });
    return cells;
}

// Every differing cell, in order, by a walk over all of them.
std::vector<ValueCell> walked(const Values& ours, const Values& theirs)
{
    std::vector<ValueCell> cells;
    // Whole records of the shorter side only; the division drops values left over at the end.
    const auto records = static_cast<int>(std::min(ours.size(), theirs.size()) / 4);
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            if (ours[valuePosition({record, column})] != theirs[valuePosition({record, column})])
                cells.push_back({record, column});
    return cells;
}

TEST(ValueDifferences, AreListedInCellOrderAcrossRunsOfEqualRecords)
{
    const auto ours = block(600);
    // Columns out of file order within a record, and records on both sides of the end of a
    // run of records compared at once.
    const auto theirs = changedAt(ours, {{0, 3}, {0, 1}, {255, 2}, {256, 0}, {500, 1}, {599, 3}});
    // Sorted by record, then by column, although the changes were named as {0, 3} before {0, 1}.
    const std::vector<ValueCell> expected{{0, 1}, {0, 3}, {255, 2}, {256, 0}, {500, 1}, {599, 3}};
    EXPECT_EQ(listed(ours, theirs), expected);
    // Numbered from the record the sides start at.
    EXPECT_EQ(listed(std::span(ours).subspan(4 * 500), std::span(theirs).subspan(4 * 500), 500),
              (std::vector<ValueCell>{{500, 1}, {599, 3}}));
    EXPECT_TRUE(listed(ours, ours).empty());
}

TEST(ValueDifferences, AreComparedOverTheRecordsBothHold)
{
    const auto ours = block(100);
    const auto theirs = changedAt(ours, {{10, 0}, {99, 2}});
    // Holds records 0 to 49, so the difference in record 99 has nothing to be compared with,
    // whichever side is the shorter.
    const auto shorter = std::span(theirs).first(4 * 50);
    EXPECT_EQ(listed(ours, shorter), (std::vector<ValueCell>{{10, 0}}));
    EXPECT_EQ(listed(shorter, ours), (std::vector<ValueCell>{{10, 0}}));
    EXPECT_EQ(commonRecords(ours, shorter), 50u);
    // A value beyond the last whole record belongs to no record.
    EXPECT_EQ(commonRecords(ours, std::span(theirs).first(4 * 50 + 3)), 50u);
}

TEST(ValueDifferences, AreCountedOverARangeOfRecords)
{
    const auto ours = block(200);
    const auto theirs = changedAt(ours, {{5, 0}, {5, 1}, {5, 3}, {70, 2}, {150, 0}, {199, 3}});
    const auto shorter = std::span(theirs).first(4 * 160);
    // The end is exclusive: 6 to 150 finds only record 70, and 6 to 151 finds record 150 as well.
    // A count holds the values first and then the records they lie in, so the three changes in
    // record 5 give {3, 1}. Ranges that reach past either end are cut to the records both sides
    // hold, and a reversed range counts nothing.
    const struct
    {
        std::span<const std::int32_t> theirs;
        int first;
        int end;
        DifferenceCount count;
    } cases[] = {
        {theirs, 0, 200, {6, 4}},   {theirs, 5, 6, {3, 1}},      {theirs, 6, 150, {1, 1}},
        {theirs, 6, 151, {2, 2}},   {theirs, 71, 150, {0, 0}},   {theirs, -10, 1000, {6, 4}},
        {theirs, 199, 200, {1, 1}}, {theirs, 200, 300, {0, 0}},  {theirs, 100, 50, {0, 0}},
        {shorter, 0, 200, {5, 3}},  {shorter, 150, 200, {1, 1}}, {shorter, 160, 200, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countDifferences(ours, c.theirs, c.first, c.end), c.count)
            << c.first << " to " << c.end << " of " << c.theirs.size() / 4 << " records";
    }
}

TEST(ValueDifferences, AreGoneThroughWithWrapAround)
{
    const auto ours = block(100);
    const auto theirs = changedAt(ours, {{3, 1}, {3, 2}, {64, 0}, {90, 3}});
    // Both searches leave out the cell they start from: from {3, 1} the next is {3, 2}, and the
    // previous wraps round to {90, 3}. The flag is true only where the search passed an end of the
    // block. The starting cell need not differ, nor even exist.
    const struct
    {
        ValueCell from;
        FoundDifference next;
        FoundDifference previous;
    } cases[] = {
        {{0, 0}, {{3, 1}}, {{90, 3}, true}},
        {{3, 1}, {{3, 2}}, {{90, 3}, true}},
        {{3, 2}, {{64, 0}}, {{3, 1}}},
        {{3, 3}, {{64, 0}}, {{3, 2}}},
        {{64, 0}, {{90, 3}}, {{3, 2}}},
        {{90, 3}, {{3, 1}, true}, {{64, 0}}},
        {{99, 3}, {{3, 1}, true}, {{90, 3}}},
        // Before the first record, and beyond the records both hold.
        {{-1, 0}, {{3, 1}}, {{90, 3}, true}},
        {{500, 0}, {{3, 1}, true}, {{90, 3}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextDifference(ours, theirs, c.from), c.next)
            << "after " << c.from.record << ", " << c.from.column;
        EXPECT_EQ(previousDifference(ours, theirs, c.from), c.previous)
            << "before " << c.from.record << ", " << c.from.column;
    }
}

TEST(ValueDifferences, ALoneDifferenceIsFoundFromItselfByWrappingAround)
{
    const auto ours = block(10);
    const auto theirs = changedAt(ours, {{4, 2}});
    // The starting cell is looked at last, after going all the way round, so a lone difference is
    // found again with the flag set. Without any difference the result is empty.
    EXPECT_EQ(nextDifference(ours, theirs, {4, 2}), (FoundDifference{{4, 2}, true}));
    EXPECT_EQ(previousDifference(ours, theirs, {4, 2}), (FoundDifference{{4, 2}, true}));
    EXPECT_EQ(nextDifference(ours, ours, {4, 2}), std::nullopt);
    EXPECT_EQ(previousDifference(ours, ours, {4, 2}), std::nullopt);
    // A difference beyond the records both hold is none.
    EXPECT_EQ(nextDifference(std::span(ours).first(4 * 4), theirs, {0, 0}), std::nullopt);
}

TEST(ValueDifferences, AMillionRecordsWithTwoDifferencesFarApart)
{
    // Nearly a million equal records lie between the two differences, so each search has to cross
    // them or wrap past an end.
    const auto ours = block(1'000'000);
    const auto theirs = changedAt(ours, {{7, 3}, {999'990, 1}});
    EXPECT_EQ(nextDifference(ours, theirs, {7, 3}), (FoundDifference{{999'990, 1}}));
    EXPECT_EQ(nextDifference(ours, theirs, {999'990, 1}), (FoundDifference{{7, 3}, true}));
    EXPECT_EQ(previousDifference(ours, theirs, {999'990, 1}), (FoundDifference{{7, 3}}));
    EXPECT_EQ(previousDifference(ours, theirs, {7, 3}), (FoundDifference{{999'990, 1}, true}));
    EXPECT_EQ(countDifferences(ours, theirs, 0, 1'000'000), (DifferenceCount{2, 2}));
}

TEST(ValueDifferences, ARunFromAnyRecordMarksEachPlaceThatDiffersAndNoOther)
{
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 random(28);
    const auto ours = block(200);
    auto theirs = ours;
    std::bernoulli_distribution differs(0.3);
    // The bool counts as 0 or 1, so about three values in ten become one smaller. Here theirs is
    // the lesser side, where changedAt makes it the greater.
    for (auto& value : theirs)
        value -= differs(random);
    // A run covers up to 64 records, one bit for each. The last start, 136, lets a run of 64 end
    // exactly at record 200, the end of the block, and the loop below reads 64 records from each
    // start whatever the count.
    for (const std::size_t first : {0u, 1u, 15u, 16u, 63u, 100u, 136u})
        for (const std::size_t count : {1u, 15u, 16u, 17u, 33u, 64u}) {
            const auto run = runDifferences(ours, theirs, first, count);
            std::uint64_t records = 0;
            for (std::size_t r = 0; r < 64; ++r)
                for (std::size_t k = 0; k < valuesPerRecord; ++k) {
                    // Here k is a place in file order, not a column, so the values are indexed
                    // directly and without valuePosition.
                    const auto i = (first + r) * valuesPerRecord + k;
                    // Bits at and above count must be zero even where the values there differ.
                    const bool expected = r < count && ours[i] != theirs[i];
                    ASSERT_EQ((run.byPlace[k] >> r & 1) == 1, expected)
                        << "from " << first << " over " << count << ", record " << r << ", place "
                        << k;
                    // Gathers the four places into one bit for each record, to compare with what
                    // run.records() makes of the same run.
                    records |= std::uint64_t{expected} << r;
                }
            EXPECT_EQ(run.records(), records) << "from " << first << " over " << count;
        }
    EXPECT_EQ(runDifferences(ours, ours, 3, 64).records(), 0u);
}

TEST(ValueDifferences, AgreeWithAWalkOverEveryCell)
{
    std::mt19937 random(29);
    // 255, 256 and 257 lie around the end of a run of records compared at once; the larger sizes
    // span several runs.
    for (const std::size_t records : {1u, 255u, 256u, 257u, 600u, 1100u}) {
        for (const double share : {0.0, 0.002, 0.05, 0.5}) {
            const auto ours = block(records);
            auto theirs = ours;
            // A share of 0.0 leaves both sides equal and so covers the empty results; 0.5 puts
            // differences in almost every record.
            std::bernoulli_distribution differs(share);
            for (auto& value : theirs)
                value += differs(random);
            const auto cells = walked(ours, theirs);
            const auto where = [&] {
                return std::to_string(records) + " records, share " + std::to_string(share);
            };
            ASSERT_EQ(listed(ours, theirs), cells) << where();
            // Starts one record before the first and ends one beyond the last, so starting cells
            // outside the block are covered too.
            for (int record = -1; record <= static_cast<int>(records); ++record) {
                for (int column = 0; column < valueColumnCount; ++column) {
                    const ValueCell from{record, column};
                    // upper_bound gives the first difference after from, and the one before
                    // lower_bound is the last difference ahead of it, so from itself is left out
                    // on both sides. Both need cells sorted in the order of ValueCell, which the
                    // walk by record and column provides.
                    const auto after = std::upper_bound(cells.begin(), cells.end(), from);
                    const auto before = std::lower_bound(cells.begin(), cells.end(), from);
                    std::optional<FoundDifference> next, previous;
                    // Where no difference lies beyond from, the expected result is the one at the
                    // other end of the list, marked as wrapped. With no differences at all both
                    // stay empty.
                    if (!cells.empty()) {
                        next = after != cells.end() ? FoundDifference{*after}
                                                    : FoundDifference{cells.front(), true};
                        previous = before != cells.begin() ? FoundDifference{*std::prev(before)}
                                                           : FoundDifference{cells.back(), true};
                    }
                    ASSERT_EQ(nextDifference(ours, theirs, from), next) << where();
                    ASSERT_EQ(previousDifference(ours, theirs, from), previous) << where();
                }
                const auto inRecord = std::count_if(cells.begin(), cells.end(),
                                                    [&](auto c) { return c.record == record; });
                // A range of one record holds either no differing record or one, however many of
                // its values differ.
                const DifferenceCount one{static_cast<std::size_t>(inRecord),
                                          inRecord > 0 ? 1u : 0u};
                ASSERT_EQ(countDifferences(ours, theirs, record, record + 1),
                          record < 0 ? DifferenceCount{} : one)
                    << where();
            }
            const auto all = countDifferences(ours, theirs, 0, static_cast<int>(records));
            EXPECT_EQ(all.values, cells.size()) << where();
        }
    }
}

} // namespace
} // namespace tarvel

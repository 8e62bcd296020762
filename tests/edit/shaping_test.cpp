/*
 * Checks the operations that reshape a selected rectangle of QV values: filling linearly, adding,
 * setting, lifting, taking, scaling and smoothing. A test writes its records by value column;
 * fileOrder lays them out as the operations read them, and expectCases runs an operation and has
 * changedCells turn the result back into a list of changed cells. Expected results therefore name
 * just the cells that differ, record by record and from the left. Refusals go through
 * expectRefusal, which checks the full message.
 */
#include "../support/metre.h"
#include "core/qv_document.h"
#include "core/qv_record.h"
#include "edit/shaping.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <vector>

namespace tarvel {

// Lives in the namespace of CellValue, where GoogleTest's lookup finds it, so a mismatch between
// lists of changed cells prints readable cells and values.
void PrintTo(const CellValue& given, std::ostream* out)
{
    *out << "(" << given.cell.record << ", " << given.cell.column << ") = " << given.value;
}

namespace {

using test::metre;
constexpr auto least32 = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest32 = std::numeric_limits<std::int32_t>::max();

// Records by their value columns: Forward1, Back1, Forward2, Back2.
using GridRecords = std::vector<std::array<std::int32_t, 4>>;

// Swaps the two middle values of each record, because the file keeps both Forward values before
// both Back values: a record written {1, 2, 3, 4} here becomes 1, 3, 2, 4.
std::vector<std::int32_t> fileOrder(const GridRecords& records)
{
    std::vector<std::int32_t> values;
    for (const auto& [forward1, back1, forward2, back2] : records)
        values.insert(values.end(), {forward1, forward2, back1, back2});
    return values;
}

// Records of one column, Forward1, the others 0.
GridRecords forward1Column(std::initializer_list<std::int32_t> values)
{
    GridRecords records;
    for (const auto value : values)
        records.push_back({value, 0, 0, 0});
    return records;
}

// Records `first` to `last`, every value column.
ValueCellRange everyColumn(int first, int last)
{
    // Both ends of a range are inclusive, for records and columns alike, hence the - 1.
    return {first, last, 0, valueColumnCount - 1};
}

struct Case
{
    const char* name;
    GridRecords records;
    ValueCellRange selection;
    // In order of record, then column, as changedCells collects them. A cell whose new value
    // equals its old one must not be listed.
    std::vector<CellValue> changed;
};

// The new value of a cell of the shaped rectangle, which holds each record's values in the file's
// order: Forward1, Forward2, Back1, Back2, as far as the rectangle's columns take them.
std::int32_t givenValue(const ShapedCells& shaped, ValueCell cell)
{
    // The file order of a record's values, Forward1, Forward2, Back1, Back2, written out.
    constexpr std::array<int, 4> placeInRecord{0, 2, 1, 3};
    const auto& cells = shaped.cells;
    std::size_t before = 0; // the record's values in the rectangle before this cell's
    // Counts the rectangle's columns that the file puts ahead of this one. For a rectangle of
    // Back1 and Forward2 (columns 1 and 2, places 2 and 1), Forward2 gets 0 and Back1 gets 1,
    // although Back1 is the column further left.
    for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
        if (placeInRecord[static_cast<std::size_t>(column)] <
            placeInRecord[static_cast<std::size_t>(cell.column)])
            ++before;
    const auto width = static_cast<std::size_t>(cells.lastColumn - cells.firstColumn + 1);
    // The rectangle's values are packed without gaps: `width` values a record, counted from the
    // rectangle's first record and not from the track's.
    return shaped
        .values[static_cast<std::size_t>(cell.record - cells.firstRecord) * width + before];
}

// The cells of the shaped rectangle whose new value differs from the one they hold, record by
// record; the count and the first cell the shaping gives must name the same.
std::vector<CellValue> changedCells(const ShapedCells& shaped, std::span<const std::int32_t> values)
{
    std::vector<CellValue> changed;
    const auto& cells = shaped.cells;
    for (int record = cells.firstRecord; record <= cells.lastRecord; ++record)
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            // The old values cover the whole track in file order, so they need valuePosition; the
            // new ones cover only the rectangle and are found by givenValue.
            const auto held = values[valuePosition({record, column})];
            if (givenValue(shaped, {record, column}) != held)
                changed.push_back({{record, column}, givenValue(shaped, {record, column})});
        }
    // Checked even when the caller ignores the returned list: one value for each cell of the
    // rectangle, changed or not.
    EXPECT_EQ(shaped.values.size(),
              static_cast<std::size_t>(cells.lastRecord - cells.firstRecord + 1) *
                  static_cast<std::size_t>(cells.lastColumn - cells.firstColumn + 1));
    EXPECT_EQ(shaped.changedCount, changed.size());
    if (!changed.empty()) {
        // Looked at only when something changed, so nothing is required of firstChanged otherwise.
        // The first cell is the first by record and then by column from the left, not by place in
        // the file.
        EXPECT_EQ(shaped.firstChanged, changed.front().cell);
    }
    return changed;
}

// Runs one operation over a table of cases. The operation gets the values in file order and the
// selection; other arguments, such as an amount or a factor, are bound by the lambda passed in. A
// case that is refused ends the helper, so the cases after it are not run.
void expectCases(
    const std::vector<Case>& cases,
    const std::function<Shaped(std::span<const std::int32_t>, const ValueCellRange&)>& op)
{
    for (const auto& [name, records, selection, changed] : cases) {
        const auto values = fileOrder(records);
        const auto shaped = op(values, selection);
        ASSERT_TRUE(shaped) << name << ": " << shaped.failure().message;
        EXPECT_EQ(changedCells(shaped.value(), values), changed) << name;
    }
}

// The title is the same for the refusals tested here, so callers pass just the message, which
// names the record, counted from 1, and the column.
void expectRefusal(const Shaped& shaped, const std::string& message)
{
    ASSERT_FALSE(shaped);
    EXPECT_EQ(shaped.failure(), (Failure{"Value Out of Range", message}));
}

TEST(ShapingTest, FillLinearlyDrawsTheStraightLineBetweenTheEndsInWholeFileUnits)
{
    // The ends stay and the records between take the line's value at their step. From 0 to 10 in
    // three steps that is 3.33 and 6.67, so 3 and 7. Across both 32-bit ends in four steps the
    // middle is -0.5, which goes to the even 0. Bounds outside the track are cut to it before the
    // ends are taken: records -1 to 98 of three become 0 to 2, and the line from 0 to 4 gives 2.
    expectCases(
        {
            {"thirds, to the nearer unit",
             forward1Column({0, 5, 5, 10}),
             everyColumn(0, 3),
             {{{1, 0}, 3}, {{2, 0}, 7}}},
            {"a half goes down to the even unit",
             forward1Column({0, 9, 1}),
             everyColumn(0, 2),
             {{{1, 0}, 0}}},
            {"a half goes up to the even unit",
             forward1Column({1, 9, 2}),
             everyColumn(0, 2),
             {{{1, 0}, 2}}},
            {"negative halves",
             forward1Column({-1, 9, 0, -3, 9, 0}),
             everyColumn(0, 2),
             {{{1, 0}, 0}}},
            {"a falling line below zero",
             forward1Column({-3, 9, 0}),
             everyColumn(0, 2),
             {{{1, 0}, -2}}},
            {"both 32-bit ends",
             forward1Column({least32, 1, 2, 3, greatest32}),
             everyColumn(0, 4),
             {{{1, 0}, -1'073'741'824}, {{2, 0}, 0}, {{3, 0}, 1'073'741'823}}},
            {"every column on its own line",
             {{0, 10, -10, metre}, {7, 7, 7, 7}, {20, 0, -30, 3 * metre}},
             everyColumn(0, 2),
             {{{1, 0}, 10}, {{1, 1}, 5}, {{1, 2}, -20}, {{1, 3}, 2 * metre}}},
            {"the ends are the selection's, not the track's",
             forward1Column({100, 0, 9, 4, 100}),
             everyColumn(1, 3),
             {{{2, 0}, 2}}},
            {"a single record keeps its values", forward1Column({1, 2, 3}), everyColumn(1, 1), {}},
            {"two records keep their values", forward1Column({1, 2, 3}), everyColumn(0, 1), {}},
            {"cells outside the values and the records are no part of it",
             forward1Column({0, 0, 4}),
             {-1, 98, -2, 7},
             {{{1, 0}, 2}}},
            {"columns outside the selection keep their values",
             {{0, 0, 0, 0}, {9, 9, 9, 9}, {2, 2, 2, 2}},
             {0, 2, 1, 2},
             {{{1, 1}, 1}, {{1, 2}, 1}}},
            {"the first change lies past cells already on the line",
             {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 5, 0, 0}, {3, 3, 0, 0}},
             {0, 3, 0, 1},
             {{{2, 1}, 2}}},
        },
        fillLinearly);
}

// Fewer than four columns take their lines one by one, not as the four lanes of one register:
// their halves go to the even unit too.
TEST(ShapingTest, FillLinearlyOverFewerThanFourColumnsRoundsHalvesToTheEvenUnit)
{
    // The expected halves lie on both sides of zero: 0.5 goes to 0 and 1.5 to 2, while -1.5 and
    // -2.5 both go to -2. With three columns, 5.5 goes up to 6, -6.5 to -6 and 0.5 down to 0.
    expectCases(
        {
            {"one column: a half down, a whole, a half up",
             forward1Column({0, 9, 9, 9, 2}),
             {0, 4, 0, 0},
             {{{1, 0}, 0}, {{2, 0}, 1}, {{3, 0}, 2}}},
            {"one column below zero",
             forward1Column({-1, 9, 9, 9, -3}),
             {0, 4, 0, 0},
             {{{1, 0}, -2}, {{2, 0}, -2}, {{3, 0}, -2}}},
            {"two columns, each to its even unit",
             {{9, 1, -1, 9}, {9, 9, 9, 9}, {9, 4, -4, 9}},
             {0, 2, 1, 2},
             {{{1, 1}, 2}, {{1, 2}, -2}}},
            {"three columns",
             {{9, 5, -7, 0}, {9, 9, 9, 9}, {9, 6, -6, 1}},
             {0, 2, 1, 3},
             {{{1, 1}, 6}, {{1, 2}, -6}, {{1, 3}, 0}}},
        },
        fillLinearly);
}

// Record `k` of a run of `steps` records from `first` to `last`, reckoned from the line's
// equation with one division, to the nearest unit, halves to even.
std::int32_t onTheLine(std::int64_t first, std::int64_t last, std::int64_t steps, std::int64_t k)
{
    // Kept over the common divisor `steps`, so nothing is rounded before the one division. The
    // 64-bit terms have ample room: the widest line here spans less than 2^32 units over 5000
    // steps.
    const std::int64_t numerator = first * steps + (last - first) * k;
    std::int64_t quotient = numerator / steps;
    std::int64_t remainder = numerator % steps;
    // C++ division cuts toward zero, so a negative numerator leaves a negative remainder; this
    // turns the quotient into the floor. From -3 to 0 in two steps, step 1 has numerator -3:
    // quotient -1 and remainder -1 become -2 and 1, a tie that stays on the even -2.
    if (remainder < 0) {
        --quotient;
        remainder += steps;
    }
    // Above the half the floor goes up by one, and on the half only if it is odd. The test is != 0
    // because an odd negative quotient gives -1, not 1.
    if (2 * remainder > steps || (2 * remainder == steps && quotient % 2 != 0))
        ++quotient;
    return static_cast<std::int32_t>(quotient);
}

TEST(ShapingTest, FillLinearlyOverThousandsOfRecordsGivesEachTheValueOfTheLinesEquation)
{
    // The ends of each column's line, by value column: both 32-bit ends either way, rises
    // that make halves along the run, a flat line and a short fall below zero.
    const std::array<std::int32_t, 4> firsts{least32, greatest32, -7, 5 * metre};
    // The first two lines rise and fall by 4,294,967,295 units, more than 32 bits hold, so a
    // difference reckoned in 32 bits would show up here.
    const std::array<std::int32_t, 4> lasts{greatest32, least32, 4000, 5 * metre - 3};
    struct Run
    {
        int records;
        ValueCellRange selection;
    };
    for (const auto& [records, selection] : {
             Run{5001, everyColumn(0, 5000)}, // all four value columns
             Run{4002, everyColumn(1, 4000)}, // an even count of steps: halves on every line
             Run{3000, {0, 2999, 1, 3}},      // three columns
             Run{3000, {4, 2899, 2, 2}},      // one column, inside the records
         }) {
        // The filler gives the records between the ends values that the line must replace, so a
        // record left as it was shows up wherever the line differs from it.
        GridRecords grid(static_cast<std::size_t>(records), {1, 2, 3, 4});
        const auto first = static_cast<std::size_t>(selection.firstRecord);
        const auto last = static_cast<std::size_t>(selection.lastRecord);
        grid[first] = firsts;
        grid[last] = lasts;
        const auto values = fileOrder(grid);
        const auto shaped = fillLinearly(values, selection);
        ASSERT_TRUE(shaped);
        // Called for the checks it makes itself, on the size, the count of changes and the first
        // changed cell; the values are compared below.
        changedCells(shaped.value(), values);
        // One less than the selected records: step 0 is the first record and step `steps` the
        // last, so the loop below includes both ends.
        const std::int64_t steps = selection.lastRecord - selection.firstRecord;
        for (std::int64_t k = 0; k <= steps; ++k)
            for (int column = selection.firstColumn; column <= selection.lastColumn; ++column) {
                const auto c = static_cast<std::size_t>(column);
                const ValueCell cell{selection.firstRecord + static_cast<int>(k), column};
                // ASSERT stops at the first wrong value, since one fault in the line could
                // otherwise print thousands of failures.
                ASSERT_EQ(givenValue(shaped.value(), cell),
                          onTheLine(firsts[c], lasts[c], steps, k))
                    << records << " records, step " << k << " of column " << column;
            }
    }
}

TEST(ShapingTest, AddAndSetGiveEverySelectedValueWhatTheyReckon)
{
    // The first record's two Forward2 and Back2 values lie 5 units inside the 32-bit limits, so
    // adding 5 or -5 lands exactly on a limit and must still be accepted.
    const GridRecords records{{0, -metre, greatest32 - 5, least32 + 5}, {1, 2, 3, 4}};
    expectCases(
        {{"every column, up to both 32-bit ends",
          records,
          everyColumn(0, 0),
          {{{0, 0}, 5}, {{0, 1}, -metre + 5}, {{0, 2}, greatest32}, {{0, 3}, least32 + 10}}},
         {"one record only",
          records,
          everyColumn(1, 1),
          {{{1, 0}, 6}, {{1, 1}, 7}, {{1, 2}, 8}, {{1, 3}, 9}}}},
        [](auto values, const auto& selection) { return addToValues(values, selection, 5); });
    expectCases(
        {{"down to the lower end", records, {0, 0, 3, 3}, {{{0, 3}, least32}}}},
        [](auto values, const auto& selection) { return addToValues(values, selection, -5); });
    // Record 1 holds 3 in column 2 already, so that cell is left out of the expected changes
    // although it is selected.
    expectCases({{"cells that hold the value already are not changed",
                  records,
                  everyColumn(0, 1),
                  {{{0, 0}, 3},
                   {{0, 1}, 3},
                   {{0, 2}, 3},
                   {{0, 3}, 3},
                   {{1, 0}, 3},
                   {{1, 1}, 3},
                   {{1, 3}, 3}}}},
                [](auto values, const auto& selection) { return setValues(values, selection, 3); });
    expectCases(
        {{"both 32-bit ends", records, {0, 1, 2, 2}, {{{0, 2}, least32}, {{1, 2}, least32}}}},
        [](auto values, const auto& selection) { return setValues(values, selection, least32); });
}

TEST(ShapingTest, ALiftOfTheSelectionMovesEachRecordByItsShareAroundTheGrabbedOne)
{
    // The values start at 0, so the new values are the shifts themselves. With record 2 grabbed,
    // records 0 and 4 have a share of 0 and don't appear among the changes.
    const auto records = forward1Column({0, 0, 0, 0, 0});
    const ValueCellRange selection{0, 4, 0, 0};
    // Record 2 grabbed: the raised cosine gives records 1 and 3 half of the 100 units.
    expectCases({{"around the grabbed record",
                  records,
                  selection,
                  {{{1, 0}, 50}, {{2, 0}, 100}, {{3, 0}, 50}}}},
                [](auto values, const auto& cells) {
                    return liftSelection(values, cells, 2, Falloff::smooth, 100);
                });
    // Record 9 lies beyond the selection: the last record, its nearest, moves fully; the
    // shares of records 1 to 3, (1 - cos(pi r / 4)) / 2, are 0.146, 0.5 and 0.854.
    expectCases({{"grabbed beyond the selection",
                  records,
                  selection,
                  {{{1, 0}, 15}, {{2, 0}, 50}, {{3, 0}, 85}, {{4, 0}, 100}}}},
                [](auto values, const auto& cells) {
                    return liftSelection(values, cells, 9, Falloff::smooth, 100);
                });
    // Without falloff the ends of the selection move as far as the grabbed record, here down by 7,
    // so records 0 and 4 are listed too.
    expectCases({{"without falloff, every record by the whole amount",
                  records,
                  selection,
                  {{{0, 0}, -7}, {{1, 0}, -7}, {{2, 0}, -7}, {{3, 0}, -7}, {{4, 0}, -7}}}},
                [](auto values, const auto& cells) {
                    return liftSelection(values, cells, 2, Falloff::none, -7);
                });
    // The grabbed record moves by the whole amount, and one unit more than greatest32 doesn't fit.
    // It is record 1 counted from 0, which the message calls Record 2.
    expectRefusal(
        liftSelection(fileOrder({{0, 0, 0, 0}, {greatest32, 0, 0, 0}}), {0, 1, 0, 0}, 1,
                      Falloff::smooth, 1),
        "Record 2, Forward1 would be out of the range of a QV value. Nothing was changed.");
}

TEST(ShapingTest, TakeGivesEverySelectedValueTheOneAtItsPlaceExactly)
{
    const GridRecords records{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}};
    // One record longer than the values it is taken into: the extra one must have no effect.
    // Values equal to those in `records`, such as Back1 of record 1, make no change.
    const auto taken =
        fileOrder({{0, 1, greatest32, 3}, {40, 5, 60, least32}, {8, 90, 10, 110}, {1, 1, 1, 1}});
    // Captures `taken` by reference, which holds because expectCases calls the lambda before the
    // test ends.
    const auto take = [&](auto values, const auto& selection) {
        return takeValues(values, selection, taken);
    };
    expectCases({{"every column of every record",
                  records,
                  everyColumn(0, 2),
                  {{{0, 2}, greatest32},
                   {{1, 0}, 40},
                   {{1, 2}, 60},
                   {{1, 3}, least32},
                   {{2, 1}, 90},
                   {{2, 3}, 110}}},
                 {"Back1 and Forward2 of the last two",
                  records,
                  {1, 2, 1, 2},
                  {{{1, 2}, 60}, {{2, 1}, 90}}},
                 {"cells that hold their values already",
                  records,
                  everyColumn(0, 0),
                  {{{0, 2}, greatest32}}}},
                take);
}

TEST(ShapingTest, AResultBeyondThirtyTwoBitsRefusesTheWholeOperationNamingItsFirstCell)
{
    // Three cells are close to the upper limit. Adding 5 takes them all past it or up to it: Back1
    // of record 1 is the first beyond and is named, by its number from 1, as Record 2. Adding 4
    // brings that cell exactly to the limit, so the refusal moves on to Forward1 of the last
    // record; adding 2 fits everywhere.
    const auto values = fileOrder(
        {{0, 0, 0, 0}, {0, greatest32 - 4, 0, greatest32 - 9}, {greatest32 - 2, 0, 0, 0}});
    expectRefusal(addToValues(values, everyColumn(0, 2), 5),
                  "Record 2, Back1 would be out of the range of a QV value. Nothing was changed.");
    expectRefusal(
        addToValues(values, everyColumn(0, 2), 4),
        "Record 3, Forward1 would be out of the range of a QV value. Nothing was changed.");
    EXPECT_TRUE(addToValues(values, everyColumn(0, 2), 2));
    // Forward2 comes before Back1 in the file; the message names the cell further left.
    expectRefusal(addToValues(fileOrder({{0, greatest32, greatest32, 0}}), everyColumn(0, 0), 1),
                  "Record 1, Back1 would be out of the range of a QV value. Nothing was changed.");
    const auto lowest = fileOrder({{1, least32, 0, 0}});
    expectRefusal(addToValues(lowest, everyColumn(0, 0), -1),
                  "Record 1, Back1 would be out of the range of a QV value. Nothing was changed.");
    // The 32-bit range has no positive counterpart for its lowest value: least32 times -1 is one
    // more than greatest32. Forward1 just becomes -1, so Back1 is the cell named.
    expectRefusal(scaleValues(lowest, everyColumn(0, 0), {-1, 0}),
                  "Record 1, Back1 would be out of the range of a QV value. Nothing was changed.");
    // The factor is 1 times 10 to the 10th, which takes even a value of 1 out of range, so now
    // Forward1 comes first.
    expectRefusal(
        scaleValues(lowest, everyColumn(0, 0), {1, 10}),
        "Record 1, Forward1 would be out of the range of a QV value. Nothing was changed.");
}

TEST(ShapingTest, ScaleReckonsOnTheFactorsDecimalDigitsExactly)
{
    const GridRecords records{{3, 5, -3, 19685}, {greatest32, least32, 7, 0}};
    // Makes an operation for expectCases out of a factor given as whole digits and a power of ten,
    // {15, -1} being 1.5. The inner lambda copies the factor, because the parameter is gone by the
    // time it runs.
    const auto by = [](ScaleFactor factor) {
        return [factor](auto values, const auto& selection) {
            return scaleValues(values, selection, factor);
        };
    };
    // The products are 4.5, 7.5, -4.5 and 29527.5, which go to the even 4, 8, -4 and 29528.
    expectCases({{"halves to the even unit",
                  records,
                  everyColumn(0, 0),
                  {{{0, 0}, 4}, {{0, 1}, 8}, {{0, 2}, -4}, {{0, 3}, 29528}}}},
                by({15, -1}));
    // 0.7 and 0.35 as doubles lie just below: 5 x 0.7 and 10 x 0.35 would round down to 3.
    expectCases(
        {{"0.7 times 5 is 3.5 exactly", forward1Column({5}), everyColumn(0, 0), {{{0, 0}, 4}}}},
        by({7, -1}));
    expectCases(
        {{"0.35 times 10 is 3.5 exactly", forward1Column({10}), everyColumn(0, 0), {{{0, 0}, 4}}}},
        by({35, -2}));
    // 19685 tenths are 1968.5, which goes down to the even 1968.
    expectCases({{"a tenth of an odd number of units", records, {0, 0, 3, 3}, {{{0, 3}, 1968}}}},
                by({1, -1}));
    // greatest32 times -1 is one above least32 and fits. Its neighbour least32 is left out of the
    // selection, since its negative would be refused.
    expectCases({{"minus one at both 32-bit ends", records, {1, 1, 0, 0}, {{{1, 0}, -greatest32}}}},
                by({-1, 0}));
    // Back2 of this record is 0 from the start, so just three cells change.
    expectCases({{"a factor so small that every value becomes 0",
                  records,
                  everyColumn(1, 1),
                  {{{1, 0}, 0}, {{1, 1}, 0}, {{1, 2}, 0}}}},
                by({999'999'999'999'999'999, -60}));
    // A product with 0 is 0 whatever the exponent, so the case must pass although 10 to the
    // 1,000,000th fits no built-in whole number.
    expectCases({{"a large factor leaves 0 at 0", forward1Column({0}), everyColumn(0, 0), {}}},
                by({9, 1'000'000}));
    expectCases({{"the largest factor a 32-bit value allows",
                  forward1Column({1, -1}),
                  everyColumn(0, 1),
                  {{{0, 0}, 2'000'000'000}, {{1, 0}, -2'000'000'000}}}},
                by({2, 9}));
}

TEST(ShapingTest, SmoothTakesTheMeanOfTheWindowInsideTheSelection)
{
    // The window is a count of records centred on the one being smoothed: 3 takes one neighbour on
    // either side, 5 takes two.
    const auto window = [](int records) {
        return [records](auto values, const auto& selection) {
            return smoothValues(values, selection, records);
        };
    };
    // The means are taken from the old values, not from those already smoothed: the last record of
    // 0, 1, 0, 1, 5 gets (1 + 5) / 2 = 3, where the smoothed neighbour 2 would give 3.5 and so 4.
    // Near an end the sum is divided by the records really there. In the 32-bit case two values of
    // greatest32 and one of least32 add up to 2,147,483,646, a third of which is 715,827,882,
    // though the sum passes 32 bits on the way.
    expectCases(
        {
            {"the ends' windows hold fewer records",
             forward1Column({0, 1, 0, 1, 5}),
             everyColumn(0, 4),
             {{{1, 0}, 0}, {{2, 0}, 1}, {{3, 0}, 2}, {{4, 0}, 3}}},
            {"negative halves go to the even unit",
             forward1Column({-3, 0, 5, -1, 0}),
             {0, 1, 0, 0},
             {{{0, 0}, -2}, {{1, 0}, -2}}},
            {"values outside the selection are not in any window",
             forward1Column({90, 3, 5, 90}),
             everyColumn(1, 2),
             {{{1, 0}, 4}, {{2, 0}, 4}}},
            {"sums beyond 32 bits",
             forward1Column({greatest32, greatest32, least32, least32}),
             everyColumn(0, 3),
             {{{1, 0}, 715'827'882}, {{2, 0}, -715'827'883}}},
            {"every column",
             {{0, 6, -6, 1}, {3, 0, 0, 2}, {0, 0, 0, 3}},
             everyColumn(0, 2),
             {{{0, 0}, 2},
              {{0, 1}, 3},
              {{0, 2}, -3},
              {{0, 3}, 2},
              {{1, 0}, 1},
              {{1, 1}, 2},
              {{1, 2}, -2},
              {{2, 0}, 2},
              {{2, 3}, 2}}},
            {"a single record keeps its values", forward1Column({4, 9}), everyColumn(0, 0), {}},
        },
        window(3));
    // No record here has all five: record 0 averages 1, 2 and 3 to 2, records 1 and 2 average all
    // four values to 4, and the last averages 2, 3 and 10 to 5.
    expectCases({{"a window wider than the selection",
                  forward1Column({1, 2, 3, 10}),
                  everyColumn(0, 3),
                  {{{0, 0}, 2}, {{1, 0}, 4}, {{2, 0}, 4}, {{3, 0}, 5}}}},
                window(5));
    expectCases({{"a window of one record changes nothing",
                  forward1Column({1, 7, 3}),
                  everyColumn(0, 2),
                  {}}},
                window(1));
}

} // namespace
} // namespace tarvel

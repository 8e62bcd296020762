#pragma once

// The one comparison of two runs of QV values, value by value: what tarvel-qv diff lists and
// what the window marks, counts and goes through. Each side holds the values of its records in
// file order, four a record; they are compared over the records both hold, and runs of records
// that are the same are passed over a run at a time, so that the cost follows the records that
// differ.

#include "qv_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvel {

struct ValueDifference
{
    ValueCell cell;
    std::int32_t ours = 0;
    std::int32_t theirs = 0;
};

// The records both sides hold.
constexpr std::size_t commonRecords(std::span<const std::int32_t> ours,
                                    std::span<const std::int32_t> theirs)
{
    return std::min(ours.size(), theirs.size()) / valuesPerRecord;
}

// The first record of `first` to `end` (not included) in which the two differ; `end` when
// none does. Both lie within the records both hold.
std::size_t firstDifferingRecord(std::span<const std::int32_t> ours,
                                 std::span<const std::int32_t> theirs, std::size_t first,
                                 std::size_t end);
// The last record of `first` to `end` (not included) in which the two differ; `end` when
// none does.
std::size_t lastDifferingRecord(std::span<const std::int32_t> ours,
                                std::span<const std::int32_t> theirs, std::size_t first,
                                std::size_t end);

// Where a run of at most 64 records differs: bit r of `byPlace[k]` stands for the value at place
// k, in file order, of the run's record r.
struct RunDifferences
{
    static constexpr std::size_t mostRecords = 64;
    std::array<std::uint64_t, valuesPerRecord> byPlace{};

    // The run's records of which any value differs.
    std::uint64_t records() const { return byPlace[0] | byPlace[1] | byPlace[2] | byPlace[3]; }
};

// Of `count` (at most 64) records from `first` on, both of which sides hold: a run that is the
// same on both is told by one memcmp, any other value by value, so that marking a million
// records costs little more than reading them, however many differ.
RunDifferences runDifferences(std::span<const std::int32_t> ours,
                              std::span<const std::int32_t> theirs, std::size_t first,
                              std::size_t count);

// Calls `found(const ValueDifference&)` for each value cell whose two values differ, record by
// record, value column by value column within a record. The sides hold the values of records
// from `firstRecord` on, which the cells are numbered by.
template <class Found>
void forEachDifference(std::span<const std::int32_t> ours, std::span<const std::int32_t> theirs,
                       int firstRecord, Found&& found)
{
    const std::size_t records = commonRecords(ours, theirs);
    for (std::size_t run = 0; run < records; run += RunDifferences::mostRecords) {
        const auto differences =
            runDifferences(ours, theirs, run, std::min(RunDifferences::mostRecords, records - run));
        for (auto left = differences.records(); left != 0; left &= left - 1) {
            const int bit = std::countr_zero(left);
            const std::size_t record = run + static_cast<std::size_t>(bit);
            for (int column = 0; column < valueColumnCount; ++column) {
                const auto place = static_cast<std::size_t>(placeOfValueColumn(column));
                if ((differences.byPlace[place] >> bit & 1) == 0)
                    continue;
                const std::size_t i = record * valuesPerRecord + place;
                found(ValueDifference{
                    {firstRecord + static_cast<int>(record), column}, ours[i], theirs[i]});
            }
        }
    }
}

struct DifferenceCount
{
    std::size_t values = 0;
    std::size_t records = 0;

    bool operator==(const DifferenceCount&) const = default;
};

// The values, and the records, that differ among records `firstRecord` to `endRecord` (not
// included) of those both sides hold, each side holding its records from record 0: what a
// count over all records takes from and gives back to when those records change.
DifferenceCount countDifferences(std::span<const std::int32_t> ours,
                                 std::span<const std::int32_t> theirs, int firstRecord,
                                 int endRecord);

struct FoundDifference
{
    ValueCell cell;
    // Found only by going on from the other end of the records.
    bool wrapped = false;

    bool operator==(const FoundDifference&) const = default;
};

// The first value cell after `from`, record by record and value column by value column within
// a record, whose two values differ; when none lies after it, the first from the start, `from`
// itself included, wrapped. Nothing when no value differs. Each side holds its records from
// record 0; `from` may lie before the first record (record -1) or beyond those both hold.
std::optional<FoundDifference> nextDifference(std::span<const std::int32_t> ours,
                                              std::span<const std::int32_t> theirs, ValueCell from);
// The same, going back: the last before `from`, else the last from the end, wrapped.
std::optional<FoundDifference> previousDifference(std::span<const std::int32_t> ours,
                                                  std::span<const std::int32_t> theirs,
                                                  ValueCell from);

} // namespace tarvel

#include "value_differences.h"

#include <cstring>

namespace tarvel {
namespace {

// The records compared by one memcmp, at each step of narrowing down to the record that
// differs: long runs, so that equal stretches cost little more than reading them, then shorter
// ones within the run that differs, so that a difference is found without going over its run
// record by record. Going back, each run is a jump the processor does not read ahead into, so
// the first runs are longer there.
constexpr std::size_t forwardRuns[] = {256, 16, 1};
constexpr std::size_t backwardRuns[] = {1024, 32, 1};

bool recordsDiffer(const std::int32_t* ours, const std::int32_t* theirs, std::size_t first,
                   std::size_t count)
{
    const auto at = first * valuesPerRecord;
    return std::memcmp(ours + at, theirs + at, count * valuesPerRecord * sizeof(std::int32_t)) != 0;
}

// The first record of `first` to `end` that differs, narrowed down by runs of each length of
// `runs` in turn; `end` when none does.
std::size_t firstDifferingIn(const std::int32_t* ours, const std::int32_t* theirs,
                             std::size_t first, std::size_t end, std::span<const std::size_t> runs)
{
    for (auto record = first; record < end;) {
        const auto runEnd = std::min(record + runs.front(), end);
        if (recordsDiffer(ours, theirs, record, runEnd - record))
            return runs.size() == 1
                       ? record
                       : firstDifferingIn(ours, theirs, record, runEnd, runs.subspan(1));
        record = runEnd;
    }
    return end;
}

// The last record of `first` to `end` that differs, likewise; `end` when none does.
std::size_t lastDifferingIn(const std::int32_t* ours, const std::int32_t* theirs, std::size_t first,
                            std::size_t end, std::span<const std::size_t> runs)
{
    for (auto record = end; record > first;) {
        const auto runStart = record - std::min(runs.front(), record - first);
        if (recordsDiffer(ours, theirs, runStart, record - runStart))
            return runs.size() == 1
                       ? runStart
                       : lastDifferingIn(ours, theirs, runStart, record, runs.subspan(1));
        record = runStart;
    }
    return end;
}

bool valuesDiffer(std::span<const std::int32_t> ours, std::span<const std::int32_t> theirs,
                  std::size_t record, int column)
{
    const auto i = valuePosition({static_cast<int>(record), column});
    return ours[i] != theirs[i];
}

// The first value column after `after` in which the record differs.
std::optional<int> columnAfter(std::span<const std::int32_t> ours,
                               std::span<const std::int32_t> theirs, std::size_t record, int after)
{
    for (int column = after + 1; column < valueColumnCount; ++column)
        if (valuesDiffer(ours, theirs, record, column))
            return column;
    return std::nullopt;
}

// The last value column before `before` in which the record differs.
std::optional<int> columnBefore(std::span<const std::int32_t> ours,
                                std::span<const std::int32_t> theirs, std::size_t record,
                                int before)
{
    for (int column = before - 1; column >= 0; --column)
        if (valuesDiffer(ours, theirs, record, column))
            return column;
    return std::nullopt;
}

// `record` clipped to the records 0 to `records`.
std::size_t clipped(int record, std::size_t records)
{
    return record < 0 ? 0 : std::min(static_cast<std::size_t>(record), records);
}

FoundDifference found(std::size_t record, int column, bool wrapped)
{
    return {{static_cast<int>(record), column}, wrapped};
}

} // namespace

std::size_t firstDifferingRecord(std::span<const std::int32_t> ours,
                                 std::span<const std::int32_t> theirs, std::size_t first,
                                 std::size_t end)
{
    return firstDifferingIn(ours.data(), theirs.data(), first, end, forwardRuns);
}

std::size_t lastDifferingRecord(std::span<const std::int32_t> ours,
                                std::span<const std::int32_t> theirs, std::size_t first,
                                std::size_t end)
{
    return lastDifferingIn(ours.data(), theirs.data(), first, end, backwardRuns);
}

DifferenceCount countDifferences(std::span<const std::int32_t> ours,
                                 std::span<const std::int32_t> theirs, int firstRecord,
                                 int endRecord)
{
    const auto records = commonRecords(ours, theirs);
    const auto end = clipped(endRecord, records);
    DifferenceCount count;
    for (auto record = firstDifferingRecord(ours, theirs, clipped(firstRecord, records), end);
         record < end; record = firstDifferingRecord(ours, theirs, record + 1, end)) {
        for (int column = 0; column < valueColumnCount; ++column)
            count.values += valuesDiffer(ours, theirs, record, column);
        ++count.records;
    }
    return count;
}

std::optional<FoundDifference> nextDifference(std::span<const std::int32_t> ours,
                                              std::span<const std::int32_t> theirs, ValueCell from)
{
    const auto records = commonRecords(ours, theirs);
    const auto here = clipped(from.record, records);
    if (from.record >= 0 && here < records)
        if (const auto column = columnAfter(ours, theirs, here, from.column))
            return found(here, *column, false);
    const auto after = from.record < 0 ? 0 : std::min(here + 1, records);
    if (const auto record = firstDifferingRecord(ours, theirs, after, records); record < records)
        return found(record, *columnAfter(ours, theirs, record, -1), false);
    // From the start up to `from`'s record, whose columns after `from` hold no difference.
    if (const auto record = firstDifferingRecord(ours, theirs, 0, after); record < after)
        return found(record, *columnAfter(ours, theirs, record, -1), true);
    return std::nullopt;
}

std::optional<FoundDifference> previousDifference(std::span<const std::int32_t> ours,
                                                  std::span<const std::int32_t> theirs,
                                                  ValueCell from)
{
    const auto records = commonRecords(ours, theirs);
    const auto here = clipped(from.record, records);
    if (from.record >= 0 && here < records)
        if (const auto column = columnBefore(ours, theirs, here, from.column))
            return found(here, *column, false);
    if (const auto record = lastDifferingRecord(ours, theirs, 0, here); record < here)
        return found(record, *columnBefore(ours, theirs, record, valueColumnCount), false);
    // From the end back to `from`'s record, whose columns before `from` hold no difference.
    if (const auto record = lastDifferingRecord(ours, theirs, here, records); record < records)
        return found(record, *columnBefore(ours, theirs, record, valueColumnCount), true);
    return std::nullopt;
}

} // namespace tarvel

#include "value_differences.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Every fourth bit of `nibbles`, from bit 0 on, gathered into the low 16 bits.
constexpr std::uint64_t everyFourthBit(std::uint64_t nibbles)
{
    std::uint64_t x = nibbles & 0x1111111111111111;
    x = (x | x >> 3) & 0x0303030303030303;
    x = (x | x >> 6) & 0x000F000F000F000F;
    x = (x | x >> 12) & 0x000000FF000000FF;
    return (x | x >> 24) & 0xFFFF;
}

// Which of a record's four values differ, a bit each in file order.
inline std::uint64_t differingPlaces(const std::int32_t* ours, const std::int32_t* theirs)
{
    return std::uint64_t{ours[0] != theirs[0]} | std::uint64_t{ours[1] != theirs[1]} << 1 |
           std::uint64_t{ours[2] != theirs[2]} << 2 | std::uint64_t{ours[3] != theirs[3]} << 3;
}

// The same of four records at once, four bits a record.
inline std::uint64_t differingPlacesOfFour(const std::int32_t* ours, const std::int32_t* theirs)
{
#if defined(__SSE2__)
    // A record is one 16-byte vector; the four records' comparisons are packed into 16 bytes
    // in order, whose signs are the 16 bits.
    const auto equal = [&](int record) {
        return _mm_cmpeq_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(ours + record * valuesPerRecord)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(theirs + record * valuesPerRecord)));
    };
    const __m128i packed =
        _mm_packs_epi16(_mm_packs_epi32(equal(0), equal(1)), _mm_packs_epi32(equal(2), equal(3)));
    return static_cast<std::uint64_t>(~_mm_movemask_epi8(packed) & 0xFFFF);
#else
    std::uint64_t places = 0;
    for (int record = 0; record < 4; ++record)
        places |=
            differingPlaces(ours + record * valuesPerRecord, theirs + record * valuesPerRecord)
            << (4 * record);
    return places;
#endif
}

} // namespace

RunDifferences runDifferences(std::span<const std::int32_t> ours,
                              std::span<const std::int32_t> theirs, std::size_t first,
                              std::size_t count)
{
    RunDifferences differences;
    if (!recordsDiffer(ours.data(), theirs.data(), first, count))
        return differences;
    const std::int32_t* a = ours.data() + first * valuesPerRecord;
    const std::int32_t* b = theirs.data() + first * valuesPerRecord;
    // Sixteen records' places at a time, four bits a record, then sorted by place.
    for (std::size_t from = 0; from < count; from += 16) {
        const std::size_t to = std::min(count, from + 16);
        std::uint64_t nibbles = 0;
        std::size_t r = from;
        for (; r + 4 <= to; r += 4)
            nibbles |= differingPlacesOfFour(a + r * valuesPerRecord, b + r * valuesPerRecord)
                       << (4 * (r - from));
        for (; r < to; ++r)
            nibbles |= differingPlaces(a + r * valuesPerRecord, b + r * valuesPerRecord)
                       << (4 * (r - from));
        for (std::size_t k = 0; k < valuesPerRecord; ++k)
            differences.byPlace[k] |= everyFourthBit(nibbles >> k) << from;
    }
    return differences;
}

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

/*
 * Answers least and greatest queries over record ranges from a pyramid of envelopes. rebuild sizes
 * the levels and fills them through update, which reads whole runs and then carries the change
 * upwards; over climbs the same levels, reading single records only at the ends of its range. The
 * values are passed in on each call, so after they change, update must run before over is asked
 * about those records, and a new record count needs rebuild. pixelEnvelopes asks over once for
 * each pixel column.
 */
#include "envelope_summary.h"

#include "core/four_lanes.h"
#include "core/upper_vector_halves.h"

#include <algorithm>
#include <cmath>

namespace tarvel {
namespace {

void takeAll(Envelope& envelope, const Envelope& other)
{
    for (std::size_t k = 0; k < envelope.size(); ++k)
        envelope[k].take(other[k]);
}

// The envelope of a whole run, its values read four records at a time into four registers, a
// record's values in the four lanes of each: sixteen least and greatest values are reckoned at
// once, and no one waits for the one before it.
Envelope wholeRunEnvelope(const std::int32_t* values)
{
    constexpr int side = 4;
    std::array<FourLanes, side> least;
    std::array<FourLanes, side> greatest;
    // The first four records seed the registers, so the loop starts at the fifth. recordsPerRun
    // has to stay a multiple of four, or the last step would read past the run.
    for (int r = 0; r < side; ++r)
        least[r] = greatest[r] = fourLanesAt(values + r * valuesPerRecord);
    for (int record = side; record < EnvelopeSummary::recordsPerRun; record += side)
        for (int r = 0; r < side; ++r) {
            const FourLanes next = fourLanesAt(values + (record + r) * valuesPerRecord);
            least[r] = lesser(least[r], next);
            greatest[r] = greater(greatest[r], next);
        }
    // Folding register into register keeps the lanes apart, so lane k still holds value k of the
    // record.
    const FourLanes leastOfAll = lesser(lesser(least[0], least[1]), lesser(least[2], least[3]));
    const FourLanes greatestOfAll =
        greater(greater(greatest[0], greatest[1]), greater(greatest[2], greatest[3]));
    Envelope envelope;
    for (int k = 0; k < valuesPerRecord; ++k)
        envelope[static_cast<std::size_t>(k)] = {leastOfAll[k], greatestOfAll[k]};
    return envelope;
}

int runCount(int records)
{
    return (records + EnvelopeSummary::recordsPerRun - 1) / EnvelopeSummary::recordsPerRun;
}

} // namespace

void EnvelopeSummary::takeRecords(Envelope& envelope, std::span<const std::int32_t> values,
                                  int first, int end)
{
    for (int record = first; record < end; ++record) {
        const auto* values4 = values.data() + static_cast<std::size_t>(record) * valuesPerRecord;
        for (std::size_t k = 0; k < valuesPerRecord; ++k)
            envelope[k].take(values4[k]);
    }
}

void EnvelopeSummary::rebuild(std::span<const std::int32_t> values)
{
    m_recordCount = static_cast<int>(values.size() / valuesPerRecord);
    m_levels.clear();
    // The records after the last whole run are read one by one wherever a range takes them, so
    // they have no entry.
    int entries = m_recordCount / recordsPerRun;
    while (entries > 0) {
        m_levels.emplace_back(static_cast<std::size_t>(entries));
        if (entries == 1)
            break;
        // Rounded up so that an odd last entry gets a parent too: 5 runs make levels of 5, 3, 2
        // and 1.
        entries = (entries + 1) / 2;
    }
    update(values, 0, m_recordCount);
}

void EnvelopeSummary::update(std::span<const std::int32_t> values, int first, int end)
{
    // A run touched only in part is reckoned whole, but the unfinished run at the end has no
    // entry. Of 100 records, a change to 40 up to 70 renews runs 1 and 2.
    const int firstRun = std::max(first, 0) / recordsPerRun;
    const int endRun = std::min(runCount(end), m_recordCount / recordsPerRun);
    // Also covers a document shorter than one run, where there is no level for front() to return.
    if (firstRun >= endRun)
        return;
    clearUpperVectorHalves();
    auto& runs = m_levels.front();
    for (int run = firstRun; run < endRun; ++run)
        runs[static_cast<std::size_t>(run)] = wholeRunEnvelope(
            values.data() + static_cast<std::size_t>(run) * recordsPerRun * valuesPerRecord);
    reckonLevelsAbove(firstRun, endRun);
}

void EnvelopeSummary::reckonLevelsAbove(int first, int end)
{
    for (std::size_t level = 1; level < m_levels.size(); ++level) {
        const auto& below = m_levels[level - 1];
        auto& entries = m_levels[level];
        // The start rounds down and the end up, so each parent of a changed entry is included: run
        // 3 alone, 3 to 4, becomes entry 1 to 2.
        first /= 2;
        end = (end + 1) / 2;
        for (int entry = first; entry < end; ++entry) {
            const auto left = static_cast<std::size_t>(2 * entry);
            Envelope envelope = below[left];
            if (left + 1 < below.size())
                takeAll(envelope, below[left + 1]);
            entries[static_cast<std::size_t>(entry)] = envelope;
        }
    }
}

Envelope EnvelopeSummary::over(std::span<const std::int32_t> values, int first, int end) const
{
    Envelope envelope;
    first = std::max(first, 0);
    end = std::min(end, m_recordCount);
    if (first >= end)
        return envelope;
    // The runs wholly inside; the records before and after them are read one by one.
    int low = (first + recordsPerRun - 1) / recordsPerRun;
    int high = end / recordsPerRun;
    // No whole run fits inside, so at most 62 records are read directly. Without this branch the
    // two end pieces could overlap or leave the range.
    if (low >= high) {
        takeRecords(envelope, values, first, end);
        return envelope;
    }
    takeRecords(envelope, values, first, low * recordsPerRun);
    takeRecords(envelope, values, high * recordsPerRun, end);
    // Entries low to high of the current level are those still to be taken. An odd low, or the
    // last entry below an odd high, shares its parent with an entry outside the range, so it is
    // taken here; the rest is left to the parents. Runs 1 to 6, not included, take run 1, then
    // entries 1 and 2 of the next level.
    for (const auto& entries : m_levels) {
        if (low >= high)
            break;
        if (low % 2 == 1)
            takeAll(envelope, entries[static_cast<std::size_t>(low++)]);
        if (high % 2 == 1)
            takeAll(envelope, entries[static_cast<std::size_t>(--high)]);
        low /= 2;
        high /= 2;
    }
    return envelope;
}

std::size_t EnvelopeSummary::bytes() const
{
    // sizeof doesn't evaluate front(), so this holds with no levels as well.
    std::size_t bytes = m_levels.capacity() * sizeof(m_levels.front());
    for (const auto& entries : m_levels)
        bytes += entries.capacity() * sizeof(Envelope);
    return bytes;
}

int PixelColumns::firstRecord(int pixel) const
{
    // The first whole record at or after the pixel's left edge: with firstShown 10.5 and 4 records
    // a pixel, pixel 0 starts at 11 and pixel 1 at 15.
    return static_cast<int>(std::ceil(firstShown + pixel * recordsPerPixel));
}

std::vector<Envelope> pixelEnvelopes(const EnvelopeSummary& summary,
                                     std::span<const std::int32_t> values,
                                     const PixelColumns& columns, int pixels)
{
    std::vector<Envelope> envelopes(static_cast<std::size_t>(std::max(pixels, 0)));
    int first = columns.firstRecord(0);
    for (int pixel = 0; pixel < pixels; ++pixel) {
        // One column's end is the next one's start, so no record is counted twice or skipped
        // between them.
        const int end = columns.firstRecord(pixel + 1);
        envelopes[static_cast<std::size_t>(pixel)] = summary.over(values, first, end);
        first = end;
    }
    return envelopes;
}

} // namespace tarvel

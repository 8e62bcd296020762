#pragma once

// The plot's envelope summary: the least and greatest of each of a record's four values over runs
// of records, at scales that double from one level to the next. The least and greatest over any
// range of records then take at most two entries a level and the records of two runs, so the
// envelope of every pixel column of a plot costs the same at any record count. The summary keeps
// no values of its own: it reads the document's where a range ends inside a run.

#include "core/qv_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace tarvel {

// The least and greatest of one value over some records; least above greatest when there were
// none.
struct ValueSpan
{
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    std::int32_t greatest = std::numeric_limits<std::int32_t>::min();

    bool isEmpty() const { return least > greatest; }
    void take(std::int32_t value)
    {
        least = value < least ? value : least;
        greatest = value > greatest ? value : greatest;
    }
    void take(const ValueSpan& other)
    {
        least = other.least < least ? other.least : least;
        greatest = other.greatest > greatest ? other.greatest : greatest;
    }
    bool operator==(const ValueSpan&) const = default;
};

// Of each of the four values of a record, in file order.
using Envelope = std::array<ValueSpan, valuesPerRecord>;

class EnvelopeSummary
{
public:
    // Records in a run: the finest scale of the summary.
    static constexpr int recordsPerRun = 32;

    // `values` in file order, four a record, as the QV document holds them.
    void rebuild(std::span<const std::int32_t> values);
    // After the values of records `first` to `end` (not included) changed: only the entries over
    // those records are reckoned again.
    void update(std::span<const std::int32_t> values, int first, int end);

    // Over records `first` to `end`, not included; empty when there are none.
    Envelope over(std::span<const std::int32_t> values, int first, int end) const;

    int recordCount() const { return m_recordCount; }
    std::size_t bytes() const;

private:
    static void takeRecords(Envelope& envelope, std::span<const std::int32_t> values, int first,
                            int end);
    void reckonLevelsAbove(int firstRun, int endRun);

    int m_recordCount = 0;
    // Level 0 holds one entry a whole run; each level above, one entry for every two below it.
    std::vector<std::vector<Envelope>> m_levels;
};

// Which records a pixel column of a plot shows: those whose place, in pixels from the first
// record shown, falls inside it. Pixel p holds the records from firstRecord(p) up to
// firstRecord(p + 1), not included.
struct PixelColumns
{
    double firstShown = 0; // the record at the left edge of pixel 0, with its fraction
    double recordsPerPixel = 1;

    int firstRecord(int pixel) const;
    bool operator==(const PixelColumns&) const = default;
};

// The envelope of each of `pixels` pixel columns, of the records inside the block; empty where a
// pixel column holds none.
std::vector<Envelope> pixelEnvelopes(const EnvelopeSummary& summary,
                                     std::span<const std::int32_t> values,
                                     const PixelColumns& columns, int pixels);

} // namespace tarvel

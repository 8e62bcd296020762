/*
 * Checks the least and greatest values kept for pixel columns and record ranges against a slow
 * look at the records one at a time. Expected ranges come from firstRecordFrom and expected
 * envelopes from bruteForce, so neither leans on the summary under test. Random data is seeded, so
 * a failing case repeats. After a change the order is: new values written, then
 * EnvelopeSummary::update, then ShownEnvelopes::recordsChanged where envelopes are kept, and the
 * envelopes asked for last.
 */
#include "plot_data/envelope_summary.h"
#include "plot_data/shown_envelopes.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace tarvel {
namespace {

constexpr auto least32 = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest32 = std::numeric_limits<std::int32_t>::max();

// Draws from the full 32-bit range, so the extremes can turn up as ordinary values. The same count
// and seed give the same values again, and 0 records give an empty vector.
std::vector<std::int32_t> randomValues(int records, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> any(least32, greatest32);
    std::vector<std::int32_t> values(static_cast<std::size_t>(records) * valuesPerRecord);
    for (auto& value : values)
        value = any(random);
    return values;
}

// Each record looked at, one by one.
Envelope bruteForce(const std::vector<std::int32_t>& values, int first, int end)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    // A range that is empty or wholly outside the values leaves this envelope as constructed,
    // which is what the summary must return for it too.
    Envelope envelope;
    for (int record = std::max(first, 0); record < std::min(end, records); ++record)
        for (int k = 0; k < valuesPerRecord; ++k) {
            const auto value = values[static_cast<std::size_t>(record * valuesPerRecord + k)];
            auto& span = envelope[static_cast<std::size_t>(k)];
            span.least = std::min(span.least, value);
            span.greatest = std::max(span.greatest, value);
        }
    return envelope;
}

// The first record at or after `place`, walked to.
int firstRecordFrom(double place)
{
    // The cast cuts towards zero, so for a negative place it can land above it: -5.5 becomes -5.
    // Going back 2 starts the walk below the place in either case: from -7 it climbs to -5, and
    // for 7.25 it goes from 5 to 8.
    int record = static_cast<int>(place) - 2;
    while (record < place)
        ++record;
    return record;
}

// Each pixel column against the records whose place falls inside it, found by walking to them
// rather than by PixelColumns.
void expectPixelsMatch(const EnvelopeSummary& summary, const std::vector<std::int32_t>& values,
                       const PixelColumns& columns, int pixels)
{
    const auto envelopes = pixelEnvelopes(summary, values, columns, pixels);
    ASSERT_EQ(envelopes.size(), static_cast<std::size_t>(pixels));
    for (int pixel = 0; pixel < pixels; ++pixel) {
        // A pixel column takes in its left edge and leaves out its right one, so a record exactly
        // on an edge belongs to the later column. At 0.25 records a pixel, pixel 1 spans 0.25 to
        // 0.5, both ends walk to record 1, and the expected envelope is empty.
        const int first = firstRecordFrom(columns.firstShown + pixel * columns.recordsPerPixel);
        const int end = firstRecordFrom(columns.firstShown + (pixel + 1) * columns.recordsPerPixel);
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // remaining zooms are still checked.
        ASSERT_EQ(envelopes[static_cast<std::size_t>(pixel)], bruteForce(values, first, end))
            << "pixel " << pixel << ", records " << first << " to " << end;
    }
}

TEST(PixelColumnsTest, APixelColumnsFirstRecordIsTheFirstWhosePlaceFallsInsideIt)
{
    // These numbers are exact in binary, so column edges fall precisely on whole records where
    // they should: with 0.25 a pixel, pixel 4 begins at 1.0 and its first record is 1, not 2.
    const PixelColumns zooms[] = {
        {0, 1}, {0, 0.25}, {0.5, 1}, {-5.5, 2.5}, {7.25, 3.75}, {31, 32}, {100.125, 0.375},
    };
    for (const auto& columns : zooms)
        for (int pixel = 0; pixel < 40; ++pixel)
            EXPECT_EQ(columns.firstRecord(pixel),
                      firstRecordFrom(columns.firstShown + pixel * columns.recordsPerPixel))
                << "from " << columns.firstShown << ", " << columns.recordsPerPixel
                << " a pixel, pixel " << pixel;
}

TEST(EnvelopeSummaryTest, EveryPixelColumnHoldsTheLeastAndGreatestOfItsRecordsAtAnyZoom)
{
    // With 0 records the first zoom has a width of 0 records a pixel, and 800 empty envelopes are
    // still expected. The counts 31, 32 and 33 lie around a multiple of 32, and 100'003 is no
    // multiple of it.
    for (const int records : {0, 1, 31, 32, 33, 64, 1000, 4097, 100'003}) {
        SCOPED_TRACE(records);
        const auto values = randomValues(records, static_cast<std::uint32_t>(records));
        EnvelopeSummary summary;
        summary.rebuild(values);
        EXPECT_EQ(summary.recordCount(), records);
        // The whole track in 800 pixels, zoomed in past one record a pixel, and stretches that
        // begin and end inside runs and before or after the block.
        const PixelColumns zooms[] = {
            {0, records / 800.0},  {0, 0.37},   {-5.5, 1},
            {7.25, 2.5},           {31, 33.3},  {records / 3.0, records / 5000.0 + 0.1},
            {records - 40.0, 0.9}, {13, 777.7},
        };
        for (const auto& zoom : zooms) {
            SCOPED_TRACE(zoom.recordsPerPixel);
            expectPixelsMatch(summary, values, zoom, 800);
        }
    }
}

TEST(EnvelopeSummaryTest, AnyRangeOfRecordsMatchesALookAtEachOfThem)
{
    const int records = 5000;
    const auto values = randomValues(records, 7);
    EnvelopeSummary summary;
    summary.rebuild(values);
    std::mt19937 random(11);
    // Reaches 10 past either end, so ranges that hang over the values, or miss them altogether,
    // are tried as well.
    std::uniform_int_distribution<int> place(-10, records + 10);
    for (int trial = 0; trial < 2000; ++trial) {
        int first = place(random);
        int end = place(random);
        // over() is asked for ranges whose first record is not after their end; equal ends make an
        // empty range.
        if (first > end)
            std::swap(first, end);
        ASSERT_EQ(summary.over(values, first, end), bruteForce(values, first, end))
            << first << " to " << end;
    }
    EXPECT_TRUE(summary.over(values, 10, 10)[0].isEmpty());
}

TEST(EnvelopeSummaryTest, BothEndsOfThirtyTwoBitsAreTheirOwnLeastAndGreatest)
{
    std::vector<std::int32_t> values(100 * valuesPerRecord, 0);
    // Record 40, place 1; the next line sets record 77, place 3. The other values are 0, so a
    // summary that took either 32-bit extreme to mean "no value yet" would give the wrong span
    // here.
    values[4 * 40 + 1] = least32;
    values[4 * 77 + 3] = greatest32;
    EnvelopeSummary summary;
    summary.rebuild(values);
    const auto whole = summary.over(values, 0, 100);
    EXPECT_EQ(whole[1], (ValueSpan{least32, 0}));
    EXPECT_EQ(whole[3], (ValueSpan{0, greatest32}));
    EXPECT_EQ(whole[0], (ValueSpan{0, 0}));
}

TEST(EnvelopeSummaryTest, AnUpdateOverTheChangedRecordsGivesWhatARebuildWould)
{
    const int records = 10'000;
    auto values = randomValues(records, 3);
    EnvelopeSummary summary;
    summary.rebuild(values);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> place(0, records);
    std::uniform_int_distribution<std::int32_t> any(least32, greatest32);
    for (int edit = 0; edit < 200; ++edit) {
        int first = place(random);
        // A stretch is 1 to 300 records long, cut at the end of the values. When first is drawn as
        // 10'000 the stretch is empty, and update is still called with it.
        int end = std::min(records, first + place(random) % 300 + 1);
        // Sometimes one value, sometimes a stretch; the values both rise and fall.
        for (int record = first; record < end; ++record)
            values[static_cast<std::size_t>(record * valuesPerRecord + edit % 4)] = any(random);
        // Called once the new values are in place, since update reads them. Widening the old spans
        // would not do: an overwritten value may have been the least or greatest, and the span
        // must then shrink.
        summary.update(values, first, end);
    }
    EnvelopeSummary rebuilt;
    rebuilt.rebuild(values);
    expectPixelsMatch(summary, values, {0, records / 700.0}, 700);
    expectPixelsMatch(summary, values, {123.5, 3.7}, 700);
    EXPECT_EQ(summary.over(values, 0, records), rebuilt.over(values, 0, records));
}

TEST(ShownEnvelopesTest, KeptEnvelopesFollowEveryChangeOfValuesAndOfPixelColumns)
{
    constexpr int records = 10'000;
    auto values = randomValues(records, 7);
    EnvelopeSummary summary;
    summary.rebuild(values);
    ShownEnvelopes shown;
    struct Step
    {
        const char* what;
        std::vector<std::pair<int, int>> changed; // runs of records given new values
        PixelColumns columns;
        int pixels;
    };
    // Starts half a record in, so record 0 lies left of pixel 0 and belongs to no pixel column.
    const PixelColumns whole{0.5, records / 700.0};
    // The steps share one ShownEnvelopes, so their order matters. The two changes before one paint
    // fall in pixels 0 and 699, the far ends of what is kept. The last change, at records 4000 to
    // 4099, lies beyond the view kept from the step before, which ends at 100 + 900 * 3.5 = 3250,
    // yet must show once the whole is drawn.
    const Step steps[] = {
        {"first paint", {}, whole, 700},
        {"nothing changed", {}, whole, 700},
        {"one record", {{5000, 5001}}, whole, 700},
        {"a run across pixel columns", {{1234, 2345}}, whole, 700},
        {"two changes before one paint", {{10, 11}, {9990, 9991}}, whole, 700},
        {"zoomed in", {}, {100, 3.5}, 700},
        {"a change after the zoom", {{150, 160}}, {100, 3.5}, 700},
        {"wider", {}, {100, 3.5}, 900},
        {"changed, then zoomed out", {{4000, 4100}}, whole, 700},
    };
    std::uint32_t seed = 100;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        for (const auto& [first, end] : step.changed) {
            const auto fresh = randomValues(end - first, ++seed);
            std::copy(fresh.begin(), fresh.end(),
                      values.begin() + static_cast<std::ptrdiff_t>(first) * valuesPerRecord);
            // The summary is brought up to date before the envelopes are asked for, as they are
            // built from it; recordsChanged then tells the kept ones which records are stale.
            summary.update(values, first, end);
            shown.recordsChanged(first, end);
        }
        const auto& envelopes = shown.of(summary, values, step.columns, step.pixels);
        ASSERT_EQ(envelopes.size(), static_cast<std::size_t>(step.pixels));
        for (int pixel = 0; pixel < step.pixels; ++pixel)
            ASSERT_EQ(envelopes[static_cast<std::size_t>(pixel)],
                      bruteForce(values,
                                 firstRecordFrom(step.columns.firstShown +
                                                 pixel * step.columns.recordsPerPixel),
                                 firstRecordFrom(step.columns.firstShown +
                                                 (pixel + 1) * step.columns.recordsPerPixel)))
                << "pixel " << pixel;
    }
}

TEST(EnvelopeSummaryTest, TheSummaryOfAMillionRecordsTakesAtMostFourBytesARecord)
{
    // Four 32-bit values make 16 bytes a record, so the bound holds the summary to a quarter of
    // the data.
    const std::vector<std::int32_t> values(1'000'000 * valuesPerRecord, 1);
    EnvelopeSummary summary;
    summary.rebuild(values);
    EXPECT_LE(summary.bytes(), 4u * 1'000'000);
}

} // namespace
} // namespace tarvel

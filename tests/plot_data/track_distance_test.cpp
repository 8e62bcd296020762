/*
 * Checks that metresPerRecord divides the track length by the record count without rounding, and
 * shows in numbers where the grid's rounded step drifts away from that.
 */
#include "core/display_rule.h"
#include "plot_data/track_distance.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(TrackDistanceTest, RecordsStartAtTheTrackLengthSpreadExactly)
{
    struct Case
    {
        const char* what;
        std::int32_t trackLength;
        int records;
        double metres;
    };
    const Case cases[] = {
        {"a step the grid rounds up", 1234, 2000, 0.617},
        {"a step of whole metres", 100, 2, 50},
        {"a third of a metre", 1, 3, 1.0 / 3},
        {"a negative length", -100, 2, -50},
        {"no length", 0, 24, 0},
        {"no records", 1200, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(metresPerRecord(c.trackLength, c.records), c.metres) << c.what;
}

TEST(TrackDistanceTest, TheLastRecordStartsInsideTheTrackWhereTheGridsStartColumnPassesItsEnd)
{
    // The grid's step rounds 0.617 m to 1 m: its record 2 000 starts at 1 999 m.
    EXPECT_EQ(startStep(1234, 4 * 2000), 1);
    // The exact step is 1234 / 2000 = 0.617 m, so the last record, index 1999, starts at 1233.383
    // m, short of the end at 1234 m.
    EXPECT_NEAR(1999 * metresPerRecord(1234, 2000), 1233.383, 1e-9);
}

} // namespace
} // namespace tarvel

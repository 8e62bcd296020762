/*
 * Checks how recordsShown fits a wanted first record and count into the records there are.
 */
#include "plot_data/records_shown.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(RecordsShownTest, TheViewStaysInsideTheTrackAndShowsAtLeastTwoRecords)
{
    struct Case
    {
        const char* what;
        double first;
        double count;
        int records;
        RecordsShown shown;
    };
    // The count is settled before the start: 100.5 records of 200 leave 99.5 as the latest start,
    // so 99.75 moves back. The minimum of two gives way when there is one record, and with none
    // the count is still 1, not 0.
    const Case cases[] = {
        {"the whole track", 0, 200, 200, {0, 200}},
        {"inside it", 12.5, 40, 200, {12.5, 40}},
        {"panned past the start", -50, 100, 200, {0, 100}},
        {"panned past the end", 150, 100, 200, {100, 100}},
        {"ending at the last record", 99.75, 100.25, 200, {99.75, 100.25}},
        {"ending a fraction past it", 99.75, 100.5, 200, {99.5, 100.5}},
        {"zoomed out past the track", -3, 500, 200, {0, 200}},
        {"zoomed in past two records", 7, 0.5, 200, {7, 2}},
        {"one record", 0.5, 3, 1, {0, 1}},
        {"no records", 3, 5, 0, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordsShown(c.first, c.count, c.records), c.shown) << c.what;
}

} // namespace
} // namespace tarvel

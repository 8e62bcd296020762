/*
 * Checks that marks set, cleared and reset by record number are found again by a search over a
 * half-open range.
 */
#include "grid/marked_records.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(MarkedRecordsTest, TheNextMarkIsFoundAcrossWordsAndNeverPastTheEnd)
{
    MarkedRecords marks;
    marks.reset(300);
    for (const int record : {0, 63, 64, 200, 299})
        marks.set(record, true);
    marks.set(200, false);
    marks.set(201, true);
    const std::tuple<int, int, int> cases[] = {
        // from, end, found
        {0, 300, 0},     {1, 300, 63},   {64, 300, 64}, {65, 300, 201},
        {202, 300, 299}, {65, 150, 150}, {-5, 300, 0},  {0, 1000, 0},
    };
    // The search includes from, and gives back end when it meets no mark, as for 65 to 150. Limits
    // outside the 300 records are allowed.
    for (const auto& [from, end, found] : cases)
        EXPECT_EQ(marks.nextMarked(from, end), found) << from << " to " << end;
    EXPECT_TRUE(marks.isMarked(63));
    EXPECT_FALSE(marks.isMarked(200));
    marks.reset(300);
    EXPECT_EQ(marks.nextMarked(0, 300), 300);
}

} // namespace
} // namespace tarvel

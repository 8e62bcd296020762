#include "plot_data/marks_shown.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvel {
namespace {

// The pixel column whose stretch of records, in pixels from the first shown, holds `record`:
// walked to, not reckoned.
int pixelHolding(int record, const PixelColumns& columns)
{
    int pixel = 0;
    while (columns.firstShown + (pixel + 1) * columns.recordsPerPixel <= record)
        ++pixel;
    while (columns.firstShown + pixel * columns.recordsPerPixel > record)
        --pixel;
    return pixel;
}

// Each record looked at: the first marked record of each pixel column.
std::vector<int> bruteForce(const MarkedRecords& marks, const PixelColumns& columns, int first,
                            int end)
{
    std::vector<int> shown;
    std::optional<int> lastPixel;
    for (int record = first; record < end; ++record) {
        if (!marks.isMarked(record))
            continue;
        const int pixel = pixelHolding(record, columns);
        if (pixel != lastPixel)
            shown.push_back(record);
        lastPixel = pixel;
    }
    return shown;
}

TEST(MarksShownTest, EachPixelColumnShowsItsFirstMarkAcrossWordsAndUpToTheEnd)
{
    constexpr int records = 300;
    MarkedRecords marks;
    marks.reset(records);
    // Either side of the edges of 64-record words, a word with no mark after its first record,
    // and the last record.
    for (const int record : {0, 62, 63, 64, 65, 127, 128, 192, 193, 255, 256, 299})
        marks.set(record, true);
    struct Case
    {
        PixelColumns columns;
        int first;
        int end;
    };
    const Case cases[] = {
        {{0, 1}, 0, records},     {{0, 2}, 0, records},       {{0.5, 4}, 0, records},
        {{0, 0.25}, 60, 70},      {{-10.5, 8}, 0, records},   {{0, 64}, 0, records},
        {{1, 64}, 0, records},    {{0, 1}, 64, records},      {{0, 1}, 65, 128},
        {{0, 1}, 0, records - 1}, {{0, 3}, 250, records},     {{0, 37.5}, 0, records},
        {{0, 0.5}, 290, records}, {{0, 1}, records, records}, {{0, 128}, 1, records},
        {{0, 1}, 129, records},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.columns.firstShown << ", " << c.columns.recordsPerPixel
                     << " a pixel, records " << c.first << " to " << c.end);
        EXPECT_EQ(marksShown(marks, c.columns, c.first, c.end),
                  bruteForce(marks, c.columns, c.first, c.end));
    }
    // The last record's mark is shown, whichever pixel column holds it.
    EXPECT_EQ(marksShown(marks, {0, 1}, 200, records), (std::vector<int>{255, 256, 299}));
}

TEST(MarksShownTest, NoMarkNoneShown)
{
    MarkedRecords marks;
    marks.reset(1000);
    EXPECT_TRUE(marksShown(marks, {0, 1.5}, 0, 1000).empty());
}

} // namespace
} // namespace tarvel

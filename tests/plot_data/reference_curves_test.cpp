#include "plot_data/reference_curves.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvel {
namespace {

// Record r holds r, -r, 2r and 100 + r, in file order.
std::vector<std::int32_t> rising(int records)
{
    std::vector<std::int32_t> values;
    for (int r = 0; r < records; ++r)
        values.insert(values.end(), {r, -r, 2 * r, 100 + r});
    return values;
}

TEST(ReferenceCurvesTest, ARangeIsTakenOverTheRecordsTheReferenceHoldsAndAnewWhenItChanges)
{
    const auto values = rising(300);
    ReferenceCurves curves;
    curves.take(values);
    EXPECT_EQ(curves.recordCount(), 300);
    const std::tuple<int, int, std::int32_t, std::int32_t> cases[] = {
        // first, end, least and greatest of place 0
        {0, 300, 0, 299},
        {-20, 40, 0, 39},
        {250, 1000, 250, 299},
        {33, 97, 33, 96}};
    for (const auto& [first, end, least, greatest] : cases) {
        const Envelope envelope = curves.over(values, first, end);
        EXPECT_EQ(envelope[0].least, least) << first << " to " << end;
        EXPECT_EQ(envelope[0].greatest, greatest) << first << " to " << end;
        EXPECT_EQ(envelope[1].least, -greatest) << first << " to " << end;
    }
    EXPECT_TRUE(curves.over(values, 300, 400)[0].isEmpty());

    // Eight records a pixel: each pixel column spans its records, kept from call to call.
    const auto& envelopes = curves.envelopesOf(values, {0, 8}, 10);
    ASSERT_EQ(envelopes.size(), 10u);
    EXPECT_EQ(envelopes[2][3].least, 116);
    EXPECT_EQ(envelopes[2][3].greatest, 123);

    auto changed = rising(200);
    changed[0] = -5000;
    curves.take(changed);
    EXPECT_EQ(curves.recordCount(), 200);
    EXPECT_EQ(curves.over(changed, 0, 200)[0].least, -5000);
    EXPECT_EQ(curves.envelopesOf(changed, {0, 8}, 10)[0][0].least, -5000);
}

} // namespace
} // namespace tarvel

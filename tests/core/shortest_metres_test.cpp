/*
 * Checks that file units are written as the shortest decimal metres that the store rule turns back
 * into the same units, on chosen values and in a sweep from -3 to 3 metres.
 */
#include "core/shortest_metres.h"
#include "core/store_rule.h"
#include "../support/metre.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace tarvel {
namespace {

using test::metre;

TEST(ShortestMetresTest, EachValueIsTheShortestDecimalTheStoreRuleReadsBackAsItsFileUnits)
{
    // A metre is 19685 file units, so 37.5 m is 738187.5 units and is stored as 738188.
    const std::pair<std::int32_t, const char*> written[] = {
        {0, "0"},
        {5 * metre, "5"},
        {738188, "37.5"},
        {-1, "-0.00005"},
        {metre - 1, "0.99995"},
        {787711, "40.0158"},
        {-metre, "-1"},
        {std::numeric_limits<std::int32_t>::min(), "-109092.3875"},
        {std::numeric_limits<std::int32_t>::min() + 1, "-109092.38745"},
        {std::numeric_limits<std::int32_t>::max(), "109092.38745"},
    };
    for (const auto& [fileUnits, text] : written)
        EXPECT_EQ(shortestMetres(fileUnits), text) << fileUnits;
}

TEST(ShortestMetresTest, NoShorterDecimalReadsBackAndTheWrittenOneAlwaysDoes)
{
    for (std::int32_t fileUnits = -3 * metre; fileUnits <= 3 * metre; fileUnits += 7) {
        const std::string text = shortestMetres(fileUnits);
        ASSERT_EQ(storedFileUnits(text), fileUnits) << text;
        const auto point = text.find('.');
        if (point == std::string::npos)
            continue;
        // The nearest decimal of one place less reads back as other file units.
        const int places = static_cast<int>(text.size() - point - 1) - 1;
        // For 19684 units, "0.99995" has five places; with four it becomes "0.9999", which is
        // 19683.03 units and reads back as 19683.
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*f", places, double(fileUnits) / metre);
        EXPECT_NE(storedFileUnits(shorter), fileUnits) << text << " against " << shorter;
    }
}

} // namespace
} // namespace tarvel

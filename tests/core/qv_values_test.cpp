#include "core/qv_values.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(QvValues, AMoveTakesTheMemoryAndACopyMakesItsOwn)
{
    QvValues values{1, 2, 3, 4};
    const auto* memory = values.data();
    QvValues moved(std::move(values));
    EXPECT_EQ(moved.data(), memory);
    EXPECT_TRUE(values.empty());

    const QvValues copy(moved);
    EXPECT_EQ(copy, moved);
    EXPECT_NE(copy.data(), moved.data());

    QvValues assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.data(), memory);
    EXPECT_EQ(assigned, (QvValues{1, 2, 3, 4}));
}

TEST(QvValues, ReadsIntoTheMemoryOfTheSpareWhereItHoldsEnough)
{
    const struct
    {
        std::size_t spare, words;
        bool reused;
    } cases[] = {{8, 8, true}, {8, 3, true}, {8, 9, false}, {0, 5, false}};
    for (const auto& [spareWords, words, reused] : cases) {
        QvValues spare(std::vector<std::int32_t>(spareWords, 7));
        const auto* memory = spare.memory().data();
        auto values = QvValues::readInto(std::move(spare), words);
        EXPECT_TRUE(values.empty()) << spareWords << " for " << words;
        EXPECT_GE(values.memory().size(), words) << spareWords << " for " << words;
        // Fresh memory may lie where the spare's lay, which was let go first.
        if (reused) {
            EXPECT_EQ(values.memory().data(), memory) << spareWords << " for " << words;
        }
        values.take(words / 2, words - words / 2);
        EXPECT_EQ(values.data(), values.memory().data() + words / 2);
        EXPECT_EQ(values.size(), words - words / 2);
    }
}

} // namespace
} // namespace tarvel

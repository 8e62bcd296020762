/*
 * Checks who owns the memory behind a QvValues and when it is used again. Its memory can be larger
 * than the values it shows: readInto supplies room while the object still counts as empty, the
 * caller fills that room, and take then selects the words that are the values. The tests compare
 * addresses to tell reuse from a new allocation.
 */
#include "core/qv_values.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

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
        // The address is noted before the move, as the spare gives up its memory in readInto.
        const auto* memory = spare.memory().data();
        auto values = QvValues::readInto(std::move(spare), words);
        EXPECT_TRUE(values.empty()) << spareWords << " for " << words;
        EXPECT_GE(values.memory().size(), words) << spareWords << " for " << words;
        // Fresh memory may lie where the spare's lay, which was let go first.
        if (reused) {
            EXPECT_EQ(values.memory().data(), memory) << spareWords << " for " << words;
        }
        // Selects the back half: for 3 words it skips 1 and shows 2.
        values.take(words / 2, words - words / 2);
        EXPECT_EQ(values.data(), values.memory().data() + words / 2);
        EXPECT_EQ(values.size(), words - words / 2);
    }
}

TEST(QvValues, GrowingTowardTheFrontKeepsTheLastWordsAtTheEnd)
{
    auto values = QvValues::readInto({}, 4);
    const auto small = values.memory();
    std::ranges::copy(std::vector<std::int32_t>{1, 2, 3, 4}, small.begin());
    values.growFront(10, 3);
    // The span is fetched again because growing from 4 words to 10 can move the memory, which
    // would leave the earlier span dangling.
    const auto grown = values.memory();
    ASSERT_GE(grown.size(), 10u);
    EXPECT_TRUE(std::ranges::equal(grown.last(3), std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_TRUE(values.empty());

    // Memory that holds as many already stays where it is.
    values.growFront(5, 3);
    EXPECT_EQ(values.memory().data(), grown.data());
}

} // namespace
} // namespace tarvel

#include "plot_data/curves_shown.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(CurvesShownTest, EveryCurveIsShownAndTheCurrentColumnStandsForTheChosenOne)
{
    const CurvesShown curves;
    for (int column = 0; column < valueColumnCount; ++column)
        EXPECT_TRUE(curves.isShown(column)) << column;
    EXPECT_EQ(curves.chosen(2), 2);
    EXPECT_EQ(curves.chosen(std::nullopt), std::nullopt);
}

TEST(CurvesShownTest, AChosenColumnIsShownAndHidingItChoosesNoneAgain)
{
    CurvesShown curves;
    curves.setShown(1, false);
    curves.setShown(3, false);
    EXPECT_FALSE(curves.isShown(1));
    EXPECT_TRUE(curves.isShown(2));

    // Chosen, a hidden curve comes back; the choice stands whatever column is current.
    curves.choose(1);
    EXPECT_TRUE(curves.isShown(1));
    EXPECT_EQ(curves.chosen(0), 1);
    EXPECT_EQ(curves.chosen(std::nullopt), 1);

    // Another hidden column leaves the choice; the chosen one hidden gives it back to the
    // current column.
    curves.setShown(2, false);
    EXPECT_EQ(curves.chosen(0), 1);
    curves.setShown(1, false);
    EXPECT_EQ(curves.chosen(0), 0);
    EXPECT_FALSE(curves.isShown(3));

    curves.choose(3);
    curves.choose(std::nullopt);
    EXPECT_EQ(curves.chosen(2), 2);
    EXPECT_TRUE(curves.isShown(3));
}

} // namespace
} // namespace tarvel

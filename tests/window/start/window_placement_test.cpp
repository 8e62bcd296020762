/*
 * Checks that a window's position is half the difference between screen and window size, in each
 * direction.
 */
#include "window/start/window_placement.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(WindowPlacement, CentresTheWindowOnTheScreen)
{
    EXPECT_EQ(centredPosition({900, 700}, {500, 300}), QPoint(200, 200));
    // (1280 - 567) / 2 is 356.5 and has to come out as 357.
    EXPECT_EQ(centredPosition({1280, 1024}, {567, 420}), QPoint(357, 302));
    // A window larger than the screen sticks out equally on both sides: (400 - 500) / 2 = -50.
    EXPECT_EQ(centredPosition({400, 300}, {500, 400}), QPoint(-50, -50));
}

} // namespace
} // namespace tarvel

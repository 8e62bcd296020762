/*
 * Checks, in twips, where a popup opens for a pointer position given relative to the grid.
 */
#include "block/popup_placement.h"

#include <gtest/gtest.h>

namespace tarvel {

// GoogleTest finds this by the argument's namespace, so it must stay outside the unnamed one.
void PrintTo(const TwipsPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

TEST(PopupPlacement, OpensAtThePointerAndMovesBackWhereItWouldStickOut)
{
    const TwipsRect grid{{135, 135}, {6450, 6015}};
    const TwipsSize popup{735, 495};
    // The grid's right edge is at 6585 and its bottom edge at 6150.
    const struct
    {
        const char* name;
        TwipsPoint pointer;
        TwipsPoint place;
    } cases[] = {
        {"inside", {300, 450}, {435, 585}},
        {"right edge on the grid's", {5715, 450}, {5850, 585}},
        {"right edge one past", {5716, 450}, {5116, 585}},
        {"bottom edge on the grid's", {300, 5520}, {435, 5655}},
        {"bottom edge one past", {300, 5521}, {435, 5161}},
        {"past both", {6000, 6000}, {5400, 5640}},
    };
    // Pointer x 5715 gives 135 + 5715 = 5850, and 5850 + 735 just reaches 6585. One more gives
    // 5851, which goes back by the popup's width to 5116.
    for (const auto& [name, pointer, place] : cases)
        EXPECT_EQ(popupPosition(pointer, grid, popup), place) << name;
}

} // namespace
} // namespace tarvel

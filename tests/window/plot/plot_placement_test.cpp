/*
 * Checks where plotPlacement puts the plot when it opens, as arithmetic on rectangles with no
 * window shown. Each test passes the screen, the window's frame, the wanted and least sizes of the
 * dock and the frame's margins, and compares the answer: docked with a height, or floating with a
 * frame. The window's position is part of the answer in both cases, since either may have to move
 * it. The first test goes through screens of different sizes; the other two start from a window
 * away from the centre.
 */
#include "window/plot/plot_placement.h"
#include "window/start/window_placement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tarvel {

// Gives a failed EXPECT_EQ a readable text. GoogleTest finds it by argument-dependent lookup,
// which does not look into the unnamed namespace below, so it has to stand outside that.
void PrintTo(const PlotPlacement& placement, std::ostream* out)
{
    const auto& at = placement.windowFrameAt;
    const auto& frame = placement.floatingFrame;
    *out << (placement.docked ? "docked " : "floating ") << placement.dockHeight << " window at "
         << at.x() << "," << at.y() << " plot " << frame.x() << "," << frame.y() << " "
         << frame.width() << "x" << frame.height();
}

namespace {

// The main window as the programs make it, 567 by 477 inside a frame of 4, 24, 4 and 4 pixels,
// and the plot's dock: 720 by 322 wanted, 320 by 182 at least. Screens of 1920 by 1080 and
// 1366 by 768 pixels with a panel of 40 below, at scales 1, 1.5 and 2.
const QMargins frame(4, 24, 4, 4);
const QSize windowFrame(567 + 8, 477 + 28);
// Sizes without a frame. Floating adds 8 to the width and 28 to the height, so the wanted plot
// takes 728 by 350 on the screen.
const QSize wanted(720, 322);
const QSize least(320, 182);

// Where the window stands after its start, as the programs centre it.
QRect centred(QRect screen)
{
    // The offset is negative where the window is larger than the screen: at a height of 485, (485
    // - 505) / 2 puts its top at -10.
    return {screen.topLeft() + centredPosition(screen.size(), windowFrame), windowFrame};
}

TEST(PlotPlacementTest, ThePlotOpensWithinTheScreenDockedWhereThereIsRoomElseFloating)
{
    struct Case
    {
        const char* what;
        QRect screen;
        PlotPlacement placement;
    };
    // Docking needs 182 pixels beyond the window's 505: a height of 693 leaves 188 and docks, 485
    // leaves none. Floating beside the window needs a width of 328 with the frame: 911 - 575
    // leaves 336, but 683 - 575 leaves only 108, so there the plot covers the window.
    const Case cases[] = {
        {"1920 by 1080 at scale 1: docked at the height wanted, the window moved up",
         {0, 0, 1920, 1040},
         {.docked = true, .dockHeight = 322, .windowFrameAt = {673, 213}, .floatingFrame = {}}},
        {"1366 by 768 at scale 1: docked at the height there is, the window at the top",
         {0, 0, 1366, 728},
         {.docked = true, .dockHeight = 223, .windowFrameAt = {396, 0}, .floatingFrame = {}}},
        {"1920 by 1080 at scale 1.5: docked at the height there is",
         {0, 0, 1280, 693},
         {.docked = true, .dockHeight = 188, .windowFrameAt = {353, 0}, .floatingFrame = {}}},
        {"1366 by 768 at scale 1.5: floating beside the window, which moves aside",
         {0, 0, 911, 485},
         {.docked = false,
          .dockHeight = 0,
          .windowFrameAt = {0, -10},
          .floatingFrame = {575, 0, 336, 350}}},
        {"1920 by 1080 at scale 2: floating beside the window, which moves aside",
         {0, 0, 960, 520},
         {.docked = false,
          .dockHeight = 0,
          .windowFrameAt = {0, 8},
          .floatingFrame = {575, 8, 385, 350}}},
        {"1366 by 768 at scale 2: floating over the window, at the screen's bottom",
         {0, 0, 683, 364},
         {.docked = false,
          .dockHeight = 0,
          .windowFrameAt = {54, -71},
          .floatingFrame = {0, 14, 683, 350}}},
        {"a second screen to the right, at scale 1",
         {1920, 0, 1366, 728},
         {.docked = true, .dockHeight = 223, .windowFrameAt = {2316, 0}, .floatingFrame = {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect window = centred(c.screen);
        const PlotPlacement placement = plotPlacement(c.screen, window, wanted, least, frame);
        EXPECT_EQ(placement, c.placement);
        if (placement.docked) {
            // The window grown by the plot stands within the screen.
            EXPECT_GE(placement.dockHeight, least.height());
            EXPECT_TRUE(c.screen.contains(
                QRect(placement.windowFrameAt, window.size() + QSize(0, placement.dockHeight))));
        } else {
            EXPECT_TRUE(c.screen.contains(placement.floatingFrame));
            // The least width counts the contents only; the 8 is the frame's left and right
            // margins.
            EXPECT_GE(placement.floatingFrame.width(), least.width() + 8);
        }
    }
}

TEST(PlotPlacementTest, AWindowPartlyOffTheScreenComesBackForThePlot)
{
    const QRect screen(0, 0, 1920, 1040);
    const PlotPlacement placement =
        plotPlacement(screen, QRect(QPoint(1700, 900), windowFrame), wanted, least, frame);
    EXPECT_TRUE(placement.docked);
    // That is 1345, 213: moved left and up just far enough for the window and the full 322 of the
    // dock to fit.
    EXPECT_EQ(placement.windowFrameAt,
              QPoint(1920 - windowFrame.width(), 1040 - windowFrame.height() - wanted.height()));
}

TEST(PlotPlacementTest, FloatingBesideAWindowAtTheRightEdgeTheLeftSideTakesThePlot)
{
    // Too low for the docked plot, with room on the left only.
    const QRect screen(0, 0, 1600, 560);
    // Its left edge at 1025 leaves more than the 728 the framed plot wants, so the window need not
    // move; below it, 560 - 505 leaves 55, under the least height of 182.
    const QRect window(QPoint(1600 - windowFrame.width(), 20), windowFrame);
    const PlotPlacement placement = plotPlacement(screen, window, wanted, least, frame);
    EXPECT_FALSE(placement.docked);
    EXPECT_EQ(placement.windowFrameAt, window.topLeft());
    EXPECT_EQ(placement.floatingFrame, QRect(window.left() - 728, 20, 728, 350));
}

} // namespace
} // namespace tarvel

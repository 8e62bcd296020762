/*
 * Decides between docking and floating by the screen height the main window leaves free, then
 * works out the frames by arithmetic alone, touching no window. Both ways push a span into the
 * screen with the same helper.
 */
#include "plot_placement.h"

#include <algorithm>

namespace tarvel {
namespace {

// From `at` as far as it must go for `length` to fit between `low` and `high` (not included);
// `low` where it cannot fit.
int within(int at, int length, int low, int high)
{
    // The lower bound is applied last and so wins. On a screen from 0 to 1000, a length of 300 at
    // 900 moves to 700, while a length of 1200 starts at 0 and runs over the far end.
    return std::max(low, std::min(at, high - length));
}

PlotPlacement docked(QRect screen, QRect windowFrame, int dockHeight)
{
    // Window and plot are placed as one height, so the move upwards makes room for both.
    const int height = windowFrame.height() + dockHeight;
    return {.docked = true,
            .dockHeight = dockHeight,
            .windowFrameAt = {within(windowFrame.left(), windowFrame.width(), screen.left(),
                                     screen.left() + screen.width()),
                              within(windowFrame.top(), height, screen.top(),
                                     screen.top() + screen.height())},
            .floatingFrame = {}};
}

PlotPlacement floating(QRect screen, QRect windowFrame, QSize wanted, QSize least, QMargins frame)
{
    // The wanted and least sizes are those of the inside; a floating window needs its frame on
    // top.
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize leastFrame = least + extra;
    const int height = std::min(wanted.height() + extra.height(), screen.height());
    const int top = within(windowFrame.top(), height, screen.top(), screen.top() + screen.height());
    const int besideRoom = screen.width() - windowFrame.width();
    if (besideRoom >= leastFrame.width()) {
        // Beside the main window, on the side with more room.
        const int width = std::min(wanted.width() + extra.width(), besideRoom);
        // Window and plot count as one span: on a screen 1000 wide, a window of 600 at 300 with a
        // plot of 350 moves to 50, and the plot stands at 650.
        const int windowLeft = within(windowFrame.left(), windowFrame.width() + width,
                                      screen.left(), screen.left() + screen.width());
        const int rightRoom =
            screen.left() + screen.width() - (windowFrame.left() + windowFrame.width());
        const int leftRoom = windowFrame.left() - screen.left();
        // The left side is taken only if the plot fits there with the window unmoved.
        if (leftRoom > rightRoom && leftRoom >= width)
            return {.docked = false,
                    .windowFrameAt = windowFrame.topLeft(),
                    .floatingFrame = QRect(windowFrame.left() - width, top, width, height)};
        return {.docked = false,
                .windowFrameAt = {windowLeft, windowFrame.top()},
                .floatingFrame = QRect(windowLeft + windowFrame.width(), top, width, height)};
    }
    // Over the lower part of the main window, at the bottom of the screen.
    const int width = std::min(wanted.width() + extra.width(), screen.width());
    return {.docked = false,
            .windowFrameAt = windowFrame.topLeft(),
            .floatingFrame = QRect(screen.left() + (screen.width() - width) / 2,
                                   screen.top() + screen.height() - height, width, height)};
}

} // namespace

PlotPlacement plotPlacement(QRect screen, QRect windowFrame, QSize wanted, QSize least,
                            QMargins frame)
{
    const int room = screen.height() - windowFrame.height();
    if (room >= least.height())
        return docked(screen, windowFrame, std::min(wanted.height(), room));
    return floating(screen, windowFrame, wanted, least, frame);
}

} // namespace tarvel

#pragma once

// Where the QV Plot opens, within the screen whatever its size and scale (all in the screen's
// logical pixels). Docked below the client area, the window grows by the plot's height, and
// moves up as far as it must to keep its bottom on the screen; where the screen is too low for
// that, the plot has what height there is. Where even its least height finds no room, it floats
// as a window of its own: beside the main window where the screen is wide enough for both, the
// main window moving aside as far as it must, else over the main window's lower part.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvel {

struct PlotPlacement
{
    bool docked = true;
    // Docked: how much taller the window grows, and where its frame then stands.
    int dockHeight = 0;
    QPoint windowFrameAt;
    // Floating: the plot window's frame.
    QRect floatingFrame;

    bool operator==(const PlotPlacement&) const = default;
};

// `screen` is the part of the screen windows may take, `windowFrame` the main window's frame;
// `wanted` and `least` are the plot's sizes docked, and `frame` what a window's frame adds round
// its inside.
PlotPlacement plotPlacement(QRect screen, QRect windowFrame, QSize wanted, QSize least,
                            QMargins frame);

} // namespace tarvel

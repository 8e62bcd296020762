/*
 * Chooses one of two fixed sets of four colours by asking darkCells() at each call, and keeps
 * nothing between calls.
 */
#include "plot_colours.h"

#include "window/grid_view/cell_colours.h"

namespace tarvel {

std::array<QColor, valuesPerRecord> plotColumnColours()
{
    if (darkCells())
        return {QColor(255, 110, 150), QColor(240, 160, 60), QColor(90, 210, 120),
                QColor(200, 150, 255)};
    return {QColor(190, 0, 60), QColor(170, 85, 0), QColor(0, 120, 60), QColor(110, 40, 170)};
}

} // namespace tarvel

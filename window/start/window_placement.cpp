/*
 * Centres a window on a screen, rounding only the final result: heights 1080 and 601 give 239.5,
 * so top 240.
 */
#include "window_placement.h"

#include <cmath>

namespace tarvel {

QPoint centredPosition(QSize screen, QSize window)
{
    const float top = screen.height() / 2.0f - window.height() / 2.0f;
    const float left = screen.width() / 2.0f - window.width() / 2.0f;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

} // namespace tarvel

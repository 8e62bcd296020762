#pragma once

// Where a window of the given outer size goes to stand in the middle of the screen.

#include <QPoint>
#include <QSize>

namespace tarvel {

QPoint centredPosition(QSize screen, QSize window);

} // namespace tarvel

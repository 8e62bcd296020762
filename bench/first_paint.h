#pragma once

// For the start-up figure: ends the program as soon as a window has painted itself for the
// first time, so that timing the whole process measures exec to first paint.

class QWidget;

namespace tarvel::bench {

void quitAfterFirstPaint(QWidget& window);

} // namespace tarvel::bench

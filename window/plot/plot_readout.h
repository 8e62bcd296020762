#pragma once

// The readout of the value nearest the pointer: a ring round its point, and its text in a box
// beside it, above and to the right where the plot has room, else on the other side.

#include <QPointF>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace tarvel {

// `plot` is the whole plot, `area` the part inside its axes.
void paintReadout(QPainter& painter, const QFont& font, QPointF point, const QString& text,
                  const QRectF& plot, const QRectF& area);

} // namespace tarvel

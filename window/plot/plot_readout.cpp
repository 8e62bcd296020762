/*
 * Draws the ring and the box in the application's palette, choosing the box's corner one axis at a
 * time, and leaves the painter as it was.
 */
#include "plot_readout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace tarvel {

void paintReadout(QPainter& painter, const QFont& font, QPointF point, const QString& text,
                  const QRectF& plot, const QRectF& area)
{
    const QPalette palette = QGuiApplication::palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Text), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(point, 6.5, 6.5);

    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 12, metrics.height() + 6);
    // The 10 pixels keep the box clear of the ring, whose radius is 6.5.
    QPointF corner(point.x() + 10, point.y() - 10 - size.height());
    if (corner.x() + size.width() > plot.right() - 2)
        corner.setX(point.x() - 10 - size.width());
    // The top limit is the area inside the axes, not the whole plot, so the box stays off the
    // strip above it.
    if (corner.y() < area.top())
        corner.setY(point.y() + 10);
    // This comes last and wins: a text too wide for the left side starts at the plot's edge.
    corner.setX(std::max(corner.x(), plot.left() + 2));
    const QRectF box(corner, size);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ToolTipText));
    painter.setBrush(palette.color(QPalette::ToolTipBase));
    painter.drawRoundedRect(box, 3, 3);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace tarvel

// The painting of the QV Plot: its axes, the curves of the values and of a reference, the marks
// of values not yet written, the current record and the selection, the legend and the readout.

#include "core/file_units.h"
#include "plot_colours.h"
#include "plot_data/axis_ticks.h"
#include "plot_data/marks_shown.h"
#include "plot_data/reference_differences.h"
#include "plot_data/track_distance.h"
#include "plot_legend.h"
#include "plot_mapping.h"
#include "plot_readout.h"
#include "qv_plot.h"
#include "window/grid_view/qv_document_model.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvel {
namespace {

constexpr double markRadius = unwrittenMarkRadius;
// The length of a dash of a reference's curve, and of the gap after it, in pixels.
constexpr int referenceDash = 4;

QString tickLabel(double tick, const AxisTicks& ticks)
{
    return QString::number(labelledValue(tick, ticks.step), 'f', ticks.decimals);
}

// The mark of a value not yet written, in its curve's colour, for a screen of `pixelRatio`:
// hollow, so that it stands out on the curve it marks.
QPixmap unwrittenRing(const QColor& colour, double pixelRatio)
{
    const double side = 2 * markRadius + 4;
    QPixmap ring(QSize(int(std::ceil(side * pixelRatio)), int(std::ceil(side * pixelRatio))));
    ring.setDevicePixelRatio(pixelRatio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(QGuiApplication::palette().color(QPalette::Base));
    painter.drawEllipse(QPointF(side / 2, side / 2), markRadius, markRadius);
    return ring;
}

} // namespace

void QvPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QGuiApplication::palette().color(QPalette::Base));
    const auto map = mapping();
    paintAxes(painter, map);
    painter.save();
    painter.setClipRect(
        map.area.adjusted(-markRadius - 1, -markRadius - 1, markRadius + 1, markRadius + 1));
    paintCurrentAndSelected(painter, map);
    paintReference(painter, map);
    paintColumns(painter, map);
    paintUnwritten(painter, map);
    painter.restore();
    paintLegend(painter, font(), map.area.left(), m_curves, m_curves.chosen(m_currentColumn));
    if (m_hovered)
        paintReadout(painter, font(),
                     QPointF(map.x(m_hovered->record), map.y(valueShown(*m_hovered))),
                     readoutOf(*m_hovered), rect(), map.area);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void QvPlot::paintAxes(QPainter& painter, const Mapping& map) const
{
    const QColor text = QGuiApplication::palette().color(QPalette::Text);
    // The grid lines: the text's colour faint over the ground, mixed here rather than blended
    // at every pixel.
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    const auto mixed = [&](int textPart, int basePart) {
        return (textPart * 40 + basePart * (255 - 40)) / 255;
    };
    const QColor gridLine(mixed(text.red(), base.red()), mixed(text.green(), base.green()),
                          mixed(text.blue(), base.blue()));
    const QFontMetricsF metrics(font());
    painter.setPen(text);
    QList<QLineF> gridLines;

    // Metres up the left.
    const double bottom = map.low / fileUnitsPerMetre;
    const double top = map.high / fileUnitsPerMetre;
    const auto metreTicks = axisTicks(bottom, top, std::max(2, int(map.area.height() / 40)));
    for (const double metres : metreTicks.at) {
        const double y = map.y(metres * fileUnitsPerMetre);
        gridLines.append(QLineF(map.area.left(), y, map.area.right(), y));
        const QRectF label(0, y - metrics.height() / 2, map.area.left() - 6, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                         tickLabel(metres, metreTicks) + QStringLiteral(" m"));
    }

    // The distance along the track, exactly, along the bottom; record numbers where every
    // record starts at 0.
    const double metres = metresPerRecord(m_model.document().trackLength(), recordCount());
    const double perRecord = metres != 0 ? metres : 1;
    const double from = map.record(map.area.left()) * perRecord;
    const double to = map.record(map.area.right()) * perRecord;
    const auto startTicks =
        axisTicks(std::min(from, to), std::max(from, to), std::max(2, int(map.area.width() / 90)));
    for (const double distance : startTicks.at) {
        const double x = map.x(distance / perRecord);
        gridLines.append(QLineF(x, map.area.top(), x, map.area.bottom()));
        const double shown = metres != 0 ? distance : distance + 1;
        painter.drawText(QRectF(x - 60, map.area.bottom() + 3, 120, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, tickLabel(shown, startTicks));
    }
    painter.drawText(QRectF(map.area.left(), map.area.bottom() + 3 + metrics.height(),
                            map.area.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop,
                     metres != 0 ? QStringLiteral("Distance along the track (m)")
                                 : QStringLiteral("Record"));
    // Opaque and in one call: a translucent line hands its pixels to other threads to blend,
    // and waits for them, at each call.
    painter.setPen(QPen(gridLine, 0));
    painter.drawLines(gridLines);
    // The frame over the lines that meet it.
    painter.setPen(text);
    painter.drawRect(map.area);
}

void QvPlot::paintCurrentAndSelected(QPainter& painter, const Mapping& map) const
{
    QColor shade = QGuiApplication::palette().color(QPalette::Highlight);
    shade.setAlpha(70);
    const auto shadeRecords = [&](int first, int last) {
        const double left = std::max(map.x(first - 0.5), map.area.left());
        const double right = std::min(map.x(last + 0.5), map.area.right());
        if (right > left)
            painter.fillRect(
                QRectF(left, map.area.top(), std::max(right - left, 1.0), map.area.height()),
                shade);
    };
    if (m_choosing)
        shadeRecords(std::min(m_choosing->first, m_choosing->second),
                     std::max(m_choosing->first, m_choosing->second));
    else if (!m_selection.isEmpty())
        shadeRecords(m_selection.firstRecord, m_selection.lastRecord);

    if (!m_currentRecord)
        return;
    const double x = map.x(*m_currentRecord);
    QPen line(QGuiApplication::palette().color(QPalette::Text), 1, Qt::DashLine);
    painter.setPen(line);
    painter.drawLine(QPointF(x, map.area.top()), QPointF(x, map.area.bottom()));
}

void QvPlot::paintReference(QPainter& painter, const Mapping& map) const
{
    if (!m_reference)
        return;
    const auto colours = plotColumnColours();
    const auto values = m_reference->values();
    const int pixels = static_cast<int>(std::ceil(map.area.width()));
    painter.save();
    for (const int k : drawingOrder()) {
        const QColor colour = colours[static_cast<std::size_t>(k)];
        if (map.perPixel >= 1) {
            // More records than pixel columns: the bars of the values' curves, every other
            // stretch of them left out, which costs less than a dashed pen over as many points.
            const auto& envelopes =
                m_referenceCurves.envelopesOf(values, {map.first, map.perPixel}, pixels);
            painter.setPen(QPen(colour, 0));
            painter.drawLines(envelopeBars(envelopes, k, map, pixels, referenceDash));
        } else {
            const int first = std::max(map.firstVisible() - 1, 0);
            const int end = std::min(map.endVisible() + 1, m_referenceCurves.recordCount());
            QPolygonF line;
            for (int record = first; record < end; ++record)
                line << QPointF(map.x(record),
                                map.y(values[static_cast<std::size_t>(record) * valuesPerRecord +
                                             static_cast<std::size_t>(k)]));
            painter.setPen(QPen(colour, 1, Qt::DashLine));
            painter.drawPolyline(line);
        }
    }
    painter.restore();
}

// A bar from the least to the greatest value of each pixel column of value `k`, reaching to the
// bar before it where the two do not meet, so that the line stays whole and no pixel is drawn
// twice; with `dash`, every other stretch of that many pixel columns is left out.
QList<QLine> QvPlot::envelopeBars(const std::vector<Envelope>& envelopes, int k, const Mapping& map,
                                  int pixels, int dash)
{
    QList<QLine> bars;
    bars.reserve(pixels);
    std::optional<ValueSpan> before;
    for (int pixel = 0; pixel < pixels; ++pixel) {
        const auto& span = envelopes[static_cast<std::size_t>(pixel)][k];
        if (span.isEmpty())
            continue;
        ValueSpan bar = span;
        if (before) {
            bar.least = std::min(bar.least, before->greatest);
            bar.greatest = std::max(bar.greatest, before->least);
        }
        before = span;
        if (dash > 0 && pixel / dash % 2 != 0)
            continue;
        const int x = static_cast<int>(map.area.left()) + pixel;
        bars.append(QLine(x, static_cast<int>(std::lround(map.y(bar.greatest))), x,
                          static_cast<int>(std::lround(map.y(bar.least)))));
    }
    return bars;
}

void QvPlot::paintColumns(QPainter& painter, const Mapping& map) const
{
    const auto colours = plotColumnColours();
    const auto order = drawingOrder();
    const int pixels = static_cast<int>(std::ceil(map.area.width()));
    if (map.perPixel >= 1) {
        // More records than pixel columns: a bar a pixel column.
        const auto& envelopes = m_values.envelopesOf({map.first, map.perPixel}, pixels);
        for (const int k : order) {
            painter.setPen(QPen(colours[static_cast<std::size_t>(k)], 0));
            painter.drawLines(envelopeBars(envelopes, k, map, pixels));
        }
    } else {
        // Each record its own point, joined by straight lines.
        const int first = std::max(map.firstVisible() - 1, 0);
        const int end = std::min(map.endVisible() + 1, recordCount());
        painter.setRenderHint(QPainter::Antialiasing);
        for (const int k : order) {
            QPolygonF line;
            for (int record = first; record < end; ++record)
                line << QPointF(map.x(record), map.y(m_values.value(record, k)));
            const QColor colour = colours[static_cast<std::size_t>(k)];
            painter.setPen(QPen(colour, 1.5));
            painter.drawPolyline(line);
            if (1 / map.perPixel >= 8) {
                painter.setBrush(colour);
                for (const auto& point : line)
                    painter.drawEllipse(point, 2, 2);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
    if (m_currentRecord && m_currentColumn && m_curves.isShown(*m_currentColumn)) {
        const int record = *m_currentRecord;
        const int k = placeOfValueColumn(*m_currentColumn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QGuiApplication::palette().color(QPalette::Text), 1.5));
        painter.setBrush(colours[static_cast<std::size_t>(k)]);
        painter.drawEllipse(QPointF(map.x(record), map.y(m_values.value(record, k))), 4.5, 4.5);
        painter.setBrush(Qt::NoBrush);
    }
}

void QvPlot::paintUnwritten(QPainter& painter, const Mapping& map) const
{
    // Every mark of a curve is the same ring: drawn once, then copied, since a ring drawn anew
    // at each of thousands of places costs a stroke each.
    const auto colours = plotColumnColours();
    const PixelColumns columns{map.first, map.perPixel};
    const int end = std::min(map.endVisible(), recordCount());
    for (const int k : drawingOrder()) {
        const QPixmap ring =
            unwrittenRing(colours[static_cast<std::size_t>(k)], devicePixelRatioF());
        const QPointF centre(ring.width() / ring.devicePixelRatio() / 2,
                             ring.height() / ring.devicePixelRatio() / 2);
        for (const int record : marksShown(m_values.unwritten(k), columns, map.firstVisible(), end))
            painter.drawPixmap(QPointF(map.x(record), map.y(m_values.value(record, k))) - centre,
                               ring);
    }
}

} // namespace tarvel

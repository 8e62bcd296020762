/*
 * Lays out and paints the legend from one geometry function, which serves the painting and can
 * serve hit tests too. A rectangle depends on the font, the left edge and the column, so a caller
 * that passes the same font and left edge as the painting gets the places that were painted. The
 * painter's state is saved and put back.
 */
#include "plot_legend.h"

#include "plot_colours.h"
#include "window/std_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace tarvel {
namespace {

constexpr double boxSide = 11;
// Between the box and the name, and between entries.
constexpr double nameGap = 6;
constexpr double entryGap = 16;

} // namespace

QRectF legendEntry(const QFont& font, double left, int column)
{
    const QFontMetricsF metrics(font);
    QFont bold = font;
    bold.setBold(true);
    // Room for each name in bold, which the chosen column's takes, so that nothing moves as the
    // choice changes.
    const QFontMetricsF boldMetrics(bold);
    // Names differ in width, so an entry's place is summed over those before it. With bold names
    // 50 and 40 wide, column 2 starts at left + (11 + 6 + 50 + 16) + (11 + 6 + 40 + 16) = left +
    // 156.
    double x = left;
    for (int before = 0; before < column; ++before)
        x += boxSide + nameGap + boldMetrics.horizontalAdvance(fromStd(valueColumnName(before))) +
             entryGap;
    const double height = metrics.height() + 4;
    // The rectangle reaches 2 pixels beyond box and name on either side, which paintLegend adds
    // back to find the box. Its centre lies at 0.9 of the text height.
    return {x - 2, metrics.height() * 0.9 - height / 2,
            boxSide + nameGap + boldMetrics.horizontalAdvance(fromStd(valueColumnName(column))) + 4,
            height};
}

void paintLegend(QPainter& painter, const QFont& font, double left, const CurvesShown& curves,
                 std::optional<int> onTop)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor text = palette.color(QPalette::Text);
    const QFontMetricsF metrics(font);
    const auto colours = plotColumnColours();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int column = 0; column < valueColumnCount; ++column) {
        const QRectF entry = legendEntry(font, left, column);
        const double y = entry.center().y();
        // The colours are indexed by the column's place, not by its number in the grid's order.
        const QColor colour = colours[static_cast<std::size_t>(placeOfValueColumn(column))];
        // A check box in the curve's colour: filled, with a tick, while the curve is shown.
        const QRectF box(entry.left() + 2, y - boxSide / 2, boxSide, boxSide);
        const bool shown = curves.isShown(column);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(shown ? QBrush(colour) : QBrush(Qt::NoBrush));
        painter.drawRect(box);
        if (shown) {
            painter.setPen(QPen(palette.color(QPalette::Base), 1.8));
            painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(2.5, 5.5),
                                           box.topLeft() + QPointF(4.5, 8),
                                           box.topLeft() + QPointF(8.5, 3)});
        }
        QFont name = font;
        // An empty onTop equals no column, so no name is then bold or underlined.
        name.setBold(column == onTop);
        name.setUnderline(column == onTop);
        painter.setFont(name);
        painter.setPen(shown ? text : palette.color(QPalette::PlaceholderText));
        painter.drawText(QPointF(box.right() + nameGap, y + metrics.ascent() / 2 - 1),
                         fromStd(valueColumnName(column)));
    }
    // The loop leaves the last name's font set, which may be bold and underlined.
    painter.setFont(font);
    // The key of the marks, which take their curve's colour.
    const double x = legendEntry(font, left, valueColumnCount - 1).right() + entryGap;
    const double y = legendEntry(font, left, 0).center().y();
    painter.setPen(QPen(text, 2));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawEllipse(QPointF(x + unwrittenMarkRadius, y), unwrittenMarkRadius,
                        unwrittenMarkRadius);
    painter.setPen(text);
    painter.drawText(QPointF(x + 2 * unwrittenMarkRadius + nameGap, y + metrics.ascent() / 2 - 1),
                     QStringLiteral("Not yet written"));
    painter.restore();
}

} // namespace tarvel

#pragma once

// The QV Plot's legend along its top: one entry a value column, in the grid's order, each a check
// box in the curve's colour, filled while the curve is shown, and the column's name, in bold and
// underlined for the column drawn on top, which a drawing writes; then the key of the marks of
// values not yet written. Its entries keep their places whatever is shown or chosen.

#include "plot_data/curves_shown.h"

#include <QFont>
#include <QRectF>
#include <optional>

class QPainter;

namespace tarvel {

// The radius of the ring that marks a value not yet written, in the plot and in its key.
inline constexpr double unwrittenMarkRadius = 3.5;

// Where the entry of a value column stands in a legend in `font` that starts at `left`.
QRectF legendEntry(const QFont& font, double left, int column);

// `onTop` is the column drawn on top, if any.
void paintLegend(QPainter& painter, const QFont& font, double left, const CurvesShown& curves,
                 std::optional<int> onTop);

} // namespace tarvel

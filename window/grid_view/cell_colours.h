#pragma once

// The colours by which value cells stand out, for the light or dark palette the application has:
// texts that are no plain numbers, values not yet written, and values that differ from the
// reference shown. Each keeps a contrast of at least 4.5 with what it is drawn on, and none looks
// like another: red text for the first, a blue bar on a pale blue ground for the second, an amber
// corner for the third.

#include <QColor>

namespace tarvel {

// Whether the cells are drawn light on dark.
bool darkCells();

// The text of a cell that is no plain number.
QColor standOutColour();
// The bar at the left edge of a value cell not yet written, and the plot's marks of such values.
QColor unwrittenMarkColour();
// The ground of a value cell not yet written: near the cells' own, so that every text on it stays
// readable.
QColor unwrittenBackground();
// The corner of a value cell that differs from the reference shown.
QColor referenceMarkColour();

} // namespace tarvel

#pragma once

// The colours by which value cells stand out, for the light or dark palette the application has:
// texts that are no plain numbers, and values not yet written. Each keeps a contrast of at least
// 4.5 with what it is drawn on, and the two never look alike: red text for the one, a blue bar on
// a pale blue ground for the other.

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

} // namespace tarvel

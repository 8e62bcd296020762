#pragma once

// The colours of the plot's four value columns, for the light or dark palette the application
// has: each keeps a contrast of at least 4.5 with the plot's ground, and they differ in hue from
// one another and from the mark of values not yet written.

#include "core/qv_record.h"

#include <QColor>
#include <array>

namespace tarvel {

// In file order: Forward1, Forward2, Back1, Back2.
std::array<QColor, valuesPerRecord> plotColumnColours();

} // namespace tarvel

#pragma once

// The one way a command shapes value cells: the values the cells stand for, as a write-back
// would store them, shaped by a function of edit/shaping.h; the cells that change take their exact
// values in file units as one step of undo named after the shaping and its cells ("Add of 8
// Cells"), told in the status bar; a refusal, or a shaping that changes nothing, is told and
// changes nothing.

#include "edit/shaping.h"
#include "window/window_parts.h"

#include <QString>
#include <functional>
#include <span>

namespace tarvel {

using CellShaping = std::function<Shaped(std::span<const std::int32_t>, const ValueCellRange&)>;

void shapeCells(const WindowParts& parts, const ValueCellRange& cells, const QString& kind,
                const CellShaping& shaping);
// What a shaping of `kind` gave, taken as shapeCells takes it, for a command that reckons the
// values it shapes its own way.
void applyShaped(const WindowParts& parts, const QString& kind, Shaped shaped);

} // namespace tarvel

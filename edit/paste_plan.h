#pragma once

// The paste plan: from clipboard text, the current cell and the grid's size, either a refusal or
// the cell texts to write, in order, and the cell that is current once they are written. It
// needs no grid: the window applies it, or shows its refusal before any cell changes.

#include "core/outcome.h"
#include "grid_cell.h"

#include <string_view>
#include <vector>

namespace tarvel {

// Rows include the header row.
struct GridSize
{
    int rows = 0;
    int columns = 0;
};

struct PastePlan
{
    std::vector<CellText> writes; // a later write to the same cell wins
    GridCell current;
};

// "Data would be truncated": the block reaches past the grid's last column or row.
Failure pasteWouldTruncate();

// Block text pastes by its own rules. Text without a CR, as spreadsheets on Linux and macOS
// give it, or a value copied from a text editor, pastes as if every LF were a CR LF and a last
// line without an end had one. Empty text writes nothing and leaves the current cell alone.
Outcome<PastePlan> planPaste(std::string_view text, GridCell current, GridSize grid);

} // namespace tarvel

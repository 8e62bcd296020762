#pragma once

// The paste read directly from the block text rules, for the fuzz target to hold the paste plan
// against: a first pass counts rows and cells, the fit test, then a second pass walks the text
// one character at a time, writing the gathered text at each TAB and line end and moving the
// current cell as the grid would.

#include "edit/paste_plan.h"

#include <string_view>
#include <vector>

namespace tarvel::reference {

struct Paste
{
    bool refused = false;
    std::vector<CellText> writes; // in the order they are made
    GridCell current;
};

// Text with a CR is block text: each CR ends a row and the character after it is skipped.
// Text without one has rows ended by LF, and a last row without an end ends there. A TAB that
// would make a column past the grid's last the current one refuses the paste, as the fit test
// does.
Paste paste(std::string_view text, GridCell current, GridSize grid);

} // namespace tarvel::reference

#pragma once

// How the track file commands read the grid: the UTF-8 text of the cell at a row and column.
// Row 0 is the header row; record r is shown in row r + 1.

#include <functional>
#include <string_view>

namespace tarvel {

using GridCellText = std::function<std::string_view(int row, int column)>;

} // namespace tarvel

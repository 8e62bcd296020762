#pragma once

// Block text, the clipboard form of a rectangle of cells: one line per row, top to bottom; a
// row's cell texts left to right, each followed by TAB but the last, which is followed by CR LF.

#include <functional>
#include <string>
#include <string_view>

namespace tarvel {

// The text of a block's cell, by row and column counted from its top-left cell.
using BlockCellText = std::function<std::string(int row, int column)>;

// Cell texts go in exactly as they are: no quoting, no escaping, no trimming. A block without
// rows or columns gives the empty text.
std::string blockText(int rows, int columns, const BlockCellText& cellText);

// Whether a clipboard text holds more than one cell's text: a TAB or a line end in it.
bool holdsBlock(std::string_view text);

} // namespace tarvel

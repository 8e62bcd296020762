#pragma once

// A rectangle of grid cells, both corners included. A start after its end holds no cell.

namespace tarvel {

struct CellRange
{
    int startRow = 1;
    int endRow = 0;
    int startColumn = 2;
    int endColumn = 1;

    bool isEmpty() const { return startRow > endRow || startColumn > endColumn; }
    bool operator==(const CellRange&) const = default;
};

} // namespace tarvel

#pragma once

// A cell of the grid by row and column, both from 0, as the paste plan and the grid's model place
// block text: the grid's header row and fixed columns are cells too, for a paste may start there.
// The grid's model (window/grid_view) tells which of them show values.

#include <string>

namespace tarvel {

struct GridCell
{
    int row = 0;
    int column = 0;

    bool operator==(const GridCell&) const = default;
    // Row by row, left to right within a row.
    bool operator<(const GridCell& other) const
    {
        return row != other.row ? row < other.row : column < other.column;
    }
};

// A cell and the text it is given.
struct CellText
{
    GridCell cell;
    std::string text;

    bool operator==(const CellText&) const = default;
};

} // namespace tarvel

#pragma once

// A cell of the grid by row and column, both from 0: row 0 is the header row, record r is shown
// in row r + 1; columns 0 and 1 hold the record number and start, 2 to 5 the values.

#include "qv_record.h"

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

// A cell of a record's row that shows one of its values, Forward1 to Back2.
constexpr bool isValueCell(GridCell cell)
{
    return cell.row > 0 && cell.column >= firstValueColumn && cell.column < gridColumnCount;
}

// A cell and the text it is given.
struct CellText
{
    GridCell cell;
    std::string text;

    bool operator==(const CellText&) const = default;
};

} // namespace tarvel

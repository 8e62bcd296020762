#pragma once

// A rectangle of grid cells, both corners included. A start after its end holds no cell.

#include "qv_record.h"

namespace tarvel {

struct CellRange
{
    int startRow = 1;
    int endRow = 0;
    int startColumn = firstValueColumn;
    int endColumn = firstValueColumn - 1;

    bool isEmpty() const { return startRow > endRow || startColumn > endColumn; }
    bool operator==(const CellRange&) const = default;
};

} // namespace tarvel

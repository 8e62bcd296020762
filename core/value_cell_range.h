#pragma once

// A rectangle of value cells: records `firstRecord` to `lastRecord` of value columns
// `firstColumn` to `lastColumn`, both ends included. A first after its last holds no cell.

namespace tarvel {

struct ValueCellRange
{
    int firstRecord = 0;
    int lastRecord = -1;
    int firstColumn = 0;
    int lastColumn = -1;

    bool isEmpty() const { return firstRecord > lastRecord || firstColumn > lastColumn; }
    bool contains(int record, int column) const
    {
        return record >= firstRecord && record <= lastRecord && column >= firstColumn &&
               column <= lastColumn;
    }
    bool operator==(const ValueCellRange&) const = default;
};

} // namespace tarvel

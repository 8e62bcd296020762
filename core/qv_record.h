#pragma once

// A QV record holds four values in the file order Forward1, Forward2, Back1, Back2. They are
// named by value column, in the order Forward1, Back1, Forward2, Back2, and a value cell by its
// record, from 0, and its value column; the block holds the values record by record.

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvel {

inline constexpr int valuesPerRecord = 4;
inline constexpr int valueColumnCount = valuesPerRecord;

inline constexpr std::array<std::string_view, valueColumnCount> valueColumnNames{
    "Forward1", "Back1", "Forward2", "Back2"};

// The value column of each place in a record, in file order; the same order swaps the two back.
inline constexpr std::array<int, valuesPerRecord> valueColumnOfPlace{0, 2, 1, 3};

// Where the value of a value column stands in its record, in file order.
constexpr int placeOfValueColumn(int column)
{
    return valueColumnOfPlace[static_cast<std::size_t>(column)];
}

constexpr std::string_view valueColumnName(int column)
{
    return valueColumnNames[static_cast<std::size_t>(column)];
}

// The number a record goes by where the user sees it: records count from 1 there.
constexpr int recordNumber(int record)
{
    return record + 1;
}

struct ValueCell
{
    int record = 0;
    int column = 0;

    bool operator==(const ValueCell&) const = default;
    // Record by record, value column by value column within a record.
    bool operator<(const ValueCell& other) const
    {
        return record != other.record ? record < other.record : column < other.column;
    }
};

// Where a value cell's value stands in the block's values.
constexpr std::size_t valuePosition(ValueCell cell)
{
    return static_cast<std::size_t>(cell.record) * valuesPerRecord +
           static_cast<std::size_t>(placeOfValueColumn(cell.column));
}

// The value cell whose value stands at `position` in the block's values.
constexpr ValueCell valueCellAt(std::size_t position)
{
    return {static_cast<int>(position / valuesPerRecord),
            valueColumnOfPlace[position % valuesPerRecord]};
}

// The places in a record, in file order, of the values of value columns `firstColumn` to
// `lastColumn`, ascending: the order in which a rectangle of those columns holds each record's
// values.
struct ValuePlaces
{
    std::array<int, valuesPerRecord> places{};
    int count = 0;

    // Where the value of `column`, one of them, stands among them.
    constexpr int slotOf(int column) const
    {
        const int place = placeOfValueColumn(column);
        int slot = 0;
        while (places[static_cast<std::size_t>(slot)] != place)
            ++slot;
        return slot;
    }
};

constexpr ValuePlaces valuePlacesOfColumns(int firstColumn, int lastColumn)
{
    ValuePlaces result;
    for (int k = 0; k < valuesPerRecord; ++k) {
        const int column = valueColumnOfPlace[static_cast<std::size_t>(k)];
        if (column >= firstColumn && column <= lastColumn)
            result.places[static_cast<std::size_t>(result.count++)] = k;
    }
    return result;
}

} // namespace tarvel

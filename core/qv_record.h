#pragma once

// A QV record holds four values in the file order Forward1, Forward2, Back1, Back2; the grid
// shows them in the order Forward1, Back1, Forward2, Back2, right of the record number and start.

#include <array>
#include <optional>
#include <string_view>

namespace tarvel {

inline constexpr int valuesPerRecord = 4;
inline constexpr int gridColumnCount = 6;
// Columns 0 and 1 hold the record number and start; the value columns follow.
inline constexpr int firstValueColumn = 2;

inline constexpr std::array<std::string_view, gridColumnCount> gridColumnHeaders{
    "Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"};

// The grid column of each value of a record, in file order.
inline constexpr std::array<int, valuesPerRecord> gridColumnOfValue{2, 4, 3, 5};

// Where the value that a grid column shows stands in its record, in file order; nothing for the
// record number and start.
constexpr std::optional<int> valueIndexOfColumn(int column)
{
    // Looked up, not searched: shaping asks it for every cell of a million records.
    constexpr auto indexOfValueColumn = [] {
        std::array<int, valuesPerRecord> index{};
        for (int k = 0; k < valuesPerRecord; ++k)
            index[static_cast<std::size_t>(gridColumnOfValue[static_cast<std::size_t>(k)] -
                                           firstValueColumn)] = k;
        return index;
    }();
    if (column < firstValueColumn || column >= firstValueColumn + valuesPerRecord)
        return std::nullopt;
    return indexOfValueColumn[static_cast<std::size_t>(column - firstValueColumn)];
}

// The places in a record, in file order, of the values that grid columns `firstColumn` to
// `lastColumn` show, ascending: the order in which a rectangle of those columns holds each
// record's values.
struct ValuePlaces
{
    std::array<int, valuesPerRecord> places{};
    int count = 0;

    // Where the value that `column`, one of them, shows stands among them.
    constexpr int slotOf(int column) const
    {
        const int place = *valueIndexOfColumn(column);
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
        const int column = gridColumnOfValue[static_cast<std::size_t>(k)];
        if (column >= firstColumn && column <= lastColumn)
            result.places[static_cast<std::size_t>(result.count++)] = k;
    }
    return result;
}

} // namespace tarvel

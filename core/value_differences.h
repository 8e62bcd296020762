#pragma once

// The one comparison of two runs of QV values, value by value: what tarvel-qv diff lists and
// what the window marks, counts and goes through. Each side holds the values of records from
// `firstRecord` on, in file order, four a record; they are compared over the records both hold.

#include "qv_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvel {

struct ValueDifference
{
    ValueCell cell;
    std::int32_t ours = 0;
    std::int32_t theirs = 0;
};

// Calls `found(const ValueDifference&)` for each value cell whose two values differ, record by
// record, value column by value column within a record.
template <class Found>
void forEachDifference(std::span<const std::int32_t> ours, std::span<const std::int32_t> theirs,
                       int firstRecord, Found&& found)
{
    const std::size_t records = std::min(ours.size(), theirs.size()) / valuesPerRecord;
    for (std::size_t record = 0; record < records; ++record) {
        const std::size_t at = record * valuesPerRecord;
        for (int column = 0; column < valueColumnCount; ++column) {
            const std::size_t i = at + static_cast<std::size_t>(placeOfValueColumn(column));
            if (ours[i] != theirs[i])
                found(ValueDifference{
                    {firstRecord + static_cast<int>(record), column}, ours[i], theirs[i]});
        }
    }
}

} // namespace tarvel
